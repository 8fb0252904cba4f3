// The line search of the rigid cap where a pile's solution fails at a trial
// state: the state is too far along the correction, which is shortened to
// the first state whose piles evaluate; a failed state is never taken; the
// step fails where no shortened state evaluates. And the difference
// quotients of a tangent where one side of a column fails: taken from the
// other side and the state itself.
//
// The hand group: one cap displacement that matters, a linear resistance
// f = u (unit stiffness) against a load of 2, so r = 2 - u and the merit of
// a state, over the step's scale 2, is |2 - u| / 2. The piles "fail" (a
// lateral solution that does not close) wherever the road says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "cap/cap_solve_work.h"
#include "cap/central_differences.h"
#include "cap/line_search.h"
#include "cap/load_stepping.h"
#include "model/case_state.h"
#include "model/solver_state.h"
#include "pile/pile_response.h"

namespace pilecap::cap {
namespace {

struct HandRoad {
    std::function<bool(double)> fails;  // the piles fail at this displacement
    double plateau = 1e300;             // the force along the first displacement holds here
    int evaluations = 0;
    bool evaluate(CapSolveWork& w, std::int32_t&) {
        ++evaluations;
        w.f = {std::min(w.u[0], plateau), w.u[1], w.u[2]};
        if (fails(w.u[0])) store_fail_code(PF_NO_LLP_CLOSURE);
        return true;
    }
    bool residual(CapSolveWork& w, std::int32_t&) {
        w.step_load = {2.0, 0.0, 0.0};
        for (std::size_t k = 0; k < 3; ++k) w.r[k] = w.step_load[k] - w.f[k];
        return true;
    }
};

class FailedTrialSearch : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = case_control;
        case_state.case_control.pile_tolerance = 1e-9;
        clear_pile_outcomes();
        w.n = 3;
        w.k_last = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    }
    void TearDown() override {
        case_state.case_control = saved_;
        clear_pile_outcomes();
    }
    // The first iteration at u = 0: the step's scale and merit 1.
    void start(HandRoad& road) {
        w.iteration = 1;
        std::int32_t status = 0;
        bool failed = false;
        ASSERT_TRUE(evaluate_residual(w, road, failed, status));
        ASSERT_EQ(search(road, failed, w.r, status), SearchEnd::Taken);
        ASSERT_DOUBLE_EQ(ls.scale, 2.0);
        ASSERT_DOUBLE_EQ(ls.merit, 1.0);
    }
    // A correction du along the first displacement, evaluated and searched.
    SearchEnd correct(HandRoad& road, double du) {
        ++w.iteration;
        w.du = {du, 0.0, 0.0};
        if (w.iteration == 2) w.du_first = w.du;  // the step's first correction, as the step records it
        w.u[0] += du;
        w.du_step[0] += du;
        std::int32_t status = 0;
        bool failed = false;
        clear_pile_outcomes();
        const CapVector r_before = w.r;
        EXPECT_TRUE(evaluate_residual(w, road, failed, status));
        return search(road, failed, r_before, status);
    }
    // The state at u searched as the step's iteration searches it
    // (cap/step_iteration.h): w.iteration is the iteration under way, one
    // more than the corrections solved; the step's first state starts the
    // search.
    SearchEnd search(HandRoad& road, bool failed, const CapVector& r_before, std::int32_t& status) {
        RigidStepModel<CapSolveWork, HandRoad> model{w, road, 100, status, r_before};
        switch (search_reached_state(model, ls, w.iteration - 1, failed)) {
            case IterationEnd::Again: return SearchEnd::Taken;
            case IterationEnd::Abort: return SearchEnd::Abort;
            default: return SearchEnd::Failed;
        }
    }
    CapSolveWork w;
    LineSearch ls;
    CaseControl saved_;
};

TEST_F(FailedTrialSearch, FailsAtTheFullCorrectionAndIsTakenAtHalf) {
    HandRoad road{[](double u) { return u > 1.5; }};
    start(road);
    // The full correction to u = 2 fails; half of it, u = 1, evaluates:
    // merit 0.5, below 1 - 1e-4 x 0.5.
    EXPECT_EQ(correct(road, 2.0), SearchEnd::Taken);
    EXPECT_DOUBLE_EQ(w.u[0], 1.0);
    EXPECT_DOUBLE_EQ(w.du[0], 1.0);
    EXPECT_DOUBLE_EQ(w.du_step[0], 1.0);
    EXPECT_DOUBLE_EQ(ls.merit, 0.5);
    EXPECT_FALSE(pile_failed_at_state());  // the state taken is one where the piles closed
    EXPECT_EQ(road.evaluations, 3);
    EXPECT_EQ(ls.pile_failures, 1);
}

TEST_F(FailedTrialSearch, StepFailsWhereNoShortenedStateEvaluates) {
    HandRoad road{[](double u) { return u > 0.0; }};
    start(road);
    EXPECT_EQ(correct(road, 2.0), SearchEnd::Failed);
    // The full correction and its six halvings, down to 2 / 64.
    EXPECT_EQ(road.evaluations, 1 + 1 + LineSearch::MAX_SHORTENINGS);
    EXPECT_DOUBLE_EQ(w.u[0], 2.0 / 64.0);
}

TEST_F(FailedTrialSearch, AFailureMetAtAShortenedStateShortensFurther) {
    // The full correction to 40 evaluates with merit 19 (grown beyond ten
    // times 1: searched); 20 fails; 10 (merit 4) and 5 (1.5) do not lower
    // it; 2.5 (0.25) does.
    HandRoad road{[](double u) { return u > 15.0 && u < 25.0; }};
    start(road);
    EXPECT_EQ(correct(road, 40.0), SearchEnd::Taken);
    EXPECT_DOUBLE_EQ(w.u[0], 2.5);
    EXPECT_DOUBLE_EQ(ls.merit, 0.25);
    EXPECT_EQ(ls.pile_failures, 1);
}

TEST_F(FailedTrialSearch, AStepWhoseCorrectionsKeepMeetingFailingPilesFails) {
    HandRoad road{[](double u) { return u > 1.5; }};
    start(road);
    for (int k = 0; k < LineSearch::PILE_FAILURES; ++k) {
        ASSERT_EQ(correct(road, 2.0), SearchEnd::Taken);
        EXPECT_LE(w.u[0], 1.5);
    }
    const int before = road.evaluations;
    EXPECT_EQ(correct(road, 2.0), SearchEnd::Failed);
    EXPECT_EQ(road.evaluations, before + 1);  // no shortening searched
}

TEST_F(FailedTrialSearch, AnOrdinaryCorrectionIsKeptAsBefore) {
    HandRoad road{[](double) { return false; }};
    start(road);
    EXPECT_EQ(correct(road, 2.0), SearchEnd::Taken);
    EXPECT_DOUBLE_EQ(w.u[0], 2.0);
    EXPECT_EQ(road.evaluations, 2);
    EXPECT_EQ(ls.pile_failures, 0);
}

// A load of 2 on a resistance f = min(u, plateau) along the first
// displacement, from u = 0 (unbalance 2, merit 1). A correction that leaves
// the unbalance where it was (the piles held on their plateau all along it)
// ends the step at once, with no shortening searched; one along which the
// force still changes is taken, however large, and the next move that
// changes nothing ends the step.
struct PlateauWalk {
    const char* name;
    double plateau;
    std::array<double, 3> corrections;  // 0: none
    std::array<SearchEnd, 3> ends;
};

class PlateauWalks : public FailedTrialSearch, public ::testing::WithParamInterface<PlateauWalk> {};

TEST_P(PlateauWalks, AMoveThatChangesNoForceEndsTheStepAtOnce) {
    const PlateauWalk& c = GetParam();
    HandRoad road{[](double) { return false; }, c.plateau};
    start(road);
    for (std::size_t i = 0; i < c.corrections.size() && c.corrections[i] != 0.0; ++i) {
        const int before = road.evaluations;
        EXPECT_EQ(correct(road, c.corrections[i]), c.ends[i]) << "correction " << i + 1;
        EXPECT_EQ(road.evaluations, before + 1) << "correction " << i + 1;  // nothing searched
        if (c.ends[i] == SearchEnd::Failed) break;
    }
}

constexpr SearchEnd TAKEN = SearchEnd::Taken, FAILED = SearchEnd::Failed;
INSTANTIATE_TEST_SUITE_P(
    CapIteration, PlateauWalks,
    ::testing::Values(
        // Every pile on its plateau at no force: nothing changes along the move.
        PlateauWalk{"on_the_plateau_from_the_start", 0.0, {1.0, 0.0, 0.0}, {FAILED, TAKEN, TAKEN}},
        // The force rises to 1, then 1.5 (merit 0.25), then holds.
        PlateauWalk{"reaches_the_plateau_then_walks", 1.5, {1.0, 3.0, 3.0}, {TAKEN, TAKEN, FAILED}},
        // The plateau lies beyond the load: the correction reaches balance.
        PlateauWalk{"plateau_above_the_load", 3.0, {1.0, 1.0, 0.0}, {TAKEN, TAKEN, TAKEN}}),
    [](const ::testing::TestParamInfo<PlateauWalk>& i) { return std::string(i.param.name); });

TEST(FailedTrialRule, HalvesUntilTheShorteningsOrTheFailuresRunOut) {
    EXPECT_FALSE(after_failed_trial(1.0, 0, 1).step_fails);
    EXPECT_DOUBLE_EQ(after_failed_trial(1.0, 0, 1).length, 0.5);
    EXPECT_DOUBLE_EQ(after_failed_trial(0.25, 2, 1).length, 0.125);
    EXPECT_TRUE(after_failed_trial(1.0 / 64.0, LineSearch::MAX_SHORTENINGS, 1).step_fails);
    EXPECT_TRUE(after_failed_trial(1.0, 0, LineSearch::PILE_FAILURES + 1).step_fails);
}

// F(u) = u^2 at u = 1, step 0.1: central (1.21 - 0.81) / 0.2 = 2, from the
// plus side (1.21 - 1) / 0.1 = 2.1, from the minus side (1 - 0.81) / 0.1 =
// 1.9.
TEST(OneSidedDifferences, TakeTheSideThatEvaluates) {
    EXPECT_NEAR(pile::one_sided_quotient(1.21, 0.81, 1.0, 0.1, true, true), 2.0, 1e-12);
    EXPECT_NEAR(pile::one_sided_quotient(1.21, 99.0, 1.0, 0.1, true, false), 2.1, 1e-12);
    EXPECT_NEAR(pile::one_sided_quotient(99.0, 0.81, 1.0, 0.1, false, true), 1.9, 1e-12);
}

TEST(OneSidedDifferences, AColumnWithAFailedPointTakesTheOtherSide) {
    // F(u) = (u0^2, u0 u1) about u = (1, 2), steps 0.1; the minus point of
    // the first column fails (its values are garbage).
    const std::array<double, 2> u{1.0, 2.0};
    const double step[2] = {0.1, 0.1};
    FailedSides<2> sides;
    sides.at = {1.0, 2.0};
    double k[4] = {};
    central_differences_all<2>(
        u, step,
        [&](const std::array<std::array<double, 2>, 4>& points) {
            std::array<std::array<double, 2>, 4> f{};
            for (std::size_t p = 0; p < 4; ++p) f[p] = {points[p][0] * points[p][0], points[p][0] * points[p][1]};
            sides.failed[0] = true;  // minus first: u - 0.1 e0
            f[0] = {1e9, -1e9};
            return f;
        },
        k, DifferenceOrder::MinusFirst, &sides);
    // Column 0 from the plus side: ((1.1^2 - 1) / 0.1, (1.1 x 2 - 2) / 0.1)
    // = (2.1, 2); column 1 central: (0, 1).
    EXPECT_NEAR(k[0], 2.1, 1e-12);
    EXPECT_NEAR(k[1], 2.0, 1e-12);
    EXPECT_NEAR(k[2], 0.0, 1e-12);
    EXPECT_NEAR(k[3], 1.0, 1e-12);
}

TEST(StepFailureIn, TakesTheFailureOffThePilesCodeAndKeepsTheRest) {
    std::int32_t slot = PF_AXIAL_TRANSFER;
    std::int32_t* const saved = pile_fail_slot;
    pile_fail_slot = &slot;
    EXPECT_EQ(step_failure_in([] { store_fail_code(PF_NO_LLP_CLOSURE); }), PF_NO_LLP_CLOSURE);
    EXPECT_EQ(slot, PF_AXIAL_TRANSFER);  // what it held before
    EXPECT_EQ(step_failure_in([] {}), PF_NONE);
    EXPECT_EQ(slot, PF_AXIAL_TRANSFER);
    slot = PF_NONE;
    EXPECT_EQ(step_failure_in([] { store_fail_code(PF_AXIAL_TRANSFER); }), PF_NONE);
    EXPECT_EQ(slot, PF_AXIAL_TRANSFER);  // a milder code stays
    pile_fail_slot = saved;
}

}  // namespace
}  // namespace pilecap::cap
