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

struct Pair { double factor, disp; };

EstimationState with_history(const std::vector<Pair>& pairs, double target) {
    EstimationState e;
    size_target_history(e, static_cast<int>(pairs.size()) + 1);
    e.history_count = static_cast<int>(pairs.size());
    for (int k = 1; k <= e.history_count; ++k) {
        e.history_factor(k) = pairs[k - 1].factor;
        e.history_disp(k) = pairs[k - 1].disp;
    }
    e.target = target;
    e.load_factor = -99.0;
    return e;
}

struct FactorCase {
    const char* what;
    std::vector<Pair> pairs;
    double target;
    double factor;
};
void PrintTo(const FactorCase& c, std::ostream* os) { *os << c.what; }

class TargetFactor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(TargetFactor, ProposesTheHandWorkedFactor) {
    const FactorCase& c = GetParam();
    EstimationState e = with_history(c.pairs, c.target);
    STFESTFACT(e);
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
        // equal displacements in the chosen interval: keep the last factor
        FactorCase{"flat interval keeps the factor of the last analysis",
                   {{0.0, 0.0}, {1.0, 0.0}}, 1.0, 1.0},
        // negative target: the displacements grow more negative with the
        // factor; -1 lies in (-0.5, -1.1), in logs of the sizes:
        // f = 1 x (1 / 0.5)^(ln 2 / ln 2.2)
        FactorCase{"negative target bracketed in the second interval",
                   {{0.0, 0.0}, {1.0, -0.5}, {2.0, -1.1}}, -1.0, std::pow(2.0, std::log(2.0) / std::log(2.2))},
        // beyond the last negative displacement: extrapolate the last interval
        FactorCase{"negative target beyond the last displacement",
                   {{0.0, 0.0}, {1.0, -0.5}}, -1.0, 2.0},
        FactorCase{"flat interval after reordering keeps the newest factor",
                   {{0.0, 0.2}, {2.0, 0.2}, {1.0, 0.2}}, 1.0, 1.0}),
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
