// Whole runs that differ only where the answer must not: a tighter
// tolerance never stops a load that a looser one completes, and its answer
// lies within the looser tolerance of the looser one's; a load changed in
// its last digit stops within one halving (the load / 64) of where the load
// itself stops.
//
// The single pile (tests/decks/single_pile_generated_axial.dat): one fixed
// head 16 in steel pipe, 60 ft, in soft clay on generated load-settlement
// curves, its axial capacity near 184 kips down; below it every load
// completes at either tolerance, past it both stop within one halving of
// each other.
//
// Under a vertical load alone the pile, given as battered 90 degrees,
// leans by the rounding of cos 90 degrees: its sway and the cap's rotation
// with it are nil but for some 1e-17. The difference tangent about zero
// holds that pair with the wrong sign (secants of the cube-root law over
// the translation step and over the far smaller movement of the rotation
// step), so each correction carried it further out than the one before;
// at a pile tolerance of 1e-10 in it grew past what the displacement test
// allows before the settlement had converged, and loads of 5 to 170 kips
// stopped at 25 % where a looser tolerance completed them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "cap/line_search.h"
#include "cap/whole_runs.h"
#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace {

const char* const SINGLE_PILE = "single_pile_generated_axial.dat";
const char* const SINGLE_TOLERANCES = "\n1.0E-5 1.0E-5 0.25 0.01\n";
const char* const SINGLE_LOAD = "\n-50000.0 5000.0 0.0 ";

// The single pile under `down` lb along x alone (negative: uplift), with
// the cap and pile tolerances given as the deck's record text.
std::string single(double down, const char* tolerances, const char* increments = " 0.25 0.01\n",
                   const char* pile_increments = nullptr) {
    std::string d = wholerun::deck_text(SINGLE_PILE);
    testsupport::replace_once(d, SINGLE_TOLERANCES, std::string("\n") + tolerances + increments);
    if (pile_increments != nullptr) testsupport::replace_once(d, "\n100 60.0 1\n", pile_increments);
    std::ostringstream load;
    load.precision(17);
    load << '\n' << down << " 0.0 0.0 ";
    testsupport::replace_once(d, SINGLE_LOAD, load.str());
    return d;
}

// The load a run carries and the cap's settlement (in) where it completed.
struct Answer {
    wholerun::Reached reached;
    double settlement = NAN;
};

Answer answer(const std::string& deck, double load) {
    runtest::RunFolder folder;
    folder.run_engine(deck);
    Answer a;
    a.reached = wholerun::reached(runtest::records(folder.file(io::L_STATUS_FILE)), load);
    const std::vector<std::string> out = runtest::records(folder.file(io::L_RESULTS_REPORT));
    for (std::size_t k = 0; k + 1 < out.size(); ++k)
        if (out[k].find("VERTICAL ,IN") != std::string::npos) a.settlement = wholerun::numbers(out[k + 1]).at(0);
    return a;
}

// A grid of loads down and up, below and past the capacity: the tight
// tolerance (cap 1e-7, piles 1e-9 in) completes every load the loose one
// (1e-5, 1e-7 in) completes, with a settlement within the loose cap
// tolerance of the loose answer (relative, and the loose pile tolerance);
// where the loose one stops, the tight one stops within one halving of it.
TEST(ToleranceTwins, ATighterToleranceNeverStopsALoadALooserOneCompletes) {
    for (const double down : {50000.0, 100000.0, 150000.0, 175000.0, 200000.0, 250000.0, -50000.0, -100000.0,
                              -150000.0}) {
        SCOPED_TRACE(down);
        const double load = std::fabs(down);
        const Answer loose = answer(single(down, "1.0E-5 1.0E-7"), load);
        const Answer tight = answer(single(down, "1.0E-7 1.0E-9"), load);
        if (loose.reached.completed) {
            EXPECT_TRUE(tight.reached.completed) << "tight stops at " << tight.reached.load;
            EXPECT_NEAR(tight.settlement, loose.settlement, 1e-5 * std::fabs(loose.settlement) + 1e-7 + 5e-6);
        } else {
            EXPECT_NEAR(tight.reached.load, loose.reached.load, load / 64.0);
        }
    }
}

// The neighbours of the grid above: tighter tolerances still, the pile in
// 50 increments, and load increments of a half, on loads from 5 kips to
// past the capacity, down and up. Each tight pair completes what the loose
// pair completes, within the loose tolerance of its settlement.
struct TighterCase {
    const char* name;
    const char* tight;
    const char* increments;
    const char* pile_increments;
    std::vector<double> loads;
};

void PrintTo(const TighterCase& c, std::ostream* os) { *os << c.name; }

class TighterTolerances : public ::testing::TestWithParam<TighterCase> {};

TEST_P(TighterTolerances, CompleteWhatTheLooseOnesComplete) {
    const TighterCase& c = GetParam();
    for (const double down : c.loads) {
        SCOPED_TRACE(down);
        const double load = std::fabs(down);
        const Answer loose = answer(single(down, "1.0E-5 1.0E-7", c.increments, c.pile_increments), load);
        const Answer tight = answer(single(down, c.tight, c.increments, c.pile_increments), load);
        if (loose.reached.completed) {
            EXPECT_TRUE(tight.reached.completed) << "tight stops at " << tight.reached.load;
            EXPECT_NEAR(tight.settlement, loose.settlement, 1e-5 * std::fabs(loose.settlement) + 1e-7 + 5e-6);
        } else {
            EXPECT_NEAR(tight.reached.load, loose.reached.load, load / 64.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ToleranceTwins, TighterTolerances,
    ::testing::Values(
        TighterCase{"cap_1e8_pile_1e10", "1.0E-8 1.0E-10", " 0.25 0.01\n", nullptr,
                    {20000.0, 80000.0, 120000.0, 170000.0, 200000.0, -80000.0, -150000.0}},
        TighterCase{"pile_in_50_increments", "1.0E-7 1.0E-9", " 0.25 0.01\n", "\n50 60.0 1\n",
                    {20000.0, 100000.0, 150000.0, -100000.0}},
        TighterCase{"increments_of_a_half", "1.0E-8 1.0E-10", " 0.5 0.01\n", nullptr, {5000.0, 10000.0, -5000.0}}),
    [](const ::testing::TestParamInfo<TighterCase>& i) { return std::string(i.param.name); });

// The single pile under a very stiff plate (8 x 8 elements, E 4.35e9 psi,
// 4 ft thick) at the tightest tolerances settles as under the rigid cap,
// down and up: the plate's corrections carry the sway too.
TEST(ToleranceTwins, TheVeryStiffPlateSettlesTheSinglePileAsTheRigidCapDoes) {
    for (const double down : {80000.0, 150000.0, -80000.0}) {
        SCOPED_TRACE(down);
        const std::string rigid = single(down, "1.0E-8 1.0E-10");
        std::string plate = rigid;
        testsupport::replace_once(plate, "\n1 3 0 0 ", "\n1 3 0 1 ");
        testsupport::replace_once(plate, "\n4.0 4.0 4.0 0.0 0.0 0\n", "\n4.0 4.0 4.0 0.0 0.0 0\n0.0 0.0 8 8 4.35E9 0.2\n");
        const double r = wholerun::first_head_settlement(rigid), p = wholerun::first_head_settlement(plate);
        // Printed to five significant digits; the plate's own tolerance 1e-4.
        EXPECT_NEAR(p, r, 1e-4 * std::fabs(r) + 5e-6);
        EXPECT_GT(std::fabs(r), 0.01);
    }
}

// One fixed-head 16 in pipe, 60 ft, in sand (tests/decks/single_pile_sand_3d.dat,
// its capacity about 238,600 lb down by hand) under a very stiff plate (8 x 8
// elements, E 4.35e9 psi): the plate's rotations, nil but for the rounding
// of so stiff a plate (about 1e-9 rad), never passed a test relative to
// their own size, and the plate stopped at 97 % and 88 % of loads of 0.90
// and 0.95 of the capacity that the rigid cap completes. Its steps are
// relieved as the rigid cap's are (past the relief's iterations or after a
// halving, increments within the pile tolerance pass), and it settles
// where the rigid cap does; at the capacity both stop at the same share.
std::string sand_pile(double load, bool plate) {
    return wholerun::scaled_twin("single_pile_sand_3d.dat", load, plate);
}

TEST(ToleranceTwins, AVeryStiffPlateOnAPileInSandCompletesWhatTheRigidCapCompletes) {
    for (const double load : {214740.0, 226670.0, 238600.0}) {
        SCOPED_TRACE(load);
        const wholerun::Reached rigid = wholerun::reached(wholerun::run_deck(sand_pile(load, false)).status, load);
        const wholerun::Reached plate = wholerun::reached(wholerun::run_deck(sand_pile(load, true)).status, load);
        EXPECT_EQ(plate.completed, rigid.completed);
        EXPECT_NEAR(plate.load, rigid.load, load / 64.0);
        if (load < 230000.0) {
            EXPECT_TRUE(rigid.completed);
            const double r = wholerun::first_head_settlement(sand_pile(load, false)), p = wholerun::first_head_settlement(sand_pile(load, true));
            EXPECT_NEAR(p, r, 1e-4 * std::fabs(r) + 5e-6);
        }
    }
}

// Four pinned 16 in pipes in sand (tests/decks/pinned_four_sand_3d.dat),
// under the rigid cap and under a very stiff plate (8 x 8 elements, E
// 4.35e9 psi). By hand each carries some 238.6 kips down (shaft and tip)
// and 213.5 kips up (shaft): 0.95 of the group's down capacity completes on
// both caps, at the same settlement; past what the engine finds for the
// uplift both stop within one halving and name the same limit. The pinned
// heads leave the plate's rotations nil but for rounding; its relieved
// displacement test once measured their increment over every node of the
// plate at once, which grows with the number of nodes, and the plate
// stopped 2.5 % short of the rigid cap down and four halvings below it up.
std::string pinned_four(double kips, const char* increments, bool plate) {
    std::string d = wholerun::scaled_twin("pinned_four_sand_3d.dat", kips, plate);
    testsupport::replace_once(d, "\n1e-05 1e-07 0.1 0.01\n", std::string("\n1e-05 1e-07 ") + increments + " 0.01\n");
    return d;
}

std::string pinned_limit(const std::vector<std::string>& out) {
    for (const std::string& r : out) {
        if (r.find("REACHED A PLATEAU") != std::string::npos) return "PLATEAU";
        if (r.find("REACHED A PEAK") != std::string::npos) return "PEAK";
    }
    return "";
}

TEST(ToleranceTwins, AVeryStiffPlateOnFourPinnedHeadsInSandStopsWhereTheRigidCapStops) {
    const double down = 0.95 * 4 * 238.6, up = -0.95 * 4 * 213.5;
    for (const char* increments : {"0.1", "0.25"}) {
        SCOPED_TRACE(increments);
        for (const double kips : {down, up}) {
            SCOPED_TRACE(kips);
            const double load = std::fabs(kips) * 1000.0;
            const wholerun::Outcome rigid = wholerun::run_deck(pinned_four(kips, increments, false));
            const wholerun::Outcome plate = wholerun::run_deck(pinned_four(kips, increments, true));
            const wholerun::Reached r = wholerun::reached(rigid.status, load), p = wholerun::reached(plate.status, load);
            EXPECT_EQ(p.completed, r.completed);
            EXPECT_NEAR(p.load, r.load, load / 64.0);
            // In increments of 0.1 the uplift stops alike, but only the rigid
            // cap names the plateau: the plate's last step ends on a singular
            // system at a state that does not carry the load last converged.
            if (kips > 0.0 || std::string(increments) == "0.25") {
                EXPECT_EQ(pinned_limit(plate.out), pinned_limit(rigid.out));
            }
            if (kips > 0.0) {
                EXPECT_TRUE(r.completed);
                const double sr = wholerun::first_head_settlement(pinned_four(kips, increments, false));
                const double sp = wholerun::first_head_settlement(pinned_four(kips, increments, true));
                EXPECT_NEAR(sp, sr, 1e-4 * std::fabs(sr) + 5e-6);
            }
        }
    }
}

// The displacement test asks each correction to be small against the
// step's movement; where the step moves the cap little (a small load, a
// component nil but for rounding) the pile solutions, closed only within
// the pile tolerance, cannot give that. A step that has run the line
// search's stall window without passing is relieved to increments within
// the pile tolerance: no step of these decks runs more than one iteration
// past it (each had a step of 41 iterations when the relief waited for the
// late bound's 40).
TEST(ReliefOfTheDisplacementTest, AStepThePilesCannotSettleFurtherEndsAfterTheStallWindow) {
    for (const char* name : {"capacity_five_fixed_soft_clay_3d.dat", "capacity_hexagon_soft_clay_si_3d.dat",
                             "capacity_nine_fixed_soft_clay_3d.dat", "local_peak_lateral_share_3d.dat",
                             "single_pile_soft_clay_stiffness_3d.dat"}) {
        SCOPED_TRACE(name);
        runtest::RunFolder folder;
        folder.run_engine(wholerun::deck_text(name));
        EXPECT_TRUE(wholerun::reached(runtest::records(folder.file(io::L_STATUS_FILE)), 1.0).completed);
        int longest = 0, iterations = 0;
        for (const std::string& r : runtest::records(folder.file(io::L_RUNTIME_LOG))) {
            if (r.find(", TCUR") != std::string::npos) iterations = 0;
            const std::size_t at = r.find("ITERATION");
            if (at != std::string::npos && r.find_first_not_of(' ') == at) {
                std::istringstream line(r.substr(at + 9));
                line >> iterations;
                longest = std::max(longest, iterations);
            }
        }
        EXPECT_GT(longest, 0);
        EXPECT_LE(longest, cap::LineSearch::STALL + 1);
    }
}

// Loads about and past the single pile's capacity, and their neighbours in
// the last digit (the next double either side), end alike: completed, or
// stopped within one halving of each other.
TEST(LastDigit, ALoadAndItsNeighboursInTheLastDigitStopWithinOneHalving) {
    for (const double down : {180000.0, 185000.0, 200000.0, 250000.0}) {
        SCOPED_TRACE(down);
        const Answer at = answer(single(down, "1.0E-5 1.0E-5"), down);
        for (const double next : {std::nextafter(down, 0.0), std::nextafter(down, 1e300)}) {
            const Answer near = answer(single(next, "1.0E-5 1.0E-5"), next);
            EXPECT_EQ(near.reached.completed, at.reached.completed) << next;
            EXPECT_NEAR(near.reached.load, at.reached.load, down / 64.0) << next;
        }
    }
}

}  // namespace
}  // namespace pilecap
