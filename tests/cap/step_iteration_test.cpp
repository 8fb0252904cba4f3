// The step iteration every cap runs, on a hand model of one displacement u:
// a resistance f(u) given in closed form against a load P, the unbalance
// r = P - f(u), a tangent k(u) given by the case (the true slope, or a wrong
// one), the correction du = r / k. The search's scale is P; the displacement
// test is |du| <= 1e-4 |u| unless the case says it always passes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include "cap/step_iteration.h"

namespace pilecap::cap {
namespace {

struct HandStep {
    std::function<double(double)> f;        // resistance at u
    std::function<double(double)> k;        // tangent at u
    std::function<bool(double)> fails_at = [](double) { return false; };
    double P = 2.0;
    int last = 100;  // the last correction the step may solve
    bool displacement_always = false;
    bool stable_states = true;  // the model's stability test
    int refusals = 0;
    std::int32_t status = 0;

    double u = 0.0, du = 0.0, r = 0.0;
    bool pile_failed = false;
    int solved = 0;                   // corrections solved
    bool first_failure_seen = false;  // unsearched_failure was called
    bool limit_met = false;
    std::vector<double> states;       // every state evaluated
    std::vector<double> accepted_at;  // the state taken

    // The search's model: the state moved along the latest correction.
    struct Search {
        HandStep& h;
        double base, full, r_before;
        bool plateau_correction() const { return false; }
        bool evaluate_at(double, double to, bool& failed) {
            h.u = base + to * full;
            h.du = to * full;
            h.evaluate_here(failed);
            return true;
        }
        double merit() const { return std::fabs(h.r); }
        double unbalance_change() const { return std::fabs(h.r - r_before); }
        double noise(double) const { return ROUNDING; }
        void halved(bool) {}
        void lowest_taken(double) {}
        void search_failed(SearchFailure) {}
    };

    void evaluate_here(bool& failed) {
        states.push_back(u);
        r = P - f(u);
        failed = pile_failed = fails_at(u);
    }
    double r_before = 0.0;
    int corrections() const { return solved; }
    bool begin() {
        r_before = r;
        return true;
    }
    bool evaluate(bool& failed) {
        evaluate_here(failed);
        return true;
    }
    bool searched() const { return true; }
    void start_search(LineSearch& ls) const { cap::start_search(ls, P, std::fabs(r), 0); }
    void unsearched_failure() { first_failure_seen = true; }
    Search search_model(bool) { return Search{*this, u - du, du, r_before}; }
    IterationEnd searched(const Search&) { return IterationEnd::Again; }
    static IterationEnd search_failed() { return IterationEnd::Failed; }
    StateTest state_test(int) const {
        StateTest t;
        t.pile_failed = pile_failed;
        t.unbalance = {std::fabs(r), 0.0};
        t.scale = P;
        t.displacement_converged = displacement_always || std::fabs(du) <= 1e-4 * std::fabs(u);
        return t;
    }
    bool stable() const { return stable_states; }
    IterationEnd accepted() {
        accepted_at.push_back(u);
        return IterationEnd::Converged;
    }
    void refused() { ++refusals; }
    bool iterations_left(int c) const { return c < last; }
    IterationEnd out_of_iterations() {
        limit_met = true;
        return IterationEnd::Failed;
    }
    IterationEnd correct(int c) {
        solved = c + 1;
        du = r / k(u);
        u += du;
        return IterationEnd::Again;
    }
    // The watch over the corrections: one translation, no rotation.
    CycleWatch cycle;
    int tightened = 0, halfway_moves = 0;
    CorrectionView correction() const {
        CorrectionView c;
        c.du = std::span<const double>(&du, 1);
        c.u = std::span<const double>(&u, 1);
        c.block = c.translations = 1;
        c.converged[0] = std::fabs(du) <= 1e-4 * std::fabs(u);
        c.converged[1] = true;  // no rotation
        c.step_translation = c.step_rotation = 1e-5;
        return c;
    }
    void tighten() { ++tightened; }
    void halfway() {
        ++halfway_moves;
        du *= 0.5;
        u -= du;
    }
};

// f = u + u^2 against P = 2 (the state u = 1), the true slope 1 + 2u, from
// u = 0. f - P = (u - 1)(u + 2), so the error e = u - 1 of a Newton step
// follows e' = e^2 / (3 + 2e): e1 = 1 (u1 = 2), e2 = 1/5, e3 = 0.04 / 3.4
// = 0.0117647, e4 = 1.38408e-4 / 3.0235294 = 4.57777e-5 (du4 = -0.0117189,
// 1.2 % of u: the displacement test fails, though r4 = -1.37e-4 already
// balances within 1e-3 of P), e5 = 7.0e-10 (du5 = -4.58e-5, below 1e-4 of
// u): taken after five corrections.
TEST(StepIteration, ConvergesInTheNewtonCountWorkedByHand) {
    HandStep h;
    h.f = [](double u) { return u + u * u; };
    h.k = [](double u) { return 1.0 + 2.0 * u; };
    LineSearch ls;
    EXPECT_EQ(step_iterations(h, ls), IterationEnd::Converged);
    EXPECT_EQ(h.solved, 5);
    ASSERT_EQ(h.accepted_at.size(), 1U);
    EXPECT_NEAR(h.accepted_at[0], 1.0, 1e-8);
    // Every state evaluated is a full Newton state: none was searched.
    const std::vector<double> by_hand = {0.0, 2.0, 1.2, 1.0117647, 1.0000458, 1.0};
    ASSERT_EQ(h.states.size(), by_hand.size());
    for (std::size_t i = 0; i < by_hand.size(); ++i) EXPECT_NEAR(h.states[i], by_hand[i], 1e-7) << i;
}

// f = u against P = 2 with a tangent ten times too stiff: each correction
// takes a tenth of the unbalance, r_n = 2 x 0.9^n, and the displacement
// test passes on every correction. The state is taken only where it
// balances within 1e-3 of P: 0.9^n <= 1e-3 first at n = 66 (0.9^65 =
// 1.06e-3, 0.9^66 = 9.55e-4).
TEST(StepIteration, AStateThatDoesNotBalanceIsNeverTaken) {
    HandStep h;
    h.f = [](double u) { return u; };
    h.k = [](double) { return 10.0; };
    h.displacement_always = true;
    LineSearch ls;
    EXPECT_EQ(step_iterations(h, ls), IterationEnd::Converged);
    EXPECT_EQ(h.solved, 66);
    ASSERT_EQ(h.accepted_at.size(), 1U);
    EXPECT_NEAR(h.accepted_at[0], 2.0 - 2.0 * std::pow(0.9, 66), 1e-12);

    // With 60 corrections allowed the step ends on its limit, nothing taken.
    HandStep short_step = h;
    short_step.u = short_step.du = short_step.r = 0.0;
    short_step.solved = 0;
    short_step.states.clear();
    short_step.accepted_at.clear();
    short_step.last = 60;
    LineSearch ls2;
    EXPECT_EQ(step_iterations(short_step, ls2), IterationEnd::Failed);
    EXPECT_TRUE(short_step.limit_met);
    EXPECT_TRUE(short_step.accepted_at.empty());
    EXPECT_EQ(short_step.solved, 60);
}

TEST(StepIteration, APileFailureAtTheFirstStateFailsTheStep) {
    HandStep h;
    h.f = [](double u) { return u; };
    h.k = [](double) { return 1.0; };
    h.fails_at = [](double u) { return u == 0.0; };
    LineSearch ls;
    EXPECT_EQ(step_iterations(h, ls), IterationEnd::Failed);
    EXPECT_TRUE(h.first_failure_seen);
    EXPECT_EQ(h.solved, 0);  // no correction solved from it
    EXPECT_EQ(h.states.size(), 1U);
}

// f = u against P = 2, the true slope, the piles failing beyond u = 1.5: the
// first correction reaches u = 2, where they fail; its half, u = 1, is kept
// (r = 1). The next reaches 2 again: a second correction of the step that
// meets a failing pile fails the step. No state where a pile failed is
// taken, though at u = 2 the unbalance is nil.
TEST(StepIteration, AStateWhereAPileFailsIsNeverTaken) {
    HandStep h;
    h.f = [](double u) { return u; };
    h.k = [](double) { return 1.0; };
    h.fails_at = [](double u) { return u > 1.5; };
    LineSearch ls;
    EXPECT_EQ(step_iterations(h, ls), IterationEnd::Failed);
    EXPECT_TRUE(h.accepted_at.empty());
    EXPECT_EQ(h.solved, 2);
    ASSERT_GE(h.states.size(), 3U);
    EXPECT_DOUBLE_EQ(h.states[1], 2.0);
    EXPECT_DOUBLE_EQ(h.states[2], 1.0);
}

// f = u against P = 2 with a tangent 0.51 of the true slope: a correction
// -e / 0.51 takes the error e to -0.960784 e, all but undoing the one
// before (|du + du_prev| = 0.0408 |du|, within 5 %); the state is moved
// halfway back, e to 0.019608 of what it was before the undoing correction.
// By hand from e0 = -2: u1 = 3.9215686 (e1 = 1.9215686), the second
// correction undoes the first: halfway, u2 = 2.0376778; u3 = 1.9637997;
// the fourth undoes the third: u4 = 1.9992902 (balanced within 1e-3 of P,
// but |du4| / 2 = 0.0355 > 1e-4 u); u5 = 2.0006820; the sixth undoes the
// fifth: u6 = 2.0000134 (|du6| / 2 = 6.7e-4: no); u7 = 1.9999872, |du7| =
// 2.62e-5 within 1e-4 u: taken after seven corrections, three of them
// halved, each calling for the tight steps. A tangent 0.6 of the slope
// takes e to -2/3 e: |du + du_prev| = |du| / 2, no alternation, the plain
// Newton count: balanced once (2/3)^n <= 1e-3 (n = 18), the correction
// within 1e-4 u once 2 (2/3)^(n-1) / 0.6 <= 2e-4 (n = 25).
TEST(StepIteration, ACorrectionUndoingTheOneBeforeTakesTheStateHalfway) {
    HandStep h;
    h.f = [](double u) { return u; };
    h.k = [](double) { return 0.51; };
    LineSearch ls;
    EXPECT_EQ(step_iterations(h, ls), IterationEnd::Converged);
    EXPECT_EQ(h.solved, 7);
    EXPECT_EQ(h.halfway_moves, 3);
    EXPECT_EQ(h.tightened, 3);
    const std::vector<double> by_hand = {0.0,       3.9215686, 2.0376778, 1.9637997,
                                         1.9992902, 2.0006820, 2.0000134, 1.9999872};
    ASSERT_EQ(h.states.size(), by_hand.size());
    for (std::size_t i = 0; i < by_hand.size(); ++i) EXPECT_NEAR(h.states[i], by_hand[i], 1e-7) << i;

    HandStep plain;
    plain.f = [](double u) { return u; };
    plain.k = [](double) { return 0.6; };
    LineSearch ls2;
    EXPECT_EQ(step_iterations(plain, ls2), IterationEnd::Converged);
    EXPECT_EQ(plain.solved, 25);
    EXPECT_EQ(plain.halfway_moves, 0);
    EXPECT_EQ(plain.tightened, 0);
}

// The case of the Newton count above on a model whose stability test
// refuses every state: the state it would take after five corrections is
// refused there, not taken, and the step goes no further.
TEST(StepIteration, AStateTheStabilityTestRefusesEndsTheStepUntaken) {
    HandStep h;
    h.f = [](double u) { return u + u * u; };
    h.k = [](double u) { return 1.0 + 2.0 * u; };
    h.stable_states = false;
    LineSearch ls;
    EXPECT_EQ(step_iterations(h, ls), IterationEnd::Refused);
    EXPECT_EQ(h.refusals, 1);
    EXPECT_EQ(h.solved, 5);
    EXPECT_TRUE(h.accepted_at.empty());
}

}  // namespace
}  // namespace pilecap::cap
