// The rules of the deck's fields, one slip of a small deck per row: a value
// outside its rule is refused at its own line (run status 46, or 56 where
// the piles cannot hold the cap), naming the field, the value and what it
// may be; a possible but unusual value is warned of at its line; and the
// neighbours that stored decks legitimately hold are read. The manual's
// table of ranges is the reader's own.
#include <fstream>
#include <ostream>
#include <sstream>
#include <gtest/gtest.h>

#include "deck_reader.h"
#include "input/field_rules.h"
#include "model/run_status_state.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace field_rules {

using namespace inputtest;
using namespace pilecap;

struct Edit {
    const char* from;  // text of the deck (whole lines, with their line ends)
    const char* to;
};

struct Slip {
    const char* label;
    const char* deck;
    Edit edits[3];
    const char* at;       // the line the message names: "\n" and its text in the edited deck ("" none)
    std::int32_t status;  // 0: read, with a warning when `words` is not empty
    const char* section;
    const char* words;
};
void PrintTo(const Slip& c, std::ostream* os) { *os << c.label; }

const char* const D2 = "input_2d_english.dat";
const char* const D3 = "input_3d_si.dat";
const char* const ONE = "single_pile_generated_axial.dat";  // one fixed 3D pile, generated axial curves
const char* const TARGET = "soft_clay_target_2d.dat";        // a 2D target point, method 1 on dof 2

constexpr std::int32_t INVALID = ST_INPUT_INVALID;
constexpr std::int32_t NOT_HELD = ST_PILES_CANNOT_HOLD_CAP;

const Slip SLIPS[] = {
    // Codes: the soil criterion (a slip for 3; and 99, 0, -4), the
    // installation, the loading, the connection, the section's shape and
    // type, the rows' pile count.
    {"criterion_15", D2, {{"\n2 9\n10.0 50.0\n", "\n2 15\n10.0 50.0\n"}}, "\n2 15\n10.0", INVALID, "SOIL LAYERS",
     "SOIL CRITERION OF SOIL LAYER 2: 15 IS OUTSIDE THE RANGE 1 TO 14"},
    {"criterion_99", D2, {{"\n2 9\n10.0 50.0\n", "\n2 99\n10.0 50.0\n"}}, "\n2 99\n10.0", INVALID, "SOIL LAYERS",
     "SOIL CRITERION OF SOIL LAYER 2: 99 IS OUTSIDE THE RANGE 1 TO 14"},
    {"criterion_0", D2, {{"\n1 1\n0.0 10.0\n", "\n1 0\n0.0 10.0\n"}}, "\n1 0\n", INVALID, "SOIL LAYERS",
     "SOIL CRITERION OF SOIL LAYER 1: 0 IS OUTSIDE THE RANGE 1 TO 14"},
    {"criterion_minus_4", D2, {{"\n1 1\n0.0 10.0\n", "\n1 -4\n0.0 10.0\n"}}, "\n1 -4\n", INVALID, "SOIL LAYERS",
     "SOIL CRITERION OF SOIL LAYER 1: -4 IS OUTSIDE THE RANGE 1 TO 14"},
    {"installation_0", D2, {{"\n100 40.0 1\n", "\n100 40.0 0\n"}}, "\n100 40.0 0\n", INVALID, "PILE PROPERTIES",
     "INSTALLATION OF PROPERTY SET 1: 0 IS NOT 1 OR 2"},
    {"installation_7", D2, {{"\n100 40.0 1\n", "\n100 40.0 7\n"}}, "\n100 40.0 7\n", INVALID, "PILE PROPERTIES",
     "INSTALLATION OF PROPERTY SET 1: 7 IS NOT 1 OR 2"},
    {"static_loading_2", D2, {{"\n1 0 0 1 0 100 100\n", "\n1 0 0 2 0 100 100\n"}}, "\n1 0 0 2 0 100 100\n", INVALID,
     "LOAD CASES", "STATIC LOADING OF LOAD CASE 1: 2 IS NOT 0 OR 1"},
    {"combination_loading_minus_1", D2, {{"\n1 0 0 1 0 100 100\n1e-5", "\n1 0 0 -1 0 100 100\n1e-5"}},
     "\n1 0 0 -1 0 100 100\n", INVALID, "LOAD COMBINATIONS", "STATIC LOADING OF LOAD COMBINATION 1: -1 IS NOT 0 OR 1"},
    {"connection_4", D2, {{"\n3 1 1 0 1 0 1\n", "\n4 1 1 0 1 0 1\n"}}, "\n4 1 1 0 1 0 1\n", INVALID, "PILE GROUPS",
     "HEAD CONNECTION OF PILE GROUP 2: 4 IS NOT 1, 2 OR 3"},
    {"row_of_no_pile", D2, {{"\n2 3 1 1 0 1 1\n", "\n2 0 1 1 0 1 1\n"}}, "\n2 0 1 1 0 1 1\n", INVALID, "PILE GROUPS",
     "NUMBER OF IDENTICAL PILES OF PILE GROUP 1: 0 IS BELOW 1; IT MAY BE 1 OR MORE"},
    {"section_shape_6", D2, {{"\n1 1 1 0\n", "\n1 1 6 0\n"}}, "\n1 1 6 0\n", INVALID, "CROSS SECTIONS",
     "SECTION SHAPE OF CROSS SECTION 1: 6 IS OUTSIDE THE RANGE 0 TO 5"},
    {"nonlinear_type_11", D3, {{"\n2 0 0 600 0 0 0 0 0 0 0\n", "\n11 0 0 600 0 0 0 0 0 0 0\n"}},
     "\n11 0 0 600 0 0 0 0 0 0 0\n", INVALID, "CROSS SECTIONS",
     "NONLINEAR SECTION TYPE OF CROSS SECTION 1: 11 IS OUTSIDE THE RANGE 1 TO 10"},
    // Signs: springs, spacing, section properties, soil values, factors.
    {"spring_negative_2d", D2, {{"\n5.0E6 3.0 1.0 1.0 1.0\n", "\n-1e9 3.0 1.0 1.0 1.0\n"}}, "\n-1e9 3.0 1.0 1.0 1.0\n",
     INVALID, "PILE GROUPS", "ROTATIONAL SPRING OF PILE GROUP 2: -1e+09 IS NEGATIVE; IT MAY BE 0 OR MORE"},
    {"spring_negative_about_y_3d", D3, {{"\n0 8000 1 1 1 1 1\n", "\n0 -8000 1 1 1 1 1\n"}}, "\n0 -8000 1 1 1 1 1\n",
     INVALID, "PILE GROUPS", "ROTATIONAL SPRING ABOUT Y OF PILE GROUP 2: -8000 IS NEGATIVE"},
    {"spacing_negative", D2, {{"\n0 3.0 0.8 1.0 1.0\n", "\n0 -3.0 0.8 1.0 1.0\n"}}, "\n0 -3.0 0.8 1.0 1.0\n", INVALID,
     "PILE GROUPS", "SPACING OF PILE GROUP 1: -3 IS NEGATIVE"},
    {"area_negative", D2,
     {{"\n11.2E6 36.9 2549. 2549. 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0\n",
       "\n11.2E6 -27.5 2549. 2549. 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0\n"}},
     "\n11.2E6 -27.5 2549.", INVALID, "CROSS SECTIONS", "AREA OF CROSS SECTION 1: -27.5 IS NEGATIVE"},
    {"perimeter_negative", D2,
     {{"\n11.2E6 36.9 2549. 2549. 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0\n",
       "\n11.2E6 36.9 2549. 2549. 0 5098. 0 0 29.0E6 0 -56.5 0 0 0 0\n"}},
     "\n11.2E6 36.9 2549. 2549. 0 5098. 0 0 29.0E6 0 -56.5", INVALID, "CROSS SECTIONS",
     "PERIMETER OF CROSS SECTION 1: -56.5 IS NEGATIVE"},
    {"gj_negative", D2,
     {{"\n11.2E6 36.9 2549. 2549. 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0\n",
       "\n11.2E6 36.9 2549. 2549. 0 -5098. 0 0 29.0E6 0 75.4 0 0 0 0\n"}},
     "\n11.2E6 36.9 2549. 2549. 0 -5098.", INVALID, "CROSS SECTIONS",
     "TORSIONAL RIGIDITY GJ OF CROSS SECTION 1: -5098 IS NEGATIVE"},
    {"young_modulus_negative", D2,
     {{"\n11.2E6 36.9 2549. 2549. 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0\n",
       "\n11.2E6 36.9 2549. 2549. 0 5098. 0 0 -29.0E6 0 75.4 0 0 0 0\n"}},
     "\n11.2E6 36.9 2549. 2549. 0 5098. 0 0 -29.0E6", INVALID, "CROSS SECTIONS",
     "YOUNG'S MODULUS OF CROSS SECTION 1: -2.9e+07 IS NEGATIVE"},
    {"young_modulus_zero_used", D2,
     {{"\n11.2E6 36.9 2549. 2549. 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0\n",
       "\n11.2E6 36.9 2549. 2549. 0 5098. 0 0 0 0 75.4 0 0 0 0\n"}},
     "\n11.2E6 36.9 2549. 2549. 0 5098. 0 0 0 0", INVALID, "CROSS SECTIONS",
     "YOUNG'S MODULUS OF CROSS SECTION 1: 0 IS NOT ABOVE 0; IT MAY BE ABOVE 0 IN A CROSS SECTION THAT A PILE USES"},
    {"shear_capacity_negative", D2,
     {{"\n1.0E6 700 40000 40000 0 80000 1.0E7 2.0E5 3.0E6 0 94.2 1 0 0 1\n",
       "\n1.0E6 700 40000 40000 0 80000 1.0E7 -2.0E5 3.0E6 0 94.2 1 0 0 1\n"}},
     "\n1.0E6 700 40000 40000 0 80000 1.0E7 -2.0E5", INVALID, "CROSS SECTIONS",
     "SHEAR CAPACITY OF CROSS SECTION 2: -2e+05 IS NEGATIVE"},
    {"moment_capacity_zero_flag_1", D2,
     {{"\n1.0E6 700 40000 40000 0 80000 1.0E7 2.0E5 3.0E6 0 94.2 1 0 0 1\n",
       "\n1.0E6 700 40000 40000 0 80000 0 2.0E5 3.0E6 0 94.2 1 0 0 1\n"}},
     "\n1.0E6 700 40000 40000 0 80000 0 2.0E5", INVALID, "CROSS SECTIONS",
     "MOMENT CAPACITY OF CROSS SECTION 2: 0 IS NOT ABOVE 0; IT MAY BE ABOVE 0 WHERE THE MOMENT-CAPACITY FLAG IS 1"},
    {"moment_capacity_about_y_negative_3d", D3,
     {{"\n1.0e7 90000 3.0e9 3.0e9 0 4.0e9 100 50 2.0e8 0 2000 0 90 45 0\n",
       "\n1.0e7 90000 3.0e9 3.0e9 0 4.0e9 100 50 2.0e8 0 2000 0 -90 45 0\n"}},
     "\n1.0e7 90000 3.0e9 3.0e9 0 4.0e9 100 50 2.0e8 0 2000 0 -90", INVALID, "CROSS SECTIONS",
     "MOMENT CAPACITY ABOUT Y OF CROSS SECTION 2: -90 IS NEGATIVE"},
    {"friction_angle_negative", D2, {{"\n120. 1500. 30.\n", "\n120. 1500. -34.\n"}}, "\n120. 1500. -34.\n", INVALID,
     "SOIL LAYERS", "FRICTION ANGLE OF ROW 1 OF SOIL LAYER 2: -34 IS NEGATIVE; IT MAY BE 0 OR MORE AND BELOW 90"},
    // Ranges: a friction angle of 90 degrees or more is no friction angle.
    {"friction_angle_90", D2, {{"\n120. 1500. 30.\n", "\n120. 1500. 90.\n"}}, "\n120. 1500. 90.\n", INVALID,
     "SOIL LAYERS", "FRICTION ANGLE OF ROW 1 OF SOIL LAYER 2: 90 IS NOT BELOW 90"},
    {"friction_angle_1e300", D2, {{"\n120. 1500. 30.\n", "\n120. 1500. 1e300\n"}}, "\n120. 1500. 1e300\n", INVALID,
     "SOIL LAYERS", "FRICTION ANGLE OF ROW 1 OF SOIL LAYER 2: 1e+300 IS NOT BELOW 90"},
    {"side_friction_negative", D2,
     {{"\n115. 576. 0 0 0 0.01 0.5 576. 1440.\n", "\n115. 576. 0 0 0 0.01 0.5 -576. 1440.\n"}},
     "\n115. 576. 0 0 0 0.01 0.5 -576.", INVALID, "SOIL LAYERS",
     "SIDE FRICTION OF ROW 2 OF SOIL LAYER 1: -576 IS NEGATIVE"},
    // Resistance factors: a sign, and a factor of 0 where the used cross
    // section 2 gives both capacities (named at the combination's line).
    {"bending_factor_negative", D2, {{"\n0.9 0.75 5\n", "\n-0.9 0.75 5\n"}}, "\n-0.9 0.75 5\n", INVALID,
     "LOAD COMBINATIONS", "BENDING RESISTANCE FACTOR OF LOAD COMBINATION 1: -0.9 IS NEGATIVE"},
    {"bending_factor_zero_with_capacity", D2, {{"\n0.9 0.75 5\n", "\n0 0.75 5\n"}}, "\n0 0.75 5\n", INVALID,
     "LOAD COMBINATIONS",
     "BENDING RESISTANCE FACTOR OF LOAD COMBINATION 1: 0 IS NOT ABOVE 0; IT MAY BE ABOVE 0 WHERE A CROSS SECTION "
     "GIVES A MOMENT CAPACITY"},
    {"shear_factor_zero_with_capacity", D2, {{"\n0.9 0.75 5\n", "\n0.9 0 5\n"}}, "\n0.9 0 5\n", INVALID,
     "LOAD COMBINATIONS", "SHEAR RESISTANCE FACTOR OF LOAD COMBINATION 1: 0 IS NOT ABOVE 0"},
    // The method of a stiffness estimation (parameter 1): 0 or 1.
    {"target_method_2", TARGET, {{"\n13\n1.0\n1\n2\n", "\n13\n1.0\n2\n2\n"}}, "\n2\n2\n0.0\n", INVALID, "LOAD CASES",
     "TARGET METHOD (PARAMETER 1 OF THE STIFFNESS ESTIMATION) OF LOAD CASE 1: 2 IS NOT 0 OR 1"},
    {"target_method_minus_1", TARGET, {{"\n13\n1.0\n1\n2\n", "\n13\n1.0\n-1\n2\n"}}, "\n-1\n2\n0.0\n", INVALID,
     "LOAD CASES", "TARGET METHOD (PARAMETER 1 OF THE STIFFNESS ESTIMATION) OF LOAD CASE 1: -1 IS NOT 0 OR 1"},
    {"target_method_99", TARGET, {{"\n13\n1.0\n1\n2\n", "\n13\n1.0\n99\n2\n"}}, "\n99\n2\n0.0\n", INVALID,
     "LOAD CASES", "TARGET METHOD (PARAMETER 1 OF THE STIFFNESS ESTIMATION) OF LOAD CASE 1: 99 IS NOT 0 OR 1"},
    {"target_method_1_5", TARGET, {{"\n13\n1.0\n1\n2\n", "\n13\n1.0\n1.5\n2\n"}}, "\n1.5\n2\n0.0\n", INVALID,
     "LOAD CASES", "TARGET METHOD (PARAMETER 1 OF THE STIFFNESS ESTIMATION) OF LOAD CASE 1: 1.5 IS NOT 0 OR 1"},
    // Depth tables: a point above the point before it, in every table
    // along the piles that a pile or a load case uses.
    {"load_set_back_up", D2, {{"\n0.0 1.0\n10.0 3.0\n", "\n0.0 1.0\n-1.0 3.0\n"}}, "\n-1.0 3.0\n", INVALID,
     "DISTRIBUTED-LOAD SETS",
     "DEPTH OF POINT 2 OF DISTRIBUTED-LOAD SET 1: -1 IS ABOVE THE POINT BEFORE IT AT 0; IT MAY BE AT OR BELOW THE "
     "POINT BEFORE IT"},
    {"movement_set_back_up", D2, {{"\n5 0.25\n20 0\n", "\n25 0.25\n20 0\n"}}, "\n20 0\n", INVALID,
     "SOIL-MOVEMENT SETS", "DEPTH OF POINT 3 OF SOIL-MOVEMENT SET 1: 20 IS ABOVE THE POINT BEFORE IT AT 25"},
    {"factor_set_back_up", D2, {{"\n5 0.5 1\n10 1 1\n", "\n5 0.5 1\n4 1 1\n"}}, "\n4 1 1\n", INVALID,
     "REDUCTION FACTORS ALONG DEPTH", "DEPTH OF POINT 3 OF FACTOR SET 1: 4 IS ABOVE THE POINT BEFORE IT AT 5"},
    {"global_movement_back_up", D2, {{"\n10.0 0.0 0.0\n", "\n-1.0 0.0 0.0\n"}}, "\n-1.0 0.0 0.0\n", INVALID,
     "GLOBAL SOIL MOVEMENT", "DEPTH OF MOVEMENT POINT 2: -1 IS ABOVE THE POINT BEFORE IT AT 0"},
    {"length_section_back_up", D2, {{"\n20.0 40.0 2\n", "\n-5.0 40.0 2\n"}}, "\n-5.0 40.0 2\n", INVALID,
     "PILE PROPERTIES", "TOP OF SECTION 2 OF PROPERTY SET 1: -5 IS ABOVE THE POINT BEFORE IT AT 0"},
    // The piles cannot hold the cap: a pile without an axial curve, soil
    // that gives a generated curve no resistance, a rotation nothing holds.
    {"no_axial_curve", ONE, {{"\n2 2 1 0 0 0 0 0 1 1\n", "\n2 2 1 0 0 0 0 0 0 1\n"}}, "\n2 2 1 0 0 0 0 0 0 1\n",
     NOT_HELD, "PILE GROUPS",
     "PILE GROUP 1: THE PILE HAS NO AXIAL CURVE: ITS LOAD-SETTLEMENT CURVE IS 0 (GENERATED) AND ITS GENERATED CURVE 0"},
    {"elastic_subgrade_without_friction", ONE,
     {{"\n1 1\n0.0 80.0\n", "\n1 12\n0.0 80.0\n"},
      {"\n110.0 400.0 0.0 0.0 0.0 0.02 0.5 0.0 0.0\n", "\n110.0 0.0 0.0 50.0 0.0 0.02 0.5 0.0 0.0\n"},
      {"\n115.0 1200.0 0.0 0.0 0.0 0.01 0.5 0.0 0.0\n", "\n115.0 0.0 0.0 50.0 0.0 0.01 0.5 0.0 0.0\n"}},
     "\n110.0 0.0 0.0 50.0", NOT_HELD, "SOIL LAYERS",
     "SOIL LAYER 1: THE GENERATED LOAD-SETTLEMENT CURVE OF PILE GROUP 1 HAS NO RESISTANCE: ELASTIC SUBGRADE "
     "(CRITERION 12) ESTIMATES NO SIDE FRICTION OR TIP RESISTANCE"},
    {"single_pinned_pile", ONE, {{"\n2 2 1 0 0 0 0 0 1 1\n", "\n1 1 1 0 0 0 0 0 1 1\n"}}, "\n1 1 1 0 0 0 0 0 1 1\n",
     NOT_HELD, "PILE GROUPS",
     "PILE GROUP 1: THE ONE PILE HOLDS NOTHING OF THE CAP'S ROTATION ABOUT Z: NO HEAD IS FIXED OR HELD BY A SPRING "
     "ABOVE 0 ABOUT THAT AXIS"},
    {"single_pile_pinned_about_y", ONE, {{"\n2 2 1 0 0 0 0 0 1 1\n", "\n2 1 1 0 0 0 0 0 1 1\n"}},
     "\n2 1 1 0 0 0 0 0 1 1\n", NOT_HELD, "PILE GROUPS", "PILE GROUP 1: THE ONE PILE HOLDS NOTHING OF THE CAP'S ROTATION ABOUT Y"},
    {"single_pile_spring_0", ONE,
     {{"\n2 2 1 0 0 0 0 0 1 1\n0.0 0.0", "\n3 2 1 0 0 0 0 0 1 1\n0.0 0.0"}}, "\n3 2 1 0 0 0 0 0 1 1\n", NOT_HELD,
     "PILE GROUPS", "PILE GROUP 1: THE ONE PILE HOLDS NOTHING OF THE CAP'S ROTATION ABOUT Z"},
    // Warned at their line, and read.
    {"friction_angle_55_sand", D2, {{"\n2 9\n10.0 50.0\n", "\n2 4\n10.0 50.0\n"}, {"\n120. 1500. 30.\n", "\n120. 1500. 55.\n"}},
     "\n120. 1500. 55.\n", 0, "SOIL LAYERS",
     "FRICTION ANGLE OF ROW 1 OF SOIL LAYER 2: 55 IS ABOVE 50, A VALUE SELDOM MEANT: IT IS USED AS GIVEN"},
    {"bending_factor_above_1", D2, {{"\n0.9 0.75 5\n", "\n1.2 0.75 5\n"}}, "\n1.2 0.75 5\n", 0, "LOAD COMBINATIONS",
     "BENDING RESISTANCE FACTOR OF LOAD COMBINATION 1: 1.2 IS ABOVE 1, A VALUE SELDOM MEANT"},
    {"area_zero", D2,
     {{"\n11.2E6 36.9 2549. 2549. 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0\n",
       "\n11.2E6 0 2549. 2549. 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0\n"}},
     "\n11.2E6 0 2549.", 0, "CROSS SECTIONS", "AREA OF CROSS SECTION 1: 0, A VALUE SELDOM MEANT"},
    {"length_sections_gap", D2, {{"\n20.0 40.0 2\n", "\n25.0 40.0 2\n"}}, "", 0, "",
     "SECTION  1 OF PROPERTY SET  1 ENDS AT    20.000 FT, AND SECTION  2 BEGINS BELOW IT AT    25.000 FT: A GAP."},
    {"length_sections_overlap", D2, {{"\n20.0 40.0 2\n", "\n15.0 40.0 2\n"}}, "", 0, "",
     "SECTION  1 OF PROPERTY SET  1 ENDS AT    20.000 FT, AND SECTION  2 BEGINS ABOVE IT AT    15.000 FT: AN OVERLAP."},
    {"elastic_subgrade_layer_without_friction", D2,
     {{"\n2 9\n10.0 50.0\n", "\n2 12\n10.0 50.0\n"}}, "\n120. 1500. 30.\n", 0, "SOIL LAYERS",
     "SOIL LAYER 2: ELASTIC SUBGRADE (CRITERION 12) ESTIMATES NO SIDE FRICTION AND THE LAYER GIVES NONE"},
    // What stored decks hold stands: a step in a depth table, sets and
    // sections nothing uses, a shear capacity of 0, a friction angle of 55
    // where the criterion does not read it, a pinned pile under a fixed one.
    {"step_in_a_load_set", D2, {{"\n0.0 1.0\n10.0 3.0\n", "\n0.0 1.0\n0.0 3.0\n"}}, "", 0, "", ""},
    {"step_in_global_movement", D2, {{"\n10.0 0.0 0.0\n", "\n0.0 0.0 0.0\n"}}, "", 0, "", ""},
    {"unused_factor_set_back_up", D2, {{"\n2 1 1\n3 1 1\n", "\n2 1 1\n0.5 1 1\n"}}, "", 0, "", ""},
    {"unused_section_modulus_zero", D3,
     {{"\n1.0e7 90000 3.0e9 3.0e9 0 4.0e9 100 50 2.0e8 0 2000 0 90 45 0\n",
       "\n1.0e7 90000 3.0e9 3.0e9 0 4.0e9 100 50 0 0 2000 0 90 45 0\n"}},
     "", 0, "", ""},
    {"shear_capacity_zero", D2,
     {{"\n1.0E6 700 40000 40000 0 80000 1.0E7 2.0E5 3.0E6 0 94.2 1 0 0 1\n",
       "\n1.0E6 700 40000 40000 0 80000 1.0E7 0 3.0E6 0 94.2 1 0 0 1\n"}},
     "", 0, "", ""},
    {"friction_angle_55_weak_rock", D2, {{"\n120. 1500. 30.\n", "\n120. 1500. 55.\n"}}, "", 0, "", ""},
};

class FieldSlip : public ::testing::TestWithParam<Slip> {};

std::string edited(const Slip& s) {
    std::string deck = deck_text(s.deck);
    for (const Edit& e : s.edits)
        if (e.from != nullptr) testsupport::replace_once(deck, e.from, e.to);
    return deck;
}

// Line number of the line that `at` ("\n" and the line's text) begins.
int line_at(const std::string& deck, const std::string& at) {
    const auto pos = deck.find(at);
    EXPECT_NE(pos, std::string::npos) << at;
    if (pos == std::string::npos) return 0;
    int line = 2;
    for (std::size_t k = 0; k < pos; ++k) line += deck[k] == '\n' ? 1 : 0;
    return line;
}

TEST_P(FieldSlip, RefusedOrWarnedAtItsLineNamingTheValue) {
    const Slip& s = GetParam();
    const std::string deck = edited(s);
    DeckRun run;
    EXPECT_EQ(run.read(deck), s.status) << input_error_message;
    const std::string where =
        *s.at == '\0' ? "" : "LINE " + std::to_string(line_at(deck, s.at)) + ", SECTION " + s.section + ", ";
    if (s.status != 0) {
        EXPECT_NE(input_error_message.find(where + s.words), std::string::npos) << input_error_message;
        return;
    }
    EXPECT_EQ(input_error_message, "");
    const std::string log = run.log();
    if (*s.words == '\0') {
        EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;
        return;
    }
    EXPECT_NE(log.find("**** WARNING ****"), std::string::npos) << log;
    EXPECT_NE(log.find(where + s.words), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Input, FieldSlip, ::testing::ValuesIn(SLIPS),
                         [](const auto& info) { return std::string(info.param.label); });

// A whole run ends on the refusal with its status and the words of the
// cause under the status message, and the host's table has the status.
TEST(FieldRules, ARunThatCannotHoldTheCapEndsNamingTheCause) {
    std::string deck = deck_text(ONE);
    testsupport::replace_once(deck, "\n2 2 1 0 0 0 0 0 1 1\n", "\n1 1 1 0 0 0 0 0 1 1\n");
    const testsupport::DeckRun run = testsupport::run_deck(deck);
    EXPECT_EQ(run.status, ST_PILES_CANNOT_HOLD_CAP);
    std::string log;
    for (const std::string& r : run.file("run.log")) log += r + "\n";
    EXPECT_NE(log.find("THE PILES CANNOT HOLD THE CAP AS THE DECK GIVES THEM"), std::string::npos) << log;
    EXPECT_NE(log.find("HOLDS NOTHING OF THE CAP'S ROTATION ABOUT Z"), std::string::npos) << log;
    EXPECT_EQ(log.find("ANALYSIS COMPLETED"), std::string::npos) << log;
}

// Method 1 needs a target degree of freedom: 0 names none. The case is
// refused at the line of its degree of freedom before any analysis.
TEST(FieldRules, ATargetOnDegreeOfFreedomZeroWithMethodOneIsRefused) {
    std::string deck = deck_text(TARGET);
    testsupport::replace_once(deck, "\n13\n1.0\n1\n2\n", "\n13\n1.0\n1\n0\n");
    const int line = line_at(deck, "\n0\n0.0\n-0.5\n");
    const testsupport::DeckRun run = testsupport::run_deck(deck);
    EXPECT_EQ(run.status, ST_INPUT_INVALID);
    std::string log;
    for (const std::string& r : run.file("run.log")) log += r + "\n";
    EXPECT_NE(log.find("LINE " + std::to_string(line) +
                       ", SECTION LOAD CASES, LOAD CASE 1: TARGET DEGREE OF FREEDOM 0 NAMES NO TARGET, WHICH METHOD 1"),
              std::string::npos)
        << log;
    // Method 0 with degree 0 stands: the total load, no target.
    std::string total = deck_text(TARGET);
    testsupport::replace_once(total, "\n13\n1.0\n1\n2\n", "\n13\n1.0\n0\n0\n");
    EXPECT_EQ(testsupport::run_deck(total).status, 0);
}

// The manual's table "Ranges of the fields" holds one row per rule of the
// reader, in the same order, with the same section, range, warning bound
// and condition.
TEST(FieldRules, TheManualGivesTheReadersRanges) {
    std::ifstream in(std::string(PILECAP_TEST_DIR) + "/../docs/input-deck.md");
    ASSERT_TRUE(in.good());
    std::string line;
    while (std::getline(in, line) && line != "## Ranges of the fields") {
    }
    ASSERT_EQ(line, "## Ranges of the fields");
    std::vector<std::vector<std::string>> rows;
    bool in_table = false;
    while (std::getline(in, line)) {
        if (line.rfind("|", 0) != 0) {
            if (in_table) break;
            continue;
        }
        in_table = true;
        std::vector<std::string> cells;
        std::stringstream ss(line.substr(1));
        std::string cell;
        while (std::getline(ss, cell, '|')) {
            const auto a = cell.find_first_not_of(' ');
            const auto b = cell.find_last_not_of(' ');
            cells.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
        }
        rows.push_back(cells);
    }
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"field", "section", "may be", "warned when", "held to another field"}));
    const auto rules = input::field_rules();
    ASSERT_EQ(rows.size() - 2, rules.size());
    for (std::size_t k = 0; k < rules.size(); ++k) {
        const input::FieldRule& r = rules[k];
        EXPECT_EQ(rows[k + 2], (std::vector<std::string>{r.name, r.section, input::allowed_text(r),
                                                         input::unusual_text(r), r.check}))
            << r.name;
        EXPECT_EQ(&input::field_rule(r.field), &r) << r.name;
    }
}

}  // namespace field_rules
