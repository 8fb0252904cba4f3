// Echo of the curve tables (G, H, I) with user and generated curves: texts
// against the gfortran reference programs of tests/echo/fortran, and the
// curve tables the analysis reads.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "run/input_echo_stage.h"
#include "model/user_py_curves.h"
#include "profiles/user_head_curves.h"
#include "echo/echo_fixture.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "profiles/profiles_state.h"
#include "profiles/soil_fixture.h"
#include "profiles/tz_template_values.h"
#include "profiles/torque_rotation.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "support/layers.h"

namespace {

using namespace pilecap;
using echotest::EchoTest;
using echotest::expected;
namespace fs = std::filesystem;

// A text file of the run: records checked to end with CR LF, returned with LF.
std::string lf_text(const fs::path& p) {
    const std::string raw = echotest::read_file(p);
    std::string out;
    for (std::size_t pos = 0; pos < raw.size();) {
        const std::size_t e = raw.find("\r\n", pos);
        if (e == std::string::npos) {
            ADD_FAILURE() << "record without CR LF in " << p;
            break;
        }
        out += raw.substr(pos, e - pos) + "\n";
        pos = e + 2;
    }
    return out;
}

class CurveTables : public EchoTest {
protected:
    void SetUp() override {
        EchoTest::SetUp();
        dir_ = fs::temp_directory_path() / ("pilecap-axial-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        ASSERT_TRUE(io::open_replace(U_PLOT_FILE, (dir_ / "plot.txt").string()));
        ASSERT_TRUE(io::open_replace(U_LOAD_TRANSFER_REPORT, (dir_ / "transfer.txt").string()));
        ASSERT_TRUE(io::open_replace(U_AXIAL_DISTRIBUTION, (dir_ / "distribution.txt").string()));
        ASSERT_TRUE(io::open_replace(U_RESULTS_REPORT, (dir_ / "results.txt").string()));
        ASSERT_TRUE(io::open_replace(U_RUNTIME_LOG, (dir_ / "log.txt").string()));
    }
    void TearDown() override {
        for (int u : {U_PLOT_FILE, U_LOAD_TRANSFER_REPORT, U_AXIAL_DISTRIBUTION, U_RESULTS_REPORT,
                      U_RUNTIME_LOG})
            io::close(u);
        EchoTest::TearDown();
        fs::remove_all(dir_);
    }
    std::string file(const char* name) {
        for (int u : {U_PLOT_FILE, U_LOAD_TRANSFER_REPORT, U_AXIAL_DISTRIBUTION, U_RESULTS_REPORT,
                      U_RUNTIME_LOG})
            io::flush(u);
        (void)io::write_failures();  // waits for records handed to the writer
        io::close(U_PLOT_FILE);
        return lf_text(dir_ / name);
    }

    // One rigid driven pile, 600 in long in 10 increments, 12 in wide,
    // perimeter 40 in, tip area 100 in2, in one stiff-clay layer (side
    // friction 5 psi given, cohesion 10 psi, e50 0.005, no tip resistance),
    // or in two such layers meeting at `boundary` with 10 psi below it.
    void rigid_pile_in_clay(int analysis_type, double boundary = 0.0) {
        pilecap::testing::PointValues v;
        v.unit_weight = 0.04;
        v.cohesion = 10.0;
        v.e50 = 0.005;
        v.side = 5.0;
        pilecap::testing::PointValues below = v;
        below.side = 10.0;
        if (boundary > 0.0)
            pilecap::testing::make_profile({{2, 0.0, boundary, v, v}, {2, boundary, 1200.0, below, below}});
        else
            pilecap::testing::make_profile({{2, 0.0, 1200.0, v, v}});
        units(1, 0, analysis_type);
        input_records.lists.n_soil_layers = 1;
        input_records.lists.n_piles = 1;
        input_records.lists.n_property_sets = 1;
        PileTable& t = derived_tables.tables.pile_table;
        t.property_set(1) = 1;
        t.ls_gen_index(1) = 1;
        t.tr_gen_index(1) = 1;
        input_records.lists.n_ls_gen = 1;
        input_records.lists.ls_gen_pile(1) = 1;
        input_records.lists.n_tr_gen = 1;
        input_records.lists.tr_gen_pile(1) = 1;
        derived_tables.tables.property_sets.n_segments(1) = 1;
        derived_tables.tables.property_sets.n_increments(1) = 10;
        derived_tables.tables.property_sets.length(1) = 600.0;
        derived_tables.tables.property_sets.install_type(1) = 1;
        segment(1, 600.0, 1.0);
        std::string tz = (dir_ / "tz.txt").string();
        tz.resize(FILE_NAME_WIDTH, ' ');
        file_names.name[L_TZ_CURVE - 5] = tz;
    }

    // Segment j of set 1 down to `bottom`, 12 in wide, area 100 in2,
    // perimeter 40 in and rigid at its top; its bottom values are the top
    // ones times `bottom_share` (0: tapering to a point).
    static void segment(int j, double bottom, double bottom_share) {
        PropertySegment& s = derived_tables.tables.property_segments;
        const double f = bottom_share;
        s.bottom_x(1, j) = bottom;
        s.diameter(1, j) = {12.0, 12.0 * f};
        s.area(1, j) = {100.0, 100.0 * f};
        s.perimeter(1, j) = {40.0, 40.0 * f};
        s.modulus(1, j) = {1.0e18, 1.0e18};
        s.gj(1, j) = {1.0e20, 1.0e20 * f};
    }

    fs::path dir_;
};

// Generated load-settlement and torque-rotation curves of a rigid pile: the
// head follows the tip, so every point is the tip load plus the shaft
// friction at that movement (worked in the Fortran reference).
TEST_F(CurveTables, GeneratedCurvesOfARigidPileMatchTheReference) {
    rigid_pile_in_clay(3);
    std::int32_t status = ST_OK;
    build_user_py_curves();
    build_user_head_curves();
    TABLEGHI(status);
    ASSERT_EQ(status, ST_OK);
    EXPECT_EQ(report(), expected("tableh_generated_echo.txt"));
    EXPECT_EQ(file("plot.txt"), expected("tableh_generated_plot.txt"));

    // The pile now names generated curve 1 of both families.
    EXPECT_EQ(pile_table.ls_curve(1), -1);
    EXPECT_EQ(pile_table.tr_curve(1), -1);
    const LoadSettlementCurves& C = load_settlement_curves;
    ASSERT_EQ(C.n_generated, 1);
    ASSERT_EQ(C.gen_n_points(1), 19);
    EXPECT_EQ(C.gen_load(10, 1), 0.0);
    EXPECT_EQ(C.gen_displacement(10, 1), 0.0);
    for (int k = 1; k <= 9; ++k) {
        EXPECT_LT(C.gen_load(k, 1), 0.0);
        EXPECT_GT(C.gen_load(10 + k, 1), 0.0);
    }
    EXPECT_NEAR(C.gen_displacement(1, 1), -2.0, 1e-12);  // the largest pull-out first

    // The set's load-transfer table: compression end 0.93 x 5 psi x 40 in x 600 in
    // of shaft (0.93 held in single precision) plus the full tip capacity
    // 9 c A = 9000 lb at 2 in; sums over ten increments, so 1e-9 relative.
    const LoadTransferTable& T = load_transfer_table;
    const double shaft = 0.9300000071525574 * 5.0 * 40.0 * 600.0;
    EXPECT_NEAR(T.top_load(19, 1), shaft + 9000.0, 1e-9 * shaft);
    EXPECT_NEAR(T.tip_load(19, 1), 9000.0, 1e-9);
    EXPECT_NEAR(T.top_movement(19, 1), 2.0, 1e-9);
    EXPECT_EQ(T.tip_movement(19, 1), 2.0);
    EXPECT_NEAR(T.top_load(1, 1), -shaft - 9.0 * 10.0 * 9.999999747378752e-5, 1e-9 * shaft);
    EXPECT_EQ(T.top_load(10, 1), 0.0);
    EXPECT_DOUBLE_EQ(T.tip_movement(11, 1), 9.999999747378752e-05);

    // The other reports received their tables.
    EXPECT_NE(file("transfer.txt").find("T-Z CURVES, PILE PROPERTY:  1"), std::string::npos);
    EXPECT_NE(file("transfer.txt").find("Q-W CURVE, PILE PROPERTY:  1"), std::string::npos);
    EXPECT_NE(file("transfer.txt").find("T-q CURVES, PILE PROPERTY:  1"), std::string::npos);
    EXPECT_NE(file("distribution.txt").find("AXIAL LOAD"), std::string::npos);
    EXPECT_NE(lf_text(dir_ / "tz.txt").find("T-Z CURVES, PILE PROPERTY:  1"), std::string::npos);
}

// Both passes of the torque-rotation generator give the same nine head
// points; pass 1 alone prints the T-q curves, and its head table carries the
// values with the opposite sign.
TEST_F(CurveTables, TorqueRotationPassesAgree) {
    rigid_pile_in_clay(3);
    double t1[9], q1[9], t2[9], q2[9];
    std::int32_t status = ST_OK, m1 = 0, m2 = 0;
    TRCURVEGEN(1, 1, 1, 1, status, m1, t1, q1);
    TRCURVEGEN(1, 2, 1, 1, status, m2, t2, q2);
    ASSERT_EQ(status, ST_OK);
    ASSERT_EQ(m1, 9);
    ASSERT_EQ(m2, 9);
    for (int j = 0; j < 9; ++j) {
        EXPECT_EQ(t1[j], t2[j]);
        EXPECT_EQ(q1[j], q2[j]);
    }
    // Tip twist 1e-4 in / 6 in at the first row: -1.6667E-05 in pass 1, +1.6667E-05 in pass 2.
    const std::string text = file("transfer.txt");
    EXPECT_EQ(text.find("T-q CURVES"), text.rfind("T-q CURVES"));
    EXPECT_NE(text.find("T-q CURVES"), std::string::npos);
    EXPECT_NE(text.find("-0.1667E-04"), std::string::npos);
    EXPECT_NE(text.find(" 0.1667E-04"), std::string::npos);
}

// In 2D no TABLE I is written and no torque-rotation curve is generated;
// without soil layers no curve is generated and ls_curve stays 0.
TEST_F(CurveTables, TwoDimensionsAndNoSoil) {
    rigid_pile_in_clay(2);
    std::int32_t status = ST_OK;
    build_user_py_curves();
    build_user_head_curves();
    TABLEGHI(status);
    ASSERT_EQ(status, ST_OK);
    const std::string echo = report();
    EXPECT_EQ(echo.find("TABLE I"), std::string::npos);
    EXPECT_EQ(torque_rotation_curves.n_generated, 0);
    EXPECT_EQ(load_settlement_curves.n_generated, 1);

    rigid_pile_in_clay(3);
    input_records.lists.n_soil_layers = 0;
    build_user_py_curves();
    build_user_head_curves();
    TABLEGHI(status);
    ASSERT_EQ(status, ST_OK);
    EXPECT_EQ(pile_table.ls_curve(1), 0);
    EXPECT_EQ(load_settlement_curves.n_generated, 0);
}

// A pile without torsional rigidity: the error line, then a run status
// instead of a curve of Inf or NaN.
TEST_F(CurveTables, ZeroTorsionalRigidityStopsTheEcho) {
    rigid_pile_in_clay(3);
    derived_tables.tables.property_segments.gj(1, 1) = {0.0, 0.0};
    std::int32_t status = ST_OK;
    build_user_py_curves();
    build_user_head_curves();
    TABLEGHI(status);
    EXPECT_EQ(status, ST_TORSION_RIGIDITY_ZERO);
    EXPECT_NE(file("results.txt").find("       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO"),
              std::string::npos);
    EXPECT_EQ(torque_rotation_curves.gen_n_points(1), 0);
}

// Value of a template curve (Z, ratio of tmax) at movement w, linear between
// its points and flat beyond the last, as the templates of the t-z curves
// define it.
using pilecap::testing::DRIVE_CLAY_T;
using pilecap::testing::DRIVE_CLAY_Z;
double template_ratio(const double* Z, const double* T, double w) {
    for (int j = 1; j < 10; ++j)
        if (Z[j] > w) return T[j - 1] + (w - Z[j - 1]) * (T[j] - T[j - 1]) / (Z[j] - Z[j - 1]);
    return T[9];
}
// Rim displacements (in) of the nine tip twists.
constexpr double TIP_RIM[9] = {9.999999747378752e-5, 0.0010000000474974513, 0.004999999888241291,
                               0.009999999776482582, 0.05000000074505806, 0.10000000149011612,
                               0.5, 1.0, 2.0};
constexpr double HEAD_TMAX = 9.999999974752427e-7;  // side friction of the head node of a torque curve

// The tip node lies in a second soil (side friction 10 psi below 580 in)
// while the node above it (540 in) lies in the first (5 psi). The pile is
// rigid, so every node sees the rim displacement of the tip twist and the
// head torque is the sum over the ten increments of t x P x h x r, with t
// at the increment's mid-point: the tip node's curve alone in the bottom
// increment (mid-point 570 in), the mean of the two nodes around every
// other mid-point, the head node carrying 1e-6 psi.
TEST_F(CurveTables, TorsionalMarchTakesTheTipNodeAloneInTheBottomIncrement) {
    rigid_pile_in_clay(3, 580.0);

    double torque[9], twist[9];
    std::int32_t status = ST_OK, m = 0;
    TRCURVEGEN(1, 2, 1, 1, status, m, torque, twist);
    ASSERT_EQ(status, ST_OK);
    ASSERT_EQ(m, 9);
    const double P = 40.0, h = 60.0, r = 6.0;
    const double sum = 10.0 + 8 * 5.0 + (HEAD_TMAX + 5.0) / 2.0;  // tmax at the ten mid-points
    for (int j = 0; j < 9; ++j) {
        const double expected = template_ratio(DRIVE_CLAY_Z, DRIVE_CLAY_T, TIP_RIM[j]) * P * h * r * sum;
        EXPECT_NEAR(torque[j], expected, 1e-9 * expected) << "tip twist " << j + 1;
        EXPECT_NEAR(twist[j], TIP_RIM[j] / r, 1e-9 * TIP_RIM[j] / r) << "tip twist " << j + 1;
    }
}

// A drilled shaft whose last segment (540 to 600 in) tapers to a point:
// perimeter, area and both rigidities go to 0 at the tip. The generators
// divide only by the mid-point values (EA and GJ at 570 in are half the top
// values), so both curves are generated. Rigid pile: the head load at the
// ninth tip movement (2 in, z/D = 1/6 beyond the drilled clay template's
// last point, 0.835 tmax) is the shaft friction 0.835 x 5 psi x P x h summed
// with the perimeter at the mid-points (40 in, and 20 in in the tapered
// increment), the tip of no area carrying nothing; the head torque adds the
// lever 6 in and the head node's 1e-6 psi.
TEST_F(CurveTables, TaperedToAPointPileGivesFiniteCurves) {
    rigid_pile_in_clay(3);
    derived_tables.tables.property_sets.install_type(1) = 2;
    derived_tables.tables.property_sets.n_segments(1) = 2;
    segment(1, 540.0, 1.0);
    segment(2, 600.0, 0.0);

    double loads[9], moves[9], torque[9], twist[9];
    std::int32_t status = ST_OK, n = 0, m = 0;
    LSCURVEGEN(1, 2, 1, 1, status, n, loads, moves);
    ASSERT_EQ(status, ST_OK);
    TRCURVEGEN(1, 2, 1, 1, status, m, torque, twist);
    ASSERT_EQ(status, ST_OK);
    ASSERT_EQ(n, 9);
    ASSERT_EQ(m, 9);
    const double t = 0.8349999785423279 * 5.0, h = 60.0;
    const double shaft = t * h * (9 * 40.0 + 20.0);
    EXPECT_NEAR(loads[8], shaft, 1e-9 * shaft);
    EXPECT_NEAR(moves[8], 2.0, 1e-9);
    const double head_pair = 0.8349999785423279 * (HEAD_TMAX + 5.0) / 2.0;
    const double T9 = h * 6.0 * (t * 20.0 + 8 * t * 40.0 + head_pair * 40.0);
    EXPECT_NEAR(torque[8], T9, 1e-9 * T9);
    for (int j = 0; j < 9; ++j) {
        EXPECT_TRUE(std::isfinite(loads[j]) && std::isfinite(moves[j])) << j;
        EXPECT_TRUE(std::isfinite(torque[j]) && std::isfinite(twist[j])) << j;
    }
}

// A segment whose bottom torsional rigidity is zero under a top value that
// is not: the mid-point of the increment there has rigidity, so the curve
// is generated, while a whole segment without rigidity writes the error
// line for the value that stops the curve.
TEST_F(CurveTables, RigidityThatStopsTheCurveIsReported) {
    rigid_pile_in_clay(3);
    derived_tables.tables.property_segments.gj(1, 1) = {1.0e20, 0.0};
    double torque[9], twist[9];
    std::int32_t status = ST_OK, m = 0;
    TRCURVEGEN(1, 2, 1, 1, status, m, torque, twist);
    EXPECT_EQ(status, ST_OK);
    EXPECT_EQ(file("results.txt").find("GJ(TORSIONAL RIGIDITY) IS ZERO"), std::string::npos);

    // A rigidity falling from 1.5e-6 at the head to 0 at the tip is below
    // 1e-6 at the lower mid-points, though no top value is zero.
    derived_tables.tables.property_segments.gj(1, 1) = {1.5e-6, 0.0};
    TRCURVEGEN(1, 2, 1, 1, status, m, torque, twist);
    EXPECT_EQ(status, ST_TORSION_RIGIDITY_ZERO);
    EXPECT_NE(file("results.txt").find("       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO"), std::string::npos);
    EXPECT_NE(file("log.txt").find("       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO"), std::string::npos);
}

// A driven pile with a clay tip of no cohesion and no tip resistance: the
// warning and status 33, the echo ends.
TEST_F(CurveTables, ClayTipWithoutCapacityEndsTheEcho) {
    rigid_pile_in_clay(3);
    for (int k = 1; k <= 2; ++k) derived_tables.tables.soil_profile.cohesion(k) = 0.0;
    std::int32_t status = ST_OK;
    build_user_py_curves();
    build_user_head_curves();
    TABLEGHI(status);
    EXPECT_EQ(status, ST_LS_COHESION_ZERO);
    EXPECT_NE(file("results.txt").find("THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"),
              std::string::npos);
    EXPECT_EQ(report().find("GENERATED INTERNALLY"), std::string::npos);
}

// A generation list entry naming a pile that is not in the input is refused.
TEST_F(CurveTables, GenerationListOutsideThePilesIsRefused) {
    rigid_pile_in_clay(2);
    input_records.lists.ls_gen_pile(1) = 7;
    std::int32_t status = ST_OK;
    build_user_py_curves();
    build_user_head_curves();
    TABLEGHI(status);
    EXPECT_EQ(status, ST_INPUT_CAPACITY);
}

}  // namespace
