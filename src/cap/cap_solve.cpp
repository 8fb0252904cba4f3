// The 3D group solver: the load on the rigid cap applied in steps of a load
// factor, and within each step Newton iterations on the six cap
// displacements at the origin until the pile-head forces balance the load.
#include "cap/cap_solve.h"

#include <cmath>

#include "cap/cap_branches.h"
#include "cap/cap_solve_work.h"
#include "cap/load_stepping.h"
#include "cap/group_sums.h"
#include "model/matinv.h"
#include "model/small_linalg.h"
#include "model/solver_state.h"
#include "model/pile_table.h"
#include "model/input_foundation.h"
#include "model/input_optional.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "py/depth_modifiers.h"
#include "py/py_frame.h"
#include "model/case_control.h"
#include "io/file_units.h"
#include "io/progress.h"
#include "io/record_io.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

// Evaluation of all piles at u with the pile-warning file open, so that
// the axial and torsional responses queue their warnings on it.
bool evaluate_piles(CapSolveWork& w, std::int32_t& status) {
    if (!begin_warned_evaluation(w.tcur, status)) return false;
    FVEC(w.f.data(), w.u.data(), status);
    end_warned_evaluation();
    return status == 0;
}

void add_embedded_cap(CapSolveWork& w, std::int32_t& status) {
    const std::int32_t model = cap_passive_model.lateral_model;
    if (model != 0 && model != 1) return;
    CapMatrix kc{};
    w.cap_force.fill(0.0);
    if (model == 0)
        CAPPASSIVE(w.cap_force.data(), w.u, status);
    else
        CAPSPFORCE(w.cap_force.data(), w.u, status);
    const CapVector& c = w.cap_force;
    w.cap_force_y = std::fabs(c[1]);
    w.cap_force_z = std::fabs(c[2]);
    if (std::fabs(c[1]) > 0.0)
        w.cap_lever = c[5] / c[1];
    else if (std::fabs(c[2]) > 0.0)
        w.cap_lever = -(c[4] / c[2]);
    else
        w.cap_lever = n_piles >= 1 ? pile_table.cor_x(n_piles) : 0.0;
    if (model == 0)
        CAPPASSTIFF(kc.data(), w.u, w.du, w.iteration, w.method_flag, status);
    else
        CAPSPSTIFF(kc.data(), w.u, w.du, w.iteration, w.method_flag, status);
    for (int k = 0; k < 6; ++k) w.f[k] += c[k];
    for (int k = 0; k < 36; ++k) w.k[k] += kc[k];
}

// The 3D group on the load-stepping loop: the tangent stiffness from the
// piles' own head stiffness, the embedded cap and the group reduction by
// the direction of movement; the 6 x 6 inverse or the 12 x 12 system of
// loads and displacements given at a point.
struct Road3D {
    static constexpr int n = 6;
    static constexpr AbsoluteBounds bounds = BOUNDS_3D;
    CapVector& load;
    CapVector& point_disp;

    void start_step(CapSolveWork& w) {
        log_step_start(w);
        point_step_start(w);
        io::flush(U_RUNTIME_LOG);
    }
    void progress(const CapSolveWork& w, ProgressKind kind) { cap_progress(w, kind); }
    bool evaluate(CapSolveWork& w, std::int32_t& status) {
        if (run_control.group_reduction_option > 0) REDFACCOMB(w.u, load, w.iteration, w.pure_torsion);
        return evaluate_piles(w, status);
    }
    bool assemble(CapSolveWork& w, std::int32_t& status) {
        for (int k = 0; k < 6; ++k) load[k] = w.load_ref[k] * w.tcur;
        if (w.point_conditions) {
            for (int k = 0; k < 6; ++k) point_disp[k] = w.disp_ref[k] * w.tcur;
            w.point_disp = point_disp;
        }
        w.method_flag = (global_soil_movement.n_points > 0 || w.point_conditions) ? 1 : 0;
        STIFF(w.k.data(), w.u.data(), w.du.data(), w.iteration, w.method_flag, status);
        if (status != 0) return false;
        if (run_control.cap_passive_option > 0) {
            add_embedded_cap(w, status);
            if (status != 0) return false;
        }
        if (run_control.group_reduction_option > 0 && w.iteration > 10 &&
            (w.iteration <= 20 || w.pure_torsion == 0)) {
            CapMatrix kg{};
            REDFACSTIFF(kg.data(), w.u, w.du, load, w.iteration, w.method_flag, w.pure_torsion, status);
            if (status != 0) return false;
            for (int k = 0; k < 36; ++k) w.k[k] += kg[k];
        }
        for (int k = 0; k < 6; ++k) w.r[k] = -(load[k] + w.f[k]);
        py_eval_state.cap_member_active = 0;
        return true;
    }
    void dump_stiffness(const CapSolveWork& w) { cap::dump_stiffness(w); }
    bool solve(CapSolveWork& w) {
        std::int32_t singular = 0;
        if (w.point_conditions) {
            point_increment(w, singular);
        } else {
            MATINV_CHECKED(w.k.data(), 6, 6, singular);
            if (singular == 0) MAT6MUL(w.du.data(), w.k.data(), w.r.data(), 1);
        }
        if (singular != 0) singular_matrix_warning();
        return singular == 0;
    }
    void after_update(CapSolveWork& w) { dump_increment(w, load); }
    IterationNorms norms(CapSolveWork& w) {
        DISPNORM(w.du.data(), w.inc_dsp, w.inc_rot);
        DISPNORM(w.du_step.data(), w.tot_dsp, w.tot_rot);
        DISPMAX(w.du.data(), w.max_dsp, w.max_rot);
        w.err_dsp = relative_error(w.inc_dsp, w.tot_dsp);
        w.err_rot = relative_error(w.inc_rot, w.tot_rot);
        return {w.inc_dsp, w.inc_rot, w.tot_dsp, w.tot_rot, w.max_dsp, w.max_rot, w.err_dsp, w.err_rot};
    }
    void step_accepted(CapSolveWork& w) { point_step_accepted(w); }
    void step_failed(CapSolveWork& w) { point_step_failed(w); }
    // The count printed when the stepping stops on the iteration limit.
    void failed_iterations(CapSolveWork& w, bool limit) {
        if (limit) w.iteration = case_control.max_cap_iterations;
    }
    static double stopped_tcur() { return 1.1; }
    void alternated(CapSolveWork&) {}
};

}  // namespace

// A total of the step that is nothing passes only with an increment that is
// nothing too: an iteration that has come back to the start of the step
// with a large increment is not in equilibrium there.
bool group_converged(std::int32_t iteration, double err, double inc, double tot, double largest,
                     std::int32_t alt_mode, double alt_tol, double cap_tol, const AbsoluteBounds& b) {
    const bool late = b.late > 0.0 && iteration > 40 && (inc <= b.late || (tot <= b.late && inc <= b.late));
    return err <= cap_tol || inc <= b.tiny || (tot <= b.tiny && inc <= b.tiny) || late ||
           (alt_mode == 1 && largest <= alt_tol);
}

bool norms_converged(std::int32_t iteration, const IterationNorms& n, const AbsoluteBounds& b) {
    const CaseControl& c = case_control;
    return group_converged(iteration, n.err_dsp, n.inc_dsp, n.tot_dsp, n.max_dsp, c.alt_tolerance_mode,
                           c.alt_tol_deflection, c.cap_tolerance, b) &&
           group_converged(iteration, n.err_rot, n.inc_rot, n.tot_rot, n.max_rot, c.alt_tolerance_mode,
                           c.alt_tol_rotation, c.cap_tolerance, b);
}

// CAPSOLVE: one 3D analysis point (arguments: see cap_solve.h).
void CAPSOLVE(std::int32_t mode, std::int32_t print_flag, std::int32_t& status, CapVector& load_out,
              CapVector& disp_out, CapVector& load, const CapVector& point_load, CapVector& point_disp,
              const CapVector& point_xyz, const DofKinds& dof_flags) {
    (void)print_flag;
    SolverState& s = solver_state;
    begin_point_3d();
    // The stepping ends only with a positive increment and minimum increment
    // (the reader refuses others; a caller that bypasses it gets a status).
    if (!stepping_bounded(status)) return;
    CapSolveWork w;
    w.mode = mode;
    w.point_conditions = mode == KIND_LOAD_CASE && case_control.analysis_index >= 1 &&
                         case_control.analysis_index <= n_load_cases &&
                         load_cases(case_control.analysis_index).has_cap_conditions == 1;
    w.load_ref = load;
    w.disp_ref = point_disp;
    if (w.point_conditions) {
        w.point_xyz = point_xyz;
        w.dof_flags = dof_flags;
    }
    w.tcur = w.dtcur = case_control.load_increment;
    s.fail_code = PF_NONE;
    py_eval_state.curve_output = 0;
    io::write(U_RUNTIME_LOG, "(/,'     GLOBAL ITERATIONS')");
    io::flush(U_RUNTIME_LOG);
    py::move_scale = 1.0;
    w.pure_torsion = PURETORSION(load) ? 1 : 0;
    // A first increment above the full load runs no step: the outcome is
    // the state at no load.
    if (case_control.load_increment <= 1.0) {
        Road3D road{load, point_disp};
        if (!run_load_steps(w, road, status)) return;
    }
    cap_outcome(w, status, load_out, disp_out, load, point_load, point_disp, point_xyz);
}

}  // namespace pilecap::cap
