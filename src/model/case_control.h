// Control values of the load case or combination being analysed.
//
// Filled by the analysis driver before the points of every load case and
// every combination (and, for printing only, by the echo of Table C); read by
// the group solvers, the pile solutions and the reports.
#pragma once

#include <cstdint>
#include <string>

namespace pilecap {

struct CaseControl {
    double cap_tolerance = 0.0;
    double pile_tolerance = 0.0;
    double load_increment = 0.0;
    double min_load_increment = 0.0;
    std::int32_t max_cap_iterations = 0;
    std::int32_t max_pile_iterations = 0;
    std::int32_t n_threads = 0;
    std::int32_t static_loading = 0;
    double n_cycles = 0.0;
    std::int32_t print_option = 0;
    std::int32_t print_every_n = 0;
    std::int32_t alt_tolerance_mode = 0;
    double alt_tol_deflection = 0.0;
    double alt_tol_rotation = 0.0;
    std::int32_t axial_load_variation = 0;
    std::int32_t ei_from_previous = 0;
    double bending_rf = 1.0;
    double shear_rf = 1.0;
    std::int32_t analysis_index = 0;     // index of the case or combination being analysed
    std::int32_t combination_index = 0;  // combination being analysed, 0 for load cases
    std::int32_t series_counter = 0;     // analyses done in the current series (advanced by the solvers)
};

inline CaseControl case_control{};

// The cycle count of an analysis taken as 1 when it is 0 or less, so that
// log10 N of the cyclic curves is usable.
inline void normalise_cycle_count(double& n_cycles) {
    if (n_cycles <= 0.0) n_cycles = 1.0;
}

// Takes the control values of load case i (bending and shear factors 1.0).
void case_control_from_case(int i);
// Takes the control values of combination c.
void case_control_from_combination(int c);

// LOADTYPENAME: name := the 32-character name of load type `code`.
void LOADTYPENAME(std::int32_t code, std::string& name);

}  // namespace pilecap
