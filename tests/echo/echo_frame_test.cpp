// Head of the echo report and the pile-cap table: texts against the gfortran
// reference, and the cap width the embedded-cap routines read.
#include <cmath>

#include "echo/echo_tables.h"
#include "echo_fixture.h"
#include "model/cap_member.h"
#include "run/derived_tables.h"
#include "run/input_echo_stage.h"
#include "model/run_status.h"
#include "support/layers.h"

namespace {

using namespace pilecap;
using echotest::EchoTest;
using echotest::expected;

class EchoFrame : public EchoTest {};

TEST_F(EchoFrame, Head2DEnglishWithThreeOptions) {
    units(1, 0, 2);
    input_records.lists.input_title.title = "HEAD TEST 2D";
    input_records.lists.run_control.batter_depth_adjust = 1;
    input_records.lists.run_control.extend_axial_curves = 1;  // without generated curves: only this line of the two
    input_records.lists.run_control.nonsymmetric_sections = 1;
    ECHOHEAD();
    EXPECT_EQ(report(), expected("echo_head_h2d.txt"));
}

TEST_F(EchoFrame, Head3DMetric) {
    units(2, 0, 3);
    input_records.lists.input_title.title = "HEAD TEST 3D, ALL OPTIONS";
    input_records.lists.run_control.generate_axial_curves = 1;
    input_records.lists.run_control.extend_axial_curves = 1;
    ECHOHEAD();
    EXPECT_EQ(report(), expected("echo_head_h3d.txt"));
}

TEST_F(EchoFrame, OtherUnitSystemPrintsOpen) {
    units(3, 0, 2);
    ECHOHEAD();
    EXPECT_NE(report().find("     UNITS SYSTEM  = OPEN\n"), std::string::npos);
}

// One pile-cap configuration: its expected text and the width it leaves.
struct CapCase {
    const char* name;
    int units_system, kips, analysis_type, option;
    int lateral_model, soil_model, increments;
    double length, width, thickness, eq_diameter;  // internal units
    double k50, f_ult, y_max;
    const char* expected_file;  // nullptr: no cap table at all
    double width_after;
};

void PrintTo(const CapCase& c, std::ostream* os) { *os << c.name; }

const CapCase CAP_CASES[] = {
    // 3D cap 10 ft x 6 ft, not embedded: the table tells the dimensions are
    // not considered; the width becomes the plan diagonal sqrt(120^2 + 72^2).
    {"NotEmbedded3DKips", 1, 1, 3, 0, 0, 0, 2, 120, 72, 36, 0, 0, 0, 0, "echo_head_b3d_off.txt", 139.94284547628721},
    // 3D SI, option 3, spring model, given parameters; the equivalent diameter
    // replaces the width of an embedded cap.
    {"Embedded3DGivenParameters", 2, 0, 3, 3, 1, 2, 4, 8, 5, 1.5, 2.5, 1500, 300, 0.05, "echo_head_b3d_fhd.txt", 2.5},
    // 2D English, option 2 with springs: "SPRINGS" and the increments.
    {"Springs2D", 1, 0, 2, 2, 1, 0, 3, 48, 36, 30, 0, 0, 0, 0, "echo_head_b2d_springs.txt", 36},
    // 2D English, option 3, equivalent load, model from soil parameters,
    // equivalent diameter 2.5 ft.
    {"Load2DSoilParameters", 1, 0, 2, 3, 0, 1, 2, 48, 36, 30, 30, 0, 0, 0, "echo_head_b2d_load.txt", 30},
    // No cap dimensions and no embedded cap: nothing is written.
    {"NoCap", 1, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, nullptr, 0},
    // Not embedded, 3D with an equivalent diameter: the diagonal stays.
    {"EqDiameterIgnoredWhenNotEmbedded", 1, 0, 3, 0, 0, 0, 2, 120, 72, 36, 30, 0, 0, 0, nullptr, 139.94284547628721},
    // Embedded 2D (option 1: no model lines) without an equivalent
    // diameter: the width as read.
    {"Embedded2DWidthUnchanged", 1, 0, 2, 1, 0, 0, 2, 48, 36, 30, 0, 0, 0, 0, "echo_head_b2d_opt1.txt", 36},
};

class CapTable : public EchoTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(CapTable, TextAndDerivedWidth) {
    const CapCase& c = GetParam();
    units(c.units_system, c.kips, c.analysis_type);
    input_records.lists.run_control.cap_passive_option = c.option;
    input_records.lists.pile_cap = PileCap{c.length, c.width, c.thickness, c.eq_diameter, 0.0};
    input_records.lists.cap_passive_model =
        CapPassiveModel{c.lateral_model, c.soil_model, c.increments, c.k50, c.f_ult, c.y_max};
    derive_cap_width();
    TABLEB();
    const std::string text = report();
    if (c.expected_file != nullptr) {
        EXPECT_EQ(text, expected(c.expected_file));
    } else if (c.length + c.width + c.thickness == 0.0) {
        EXPECT_EQ(text, "");
    }
    EXPECT_DOUBLE_EQ(pile_cap.width_zz, c.width_after);
}

INSTANTIATE_TEST_SUITE_P(Cases, CapTable, ::testing::ValuesIn(CAP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using namespace pilecap;

class EchoStage : public echotest::EchoTest {};

TEST_F(EchoStage, ReturnsAtOnceOnAnEarlierStatus) {
    units(1, 0, 2);
    std::int32_t status = ST_INPUT_READ_ERROR;
    INPUTECHO(status);
    EXPECT_EQ(status, ST_INPUT_READ_ERROR);
    EXPECT_EQ(report(), "");
}

// A refused pile property stops the echo before the soil data.
TEST_F(EchoStage, StopsAfterARefusedPropertySet) {
    units(1, 0, 2);
    input_records.lists.n_property_sets = 1;
    PileProperty& p = input_records.tables.pile_properties(1);
    p.n_sections = 1;
    p.n_increments = 10;
    p.length = 120;
    p.sections(1) = PileSection{60, 60, 1};
    input_records.lists.n_cross_sections = 1;
    input_records.lists.cross_sections.resize(1);
    input_records.lists.cross_sections(1).top.diameter = 12;
    input_records.lists.cross_sections(1).bottom.diameter = 12;
    std::int32_t status = 0;
    DERIVEDTABLES(status);
    INPUTECHO(status);
    EXPECT_EQ(status, ST_INPUT_INVALID);
    const std::string text = report();
    EXPECT_NE(text.find("* TABLE E *"), std::string::npos);
    EXPECT_NE(text.find("**** FATAL ERROR ****"), std::string::npos);
    EXPECT_EQ(text.find("* TABLE F *"), std::string::npos);
}

}  // namespace
