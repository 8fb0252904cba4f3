// Whole 3D runs of four piles in sand, API sand and silt layers (deck
// tests/decks/granular_group_3d.dat): a zero friction angle ends the run
// with its status and message, and the printed curves and the curve-data
// file cover every layer and pile. (That the deck's reports carry no
// undefined number and do not depend on the thread count is a row of the
// thread-identity table.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// The deck with the thread setting of its one load case replaced.
std::string deck_with_threads(int threads) {
    return testsupport::with_threads(
        runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/granular_group_3d.dat"), threads, 1);
}

struct BadFriction {
    const char* name;
    const char* row;      // the layer's value rows as the deck has them
    const char* zero;     // the same rows with phi = 0
    std::int32_t status;
    const char* message;  // end-of-run message on the runtime log
    const char* warning;  // first line of the criterion's warning
};

// The case as a failing test and the list of tests show it.
void PrintTo(const BadFriction& c, std::ostream* os) { *os << c.name; }

class BadFrictionRun : public ::testing::TestWithParam<BadFriction> {};

// A zero friction angle in a layer ends the run with its status, its warning
// and its message, and no undefined number reaches a report.
TEST_P(BadFrictionRun, EndsWithTheStatusAndItsMessage) {
    const BadFriction& b = GetParam();
    runtest::RunFolder folder;
    folder.write_names();
    std::string deck = deck_with_threads(2);
    testsupport::replace_all(deck, b.row, b.zero);
    runtest::write_file(folder.file(L_INPUT_DATA), deck);
    EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), b.status);
    const std::string log = runtest::read_file(folder.file(L_RUNTIME_LOG));
    EXPECT_NE(log.find(b.message), std::string::npos) << log;
    EXPECT_NE(log.find(b.warning), std::string::npos) << log;
    for (int line : {L_RESULTS_REPORT, L_ECHO_REPORT}) {
        const std::string text = runtest::read_file(folder.file(line));
        EXPECT_EQ(text.find("NaN"), std::string::npos);
        EXPECT_EQ(text.find("Infinity"), std::string::npos);
    }
}

const BadFriction BAD_FRICTION[] = {
    {"sand", "110.0 0.0 35.0", "110.0 0.0 0.0", 30, "SAND, THE FRICTION ANGLE IS ZERO",
     "THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT"},
    {"api_sand", "60.0 0.0 33.0", "60.0 0.0 0.0", 30, "SAND, THE FRICTION ANGLE IS ZERO",
     "THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT"},
    // The layer's first node sits on the boundary, where the lookup still
    // gives the friction angle of the layer above: the layer's own angle of
    // 0 stops it there, with the slope status and text.
    {"silt", "0.0 30.0 0.0", "0.0 0.0 0.0", 29, "SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE",
     "WARNING-------The Angle of the slope can not"},
};

INSTANTIATE_TEST_SUITE_P(Layers, BadFrictionRun, ::testing::ValuesIn(BAD_FRICTION),
                         [](const auto& info) { return std::string(info.param.name); });

// The same run with printed curves in the three layers and the curve-data
// file of its four piles: Table N names each criterion, the file holds the
// header and, per pile, the profile, p-y, axial and torsion blocks.
TEST(GranularRun, PrintedCurvesAndCurveDataFile) {
    runtest::RunFolder folder;
    folder.write_names();
    std::string deck = deck_with_threads(2);
    testsupport::replace_once(deck, "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "1 3 0 0 0 1 1 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 1 0");
    testsupport::replace_once(deck, "* PILES WITH GENERATED LOAD-SETTLEMENT",
                              "* P-Y CURVE PRINT REQUESTS\n3\n1 5.0\n0\n2 20.0\n2\n0.1 0.5\n3 40.0\n0\n"
                              "* PILES WITH GENERATED LOAD-SETTLEMENT");
    deck += "* CURVE EXPORT\n5 1 0\n3\n0.0\n0.2\n1.0\n";
    runtest::write_file(folder.file(L_INPUT_DATA), deck);
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    const std::string echo = runtest::read_file(folder.file(L_ECHO_REPORT));
    EXPECT_NE(echo.find("* TABLE N *   PRINTED P-Y CURVES"), std::string::npos);
    for (const char* name : {"USING SAND CRITERIA", "USING API SAND CRITERIA", "USING SILT CRITERIA"})
        EXPECT_NE(echo.find(name), std::string::npos) << name;
    EXPECT_EQ(echo.find("NaN"), std::string::npos);
    const std::vector<std::string> rec = runtest::records(folder.file(24));
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec[0], "         4         3         1");
    // Per pile: profile 1 + 1 + 1 + 3 + 2 x 5; p-y 1 + 6 x 2 + 6 x 5 points
    // (the head at the ground has the half division below it); axial and
    // torsion 1 + 6 x 2 + 6 x 19.
    const std::size_t per_pile = 16 + (13 + 30) + 2 * (13 + 114);
    EXPECT_EQ(rec.size(), 1 + 4 * per_pile);
    for (int pile = 1; pile <= 4; ++pile) {
        const std::size_t at = 1 + (pile - 1) * per_pile;
        ASSERT_LT(at + 16, rec.size());
        EXPECT_EQ(rec[at], "         " + std::to_string(pile) + "         5         0");
        EXPECT_EQ(rec[at + 16], "         " + std::to_string(pile) + "         6         1");
    }
}

}  // namespace
}  // namespace pilecap
