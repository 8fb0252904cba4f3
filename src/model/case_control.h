// Control values of the load case or combination being analysed.
//
// Filled by the analysis driver before the points of every load case and
// every combination; read by the group solvers, the pile solutions and the
// reports.
#pragma once

#include <cstdint>
#include <string>

#include "model/solve_control.h"
#include "model/layers.h"

namespace pilecap::model {

// The control values of the case or combination (SolveControl) and what the
// analysis adds to them.
struct CaseControl : SolveControl {
    double n_cycles = 0.0;
    double bending_rf = 1.0;
    double shear_rf = 1.0;
    std::int32_t analysis_index = 0;     // index of the case or combination being analysed
    std::int32_t combination_index = 0;  // combination being analysed, 0 for load cases
    std::int32_t series_counter = 0;     // analyses done in the current series (advance_series_counter)
};

// The cycle count of an analysis taken as 1 when it is 0 or less, so that
// log10 N of the cyclic curves is usable.
inline void normalise_cycle_count(double& n_cycles) {
    if (n_cycles <= 0.0) n_cycles = 1.0;
}

// Writes the control values of load case i (bending and shear factors 1.0)
// into cc: its SolveControl part, cycle count and reduction factors; the
// analysis indices and the series counter are left as they are. Nothing
// for an i outside the capacity.
void controls_of_case(int i, CaseControl& cc);
// The same for combination c (with its bending and shear factors).
void controls_of_combination(int c, CaseControl& cc);

// Takes the control values of load case i into case_control.
void case_control_from_case(int i);
// Takes the control values of combination c into case_control.
void case_control_from_combination(int c);
// The cycle count of the analysis in progress taken as 1 when it is 0 or
// less (normalise_cycle_count).
void normalise_case_cycles();
// Counts one more analysed point of the current series: the group solvers
// and the plate model call it once the report of a total-load point is out.
void advance_series_counter();

// LOADTYPENAME: name := the 32-character name of load type `code`.
void LOADTYPENAME(std::int32_t code, std::string& name);

}  // namespace pilecap::model
