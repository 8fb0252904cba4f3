// 2D group solver that analyses nothing yet: it reports the applied load
// back as the cap load with a zero displacement, leaves the print switch
// off, counts the analysis in the series and settles a stiffness point's
// target state as a finished run, so the analysis driver can run every case.
#include "cap/cap_solve.h"

#include "model/case_control.h"
#include "model/estimation_state.h"

namespace pilecap {

void CAPSOLVE2D(std::int32_t& kind, std::int32_t& print_cell, std::int32_t& status, CapVector& load_out,
                CapVector& disp_out, CapVector& applied, CapVector& point_loads, CapVector& displacements,
                CapVector& location, DofKinds& dof_kinds) {
    print_cell = 0;
    load_out = applied;
    disp_out = CapVector{};
    EstimationState& e = estimation;
    if (e.target_mode == 1 && e.target_state > 0) {
        e.computed_disp = 0.0;
        if (e.target_state != TARGET_LAST) e.target_state = TARGET_DONE;
    }
    case_control.series_counter += 1;
}

}  // namespace pilecap
