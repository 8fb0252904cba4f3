// Whole runs of a flexible cap on piles whose axial curves have plateaus
// (elastic up to 500 kN at 5 mm, then flat), the cases the rigid cap's
// twins carry:
//
// - nine fixed-head piles on a 2 m grid (tests/decks/plateau_nine_piles_3d.dat)
//   under 4,000 kN at (y 0.7, z -0.9) with Mz -500 and My 400 kN m, on a
//   very stiff plate (a 6 x 6 m slab 2.5 m thick, E 3e9 kPa): eight piles
//   on their plateau carry 8 x 500 = 4,000 kN, so the state that carries
//   the load has the ninth (pile 3, nearest the load's far side) at
//   4,000 - 8 x 500 = 0; the eccentricity goes into the fixed heads'
//   bending. Past it, 6,000 kN: no state carries more than 9 x 500 =
//   4,500 kN, 75 % of the load;
// - six piles on a 2 m by 2 m grid (tests/decks/capacity_plateau_six_3d.dat)
//   under 3,600 kN at (y -2, z 1) with My 300 kN m, on a plate 1 m thick
//   and on a thin one (0.3 m), both of E 3e7 kPa: no state carries more
//   than 6 x 500 = 3,000 kN, 83.33 % of the load, and the plates reach
//   it: the plateaus are flat out to 1.0 m, room for the 0.52 m that the
//   heads' rotation puts between the far corners of the rigid cap
//   (tests/cap/short_plateau_run_test.cpp, where curves ending at 0.5 m
//   stop the point short of 3,000 kN).
//
// A point past what its piles carry stops within one halving of it (the
// stepping's smallest step, 1/64 of the load for increments of 0.25 halved
// down to 0.01), each pile within its 500 kN and the piles together
// carrying the fraction reached.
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

// The deck with its rigid cap made a plate of the given thickness and
// modulus (4 x 4 elements, Poisson's ratio 0.2).
std::string plate_deck(const char* name, const char* thickness, const char* modulus) {
    std::string d = deck_text(name);
    testsupport::replace_once(d, "\n2 3 0 0 0 1 1 ", "\n2 3 0 1 0 1 1 ");
    testsupport::replace_once(d, "\n6.0 6.0 1.0 0.0 0.0 0\n",
                              std::string("\n6.0 6.0 ") + thickness + " 0.0 0.0 0\n0.0 0.0 4 4 " + modulus + " 0.2\n");
    return d;
}

// The axial forces of the pile heads of case `point` (1 the first).
std::vector<double> axial_forces(const Outcome& o, int point) {
    std::vector<double> axial;
    bool in_case = false;
    const std::string tag = ":" + std::string(6 - std::to_string(point).size(), ' ') + std::to_string(point);
    for (std::size_t k = 0; k + 1 < o.out.size(); ++k) {
        if (o.out[k].find("LOAD CASE :") != std::string::npos) in_case = o.out[k].find(tag) != std::string::npos;
        if (in_case && o.out[k].find("FOR. X, KN   FOR. Y, KN") != std::string::npos) {
            const std::vector<double> v = numbers(o.out[k + 1]);
            EXPECT_EQ(v.size(), 6u) << o.out[k + 1];
            if (!v.empty()) axial.push_back(v[0]);
        }
    }
    return axial;
}

// The percentage of the load a partial point reports; -1 for any other
// ending.
double solution_pct(const std::string& status) {
    const std::string tag = "2 SOLUTION AT ";
    const std::size_t at = status.find(tag);
    return at == std::string::npos ? -1.0 : std::stod(status.substr(at + tag.size()));
}

// 4,000 kN on the very stiff plate: completes with pile 3 at 0 and the
// others on their plateau; the first case (2,000 kN, elastic) and the
// third (3,000 kN) complete too. The state balances within the bound of a
// state taken on its balance alone, 1e-4 of the load.
TEST(PlatePlateaus, StiffPlateCarriesTheRigidBodyStateOfTheNinePlateaus) {
    const Outcome o = run_deck(plate_deck("plateau_nine_piles_3d.dat", "2.5", "3.0E9"));
    ASSERT_EQ(o.status.size(), 3u);
    for (const std::string& s : o.status) EXPECT_NE(s.find("1 ANALYSIS COMPLETED"), std::string::npos) << s;
    const std::vector<double> axial = axial_forces(o, 2);
    ASSERT_EQ(axial.size(), 9u);
    double sum = 0.0;
    for (std::size_t p = 0; p < 9; ++p) {
        EXPECT_NEAR(axial[p], p == 2 ? 0.0 : 500.0, 0.4) << "pile " << p + 1;
        sum += axial[p];
    }
    EXPECT_NEAR(sum, 4000.0, 0.4);
}

struct PastCase {
    const char* name;
    const char* deck;
    const char* thickness;
    const char* modulus;
    std::pair<std::string, std::string> load;  // the deck's load record, and the one of the case
    int point;                                 // the case past the capacity
    int piles;
    double load_kn;
    bool reaches;  // the point reaches what the plateaus carry; else it stops short, as its rigid twin does
};

void PrintTo(const PastCase& c, std::ostream* os) { *os << c.name; }

std::string past_name(const ::testing::TestParamInfo<PastCase>& info) { return info.param.name; }

class PlatePastItsPiles : public ::testing::TestWithParam<PastCase> {};

TEST_P(PlatePastItsPiles, StopsWithinOneHalvingOfWhatThePlateausCarry) {
    const PastCase& c = GetParam();
    std::string deck = plate_deck(c.deck, c.thickness, c.modulus);
    testsupport::replace_once(deck, c.load.first, c.load.second);
    const Outcome o = run_deck(deck);
    ASSERT_GE(o.status.size(), static_cast<std::size_t>(c.point));
    const double pct = solution_pct(o.status[static_cast<std::size_t>(c.point - 1)]);
    ASSERT_GT(pct, 0.0) << o.status[static_cast<std::size_t>(c.point - 1)];
    const double capacity = 100.0 * 500.0 * c.piles / c.load_kn;
    EXPECT_LE(pct, capacity + 100.0 / 64.0);
    if (c.reaches) {
        EXPECT_GE(pct, capacity - 100.0 / 64.0);
    }
    // The rigid cap stops within one halving of the plate.
    std::string rigid = deck_text(c.deck);
    testsupport::replace_once(rigid, c.load.first, c.load.second);
    const Outcome r = run_deck(rigid);
    ASSERT_GE(r.status.size(), static_cast<std::size_t>(c.point));
    EXPECT_NEAR(solution_pct(r.status[static_cast<std::size_t>(c.point - 1)]), pct, 100.0 / 64.0);
    const std::vector<double> axial = axial_forces(o, c.point);
    ASSERT_EQ(axial.size(), static_cast<std::size_t>(c.piles));
    double sum = 0.0;
    for (const double f : axial) {
        EXPECT_LE(std::fabs(f), 500.0 + 0.005);
        sum += f;
    }
    // The fraction is printed to 0.01 %.
    EXPECT_NEAR(sum, pct / 100.0 * c.load_kn, 1e-4 * c.load_kn + 0.05);
}

const std::pair<std::string, std::string> NINE_AT_6000{"\n4000.0 0.0 -500.0", "\n6000.0 0.0 -500.0"};
const std::pair<std::string, std::string> SIX_AT_3600{"\n0 1 1.0 0 0.0 0.0 0 0 0 0 0\n", "\n1 1 3600.0 0 0.0 0.0 0 0 0 0 0\n"};

INSTANTIATE_TEST_SUITE_P(
    PlatePlateaus, PlatePastItsPiles,
    ::testing::Values(PastCase{"nine_on_a_stiff_plate", "plateau_nine_piles_3d.dat", "2.5", "3.0E9", NINE_AT_6000, 2, 9, 6000.0, true},
                      PastCase{"six_on_a_plate_of_one_metre", "capacity_plateau_six_3d.dat", "1.0", "3.0E7", SIX_AT_3600, 1, 6, 3600.0, true},
                      PastCase{"six_on_a_thin_plate", "capacity_plateau_six_3d.dat", "0.3", "3.0E7", SIX_AT_3600, 1, 6, 3600.0, true}),
    past_name);

}  // namespace
}  // namespace pilecap
