// The acceptance of an iteration's state, on hand sequences of states.
#include <gtest/gtest.h>

#include <vector>

#include "cap/state_acceptance.h"

namespace stateacceptance {
namespace {

using pilecap::cap::acceptance_scale;
using pilecap::cap::state_accepted;
using pilecap::cap::Unbalance;

// The force scale: a step's load of 100 (force) and 400 (moment, lever 10)
// measures 140; nine heads of 50 and 200 (lever 10) measure 630, which
// wins. With no load the heads alone make it (the net force being nil).
TEST(StateAcceptance, TheScaleIsTheLargerOfTheLoadAndTheHeadSizes) {
    EXPECT_DOUBLE_EQ(acceptance_scale(140.0, 450.0, 1800.0, 10.0), 630.0);
    EXPECT_DOUBLE_EQ(acceptance_scale(700.0, 450.0, 1800.0, 10.0), 700.0);
    EXPECT_DOUBLE_EQ(acceptance_scale(0.0, 450.0, 1800.0, 10.0), 630.0);
}

// A step's states in order, F = 1000, lever 5: the bounds are 1 (force)
// and 5 (moment) with the displacement test, 0.1 and 0.5 without it.
struct State {
    Unbalance u;
    bool pile_failed;
    bool displacement;
    bool accepted;
};

TEST(StateAcceptance, AStateIsTakenOnlyWhereItBalancesAndNoPileFailed) {
    const std::vector<State> states = {
        // A wild correction: the displacement test passes trivially on a
        // state that does not balance.
        {{1.7e4, 0.0}, false, true, false},
        // Just beyond the bound in force, or in moment alone.
        {{1.01, 0.0}, false, true, false},
        {{0.5, 5.1}, false, true, false},
        // Within it, the displacement test passing: taken.
        {{1.0, 5.0}, false, true, true},
        // Within it, the displacement test failing: not yet.
        {{0.5, 2.0}, false, false, false},
        // Balanced within 1e-4 of F: taken whatever the corrections say.
        {{0.1, 0.5}, false, false, true},
        {{0.1, 0.51}, false, false, false},
        // A pile failed at the state: never taken, however it balances.
        {{0.0, 0.0}, true, true, false},
        {{0.0, 0.0}, false, false, true},
    };
    for (std::size_t k = 0; k < states.size(); ++k) {
        const State& s = states[k];
        EXPECT_EQ(state_accepted(s.pile_failed, s.u, 1000.0, 5.0, s.displacement), s.accepted) << "state " << k + 1;
    }
}

// A step with no load whose piles carry nothing: the scale is nil and only
// an exact balance is taken.
TEST(StateAcceptance, ANilScaleTakesOnlyAnExactBalance) {
    EXPECT_TRUE(state_accepted(false, {0.0, 0.0}, 0.0, 1.0, false));
    EXPECT_FALSE(state_accepted(false, {1e-300, 0.0}, 0.0, 1.0, true));
}

}  // namespace
}  // namespace stateacceptance
