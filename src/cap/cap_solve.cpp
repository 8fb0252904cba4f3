// The group solver: the load on the rigid cap applied in steps of a load
// factor, and within each step Newton iterations on the cap displacements
// at the origin (six in 3D, three in 2D) until the pile-head forces balance
// the load. Both groups share the stepping loop (load_stepping.h), the
// evaluation of the piles, the norms, the point-of-definition solve and the
// dump rows; they differ in their tangent: the 3D group sums the piles' own
// head stiffness, the 2D group takes central differences of its force
// resultant.
#include "cap/cap_solve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "cap/cap_branches.h"
#include "cap/cap_solve_work.h"
#include "cap/cap_state.h"
#include "cap/central_differences.h"
#include "cap/line_search.h"
#include "cap/state_acceptance.h"
#include "cap/load_stepping.h"
#include "cap/peak_passing.h"
#include "cap/group_sums.h"
#include "model/case_state.h"
#include "model/global_soil_move.h"
#include "model/matinv.h"
#include "model/small_linalg.h"
#include "model/solver_state.h"
#include "model/pile_table.h"
#include "model/input_foundation.h"
#include "model/input_optional.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/units.h"
#include "py/depth_modifiers.h"
#include "py/py_frame.h"
#include "py/py_state.h"
#include "model/case_control.h"
#include "model/single_precision.h"
#include "pile/pile_response.h"
#include "profiles/pile_lookups.h"
#include "io/file_units.h"
#include "io/progress.h"
#include "io/record_io.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

// ------------------------------------------------------------ both groups

// Evaluation of all piles at u with the pile-warning file open, so that
// the axial and torsional responses queue their warnings on it.
bool evaluate_piles(CapSolveWork& w, std::int32_t& status) {
    if (!begin_warned_evaluation(w.tcur, status)) return false;
    const PileJob warned = cap_job({PASS_ITERATION, true});
    double sizes[2] = {0.0, 0.0};
    FVEC(warned, w.f.data(), w.u.data(), w.n, status, sizes);
    w.head_forces = sizes[0];
    w.head_moments = sizes[1];
    end_warned_evaluation();
    return status == 0;
}

// du from k and r: through the point-of-definition system when the case
// gives cap conditions at a point, else by the group's own inverse.
//
// A tangent singular or nearly so (piles on a plateau of their curves, the
// cap free to move along a direction that carries no force) keeps a small
// share of the point's first tangent: the increment then moves along that
// direction, as far as the line search of the next iteration lets it, until
// a pile leaves its plateau. Where no state carries the step's load, no
// shortened increment lowers the unbalance and the step is halved.
template <class Inverse>
bool solve_increment(CapSolveWork& w, Inverse inverse) {
    bool solved = w.point_conditions ? point_increment(w) : inverse(w);
    w.plateau_correction = false;
    if (!solved && !w.point_conditions && w.have_initial) {
        const std::size_t nn = static_cast<std::size_t>(w.n * w.n);
        for (std::size_t m = 0; m < nn; ++m) w.k[m] = w.k_last[m] + PLATEAU_SHARE * w.k_initial[m];
        solved = inverse(w);
        w.plateau_correction = solved;
        w.plateau_tangent = w.plateau_tangent || solved;
    }
    if (!solved) singular_matrix_warning();
    return solved;
}

IterationNorms iteration_norms(CapSolveWork& w) {
    DISPNORM(w.du.data(), w.n, w.inc_dsp, w.inc_rot);
    DISPNORM(w.du_step.data(), w.n, w.tot_dsp, w.tot_rot);
    DISPMAX(w.du.data(), w.n, w.max_dsp, w.max_rot);
    w.err_dsp = relative_error(w.inc_dsp, w.tot_dsp);
    w.err_rot = relative_error(w.inc_rot, w.tot_rot);
    return {w.inc_dsp, w.inc_rot, w.tot_dsp, w.tot_rot, w.max_dsp, w.max_rot, w.err_dsp, w.err_rot};
}

// ------------------------------------------------------------------- 3D

// The embedded cap resists by its equivalent lateral load, formed from the
// piles' resistance at the cap level.
bool equivalent_load_active() {
    return run_control.cap_passive_option >= 1 && cap_passive_model.lateral_model == 0;
}

// The force of the embedded cap at u, its components and lever kept for
// the cap table; false for a lateral model that gives the cap no resistance.
bool embedded_cap_force(CapSolveWork& w, std::int32_t& status) {
    if (!embedded_cap_force_3d(w.cap_force.data(), w.u, true, status)) return false;
    const PassiveTableValues t = passive_table_values(w.cap_force);
    w.cap_force_y = t.force_y;
    w.cap_force_z = t.force_z;
    w.cap_lever = t.lever;
    return true;
}

// The embedded cap's force and stiffness added to those of the piles.
void add_embedded_cap(CapSolveWork& w, std::int32_t& status) {
    if (!embedded_cap_force(w, status)) return;
    const CapVector& c = w.cap_force;
    CapMatrix kc{};
    embedded_cap_stiffness_3d(kc.data(), w.u, status);
    for (int k = 0; k < 6; ++k) w.f[k] += c[k];
    for (int k = 0; k < 36; ++k) w.k[k] += kc[k];
}

// True when an elimination of the 6 x 6 k on its diagonal meets a pivot
// negligible against the diagonal of its kind (translations, rotations):
// the cap has a movement the piles do not resist, such as a twist of a
// pile with no torsional resistance left, whose difference tangent is
// rounding noise.
bool negligible_pivot(const CapMatrix& k) { return ordered_pivots(k, 6).negligible; }

// du := inverse(k) r for the 6 x 6 k, inverted in place; false when singular.
bool inverse_solve_6(CapSolveWork& w) {
    if (negligible_pivot(w.k)) return false;
    std::int32_t singular = 0;
    MATINV_CHECKED(w.k.data(), 6, 6, singular);
    if (singular == 0) MAT6MUL(w.du.data(), w.k.data(), w.r.data(), 1);
    return singular == 0;
}

// The 3D group on the load-stepping loop: the tangent stiffness from the
// piles' own head stiffness, the embedded cap and the group reduction by
// the direction of movement; the 6 x 6 inverse or the 12 x 12 system of
// loads and displacements given at a point. The load of the step is the
// caller's load, scaled in place; the given displacements scale with it.
struct Road3D {
    static constexpr int n = 6;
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
        if (equivalent_load_active()) cap_state.lateral_move = cap_lateral_move(w.u, 6);
        return evaluate_piles(w, status);
    }
    // The state at u and the load factor tcur as an iteration forms it,
    // without the stiffness: the group factors by the direction of
    // movement, the piles, and the embedded cap's force added to theirs.
    bool evaluate_state(CapSolveWork& w, std::int32_t& status) {
        for (int k = 0; k < 6; ++k) load[k] = w.load_ref[k] * w.tcur;
        if (!evaluate(w, status)) return false;
        if (run_control.cap_passive_option > 0 && embedded_cap_force(w, status))
            for (int k = 0; k < 6; ++k) w.f[k] += w.cap_force[k];
        return status == 0;
    }
    bool residual(CapSolveWork& w, std::int32_t& status) {
        CapVector f = w.f;
        if (run_control.cap_passive_option > 0 && embedded_cap_force(w, status))
            for (std::size_t k = 0; k < 6; ++k) f[k] += w.cap_force[k];
        for (std::size_t k = 0; k < 6; ++k) {
            w.step_load[k] = w.load_ref[k] * w.tcur;
            w.r[k] = -(w.step_load[k] + f[k]);
        }
        return status == 0;
    }
    bool assemble(CapSolveWork& w, std::int32_t& status) {
        for (int k = 0; k < 6; ++k) load[k] = w.load_ref[k] * w.tcur;
        w.step_load = load;
        if (w.point_conditions) {
            for (int k = 0; k < 6; ++k) point_disp[k] = w.disp_ref[k] * w.tcur;
            w.point_disp = point_disp;
        }
        PileJob job = cap_job();
        job.tight_steps = w.tight_steps;
        STIFF(job, w.k.data(), w.u.data(), status);
        if (status != 0) return false;
        if (run_control.cap_passive_option > 0) {
            add_embedded_cap(w, status);
            if (status != 0) return false;
        }
        if (run_control.group_reduction_option > 0 && w.iteration > GROUP_FACTOR_ITERATIONS &&
            (w.iteration <= PURE_TORSION_ITERATIONS || w.pure_torsion == 0)) {
            CapMatrix kg{};
            REDFACSTIFF(kg.data(), w.u, load, w.iteration, w.pure_torsion, status);
            if (status != 0) return false;
            for (int k = 0; k < 36; ++k) w.k[k] += kg[k];
        }
        for (int k = 0; k < 6; ++k) w.r[k] = -(load[k] + w.f[k]);
        return true;
    }
    void dump_stiffness(const CapSolveWork& w) {
        dump_iteration_head(w.iteration);
        cap::dump_stiffness(w);
    }
    bool solve(CapSolveWork& w) { return solve_increment(w, inverse_solve_6); }
    void after_update(CapSolveWork& w) { dump_increment(w); }
    IterationNorms norms(CapSolveWork& w) { return iteration_norms(w); }
    void step_accepted(CapSolveWork& w) { point_step_accepted(w); }
    void step_failed(CapSolveWork& w) { point_step_failed(w); }
    // The count printed when the stepping stops on the iteration limit.
    void failed_iterations(CapSolveWork& w, bool limit) {
        if (limit) w.iteration = case_control.max_cap_iterations;
    }
};

// ------------------------------------------------------------------- 2D

// The difference steps and the bounds beside them are single-precision
// values widened, not the doubles of their decimals: the tangent stiffness is
// a difference quotient over the step, so the last bits of the step reach the
// iterations and the printed results, and every stored report was made with
// these values. The step is given in inches and converted exactly for SI;
// the rotation step's floor is the inch step times a thousandth.
constexpr double STEP_T = DIFFERENCE_STEP_IN;        // translation difference step, in
constexpr double STEP_T_SI = DIFFERENCE_STEP_M;       // translation difference step, m
constexpr double STEP_R = DIFFERENCE_STEP_RAD;        // floor of the rotation difference step

// The rotation difference step: the translation step over the distance of
// the farthest pile head from the cap's origin, so that the rotation moves
// that head as far as a translation step does (never below STEP_R, which a
// head at the origin keeps). About zero deflection the piles' resistance
// rises faster than linearly (the cube-root law of clay): a difference
// quotient is the secant over the movement differenced, the stiffer the
// shorter it is. A rotation step that moved the heads a hundred times less
// than the translation step made the tangent's rotation column many times
// too stiff beside its translation columns: the first corrections of a step
// from rest came out up to a hundred times the answer, and the iterations
// went round for dozens of corrections where the same group in 3D, whose
// heads are differenced on one scale, settles in six.
double rotation_step(double h) {
    double reach = 0.0;
    for (std::int32_t i = 1; i <= n_piles; ++i)
        reach = std::max(reach, std::hypot(pile_table.cor_x(i), pile_table.cor_y(i)));
    return reach > 0.0 ? std::max(STEP_R, h / reach) : STEP_R;
}

inline double& at3(CapMatrix& k, int i, int j) { return k[static_cast<std::size_t>((i - 1) + (j - 1) * 3)]; }

// Difference step of component j (0-based).
// Once a correction overshot zero or the iteration alternated between two
// states (tight_steps), a component within the step of zero takes a step of
// its own size (not below the pile kernel's floor): the difference tangent
// about zero deflection of a curve that rises faster than linearly (the
// cube-root law) is the secant over the whole step and too soft to settle
// there.
double difference_step(const CapSolveWork& w, int j) {
    const double step = j < 2 ? w.h : w.h_r;
    if (!w.tight_steps) return step;
    const double size = std::fabs(w.u[static_cast<std::size_t>(j)]);
    return size >= step ? step : std::max(size, pile::ROUNDING * step);
}

// The 3 x 3 difference quotients of a vector function F at u, column by
// column, the evaluations at u - s_j e_j first.
template <class Fn>
void difference_tangent(const CapSolveWork& w, Fn F, CapMatrix& k) {
    const double step[3] = {difference_step(w, 0), difference_step(w, 1), difference_step(w, 2)};
    central_differences<3>(w.u, step, F, k.data(), DifferenceOrder::MinusFirst);
}

// The equivalent lateral load of an embedded cap, from the mean ground
// coordinate and the mean cap-level resistance of the piles as the
// evaluation at u left them. Its tangent follows in the group stiffness,
// from the evaluations at the difference points.
struct EquivalentLoadInputs {
    double G = 0.0, Q = 0.0, x_b = 0.0, t = 0.0;
    bool resists = false;
};

EquivalentLoadInputs equivalent_load_inputs() {
    EquivalentLoadInputs in;
    passive_means(in.G, in.Q);
    const std::int32_t n = n_piles;
    in.x_b = n >= 1 ? pile_table.head_depth(n) : 0.0;
    in.t = pile_cap.thickness_xx;
    // Every embedded cap resists, with the cap-level resistance the p-y
    // evaluation keeps for this model whatever the cap option.
    in.resists = run_control.cap_passive_option >= 1;
    return in;
}

void equivalent_lateral_load(CapSolveWork& w) {
    const EquivalentLoadInputs in = equivalent_load_inputs();
    cap_state.lateral_move = cap_lateral_move(w.u, 3);
    const EmbeddedLoad2D at_u = embedded_cap_load_2d(in.G, in.Q, in.x_b, in.t, in.resists, w.u[1]);
    std::copy(at_u.force.begin(), at_u.force.end(), w.cap_force.begin());
    w.cap_force_y = at_u.signed_r;
    w.cap_lever = at_u.lever;
}

// The cap as equivalent lateral springs, through the cap member; with its
// difference quotients when `tangent`.
void lateral_springs(CapSolveWork& w, bool tangent, std::int32_t& status) {
    CAPSPFORCE(w.cap_force.data(), w.u.data(), 3, status);
    const double fy = w.cap_force[1];
    w.cap_force_y = std::fabs(fy);
    w.cap_lever = std::fabs(fy) > 0.0 ? w.cap_force[2] / fy : (n_piles >= 1 ? pile_table.cor_x(n_piles) : 0.0);
    if (!tangent) return;
    difference_tangent(
        w,
        [&](const CapVector& v) {
            CapVector c{};
            CAPSPFORCE(c.data(), v.data(), 3, status);
            return c;
        },
        w.cap_k);
}

// The resistance of an embedded cap taken off the resultant, with the
// difference quotients of the cap member when `tangent` (those of the
// equivalent lateral load follow in the group stiffness).
void subtract_cap_resistance(CapSolveWork& w, bool tangent, std::int32_t& status) {
    w.cap_force.fill(0.0);
    w.cap_k.fill(0.0);
    const std::int32_t model = cap_passive_model.lateral_model;
    if (run_control.cap_passive_option < 1 || (model != 0 && model != 1)) return;
    if (model == 0)
        equivalent_lateral_load(w);
    else
        lateral_springs(w, tangent, status);
    for (std::size_t k = 0; k < 3; ++k) w.f[k] -= w.cap_force[k];
}

// Group stiffness by central differences of the force resultant, less the
// cap's difference quotients. A difference point where a pile's solution
// fails gives its column from the other side and the resultant at u,
// `piles_at_u` (and the cap's load at u); where both sides of a column fail,
// the failure stands and fails the step.
// The six resultants of the differences come from one pile loop, each pile
// evaluated at the six displacements in the order of the differences. The
// equivalent lateral load of an embedded cap is formed at each of them from
// the cap-level resistance that evaluation gave, the piles reading their own
// curves at the cap level at that displacement's own movement, so its
// quotients carry the cap's stiffness (the load grows with the cap's
// movement through the resistance of the soil at the cap level), not the
// sign change alone.
void group_stiffness(CapSolveWork& w, const CapVector& piles_at_u, std::int32_t& status) {
    CapMatrix piles{};
    const double step[3] = {difference_step(w, 0), difference_step(w, 1), difference_step(w, 2)};
    const bool cap_load = equivalent_load_active();
    const EquivalentLoadInputs in = cap_load ? equivalent_load_inputs() : EquivalentLoadInputs{};
    std::array<CapVector, 6> cap_at{};
    std::array<std::int32_t, 6> failure{};
    FailedSides<3> sides, cap_sides;
    for (std::size_t c = 0; c < 3; ++c) {
        sides.at[c] = piles_at_u[c];
        cap_sides.at[c] = w.cap_force[c];
    }
    central_differences_all<3>(
        w.u, step,
        [&](const std::array<CapVector, 6>& points) {
            std::array<double, 18> u{}, F{};
            std::array<double, 6> q{};
            std::array<double, 6> moves{};
            for (std::size_t p = 0; p < 6; ++p) {
                for (std::size_t c = 0; c < 3; ++c) u[3 * p + c] = points[p][c];
                moves[p] = cap_lateral_move(points[p], 3);
            }
            FVECS(cap_job(), F.data(), u.data(), 6, 3, status, cap_load ? q.data() : nullptr, failure.data(), nullptr,
                  cap_load ? moves.data() : nullptr);
            for (std::size_t p = 0; p < 6; ++p) sides.failed[p] = cap_sides.failed[p] = failure[p] != PF_NONE;
            std::array<CapVector, 6> f{};
            for (std::size_t p = 0; p < 6; ++p) {
                for (std::size_t c = 0; c < 3; ++c) f[p][c] = F[3 * p + c];
                if (cap_load) {
                    const EmbeddedLoad2D cap = embedded_cap_load_2d(in.G, q[p], in.x_b, in.t, in.resists, points[p][1]);
                    std::copy(cap.force.begin(), cap.force.end(), cap_at[p].begin());
                }
            }
            return f;
        },
        piles.data(), DifferenceOrder::MinusFirst, &sides);
    if (cap_load)
        central_differences_all<3>(
            w.u, step, [&](const std::array<CapVector, 6>&) { return cap_at; }, w.cap_k.data(),
            DifferenceOrder::MinusFirst, &cap_sides);
    for (std::size_t m = 0; m < 9; ++m) w.k[m] = piles[m] - w.cap_k[m];
    // The minus points first, then the plus points.
    for (std::size_t j = 0; j < 3; ++j)
        if (failure[j] != PF_NONE && failure[j + 3] != PF_NONE) store_fail_code(failure[j]);
}

// du := inverse(k) r for the 3 x 3 k by the cofactors; false for a singular k.
bool cofactor_solve(CapSolveWork& w) {
    CapMatrix& k = w.k;
    const double c11 = at3(k, 2, 2) * at3(k, 3, 3) - at3(k, 2, 3) * at3(k, 3, 2);
    const double c12 = -(at3(k, 2, 1) * at3(k, 3, 3) - at3(k, 2, 3) * at3(k, 3, 1));
    const double c13 = at3(k, 2, 1) * at3(k, 3, 2) - at3(k, 2, 2) * at3(k, 3, 1);
    const double det = at3(k, 1, 1) * c11 + at3(k, 1, 2) * c12 + at3(k, 1, 3) * c13;
    // A singular matrix, or one singular but for rounding (its cofactors
    // invert it consistently, so the residual alone does not show it): the
    // elimination the 3D cap's tangent takes finds its negligible pivot, on
    // the pivots' own scale of each kind, whatever the units.
    if (det == 0.0 || ordered_pivots(k, 3).negligible) return false;
    const double c21 = -(at3(k, 1, 2) * at3(k, 3, 3) - at3(k, 1, 3) * at3(k, 3, 2));
    const double c22 = at3(k, 1, 1) * at3(k, 3, 3) - at3(k, 1, 3) * at3(k, 3, 1);
    const double c23 = -(at3(k, 1, 1) * at3(k, 3, 2) - at3(k, 1, 2) * at3(k, 3, 1));
    const double c31 = at3(k, 1, 2) * at3(k, 2, 3) - at3(k, 1, 3) * at3(k, 2, 2);
    const double c32 = -(at3(k, 1, 1) * at3(k, 2, 3) - at3(k, 1, 3) * at3(k, 2, 1));
    const double c33 = at3(k, 1, 1) * at3(k, 2, 2) - at3(k, 1, 2) * at3(k, 2, 1);
    // The inverse is the transposed matrix of cofactors over det, column by column.
    const double inverse[9] = {c11 / det, c12 / det, c13 / det, c21 / det, c22 / det, c23 / det,
                               c31 / det, c32 / det, c33 / det};
    // A nearly singular k passes the determinant test with an inverse that
    // inverts nothing.
    if (!(inverse_residual(k.data(), inverse, 3, 3) <= INVERSE_RESIDUAL_BOUND)) return false;
    MAT3MUL(w.du.data(), inverse, w.r.data(), 1);
    return true;
}

// The 2D group on the load-stepping loop: the tangent stiffness by central
// differences of the force resultant (less the embedded cap's), the 3 x 3
// inverse by cofactors or the 6 x 6 system of a point of definition. The
// given displacements at a point hold unscaled in every step.
struct Road2D {
    static constexpr int n = 3;

    void start_step(CapSolveWork& w) {
        log_step_line(w.step, w.tcur, w.dtcur);
        w.pod_step_sum.fill(0.0);
        w.h = length_from_inches(STEP_T, run_control.units_system);
        w.h_r = rotation_step(w.h);
    }
    // One progress record per iteration; none when a step or the stepping ends.
    void progress(const CapSolveWork& w, ProgressKind kind) {
        if (kind == ProgressKind::Iteration) progress_record(w.mode, kind, w.step, w.tcur, w.iteration, true);
    }
    // The piles at u; those on their own curves at the cap level read them
    // at the cap's movement at u, so that the equivalent lateral load formed
    // from them is that of the state u, as its difference quotients are.
    bool evaluate(CapSolveWork& w, std::int32_t& status) {
        if (equivalent_load_active()) cap_state.lateral_move = cap_lateral_move(w.u, 3);
        return evaluate_piles(w, status);
    }
    // The state at u as an iteration forms it, without the stiffness: the
    // piles, and the embedded cap's resistance taken off their resultant.
    bool evaluate_state(CapSolveWork& w, std::int32_t& status) {
        if (!evaluate(w, status)) return false;
        subtract_cap_resistance(w, false, status);
        return status == 0;
    }
    bool residual(CapSolveWork& w, std::int32_t& status) {
        for (std::size_t k = 0; k < 3; ++k) w.step_load[k] = w.load_ref[k] * w.tcur;
        const CapVector f = w.f;
        subtract_cap_resistance(w, false, status);
        for (std::size_t k = 0; k < 3; ++k) w.r[k] = w.step_load[k] - w.f[k];
        w.f = f;
        return status == 0;
    }
    bool assemble(CapSolveWork& w, std::int32_t& status) {
        for (std::size_t k = 0; k < 3; ++k) w.step_load[k] = w.load_ref[k] * w.tcur;
        const CapVector piles_at_u = w.f;
        subtract_cap_resistance(w, true, status);
        for (std::size_t k = 0; k < 3; ++k) w.r[k] = w.step_load[k] - w.f[k];
        dump_iteration_head(w.iteration);
        group_stiffness(w, piles_at_u, status);
        return true;
    }
    void dump_stiffness(const CapSolveWork& w) { cap::dump_stiffness(w); }
    bool solve(CapSolveWork& w) { return solve_increment(w, cofactor_solve); }
    void after_update(CapSolveWork& w) { dump_increment(w); }
    IterationNorms norms(CapSolveWork& w) { return iteration_norms(w); }
    // The next step starts from the sum of the accepted steps.
    void step_accepted(CapSolveWork& w) { w.u = w.u_step; }
    void step_failed(CapSolveWork&) {}
    // The count printed when the stepping stops on this step, whatever the cause.
    void failed_iterations(CapSolveWork& w, bool) { w.iteration = case_control.max_cap_iterations + 1; }
};

// The working values of one analysis point of n cap displacements: the
// load at the origin, the conditions at a point for a load case that gives
// them, the first load factor.
CapSolveWork start_work(int n, std::int32_t mode, const CapVector& load, const CapVector& point_disp,
                        const CapVector& point_xyz, const DofKinds& dof_flags) {
    CapSolveWork w;
    w.n = n;
    w.load_sign = n == 6 ? -1.0 : 1.0;
    w.mode = mode;
    w.point_conditions = mode == KIND_LOAD_CASE && case_control.analysis_index >= 1 &&
                         case_control.analysis_index <= n_load_cases &&
                         load_cases(case_control.analysis_index).has_cap_conditions == 1;
    w.load_ref = load;
    w.disp_ref = point_disp;
    if (n == 3) {
        // The 2D solver holds the given values whatever the case.
        w.point_disp = point_disp;
        w.point_xyz = {point_xyz[0], point_xyz[1], 0.0};
        w.dof_flags = dof_flags;
    } else if (w.point_conditions) {
        w.point_xyz = point_xyz;
        w.dof_flags = dof_flags;
    }
    w.tcur = w.dtcur = case_control.load_increment;
    return w;
}

// ------------------------------------------------------------ the point

// The heading of the iterations on the runtime log; the soil movements at
// the pile nodes count at their full value (the jobs' movement scale 1).
void open_global_iterations() {
    io::write(U_RUNTIME_LOG, "(/,'     GLOBAL ITERATIONS')");
    io::flush(U_RUNTIME_LOG);
}

// Start of a 2D point: the driver's print cell is cleared (the p-y
// evaluations of an analysis print no curve) and no pile warning is counted
// yet.
void begin_point_2d(std::int32_t& print_cell) {
    SolverState& s = solver_state;
    print_cell = 0;
    s.n_bearing_warnings = s.n_pullout_warnings = s.n_torsion_warnings = 0;
}

// Start of a point of n cap displacements; false with a status when the
// load stepping would not end: it ends only with a positive increment and
// minimum increment (the reader refuses others; a caller that bypasses it
// gets a status). A 3D point checks that before its log heading and starts
// without a failure code, a 2D point after its heading.
bool start_point(int n, std::int32_t& print_cell, std::int32_t& status) {
    if (n == 3) {
        begin_point_2d(print_cell);
        open_global_iterations();
        return stepping_bounded(status);
    }
    begin_point_3d();
    if (!stepping_bounded(status)) return false;
    solver_state.fail_code = PF_NONE;
    open_global_iterations();
    return true;
}

// A stepping that stopped short after steps converged reports the last
// converged state: it is formed again at its displacement and load factor,
// so that the pile warnings, the failure codes, the group factors, the
// embedded cap's force and the force resultant are those of the state
// reported, not of the trial that failed after it (whose warning is on the
// runtime log), and the iteration count is that of its step. The piles
// read the cap's own curves at the cap level at the movement of that state,
// as every evaluation of the road reads them at its own. False when the
// evaluation ends with a status.
template <class Road>
bool reported_state(CapSolveWork& w, Road& road, std::int32_t& status) {
    const double tcur = w.tcur;
    w.tcur = w.t_converged;
    w.iteration = w.step_iterations;
    // The cap's movement relative to the soil moving as at that load factor.
    SMDATASTEP(w.tcur);
    clear_pile_outcomes();
    const bool ok = road.evaluate_state(w, status);
    w.tcur = tcur;
    // With cap conditions the cap table takes the force resultant from the
    // companion vector: that of the state reported.
    if (ok && w.point_conditions)
        for (int k = 0; k < w.n; ++k) w.pod_companion[static_cast<std::size_t>(k)] = w.f[static_cast<std::size_t>(k)];
    return ok;
}

// The load steps on the group's road, then the outcome. A first increment
// above the full load runs no step: the outcome is the state at no load.
// load receives the load in equilibrium reached.
template <class Road>
void solve_point(CapSolveWork& w, Road road, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                 CapVector& load, const CapVector& point_loads, CapVector* point_disp) {
    if (case_control.load_increment <= 1.0 && !run_load_steps(w, road, status)) return;
    if (w.outcome == OUTCOME_STOPPED && w.step > 1 && !reported_state(w, road, status)) return;
    cap_outcome(w, status, load_out, disp_out, load, point_loads, point_disp);
}

}  // namespace

// ------------------------------------------------------------- convergence

// A total of the step that is nothing passes only with an increment that is
// nothing too: an iteration that has come back to the start of the step
// with a large increment is not in equilibrium there.
bool group_converged(double err, double inc, double tot, double largest,
                     std::int32_t alt_mode, double alt_tol, double cap_tol, double nothing) {
    return err <= cap_tol || inc <= nothing || (tot <= nothing && inc <= nothing) ||
           (alt_mode == 1 && largest <= alt_tol);
}

// The bound of nothing is inches for a translation, converted exactly into
// the run's length unit, so that a deck and its SI twin take the same
// decisions; a rotation has no unit and takes it as it stands.
std::array<bool, 2> parts_converged(const IterationNorms& n) {
    const CaseControl& c = case_control;
    const double inch = length_from_inches(1.0, run_control.units_system);
    return {group_converged(n.err_dsp, n.inc_dsp, n.tot_dsp, n.max_dsp, c.alt_tolerance_mode,
                            c.alt_tol_deflection, c.cap_tolerance, NOTHING_MOVED * inch),
            group_converged(n.err_rot, n.inc_rot, n.tot_rot, n.max_rot, c.alt_tolerance_mode,
                            c.alt_tol_rotation, c.cap_tolerance, NOTHING_MOVED)};
}

double cap_lever() {
    // The plan as read: in 3D the width the passive resistance reads is the
    // plan's diagonal (or an embedded cap's equivalent diameter), no side.
    const double plan = std::max(pile_cap.length_yy, pile_cap.plan_width_zz);
    if (plan > 0.0) return plan;
    // No cap plan given: the extent of the pile heads in plan.
    double lo[2] = {0.0, 0.0}, hi[2] = {0.0, 0.0};
    for (std::int32_t i = 1; i <= n_piles; ++i) {
        const double c[2] = {pile_table.cor_y(i), pile_table.cor_z(i)};
        for (int k = 0; k < 2; ++k) {
            lo[k] = i == 1 ? c[k] : std::min(lo[k], c[k]);
            hi[k] = i == 1 ? c[k] : std::max(hi[k], c[k]);
        }
    }
    const double extent = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    if (extent > 0.0) return extent;
    // Heads at one point (a single pile): the width of the first pile's head.
    const double width = n_piles >= 1 ? profiles::PILEDIAMAT(1, pile_table.property_set(1), pile_table.head_depth(1)) : 0.0;
    // Nothing gives a size (no pile with a width): moments count as forces
    // at one length unit, so that no merit divides by nil.
    return width > 0.0 ? width : 1.0;
}

bool relieved_step(const CapSolveWork& w) { return relieved(w.iteration, w.dtcur, case_control.load_increment); }

namespace {
// The squared force and moment of the first n components of v.
std::array<double, 2> force_and_moment(const CapSolveWork& w, const CapVector& v) {
    const int t = translation_count(w.n);
    std::array<double, 2> fm{};
    for (int k = 0; k < w.n; ++k) fm[k < t ? 0 : 1] += v[static_cast<std::size_t>(k)] * v[static_cast<std::size_t>(k)];
    return fm;
}
}  // namespace

double unbalanced_measure(const CapSolveWork& w) {
    const std::array<double, 2> fm = force_and_moment(w, w.r);
    return merit_of(std::sqrt(fm[0]), std::sqrt(fm[1]), cap_lever());
}

double load_measure(const CapSolveWork& w) {
    const std::array<double, 2> fm = force_and_moment(w, w.step_load);
    return std::sqrt(fm[0]) + std::sqrt(fm[1]) / cap_lever();
}

Unbalance unbalance_of(const CapSolveWork& w) {
    const std::array<double, 2> fm = force_and_moment(w, w.r);
    return {std::sqrt(fm[0]), std::sqrt(fm[1])};
}

double force_scale(const CapSolveWork& w) {
    return acceptance_scale(load_measure(w), w.head_forces, w.head_moments, cap_lever());
}


// ----------------------------------------------------------- pivots

OrderedPivots ordered_pivots(const CapMatrix& k, int n) {
    OrderedPivots p;
    p.rest = k;
    CapMatrix& a = p.rest;
    const int t = translation_count(n);
    auto kind = [t](int i) { return i < t ? 0 : 1; };
    auto at = [&a, n](int i, int j) -> double& { return a[static_cast<std::size_t>(i + n * j)]; };
    for (int i = 0; i < n; ++i) p.scale[kind(i)] = std::max(p.scale[kind(i)], std::fabs(at(i, i)));
    for (int step = 0; step < n; ++step) {
        int c = -1;
        double best = -1.0;
        for (int i = 0; i < n; ++i) {
            if (p.done[static_cast<std::size_t>(i)] || !(p.scale[kind(i)] > 0.0)) continue;
            const double size = std::fabs(at(i, i)) / p.scale[kind(i)];
            if (size > best) {
                best = size;
                c = i;
            }
        }
        if (c < 0) return p;  // a kind with no stiffness at all: the inverse decides
        if (!(best > NEGLIGIBLE_PIVOT)) {
            p.negligible = true;
            return p;
        }
        p.done[static_cast<std::size_t>(c)] = true;
        const double pivot = at(c, c);
        p.order[static_cast<std::size_t>(p.taken)] = c;
        p.relative[static_cast<std::size_t>(p.taken++)] = pivot / p.scale[kind(c)];
        for (int i = 0; i < n; ++i) {
            if (p.done[static_cast<std::size_t>(i)]) continue;
            const double f = at(i, c) / pivot;
            for (int j = 0; j < n; ++j) at(i, j) -= f * at(c, j);
        }
    }
    return p;
}

// ------------------------------------------------------------------- dump

void dump_iteration_head(std::int32_t iteration) {
    io::write_free(U_CAP_ITERATION_DUMP, {});
    io::write_free(U_CAP_ITERATION_DUMP, {iteration});
}

void dump_stiffness(const CapSolveWork& w) {
    const int n = w.n;
    // The 2D solver prints its rows with ten decimals.
    const char* fmt = n == 6 ? "('SS  ',I1,7E13.5)" : "('SS  ',I1,7E18.10)";
    for (int i = 1; i <= n; ++i) {
        std::vector<io::Item> row{i};
        for (int j = 0; j < n; ++j) row.emplace_back(w.k_last[static_cast<std::size_t>(i - 1 + n * j)]);
        io::write(U_CAP_ITERATION_DUMP, fmt, std::span<const io::Item>(row));
    }
}

void dump_increment(const CapSolveWork& w) {
    if (w.point_conditions) {
        dump_point_increment(w);
        return;
    }
    const std::size_t n = static_cast<std::size_t>(w.n);
    auto part = [n](const CapVector& v) { return std::span<const double>(v.data(), n); };
    dump_increment_rows(part(w.du), part(w.r), part(w.du_step), part(w.u), part(w.step_load), part(w.f), n == 3);
}

// ------------------------------------------------------------------ entries

// CAPSOLVE: one analysis point of n cap displacements (arguments: see
// cap_solve.h).
void CAPSOLVE(int n, std::int32_t kind, std::int32_t& print_cell, std::int32_t& status, CapVector& load_out,
              CapVector& disp_out, CapVector& applied, const CapVector& point_loads, CapVector& displacements,
              const CapVector& location, const DofKinds& dof_kinds) {
    if (!start_point(n, print_cell, status)) return;
    CapSolveWork w = start_work(n, kind, applied, displacements, location, dof_kinds);
    if (n == 3) {
        // The 2D group steps its own copy of the load and holds the given
        // displacements unscaled.
        solve_point(w, Road2D{}, status, load_out, disp_out, w.step_load, point_loads, nullptr);
        return;
    }
    w.pure_torsion = PURETORSION(applied) ? 1 : 0;
    solve_point(w, Road3D{applied, displacements}, status, load_out, disp_out, applied, point_loads, &displacements);
}

}  // namespace pilecap::cap
