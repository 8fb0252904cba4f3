// The load stepping of every cap the system solves (the rigid cap in 2D and
// 3D, the plate): the load applied in steps of a load factor from its start
// to its end, each step solved by the one step iteration
// (cap/step_iteration.h). A step whose state is accepted is kept and the
// next one added; a step that fails, or whose converged state is refused as
// unstable, is first searched past a peak of the group's resistance, then
// retried with half the increment. The stepping stops short once the
// increment falls below the smallest the case allows, or no longer moves
// the load. The rule that decides a step is the same on every cap.
//
// A stepper S supplies what differs between the caps:
//   LoadClock clock()                   the load factor, its increment, the
//                                       factor of the last step kept and the
//                                       step's number, as the cap keeps them
//   void begin_step()                   the step starts from the state kept
//   IterationEnd iterate()              the step's iterations
//   IterationEnd pass_peak(bool refused)
//                                       the search past a peak of a step that
//                                       failed or was refused: Failed where
//                                       it finds no state to go on from
//   void accept()                       the step's state kept
//   void discard(IterationEnd e)        the step's iterations thrown away (e:
//                                       Failed or Refused)
//   void stopped(IterationEnd e)        the stepping stopped short after the
//                                       step that ended in e
//   void step_done()                    a step ended (progress)
#pragma once

#include <cstdint>

#include "cap/cap_solve_work.h"
#include "cap/step_iteration.h"
#include "cap/layers.h"

namespace pilecap::cap {

// The load factor of the stepping, as the cap keeps it: references to its
// own fields, the end of the load and the smallest increment.
struct LoadClock {
    double& t;            // load factor of the step under way
    double& dt;           // its increment
    double& t_converged;  // load factor of the last step kept
    std::int32_t& step;   // number of the step under way (a retried step keeps it)
    double t_end;         // the full load's factor
    double dt_min;        // the smallest increment
};

// The step kept: the next one's factor, a last step at exactly the end
// unless the load reached is already it.
inline void advance(LoadClock c) {
    c.t_converged = c.t;
    c.t += c.dt;
    const double near_end = c.t_end - (1.0 - FULL_LOAD_TOL) * (c.t_end > 0.0 ? c.t_end : -c.t_end);
    if (c.t > c.t_end && c.t_converged < near_end) c.t = c.t_end;
}

// The step retried with half its increment; false where the stepping stops:
// the increment below the smallest, or too small to move the load.
inline bool halve(LoadClock c) {
    c.dt *= 0.5;
    if (!(c.dt >= c.dt_min) || c.t - c.dt == c.t) return false;
    c.t -= c.dt;
    c.step -= 1;  // the retried step keeps its number
    return true;
}

// The load steps, from the first to the last or to a stop; false when the
// analysis ended with a run status (a stop request included).
template <class S>
bool step_loads(S& s) {
    for (LoadClock c = s.clock(); c.t <= c.t_end;) {
        ++c.step;
        s.begin_step();
        IterationEnd e = s.iterate();
        if (e == IterationEnd::Failed || e == IterationEnd::Refused) {
            const IterationEnd passed = s.pass_peak(e == IterationEnd::Refused);
            if (passed != IterationEnd::Failed) e = passed;
        }
        if (e == IterationEnd::Abort) return false;
        if (e == IterationEnd::Converged) {
            s.accept();
            advance(c);
        } else {
            s.discard(e);
            if (!halve(c)) {
                s.stopped(e);
                s.step_done();
                return true;
            }
        }
        s.step_done();
    }
    return true;
}

}  // namespace pilecap::cap
