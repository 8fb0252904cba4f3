// Control values of the analysis in progress, taken from the load case or
// combination.
#include "model/case_state.h"

#include <string>

#include "model/input_records.h"
#include "model/cap_load.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

// The fields that a load case and a combination share.
template <class R>
void take_common(const R& r, CaseControl& cc) {
    // The cast assigns only the SolveControl base of cc, so the members CaseControl adds survive
    // unless set below.
    static_cast<SolveControl&>(cc) = r;
    cc.n_cycles = static_cast<double>(r.n_cycles);
    // Must follow the copy: a record count of 0 or -3 becomes 1.0, while 5 stays 5.0.
    normalise_cycle_count(cc.n_cycles);
}

}  // namespace

void controls_of_case(int i, CaseControl& cc) {
    // The bound is the table's capacity, not the number of cases read.
    if (i < 1 || i > MAX_LOAD_CASES) return;
    take_common(load_cases(i), cc);
    // Set explicitly because a reused cc may still hold the factors of a combination.
    cc.bending_rf = 1.0;
    cc.shear_rf = 1.0;
}

void controls_of_combination(int c, CaseControl& cc) {
    if (c < 1 || c > MAX_LOAD_COMBINATIONS) return;
    const LoadCombination& lc = load_combinations(c);
    take_common(lc, cc);
    cc.bending_rf = lc.bending_rf;
    cc.shear_rf = lc.shear_rf;
}

void case_control_from_case(int i) { controls_of_case(i, case_state.case_control); }

void case_control_from_combination(int c) { controls_of_combination(c, case_state.case_control); }

// Changes nothing right after a successful fill, which already applies the same rule.
void normalise_case_cycles() { normalise_cycle_count(case_state.case_control.n_cycles); }

void advance_series_counter() { case_state.case_control.series_counter += 1; }

void LOADTYPENAME(std::int32_t code, std::string& name) {
    static constexpr const char* NAMES[12] = {"Dead, DL",      "Live, LL",   "Seismic, EQ", "Impact, IM",
                                              "Wind, WN",      "Water, WT",  "Ice, IC",     "Soils, Hsl",
                                              "Roof Live, Lr", "Rain, Rn",   "Snow, Sn",    "Temperature, Tm"};
    name = (code >= 0 && code <= 11) ? NAMES[code] : "Special, Sp";
    // Pads with blanks: "Dead, DL" has 8 characters and gains 24; no name is long enough to be
    // cut.
    name.resize(32, ' ');
}

}  // namespace pilecap::model
