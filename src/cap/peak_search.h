// The search past a peak of the group's resistance, one rule for every cap
// the system solves (the rigid cap in 2D and 3D, the plate).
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
// iterations start again from there, as many as any step's and ended by the
// same rules (the stall of cap/line_search.h), with no correction that
// grows the unbalance kept unsearched: the crossing lies
// near a state carrying the load, on the branch beyond the peak, and a
// correction that grows the unbalance there throws the cap off that branch
// (back across the peak, or far out along the flat ends of the curves),
// not on its way to the state as a Newton correction from afar may. The state
// they converge to, where it is stable, is taken, and a warning names the
// largest load carried before the peak (the last converged step's, within
// the increment). The search counts only where it passed a peak: the
// resistance along the correction fell somewhere below the load before it
// rose beyond it; or, where the step can be halved no more and its
// iterations went round at a least unbalance (no state carrying the load
// near the last one, which the smallest increment beyond a converged state
// would give were the group still rising) and neither ray passed a peak,
// the first crossing along the first correction. Where none is met
// within the step's reach, or the resistance never rises past the load
// (every pile softening), the step fails as before and is halved, its own
// failure kept. The reach is the wander bound of the step's iterations
// (cap/line_search.h): a state farther from the last converged one than the
// cap's size and WANDER times the step's first correction lies on the flat
// ends of the piles' curves, where a state that balances the load (the
// piles past the ends of their axial curves, the load held in the shafts'
// bending hundreds of inches out) says nothing of the group.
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
//
// A model P supplies what differs between the caps, its states of type
// P::Vector (the cap displacements, the plate's nodal variables):
//   bool beyond_reach(const Ray<V>&, double s) const
//                                     the state at the ray's origin plus s
//                                     times its direction lies beyond the
//                                     step's reach from the last converged
//                                     state (its wander bound)
//   bool ray_state(const Ray<V>&, double s, double& g)
//                                     the state at the ray's origin plus s
//                                     times its direction evaluated; g the
//                                     load beyond the unbalance along the
//                                     direction (positive while the load
//                                     exceeds the resistance along it);
//                                     false where a pile does not evaluate
//                                     there, or with a status
//   int status() const                the run's status
//   bool searchable() const           the step made a first correction, has
//                                     no conditions at a point and no pile
//                                     failed at its state
//   bool on_plateau() const           the step failed on the plateaus of
//                                     the piles' curves (a singular tangent,
//                                     a correction along which no pile's
//                                     force changed)
//   bool plateau_shown() const        that failure shows the group's plateau
//                                     at the load last carried: a correction
//                                     along which no pile's force changed,
//                                     corrections that carried the cap beyond
//                                     the step's reach from the plateaus,
//                                     or a singular tangent at a state that
//                                     carries that load (its unbalance no
//                                     more than the load the step adds)
//   bool step_wandered() const        the step's corrections carried the
//                                     cap beyond the step's reach
//   void name_limit(GroupLimit)       what the step's failure tells of the
//                                     group's resistance
//   void keep_failure()               the step's own failure kept, for
//                                     back() to set again
//   IterationEnd back()               the state set back to the last
//                                     converged one and the step's own
//                                     failure: Failed, or Abort on a status
//   bool last_halving() const         the step can be halved no more
//   bool stalled() const              its iterations went round at a least
//                                     unbalance
//   Ray<V> first_ray() const          from the last converged state along
//                                     the step's first correction
//   void keep_end()                   the state the step's iterations ended
//                                     at, its tangent and last correction kept
//   bool give_way_ray(Ray<V>&) const  from that state along the movement its
//                                     tangent names as giving way, or the
//                                     last correction, scaled to one length
//                                     unit; false where both are nil
//   double probe() const              the stability probe's movement
//   IterationEnd from_crossing()      the step's iterations from the state
//                                     left, the passed-peak warning where
//                                     they converge
#pragma once

#include <cmath>

#include "cap/cap_solve_work.h"
#include "cap/step_iteration.h"
#include "cap/layers.h"

namespace pilecap::cap {

// The iterations from the crossing are a step's own: a state on a rising
// branch beyond the peak converges in a few, in twice as many where the cap
// tilts on the way (a small lateral share of the load), and in some twenty
// where the crossing lies near a fold of the group's response (two states
// carrying the load on either side of it, the piles on the plateaus of
// their axial curves), where each correction is half the last; iterations
// that go round without a better state end on the stall, as a step's do.
// They keep the step's reach: the wander bound measured from the last
// converged state against the step's own first correction, as the rays
// are, not from the crossing against the first correction from there: a
// crossing near the edge of that reach, on the flat ends of the piles'
// curves where corrections are long, would otherwise let them carry the
// cap hundreds of inches further, to a state every pile holds past the end
// of its axial curve.

// A ray of cap states: from the state `origin`, along d.
template <class V>
struct Ray {
    V origin{};
    V d{};
};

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

// The ray searched at lengths doubling from `first`, out to the step's
// reach, for the resistance along it to exceed the load after falling
// back below what it was. A ray from a state that balances its load
// (`balanced`: one refused as not stable) starts from that balance: the
// load beyond at its origin is taken as nil where it is below, so that the
// resistance falling below the load on the way counts as the fall.
template <class P, class V>
RayBracket bracket_ray(P& p, const Ray<V>& ray, double first, bool balanced) {
    RayBracket b{RayEnd::Balanced, 0.0, first};
    double g = 0.0, lowest = 0.0;
    if (!p.ray_state(ray, 0.0, lowest)) return {RayEnd::PileFailed};
    if (balanced) lowest = std::fmax(lowest, 0.0);
    else if (!(lowest > 0.0)) return b;
    bool fell = false, crossed = false;
    for (; !crossed && !p.beyond_reach(ray, b.hi); b.hi *= 2.0) {
        if (!p.ray_state(ray, b.hi, g)) return {RayEnd::PileFailed};
        crossed = !(g > 0.0);
        fell = fell || g > lowest;  // the resistance fell back below what it was
        if (crossed) break;
        lowest = std::fmin(lowest, g);
        b.lo = b.hi;
    }
    // The load beyond the group's resistance all along the ray, out to the
    // step's reach: no state within it carries the load. Where the
    // resistance fell back on the way the group passed its peak; where it
    // only rose, it levels off below the load.
    if (!crossed) return {fell ? RayEnd::PeakOnly : RayEnd::Levels};
    b.end = fell ? RayEnd::Passed : RayEnd::Rises;
    return b;
}

// The crossing of a ray narrowed by halves from its bracket, as many as a
// correction's search may take, the state left at its far end.
template <class P, class V>
RayEnd narrow_crossing(P& p, const Ray<V>& ray, RayBracket b) {
    double g = 0.0;
    for (int q = 0; q < LineSearch::MAX_SHORTENINGS; ++q) {
        const double mid = 0.5 * (b.lo + b.hi);
        if (!p.ray_state(ray, mid, g)) return RayEnd::PileFailed;
        (g > 0.0 ? b.lo : b.hi) = mid;
    }
    return p.ray_state(ray, b.hi, g) ? RayEnd::Passed : RayEnd::PileFailed;
}

// The ray bracketed and, where it passed a peak, its crossing narrowed.
template <class P, class V>
RayEnd search_ray(P& p, const Ray<V>& ray, double first, bool balanced) {
    const RayBracket b = bracket_ray(p, ray, first, balanced);
    return b.end == RayEnd::Passed ? narrow_crossing(p, ray, b) : b.end;
}

// The second ray searched from the state the step's iterations ended at,
// at lengths doubling from the stability probe's movement: first the way
// the load exceeds the group's resistance along it there, then the other
// way.
template <class P>
RayEnd search_give_way(P& p, bool refused) {
    Ray<typename P::Vector> ray;
    if (!p.give_way_ray(ray)) return RayEnd::Balanced;
    double g = 0.0;
    if (!p.ray_state(ray, 0.0, g)) return RayEnd::PileFailed;
    const bool against = g < 0.0;
    RayEnd e = RayEnd::Balanced;
    for (int turn = 0; turn < 2 && e != RayEnd::Passed && e != RayEnd::PileFailed; ++turn) {
        auto way = ray;
        if ((turn == 1) != against)
            for (auto& x : way.d) x = -x;
        e = search_ray(p, way, p.probe(), refused);
    }
    return e;
}

// The step searched past a peak; Converged with the warning written, or
// Failed with the state back at the last converged one (Abort on a
// status). The step's first correction is searched from the last converged
// state at lengths doubling from its full length; where it passes no peak
// and the step is the last the halving allows, the give-way ray from where
// the step's iterations ended, at lengths doubling from the stability
// probe's movement.
template <class P>
IterationEnd search_past_peak(P& p, bool refused) {
    // What the step's failure tells of the group's resistance, for the
    // ending of a run that stops on it: nothing, unless the search below
    // shows it or the step failed on the plateaus of the piles' curves.
    p.name_limit(GroupLimit::None);
    // Only a step that found no state lower, or only one that is not
    // stable, is searched: not one whose piles failed, nor one on the
    // plateaus of their curves, which no state beyond would change.
    if (!p.searchable()) return IterationEnd::Failed;
    // A singular tangent met where the group carries less than the load
    // last converged (its unbalance above the load the step adds) is no
    // plateau at that load: the piles lie on the plateaus of their curves
    // far from it, where the group's resistance fell.
    if (p.on_plateau()) {
        if (p.plateau_shown()) p.name_limit(GroupLimit::Plateau);
        return IterationEnd::Failed;
    }
    // A step whose corrections carried the cap beyond its reach found no
    // state near the last one that carries its load: the group's plateau,
    // unless the search below reaches a state beyond a peak that carries
    // it, or finds the resistance falling back and staying below the load.
    if (p.step_wandered()) p.name_limit(GroupLimit::Plateau);
    // A search that fails leaves the step's own failure as it was.
    p.keep_failure();
    p.keep_end();
    const bool last_halving = p.last_halving();
    const Ray<typename P::Vector> first_ray = p.first_ray();
    const RayBracket first = bracket_ray(p, first_ray, 1.0, false);
    const RayEnd end = first.end == RayEnd::Passed ? narrow_crossing(p, first_ray, first) : first.end;
    if (end == RayEnd::PileFailed) return p.back();
    bool passed = end == RayEnd::Passed;
    if (!passed) {
        if (end == RayEnd::PeakOnly) p.name_limit(GroupLimit::Peak);
        if (end == RayEnd::Levels) p.name_limit(GroupLimit::Plateau);
        // A step that halving may still carry is left to it: a smaller
        // increment follows the load path on its own branch where one goes
        // on, and finds the peak within the smallest increment where none
        // does.
        if (p.status() != 0 || !last_halving) return p.back();
        passed = search_give_way(p, refused) == RayEnd::Passed;
    }
    if (passed) {
        IterationEnd e = p.from_crossing();
        // Iterations from the crossing that go round without settling, or
        // settle on a state that gives way itself (a tilt of the cap on the
        // piles still softening), are searched on once from where they
        // ended, along the movement their tangent names as giving way, as
        // a step of the smallest increment is: the state carrying the load
        // lies further along it, where those piles have passed their
        // softening.
        if ((e == IterationEnd::Refused || e == IterationEnd::Failed) && p.status() == 0) {
            p.keep_end();
            if (search_give_way(p, e == IterationEnd::Refused) == RayEnd::Passed) e = p.from_crossing();
        }
        if (e != IterationEnd::Failed && e != IterationEnd::Refused) return e;
    }
    // A step of the smallest increment whose iterations went round at a
    // least unbalance found no state carrying its load near the last one,
    // which it would were the group still rising: the group passed a peak
    // within the increment. Where neither ray passed one, the crossing
    // along the first correction, though the resistance did not fall on
    // the way there, is beyond it.
    if (p.status() == 0 && last_halving && p.stalled() && !passed && end == RayEnd::Rises &&
        narrow_crossing(p, first_ray, first) == RayEnd::Passed) {
        const IterationEnd e = p.from_crossing();
        if (e != IterationEnd::Failed && e != IterationEnd::Refused) return e;
    }
    return p.back();
}

}  // namespace pilecap::cap
