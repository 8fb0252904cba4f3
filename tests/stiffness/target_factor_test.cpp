// Load factor of the target-deflection iteration, against hand-worked
// secants (in logs where the factors and displacements are positive, else
// straight) in small histories, and its convergence on measured curves.
#include <ostream>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "param_names.h"
#include "stiffness/target_factor.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// A pair of the history; `tried` is the factor its analysis was asked to
// carry when that stopped short (NaN: the factor reached itself).
struct Pair {
    double factor, disp;
    double tried = std::nan("");
};

// `stops`: factors whose analyses stopped short of their load.
EstimationState with_history(const std::vector<Pair>& pairs, double target, const std::vector<double>& stops = {}) {
    EstimationState e;
    size_target_history(e, static_cast<int>(pairs.size() + stops.size()) + 1);
    e.stopped_count = static_cast<int>(stops.size());
    for (int k = 1; k <= e.stopped_count; ++k) e.stopped_factor(k) = stops[static_cast<std::size_t>(k - 1)];
    e.history_count = static_cast<int>(pairs.size());
    for (int k = 1; k <= e.history_count; ++k) {
        const Pair& p = pairs[k - 1];
        e.history_factor(k) = p.factor;
        e.history_disp(k) = p.disp;
        e.history_tried(k) = std::isnan(p.tried) ? p.factor : p.tried;
    }
    e.target = target;
    e.load_factor = -99.0;
    return e;
}

using enum TargetSearch;

struct FactorCase {
    const char* what;
    std::vector<Pair> pairs;
    double target;
    double factor;
    TargetSearch found = NewFactor;
    std::vector<double> stops = {};
};
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.what; }

class TargetFactor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(TargetFactor, ProposesTheHandWorkedFactor) {
    const FactorCase& c = GetParam();
    EstimationState e = with_history(c.pairs, c.target, c.stops);
    EXPECT_EQ(STFESTFACT(e), c.found) << c.what;
    EXPECT_NEAR(e.load_factor, c.factor, 1e-12) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Histories, TargetFactor,
    ::testing::Values(
        FactorCase{"empty history", {}, 1.0, 0.0},
        FactorCase{"one pair: target x f / d", {{1.0, 0.5}}, 1.0, 2.0},
        FactorCase{"one pair at zero displacement", {{1.0, 0.0}}, 1.0, 1.0},
        FactorCase{"one pair at exactly 1e-4 (single precision) displacement",
                   {{1.0, 9.999999747378752e-05}}, 1.0, 1.0},
        // 5000 times the factor, held to ten times.
        FactorCase{"one pair just above 1e-4: the first extrapolation is capped", {{1.0, 2e-4}}, 1.0, 10.0},
        FactorCase{"one pair below the cap", {{2.0, 0.25}}, 1.0, 8.0},
        FactorCase{"one pair far past the target: down at most tenfold", {{2.0, 50.0}}, 1.0, 0.2},
        FactorCase{"beyond the last displacement: extrapolate last interval",
                   {{0.0, 0.0}, {1.0, 0.5}}, 1.0, 2.0},
        FactorCase{"inside the first interval", {{0.0, 0.0}, {1.0, 2.0}}, 1.0, 0.5},
        // new pair (0.7, 0.42) moves to place 3; target 0.5 in (0.42, 0.6).
        // The pairs lie on d = 0.6 f: the secant in logs has the slope 1 and
        // gives the straight line's 0.7 + 0.08 x 0.3 / 0.18.
        FactorCase{"newest pair reordered, interval 3-4",
                   {{0.0, 0.0}, {0.5, 0.3}, {1.0, 0.6}, {0.7, 0.42}}, 0.5, 0.7 + 0.08 * 0.3 / 0.18},
        // first displacement above the target: first interval even though the
        // target is also beyond the last displacement. In logs: f = (0.5 /
        // 3)^(ln 2 / ln(4/3)) = 0.0133, below a tenth of the nearest factor 1.
        FactorCase{"first displacement at or above target uses the first interval, capped",
                   {{1.0, 3.0}, {2.0, 4.0}}, 0.5, 0.1},
        FactorCase{"below the first displacement within the cap",
                   {{1.0, 3.0}, {2.0, 6.0}}, 1.5, 0.5},
        // A power law d = 0.002 f^1.5 is a straight line in logs: one secant
        // step reaches the factor of the target, 0.5 = 0.002 f^1.5: f = 250^(2/3).
        FactorCase{"a power law is hit in one step from a bracket",
                   {{10.0, 0.002 * std::pow(10.0, 1.5)}, {100.0, 0.002 * 1000.0}}, 0.5, std::pow(250.0, 2.0 / 3.0)},
        // From two pairs below it the same law is extrapolated: 0.5 needs
        // f = 39.69, within ten times the nearest factor 5.
        FactorCase{"a power law is extrapolated from below",
                   {{2.0, 0.002 * std::pow(2.0, 1.5)}, {5.0, 0.002 * std::pow(5.0, 1.5)}}, 0.5, std::pow(250.0, 2.0 / 3.0)},
        // ... and beyond ten times the nearest factor the step is held there.
        FactorCase{"a far extrapolation is capped at ten times the nearest factor",
                   {{0.5, 0.002 * std::pow(0.5, 1.5)}, {1.0, 0.002}}, 0.5, 10.0},
        // Equal displacements give no slope and no bracket: the range is
        // widened on the side that reaches less far from 0, here below it,
        // by the span of the range: 0 - 1.
        FactorCase{"flat history widens its range on the side nearer 0",
                   {{0.0, 0.0}, {1.0, 0.0}}, 1.0, -1.0},
        // negative target: the displacements grow more negative with the
        // factor; -1 lies in (-0.5, -1.1), in logs of the sizes:
        // f = 1 x (1 / 0.5)^(ln 2 / ln 2.2)
        FactorCase{"negative target bracketed in the second interval",
                   {{0.0, 0.0}, {1.0, -0.5}, {2.0, -1.1}}, -1.0, std::pow(2.0, std::log(2.0) / std::log(2.2))},
        // beyond the last negative displacement: extrapolate the last interval
        FactorCase{"negative target beyond the last displacement",
                   {{0.0, 0.0}, {1.0, -0.5}}, -1.0, 2.0},
        // (0, 2) spans 2: down to 0 - 2.
        FactorCase{"flat history after reordering widens by the span of its range",
                   {{0.0, 0.2}, {2.0, 0.2}, {1.0, 0.2}}, 1.0, -2.0},
        // Both sides reach 1 from 0: up first, to twice the farthest factor.
        FactorCase{"a range as wide on both sides widens upwards, doubling",
                   {{-1.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}}, 1.0, 2.0},
        // Up would be 2, past the stop at 1.5: the middle of (1, 1.5).
        FactorCase{"widening stops short of a factor that stopped short",
                   {{-1.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}}, 1.0, 1.25, NewFactor, {1.5}},
        // Down reaches 2 from 0, up 1: up first, 2 x 1.
        FactorCase{"after widening down the range widens up",
                   {{-2.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}}, 1.0, 2.0},
        // The middles short of the stops, 1.000075 and -1.000075, lie within
        // 1e-4 of the factors 1 and -1: no room on either side. The best
        // factor is the first of the equally near whole analyses, -1.
        FactorCase{"no room left on either side ends the search",
                   {{-1.0, 0.0}, {0.0, 0.0}, {1.0, 0.0}}, 1.0, -1.0, NoApproach, {1.00015, -1.00015}},
        // From (1, 0.5) through (0, 0) the secant asks for 2, where an
        // analysis stopped short: the middle of (1, 2).
        FactorCase{"a secant past a factor that stopped short is held to the middle short of it",
                   {{0.0, 0.0}, {1.0, 0.5}}, 1.0, 1.5, NewFactor, {2.0}},
        // ... and with that stopped too, the middle of (1, 1.5).
        FactorCase{"a second stop nearer holds the next step nearer",
                   {{0.0, 0.0}, {1.0, 0.5}}, 1.0, 1.25, NewFactor, {2.0, 1.5}},
        // Stops on the other side of 0 do not hold a positive factor.
        FactorCase{"a stop below 0 leaves the factors above 0 free",
                   {{0.0, 0.0}, {1.0, 0.5}}, 1.0, 2.0, NewFactor, {-0.5}},
        // One pair at factor 0 (no displacement: factor 1), but factor 1
        // failed without a converged step: the middle of (0, 1).
        FactorCase{"one pair and a failed factor: the middle short of it",
                   {{0.0, 0.0}}, 1.0, 0.5, NewFactor, {1.0}},
        // A rotation that turns back (target -0.4): 0.1 the other way at
        // factor 1, 0.5 the other way at 10. No bracket; in the sense of the
        // target the excesses are -0.4, -0.3, -0.9 and pair (1, -0.1) lies
        // nearest. Through (0, 0): 1 + 0.3 / 0.1 = 4; through (10, 0.5):
        // 1 - 0.3 x 9 / 0.6 = -3.5 (a factor may change sign). The shorter
        // step, 3, wins.
        FactorCase{"a rotation that turns back: the shorter of the two secants from the nearest pair",
                   {{0.0, 0.0}, {1.0, -0.1}, {10.0, 0.5}}, -0.4, 4.0},
        // ... and once factor 4 has turned back too (0.2 the other way,
        // excess -0.6), 4 is analysed and the other side is left: through
        // (4, 0.2), 1 - 0.3 x 3 / 0.3 = -2.
        FactorCase{"a rotation that turns back: the step the other way once one side is known",
                   {{0.0, 0.0}, {1.0, -0.1}, {4.0, 0.2}, {10.0, 0.5}}, -0.4, -2.0},
        // From (0, 0) through (1, -0.1) to the target 2.0 the secant asks
        // for 0 + 2 / (-0.1) = -20: held to ten times the spacing, -10.
        FactorCase{"from factor 0 the step is held to ten times the spacing of the pairs",
                   {{0.0, 0.0}, {1.0, -0.1}}, 2.0, -10.0},
        // Two brackets, (-4, -2) and (3, 6): the one nearest factor 0 is the
        // first; a straight secant for negative factors:
        // -4 - 1 x 2 / (-1.5) = -8/3.
        FactorCase{"of two brackets the one nearest factor 0, straight for negative factors",
                   {{-4.0, 2.0}, {-2.0, 0.5}, {0.0, 0.0}, {3.0, 0.6}, {6.0, 1.4}}, 1.0, -8.0 / 3.0},
        // A bracket across factor 0 beats one beyond it: (-1, -0.5)-(2, 1.0)
        // and (2, 1.0)-(6, -1.0) both hold the target 0.5; the first,
        // straight: -1 + 1 x 3 / 1.5 = 1.
        FactorCase{"a bracket across factor 0 is the nearest",
                   {{-1.0, -0.5}, {2.0, 1.0}, {6.0, -1.0}}, 0.5, 1.0},
        // The secant in logs of (0.5, 0.1) and (2, 1.0) to 0.1 sqrt(10) is
        // factor 1, tried before by the analysis that stopped at 0.5: the
        // middle of the wider gap, (1, 2), instead.
        FactorCase{"a secant that lands on a factor tried before takes the middle of the widest gap",
                   {{0.0, 0.0}, {0.5, 0.1, 1.0}, {2.0, 1.0}}, 0.1 * std::sqrt(10.0), 1.5},
        // From (2, 0.15), which stopped short of the factor 20 it tried,
        // through (1, 0.1) the secant in logs asks for 2 x 6.67^1.71 = 51,
        // held at ten times 2 = 20, where the analysis stopped: the middle
        // of (2, 20).
        FactorCase{"an extrapolation to a factor that stopped short takes the middle short of it",
                   {{0.0, 0.0}, {1.0, 0.1}, {2.0, 0.15, 20.0}}, 1.0, 11.0, NewFactor, {20.0}},
        // Closing in from one side: the newest pair (3, 1.2) ends the bracket
        // (1, 3) and its neighbour outside, (3.5, 1.6), lies nearer than 1:
        // the secant in logs of those two, 3 (1 / 1.2)^(ln(3.5/3) / ln(1.6/1.2)).
        FactorCase{"closing in from one side: the secant of the two latest analyses on that side",
                   {{1.0, 0.5}, {3.5, 1.6}, {3.0, 1.2}}, 1.0,
                   3.0 * std::pow(1.0 / 1.2, std::log(3.5 / 3.0) / std::log(1.6 / 1.2))},
        // The displacement jumps from 0.5 to 1.5 between factors 1 and
        // 1 + 1e-7: no factor fits between them. The best: the first of the
        // equally near pairs.
        FactorCase{"a bracket too narrow for a new factor",
                   {{0.0, 0.0}, {1.0, 0.5}, {1.0 + 1e-7, 1.5}}, 1.0, 1.0, BracketNarrowed},
        // A step of 5e-5 of the factor is below the resolution of 1e-4 ...
        FactorCase{"a bracket narrower than 1e-4 of its factor ends the search",
                   {{0.0, 0.0}, {1.0, 0.5}, {1.0 + 5e-5, 1.5}}, 1.0, 1.0, BracketNarrowed},
        // ... one of 3e-4 still takes the secant in logs, 1.0003^(ln 2 / ln 3),
        // 1.9e-4 and 1.1e-4 from its ends.
        FactorCase{"a bracket of 3e-4 of its factor still takes a step",
                   {{0.0, 0.0}, {1.0, 0.5}, {1.0 + 3e-4, 1.5}}, 1.0,
                   std::pow(1.0 + 3e-4, std::log(2.0) / std::log(3.0))}),
    testnames::ByWhat());

TEST(TargetFactor, EqualFactorGoesAfterTheEarlierPairAndNothingIsLost) {
    EstimationState e = with_history({{0.0, 0.0}, {0.5, 0.3}, {1.0, 0.6}, {0.5, 0.31}}, 0.45);
    STFESTFACT(e);
    const double f[] = {0.0, 0.5, 0.5, 1.0};
    const double d[] = {0.0, 0.3, 0.31, 0.6};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_DOUBLE_EQ(e.history_factor(k), f[k - 1]) << k;
        EXPECT_DOUBLE_EQ(e.history_disp(k), d[k - 1]) << k;
    }
    // target 0.45 lies in (0.31, 0.6), in logs: 0.5 (0.45 / 0.31)^(ln 2 / ln(0.6 / 0.31))
    EXPECT_NEAR(e.load_factor, 0.5 * std::pow(0.45 / 0.31, std::log(2.0) / std::log(0.6 / 0.31)), 1e-12);
}

// The point that cannot reach its target ends at the whole analysis nearest
// it: (1.5, 0.75) lies nearer 1.0 but its analysis, asked for 2, stopped
// short; (1, 0.5) is the nearest whole one.
TEST(TargetFactor, TheBestFactorIsThatOfAWholeAnalysis) {
    const EstimationState e = with_history({{0.0, 0.0}, {1.0, 0.5}, {1.5, 0.75, 2.0}}, 1.0, {2.0});
    EXPECT_EQ(best_whole_factor(e), 1.0);
    // Without a whole analysis the nearest pair of all.
    EXPECT_EQ(best_whole_factor(with_history({{0.5, 0.2, 1.0}, {1.5, 0.75, 2.0}}, 1.0)), 1.5);
}

TEST(TargetHistory, RoomGrowsWithTheIterationLimitAndKeepsPairs) {
    EstimationState e;
    size_target_history(e, 0);  // a limit below 1 counts as 1: the carried pair and one more
    EXPECT_EQ(e.history_disp.size(), 2);
    e.history_disp(1) = 0.25;
    e.history_factor(1) = 0.5;
    size_target_history(e, 30);
    ASSERT_EQ(e.history_disp.size(), 31);
    EXPECT_DOUBLE_EQ(e.history_disp(1), 0.25);
    EXPECT_DOUBLE_EQ(e.history_factor(1), 0.5);
}

}  // namespace
}  // namespace pilecap
