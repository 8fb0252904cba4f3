// Group solvers that analyse nothing yet: they report the applied load back
// as the cap load with a zero displacement, leave the print switch off,
// count the analysis in the series and settle a stiffness point's target
// state as a finished run, so the analysis driver can run every case.
#include "cap/cap_solve.h"

#include "run/case_control.h"
#include "run/estimation_state.h"

namespace pilecap {

namespace {

void solve_nothing(std::int32_t& print_cell, CapVector& load_out, CapVector& disp_out, const CapVector& applied) {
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

}  // namespace

void CAPSOLVE(std::int32_t& kind, std::int32_t& print_cell, std::int32_t& status, CapVector& load_out,
              CapVector& disp_out, CapVector& applied, CapVector& point_loads, CapVector& displacements,
              CapVector& location, DofKinds& dof_kinds) {
    solve_nothing(print_cell, load_out, disp_out, applied);
}

void CAPSOLVE2D(std::int32_t& kind, std::int32_t& print_cell, std::int32_t& status, CapVector& load_out,
                CapVector& disp_out, CapVector& applied, CapVector& point_loads, CapVector& displacements,
                CapVector& location, DofKinds& dof_kinds) {
    solve_nothing(print_cell, load_out, disp_out, applied);
}

void ENVEINIT2D() {}

}  // namespace pilecap
