// Control values of the analysis in progress, taken from the load case or
// combination; reset of the driver's analysis state.
#include "model/case_control.h"

#include <string>

#include "model/input_records.h"
#include "model/cap_load.h"
#include "model/driver_state.h"
#include "model/estimation_state.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

// The fields that a load case and a combination share.
template <class R>
void take_common(const R& r) {
    CaseControl& cc = case_control;
    static_cast<SolveControl&>(cc) = r;
    cc.n_cycles = static_cast<double>(r.n_cycles);
    normalise_cycle_count(cc.n_cycles);
}

}  // namespace

void case_control_from_case(int i) {
    if (i < 1 || i > MAX_LOAD_CASES) return;
    take_common(load_cases(i));
    case_control.bending_rf = 1.0;
    case_control.shear_rf = 1.0;
}

void case_control_from_combination(int c) {
    if (c < 1 || c > MAX_LOAD_COMBINATIONS) return;
    const LoadCombination& lc = load_combinations(c);
    take_common(lc);
    case_control.bending_rf = lc.bending_rf;
    case_control.shear_rf = lc.shear_rf;
}

void reset_driver_state() {
    renew(case_control);
    renew(estimation);
    renew(cap_load);
    renew(cap_conditions);
}

void LOADTYPENAME(std::int32_t code, std::string& name) {
    static constexpr const char* NAMES[12] = {"Dead, DL",      "Live, LL",   "Seismic, EQ", "Impact, IM",
                                              "Wind, WN",      "Water, WT",  "Ice, IC",     "Soils, Hsl",
                                              "Roof Live, Lr", "Rain, Rn",   "Snow, Sn",    "Temperature, Tm"};
    name = (code >= 0 && code <= 11) ? NAMES[code] : "Special, Sp";
    name.resize(32, ' ');
}

}  // namespace pilecap::model
