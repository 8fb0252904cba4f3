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
// rose beyond it. Where none is met within PEAK_DOUBLINGS, or the
// resistance never rises past the load (every pile softening), the step
// fails as before and is halved, its own failure kept.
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

template <class W>
double load_beyond(const W& w) {
    double g = 0.0;
    for (int k = 0; k < w.n; ++k) g += w.r[k] * w.du_first[k];
    return w.load_sign * g;
}

// The state at the last converged one plus s times the first correction;
// the load beyond it in g. False where a pile does not evaluate there.
template <class W, class R>
bool ray_state(W& w, R& road, double s, double& g, std::int32_t& status) {
    for (int k = 0; k < w.n; ++k) {
        w.du_step[k] = s * w.du_first[k];
        w.u[k] = w.u_step[k] + w.du_step[k];
    }
    bool failed = false;
    clear_pile_outcomes();
    if (!evaluate_residual(w, road, failed, status) || failed) return false;
    g = load_beyond(w);
    return true;
}

// The step searched past a peak; Converged with the warning written, or
// Failed with u back at the last converged state (Abort on a status).
template <class W, class R>
IterationEnd pass_peak(W& w, R& road, std::int32_t& status) {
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
    if (!any || w.point_conditions || pile_step_failure()) return IterationEnd::Failed;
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
    const CapState cap = cap_state;
    auto back = [&w, &status, code, step_failure, iteration, cap]() {
        w.u = w.u_step;
        w.du_step.fill(0.0);
        w.iteration = iteration;
        cap_state = cap;
        solver_state.fail_code = code;
        solver_state.step_failure = step_failure;
        return status == 0 ? IterationEnd::Failed : IterationEnd::Abort;
    };
    double g = 0.0, lowest = 0.0, lo = 0.0, hi = 1.0;
    if (!ray_state(w, road, 0.0, lowest, status) || !(lowest > 0.0)) return back();
    bool fell = false, crossed = false;
    for (int d = 0; d <= PEAK_DOUBLINGS && !crossed; ++d, hi *= 2.0) {
        if (!ray_state(w, road, hi, g, status)) return back();
        crossed = !(g > 0.0);
        fell = fell || g > lowest;  // the resistance fell back below what it was
        if (!crossed) {
            lowest = std::fmin(lowest, g);
            lo = hi;
        }
    }
    // The load beyond the group's resistance all along the correction, out
    // to the last doubling: no state along it carries the load. Where the
    // resistance fell back on the way the group passed its peak; where it
    // only rose, it levels off below the load.
    if (!crossed) w.group_limit = fell ? GroupLimit::Peak : GroupLimit::Plateau;
    if (!crossed || !fell) return back();
    hi *= 0.5;
    for (int q = 0; q < PEAK_NARROWINGS; ++q) {
        const double mid = 0.5 * (lo + hi);
        if (!ray_state(w, road, mid, g, status)) return back();
        (g > 0.0 ? lo : hi) = mid;
    }
    if (!ray_state(w, road, hi, g, status)) return back();
    w.du = w.du_step;
    w.iteration = 0;
    w.plateau_tangent = false;
    const int last = std::min(PEAK_ITERATIONS, case_control.max_cap_iterations + 1);
    const IterationEnd e = run_step_iterations(w, road, last, status);
    if (e == IterationEnd::Abort) return e;
    if (e != IterationEnd::Converged) return back();
    peak_passed_warning(w.t_converged);
    return e;
}

}  // namespace pilecap::cap
