// The rule by which the rigid cap's iterations keep or shorten a
// correction: a backtracking line search on a merit, the unbalanced force
// and moment of a state as one force (the moment over the cap's lever),
// over the scale of the step.
//
// A correction is searched where it makes the merit grow beyond GROWTH
// times the merit before it, where it makes the merit grow at all more than
// GROWTH_WINDOW corrections after the step last reached a new lowest merit,
// and always where it came from a singular tangent. A Newton iteration on
// the soil's curves may let the merit grow on its way, even tenfold and
// more over two corrections, and converge the faster for it; one that has
// not found a better state within GROWTH_WINDOW corrections is no longer
// converging, and a run of corrections each growing the merit a few times
// over, kept whole, compounds into a divergence (the cap thrown thousands of
// inches out, where a pile pulls out). So a correction that grows the merit
// is kept whole only within that window (none in the iterations from a
// state past a peak, cap/peak_search.h). A searched correction is
// shortened by halves, at
// most MAX_SHORTENINGS times, to the first whose merit falls by SUFFICIENT
// of the merit before times its length, or, for a correction from a
// singular tangent, holds where it was (the cap moving along the plateaus
// of its piles' curves). Where none does, a correction from
// a singular tangent fails the step, which is retried with half the load
// increment; any other goes on from the lowest state along it, in full
// where the full correction is the lowest, as the plain iteration takes
// it. A merit within the noise of the pile solutions says nothing
// more: nothing is searched there. The step's lowest merit is beaten only
// by a merit NEW_LOWEST of it or less: a Newton iteration near a state that
// carries the load cuts its unbalance many times over in a correction or
// two, while one going round at a least unbalance, where no state does,
// comes back a fraction of a per cent to a tenth lower each round. A merit
// that has not beaten its lowest of the step for STALL iterations is an
// iteration going round,
// between two states or more, or a walk along plateaus that leads no lower:
// the step fails there. By then the growth window has long closed, so every
// correction that grows the merit is searched already, and a correction
// from a singular tangent always is: more iterations of the step would be
// judged by the same rules and find no better state.
//
// A trial state at which a pile's solution fails (its lateral solution does
// not close in the case's iterations, its curves do not reach its tip) lies
// too far along the correction: it is never taken, and the correction is
// shortened by halves, within the same MAX_SHORTENINGS, to the first state
// whose piles all evaluate. Such a correction is searched, and where no
// state along it that evaluates lowers the merit enough, the step fails:
// the iteration does not go on from the edge of the states the piles can
// solve. A step whose corrections meet failing piles more than
// PILE_FAILURES times fails too: its load is carried, if at all, at states
// where the piles' own iterations do not close, and a crawl along their
// edge costs many iterations for nothing.
#pragma once

#include <cmath>

#include "pile/pile_response.h"
#include "cap/layers.h"

namespace pilecap::cap {

// Corrections after the latest lowest that the iterations from a crossing
// past a peak (cap/peak_search.h) may let grow the merit unsearched: none.
// The crossing lies near a state carrying the load, on the branch beyond the
// peak, and a correction that grows the unbalance there throws the cap off
// that branch.
inline constexpr int CROSSING_GROWTH_WINDOW = 0;

// The share below which what the pile solutions give is rounding
// (pile/pile_response.h): the search and the stability test read it.
using pile::ROUNDING;

struct LineSearch {
    static constexpr double SUFFICIENT = 1e-4;
    static constexpr int MAX_SHORTENINGS = 6;
    static constexpr int STALL = 12;
    static constexpr double NEW_LOWEST = 0.75;  // of the step's lowest: a merit at or below it is a new lowest
    static constexpr double GROWTH = 10.0;    // of the merit before: beyond it an ordinary correction is searched
    static constexpr int GROWTH_WINDOW = 3;   // corrections after the step's latest lowest that may grow the merit unsearched
    static constexpr int PILE_FAILURES = 1;   // corrections of a step that may meet a pile that fails
    static constexpr double WANDER = 50.0;    // of the step's first correction: beyond it (and the cap's size) the cap wandered off
    double scale = 0.0;   // force scale of the step
    double merit = 0.0;   // merit of the latest state taken, over the scale
    double lowest = 0.0;  // lowest merit of the step
    int lowest_at = 0;    // iteration that reached it
    int pile_failures = 0; // corrections of the step that met a pile that failed
    // Corrections after the step's latest lowest that may grow the merit
    // unsearched: GROWTH_WINDOW, or none for the iterations from a state past
    // a peak (cap/peak_search.h).
    int growth_window = GROWTH_WINDOW;
};

// The search of a step's iterations: from a crossing past a peak, with no
// correction that grows the merit kept unsearched.
inline LineSearch step_search(bool from_crossing) {
    LineSearch ls;
    ls.growth_window = from_crossing ? CROSSING_GROWTH_WINDOW : LineSearch::GROWTH_WINDOW;
    return ls;
}

// The force the pile solutions' own tolerance leaves unsettled, on every
// cap: a movement of the pile tolerance against the largest translational
// stiffness of the piles together, or a rotation of the pile tolerance over
// the lever against the largest rotational one, its moment over the lever.
inline double tolerance_force(double pile_tolerance, double translation, double rotation, double lever) {
    return pile_tolerance * std::fmax(translation, rotation / (lever * lever));
}

// The merit that force leaves unsettled over the step's scale: at least ROUNDING.
inline double merit_noise_of(double force, double scale) {
    return std::fmax(ROUNDING, force / scale);
}

// The merit of a force and a moment: one force, the moment over the lever.
inline double merit_of(double force, double moment, double lever) {
    return std::sqrt(force * force + (moment / lever) * (moment / lever));
}

// True when a merit reached by a correction of the given length (1 the full
// correction) has fallen enough from the last, or lies within the noise.
inline bool merit_fell(double merit, double last, double length, double noise) {
    return merit <= (1.0 - LineSearch::SUFFICIENT * length) * last || merit <= noise;
}

// True when a correction is kept: its merit has fallen enough or, for a
// correction from a singular tangent, is held where it was. Along the
// directions the plateaus leave free (the cap sinking with every pile on a
// plateau of its curve) the merit is flat until a pile leaves its plateau:
// such a move is the way across, kept as long as the merit does not grow;
// the STALL watch ends a walk that never leads down.
inline bool correction_kept(double merit, double last, double length, double noise, bool plateau) {
    return merit_fell(merit, last, length, noise) || (plateau && merit <= last + noise);
}

// The length of a cap movement of the given translation and rotation (the
// sizes of each group) as one length, the rotation times the cap's lever.
inline double movement_length(double translation, double rotation, double lever) {
    return std::hypot(translation, lever * rotation);
}

// True when the cap has moved, over the iterations of a step, farther than
// its own size (the lever) and beyond WANDER times the length of the step's
// first correction. No pile's curves reach so far: a step whose corrections
// carry the cap there has left the states near its load for the flat ends
// of the piles' curves, where many states balance the load and whichever
// the iteration finds says nothing of the group. The first correction, from
// the tangent at the state the step starts from, says how far the step's
// load may carry the cap where that is farther than the cap's size.
inline bool wandered(double moved, double first, double size) {
    return moved > std::fmax(LineSearch::WANDER * first, size);
}

// What follows a trial state whose piles failed to evaluate, at the share
// `length` of its correction after `shortenings` halvings, in the
// `failures`-th correction of the step to meet one: the state at half that
// share, or, once the halvings are used up or where the step's corrections
// have met failing piles more than PILE_FAILURES times, the step fails. The
// rigid cap in 2D and 3D and the plate take it alike.
struct FailedTrialNext {
    bool step_fails;
    double length;  // the share of the correction to evaluate next
};
inline FailedTrialNext after_failed_trial(double length, int shortenings, int failures) {
    if (shortenings >= LineSearch::MAX_SHORTENINGS || failures > LineSearch::PILE_FAILURES) return {true, 0.0};
    return {false, 0.5 * length};
}

}  // namespace pilecap::cap
