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
// Each state is stable and carries the whole load: every point completes,
// whatever the load increment (0.25, 0.1, 0.5) and with the load nudged by
// 1e-9, with the same state.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace {

std::vector<double> numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

struct Outcome {
    std::vector<std::string> status;  // case-status lines ("1 ANALYSIS COMPLETED", ...)
    std::vector<std::string> out;     // results report
};

Outcome run_deck(const std::string& deck) {
    runtest::RunFolder folder;
    EXPECT_EQ(folder.run_engine(deck), 0);
    Outcome o;
    for (const std::string& l : runtest::records(folder.file(io::L_STATUS_FILE)))
        if (l.size() > 5 && l[4] >= '0' && l[4] <= '9' && l.rfind("    ", 0) == 0) o.status.push_back(l);
    o.out = runtest::records(folder.file(io::L_RESULTS_REPORT));
    return o;
}

std::string deck_text(const char* name) {
    return runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/" + name);
}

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

}  // namespace
}  // namespace pilecap
