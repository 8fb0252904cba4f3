// The control values that a load case and a combination both carry (records
// a, b and e of each) and that the analysis driver hands on in CaseControl.
// One struct, embedded in all three, so that a control value added here
// reaches the analysis with no field-by-field copy to keep in step.
#pragma once

#include <cstdint>
#include "model/layers.h"

namespace pilecap::model {

struct SolveControl {
    std::int32_t n_threads = 0;             // thread setting of the pile loops (0: the processor rule)
    std::int32_t static_loading = 0;        // 1 static, 0 cyclic
    std::int32_t max_cap_iterations = 0;
    std::int32_t max_pile_iterations = 0;
    double cap_tolerance = 0.0;
    double pile_tolerance = 0.0;
    double load_increment = 0.0;
    double min_load_increment = 0.0;
    std::int32_t print_option = 0;
    std::int32_t print_every_n = 0;
    std::int32_t alt_tolerance_mode = 0;
    double alt_tol_deflection = 0.0;
    double alt_tol_rotation = 0.0;
    std::int32_t axial_load_variation = 0;
    std::int32_t ei_from_previous = 0;
};

}  // namespace pilecap::model
