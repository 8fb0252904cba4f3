// Whole runs of one pile with generated load-settlement curves whose section
// has no positive axial stiffness EA or diameter. The movement of every pile
// increment is its force over EA and the tip movements of the Q-w curve are
// fractions of the diameter, so such a section must end the run with an
// input error naming the curve and the pile (or, for the diameter, the
// section's line), before any non-finite value reaches a report; the valid
// section completes.
//
// Deck tests/decks/single_pile_generated_axial.dat: one 60 ft steel pipe
// 16 in x 0.5 in (A = 24.35 in^2, E = 29e6 psi) in soft clay, one load case.
#include <gtest/gtest.h>

#include <string>

#include "model/run_status.h"
#include "pilecap.h"
#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// The section's geometry record (diameter first) and property record (area
// second, Young's modulus ninth); each case replaces these values.
constexpr const char* GEOMETRY_RECORD = "16.0 15.0 0.0 0.0 0.0 0.0 0.0 0.0";
constexpr const char* SECTION_RECORD =
    "11.2E6 24.35 731.9 731.9 0.0 1.640E10 0.0 0.0 29.0E6 0.0 50.27 0 0.0 0.0 0";

struct StiffnessCase {
    const char* name;
    const char* diameter;
    const char* area;
    const char* modulus;
    int status;
    const char* fault;  // the detail line of a refused section, from its item on
};
void PrintTo(const StiffnessCase& c, std::ostream* os) { *os << c.name; }

// A section of area 0 is found by the curve generation; one without a
// diameter, or whose Young's modulus is not above 0, is refused by the
// reader already, at its geometry or properties line.
constexpr const char* EA_FAULT = "    LOAD-SETTLEMENT CURVE 1 OF PILE 1: AXIAL STIFFNESS EA IS NOT GREATER THAN ZERO";
constexpr const char* D_ZERO = "LINE 42, SECTION CROSS SECTIONS, DIAMETER OF CROSS SECTION 1: 0 IS NOT GREATER THAN ZERO";
constexpr const char* D_NEGATIVE = "LINE 42, SECTION CROSS SECTIONS, DIAMETER OF CROSS SECTION 1: -1 IS NOT GREATER THAN ZERO";
constexpr const char* E_ZERO = "LINE 43, SECTION CROSS SECTIONS, YOUNG'S MODULUS OF CROSS SECTION 1: 0 IS NOT ABOVE 0";
constexpr const char* E_NEGATIVE = "LINE 43, SECTION CROSS SECTIONS, YOUNG'S MODULUS OF CROSS SECTION 1: -2.9e+07 IS NEGATIVE";
constexpr const char* E_TINY = "LINE 43, SECTION CROSS SECTIONS, YOUNG'S MODULUS OF CROSS SECTION 1: -1e-30 IS NEGATIVE";

const StiffnessCase CASES[] = {
    {"ValidSection", "16.0", "24.35", "29.0E6", ST_OK, ""},
    {"ZeroModulus", "16.0", "24.35", "0.0", ST_INPUT_INVALID, E_ZERO},
    {"NegativeModulus", "16.0", "24.35", "-29.0E6", ST_INPUT_INVALID, E_NEGATIVE},
    {"ZeroArea", "16.0", "0.0", "29.0E6", ST_INPUT_INVALID, EA_FAULT},
    {"TinyAreaWithNegativeTinyModulus", "16.0", "1.0E-30", "-1.0E-30", ST_INPUT_INVALID, E_TINY},
    {"ZeroDiameter", "0.0", "24.35", "29.0E6", ST_INPUT_INVALID, D_ZERO},
    {"NegativeDiameter", "-1.0", "24.35", "29.0E6", ST_INPUT_INVALID, D_NEGATIVE},
};

std::string deck_for(const StiffnessCase& c) {
    std::string deck =
        runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/single_pile_generated_axial.dat");
    const std::string record = std::string("11.2E6 ") + c.area + " 731.9 731.9 0.0 1.640E10 0.0 0.0 " + c.modulus +
                               " 0.0 50.27 0 0.0 0.0 0";
    const auto at = deck.find(SECTION_RECORD);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) deck.replace(at, std::string(SECTION_RECORD).size(), record);
    const auto geo = deck.find(GEOMETRY_RECORD);
    EXPECT_NE(geo, std::string::npos);
    if (geo != std::string::npos) deck.replace(geo, 4, c.diameter);  // "16.0"
    return deck;
}

class GeneratedAxialRun : public ::testing::TestWithParam<StiffnessCase> {};

TEST_P(GeneratedAxialRun, StiffnessOfTheSectionDecidesTheRun) {
    const StiffnessCase& c = GetParam();
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), deck_for(c));
    EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), c.status);

    const std::string log = runtest::read_file(folder.file(L_RUNTIME_LOG));
    if (c.status == ST_OK) {
        EXPECT_NE(log.find("ANALYSIS COMPLETED"), std::string::npos) << log;
        EXPECT_EQ(log.find("LOAD-SETTLEMENT CURVE 1 OF PILE 1: "), std::string::npos) << log;
    } else {
        EXPECT_NE(log.find("INPUT VALUE OUT OF RANGE"), std::string::npos) << log;
        EXPECT_NE(log.find(c.fault), std::string::npos) << log;
    }
    for (int line = 6; line <= 28; ++line) {
        const std::string text = runtest::read_file(folder.file(line));
        EXPECT_EQ(text.find("NaN"), std::string::npos) << runtest::role(line);
        EXPECT_EQ(text.find("Infinity"), std::string::npos) << runtest::role(line);
    }
}

INSTANTIATE_TEST_SUITE_P(Sections, GeneratedAxialRun, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilecap
