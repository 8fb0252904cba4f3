// One iteration of a load step, the same for every cap the system solves
// (the rigid cap in 2D and 3D, the plate): the state the latest correction
// reached is evaluated; the correction that reached it is searched (the
// step's first state starts the search instead); the state is judged on its
// own evaluation by the one test of acceptance; where it is not taken and
// the step has iterations left, the tangent is assembled there, the next
// correction solved and the state moved by it, and that correction watched
// for an iteration caught between two states (cap/alternation.h).
//
// A model M supplies what differs between the caps:
//   std::int32_t& status               the run status its hooks set
//   int corrections() const            corrections of the step solved so far
//   bool begin()                       the iteration opens; false where the
//                                      run stops (a status set)
//   bool evaluate(bool& failed)        the piles at the state reached and its
//                                      unbalance; failed: a pile's solution
//                                      failed there; false with a status
//   bool searched() const              the model searches its corrections
//   void start_search(LineSearch&)     the search's scale and merit at the
//                                      step's first state
//   void unsearched_failure()          a pile failed at a state no search
//                                      can shorten: the step fails
//   S search_model(bool failed)        the model of the search along the
//                                      latest correction (nonlinear_iteration.h)
//   IterationEnd searched(const S&)    the search ended on a state: Again,
//                                      or what the state ends the step in
//   IterationEnd search_failed()       the search found no state: the end
//   StateTest state_test(int k)        what the test of acceptance reads at
//                                      the state reached by correction k
//   bool stable()                      the model's stability test of a state
//                                      otherwise accepted (true where none)
//   IterationEnd accepted()            the state taken: Converged, or what a
//                                      last solution at it ends in
//   void refused()                     a state accepted but not stable
//   bool iterations_left(int k) const  a correction k + 1 may be solved
//   IterationEnd out_of_iterations()   the step's iterations are used up
//   IterationEnd correct(int k)        the tangent assembled at the state,
//                                      correction k + 1 solved, the state
//                                      moved by it: Again, or the end
//   CycleWatch cycle                   the watch over the step's corrections
//                                      (cap/alternation.h)
//   CorrectionView correction()        the correction just solved, as the
//                                      watch reads it
//   void tighten()                     the piles' tangents take the tight
//                                      difference steps from now on
//   void halfway()                     the state moved back by half the
//                                      correction just solved, the half
//                                      taken as the step's correction
#pragma once

#include <cstdint>

#include "cap/alternation.h"
#include "cap/line_search.h"
#include "cap/nonlinear_iteration.h"
#include "cap/state_acceptance.h"
#include "cap/layers.h"

namespace pilecap::cap {

// How an iteration ends: go on, converged, failed (no state found), refused
// (a converged state that is not stable), or the analysis ended.
enum class IterationEnd { Again, Converged, Failed, Refused, Abort };

// The step's first correction: solved at the state the step starts from, it
// sets how far the step may reach, and the state it reaches is never judged
// (no correction before it to measure it against), so that every step makes
// at least a second.
inline constexpr int FIRST_CORRECTION = 1;

// What the test of acceptance reads of a state (state_acceptance.h): a pile
// failed there, its unbalance over the free variables, the step's force
// scale F there (0: no balance measured), the lever of its moments, the
// displacement test of the correction that reached it, whether balance
// alone decides (the step adds next to no load), and the force the pile
// solutions' tolerance leaves unsettled.
struct StateTest {
    bool pile_failed = false;
    Unbalance unbalance;
    double scale = 0.0;
    double lever = 1.0;
    bool displacement_converged = false;
    bool balance_decides = false;
    double floor = 0.0;
};

// The state reached by correction k judged: never before the step has made
// two corrections (its first is judged by none before it).
template <class M>
IterationEnd judge_reached_state(M& m, int k) {
    const StateTest t = m.state_test(k);
    const Verdict v = judge_state(k > FIRST_CORRECTION, t.pile_failed, t.unbalance, t.scale, t.lever, t.displacement_converged,
                                  t.balance_decides, t.floor, [&] { return m.stable(); });
    if (v != Verdict::Again && m.status != 0) return IterationEnd::Abort;
    if (v == Verdict::Accepted) return m.accepted();
    if (v == Verdict::Refused) {
        m.refused();
        return IterationEnd::Refused;
    }
    return IterationEnd::Again;
}

// The evaluated state searched along the correction that reached it, or,
// at the step's first state, the search started there.
template <class M>
IterationEnd search_reached_state(M& m, LineSearch& ls, int k, bool failed) {
    if (k == 0 || !m.searched()) {
        if (failed) {
            m.unsearched_failure();
            return IterationEnd::Failed;
        }
        if (m.searched()) m.start_search(ls);
        return IterationEnd::Again;
    }
    auto search = m.search_model(failed);
    const SearchEnd e = search_correction(search, ls, k, failed);
    if (e == SearchEnd::Abort) return IterationEnd::Abort;
    if (e == SearchEnd::Failed) return m.search_failed();
    return m.searched(search);
}

// The correction just solved watched (cap/alternation.h): one that undoes
// the one before takes the state halfway between the two; one that does, or
// that carries a component past zero, calls for the tight difference steps.
template <class M>
void watch_solved_correction(M& m) {
    const CycleFinding f = watch_correction(m.cycle, m.correction());
    if (f.tighten) m.tighten();
    if (f.halfway) m.halfway();
}

// One iteration of the step; Again where the step goes on.
template <class M>
IterationEnd step_iteration(M& m, LineSearch& ls) {
    const int k = m.corrections();
    if (!m.begin()) return IterationEnd::Abort;
    bool failed = false;
    if (!m.evaluate(failed)) return IterationEnd::Abort;
    const IterationEnd searched = search_reached_state(m, ls, k, failed);
    if (searched != IterationEnd::Again) return searched;
    if (k > 0) {
        const IterationEnd judged = judge_reached_state(m, k);
        if (judged != IterationEnd::Again) return judged;
        if (!m.iterations_left(k)) return m.out_of_iterations();
    }
    const IterationEnd corrected = m.correct(k);
    if (corrected == IterationEnd::Again) watch_solved_correction(m);
    return corrected;
}

// The iterations of one step, until one ends it.
template <class M>
IterationEnd step_iterations(M& m, LineSearch& ls) {
    IterationEnd e = IterationEnd::Again;
    while (e == IterationEnd::Again) e = step_iteration(m, ls);
    return e;
}

}  // namespace pilecap::cap
