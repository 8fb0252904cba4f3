// Peaks of the group's resistance: the stability of a converged state, read
// from the piles either side of it (cap/stability.h), and a load step past
// a peak.
//
// Where the group's resistance has a local peak (some piles softening past
// the peaks of their curves while the others keep gaining), a step whose
// load lies above the peak finds no state near the last one: the Newton
// corrections from the rising branch overshoot onto the falling one and
// back, and no shortened correction lowers the unbalance. A state that
// carries the load may lie beyond, where the other piles have taken up what
// the softening ones shed. Before such a step is halved, the cap is moved
// from the last converged state along the step's first correction, at
// lengths doubling from the full one, until the group's resistance along it
// exceeds the load; the crossing is narrowed by halves, and the step's
// iterations start again from there, PEAK_ITERATIONS at most. The state
// they converge to, where it is stable, is taken, and a warning names the
// largest load carried before the peak (the last converged step's, within
// the increment). The search counts only where it passed a peak: the
// resistance along the correction fell somewhere below the load before it
// rose beyond it; or, where the step can be halved no more and its
// iterations went round at a least unbalance (no state carrying the load
// near the last one, which the smallest increment beyond a converged state
// would give were the group still rising) and neither ray passed a peak,
// the first crossing along the first correction. Where none is met
// within PEAK_DOUBLINGS, or the resistance never rises past the load (every
// pile softening), the step fails as before and is halved, its own failure
// kept.
//
// The first correction may pass by a peak it does not cross: under a
// lateral load with a vertical one, the piles the moment pushes down
// soften along their shafts and the group's vertical resistance peaks
// while the first correction is mostly lateral; the iterations then go
// round between states a little apart in settlement. Once the step can be
// halved no more (the peak then lies within the smallest increment), a
// second ray is searched alike: from the state the step's iterations ended
// at, along the movement its tangent names as giving way, or the step's
// last correction where it names none, either way.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cap/cap_solve_work.h"
#include "cap/cap_state.h"
#include "cap/load_stepping.h"
#include "cap/stability.h"
#include "model/input_records.h"
#include "model/units.h"
#include "model/solver_state.h"
#include "cap/layers.h"

namespace pilecap::cap {

inline constexpr int PEAK_DOUBLINGS = 12;   // the correction searched out to 2^12 times its length
inline constexpr int PEAK_NARROWINGS = 4;   // halvings of the crossing found
// Iterations granted the step from the crossing: a state on a rising branch
// beyond the peak converges in a few; a step that does not is halved as
// before, at little more cost.
inline constexpr int PEAK_ITERATIONS = 8;

// The load beyond the unbalanced force along the step's first correction d
// at the state u: positive while the load exceeds the group's resistance
// along d (r is load less resistance in 2D, resistance less load in 3D).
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

// A ray of cap states: from the state `origin`, along d.
struct PeakRay {
    CapVector origin{};
    CapVector d{};
};

// The state at the ray's origin plus s times its direction; the load
// beyond it in g. False where a pile does not evaluate there.
template <class W, class R>
bool ray_state(W& w, R& road, const PeakRay& ray, double s, double& g, std::int32_t& status) {
    for (int k = 0; k < w.n; ++k) {
        w.du_step[k] = (ray.origin[k] - w.u_step[k]) + s * ray.d[k];
        w.u[k] = w.u_step[k] + w.du_step[k];
    }
    bool failed = false;
    clear_pile_outcomes();
    if (!evaluate_residual(w, road, failed, status) || failed) return false;
    g = load_beyond(w, ray.d);
    return true;
}

// What a search along a ray met: a state where a pile does not evaluate,
// no load beyond the resistance at its origin, the resistance rising past
// the load without falling on the way (no peak), levelling off below the
// load, falling but never rising past it (the group's peak, no state
// beyond), or a peak passed, the state left beyond it.
enum class RayEnd { PileFailed, Balanced, Rises, Levels, PeakOnly, Passed };

// What the doublings along a ray met (Passed: a crossing after a fall) and,
// where they crossed the load (Passed, Rises), the crossing's bracket: the
// last length short of it and the first past it.
struct RayBracket {
    RayEnd end = RayEnd::Balanced;
    double lo = 0.0, hi = 0.0;
};

// The ray searched at lengths doubling from `first`, PEAK_DOUBLINGS at
// most, for the resistance along it to exceed the load after falling
// back below what it was. A ray from a state that balances its load
// (`balanced`: one refused as not stable) starts from that balance: the
// load beyond at its origin is taken as nil where it is below, so that the
// resistance falling below the load on the way counts as the fall.
template <class W, class R>
RayBracket bracket_ray(W& w, R& road, const PeakRay& ray, double first, bool balanced, std::int32_t& status) {
    RayBracket b{RayEnd::Balanced, 0.0, first};
    double g = 0.0, lowest = 0.0;
    if (!ray_state(w, road, ray, 0.0, lowest, status)) return {RayEnd::PileFailed};
    if (balanced) lowest = std::fmax(lowest, 0.0);
    else if (!(lowest > 0.0)) return b;
    bool fell = false, crossed = false;
    for (int d = 0; d <= PEAK_DOUBLINGS && !crossed; ++d, b.hi *= 2.0) {
        if (!ray_state(w, road, ray, b.hi, g, status)) return {RayEnd::PileFailed};
        crossed = !(g > 0.0);
        fell = fell || g > lowest;  // the resistance fell back below what it was
        if (!crossed) {
            lowest = std::fmin(lowest, g);
            b.lo = b.hi;
        }
    }
    // The load beyond the group's resistance all along the ray, out to the
    // last doubling: no state along it carries the load. Where the
    // resistance fell back on the way the group passed its peak; where it
    // only rose, it levels off below the load.
    if (!crossed) return {fell ? RayEnd::PeakOnly : RayEnd::Levels};
    b.hi *= 0.5;
    b.end = fell ? RayEnd::Passed : RayEnd::Rises;
    return b;
}

// The crossing of a ray narrowed by halves from its bracket, the state left
// at its far end.
template <class W, class R>
RayEnd narrow_crossing(W& w, R& road, const PeakRay& ray, RayBracket b, std::int32_t& status) {
    double g = 0.0;
    for (int q = 0; q < PEAK_NARROWINGS; ++q) {
        const double mid = 0.5 * (b.lo + b.hi);
        if (!ray_state(w, road, ray, mid, g, status)) return RayEnd::PileFailed;
        (g > 0.0 ? b.lo : b.hi) = mid;
    }
    return ray_state(w, road, ray, b.hi, g, status) ? RayEnd::Passed : RayEnd::PileFailed;
}

// The ray bracketed and, where it passed a peak, its crossing narrowed.
template <class W, class R>
RayEnd search_ray(W& w, R& road, const PeakRay& ray, double first, bool balanced, std::int32_t& status) {
    const RayBracket b = bracket_ray(w, road, ray, first, balanced, status);
    return b.end == RayEnd::Passed ? narrow_crossing(w, road, ray, b, status) : b.end;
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

// The second ray searched from the state u_end the step's iterations ended
// at, at lengths doubling from the stability probe's movement: first the
// way the load exceeds the group's resistance along it there, then the
// other way.
template <class W, class R>
RayEnd search_give_way(W& w, R& road, const CapVector& u_end, const CapMatrix& k_end, const CapVector& du_end,
                       bool refused, std::int32_t& status) {
    PeakRay ray{u_end, {}};
    if (!give_way_along(w, k_end, du_end, ray.d)) return RayEnd::Balanced;
    double g = 0.0;
    if (!ray_state(w, road, ray, 0.0, g, status)) return RayEnd::PileFailed;
    const double probe = length_from_inches(STABILITY_PROBE_IN, run_control.units_system);
    const bool against = g < 0.0;
    RayEnd e = RayEnd::Balanced;
    for (int turn = 0; turn < 2 && e != RayEnd::Passed && e != RayEnd::PileFailed; ++turn) {
        PeakRay way = ray;
        if ((turn == 1) != against)
            for (int k = 0; k < w.n; ++k) way.d[k] = -way.d[k];
        e = search_ray(w, road, way, probe, refused, status);
    }
    return e;
}

// The step searched past a peak; Converged with the warning written, or
// Failed with u back at the last converged state (Abort on a status).
// The step's first correction is searched from the last converged state at
// lengths doubling from its full length; where it passes no peak and the
// step is the last the halving allows, the give-way ray from where the
// step's iterations ended, at lengths doubling from the stability probe's
// movement.
template <class W, class R>
IterationEnd pass_peak(W& w, R& road, bool refused, std::int32_t& status) {
    bool any = false;
    for (int k = 0; k < w.n; ++k) any = any || w.du_first[k] != 0.0;
    // What the step's failure tells of the group's resistance, for the
    // ending of a run that stops on it: nothing, unless the search below
    // shows it or the step failed on the plateaus of the piles' curves.
    w.group_limit = GroupLimit::None;
    // Only a step that found no state lower, or only one that is not
    // stable, is searched: not one whose piles failed, nor one on the
    // plateaus of their curves (a singular tangent, or a correction along
    // which no pile's force changed), which no state beyond would change.
    if (!any || w.point_conditions || pile_failed_at_state()) return IterationEnd::Failed;
    if (w.plateau_tangent || w.flat_correction || solver_state.fail_code == PF_ZERO_DETERMINANT) {
        w.group_limit = GroupLimit::Plateau;
        return IterationEnd::Failed;
    }
    // A search that fails leaves the step's own failure as it was: its
    // pile failure codes and iteration count, which the halving and the
    // stopping warning read, and the cap movement at which the piles read
    // their curves at the cap level.
    const auto code = solver_state.fail_code;
    const auto step_failure = solver_state.step_failure;
    const auto iteration = w.iteration;
    const StepEnding ending = w.step_ending;
    const CapState cap = cap_state;
    auto back = [&w, &status, code, step_failure, iteration, ending, cap]() {
        w.u = w.u_step;
        w.du_step.fill(0.0);
        w.iteration = iteration;
        w.step_ending = ending;
        cap_state = cap;
        solver_state.fail_code = code;
        solver_state.step_failure = step_failure;
        return status == 0 ? IterationEnd::Failed : IterationEnd::Abort;
    };
    const bool last_halving = 0.5 * w.dtcur < case_control.min_load_increment;
    const CapVector u_end = w.u;
    const CapMatrix k_end = w.k_last;
    const CapVector du_end = w.du;
    const PeakRay first_ray{w.u_step, w.du_first};
    const RayBracket first = bracket_ray(w, road, first_ray, 1.0, false, status);
    const RayEnd end = first.end == RayEnd::Passed ? narrow_crossing(w, road, first_ray, first, status) : first.end;
    if (end == RayEnd::PileFailed) return back();
    bool passed = end == RayEnd::Passed;
    if (!passed) {
        if (end == RayEnd::PeakOnly) w.group_limit = GroupLimit::Peak;
        if (end == RayEnd::Levels) w.group_limit = GroupLimit::Plateau;
        // A step that halving may still carry is left to it: a smaller
        // increment follows the load path on its own branch where one goes
        // on, and finds the peak within the smallest increment where none
        // does.
        if (status != 0 || !last_halving) return back();
        passed = search_give_way(w, road, u_end, k_end, du_end, refused, status) == RayEnd::Passed;
    }
    // The step's iterations from the crossing found, the passed-peak warning
    // where they converge.
    auto from_crossing = [&w, &road, &status]() {
        w.du = w.du_step;
        w.iteration = 0;
        w.plateau_tangent = false;
        const int last = std::min(PEAK_ITERATIONS, case_control.max_cap_iterations + 1);
        const IterationEnd e = run_step_iterations(w, road, last, status);
        if (e == IterationEnd::Converged) peak_passed_warning(w.t_converged);
        return e;
    };
    if (passed) {
        const IterationEnd e = from_crossing();
        if (e != IterationEnd::Failed && e != IterationEnd::Refused) return e;
    }
    // A step of the smallest increment whose iterations went round at a
    // least unbalance found no state carrying its load near the last one,
    // which it would were the group still rising: the group passed a peak
    // within the increment. Where neither ray passed one, the crossing
    // along the first correction, though the resistance did not fall on
    // the way there, is beyond it.
    if (status == 0 && last_halving && w.stalled && !passed && end == RayEnd::Rises &&
        narrow_crossing(w, road, first_ray, first, status) == RayEnd::Passed) {
        const IterationEnd e = from_crossing();
        if (e != IterationEnd::Failed && e != IterationEnd::Refused) return e;
    }
    return back();
}

}  // namespace pilecap::cap
