// Whole runs of groups whose cap is moved by more than its own load, and of
// a group whose piles sit on the plateaus of their axial curves, each worked
// independently:
//
// - two pinned elastic piles (tests/decks/distributed_against_cap_load_2d.dat)
//   under 10 lb/in along -y over their top 10 ft and a cap load of +500 lb:
//   the piles respond linearly, so the cap's movement is the superposition
//   of two runs, -0.0203382 in with no cap load and -0.0416373 in with
//   -1,000 lb: -0.0203382 + 0.5 (0.0416373 - 0.0203382) = -0.0096887 in;
// - one 16 in pipe in soft clay (tests/decks/soil_against_cap_load_2d.dat),
//   the soil moving -1.0 in at the ground to nothing at 15 ft, against a cap
//   load of +8,000 lb: -0.490450 in by an independent finite-difference
//   solution of the pile; its mirror image (+1.0 in against -8,000 lb),
//   +0.490450 in;
// - nine fixed-head piles on a 2 m grid on axial curves flat at +-500 kN
//   (tests/decks/plateau_nine_piles_3d.dat), 4,000 kN at (y 0.7, z -0.9):
//   the rigid-body state that carries it has the pile nearest the load's
//   far side (pile 3) at 0 and the other eight on their plateau at 500 kN.
//
// Past what the nine plateaus carry (6,000 kN), the point stops within one
// halving of it.
//
// Each state is stable and carries the whole load: every point completes,
// whatever the load increment (0.25, 0.1, 0.5) and with the load nudged by
// 1e-9, with the same state.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cap/whole_runs.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace {

using wholerun::deck_text;
using wholerun::numbers;
using wholerun::Outcome;
using wholerun::run_deck;

// The deck with its increment line (increment, smallest 0.01) changed.
std::string with_increment(std::string deck, const char* increment) {
    testsupport::replace_all(deck, " 0.25 0.01\n", std::string(" ") + increment + " 0.01\n");
    return deck;
}

struct TwoDCase {
    const char* name;
    const char* deck;
    const char* increment;
    std::vector<std::pair<std::string, std::string>> edits;  // replaced once in the deck
    double deflection;                                       // in, worked independently
    double tolerance;
};

void PrintTo(const TwoDCase& c, std::ostream* os) { *os << c.name; }

std::string two_d_name(const ::testing::TestParamInfo<TwoDCase>& info) { return info.param.name; }

class CapMovedByMoreThanItsLoad : public ::testing::TestWithParam<TwoDCase> {};

TEST_P(CapMovedByMoreThanItsLoad, CompletesAtTheStateWorkedIndependently) {
    const TwoDCase& c = GetParam();
    std::string deck = with_increment(deck_text(c.deck), c.increment);
    for (const auto& [from, to] : c.edits) testsupport::replace_once(deck, from, to);
    const Outcome o = run_deck(deck);
    ASSERT_EQ(o.status.size(), 1u);
    EXPECT_NE(o.status[0].find("1 ANALYSIS COMPLETED"), std::string::npos) << o.status[0];
    bool found = false;
    for (std::size_t k = 0; k + 1 < o.out.size(); ++k) {
        if (o.out[k].find("VERTICAL,IN      HORIZONTAL,IN     ROTATION,RAD") == std::string::npos) continue;
        const std::vector<double> v = numbers(o.out[k + 1]);
        ASSERT_EQ(v.size(), 3u) << o.out[k + 1];
        EXPECT_NEAR(v[1], c.deflection, c.tolerance);
        found = true;
    }
    EXPECT_TRUE(found);
}

const char* const DIST = "distributed_against_cap_load_2d.dat";
const char* const SOIL = "soil_against_cap_load_2d.dat";
const std::pair<std::string, std::string> NUDGED_500{"\n0.0 500.0 0.0", "\n0.0 500.0000005 0.0"};
const std::pair<std::string, std::string> SOIL_UP{"\n0.0 -1.0 0.0\n", "\n0.0 1.0 0.0\n"};
const std::pair<std::string, std::string> LOAD_BACK{"\n0.0 8000.0 0", "\n0.0 -8000.0 0"};

// The superposition's two figures are given to 1e-7 in (their sum to
// about 1e-7); the finite-difference figures to 1e-6 in, printed with five
// decimals.
INSTANTIATE_TEST_SUITE_P(
    CapIteration, CapMovedByMoreThanItsLoad,
    ::testing::Values(TwoDCase{"distributed_steps_of_quarter", DIST, "0.25", {}, -0.0096887, 1e-7},
                      TwoDCase{"distributed_steps_of_tenth", DIST, "0.1", {}, -0.0096887, 1e-7},
                      TwoDCase{"distributed_steps_of_half", DIST, "0.5", {}, -0.0096887, 1e-7},
                      TwoDCase{"distributed_load_nudged", DIST, "0.25", {NUDGED_500}, -0.0096887, 1e-7},
                      TwoDCase{"soil_steps_of_quarter", SOIL, "0.25", {}, -0.490450, 6e-6},
                      TwoDCase{"soil_steps_of_tenth", SOIL, "0.1", {}, -0.490450, 6e-6},
                      TwoDCase{"soil_steps_of_half", SOIL, "0.5", {}, -0.490450, 6e-6},
                      TwoDCase{"soil_mirror_image", SOIL, "0.25", {SOIL_UP, LOAD_BACK}, 0.490450, 6e-6}),
    two_d_name);

struct PlateauCase {
    const char* name;
    const char* increment;
    const char* load;  // the vertical load of the second case, kN
};

void PrintTo(const PlateauCase& c, std::ostream* os) { *os << c.name; }

std::string plateau_name(const ::testing::TestParamInfo<PlateauCase>& info) { return info.param.name; }

class PlateauGroup : public ::testing::TestWithParam<PlateauCase> {};

// The second case (4,000 kN): completes with pile 3 at 0 and the others at
// 500 kN; its vertical forces add up to the load. The first (2,000 kN,
// elastic) and third (3,000 kN) complete too.
TEST_P(PlateauGroup, ReachesTheRigidBodyStateOnThePlateaus) {
    const PlateauCase& c = GetParam();
    std::string deck = with_increment(deck_text("plateau_nine_piles_3d.dat"), c.increment);
    testsupport::replace_once(deck, "\n4000.0 0.0 -500.0", std::string("\n") + c.load + " 0.0 -500.0");
    const Outcome o = run_deck(deck);
    ASSERT_EQ(o.status.size(), 3u);
    for (const std::string& s : o.status) EXPECT_NE(s.find("1 ANALYSIS COMPLETED"), std::string::npos) << s;
    std::vector<double> axial;
    bool in_case = false;
    for (std::size_t k = 0; k + 1 < o.out.size(); ++k) {
        if (o.out[k].find("LOAD CASE :") != std::string::npos) in_case = o.out[k].find(":     2") != std::string::npos;
        if (in_case && o.out[k].find("FOR. X, KN   FOR. Y, KN") != std::string::npos) {
            const std::vector<double> v = numbers(o.out[k + 1]);
            ASSERT_EQ(v.size(), 6u) << o.out[k + 1];
            axial.push_back(v[0]);
        }
    }
    ASSERT_EQ(axial.size(), 9u);
    double sum = 0.0;
    for (std::size_t p = 0; p < 9; ++p) {
        EXPECT_NEAR(axial[p], p == 2 ? 0.0 : 500.0, 0.01) << "pile " << p + 1;
        sum += axial[p];
    }
    EXPECT_NEAR(sum, 4000.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(CapIteration, PlateauGroup,
                         ::testing::Values(PlateauCase{"steps_of_quarter", "0.25", "4000.0"},
                                           PlateauCase{"steps_of_tenth", "0.1", "4000.0"},
                                           PlateauCase{"steps_of_half", "0.5", "4000.0"},
                                           PlateauCase{"load_nudged", "0.25", "4000.000004"}),
                         plateau_name);

// 6,000 kN on the same nine piles: no state carries it; every pile on its
// plateau carries 9 x 500 = 4,500 kN, 75 % of the load, by hand. The point
// stops within one halving (1/64 of the load) below 75 %, its piles each
// within 500 kN and together carrying the fraction reached.
TEST(PlateauCapacity, StopsWithinOneHalvingOfWhatTheNinePlateausCarry) {
    std::string deck = deck_text("plateau_nine_piles_3d.dat");
    testsupport::replace_once(deck, "\n4000.0 0.0 -500.0", "\n6000.0 0.0 -500.0");
    const Outcome o = run_deck(deck);
    ASSERT_EQ(o.status.size(), 3u);
    const std::string tag = "2 SOLUTION AT ";
    const std::size_t at = o.status[1].find(tag);
    ASSERT_NE(at, std::string::npos) << o.status[1];
    const double pct = std::stod(o.status[1].substr(at + tag.size()));
    EXPECT_LE(pct, 75.0);
    EXPECT_GE(pct, 75.0 - 100.0 / 64.0);
    double sum = 0.0;
    int piles = 0;
    bool in_case = false;
    for (std::size_t k = 0; k + 1 < o.out.size(); ++k) {
        if (o.out[k].find("LOAD CASE :") != std::string::npos) in_case = o.out[k].find(":     2") != std::string::npos;
        if (in_case && o.out[k].find("FOR. X, KN   FOR. Y, KN") != std::string::npos) {
            const std::vector<double> v = numbers(o.out[k + 1]);
            ASSERT_EQ(v.size(), 6u) << o.out[k + 1];
            EXPECT_LE(std::fabs(v[0]), 500.0 + 0.005);
            sum += v[0];
            ++piles;
        }
    }
    EXPECT_EQ(piles, 9);
    // The fraction is printed to 0.01 %: 0.3 kN of the load.
    EXPECT_NEAR(sum, pct / 100.0 * 6000.0, 0.35);
}

}  // namespace
}  // namespace pilecap
