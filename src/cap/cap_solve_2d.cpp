// The 2D group solver: the load on the rigid cap applied in steps of a load
// factor, and within each step Newton iterations on the three cap
// displacements at the origin, with the tangent stiffness by central
// differences of the force resultant and the embedded cap's resistance.
#include <algorithm>
#include <cmath>

#include "cap/cap_branches.h"
#include "cap/cap_solve.h"
#include "cap/cap_solve_2d.h"
#include "cap/central_differences.h"
#include "cap/embedded_cap.h"
#include "cap/load_stepping.h"
#include "cap/group_sums.h"
#include "io/file_units.h"
#include "io/progress.h"
#include "io/record_io.h"
#include "model/case_control.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/matinv.h"
#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/run_status.h"
#include "model/small_linalg.h"
#include "model/solver_state.h"
#include "py/depth_modifiers.h"
#include "py/py_frame.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

constexpr double SINGULAR_DET = 9.9999998245167e-15;  // |det| at or below: a singular 3 x 3 stiffness
constexpr double SINGULAR_SCALED_DET = 1e-12;         // the same for det / (k11 k22 k33)
constexpr double STEP_T_SI = 2.5399999051378116e-07;  // translation difference step, m
constexpr double STEP_T = 9.999999747378752e-06;      // translation difference step, in
constexpr double STEP_R = 1.0000000222353253e-08;     // rotation difference step
constexpr double STOPPED_TCUR = 1.100000023841858;    // load factor past the end: stepping over

inline double& at3(Mat3& k, int i, int j) { return k[static_cast<std::size_t>((i - 1) + (j - 1) * 3)]; }

// Difference step of component j (0-based).
// Once the iteration of a step alternated between two states, a component
// within the step of zero takes a step of its own size (not below a
// thousandth of the step): the difference tangent about zero deflection of
// a curve that rises faster than linearly (the cube-root law) is the secant
// over the whole step and too soft to settle there.
constexpr double TIGHT_STEP_FLOOR = 1e-3;
double difference_step(const CapSolveWork2D& w, int j) {
    const double step = j < 2 ? w.h : w.h_r;
    if (!w.tight_steps) return step;
    const double size = std::fabs(w.u[static_cast<std::size_t>(j)]);
    return size >= step ? step : std::max(size, TIGHT_STEP_FLOOR * step);
}

// Column j of the difference quotients of a vector function F at u, the
// evaluations at u - s_j e_j first.
template <class Fn>
void central_differences(const CapSolveWork2D& w, Fn F, Mat3& k) {
    const double step[3] = {difference_step(w, 0), difference_step(w, 1), difference_step(w, 2)};
    cap::central_differences<3>(w.u, step, F, k.data(), DifferenceOrder::MinusFirst);
}

// The equivalent lateral load of an embedded cap: the means of the ground
// coordinates and cap-level resistances the evaluation at u left, held for
// the whole iteration; only the sign follows the perturbed displacement.
void equivalent_lateral_load(CapSolveWork2D& w) {
    const std::int32_t n = n_piles;
    double G = 0.0, Q = 0.0;
    passive_means(G, Q);
    const double x_b = n >= 1 ? pile_table.head_depth(n) : 0.0;
    const double t = pile_cap.thickness_xx;
    py_eval_state.cap_lateral_move = std::fabs(w.u[1]);
    // Every embedded cap resists, with the cap-level resistance the p-y
    // evaluation keeps for this model whatever the cap option.
    const bool resists = run_control.cap_passive_option >= 1;
    const EmbeddedLoad2D at_u = embedded_cap_load_2d(G, Q, x_b, t, resists, w.u[1]);
    w.cap_force = at_u.force;
    w.cap_force_y = at_u.signed_r;
    w.cap_lever = at_u.lever;
    central_differences(
        w, [&](const Vec3& v) { return embedded_cap_load_2d(G, Q, x_b, t, resists, v[1]).force; }, w.cap_k);
}

// The cap as equivalent lateral springs, through the cap member.
void lateral_springs(CapSolveWork2D& w, std::int32_t& status) {
    CAPSPFORCE2D(w.cap_force.data(), w.u.data(), status);
    const double fy = w.cap_force[1];
    w.cap_force_y = std::fabs(fy);
    w.cap_lever = std::fabs(fy) > 0.0 ? w.cap_force[2] / fy : (n_piles >= 1 ? pile_table.cor_x(n_piles) : 0.0);
    central_differences(
        w,
        [&](const Vec3& v) {
            Vec3 c{};
            CAPSPFORCE2D(c.data(), v.data(), status);
            return c;
        },
        w.cap_k);
}

void embedded_cap(CapSolveWork2D& w, std::int32_t& status) {
    w.cap_force.fill(0.0);
    w.cap_k.fill(0.0);
    const std::int32_t model = cap_passive_model.lateral_model;
    if (run_control.cap_passive_option < 1 || (model != 0 && model != 1)) return;
    if (model == 0)
        equivalent_lateral_load(w);
    else
        lateral_springs(w, status);
    for (int k = 0; k < 3; ++k) w.f[static_cast<std::size_t>(k)] -= w.cap_force[static_cast<std::size_t>(k)];
}

// Group stiffness by central differences of the force resultant, less the
// cap's difference quotients.
void group_stiffness(CapSolveWork2D& w, std::int32_t& status) {
    Mat3 piles{};
    central_differences(
        w,
        [&](const Vec3& v) {
            Vec3 F{};
            FVEC2D(F.data(), v.data(), status);
            return F;
        },
        piles);
    for (int m = 0; m < 9; ++m) w.k[static_cast<std::size_t>(m)] = piles[static_cast<std::size_t>(m)] - w.cap_k[static_cast<std::size_t>(m)];
}

// du := inverse(k) r by the cofactors; false for a singular k.
bool cofactor_solve(CapSolveWork2D& w) {
    Mat3& k = w.k;
    const double c11 = at3(k, 2, 2) * at3(k, 3, 3) - at3(k, 2, 3) * at3(k, 3, 2);
    const double c12 = -(at3(k, 2, 1) * at3(k, 3, 3) - at3(k, 2, 3) * at3(k, 3, 1));
    const double c13 = at3(k, 2, 1) * at3(k, 3, 2) - at3(k, 2, 2) * at3(k, 3, 1);
    const double det = at3(k, 1, 1) * c11 + at3(k, 1, 2) * c12 + at3(k, 1, 3) * c13;
    if (!(std::fabs(det) > SINGULAR_DET)) return false;
    // The determinant of k with its diagonal scaled to one: a matrix singular
    // but for rounding passes the absolute bound with an inverse of rounding
    // noise (its cofactors invert it consistently, so the residual alone
    // does not show it).
    const double diagonal = std::fabs(at3(k, 1, 1) * at3(k, 2, 2) * at3(k, 3, 3));
    if (diagonal > 0.0 && !(std::fabs(det) / diagonal > SINGULAR_SCALED_DET)) return false;
    const double c21 = -(at3(k, 1, 2) * at3(k, 3, 3) - at3(k, 1, 3) * at3(k, 3, 2));
    const double c22 = at3(k, 1, 1) * at3(k, 3, 3) - at3(k, 1, 3) * at3(k, 3, 1);
    const double c23 = -(at3(k, 1, 1) * at3(k, 3, 2) - at3(k, 1, 2) * at3(k, 3, 1));
    const double c31 = at3(k, 1, 2) * at3(k, 2, 3) - at3(k, 1, 3) * at3(k, 2, 2);
    const double c32 = -(at3(k, 1, 1) * at3(k, 2, 3) - at3(k, 1, 3) * at3(k, 2, 1));
    const double c33 = at3(k, 1, 1) * at3(k, 2, 2) - at3(k, 1, 2) * at3(k, 2, 1);
    // The inverse is the transposed matrix of cofactors over det, column by column.
    const Mat3 inverse{c11 / det, c12 / det, c13 / det, c21 / det, c22 / det, c23 / det,
                       c31 / det, c32 / det, c33 / det};
    // A nearly singular k passes the determinant test with an inverse that
    // inverts nothing.
    if (!(inverse_residual(k.data(), inverse.data(), 3, 3) <= INVERSE_RESIDUAL_BOUND)) return false;
    MAT3MUL(w.du.data(), inverse.data(), w.r.data(), 1);
    return true;
}

bool solve_increment(CapSolveWork2D& w) {
    const bool solved = w.point_conditions ? point_increment_2d(w) : cofactor_solve(w);
    if (!solved) singular_matrix_warning();
    return solved;
}

// The 2D group on the load-stepping loop: the tangent stiffness by central
// differences of the force resultant (less the embedded cap's), the 3 x 3
// inverse by cofactors or the 6 x 6 system of a point of definition.
struct Road2D {
    static constexpr int n = 3;
    static constexpr AbsoluteBounds bounds = BOUNDS_2D;

    void start_step(CapSolveWork2D& w) {
        log_step_line(w.step, w.tcur, w.dtcur);
        w.pod_step_sum.fill(0.0);
        w.h = run_control.units_system == 2 ? STEP_T_SI : STEP_T;
        w.h_r = STEP_R;
        w.tight_steps = false;
        py_eval_state.curve_output = 0;
    }
    // One progress record per iteration; none when a step or the stepping ends.
    void progress(const CapSolveWork2D& w, ProgressKind kind) {
        if (kind == ProgressKind::Iteration) progress_record(w.mode, kind, w.step, w.tcur, w.iteration, true);
    }
    bool evaluate(CapSolveWork2D& w, std::int32_t& status) {
        if (!begin_warned_evaluation(w.tcur, status)) return false;
        FVEC2D(w.f.data(), w.u.data(), status);
        end_warned_evaluation();
        return status == 0;
    }
    bool assemble(CapSolveWork2D& w, std::int32_t& status) {
        for (std::size_t k = 0; k < 3; ++k) w.step_load[k] = w.load[k] * w.tcur;
        embedded_cap(w, status);
        for (std::size_t k = 0; k < 3; ++k) w.r[k] = w.step_load[k] - w.f[k];
        io::write_free(U_CAP_ITERATION_DUMP, {});
        io::write_free(U_CAP_ITERATION_DUMP, {w.iteration});
        group_stiffness(w, status);
        return true;
    }
    void dump_stiffness(const CapSolveWork2D& w) { dump_stiffness_2d(w); }
    bool solve(CapSolveWork2D& w) { return solve_increment(w); }
    void after_update(CapSolveWork2D& w) { dump_increment_2d(w); }
    IterationNorms norms(CapSolveWork2D& w) {
        IterationNorms& n = w.norms;
        DISPNORM2D(w.du.data(), n.inc_dsp, n.inc_rot);
        DISPNORM2D(w.du_step.data(), n.tot_dsp, n.tot_rot);
        DISPMAX2D(w.du.data(), n.max_dsp, n.max_rot);
        n.err_dsp = relative_error(n.inc_dsp, n.tot_dsp);
        n.err_rot = relative_error(n.inc_rot, n.tot_rot);
        return n;
    }
    // The next step starts from the sum of the accepted steps.
    void step_accepted(CapSolveWork2D& w) { w.u = w.u_step; }
    void step_failed(CapSolveWork2D&) {}
    // The count printed when the stepping stops on this step, whatever the cause.
    void failed_iterations(CapSolveWork2D& w, bool) { w.iteration = case_control.max_cap_iterations + 1; }
    static double stopped_tcur() { return STOPPED_TCUR; }
    void alternated(CapSolveWork2D& w) { w.tight_steps = true; }
};

}  // namespace

EmbeddedLoad2D embedded_cap_load_2d(double G, double Q, double x_b, double t, bool resists, double u_y) {
    EmbeddedLoad2D out;
    const PassiveLoad pl = resists ? passive_load(G, Q, t, x_b) : PassiveLoad{};
    const double R = pl.force, L = pl.depth, p_t = pl.p_top;
    const double s = u_y >= 0.0 ? 1.0 : -1.0;
    out.signed_r = s * R;
    out.force = {0.0, -s * R, s * pl.moment};
    out.lever = std::fabs(out.signed_r) > 0.0
                    ? x_b - (p_t * L + (Q - p_t) * L / 3.0) * 0.5 * L / std::fabs(out.signed_r)
                    : x_b;
    return out;
}

void dump_stiffness_2d(const CapSolveWork2D& w) {
    for (int i = 1; i <= 3; ++i) {
        const double* k = w.k_last.data();
        io::write(U_CAP_ITERATION_DUMP, "('SS  ',I1,7E18.10)", {i, k[i - 1], k[i + 2], k[i + 5]});
    }
}

void dump_point_system_2d(const CapSolveWork2D& w) {
    for (int i = 1; i <= 6; ++i) {
        const double* a = w.pod_system.data();
        io::write(U_CAP_ITERATION_DUMP, "('SE  ',I1,7E18.10)",
                  {i, a[i - 1], a[i + 5], a[i + 11], a[i + 17], a[i + 23], a[i + 29]});
    }
}

void dump_increment_2d(const CapSolveWork2D& w) {
    if (w.point_conditions) {
        auto row = [](const char* fmt, const Vec6& v) { dump_row(fmt, v); };
        Vec6 sum{};
        for (std::size_t k = 0; k < 6; ++k) sum[k] = w.pod_rhs[k] + w.pod_companion[k];
        row("('DDUV ',7E18.10)", w.pod_solution);
        row("('DFUV ',7E18.10)", w.pod_rhs);
        row("('UDUV ',7E18.10)", w.pod_step_sum);
        row("('DUV  ',7E18.10)", w.pod_total);
        row("('FFUV ',7E18.10)", sum);
        row("('RUV  ',7E18.10)", w.pod_companion);
        return;
    }
    dump_increment_rows(w.du, w.r, w.du_step, w.u, w.step_load, w.f, true);
}

// CAPSOLVE2D: one 2D analysis point (arguments: see cap_solve.h).
void CAPSOLVE2D(std::int32_t mode, std::int32_t& print_flag, std::int32_t& status, CapVector& load_out,
                CapVector& disp_out, const CapVector& load, const CapVector& point_load, const CapVector& point_disp,
                const CapVector& point_xy, const DofKinds& dof_flags) {
    print_flag = solver_state.py_print_mode;
    solver_state.py_print_mode = 0;
    SolverState& s = solver_state;
    s.pass_kind = PASS_ITERATION;
    s.n_bearing_warnings = s.n_pullout_warnings = s.n_torsion_warnings = 0;
    s.record_warnings = 0;
    io::write(U_RUNTIME_LOG, "(/,'     GLOBAL ITERATIONS')");
    io::flush(U_RUNTIME_LOG);
    py::move_scale = 1.0;
    if (!stepping_bounded(status)) return;

    CapSolveWork2D w;
    w.mode = mode;
    w.point_conditions = mode == KIND_LOAD_CASE && case_control.analysis_index >= 1 &&
                         case_control.analysis_index <= n_load_cases &&
                         load_cases(case_control.analysis_index).has_cap_conditions == 1;
    for (std::size_t k = 0; k < 3; ++k) {
        w.load[k] = load[k];
        w.point_disp[k] = point_disp[k];
        w.dof_flags[k] = dof_flags[k];
    }
    w.point_x = point_xy[0];
    w.point_y = point_xy[1];
    w.tcur = w.dtcur = case_control.load_increment;
    // A first increment above the full load runs no step: the outcome is the
    // state at no load.
    Road2D road;
    if (case_control.load_increment <= 1.0 && !run_load_steps(w, road, status)) return;
    cap_outcome_2d(w, status, load_out, disp_out, load, point_load, point_disp, point_xy, dof_flags);
}

}  // namespace pilecap::cap
