// The load stepping of the rigid-cap solvers, one loop for the 3D group
// (six cap displacements) and the 2D group (three): the load applied in
// steps of a load factor, each step solved by Newton iterations on the cap
// displacements, a step that fails retried with half the increment.
//
// What differs between the two groups is supplied by a road R working on
// the solver's working values W:
//   static constexpr int n               number of cap displacements
//   static constexpr AbsoluteBounds bounds  absolute bounds of the test
//   void start_step(W&)                  listings and sums of a new step
//   void progress(const W&, ProgressKind)
//   bool evaluate(W&, status)            all piles at u (f); false on a status
//   bool residual(W&, status)            step load and unbalanced force r at u
//                                        from f, the embedded cap included,
//                                        f left as evaluate gave it
//   bool assemble(W&, status)            step load, tangent stiffness k at u,
//                                        unbalanced force r; false on a status
//   void dump_stiffness(const W&)
//   bool solve(W&)                       du from k and r; false when singular
//   void after_update(W&)                point sums of the iteration, dump rows
//   IterationNorms norms(W&)             norms of du and du_step (kept in W)
//   void step_accepted(W&), step_failed(W&)   sums of the point of definition
//   void failed_iterations(W&, bool limit)    the iteration count printed
//                                        when the stepping stops on this step
//   double stopped_tcur()                a load factor past the end
//   void alternated(W&)                  the iteration alternated between two
//                                        states (its tangent may be mended)
// W has the fields tcur, dtcur, t_converged, step, iteration, outcome, u,
// u_step, du, du_step, k, k_last.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "cap/cap_solve_work.h"
#include "cap/group_sums.h"
#include "cap/line_search.h"
#include "cap/nonlinear_iteration.h"
#include "io/file_units.h"
#include "io/progress.h"
#include "io/record_io.h"
#include "model/case_state.h"
#include "model/run_status.h"
#include "model/small_linalg.h"
#include "model/solver_state.h"
#include "cap/layers.h"

namespace pilecap::cap {

// How an iteration ends: go on, converged, failed (no state found), refused
// (a converged state that is not stable), or the analysis ended.
enum class IterationEnd { Again, Converged, Failed, Refused, Abort };

// A pile that failed the step (no lateral closure, p-y curves too short),
// whether or not its code is the one kept: a lower-numbered pile's milder
// code never hides another pile's failure.
inline bool pile_step_failure() { return fails_step(solver_state.fail_code) || solver_state.step_failure != 0; }

// Watch over the increments of one step for a Newton iteration caught
// between two states: each increment undoes the one before. It arises where
// the tangent is about half as stiff as the piles between the two states (a
// component nil by symmetry where the resistance grows faster than linearly
// from zero, the cube-root law of soft clay: the difference tangent about
// zero is too soft, and the component jumps from +a to -a). The fixed point
// lies halfway; the loop moves there. The unbalance of such states shrinks
// only slowly, which the line search's sufficient decrease accepts; an
// alternation that keeps coming back is an iteration going round, which the
// line search's stall rule ends.
struct CycleWatch {
    static constexpr double UNDONE = 0.05;  // |du + du_prev| <= this x |du|: undone
    std::array<double, 6> du_prev{};
    bool have_prev = false;
};

// Norm of the sum of two increments over components [from, to).
template <class V>
double sum_norm(const V& a, const std::array<double, 6>& b, int from, int to) {
    double s = 0.0;
    for (int k = from; k < to; ++k) s += (a[k] + b[k]) * (a[k] + b[k]);
    return std::sqrt(s);
}
template <class V>
double norm_of(const V& a, int from, int to) {
    double s = 0.0;
    for (int k = from; k < to; ++k) s += a[k] * a[k];
    return std::sqrt(s);
}

// True when every group of components (translations, rotations) either
// passes its test or has its increment undone by this one, and one at least
// has: the iteration alternates between two states.
template <class W>
bool alternates(const W& w, const CycleWatch& c, int n, const IterationNorms& norms, const AbsoluteBounds& b) {
    if (!c.have_prev) return false;
    const CaseControl& cc = case_control;
    const int t = translation_count(n);  // translations first, then rotations
    const bool pass[2] = {
        group_converged(w.iteration, norms.err_dsp, norms.inc_dsp, norms.tot_dsp, norms.max_dsp,
                        cc.alt_tolerance_mode, cc.alt_tol_deflection, cc.cap_tolerance, b),
        group_converged(w.iteration, norms.err_rot, norms.inc_rot, norms.tot_rot, norms.max_rot,
                        cc.alt_tolerance_mode, cc.alt_tol_rotation, cc.cap_tolerance, b)};
    const int from[2] = {0, t}, to[2] = {t, n};
    bool undone_any = false;
    for (int g = 0; g < 2; ++g) {
        if (pass[g]) continue;
        const double size = norm_of(w.du, from[g], to[g]);
        if (!(size > 0.0) || sum_norm(w.du, c.du_prev, from[g], to[g]) > CycleWatch::UNDONE * size) return false;
        undone_any = true;
    }
    return undone_any;
}

// The line search of a step (cap/nonlinear_iteration.h). Its scale is the
// step's force scale F at its first state (force_scale: the step's load, or
// what the piles carry where that is more), so that a step driven by soil
// movement or loads along the piles alone has one.
// The force that the pile solutions' own tolerance leaves unsettled
// (noise_force): that of the latest tangent over a movement of the pile
// tolerance (a rotation of the pile tolerance over the cap's lever, the
// moment over the lever); and the merit it leaves unsettled, over the
// step's scale, at least NOISE (merit_noise).
template <class W>
double noise_force(const W& w) {
    const int t = translation_count(w.n);
    double kf = 0.0, km = 0.0;
    for (int i = 0; i < w.n; ++i) {
        const double d = std::fabs(w.k_last[static_cast<std::size_t>(i * (w.n + 1))]);
        (i < t ? kf : km) = std::max(i < t ? kf : km, d);
    }
    return tolerance_force(case_control.pile_tolerance, kf, km, cap_lever());
}
template <class W>
double merit_noise(const W& w, double scale) {
    return merit_noise_of(noise_force(w), scale);
}

// The change of the unbalanced force and moment (over the cap's lever) from
// r_before to the state at u, as one force.
template <class W>
double unbalance_change(const W& w, const CapVector& r_before) {
    const int t = translation_count(w.n);
    double f = 0.0, m = 0.0;
    for (int k = 0; k < w.n; ++k) {
        const double d = w.r[static_cast<std::size_t>(k)] - r_before[static_cast<std::size_t>(k)];
        (k < t ? f : m) += d * d;
    }
    return merit_of(std::sqrt(f), std::sqrt(m), cap_lever());
}

// The evaluation of the piles at u and the unbalanced force there; false
// with a pile failure in failed, or a status.
template <class W, class R>
bool evaluate_residual(W& w, R& road, bool& failed, std::int32_t& status) {
    failed = false;
    if (!road.evaluate(w, status)) return false;
    if (pile_step_failure()) {
        failed = true;
        return true;
    }
    return road.residual(w, status);
}

// The state moved along the full correction du_full of the iteration from
// the share `from` of it to the share `to`.
template <class W>
void move_along(W& w, const CapVector& du_full, double from, double to) {
    for (int k = 0; k < w.n; ++k) {
        const double d = (to - from) * du_full[k];
        w.u[k] += d;
        w.du_step[k] += d;
        w.du[k] = to * du_full[k];
    }
}

// The state moved from the share `from` of the correction to `to` and the
// piles evaluated there; false with a status.
template <class W, class R>
bool evaluate_along(W& w, R& road, const CapVector& du_full, double from, double to, bool& failed,
                    std::int32_t& status) {
    move_along(w, du_full, from, to);
    clear_pile_outcomes();
    return evaluate_residual(w, road, failed, status);
}

// The rigid cap as the model of the shared search: its state the cap
// displacements, moved along the iteration's full correction.
template <class W, class R>
struct CapSearchModel {
    W& w;
    R& road;
    std::int32_t& status;
    CapVector du_full;
    const CapVector& r_before;  // the unbalance of the state the correction starts from
    std::int32_t met_code = PF_NONE, met_step_failure = 0;  // the pile failure met at the full correction
    bool plateau_correction() const { return w.plateau_correction; }
    bool evaluate_at(double from, double to, bool& failed) {
        return evaluate_along(w, road, du_full, from, to, failed, status);
    }
    double merit() const { return unbalanced_measure(w); }
    double unbalance_change() const { return cap::unbalance_change(w, r_before); }
    double noise(double scale) const { return merit_noise(w, scale); }
    void halved(bool) {}
    void lowest_taken(double) {}
    // The reason on the runtime log. Where the step's corrections came from
    // a singular tangent (a share of the first kept), the step fails as on a
    // singular matrix.
    void search_failed(SearchFailure why) {
        const char* text = nullptr;
        switch (why) {
            case SearchFailure::PilesDoNotClose: return;
            case SearchFailure::Diverged: text = "CAP CORRECTIONS DIVERGE"; break;
            case SearchFailure::NoClosingLower:
                // The step fails on the pile that did not close along the
                // correction, not on the iteration limit: its failure is kept.
                solver_state.fail_code = met_code;
                solver_state.step_failure = met_step_failure;
                text = "NO CAP STATE WHERE THE PILES CLOSE LOWERS THE UNBALANCED LOAD";
                break;
            case SearchFailure::PlateauNoLower: text = "NO SHORTENED CAP CORRECTION LOWERS THE UNBALANCED LOAD"; break;
            case SearchFailure::Stalled: text = "CAP ITERATIONS DO NOT LOWER THE UNBALANCED LOAD"; break;
            case SearchFailure::Unchanged:
                text = "CAP ITERATIONS DO NOT LOWER THE UNBALANCED LOAD";
                w.flat_correction = true;  // every pile on a plateau along it
                break;
        }
        io::write(U_RUNTIME_LOG, "(5X,'** WARNING **  ',A,/)", {std::string_view(text)});
        io::flush(U_RUNTIME_LOG);
        if (w.plateau_tangent) singular_matrix_warning();
    }
};

// After the evaluation at u = the previous state + du: the merit there, and
// the correction shortened while a pile fails there or the merit does not
// fall enough. The step's first state starts the search. r_before is the
// unbalance of the state the correction starts from.
template <class W, class R>
SearchEnd line_search(W& w, R& road, LineSearch& ls, bool failed, const CapVector& r_before,
                      std::int32_t& status) {
    if (w.iteration == 1) {
        if (failed) return SearchEnd::Failed;  // the state the step starts from: no correction to shorten
        start_search(ls, force_scale(w), unbalanced_measure(w), 1);
        return SearchEnd::Taken;
    }
    CapSearchModel<W, R> model{w, road, status, w.du, r_before};
    if (failed) {
        model.met_code = solver_state.fail_code;
        model.met_step_failure = solver_state.step_failure;
    }
    return search_correction(model, ls, w.iteration, failed);
}

// The load the step adds to the one converged before it, as one force: the
// load grows in proportion to the load factor.
template <class W>
double step_added_load(const W& w) {
    const double load = load_measure(w);
    return w.tcur > 0.0 ? load * std::min(1.0, w.dtcur / w.tcur) : load;
}

// The converged state at u judged on the group's own response, and a step
// past a peak of the group's resistance (cap/peak_passing.h).
template <class W, class R>
bool stable_state(W& w, R& road, std::int32_t& status);
template <class W, class R>
IterationEnd pass_peak(W& w, R& road, bool refused, std::int32_t& status);

// The judgement of the state the latest correction reached, evaluated and
// searched: w.iteration is the iteration that solved that correction, and
// the displacement test reads the correction as the search left it. The
// state is taken only where it balances against the step's force scale F
// at the state (force_scale: a step driven by soil movement or loads along
// the piles alone is measured against what its piles carry) and is stable:
// its tangent (that of the iteration that reached it, assembled a
// correction away) has no movement along which the group gives way. A step
// with cap conditions at a point has no balance measured here: its
// unbalance at the origin holds the reactions of the components given as
// displacements. A step that fails the displacement test where the test
// is relieved passes with corrections within the pile solutions' own
// tolerance. Where the piles read their own curves at the cap level at the
// movement of the evaluation before (an embedded cap's equivalent lateral
// load), that movement differs from the state's by the correction that
// reached it, which the displacement test has just bounded.
template <class W, class R>
IterationEnd judge_reached(W& w, R& road, std::int32_t& status) {
    const IterationNorms norms = road.norms(w);
    const bool converged = norms_converged(w.iteration, norms, R::bounds) ||
                           (relieved_step(w) && within_pile_noise(norms));
    const double scale = w.point_conditions ? 0.0 : force_scale(w);
    const Unbalance unbalance = scale > 0.0 ? unbalance_of(w) : Unbalance{};
    const bool quiet = scale > 0.0 && adds_next_to_no_load(step_added_load(w), scale);
    const Verdict verdict = judge_state(w.iteration > 1, pile_step_failure(), unbalance, scale, cap_lever(), converged,
                                        quiet, noise_force(w),
                                        [&] { return w.point_conditions || stable_state(w, road, status); });
    if (verdict != Verdict::Again && status != 0) return IterationEnd::Abort;
    if (verdict == Verdict::Accepted) return IterationEnd::Converged;
    if (verdict == Verdict::Refused) {
        io::write(U_RUNTIME_LOG, "(5X,'** WARNING **  ','CAP STATE OF THE STEP IS NOT STABLE: STEP REFUSED',/)");
        io::flush(U_RUNTIME_LOG);
        return IterationEnd::Refused;
    }
    return IterationEnd::Again;
}

// One iteration of a step, in the order every cap runs it: the state the
// latest correction reached evaluated, the correction searched, the state
// judged on its own evaluation; where it is not taken, the tangent
// assembled there, the next correction solved and the cap moved by it. The
// iteration that solves no correction (the state is taken, or the step has
// used its last iteration) is no iteration of the step: w.iteration counts
// the corrections solved. `last` is the last iteration the step may solve.
template <class W, class R>
IterationEnd stepping_iteration(W& w, R& road, CycleWatch& cycle, LineSearch& ls, int last, std::int32_t& status) {
    constexpr int n = R::n;
    ++w.iteration;
    clear_pile_outcomes();
    if (STOPCHECK()) {
        status = ST_STOPPED_BY_USER;
        return IterationEnd::Abort;
    }
    bool failed = false;
    const CapVector r_before = w.r;
    if (!evaluate_residual(w, road, failed, status)) return IterationEnd::Abort;
    if (w.point_conditions) {
        if (failed) return IterationEnd::Failed;
    } else {
        const SearchEnd e = line_search(w, road, ls, failed, r_before, status);
        if (e == SearchEnd::Abort) return IterationEnd::Abort;
        if (e == SearchEnd::Failed) return IterationEnd::Failed;
    }
    if (w.iteration > 1) {
        --w.iteration;  // the state is that of the latest correction's iteration
        const IterationEnd judged = judge_reached(w, road, status);
        if (judged != IterationEnd::Again) return judged;
        if (w.iteration >= last) {
            // Corrections from a singular tangent that never settled: the
            // step fails as on the singular matrix.
            if (w.plateau_tangent) singular_matrix_warning();
            return IterationEnd::Failed;
        }
        ++w.iteration;
    }
    road.progress(w, ProgressKind::Iteration);
    if (!road.assemble(w, status)) return IterationEnd::Abort;
    if (pile_step_failure()) return IterationEnd::Failed;
    w.k_last = w.k;
    if (!w.have_initial) {
        w.k_initial = w.k;
        w.have_initial = true;
    }
    road.dump_stiffness(w);
    if (!road.solve(w)) return IterationEnd::Failed;
    if (w.iteration == 1) w.du_first = w.du;
    for (int k = 0; k < n; ++k) {
        w.u[k] += w.du[k];
        w.du_step[k] += w.du[k];
    }
    road.after_update(w);
    const IterationNorms norms = road.norms(w);
    log_iteration_lines(w.iteration, norms);
    io::flush(U_RUNTIME_LOG);
    if (w.iteration > 1 && alternates(w, cycle, n, norms, R::bounds)) {
        road.alternated(w);
        // Halfway between the two states.
        for (int k = 0; k < n; ++k) {
            const double half = 0.5 * w.du[k];
            w.u[k] -= half;
            w.du_step[k] -= half;
            w.du[k] = half;  // the correction taken
        }
        cycle.have_prev = false;
    } else {
        for (int k = 0; k < n; ++k) cycle.du_prev[static_cast<std::size_t>(k)] = w.du[k];
        cycle.have_prev = true;
    }
    return IterationEnd::Again;
}

template <class W, class R>
void accept_step(W& w, R& road) {
    w.outcome = OUTCOME_CONVERGED;
    w.step_iterations = w.iteration;
    for (int k = 0; k < R::n; ++k) w.u_step[k] += w.du_step[k];
    road.step_accepted(w);
    w.t_converged = w.tcur;
    w.tcur += w.dtcur;
    // A last step at exactly the full load, unless the load reached is already it.
    if (w.tcur > 1.0 && w.t_converged < FULL_LOAD_TOL) w.tcur = 1.0;
}

// A step that failed or was refused: retried with half the increment, or
// the stepping stops. Only a step that ran out of iterations counts them as
// the iteration limit.
template <class W, class R>
void fail_step(W& w, R& road, IterationEnd e) {
    const bool refused = e == IterationEnd::Refused;
    const bool limit = !refused && !pile_step_failure() && solver_state.fail_code != PF_ZERO_DETERMINANT;
    road.failed_iterations(w, limit);
    w.dtcur = 0.5 * w.dtcur;
    // The iterations of the failed step are discarded.
    w.u = w.u_step;
    road.step_failed(w);
    if (w.dtcur >= case_control.min_load_increment) {
        w.tcur -= w.dtcur;
        w.step -= 1;  // the retried step keeps its number
        return;
    }
    stepping_stopped_warning(refused);
    w.tcur = road.stopped_tcur();
    w.outcome = OUTCOME_STOPPED;
}

// The load steps, from the first to the last; false when the analysis ended
// with a run status (a stop request included).
template <class W, class R>
bool run_load_steps(W& w, R& road, std::int32_t& status) {
    while (w.tcur <= 1.0) {
        ++w.step;
        w.du.fill(0.0);
        w.du_step.fill(0.0);
        w.iteration = 0;
        w.plateau_tangent = false;
        w.flat_correction = false;
        road.start_step(w);
        CycleWatch cycle;
        LineSearch search;
        IterationEnd e = IterationEnd::Again;
        while (e == IterationEnd::Again)
            e = stepping_iteration(w, road, cycle, search, case_control.max_cap_iterations + 1, status);
        if (e == IterationEnd::Failed || e == IterationEnd::Refused) {
            const IterationEnd passed = pass_peak(w, road, e == IterationEnd::Refused, status);
            if (passed != IterationEnd::Failed) e = passed;
        }
        if (e == IterationEnd::Abort) return false;
        if (e == IterationEnd::Converged)
            accept_step(w, road);
        else
            fail_step(w, road, e);
        road.progress(w, ProgressKind::StepDone);
    }
    road.progress(w, ProgressKind::Finished);
    return true;
}

}  // namespace pilecap::cap
