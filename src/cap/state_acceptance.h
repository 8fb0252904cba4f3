// Whether an iteration's state is taken as the answer of its load step.
//
// A state is taken only where no pile's solution failed at it, and where
// its unbalanced force is within BALANCE of the step's force scale F and
// its unbalanced moment within BALANCE of F times the cap's lever; besides,
// either the displacement test passes, or the state balances within
// BALANCE_ALONE of F (moment: F times the lever), which is enough whatever
// the corrections' sizes say where the step adds next to no load of its own
// (less than BALANCE of F): a step that adds no load (soil movement or loads
// along the piles held whole) balances at its first state, and its
// corrections, nil, never pass a relative test. A step that adds load keeps
// the displacement test, which holds every component to the plate's
// tolerance where one large component (a vertical load) would make
// BALANCE_ALONE of F loose for a small one.
//
// F is the step's load at its load factor (force plus moment over the
// lever, the moment about the cap's origin). Where the cap carries no load
// (soil movement or loads along the piles alone) F is the sum over the
// piles of the size of each head's force plus the size of its moment over
// the lever at the state: the sizes, not the net force, which is nil at
// balance with no load on the cap. The heads' sizes never loosen the bound
// of a loaded cap: a rocking couple carried between the piles is no load,
// and a bound grown with it would accept a state short of its load. The
// unbalance counts free components only (a reaction at a restrained
// variable or a component given as a cap condition is none).
#pragma once

#include <algorithm>

#include "model/solver_state.h"
#include "cap/layers.h"

namespace pilecap::cap {

struct StateAcceptance {
    static constexpr double BALANCE = 1e-3;        // of F: bound of every state taken
    static constexpr double BALANCE_ALONE = 1e-4;  // of F: balance enough without the displacement test
};

// Sizes of an unbalanced force and moment (free components only).
struct Unbalance {
    double force = 0.0;
    double moment = 0.0;
};

// The step's force scale F: the load's measure at the step's load factor;
// where the cap carries no load (soil movement or loads along the piles
// alone), the piles' head sizes, the head moments over the lever.
inline double acceptance_scale(double load, double head_forces, double head_moments, double lever) {
    return load > 0.0 ? load : head_forces + head_moments / lever;
}

// True when the unbalance lies within `share` of F (moment: F x lever), or
// within the floor (moment: the floor x lever): the force the pile
// solutions' own tolerance leaves unsettled, below which no balance can be
// asked (where the piles' heads carry next to nothing, F is nil too).
inline bool balanced_within(const Unbalance& u, double scale, double lever, double share, double floor = 0.0) {
    const double bound = std::max(share * scale, floor);
    return u.force <= bound && u.moment <= bound * lever;
}

// True when a step whose load grows by `added` (as one force) adds next to
// no load against F: its corrections follow noise, and balance decides.
inline bool adds_next_to_no_load(double added, double scale) {
    return added <= StateAcceptance::BALANCE * scale;
}

// The acceptance of a state: no pile failed there, within BALANCE, and the
// displacement test passed or, where the step adds next to no load, within
// BALANCE_ALONE; each bound at least the floor of balanced_within.
inline bool state_accepted(bool pile_failed, const Unbalance& u, double scale, double lever,
                           bool displacement_converged, bool balance_decides = true, double floor = 0.0) {
    if (pile_failed || !balanced_within(u, scale, lever, StateAcceptance::BALANCE, floor)) return false;
    return displacement_converged ||
           (balance_decides && balanced_within(u, scale, lever, StateAcceptance::BALANCE_ALONE, floor));
}

// True when a pile's solution failed in the latest evaluation of the piles
// (no lateral closure, p-y curves too short), whichever pile's code is kept:
// a lower-numbered pile's milder code never hides another pile's failure.
inline bool pile_failed_at_state() { return fails_step(solver_state.fail_code) || solver_state.step_failure != 0; }

}  // namespace pilecap::cap
