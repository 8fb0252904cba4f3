// Peaks of the group's resistance on the rigid cap: the stability of a
// converged state, read from the piles either side of it (cap/stability.h),
// and the rigid cap as the model of the search past a peak
// (cap/peak_search.h).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cap/cap_solve_work.h"
#include "cap/cap_state.h"
#include "cap/load_stepping.h"
#include "cap/peak_search.h"
#include "cap/stability.h"
#include "model/input_records.h"
#include "model/units.h"
#include "model/solver_state.h"
#include "cap/layers.h"

namespace pilecap::cap {

// The converged state at u judged on the group's own response
// (cap/stability.h): where its tangent names a movement that may give way,
// the piles are evaluated either side of u along it, then again at u, where
// the iteration last evaluated them, so that what they hold is the step's
// own.
template <class W, class R>
bool stable_state(W& w, R& road, std::int32_t& status) {
    const CapVector u0 = w.u, f0 = w.f, r0 = w.r;
    bool probed = false, failed = false;
    auto response = [&](const CapVector& d, CapVector& r) {
        probed = true;
        for (int k = 0; k < w.n; ++k) w.u[k] = u0[k] + d[k];
        clear_pile_outcomes();
        if (!evaluate_residual(w, road, failed, status) || failed) return false;
        r = w.r;
        return true;
    };
    const double h = length_from_inches(STABILITY_PROBE_IN, run_control.units_system);
    const bool stable = state_stable(w.k_last, w.n, w.load_sign, cap_lever(), h, case_control.pile_tolerance / h,
                                     response);
    if (probed && status == 0) {
        w.u = u0;
        clear_pile_outcomes();
        evaluate_residual(w, road, failed, status);
    }
    w.u = u0;
    w.f = f0;
    w.r = r0;
    return stable;
}

// The load beyond the unbalanced force along the direction d at the state
// u: positive while the load exceeds the group's resistance along d (r is
// load less resistance in 2D, resistance less load in 3D).
template <class W>
double load_beyond(const W& w, const CapVector& d) {
    double g = 0.0;
    for (int k = 0; k < w.n; ++k) g += w.r[k] * d[k];
    return w.load_sign * g;
}

// The direction of the second ray: the movement the tangent assembled at
// the state the step's iterations ended at names as giving way
// (cap/stability.h), or, where it names none, the step's last correction
// there (the iterations going round between states along it); scaled as
// that movement is, its largest translation or rotation times the lever
// one length unit. A peak of the group's resistance that the step's first
// correction does not cross lies along it: the vertical resistance of a
// group whose compressed piles soften along their shafts while the lateral
// load grows, the first correction mostly lateral. False where both are
// nil.
template <class W>
bool give_way_along(const W& w, const CapMatrix& k_end, const CapVector& du_end, CapVector& d) {
    const GiveWay gw = give_way_direction(k_end, w.n, w.load_sign, cap_lever());
    d = gw.suspect ? gw.v : du_end;
    const int t = translation_count(w.n);
    double size = 0.0;
    for (int i = 0; i < w.n; ++i) size = std::max(size, std::fabs(d[i]) * (i < t ? 1.0 : cap_lever()));
    if (!(size > 0.0) || !std::isfinite(size)) return false;
    for (int i = 0; i < w.n; ++i) d[i] /= size;
    return true;
}

// The rigid cap as the model of the search past a peak
// (cap/peak_search.h): its states the cap displacements of the step, from
// the last converged state u_step.
template <class W, class R>
struct RigidPeakModel {
    using Vector = CapVector;
    W& w;
    R& road;
    std::int32_t& st;
    // The step's own failure, kept while the search runs: its pile failure
    // codes and iteration count, which the halving and the stopping warning
    // read, and the cap movement at which the piles read their curves at
    // the cap level.
    std::int32_t code = 0, step_failure = 0, iteration = 0;
    StepEnding ending = StepEnding::Limit;
    CapState cap{};
    // Where the step's iterations ended: the state, its tangent, the last correction.
    CapVector u_end{}, du_end{};
    CapMatrix k_end{};

    bool ray_state(const Ray<CapVector>& ray, double s, double& g) {
        for (int k = 0; k < w.n; ++k) {
            w.du_step[k] = (ray.origin[k] - w.u_step[k]) + s * ray.d[k];
            w.u[k] = w.u_step[k] + w.du_step[k];
        }
        bool failed = false;
        clear_pile_outcomes();
        if (!evaluate_residual(w, road, failed, st) || failed) return false;
        g = load_beyond(w, ray.d);
        return true;
    }
    bool beyond_reach(const Ray<CapVector>& ray, double s) const {
        CapVector moved{};
        for (int k = 0; k < w.n; ++k) moved[k] = (ray.origin[k] - w.u_step[k]) + s * ray.d[k];
        return wandered(cap_movement(w, moved), cap_movement(w, w.du_first), cap_lever());
    }
    int status() const { return st; }
    bool searchable() const {
        bool any = false;
        for (int k = 0; k < w.n; ++k) any = any || w.du_first[k] != 0.0;
        return any && !w.point_conditions && !pile_failed_at_state();
    }
    bool on_plateau() const {
        return w.plateau_tangent || w.flat_correction || solver_state.fail_code == PF_ZERO_DETERMINANT;
    }
    bool plateau_shown() const {
        return w.flat_correction || step_wandered() || unbalanced_measure(w) <= step_added_load(w);
    }
    bool step_wandered() const { return w.step_ending == StepEnding::Wandered; }
    void name_limit(GroupLimit limit) { w.group_limit = limit; }
    void keep_failure() {
        code = solver_state.fail_code;
        step_failure = solver_state.step_failure;
        iteration = w.iteration;
        ending = w.step_ending;
        cap = cap_state;
    }
    IterationEnd back() {
        w.u = w.u_step;
        w.du_step.fill(0.0);
        w.iteration = iteration;
        w.step_ending = ending;
        cap_state = cap;
        solver_state.fail_code = code;
        solver_state.step_failure = step_failure;
        return st == 0 ? IterationEnd::Failed : IterationEnd::Abort;
    }
    bool last_halving() const { return 0.5 * w.dtcur < case_control.min_load_increment; }
    bool stalled() const { return w.stalled; }
    Ray<CapVector> first_ray() const { return {w.u_step, w.du_first}; }
    void keep_end() {
        u_end = w.u;
        k_end = w.k_last;
        du_end = w.du;
    }
    bool give_way_ray(Ray<CapVector>& ray) const {
        ray.origin = u_end;
        return give_way_along(w, k_end, du_end, ray.d);
    }
    double probe() const { return length_from_inches(STABILITY_PROBE_IN, run_control.units_system); }
    // The step's iterations from the crossing found, the passed-peak warning
    // where they converge.
    IterationEnd from_crossing() {
        w.du = w.du_step;
        w.iteration = 0;
        w.plateau_tangent = false;
        const IterationEnd e = run_step_iterations(w, road, case_control.max_cap_iterations + 1, st, true);
        if (e == IterationEnd::Converged) peak_passed_warning(w.t_converged);
        return e;
    }
};

// The step searched past a peak (cap/peak_search.h).
template <class W, class R>
IterationEnd pass_peak(W& w, R& road, bool refused, std::int32_t& status) {
    RigidPeakModel<W, R> model{w, road, status};
    return search_past_peak(model, refused);
}

}  // namespace pilecap::cap
