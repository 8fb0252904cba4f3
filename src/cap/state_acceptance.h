// Whether an iteration's state is taken as the answer of its load step.
//
// A state is taken only where no pile's solution failed at it, and where
// its unbalanced force is within BALANCE of the step's force scale F and
// its unbalanced moment within BALANCE of F times the cap's lever; besides,
// either the displacement test passes, or the state balances within
// BALANCE_ALONE of F (moment: F times the lever), which is enough whatever
// the corrections' sizes say: a step that adds no load (soil movement or
// loads along the piles held whole) balances at its first state, and its
// corrections, nil, never pass a relative test.
//
// F is the larger of the step's load at its load factor (force plus moment
// over the lever) and the sum over the piles of the size of each head's
// force plus the size of its moment over the lever at the state: the sizes,
// not the net force, which is nil at balance with no load on the cap. The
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

// The step's force scale F: the larger of the load's measure and the piles'
// head sizes, the head moments over the lever.
inline double acceptance_scale(double load, double head_forces, double head_moments, double lever) {
    return std::max(load, head_forces + head_moments / lever);
}

// True when the unbalance lies within `share` of F (moment: F x lever).
inline bool balanced_within(const Unbalance& u, double scale, double lever, double share) {
    return u.force <= share * scale && u.moment <= share * scale * lever;
}

// The acceptance of a state: no pile failed there, within BALANCE, and the
// displacement test passed or within BALANCE_ALONE.
inline bool state_accepted(bool pile_failed, const Unbalance& u, double scale, double lever,
                           bool displacement_converged) {
    if (pile_failed || !balanced_within(u, scale, lever, StateAcceptance::BALANCE)) return false;
    return displacement_converged || balanced_within(u, scale, lever, StateAcceptance::BALANCE_ALONE);
}

// True when a pile's solution failed in the latest evaluation of the piles
// (no lateral closure, p-y curves too short), whichever pile's code is kept.
inline bool pile_failed_at_state() { return fails_step(solver_state.fail_code) || solver_state.step_failure != 0; }

}  // namespace pilecap::cap
