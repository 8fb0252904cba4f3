// The search along one correction of a nonlinear iteration, and the test
// that takes a state as the answer of its load step: one rule for every cap
// the system solves (the rigid cap in 2D and 3D, the plate), whatever the
// size of its state (three or six cap displacements, the plate's nodal
// variables).
//
// A model M supplies what differs between the caps:
//   bool plateau_correction() const   the correction came from a singular
//                                     tangent with a share of the first one
//   bool evaluate_at(double from, double to, bool& failed)
//                                     the state moved from the share `from`
//                                     of the correction to the share `to`,
//                                     the piles evaluated and the unbalance
//                                     found there; failed: a pile's solution
//                                     failed there; false with a run status
//   double merit() const              the unbalance of the latest state
//                                     evaluated, as one force (moments over
//                                     the lever)
//   double unbalance_change() const   the change of the unbalance from the
//                                     state the correction starts from to
//                                     the latest state, as one force
//   double noise(double scale) const  the merit, over the scale, that the
//                                     pile solutions' tolerance leaves
//                                     unsettled
//   void halved(bool pile_failed)     a trial state left for half its share
//   void lowest_taken(double length)  no shortening lowered the merit enough:
//                                     the search goes on from the lowest
//   void search_failed(SearchFailure) the step fails: the reason recorded
// The rules themselves and their constants are those of cap/line_search.h.
#pragma once

#include <algorithm>

#include "cap/line_search.h"
#include "cap/state_acceptance.h"
#include "cap/layers.h"

namespace pilecap::cap {

enum class SearchEnd { Taken, Failed, Abort };

// Why a search finds no state to go on from.
enum class SearchFailure {
    PilesDoNotClose,    // no shortened state evaluates, or the step met failing piles too often
    NoClosingLower,     // a correction that met a failing pile: no state along it lowers the merit
    PlateauNoLower,     // a correction from a singular tangent: no state along it lowers the merit
    Stalled,            // the merit has not fallen below the step's lowest for STALL iterations
    Unchanged,          // the unbalance did not change along the correction: every pile on a plateau
};

// The search's scale and merit at the step's first state: the scale is the
// step's force scale (at least the unbalance the step starts with, so that a
// step driven by soil movement or loads along the piles alone has one).
inline void start_search(LineSearch& ls, double scale, double merit, int iteration) {
    ls.scale = scale;
    ls.merit = ls.lowest = scale > 0.0 ? merit / scale : 0.0;
    ls.lowest_at = iteration;
}

namespace detail {
template <class M>
SearchEnd search_fails(M& m, SearchFailure why) {
    m.search_failed(why);
    return SearchEnd::Failed;
}
}  // namespace detail

// After the evaluation at the full correction of iteration `iteration`
// (failed: a pile's solution failed there): the correction shortened while
// a pile fails at its state or its merit does not fall enough, the merit
// and the stall watch of the step brought up to date.
template <class M>
SearchEnd search_correction(M& m, LineSearch& ls, int iteration, bool failed) {
    using detail::search_fails;
    const bool plateau = m.plateau_correction();
    double length = 1.0;
    int s = 0;
    // A state where a pile failed is too far along: the first that evaluates.
    // Such a correction is searched, and where no state along it that
    // evaluates lowers the merit enough, the step fails: going on from the
    // edge of the states the piles can solve leads nowhere.
    bool pile_failed = failed;
    if (failed) ++ls.pile_failures;
    for (FailedTrialNext next{}; failed; length = next.length, ++s) {
        next = after_failed_trial(length, s, ls.pile_failures);
        if (next.step_fails) return search_fails(m, SearchFailure::PilesDoNotClose);
        m.halved(true);
        if (!m.evaluate_at(length, next.length, failed)) return SearchEnd::Abort;
    }
    if (!(ls.scale > 0.0)) return SearchEnd::Taken;
    double merit = m.merit() / ls.scale;
    const double noise = m.noise(ls.scale);
    double lowest = merit, lowest_length = length;  // the lowest state along the correction
    // An ordinary correction is searched only where it makes the merit grow
    // beyond GROWTH, or grow at all more than the search's growth window
    // after the step's latest lowest: a Newton iteration on the soil's curves may
    // let it grow on its way and converge the faster for it, but growths
    // that go on without a better state are a divergence.
    const bool grown = pile_failed || plateau || !(merit <= LineSearch::GROWTH * ls.merit) ||
                       (merit > ls.merit && iteration - ls.lowest_at > ls.growth_window);
    for (; failed || (grown && !correction_kept(merit, ls.merit, length, noise, plateau)); ++s) {
        if (s == LineSearch::MAX_SHORTENINGS) {
            if (pile_failed) return search_fails(m, SearchFailure::NoClosingLower);
            // Along the directions a singular tangent leaves free, no state
            // lower: no state carries the step's load. The search ends where
            // it began, the last state kept, the piles read there again, so
            // that what they report of the failed step is of a state on
            // their curves (a walk along the plateaus may have reached the
            // end of a curve).
            if (plateau) {
                if (!m.evaluate_at(length, 0.0, failed)) return SearchEnd::Abort;
                return search_fails(m, SearchFailure::PlateauNoLower);
            }
            // No shortening lowers the merit enough: the iteration goes on
            // from the lowest state along the correction that evaluated.
            // Where that is the full correction (a difference tangent far
            // from the curve about a deflection nil), the plain iteration
            // goes on. Where it is a shortened one, the tangent was taken
            // just past a corner of a pile's curve, on its plateau: the full
            // correction throws the cap far along the movement the plateau
            // leaves free, past the other piles' corners; the short one
            // takes the pile back before its corner, where the tangent sees
            // the stiffer branch.
            m.lowest_taken(lowest_length);
            if (lowest_length == length) break;
            if (!m.evaluate_at(length, lowest_length, failed)) return SearchEnd::Abort;
            if (failed) return search_fails(m, SearchFailure::PilesDoNotClose);
            length = lowest_length;
            merit = m.merit() / ls.scale;
            break;
        }
        // Back by half the correction taken: the state at half its length.
        m.halved(false);
        if (!m.evaluate_at(length, 0.5 * length, failed)) return SearchEnd::Abort;
        length *= 0.5;
        if (failed && !pile_failed) {
            pile_failed = true;
            if (++ls.pile_failures > LineSearch::PILE_FAILURES) return search_fails(m, SearchFailure::PilesDoNotClose);
        }
        if (failed) continue;
        merit = m.merit() / ls.scale;
        if (merit < lowest) {
            lowest = merit;
            lowest_length = length;
        }
    }
    // A state that is no balance, reached by a correction along which the
    // unbalance did not change (by less than the noise, and less than the
    // fall the search asks for): no pile's force changed along the movement,
    // every pile lies on a plateau of its curves there and none leaves it
    // further along, so no state along it carries more. The step fails at
    // once rather than walk along the plateaus.
    if (merit > noise) {
        const double change = m.unbalance_change() / ls.scale;
        if (change <= noise && change <= LineSearch::SUFFICIENT * ls.merit)
            return search_fails(m, SearchFailure::Unchanged);
    }
    ls.merit = merit;
    // A new lowest of the step: a quarter below its lowest. A round of
    // corrections that comes back a little lower each time (a fraction of a
    // per cent to a tenth a round, at a least unbalance where no state
    // carries the load) is no progress, and the stall is counted on through
    // it; a step converging on a state cuts its unbalance far more.
    if (merit <= LineSearch::NEW_LOWEST * ls.lowest) {
        ls.lowest = merit;
        ls.lowest_at = iteration;
    } else if (merit > noise && iteration - ls.lowest_at >= LineSearch::STALL) {
        // The iteration went round without a better state: past the growth
        // window every correction that grows the merit is searched already,
        // and a walk along the plateaus is searched from the start, so no
        // further iteration of the step would be judged differently.
        return search_fails(m, SearchFailure::Stalled);
    }
    return SearchEnd::Taken;
}

// How the test of convergence judges a state.
enum class Verdict { Again, Accepted, Refused };

// The one test that takes a state as the answer of its load step, for every
// cap: never before the iteration has made a correction it can judge
// (judged), then state_accepted (no pile failed, the balance, the
// displacement test or the balance alone), then, on a model that has one,
// its stability test: a state accepted there but not stable is refused.
// `stable` is called only on a state otherwise accepted. floor: the force
// the pile solutions' tolerance leaves unsettled (state_acceptance.h).
template <class Stable>
Verdict judge_state(bool judged, bool pile_failed, const Unbalance& u, double scale, double lever,
                    bool displacement_converged, bool balance_decides, double floor, Stable&& stable) {
    if (!judged || !state_accepted(pile_failed, u, scale, lever, displacement_converged, balance_decides, floor))
        return Verdict::Again;
    return stable() ? Verdict::Accepted : Verdict::Refused;
}

}  // namespace pilecap::cap
