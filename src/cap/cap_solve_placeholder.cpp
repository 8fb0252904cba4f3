// Outcome of the 2D stepping that reports nothing yet: it hands back the
// load reached and the cap displacement, settles a stiffness point's target
// state as a finished run with the displacement reached and counts the
// analysis in the series, so the analysis driver can run every case.
#include "cap/cap_solve_2d.h"
#include "model/case_control.h"
#include "model/estimation_state.h"

namespace pilecap {

void cap_outcome_2d(CapSolveWork2D& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                    const CapVector& load, const CapVector& point_load, const CapVector& point_disp,
                    const CapVector& point_xy, const DofKinds& dof_flags) {
    (void)status, (void)point_load, (void)point_disp, (void)point_xy, (void)dof_flags;
    load_out = CapVector{};
    disp_out = CapVector{};
    for (std::size_t k = 0; k < 3; ++k) {
        load_out[k] = load[k] * w.t_converged;
        disp_out[k] = w.u[k];
    }
    EstimationState& e = estimation;
    if (e.target_mode == 1 && e.target_state > 0) {
        e.computed_disp = e.target_dof >= 1 && e.target_dof <= 3 ? w.u[static_cast<std::size_t>(e.target_dof - 1)] : 0.0;
        if (e.target_state != TARGET_LAST) e.target_state = TARGET_DONE;
    }
    case_control.series_counter += 1;
}

}  // namespace pilecap
