// The acceptance of an iteration's state, on hand sequences of states.
#include <gtest/gtest.h>

#include <vector>

#include "cap/state_acceptance.h"

namespace stateacceptance {
namespace {

using pilecap::cap::acceptance_scale;
using pilecap::cap::adds_next_to_no_load;
using pilecap::cap::state_accepted;
using pilecap::cap::Unbalance;

// The force scale: a step's load of 100 (force) and 400 (moment, lever 10)
// measures 140, and 140 it stays beside nine heads of 50 and 200 (lever
// 10), 630, which a rocking couple between the piles may make of any size:
// a bound loosened by it would take a state short of its load. With no
// load on the cap the heads alone make it (the net force being nil).
TEST(StateAcceptance, TheScaleIsTheLoadOrTheHeadSizesWhereTheCapCarriesNone) {
    EXPECT_DOUBLE_EQ(acceptance_scale(140.0, 450.0, 1800.0, 10.0), 140.0);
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

// A step that adds load keeps the displacement test: with F = 1000 set by
// a large vertical load, a lateral misfit of 0.09 lies within 1e-4 of F
// but is not taken until the corrections settle; a step that adds less
// than 1e-3 of F (1 of 1000) is judged by its balance alone.
TEST(StateAcceptance, BalanceAloneDecidesOnlyWhereTheStepAddsNextToNoLoad) {
    EXPECT_TRUE(adds_next_to_no_load(0.0, 1000.0));
    EXPECT_TRUE(adds_next_to_no_load(1.0, 1000.0));
    EXPECT_FALSE(adds_next_to_no_load(1.01, 1000.0));
    EXPECT_FALSE(adds_next_to_no_load(250.0, 1000.0));
    EXPECT_FALSE(state_accepted(false, {0.09, 0.0}, 1000.0, 5.0, false, adds_next_to_no_load(250.0, 1000.0)));
    EXPECT_TRUE(state_accepted(false, {0.09, 0.0}, 1000.0, 5.0, true, adds_next_to_no_load(250.0, 1000.0)));
    EXPECT_TRUE(state_accepted(false, {0.09, 0.0}, 1000.0, 5.0, false, adds_next_to_no_load(0.0, 1000.0)));
}

// A step with no load whose piles carry nothing: the scale is nil and only
// an exact balance is taken.
TEST(StateAcceptance, ANilScaleTakesOnlyAnExactBalance) {
    EXPECT_TRUE(state_accepted(false, {0.0, 0.0}, 0.0, 1.0, false));
    EXPECT_FALSE(state_accepted(false, {1e-300, 0.0}, 0.0, 1.0, true));
}

// Piles whose heads carry next to nothing (F = 1e-9, rounding) under a
// tangent of 1000 and a pile tolerance of 1e-8: the floor is 1e-5, and a
// state within it balances as far as the pile solutions can tell; beyond
// it, or with a moment beyond the floor times the lever (5), it does not.
// Where F is large the floor changes nothing: 1e-3 of F decides.
TEST(StateAcceptance, TheFloorOfThePileToleranceBoundsTheBalanceAsked) {
    const double floor = 1e-8 * 1000.0;
    EXPECT_TRUE(state_accepted(false, {1e-10, 0.0}, 1e-9, 5.0, true, false, floor));
    EXPECT_FALSE(state_accepted(false, {1e-10, 0.0}, 1e-9, 5.0, true, false, 0.0));
    EXPECT_TRUE(state_accepted(false, {1e-5, 5e-5}, 1e-9, 5.0, true, false, floor));
    EXPECT_FALSE(state_accepted(false, {1.01e-5, 0.0}, 1e-9, 5.0, true, false, floor));
    EXPECT_FALSE(state_accepted(false, {0.0, 5.1e-5}, 1e-9, 5.0, true, false, floor));
    // The balance alone within the floor, where the step adds nothing.
    EXPECT_TRUE(state_accepted(false, {1e-6, 0.0}, 1e-9, 5.0, false, true, floor));
    EXPECT_FALSE(state_accepted(false, {1.01, 0.0}, 1000.0, 5.0, true, false, floor));
}

}  // namespace
}  // namespace stateacceptance
