// Whole runs of piles whose ground (head plus stick-up) is or is not the top
// of the soil: a pile whose ground lies elsewhere is named on the results
// report and the log with both depths, in 2D and 3D, in English and SI
// units; a pile whose ground is the top of the soil, with no stick-up or
// with a head below the ground and a negative stick-up, is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/deck_runs.h"
#include "support/layers.h"

namespace {

std::string deck(const std::string& name) {
    return testsupport::read_file(std::filesystem::path(PILECAP_TEST_DIR) / "physics" / "decks" / (name + ".dat"));
}

// The records of a file that name a pile's ground, each after the heading
// "**** WARNING ****" on the record before it.
std::vector<std::string> ground_warnings(const std::vector<std::string>& records) {
    std::vector<std::string> found;
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (records[k].find("GROUND (HEAD + STICK-UP)") == std::string::npos) continue;
        EXPECT_TRUE(k > 0 && records[k - 1] == "                             **** WARNING ****") << records[k];
        found.push_back(records[k]);
    }
    return found;
}

struct GroundCase {
    const char* label;
    const char* deck;
    const char* from;  // the second pile's head record in the deck
    const char* to;    // ... as this case has it
    const char* warning;  // the record naming pile 2, empty when none is due
};

// The case as a failing test and the list of tests show it.
void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.label; }

// Pile 2 of each deck stands at x = 0 with no stick-up over soil whose top is
// at x = 0. A stick-up of 1.5 ft (0.6 m) puts its ground below the top of
// the soil; a head 2 ft (0.6 m) down with the stick-up -2 ft (-0.6 m) puts
// it back there.
const GroundCase CASES[] = {
    {"english_3d_stick_up", "units_twin_3d", "\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n", "\n0.0 0.0 0.0 0.0 90.0 0.0 1.5\n",
     "     PILE     2: GROUND (HEAD + STICK-UP) AT X =     1.500 FT, TOP OF THE SOIL AT X =     0.000 FT"},
    {"si_3d_stick_up", "units_twin_si_3d", "\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n", "\n0.0 0.0 0.0 0.0 90.0 0.0 0.6\n",
     "     PILE     2: GROUND (HEAD + STICK-UP) AT X =     0.600  M, TOP OF THE SOIL AT X =     0.000  M"},
    {"english_2d_head_below_ground", "units_twin_2d", "\n0.0 0.0 0.0 0.0\n", "\n2.0 0.0 0.0 0.0\n",
     "     PILE     2: GROUND (HEAD + STICK-UP) AT X =     2.000 FT, TOP OF THE SOIL AT X =     0.000 FT"},
    {"si_2d_stick_up", "units_twin_si_2d", "\n0.0 0.0 0.0 0.0\n", "\n0.0 0.0 0.0 0.6\n",
     "     PILE     2: GROUND (HEAD + STICK-UP) AT X =     0.600  M, TOP OF THE SOIL AT X =     0.000  M"},
    {"english_3d_negative_stick_up", "units_twin_3d", "\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n",
     "\n2.0 0.0 0.0 0.0 90.0 0.0 -2.0\n", ""},
    {"si_2d_negative_stick_up", "units_twin_si_2d", "\n0.0 0.0 0.0 0.0\n", "\n0.6 0.0 0.0 -0.6\n", ""},
};

class PileGround : public ::testing::TestWithParam<GroundCase> {};

TEST_P(PileGround, WarnedOnResultsReportAndLogWhenNotTheTopOfTheSoil) {
    const GroundCase& c = GetParam();
    const testsupport::DeckRun run = testsupport::run_deck(testsupport::replaced(deck(c.deck), c.from, c.to));
    EXPECT_EQ(run.status, 0);
    for (const char* file : {"run.out", "run.log"}) {
        const std::vector<std::string> found = ground_warnings(run.file(file));
        if (*c.warning == '\0') {
            EXPECT_TRUE(found.empty()) << file << ": " << (found.empty() ? "" : found[0]);
            continue;
        }
        // Pile 2 alone, once.
        ASSERT_EQ(found.size(), 1u) << file;
        EXPECT_EQ(found[0], c.warning) << file;
    }
    // The record after the warning says what it means.
    if (*c.warning != '\0') {
        const auto& out = run.file("run.out");
        for (std::size_t k = 0; k + 1 < out.size(); ++k) {
            if (out[k] == c.warning) {
                EXPECT_EQ(out[k + 1],
                          "     ITS P-Y AND AXIAL CURVES COUNT DEPTHS BELOW ITS OWN GROUND, NOT BELOW THE TOP OF THE SOIL");
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Echo, PileGround, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.label); });

// The soil's top moved down to x = 0.2 m: piles 1 and 3 (heads at 0, no
// stick-up) are named; pile 2, with its head at 0.3 m and a stick-up of
// -0.1 m, has its ground at 0.19999999999999998, the top of the soil within a
// rounding of the input, and is not.
TEST(PileGroundRun, GroundWithinARoundingOfTheSoilTopIsNotWarned) {
    std::string d = deck("units_twin_si_2d");
    testsupport::replace_once(d, "\n0.0 3.23088\n", "\n0.2 3.23088\n");
    testsupport::replace_once(d, "\n0.0 0.0 0.0 0.0\n", "\n0.3 0.0 0.0 -0.1\n");
    const testsupport::DeckRun run = testsupport::run_deck(d);
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> found = ground_warnings(run.file("run.out"));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], "     PILE     1: GROUND (HEAD + STICK-UP) AT X =     0.000  M, TOP OF THE SOIL AT X =     0.200  M");
    EXPECT_EQ(found[1], "     PILE     3: GROUND (HEAD + STICK-UP) AT X =     0.000  M, TOP OF THE SOIL AT X =     0.200  M");
}

// A pile on its own user p-y set reads the set at the x of its nodes, not
// at depths below its ground: with the top of the soil moved down to 2 ft,
// the warning names the pile and says that only its axial curves count
// depths below its own ground.
TEST(PileGroundRun, PileOnItsOwnUserCurvesIsWarnedForItsAxialCurvesOnly) {
    std::string d = deck("user_curve_pile_2d");
    testsupport::replace_once(d, "\n0.0 80.0\n", "\n2.0 80.0\n");
    const testsupport::DeckRun run = testsupport::run_deck(d);
    EXPECT_EQ(run.status, 0);
    for (const char* file : {"run.out", "run.log"}) {
        const auto& records = run.file(file);
        const std::vector<std::string> found = ground_warnings(records);
        ASSERT_EQ(found.size(), 1u) << file;
        EXPECT_EQ(found[0], "     PILE     1: GROUND (HEAD + STICK-UP) AT X =     0.000 FT, TOP OF THE SOIL AT X =     2.000 FT");
        std::size_t k = 0;
        while (k < records.size() && records[k] != found[0]) ++k;
        ASSERT_LT(k + 2, records.size()) << file;
        EXPECT_EQ(records[k + 1], "     ITS AXIAL CURVES COUNT DEPTHS BELOW ITS OWN GROUND, NOT BELOW THE TOP OF THE SOIL;");
        EXPECT_EQ(records[k + 2], "     ITS OWN USER P-Y CURVES ARE READ AT THE X OF ITS NODES");
    }
}

}  // namespace
