// Default stiffness levels and pushover factors of the load cases.
#include "model/case_defaults.h"

#include <cmath>

#include "model/input_records.h"
#include "model/single_precision.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

// The default stiffness levels: 0.1 (single precision), then log10 of 2..10.
void default_stiffness_levels(LoadCase& lc) {
    lc.n_stiffness_levels = 10;
    lc.stiffness_levels(1) = f32(0.1f);
    for (int k = 2; k <= 10; ++k) lc.stiffness_levels(k) = std::log10(static_cast<double>(k));
}

// The default pushover factors: 0.1 (single precision), then 0.2 .. 1.0.
void default_pushover_factors(LoadCase& lc) {
    lc.n_pushover_factors = 10;
    lc.pushover_factors(1) = f32(0.1f);
    for (int k = 2; k <= 10; ++k) lc.pushover_factors(k) = k / 10.0;
}

}  // namespace

void load_case_defaults() {
    for (int i = 1; i <= n_load_cases && i <= MAX_LOAD_CASES; ++i) {
        LoadCase& lc = input_records.tables.load_cases(i);
        if (lc.stiffness_mode > 0 && lc.n_stiffness_levels == 0) default_stiffness_levels(lc);
        if (lc.pushover > 0 && lc.n_pushover_factors == 0) default_pushover_factors(lc);
    }
}

}  // namespace pilecap::model
