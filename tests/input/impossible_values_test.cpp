// Values that no soil, section or control of a deck can take, each a
// one-line slip of a small deck: refused at its own line (run status 46),
// with the value named; and the slips that are only warned of.
#include <ostream>
#include <gtest/gtest.h>

#include "deck_reader.h"
#include "model/run_status_state.h"
#include "support/layers.h"

namespace impossible_values {

using namespace inputtest;
using namespace pilecap;

struct Slip {
    const char* label;
    const char* deck;  // deck file the slip is made in
    const char* from;  // a line of the deck
    const char* to;    // the line with the slip
    const char* item;  // the item and value the message must name
    const char* section;
};
void PrintTo(const Slip& c, std::ostream* os) { *os << c.label; }

const char* const D2 = "input_2d_english.dat";
const char* const D3 = "input_3d_si.dat";

const Slip SLIPS[] = {
    // Moments of inertia: a negative one is no inertia (0 asks for the
    // solid section's and is accepted).
    {"iz_negative", D2, "11.2E6 36.9 2549. 2549. 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0",
     "11.2E6 36.9 -3136.9 2549. 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0",
     "MOMENT OF INERTIA IZ OF CROSS SECTION 1: -3136.9 IS NEGATIVE", "CROSS SECTIONS"},
    {"iz_negative_tapered_bottom", D2, "1.0E6 314 8000 8000 0 16000 5.0E6 1.0E5 3.0E6 0 62.8 0 0",
     "1.0E6 314 -8000 8000 0 16000 5.0E6 1.0E5 3.0E6 0 62.8 0 0",
     "MOMENT OF INERTIA IZ OF CROSS SECTION 2 AT ITS BOTTOM: -8000 IS NEGATIVE", "CROSS SECTIONS"},
    {"iy_negative_3d", D3, "1.0e7 90000 3.0e9 3.0e9 0 4.0e9 100 50 2.0e8 0 2000 0 90 45 0",
     "1.0e7 90000 3.0e9 -3.0e9 0 4.0e9 100 50 2.0e8 0 2000 0 90 45 0",
     "MOMENT OF INERTIA IY OF CROSS SECTION 2: -3e+09 IS NEGATIVE", "CROSS SECTIONS"},
    {"iz_negative_nonlinear_3d", D3, "600 282743 6.36e9 6.36e9 1.0e10 500 300 25e6 1885",
     "600 282743 -6.36e9 6.36e9 1.0e10 500 300 25e6 1885",
     "MOMENT OF INERTIA IZ OF CROSS SECTION 1: -6.36e+09 IS NEGATIVE", "CROSS SECTIONS"},
    // Diameters: every soil resistance scales with one.
    {"diameter_zero", D2, "24.0 23.0 0 0 0 0 0 0", "0 23.0 0 0 0 0 0 0",
     "DIAMETER OF CROSS SECTION 1: 0 IS NOT GREATER THAN ZERO", "CROSS SECTIONS"},
    {"diameter_negative_tapered_bottom", D2, "20 0 0 0 0 0 0 0", "-20 0 0 0 0 0 0 0",
     "DIAMETER AT THE BOTTOM OF CROSS SECTION 2: -20 IS NEGATIVE", "CROSS SECTIONS"},
    {"diameter_zero_nonlinear_3d", D3, "600 282743 6.36e9 6.36e9 1.0e10 500 300 25e6 1885",
     "0 282743 6.36e9 6.36e9 1.0e10 500 300 25e6 1885",
     "EQUIVALENT DIAMETER OF CROSS SECTION 1: 0 IS NOT GREATER THAN ZERO", "CROSS SECTIONS"},
    {"diameter_zero_box_3d", D3, "500 0 500 500 400 400 0 0", "0 0 500 500 400 400 0 0",
     "DIAMETER OF CROSS SECTION 2: 0 IS NOT GREATER THAN ZERO", "CROSS SECTIONS"},
    // Soil values: magnitudes under every criterion.
    {"unit_weight_negative", D2, "110. 288. 0 0 0 0.02 0.5 288. 0", "-110. 288. 0 0 0 0.02 0.5 288. 0",
     "UNIT WEIGHT OF ROW 1 OF SOIL LAYER 1: -110 IS NEGATIVE", "SOIL LAYERS"},
    {"cohesion_negative", D2, "115. 576. 0 0 0 0.01 0.5 576. 1440.", "115. -576. 0 0 0 0.01 0.5 576. 1440.",
     "COHESION OF ROW 2 OF SOIL LAYER 1: -576 IS NEGATIVE", "SOIL LAYERS"},
    {"cohesion_negative_si", D3, "18 40 0 0 0 0.01", "18 -40 0 0 0 0.01",
     "COHESION OF ROW 2 OF SOIL LAYER 1: -40 IS NEGATIVE", "SOIL LAYERS"},
    {"subgrade_modulus_negative", D2, "110. 288. 0 0 0 0.02 0.5 288. 0", "110. 288. 0 -20 0 0.02 0.5 288. 0",
     "SUBGRADE MODULUS K OF ROW 1 OF SOIL LAYER 1: -20 IS NEGATIVE", "SOIL LAYERS"},
    {"e50_negative", D2, "115. 576. 0 0 0 0.01 0.5 576. 1440.", "115. 576. 0 0 0 -0.01 0.5 576. 1440.",
     "E50 OF ROW 2 OF SOIL LAYER 1: -0.01 IS NEGATIVE", "SOIL LAYERS"},
    {"unit_weight_negative_second_layer", D2, "120. 1500. 30.", "-120. 1500. 30.",
     "UNIT WEIGHT OF ROW 1 OF SOIL LAYER 2: -120 IS NEGATIVE", "SOIL LAYERS"},
    // Weak rock: column 2 is the rock strength and column 6 krm.
    {"rock_strength_negative", "stiff_clay_weak_rock_3d.dat", "140.0 500.0 0.0 0.0 50000.0 0.0005 50.0 0.0 0.0",
     "140.0 -500.0 0.0 0.0 50000.0 0.0005 50.0 0.0 0.0", "ROCK STRENGTH OF ROW 1 OF SOIL LAYER 2: -500 IS NEGATIVE",
     "SOIL LAYERS"},
    {"krm_negative", "stiff_clay_weak_rock_3d.dat", "140.0 500.0 0.0 0.0 50000.0 0.0005 50.0 0.0 0.0",
     "140.0 500.0 0.0 0.0 50000.0 -0.0005 50.0 0.0 0.0", "KRM OF ROW 1 OF SOIL LAYER 2: -5e-04 IS NEGATIVE",
     "SOIL LAYERS"},
    // Tolerances: a convergence test against a negative one never passes.
    {"cap_tolerance_negative", D2, "1.0E-5 1.0E-5 0.25 0.0625", "-0.5 1.0E-5 0.25 0.0625",
     "CAP TOLERANCE OF LOAD CASE 1: -0.5 IS NEGATIVE", "LOAD CASES"},
    {"pile_tolerance_negative_case_two", D2, "1.0E-4 1.0E-4 1.0 0.1", "1.0E-4 -2.5 1.0 0.1",
     "PILE TOLERANCE OF LOAD CASE 2: -2.5 IS NEGATIVE", "LOAD CASES"},
    {"alternative_deflection_tolerance_negative", D2, "2 5 1.5 1 0.01 0.001 0 0 0 1 2",
     "2 5 1.5 1 -0.01 0.001 0 0 0 1 2", "ALTERNATIVE DEFLECTION TOLERANCE OF LOAD CASE 1: -0.01 IS NEGATIVE",
     "LOAD CASES"},
    {"combination_pile_tolerance_negative", D2, "1e-5 1e-5 1.0 0.1", "1e-5 -2 1.0 0.1",
     "PILE TOLERANCE OF LOAD COMBINATION 1: -2 IS NEGATIVE", "LOAD COMBINATIONS"},
    {"combination_rotation_tolerance_negative", D2, "2 1 0 0.0 0.0 0 0 0", "2 1 1 0.0 -0.5 0 0 0",
     "ALTERNATIVE ROTATION TOLERANCE OF LOAD COMBINATION 1: -0.5 IS NEGATIVE", "LOAD COMBINATIONS"},
    // Iteration limits: each loop needs one iteration at least.
    {"cap_iteration_limit_zero", D2, "1 0 0 1 0 100 100", "1 0 0 1 0 0 100",
     "CAP ITERATION LIMIT OF LOAD CASE 1: 0 IS BELOW 1", "LOAD CASES"},
    {"pile_iteration_limit_zero_case_two", D2, "2 0 0 1 0 50 50", "2 0 0 1 0 50 0",
     "PILE ITERATION LIMIT OF LOAD CASE 2: 0 IS BELOW 1", "LOAD CASES"},
    {"cap_iteration_limit_negative_case_two", D2, "2 0 0 1 0 50 50", "2 0 0 1 0 -3 50",
     "CAP ITERATION LIMIT OF LOAD CASE 2: -3 IS BELOW 1", "LOAD CASES"},
    // Multipliers of a pile row: the soil's modulus is divided by the
    // y-multiplier and its resistance scaled by the p-multiplier, so a
    // y-multiplier of 0 or less, or a p-multiplier below 0, is a soil that
    // pushes the pile the way it moves (or none with an infinite modulus).
    {"y_multiplier_negative_2d", D2, "0 3.0 0.8 1.0 1.0", "0 3.0 0.8 -1.0 1.0",
     "Y-MULTIPLIER OF PILE GROUP 1: -1 IS NOT ABOVE 0", "PILE GROUPS"},
    {"y_multiplier_zero_2d_row_two", D2, "5.0E6 3.0 1.0 1.0 1.0", "5.0E6 3.0 1.0 0 1.0",
     "Y-MULTIPLIER OF PILE GROUP 2: 0 IS NOT ABOVE 0", "PILE GROUPS"},
    {"p_multiplier_negative_2d", D2, "0 3.0 0.8 1.0 1.0", "0 3.0 -1 1.0 1.0",
     "P-MULTIPLIER OF PILE GROUP 1: -1 IS NEGATIVE", "PILE GROUPS"},
    {"y_multiplier_along_y_negative_3d", D3, "0 0 1 1 1 1 1", "0 0 1 -1 1 1 1",
     "Y-MULTIPLIER ALONG Y OF PILE GROUP 1: -1 IS NOT ABOVE 0", "PILE GROUPS"},
    {"y_multiplier_along_y_zero_3d", D3, "0 0 1 1 1 1 1", "0 0 1 0 1 1 1",
     "Y-MULTIPLIER ALONG Y OF PILE GROUP 1: 0 IS NOT ABOVE 0", "PILE GROUPS"},
    {"p_multiplier_along_y_negative_3d", D3, "0 8000 1 1 1 1 1", "0 8000 -1 1 1 1 1",
     "P-MULTIPLIER ALONG Y OF PILE GROUP 2: -1 IS NEGATIVE", "PILE GROUPS"},
    // Factors along depth of set 1, which pile row 1 uses.
    {"y_factor_zero_used_set", D2, "5 0.5 1", "5 0.5 0",
     "Y-FACTOR OF POINT 2 OF FACTOR SET 1: 0 IS NOT ABOVE 0", "REDUCTION FACTORS ALONG DEPTH"},
    {"p_factor_negative_used_set", D2, "5 0.5 1", "5 -0.5 1",
     "P-FACTOR OF POINT 2 OF FACTOR SET 1: -0.5 IS NEGATIVE", "REDUCTION FACTORS ALONG DEPTH"},
    // A 2D row of three piles with group reduction option 3: its spacing
    // sets its factors.
    {"spacing_zero_row_of_three", D2, "0 3.0 0.8 1.0 1.0", "0 0 0.8 1.0 1.0",
     "SPACING OF PILE GROUP 1: 0 FOR A ROW OF 3 PILES", "PILE GROUPS"},
};

class ImpossibleValue : public ::testing::TestWithParam<Slip> {};

TEST_P(ImpossibleValue, RefusedAtItsLineNamingTheValue) {
    const Slip& s = GetParam();
    const std::string deck = replace_line(deck_text(s.deck), s.from, s.to);
    const int line = line_of(deck, s.to);
    ASSERT_GT(line, 0);
    DeckRun run;
    EXPECT_EQ(run.read(deck), ST_INPUT_INVALID) << input_error_message;
    const std::string& m = input_error_message;
    EXPECT_NE(m.find("deck.dat, LINE " + std::to_string(line) + ","), std::string::npos) << m;
    EXPECT_NE(m.find(std::string("SECTION ") + s.section + ","), std::string::npos) << m;
    EXPECT_NE(m.find(s.item), std::string::npos) << m;
}

INSTANTIATE_TEST_SUITE_P(Input, ImpossibleValue, ::testing::ValuesIn(SLIPS),
                         [](const auto& info) { return std::string(info.param.label); });

// A record cut short runs on into the next line, where a value fails to
// read: the message names the record's own line and the line it ran on to.
TEST(ImpossibleValue, ARecordCutShortIsNamedAtItsOwnLine) {
    const std::string deck = replace_line(deck_text(D2), "1.0E-5 1.0E-5 0.25 0.0625", "1.0E-5 1.0E-5 0.25");
    DeckRun run;
    EXPECT_EQ(run.read(deck), ST_INPUT_READ_ERROR);
    const std::string& m = input_error_message;
    EXPECT_NE(m.find("deck.dat, LINE 19, SECTION LOAD CASES, LOAD CASE TOLERANCES: A VALUE MAY BE MISSING ON THIS "
                     "LINE: THE RECORD RAN ON TO LINE 20, UNREADABLE VALUE"),
              std::string::npos)
        << m;
}

// A row of soil values short of one value takes the first value of the
// next row, and that row runs into the next section's header: the message
// names the header's line and says that a record before it is missing or
// cut short. The same row cut short at the end of the section runs on into
// the header: its own line is named.
TEST(ImpossibleValue, AHeaderMetWhereARecordWasDueIsNamed) {
    const std::string hint =
        "UNREADABLE VALUE (cannot read '*' as a real number), A SECTION HEADER: A RECORD OR A SECTION BEFORE IT "
        "IS MISSING OR CUT SHORT";
    // The rows' first value, which the row cut short takes as its friction
    // angle, is one a friction angle may be.
    std::string deck = deck_text(D2);
    deck = replace_line(deck, "120. 1500. 30.", "60. 1500. 30.");
    deck = replace_line(deck, "120. 1500. 30.", "60. 1500. 30.");
    const int header = line_of(deck, "* P-Y CURVE PRINT REQUESTS");
    ASSERT_GT(header, 0);
    DeckRun first_row;
    EXPECT_EQ(first_row.read(replace_line(deck, "60. 1500. 30.", "60. 1500.")), ST_INPUT_READ_ERROR);
    EXPECT_NE(input_error_message.find("LINE " + std::to_string(header) + ", SECTION SOIL LAYERS, SOIL LAYER VALUES: " +
                                       hint),
              std::string::npos)
        << input_error_message;
    // The last row of the layer: replace the second of the two equal rows.
    std::string last = deck;
    const std::string row = "60. 1500. 30.\n";
    last.replace(last.find(row, last.find(row) + 1), row.size(), "60. 1500.\n");
    DeckRun last_row;
    EXPECT_EQ(last_row.read(last), ST_INPUT_READ_ERROR);
    EXPECT_NE(input_error_message.find("LINE " + std::to_string(header - 1) +
                                       ", SECTION SOIL LAYERS, SOIL LAYER VALUES: A VALUE MAY BE MISSING ON THIS LINE: "
                                       "THE RECORD RAN ON TO LINE " +
                                       std::to_string(header) + ", " + hint),
              std::string::npos)
        << input_error_message;
}

// The neighbours that stand: an inertia of 0 (the solid section's is
// computed), a tapered section ending in a point (bottom diameter 0),
// tolerances of 0 and iteration limits of 1.
TEST(ImpossibleValue, ZeroInertiaPointedTaperZeroToleranceAndOneIterationAreRead) {
    std::string deck = deck_text(D2);
    deck = replace_line(deck, "20 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0");
    deck = replace_line(deck, "11.2E6 36.9 2549. 2549. 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0",
                        "11.2E6 36.9 0 0 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0");
    deck = replace_line(deck, "1.0E-5 1.0E-5 0.25 0.0625", "0 0 0.25 0.0625");
    deck = replace_line(deck, "1 0 0 1 0 100 100", "1 0 0 1 0 1 1");
    DeckRun run;
    EXPECT_EQ(run.read(deck), 0) << input_error_message;
}

// The z pair of a 3D row is used only with group reduction option 2 or 4:
// there a y-multiplier along z of 0 is refused at its line; with option 0
// (the deck's) it is read and not used, and stands. A p-multiplier or a
// p-factor of 0 (no lateral soil), a y-factor of 0 in a set no pile uses,
// and a spacing of 0 for a row of one pile stand too.
TEST(ImpossibleValue, MultipliersAlongZCountOnlyWhereTheRunUsesThem) {
    const std::string deck = deck_text(D3);
    const char* control = "2 3 3 1 0 0 1 0 1 1 0 0 -5 0 1 1 0 1 1 1 0 0 1 1";
    const std::string z_zero = replace_line(deck, "0 0 1 1 1 1 1", "0 0 1 1 1 0 1");
    DeckRun unused;
    EXPECT_EQ(unused.read(z_zero), 0) << input_error_message;
    const std::string option_two = replace_line(z_zero, control, "2 3 3 1 0 0 1 2 1 1 0 0 -5 0 1 1 0 1 1 1 0 0 1 1");
    DeckRun used;
    EXPECT_EQ(used.read(option_two), ST_INPUT_INVALID);
    EXPECT_NE(input_error_message.find("LINE " + std::to_string(line_of(option_two, "0 0 1 1 1 0 1")) +
                                       ", SECTION PILE GROUPS, Y-MULTIPLIER ALONG Z OF PILE GROUP 1: 0 IS NOT ABOVE 0"),
              std::string::npos)
        << input_error_message;
}

TEST(ImpossibleValue, NoLateralSoilAndUnusedFactorsStand) {
    std::string deck = deck_text(D2);
    deck = replace_line(deck, "0 3.0 0.8 1.0 1.0", "0 3.0 0 1.0 1.0");
    deck = replace_line(deck, "5 0.5 1", "5 0 1");
    deck = replace_line(deck, "2 1 1", "2 1 0");
    deck = replace_line(deck, "5.0E6 3.0 1.0 1.0 1.0", "5.0E6 0 1.0 1.0 1.0");
    DeckRun run;
    EXPECT_EQ(run.read(deck), 0) << input_error_message;
}

// A last length section that ends above the pile's tip is analysed as
// reaching down to it: read, with a warning on the log naming the set, the
// section and both depths (in the deck's unit).
TEST(ImpossibleValue, ALengthSectionShortOfTheTipIsWarnedOf) {
    DeckRun run;
    EXPECT_EQ(run.read(replace_line(deck_text(D2), "20.0 40.0 2", "20.0 35.0 2")), 0) << input_error_message;
    const std::string log = run.log();
    EXPECT_NE(log.find("**** WARNING ****"), std::string::npos) << log;
    EXPECT_NE(log.find("SECTION  2 OF PROPERTY SET  1 ENDS AT    35.000 FT, ABOVE THE PILE TIP AT    40.000 FT:"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("ITS CROSS SECTION IS TAKEN DOWN TO THE TIP."), std::string::npos) << log;
    // The SI twin names metres.
    DeckRun si;
    EXPECT_EQ(si.read(replace_line(deck_text(D3), "0.0 20.0 1", "0.0 15.0 1")), 0) << input_error_message;
    EXPECT_NE(si.log().find("SECTION  1 OF PROPERTY SET  1 ENDS AT    15.000 M, ABOVE THE PILE TIP AT    20.000 M:"),
              std::string::npos)
        << si.log();
    // Down to the tip, or within rounding of it: no warning.
    for (const char* to : {"20.0 40.0 2", "20.0 39.99999999 2", "20.0 45.0 2"}) {
        DeckRun whole;
        EXPECT_EQ(whole.read(replace_line(deck_text(D2), "20.0 40.0 2", to)), 0) << input_error_message;
        EXPECT_EQ(whole.log().find("ENDS AT"), std::string::npos) << to;
    }
}

}  // namespace impossible_values
