// Unit conversions, unit labels and the result column headings. Expected
// conversion results are the repeated steps worked in python3 (x * 12 * 12,
// never x * 144); label and heading texts come from the label tables.
#include <ostream>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/input_records.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "run/stages.h"
#include "support/layers.h"

namespace {

using namespace pilecap;

// The conversion functions take just the value and find the unit system in input_records, so each
// test sets it here first. The reset comes before the two assignments so that it cannot undo them.
void set_units(std::int32_t units_system, std::int32_t force_in_kips) {
    reset_tables();
    input_records.lists.run_control.units_system = units_system;
    input_records.lists.run_control.force_in_kips = force_in_kips;
}

TEST(Units, EachFunctionConvertsOnlyForItsUnitSystem) {
    // One signature fits all the conversions, which lets a table row name the function to call
    // next to the settings it is called under.
    struct Case {
        std::int32_t units, kips;
        double (*fn)(double);
        double x, expected;
    };
    // A function outside its unit system must return its argument unchanged, so many rows expect x
    // itself. Here 2 is the metric system, and 1, 3 and even 0 convert feet and inches: PSFTOPSI
    // under 0 turns 288 into 288 / 12 / 12 = 2. LBTOKIPS needs both units 1 and the kips flag;
    // with units 2 or 3 the flag changes nothing.
    const Case cases[] = {
        {3, 0, FTTOIN, 2.5, 30.0},       {3, 0, MMTOM, 2.5, 2.5},       {1, 0, LBTOKIPS, 500.0, 500.0},
        {1, 1, LBTOKIPS, 500.0, 0.5},    {1, 1, KIPSTOLB, 0.5, 500.0},  {2, 1, LBTOKIPS, 500.0, 500.0},
        {3, 1, LBTOKIPS, 500.0, 500.0},  {2, 0, INTOFT, 3.0, 3.0},      {1, 0, INTOFT, 3.0, 0.25},
        {2, 0, M4TOMM4, 1.0, 1e12},      {1, 0, M4TOMM4, 1.0, 1.0},     {2, 0, MTOMM, 0.6, 600.0},
        {2, 0, M2TOMM2, 2.0, 2e6},       {2, 0, FTTOIN, 2.5, 2.5},      {0, 0, PSFTOPSI, 288.0, 2.0},
        {2, 0, PSFTOPSI, 288.0, 288.0},  {1, 0, PCFTOPCI, 1728.0, 1.0}, {2, 0, MM2TOM2, 491.0, 0.000491},
        {1, 0, MM4TOM4, 1e10, 1e10},     {2, 0, MM4TOM4, 1e10, 0.01},   {1, 0, PSITOPSF, 2.0, 288.0},
        {1, 0, PCITOPCF, 1.0, 1728.0},
    };
    for (const Case& c : cases) {
        set_units(c.units, c.kips);
        // EXPECT_DOUBLE_EQ allows a few units in the last place; the exact bits are the matter of
        // the next test.
        EXPECT_DOUBLE_EQ(c.fn(c.x), c.expected) << "units " << c.units << " kips " << c.kips << " x " << c.x;
    }
}

TEST(Units, CompoundFactorsAreRepeatedSteps) {
    // 0.7 is a value where the single factor rounds differently: the
    // expected bits are (0.7 * 12) * 12 and so on, worked in python3.
    set_units(1, 0);
    // EXPECT_EQ compares doubles exactly, and hexadecimal literals give the bits without a decimal
    // rounding. Merging the steps into one factor would still give about 100.8 but fail here.
    EXPECT_EQ(PSITOPSF(0.7), 0x1.9333333333332p+6);
    // Checks the sample value itself: if both ways gave the same bits for 0.7, the equality above
    // could not tell them apart.
    EXPECT_NE(PSITOPSF(0.7), 0.7 * 144.0);
    EXPECT_EQ(PCITOPCF(0.7), 0x1.2e66666666666p+10);
    EXPECT_EQ(PSFTOPSI(0.7), 0x1.3e93e93e93e93p-8);
    EXPECT_NE(PSFTOPSI(0.7), 0.7 / 144.0);
    EXPECT_EQ(PCFTOPCI(0.7), 0x1.a8c536fe1a8c4p-12);
    // Without this switch MM4TOM4 and M4TOMM4 would hand 0.7 back unchanged, as their rows for
    // units 1 in the table above expect.
    set_units(2, 0);
    EXPECT_EQ(MM4TOM4(0.7), 0x1.8a10a1b4047b1p-41);
    EXPECT_EQ(M4TOMM4(0.7), 0x1.45f680b000000p+39);
    EXPECT_EQ(MM2TOM2(0.7), 0x1.77cf44765195fp-21);
}

TEST(Units, StressThereAndBackGivesTheValue) {
    set_units(1, 0);
    // Two divisions and two multiplications each round, so the bits may differ after the round
    // trip. The tolerance is relative and scales with x, so the samples must be positive.
    for (double x : {1.0, 0.7, 288.0, 1234.5678})
        EXPECT_NEAR(PSITOPSF(PSFTOPSI(x)), x, 1e-12 * x);
}

struct LabelCase {
    const char* label;
    // Not the numbering of units_system: in this switch 1 is English, -1 is SI and 0 gives the
    // generic F and L labels.
    std::int32_t unit_switch, kips;
    // unit_disp3 forcein4 disp forcein stress len3 dim3 len dim force4 force
    std::array<const char*, 11> texts;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LabelCase; failures then show the label instead of raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.label; }

// The kips flag alters the last two texts alone, and only in the English system; the other force
// labels stay LBS. Leading blanks belong to the labels, and the column headings further down are
// built with them.
const LabelCase LABELS[] = {
    {"english", 1, 0, {" IN", " LBS", "IN", "LBS", " PSI ", " FT", " IN", "FT", "IN", " LBS", "LBS"}},
    {"kips", 1, 1, {" IN", " LBS", "IN", "LBS", " PSI ", " FT", " IN", "FT", "IN", "KIPS", "KIP"}},
    {"si", -1, 0, {"  M", "  KN", " M", " KN", " KPA ", "  M", " MM", " M", "MM", "  KN", " KN"}},
    {"si_kips_ignored", -1, 1, {"  M", "  KN", " M", " KN", " KPA ", "  M", " MM", " M", "MM", "  KN", " KN"}},
    {"generic", 0, 0, {"  L", "   F", " L", "F/L", "F/L^2", "  L", "  L", "  ", "  ", "   F", "  F"}},
};

class UnitLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(UnitLabelTest, LabelsOfTheUnitSystem) {
    const LabelCase& c = GetParam();
    reset_tables();
    UNITLABELSET(c.unit_switch, c.kips);
    const UnitLabels& u = unit_labels;
    // Must keep the order of the texts in LabelCase, since the loop pairs the two arrays by index.
    const std::array<std::string, 11> got = {u.unit_disp3, u.unit_forcein4, u.unit_disp, u.unit_forcein,
                                             u.unit_stress, u.unit_len3,    u.unit_dim3, u.unit_len,
                                             u.unit_dim,    u.unit_force4,  u.unit_force};
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k], c.texts[k]) << "label " << k;
    // These symbols do not depend on the unit system, so one joined text serves all the cases.
    EXPECT_EQ(u.sym_slash + u.sym_dash + u.sym_pow + u.sym_2 + u.sym_3 + u.sym_blank_a + u.sym_blank_b + u.sym_4 +
                  u.unit_rad + u.unit_deg + u.sym_caret + u.sym_blank + u.sym_star,
              "/-**23  4RADDEG^ *");
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique,
// which limits what a label may be.
INSTANTIATE_TEST_SUITE_P(Input, UnitLabelTest, ::testing::ValuesIn(LABELS),
                         [](const auto& info) { return std::string(info.param.label); });

// The 29 columns of a 3D analysis in English units with forces in pounds.
const char* const NAME_3D[29] = {
    "  DISPL.  ", "  DISPL.  ", "  DISPL.  ", "  DISPL.  ", "  DISPL.  ", "  DISPL.  ", "  DISPL.  ", "  DISPL.  ",
    "  MOMENT  ", "  MOMENT  ", "  MOMENT  ", "   SHEAR  ", "   SHEAR  ", "   SHEAR  ", "SOIL REACT", "SOIL REACT",
    "SOIL REACT", " AXIAL F. ", "   TOTAL  ", "FLEX. RIG.", "FLEX. RIG.", "DIST. LOAD", "DIST. LOAD", " DEM./CAP.",
    " DEM./CAP.", " ROTATION ", " ROTATION ", "  HINGE   ", "  HINGE   "};
// Columns 1 to 4 and 5 to 8 share name and unit, so the case of the axis letter is all that tells
// them apart. Moments, rigidities, rotations and hinges list z before y; shears, soil reactions
// and distributed loads list y before z.
const char* const DIR_3D[29] = {
    "   x-DIR  ", "   y-DIR  ", "   z-DIR  ", "  y-z-DIR ", "   X-DIR  ", "   Y-DIR  ", "   Z-DIR  ", "  Y-Z-DIR ",
    "   z-DIR  ", "   y-DIR  ", "  y-z-DIR ", "   y-DIR  ", "   z-DIR  ", "  y-z-DIR ", "   y-DIR  ", "   z-DIR  ",
    "  y-z-DIR ", "   x-DIR  ", "  STRESS  ", "   z-DIR  ", "   y-DIR  ", "   y-DIR  ", "   z-DIR  ", "  MOMENT  ",
    "   SHEAR  ", "   z-DIR  ", "   y-DIR  ", "   z-DIR  ", "   y-DIR  "};
const char* const UNIT_3D[29] = {
    "    IN    ", "    IN    ", "    IN    ", "    IN    ", "    IN    ", "    IN    ", "    IN    ", "    IN    ",
    "  LBS-IN  ", "  LBS-IN  ", "  LBS-IN  ", "    LBS   ", "    LBS   ", "    LBS   ", "  LBS/IN  ", "  LBS/IN  ",
    "  LBS/IN  ", "    LBS   ", " LBS/IN**2", " LBS-IN**2", " LBS-IN**2", "  LBS/IN  ", "  LBS/IN  ", "          ",
    "          ", "   RAD    ", "   RAD    ", "          ", "          "};

TEST(ColumnHeads, ThreeDimensionalEnglish) {
    reset_tables();
    // The labels must be set before COLHEADSET, which builds the unit lines from them.
    UNITLABELSET(1, 0);
    COLHEADSET(3);
    for (int c = 0; c < 29; ++c) {
        EXPECT_EQ(column_heads.head_name[c], NAME_3D[c]) << "column " << c + 1;
        EXPECT_EQ(column_heads.head_dir[c], DIR_3D[c]) << "column " << c + 1;
        EXPECT_EQ(column_heads.head_unit[c], UNIT_3D[c]) << "column " << c + 1;
    }
    EXPECT_EQ(column_heads.x_title, "     x    ");
    EXPECT_EQ(column_heads.x_title2, "          ");
    // In English units the wide x heading is in feet while the six-character one below is in
    // inches.
    EXPECT_EQ(column_heads.x_unit, "    FT    ");
    EXPECT_EQ(column_heads.stars10, "**********");
    EXPECT_EQ(column_heads.pile_title, " PILE ");
    EXPECT_EQ(column_heads.blank6, "      ");
    EXPECT_EQ(column_heads.x_unit6, " x(IN)");
    EXPECT_EQ(column_heads.stars6, "******");
}

TEST(ColumnHeads, TwoDimensionalAfterThreeDimensionalLeavesOtherColumnsBlank) {
    reset_tables();
    UNITLABELSET(1, 0);
    COLHEADSET(3);
    // No reset between the two calls: the 3D call fills all 29 columns, so this passes only if the
    // 2D call blanks the ones it does not use.
    COLHEADSET(2);
    const std::string blank(10, ' ');
    // Column numbers count from 1, hence the c - 1 below. These 14 and the 15 in cols make up the
    // 29.
    for (int c : {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23, 27, 29}) {
        EXPECT_EQ(column_heads.head_name[c - 1], blank) << c;
        EXPECT_EQ(column_heads.head_dir[c - 1], blank) << c;
        EXPECT_EQ(column_heads.head_unit[c - 1], blank) << c;
    }
    struct Col { int c; const char* name; const char* dir; const char* unit; };
    // Several 2D heads run over both lines, such as BENDING over MOMENT, where the 3D head has a
    // direction on the second line.
    const Col cols[] = {
        {1, "  DISPL.  ", "   x-DIR  ", "    IN    "},  {2, "  DISPL.  ", "   y-DIR  ", "    IN    "},
        {5, "  DISPL.  ", "   X-DIR  ", "    IN    "},  {6, "  DISPL.  ", "   Y-DIR  ", "    IN    "},
        {9, "  BENDING ", "  MOMENT  ", "  LBS-IN  "},  {12, "   SHEAR  ", "   FORCE  ", "    LBS   "},
        {15, "   SOIL   ", " REACTION ", "  LBS/IN  "}, {18, "   AXIAL  ", "   FORCE  ", "    LBS   "},
        {19, "   TOTAL  ", "  STRESS  ", " LBS/IN**2"}, {20, " FLEXURAL ", " RIGIDITY ", " LBS-IN**2"},
        {22, "DISTRIBUT.", "   LOAD   ", "  LBS/IN  "}, {24, " DEM./CAP.", "  MOMENT  ", "          "},
        {25, " DEM./CAP.", "   SHEAR  ", "          "}, {26, " ROTATION ", "   z-DIR  ", "   RAD    "},
        {28, "  HINGE   ", "   z-DIR  ", "          "},
    };
    for (const Col& k : cols) {
        EXPECT_EQ(column_heads.head_name[k.c - 1], k.name) << k.c;
        EXPECT_EQ(column_heads.head_dir[k.c - 1], k.dir) << k.c;
        EXPECT_EQ(column_heads.head_unit[k.c - 1], k.unit) << k.c;
    }
}

TEST(ColumnHeads, UnitLinesOfKipsSiAndGenericLabels) {
    struct Case { std::int32_t sw, kips, type; int col; const char* unit; };
    // A unit text is joined from the labels with their blanks and then centred in ten characters:
    // " KN", "-" and " M" give six, with two blanks on each side. An odd blank goes to the left,
    // as in " KIP/IN**2".
    const Case cases[] = {
        {1, 1, 3, 9, "  KIP-IN  "},  {1, 1, 3, 19, " KIP/IN**2"}, {1, 1, 2, 12, "    KIP   "},
        {-1, 0, 3, 9, "   KN- M  "}, {-1, 0, 3, 19, "  KN/ M**2"}, {-1, 0, 3, 1, "     M    "},
        {-1, 0, 2, 20, "  KN- M**2"}, {-1, 0, 2, 22, "   KN/ M  "}, {0, 0, 3, 1, "     L    "},
        {0, 0, 3, 9, "    F- L  "}, {0, 0, 2, 26, "   RAD    "},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a heading left by the one before cannot pass for one that was
        // not written.
        reset_tables();
        UNITLABELSET(c.sw, c.kips);
        COLHEADSET(c.type);
        EXPECT_EQ(column_heads.head_unit[c.col - 1], c.unit) << "switch " << c.sw << " column " << c.col;
    }
    reset_tables();
    UNITLABELSET(-1, 0);
    COLHEADSET(2);
    // In SI both x headings use metres, and the blank of " M" stays inside the brackets to keep
    // the six characters.
    EXPECT_EQ(column_heads.x_unit6, " x( M)");
    EXPECT_EQ(column_heads.x_unit, "     M    ");
}

}  // namespace
