// Group reduction factors for closely spaced piles worked by hand (python
// notes beside the numbers): pair factors side by side, in line and skewed,
// members of 2D rows, row means, and the edges (a single pile, coincident
// piles, rows without members, a row of many members).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "py/group_reduction.h"
#include "support/layers.h"

namespace pilecap::py {
namespace {

struct PairCase {
    const char* name;
    double du, dv, sign, expected;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class PairFactor : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairFactor, WorkedByHand) {
    const PairCase& c = GetParam();
    EXPECT_NEAR(pair_factor(c.du, c.dv, c.sign), c.expected, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairFactor,
    ::testing::Values(PairCase{"SideBySideThree", 0.0, 3.0, 1.0, 0.929824943913298},      // 0.64 3^0.34
                      PairCase{"SideBySideSix", 0.0, 6.0, 1.0, 1.0},
                      PairCase{"LeadingTwo", 2.0, 0.0, 1.0, 0.8382350734171503},          // 0.70 2^0.26
                      PairCase{"TrailingTwo", -2.0, 0.0, 1.0, 0.6246440745856815},        // 0.48 2^0.38
                      PairCase{"LeadingWhenMovingBack", -2.0, 0.0, -1.0, 0.8382350734171503},
                      PairCase{"TrailingWhenMovingBack", 2.0, 0.0, -1.0, 0.6246440745856815},
                      PairCase{"InLineNine", 9.0, 0.0, 1.0, 1.0}, PairCase{"Coincident", 0.0, 0.0, 1.0, 0.0},
                      PairCase{"SkewedTrailing", -3.0, 4.0, 1.0, 0.9601248305093504},
                      PairCase{"SkewedLeadingCapped", 3.0, 4.0, 1.0, 1.0},
                      PairCase{"SkewedBeyondEight", 6.0, 6.0, -1.0, 1.0}),
    [](const ::testing::TestParamInfo<PairCase>& i) { return std::string(i.param.name); });

TEST(PairFactor, AlwaysBetweenZeroAndOne) {
    for (double du = -10.0; du <= 10.0; du += 0.37)
        for (double dv = -10.0; dv <= 10.0; dv += 0.41)
            for (double s : {1.0, -1.0}) {
                const double f = pair_factor(du, dv, s);
                EXPECT_GE(f, 0.0);
                EXPECT_LE(f, 1.0);
            }
}

struct Rows {
    std::vector<double> n, spacing, y, z, d;
    GroupGeometry geometry(bool three_d) const {
        GroupGeometry g;
        g.n_rows = static_cast<std::int32_t>(n.size());
        g.three_d = three_d;
        g.n_in_group = n.data();
        g.spacing = spacing.data();
        g.cor_y = y.data();
        g.cor_z = z.data();
        g.diameter = d.data();
        g.reference_diameter = d.empty() ? 0.0 : d[0];
        return g;
    }
};

TEST(GroupRowFactors, InLinePairSwapsWithTheSense) {
    // Two 3D piles 2 diameters apart along y (D = 12).
    Rows r{{1, 1}, {0, 0}, {0.0, 24.0}, {5.0, 5.0}, {12.0, 12.0}};
    const std::vector<double> plus = group_row_factors(r.geometry(true), false, 1.0);
    EXPECT_NEAR(plus[0], 0.6246440745856815, 1e-15);  // trails
    EXPECT_NEAR(plus[1], 0.8382350734171503, 1e-15);  // leads
    const std::vector<double> minus = group_row_factors(r.geometry(true), false, -1.0);
    EXPECT_NEAR(minus[0], 0.8382350734171503, 1e-15);
    EXPECT_NEAR(minus[1], 0.6246440745856815, 1e-15);
    // Along z the same two piles stand side by side 2 diameters apart.
    const std::vector<double> z = group_row_factors(r.geometry(true), true, 1.0);
    EXPECT_NEAR(z[0], 0.6399999856948853 * std::pow(2.0, 0.3400000035762787), 1e-15);
}

TEST(GroupRowFactors, RowOfThreeIsTheMeanOfItsMembers) {
    // One 2D row of three piles at 3 diameters: members at 0, +3D, -3D.
    Rows r{{3.0}, {36.0}, {0.0}, {0.0}, {12.0}};
    const std::vector<FactorMember> m = factor_members(r.geometry(false), false);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[1].v, 36.0);
    EXPECT_EQ(m[2].v, -36.0);
    EXPECT_NEAR(group_row_factors(r.geometry(false), false, 1.0)[0], 0.9080747713833212, 1e-15);
    // Four members: +s/2, -s/2, +3s/2, -3s/2.
    Rows even{{4.0}, {10.0}, {0.0}, {0.0}, {12.0}};
    const std::vector<FactorMember> e = factor_members(even.geometry(false), false);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].v, 5.0);
    EXPECT_EQ(e[1].v, -5.0);
    EXPECT_EQ(e[2].v, 15.0);
    EXPECT_EQ(e[3].v, -15.0);
}

TEST(GroupRowFactors, EdgesOfTheMemberList) {
    Rows single{{1.0}, {0.0}, {0.0}, {0.0}, {12.0}};
    EXPECT_EQ(group_row_factors(single.geometry(true), false, 1.0)[0], 1.0);
    // Coincident piles take the side-by-side factor at one diameter from
    // each other (not the 0 of a zero distance); a row below one member
    // keeps 1.0.
    Rows odd{{1.0, 1.0, 0.5}, {0, 0, 0}, {3.0, 3.0, 100.0}, {2.0, 2.0, 0.0}, {12.0, 12.0, 12.0}};
    const std::vector<double> f = group_row_factors(odd.geometry(false), false, 1.0);
    EXPECT_EQ(f[0], 0.6399999856948853);
    EXPECT_EQ(f[1], 0.6399999856948853);
    EXPECT_EQ(f[2], 1.0);
    // 2D rows whose piles add up to more than 2000 members all take part:
    // three rows of 900, far apart along y, each a row of piles 10 D apart.
    Rows big{{900.0, 900.0, 900.0}, {120.0, 120.0, 120.0}, {0.0, 1200.0, 2400.0}, {0, 0, 0}, {12.0, 12.0, 12.0}};
    EXPECT_EQ(factor_members(big.geometry(false), false).size(), 2700u);
    for (double v : group_row_factors(big.geometry(false), false, 1.0)) EXPECT_EQ(v, 1.0);
}

// Heads closer than one diameter, from the rules at one diameter (coefficients
// held in single precision: 0.64, 0.70, 0.48 as f32), and one pair a
// diameter or more apart, which keeps its own factor. D = 12; movement +y.
struct CloseCase {
    const char* name;
    Rows rows;
    bool three_d;
    std::vector<double> expected;
    std::vector<CloseHeads> close;  // pairs of rows named by the warning
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

constexpr double SIDE1 = 0.6399999856948853;   // 0.64 at 1 D
constexpr double LEAD1 = 0.699999988079071;    // 0.70 at 1 D
constexpr double TRAIL1 = 0.47999998927116394; // 0.48 at 1 D

const CloseCase CLOSE_CASES[] = {
    // Two vertical 3D piles at one point (one pair of rows, 0 D apart).
    {"CoincidentVertical3D", {{1, 1}, {0, 0}, {6.0, 6.0}, {0.0, 0.0}, {12.0, 12.0}}, true, {SIDE1, SIDE1},
     {{1, 2, 0.0}}},
    // An A-frame pair in 2D: two rows of one pile from one head point.
    {"AFrame2D", {{1, 1}, {0, 0}, {0.0, 0.0}, {0.0, 0.0}, {12.0, 12.0}}, false, {SIDE1, SIDE1}, {{1, 2, 0.0}}},
    // Within a larger 3D group: a third pile 3 D to the side of both.
    {"CoincidentInAGroup3D",
     {{1, 1, 1}, {0, 0, 0}, {0.0, 0.0, 0.0}, {0.0, 0.0, 36.0}, {12.0, 12.0, 12.0}},
     true,
     {SIDE1 * 0.929824943913298, SIDE1 * 0.929824943913298, 0.929824943913298 * 0.929824943913298},
     {{1, 2, 0.0}}},
    // Half a diameter in line: lead and trail at 1 D, not at 0.5 D.
    {"HalfADiameterInLine3D", {{1, 1}, {0, 0}, {0.0, 6.0}, {0.0, 0.0}, {12.0, 12.0}}, true, {TRAIL1, LEAD1},
     {{1, 2, 0.5}}},
    // A 2D row of three at half a diameter: every pair side by side at 1 D.
    {"RowOfThreeAtHalfADiameter2D", {{3}, {6.0}, {0.0}, {0.0}, {12.0}}, false, {SIDE1 * SIDE1}, {{1, 1, 0.5}}},
    // One diameter apart side by side: the rule's own factor, no warning.
    {"OneDiameterApart3D", {{1, 1}, {0, 0}, {0.0, 0.0}, {0.0, 12.0}, {12.0, 12.0}}, true, {SIDE1, SIDE1}, {}},
    // Two diameters apart in line: the rule's factors, no floor.
    {"TwoDiametersInLine3D", {{1, 1}, {0, 0}, {0.0, 24.0}, {5.0, 5.0}, {12.0, 12.0}}, true,
     {0.6246440745856815, 0.8382350734171503}, {}},
};

class CloseHeadFactors : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseHeadFactors, AreNeverBelowTheFactorsAtOneDiameter) {
    const CloseCase& c = GetParam();
    const std::vector<double> f = group_row_factors(c.rows.geometry(c.three_d), false, 1.0);
    ASSERT_EQ(f.size(), c.expected.size());
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], c.expected[i], 1e-15) << i;
    const std::vector<CloseHeads> close = close_head_pairs(c.rows.geometry(c.three_d));
    ASSERT_EQ(close.size(), c.close.size());
    for (std::size_t k = 0; k < close.size(); ++k) {
        EXPECT_EQ(close[k].row_a, c.close[k].row_a);
        EXPECT_EQ(close[k].row_b, c.close[k].row_b);
        EXPECT_NEAR(close[k].diameters, c.close[k].diameters, 1e-15);
    }
}

INSTANTIATE_TEST_SUITE_P(Heads, CloseHeadFactors, ::testing::ValuesIn(CLOSE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilecap::py
