// The load stepping of the rigid-cap solvers, one loop for the 3D group
// (six cap displacements) and the 2D group (three): the load applied in
// steps of a load factor, each step solved by Newton iterations on the cap
// displacements, a step that fails retried with half the increment.
//
// What differs between the two groups is supplied by a road R working on
// the solver's working values W:
//   static constexpr int n               number of cap displacements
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
// W has the fields tcur, dtcur, t_converged, step, iteration, outcome, u,
// u_step, du, du_step, k, k_last.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "cap/cap_solve_work.h"
#include "cap/group_sums.h"
#include "cap/line_search.h"
#include "cap/load_steps.h"
#include "cap/nonlinear_iteration.h"
#include "cap/step_iteration.h"
#include "io/file_units.h"
#include "io/progress.h"
#include "io/record_io.h"
#include "model/case_state.h"
#include "model/run_status.h"
#include "model/small_linalg.h"
#include "model/solver_state.h"
#include "cap/layers.h"

namespace pilecap::cap {

// Norm of components [from, to) of an increment.
template <class V>
double norm_of(const V& a, int from, int to) {
    double s = 0.0;
    for (int k = from; k < to; ++k) s += a[k] * a[k];
    return std::sqrt(s);
}

// The line search of a step (cap/nonlinear_iteration.h). Its scale is the
// step's force scale F at its first state (force_scale: the step's load, or
// what the piles carry where that is more), so that a step driven by soil
// movement or loads along the piles alone has one.
// The force that the pile solutions' own tolerance leaves unsettled
// (noise_force): that of the latest tangent over a movement of the pile
// tolerance (a rotation of the pile tolerance over the cap's lever, the
// moment over the lever); and the merit it leaves unsettled, over the
// step's scale, at least ROUNDING (merit_noise).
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

// The length of a cap movement (line_search.h).
template <class W, class V>
double cap_movement(const W& w, const V& d) {
    const int t = translation_count(w.n);
    return movement_length(norm_of(d, 0, t), norm_of(d, t, w.n), cap_lever());
}

// True when the state the search took lies beyond the bound of wandered()
// from the last converged state: the step fails there.
template <class W>
bool wandered_off(const W& w) {
    if (!wandered(cap_movement(w, w.du_step), cap_movement(w, w.du_first), cap_lever())) return false;
    io::write(U_RUNTIME_LOG, "(5X,'** WARNING **  ','CAP CORRECTIONS CARRY THE CAP FAR FROM THE STEP''S LOAD',/)");
    io::flush(U_RUNTIME_LOG);
    return true;
}

// The evaluation of the piles at u and the unbalanced force there; false
// with a pile failure in failed, or a status.
template <class W, class R>
bool evaluate_residual(W& w, R& road, bool& failed, std::int32_t& status) {
    failed = false;
    if (!road.evaluate(w, status)) return false;
    if (pile_failed_at_state()) {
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
            case SearchFailure::NoClosingLower:
                // The step fails on the pile that did not close along the
                // correction, not on the iteration limit: its failure is kept.
                solver_state.fail_code = met_code;
                solver_state.step_failure = met_step_failure;
                text = "NO CAP STATE WHERE THE PILES CLOSE LOWERS THE UNBALANCED LOAD";
                break;
            case SearchFailure::PlateauNoLower:
                text = "NO SHORTENED CAP CORRECTION LOWERS THE UNBALANCED LOAD";
                w.step_ending = StepEnding::NotLowered;
                break;
            case SearchFailure::Stalled:
                text = "CAP ITERATIONS DO NOT LOWER THE UNBALANCED LOAD";
                w.stalled = true;
                w.step_ending = StepEnding::NotLowered;
                break;
            case SearchFailure::Unchanged:
                text = "CAP ITERATIONS DO NOT LOWER THE UNBALANCED LOAD";
                w.flat_correction = true;  // every pile on a plateau along it
                w.step_ending = StepEnding::NotLowered;
                break;
        }
        io::write(U_RUNTIME_LOG, "(5X,'** WARNING **  ',A,/)", {std::string_view(text)});
        io::flush(U_RUNTIME_LOG);
        if (w.plateau_tangent) singular_matrix_warning();
    }
};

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

// The rigid cap as the model of the step's iteration (cap/step_iteration.h).
// w.iteration is the iteration under way (corrections solved + 1) while
// the state is evaluated and searched and the next correction solved, and
// the iteration that solved the correction while its state is judged.
//
// The state is taken only where it balances against the step's force scale
// F at the state (force_scale: a step driven by soil movement or loads
// along the piles alone is measured against what its piles carry) and is
// stable: its tangent (that of the iteration that reached it, assembled a
// correction away) has no movement along which the group gives way. A step
// with cap conditions at a point is not searched and has no balance
// measured: its unbalance at the origin holds the reactions of the
// components given as displacements. A step that fails the displacement
// test where the test is relieved passes with corrections within the pile
// solutions' own tolerance.
//
// Where not taken, the tangent is assembled, the correction solved and the
// cap moved by it (the step's iteration watches it: cap/alternation.h).
// `last` is the last iteration the step may solve.
template <class W, class R>
struct RigidStepModel {
    W& w;
    R& road;
    int last;
    std::int32_t& status;
    CapVector r_before{};  // the unbalance of the state the latest correction starts from
    bool from_crossing = false;  // the step's iterations from a crossing past a peak: the step's reach kept
    CycleWatch cycle{};
    IterationNorms solved_norms{};  // the norms of the correction just solved

    int corrections() const { return w.iteration; }
    bool begin() {
        ++w.iteration;
        clear_pile_outcomes();
        if (STOPCHECK()) {
            status = ST_STOPPED_BY_USER;
            return false;
        }
        r_before = w.r;
        return true;
    }
    bool evaluate(bool& failed) { return evaluate_residual(w, road, failed, status); }
    bool searched() const { return !w.point_conditions; }
    void start_search(LineSearch& ls) { cap::start_search(ls, force_scale(w), unbalanced_measure(w), 0); }
    void unsearched_failure() {}
    CapSearchModel<W, R> search_model(bool failed) {
        CapSearchModel<W, R> model{w, road, status, w.du, r_before};
        if (failed) {
            model.met_code = solver_state.fail_code;
            model.met_step_failure = solver_state.step_failure;
        }
        return model;
    }
    // A state the search took that lies far beyond where the step's load
    // may carry the cap ends the step: out on the flat ends of the piles'
    // curves.
    IterationEnd searched(const CapSearchModel<W, R>&) {
        if (!wandered_off(w)) return IterationEnd::Again;
        w.step_ending = StepEnding::Wandered;
        return IterationEnd::Failed;
    }
    IterationEnd search_failed() { return IterationEnd::Failed; }
    StateTest state_test(int k) {
        w.iteration = k;  // the state is that of the latest correction's iteration
        const IterationNorms norms = road.norms(w);
        StateTest t;
        t.displacement_converged =
            displacement_passes(parts_converged(norms), relieved_step(w), norms.inc_dsp,
                                norms.inc_rot, case_control.pile_tolerance, cap_lever());
        t.pile_failed = pile_failed_at_state();
        t.scale = w.point_conditions ? 0.0 : force_scale(w);
        if (t.scale > 0.0) t.unbalance = unbalance_of(w);
        t.lever = cap_lever();
        t.balance_decides = t.scale > 0.0 && adds_next_to_no_load(step_added_load(w), t.scale);
        t.floor = noise_force(w);
        return t;
    }
    bool stable() { return w.point_conditions || stable_state(w, road, status); }
    IterationEnd accepted() { return IterationEnd::Converged; }
    void refused() {
        io::write(U_RUNTIME_LOG, "(5X,'** WARNING **  ','CAP STATE OF THE STEP IS NOT STABLE: STEP REFUSED',/)");
        io::flush(U_RUNTIME_LOG);
    }
    bool iterations_left(int k) const { return k < last; }
    // Corrections from a singular tangent that never settled: the step
    // fails as on the singular matrix.
    IterationEnd out_of_iterations() {
        if (w.plateau_tangent) singular_matrix_warning();
        return IterationEnd::Failed;
    }
    IterationEnd correct(int k) {
        w.iteration = k + 1;
        road.progress(w, ProgressKind::Iteration);
        if (!road.assemble(w, status)) return IterationEnd::Abort;
        if (pile_failed_at_state()) return IterationEnd::Failed;
        w.k_last = w.k;
        if (!w.have_initial) {
            w.k_initial = w.k;
            w.have_initial = true;
        }
        road.dump_stiffness(w);
        if (!road.solve(w)) return IterationEnd::Failed;
        if (w.iteration == FIRST_CORRECTION && !from_crossing) w.du_first = w.du;
        move_along(w, w.du, 0.0, 1.0);
        road.after_update(w);
        solved_norms = road.norms(w);
        log_iteration_lines(w.iteration, solved_norms);
        io::flush(U_RUNTIME_LOG);
        return IterationEnd::Again;
    }
    CorrectionView correction() const {
        CorrectionView c;
        c.du = std::span<const double>(w.du.data(), static_cast<std::size_t>(R::n));
        c.u = std::span<const double>(w.u.data(), static_cast<std::size_t>(R::n));
        c.block = R::n;
        c.translations = translation_count(R::n);  // translations first, then rotations
        const std::array<bool, 2> parts = parts_converged(solved_norms);
        c.converged[0] = parts[0];
        c.converged[1] = parts[1];
        set_step_floors(c);
        return c;
    }
    // The tight steps hold for the rest of the analysis point: the component
    // nil by symmetry that needed them is nil in every step.
    void tighten() { w.tight_steps = true; }
    void halfway() {
        for (int k = 0; k < R::n; ++k) {
            const double half = 0.5 * w.du[k];
            w.u[k] -= half;
            w.du_step[k] -= half;
            w.du[k] = half;  // the correction taken
        }
    }
};

// The iterations of a step from the state at w.u, `last` the last
// iteration it may solve; from a crossing past a peak (cap/peak_search.h)
// with no correction that grows the merit kept unsearched, within the
// step's own reach.
template <class W, class R>
IterationEnd run_step_iterations(W& w, R& road, int last, std::int32_t& status, bool from_crossing = false) {
    LineSearch search = step_search(from_crossing);
    RigidStepModel<W, R> model{w, road, last, status};
    model.from_crossing = from_crossing;
    return step_iterations(model, search);
}

// The rigid cap as the stepper of the one load stepping (cap/load_steps.h).
template <class W, class R>
struct RigidStepper {
    W& w;
    R& road;
    std::int32_t& status;

    LoadClock clock() { return {w.tcur, w.dtcur, w.t_converged, w.step, 1.0, case_control.min_load_increment}; }
    void begin_step() {
        w.du.fill(0.0);
        w.du_step.fill(0.0);
        w.iteration = 0;
        w.plateau_tangent = false;
        w.flat_correction = false;
        w.stalled = false;
        w.step_ending = StepEnding::Limit;
        road.start_step(w);
    }
    IterationEnd iterate() { return run_step_iterations(w, road, case_control.max_cap_iterations + 1, status); }
    IterationEnd pass_peak(bool refused) { return cap::pass_peak(w, road, refused, status); }
    void accept() {
        w.outcome = OUTCOME_CONVERGED;
        w.step_iterations = w.iteration;
        for (int k = 0; k < R::n; ++k) w.u_step[k] += w.du_step[k];
        road.step_accepted(w);
    }
    // Only a step that ran out of iterations counts them as the iteration
    // limit; its iterations are discarded.
    void discard(IterationEnd e) {
        const bool limit = e != IterationEnd::Refused && !pile_failed_at_state() &&
                           solver_state.fail_code != PF_ZERO_DETERMINANT;
        road.failed_iterations(w, limit);
        w.u = w.u_step;
        road.step_failed(w);
    }
    void stopped(IterationEnd e) {
        stepping_stopped_warning(e == IterationEnd::Refused, w.step_ending);
        w.outcome = OUTCOME_STOPPED;
    }
    void step_done() { road.progress(w, ProgressKind::StepDone); }
};

// The load steps, from the first to the last; false when the analysis ended
// with a run status (a stop request included).
template <class W, class R>
bool run_load_steps(W& w, R& road, std::int32_t& status) {
    RigidStepper<W, R> stepper{w, road, status};
    if (!step_loads(stepper)) return false;
    road.progress(w, ProgressKind::Finished);
    return true;
}

}  // namespace pilecap::cap
