// The shared search along a correction and the shared test of a state, on
// hand sequences: a model whose state is a vector of any size, its merit a
// function given by hand of where the state lies along the correction, its
// piles failing wherever the case says.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "cap/nonlinear_iteration.h"

namespace pilecap::cap {
namespace {

struct HandModel {
    std::vector<double> base, full, state;
    std::function<double(double)> merit_at;  // merit (not over the scale) at the share of the correction
    std::function<bool(double)> fails_at = [](double) { return false; };
    // The change of the unbalance from the base, as one force: by default it
    // turns as the state moves, whatever its size does.
    std::function<double(double)> change_at = [](double s) { return 100.0 * s; };
    bool plateau = false;
    double share = 1.0;
    std::vector<double> evaluated;  // shares evaluated by the search
    int halvings = 0;
    double lowest = -1.0;
    bool failed_search = false;
    SearchFailure why{};

    bool plateau_correction() const { return plateau; }
    bool evaluate_at(double, double to, bool& failed) {
        share = to;
        for (std::size_t k = 0; k < state.size(); ++k) state[k] = base[k] + to * full[k];
        evaluated.push_back(to);
        failed = fails_at(to);
        return true;
    }
    double merit() const { return merit_at(share); }
    double unbalance_change() const { return change_at(share); }
    double noise(double) const { return ROUNDING; }
    void halved(bool) { ++halvings; }
    void lowest_taken(double length) { lowest = length; }
    void search_failed(SearchFailure w) {
        failed_search = true;
        why = w;
    }
};

// A model of five nodal variables at the full correction, and a search
// whose scale is 100 and whose last merit is `last` (over the scale).
HandModel model_of(std::function<double(double)> merit) {
    HandModel m;
    m.base = {0.0, 1.0, 2.0, 3.0, 4.0};
    m.full = {2.0, -2.0, 4.0, 0.0, 1.0};
    m.state = {2.0, -1.0, 6.0, 3.0, 5.0};
    m.merit_at = std::move(merit);
    return m;
}
LineSearch search_with(double last) {
    LineSearch ls;
    start_search(ls, 100.0, last * 100.0, 1);
    return ls;
}

TEST(SharedSearch, KeepsAnOrdinaryCorrectionThatGrowsTheMeritLessThanTenfold) {
    // 0.1 -> 0.9: nine times, within GROWTH; the Newton step is kept whole.
    HandModel m = model_of([](double) { return 90.0; });
    LineSearch ls = search_with(0.1);
    EXPECT_EQ(search_correction(m, ls, 2, false), SearchEnd::Taken);
    EXPECT_TRUE(m.evaluated.empty());
    EXPECT_DOUBLE_EQ(ls.merit, 0.9);
}

TEST(SharedSearch, HalvesACorrectionThatGrowsTheMeritBeyondTenfoldToTheFirstThatFalls) {
    // Merit over the scale |1 - 2 s| + 0.05 s: at s = 1, 1.05, beyond ten
    // times the last 0.099 (0.99); at s = 1/2, 0.025, fallen enough: kept.
    HandModel m = model_of([](double s) { return 100.0 * (std::fabs(1.0 - 2.0 * s) + 0.05 * s); });
    LineSearch ls = search_with(0.099);
    EXPECT_EQ(search_correction(m, ls, 2, false), SearchEnd::Taken);
    ASSERT_EQ(m.evaluated, std::vector<double>({0.5}));
    EXPECT_DOUBLE_EQ(ls.merit, 0.025);
    // The state is the base plus half the correction, in every variable.
    for (std::size_t k = 0; k < m.state.size(); ++k) EXPECT_DOUBLE_EQ(m.state[k], m.base[k] + 0.5 * m.full[k]);
}

TEST(SharedSearch, SearchesACorrectionThatGrowsTheMeritThreeCorrectionsAfterTheStepsLowest) {
    // The step starts at 0.01 of the scale (its lowest, at iteration 1).
    // Full corrections reaching 0.03, 0.08 and 0.2 (iterations 2 to 4) each
    // grow the merit less than ten times the merit before it (3, 2.7, 2.5
    // times) within three corrections of the lowest: kept whole. The fourth,
    // to 0.5 (2.5 times), comes four corrections after the lowest and is
    // searched: its half, at 0.1, falls below 0.2 and is kept.
    const double ends[] = {3.0, 8.0, 20.0};  // merits at the full corrections
    LineSearch ls = search_with(0.01);
    for (int k = 0; k < 3; ++k) {
        HandModel m = model_of([&, k](double) { return ends[k]; });
        EXPECT_EQ(search_correction(m, ls, 2 + k, false), SearchEnd::Taken);
        EXPECT_TRUE(m.evaluated.empty()) << k;
        EXPECT_DOUBLE_EQ(ls.merit, ends[k] / 100.0) << k;
    }
    HandModel fourth = model_of([](double s) { return s == 1.0 ? 50.0 : 10.0; });
    EXPECT_EQ(search_correction(fourth, ls, 5, false), SearchEnd::Taken);
    EXPECT_EQ(fourth.evaluated, std::vector<double>({0.5}));
    EXPECT_DOUBLE_EQ(ls.merit, 0.1);
    // A fall that is no new lowest of the step opens no window: the next
    // growth, 0.1 to 0.35, is searched too (its half, 0.05, kept).
    HandModel fifth = model_of([](double s) { return s == 1.0 ? 35.0 : 5.0; });
    EXPECT_EQ(search_correction(fifth, ls, 6, false), SearchEnd::Taken);
    EXPECT_EQ(fifth.evaluated, std::vector<double>({0.5}));
    EXPECT_DOUBLE_EQ(ls.merit, 0.05);
    // A new lowest, 0.005, opens it again: a growth to 0.04 is kept whole.
    HandModel sixth = model_of([](double) { return 0.5; });
    EXPECT_EQ(search_correction(sixth, ls, 7, false), SearchEnd::Taken);
    HandModel seventh = model_of([](double) { return 4.0; });
    EXPECT_EQ(search_correction(seventh, ls, 8, false), SearchEnd::Taken);
    EXPECT_TRUE(seventh.evaluated.empty());
    EXPECT_DOUBLE_EQ(ls.merit, 0.04);
}

TEST(SharedSearch, ARunOfGrowingCorrectionsStaysWithinAHundredAndTwentyFiveTimesTheStepsLowest) {
    // Corrections each growing the merit 5 times, the merit halving along
    // any shortened one: three growths kept whole after the lowest (125
    // times it), then every growth searched, so that the merit climbs back
    // down to a new lowest before it may grow again.
    LineSearch ls = search_with(0.001);
    for (int it = 2; it < 40; ++it) {
        const double last = ls.merit;
        HandModel m = model_of([last](double s) { return 100.0 * last * (s == 1.0 ? 5.0 : 0.5); });
        ASSERT_EQ(search_correction(m, ls, it, false), SearchEnd::Taken);
        EXPECT_LE(ls.merit, 125.0 * 0.001 * (1.0 + 1e-12)) << it;
    }
}

TEST(SharedSearch, ShortensPastAFailingPileAndFailsTheSecondCorrectionThatMeetsOne) {
    // Piles fail beyond 0.3 of the correction: 1 and 1/2 fail, 1/4 evaluates
    // with a merit below the last: taken there.
    HandModel m = model_of([](double s) { return 10.0 * (1.0 - s); });
    m.fails_at = [](double s) { return s > 0.3; };
    LineSearch ls = search_with(0.2);
    EXPECT_EQ(search_correction(m, ls, 2, true), SearchEnd::Taken);
    EXPECT_EQ(m.evaluated, std::vector<double>({0.5, 0.25}));
    EXPECT_DOUBLE_EQ(ls.merit, 0.075);
    // The next correction that meets a failing pile fails the step.
    HandModel again = model_of([](double s) { return 10.0 * (1.0 - s); });
    again.fails_at = [](double s) { return s > 0.3; };
    EXPECT_EQ(search_correction(again, ls, 3, true), SearchEnd::Failed);
    EXPECT_EQ(again.why, SearchFailure::PilesDoNotClose);
}

TEST(SharedSearch, FailsACorrectionMeetingAFailingPileWhereNoStateAlongItLowersTheMerit) {
    HandModel m = model_of([](double) { return 50.0; });
    m.fails_at = [](double s) { return s == 1.0; };
    LineSearch ls = search_with(0.2);
    EXPECT_EQ(search_correction(m, ls, 2, true), SearchEnd::Failed);
    EXPECT_EQ(m.why, SearchFailure::NoClosingLower);
}

TEST(SharedSearch, GoesOnFromTheLowestStateWhereNoShorteningFallsEnough) {
    // Merits by share: 1 -> 5, 1/2 -> 3, 1/4 -> 0.6, 1/8 .. 1/64 -> 2 (the
    // last merit is 0.5): the lowest, at a quarter, is taken.
    HandModel m = model_of([](double s) { return 100.0 * (s == 1.0 ? 5.0 : s == 0.5 ? 3.0 : s == 0.25 ? 0.6 : 2.0); });
    LineSearch ls = search_with(0.3);
    EXPECT_EQ(search_correction(m, ls, 2, false), SearchEnd::Taken);
    EXPECT_DOUBLE_EQ(m.lowest, 0.25);
    EXPECT_DOUBLE_EQ(m.share, 0.25);
    EXPECT_DOUBLE_EQ(ls.merit, 0.6);
    EXPECT_EQ(m.halvings, LineSearch::MAX_SHORTENINGS);
}

// A correction whose merit grows 4,000-fold (2,000 over the scale of 100,
// from 0.5) and whose every shortening stays at 10, twenty times the last:
// searched as any growth beyond tenfold is, it fails no step by its size
// alone; the iteration goes on from the lowest state along it, the first
// half (merit 10). A step such corrections throw off is ended by the bound
// on its total movement or by the stall, on every cap alike.
TEST(SharedSearch, ACorrectionThatGrowsTheMeritThousandsFoldGoesOnFromTheLowestStateAlongIt) {
    HandModel m = model_of([](double s) { return s == 1.0 ? 2e5 : 1e3; });
    LineSearch ls = search_with(0.5);
    EXPECT_EQ(search_correction(m, ls, 2, false), SearchEnd::Taken);
    EXPECT_DOUBLE_EQ(m.lowest, 0.5);
    EXPECT_DOUBLE_EQ(m.share, 0.5);
    EXPECT_DOUBLE_EQ(ls.merit, 10.0);
    EXPECT_EQ(m.halvings, LineSearch::MAX_SHORTENINGS);
}

TEST(SharedSearch, WalksAlongAPlateauWhileTheMeritHoldsAndFailsWhereItRises) {
    HandModel flat = model_of([](double) { return 40.0; });
    flat.plateau = true;
    LineSearch ls = search_with(0.4);
    EXPECT_EQ(search_correction(flat, ls, 2, false), SearchEnd::Taken);
    EXPECT_TRUE(flat.evaluated.empty());
    // A plateau correction whose every state raises the merit: back where
    // it began, and the step fails.
    HandModel rising = model_of([](double s) { return 40.0 + 10.0 * s; });
    rising.plateau = true;
    EXPECT_EQ(search_correction(rising, ls, 3, false), SearchEnd::Failed);
    EXPECT_EQ(rising.why, SearchFailure::PlateauNoLower);
    EXPECT_DOUBLE_EQ(rising.share, 0.0);
}

TEST(SharedSearch, AMeritThatStallsFailsTheStepTwelveIterationsAfterItsLowest) {
    // The step starts at iteration 1 with a merit of 0.5 over the scale; the
    // merit never falls below it: iterations 2 .. 12 go on (11 corrections
    // without a better state), the 12th after the lowest fails the step.
    LineSearch ls = search_with(0.5);
    HandModel m = model_of([](double) { return 50.0; });
    for (int it = 2; it <= 12; ++it) ASSERT_EQ(search_correction(m, ls, it, false), SearchEnd::Taken) << it;
    EXPECT_EQ(search_correction(m, ls, 13, false), SearchEnd::Failed);
    EXPECT_EQ(m.why, SearchFailure::Stalled);
    EXPECT_TRUE(m.evaluated.empty());  // no correction along the way was searched

    // A new lowest at iteration 7, six iterations after the lowest of 0.5,
    // must lie at or below three quarters of it, 0.375. The merit 0.375
    // does: the twelve are counted again from there, and the step fails at
    // iteration 19, not before and not later. 0.38 (a fall of 24 %) is no
    // new lowest, nor is a crawl lower each iteration (0.499, 0.498, ...,
    // 11 % over the twelve): the step fails at iteration 13 as if the merit
    // had not moved.
    struct Creep {
        const char* what;
        std::function<double(int)> merit_at;  // merit (not over the scale) at an iteration from 7 on
        int fails_at;
    };
    const Creep creeps[] = {
        {"a quarter lower", [](int) { return 37.5; }, 19},
        {"24 % lower", [](int) { return 38.0; }, 13},
        {"a crawl", [](int it) { return 50.0 - 0.1 * (it - 6); }, 13},
    };
    for (const Creep& c : creeps) {
        LineSearch again = search_with(0.5);
        int at = 0;
        HandModel creeping = model_of([&at, &c](double) { return at >= 7 ? c.merit_at(at) : 50.0; });
        for (at = 2; at < c.fails_at; ++at)
            ASSERT_EQ(search_correction(creeping, again, at, false), SearchEnd::Taken) << c.what << " " << at;
        EXPECT_EQ(again.lowest_at, c.fails_at == 19 ? 7 : 1) << c.what;
        EXPECT_EQ(search_correction(creeping, again, c.fails_at, false), SearchEnd::Failed) << c.what;
        EXPECT_EQ(creeping.why, SearchFailure::Stalled) << c.what;
    }
}

TEST(SharedSearch, EndsTheStepAtOnceWhereTheCorrectionChangesNoForce) {
    // Every pile on a plateau along the correction: the unbalance, 0.4 of
    // the scale, is the same vector at its end as at its base.
    HandModel m = model_of([](double) { return 40.0; });
    m.change_at = [](double) { return 0.0; };
    LineSearch ls = search_with(0.4);
    EXPECT_EQ(search_correction(m, ls, 2, false), SearchEnd::Failed);
    EXPECT_EQ(m.why, SearchFailure::Unchanged);
    EXPECT_TRUE(m.evaluated.empty());
    // A state in balance is no plateau walk: nothing changes and it is taken.
    HandModel balanced = model_of([](double) { return 0.0; });
    balanced.change_at = [](double) { return 0.0; };
    LineSearch near = search_with(1e-7);
    EXPECT_EQ(search_correction(balanced, near, 2, false), SearchEnd::Taken);
}

TEST(SharedAcceptance, JudgesAStateOnItsBalanceDisplacementAndStability) {
    int asked = 0;
    const auto stable = [&] { ++asked; return true; };
    const auto unstable = [&] { ++asked; return false; };
    // F 1000, lever 5: within 1e-3 is a force of 1 and a moment of 5.
    struct Case {
        bool judged, pile_failed;
        Unbalance u;
        bool displacement;
        Verdict stable_verdict, unstable_verdict;
    } cases[] = {
        {false, false, {0.0, 0.0}, true, Verdict::Again, Verdict::Again},      // the step's first state
        {true, true, {0.0, 0.0}, true, Verdict::Again, Verdict::Again},        // a pile failed there
        {true, false, {1.01, 0.0}, true, Verdict::Again, Verdict::Again},      // force out of balance
        {true, false, {0.5, 5.1}, true, Verdict::Again, Verdict::Again},       // moment out of balance
        {true, false, {0.5, 4.9}, false, Verdict::Again, Verdict::Again},      // balanced, the displacements move
        {true, false, {0.09, 0.4}, false, Verdict::Accepted, Verdict::Refused},  // balance alone: 1e-4
        {true, false, {0.99, 4.9}, true, Verdict::Accepted, Verdict::Refused},
    };
    for (const Case& c : cases) {
        asked = 0;
        EXPECT_EQ(judge_state(c.judged, c.pile_failed, c.u, 1000.0, 5.0, c.displacement, true, 0.0, stable), c.stable_verdict);
        EXPECT_EQ(judge_state(c.judged, c.pile_failed, c.u, 1000.0, 5.0, c.displacement, true, 0.0, unstable),
                  c.unstable_verdict);
        // Stability is asked only of a state otherwise accepted.
        EXPECT_EQ(asked, c.stable_verdict == Verdict::Accepted ? 2 : 0);
    }
}

// The noise of the pile solutions, one rule for every cap: a pile tolerance
// of 1e-7 against 2e6 of translational stiffness is 0.2 of force; against
// 8e6 of rotational stiffness over a lever of 2 (2e6 as a force over a
// movement) it is 0.2 as well, and the larger of the two decides. Over a
// scale of 1000 it is a merit of 2e-4; a force of 1e-4 is below ROUNDING, which
// then holds (1e-6).
TEST(PileNoise, TheSameRuleOnEveryCap) {
    EXPECT_NEAR(tolerance_force(1e-7, 2e6, 5e6, 2.0), 0.2, 1e-15);
    EXPECT_NEAR(tolerance_force(1e-7, 1e6, 8e6, 2.0), 0.2, 1e-15);
    EXPECT_NEAR(tolerance_force(1e-7, 1e6, 1.2e7, 2.0), 0.3, 1e-15);
    EXPECT_NEAR(merit_noise_of(0.2, 1000.0), 2e-4, 1e-18);
    EXPECT_EQ(merit_noise_of(1e-4, 1000.0), ROUNDING);
}

// How far a step's iterations may carry the cap: beyond the cap's size and
// fifty times its first correction, translations and rotations (times the
// lever) as one length. A hand sequence on a cap of 100 in (its lever): the
// first correction moves 3 in and turns 0.04 rad, 5 in as one length, so
// the bound is 250 in; the step's movement then runs 15 in (12 in, 0.09
// rad), 25 in (24 in, 0.07 rad), 250 in exactly (240 in, 0.7 rad), kept, and
// 302.65 in (300 in, 0.4 rad): the cap has wandered off. A first correction
// of 1e-4 in (a tangent taken about a deflection nil on curves that rise
// steeply from it) bounds the step by the cap's size alone: 1.2 in and 99
// in are kept, 101 in is not; so with a pure turn of 0.001 rad first, a
// turn of 0.99 rad is kept and one of 1.01 rad is not.
TEST(WanderBound, BeyondTheCapsSizeAndFiftyTimesTheStepsFirstCorrection) {
    const double lever = 100.0;
    const double first = movement_length(3.0, 0.04, lever);
    EXPECT_NEAR(first, 5.0, 1e-12);
    struct Moved {
        double translation, rotation, length;
        bool wandered;
    };
    const Moved steps[] = {{12.0, 0.09, 15.0, false},
                           {24.0, 0.07, 25.0, false},
                           {240.0, 0.7, 250.0, false},
                           {300.0, 0.4, 302.6549190, true}};
    for (const Moved& m : steps) {
        const double moved = movement_length(m.translation, m.rotation, lever);
        EXPECT_NEAR(moved, m.length, 1e-6) << m.translation;
        EXPECT_EQ(wandered(moved, first, lever), m.wandered) << m.translation;
    }
    EXPECT_FALSE(wandered(1.2, 1e-4, lever));
    EXPECT_FALSE(wandered(99.0, 1e-4, lever));
    EXPECT_TRUE(wandered(101.0, 1e-4, lever));
    const double turn = movement_length(0.0, 0.001, lever);
    EXPECT_NEAR(turn, 0.1, 1e-15);
    EXPECT_FALSE(wandered(movement_length(0.0, 0.99, lever), turn, lever));
    EXPECT_TRUE(wandered(movement_length(0.0, 1.01, lever), turn, lever));
}

}  // namespace
}  // namespace pilecap::cap
