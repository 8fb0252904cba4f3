// Echo of user-defined curves: the p-y print list, TABLE G, the user part of
// TABLE H and TABLE J, against the gfortran reference programs, and the
// moment-curvature sets built on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "echo/echo_tables.h"
#include "run/input_echo_stage.h"
#include "model/user_py_curves.h"
#include "profiles/user_head_curves.h"
#include "echo/echo_fixture.h"
#include "model/moment_curvature.h"
#include "model/pile_table.h"
#include "model/input_records.h"
#include "model/run_status_state.h"
#include "profiles/profiles_state.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "support/layers.h"

namespace {

using namespace pilecap;
using echotest::EchoTest;
using echotest::expected;
namespace fs = std::filesystem;

using UserTables = EchoTest;

// Enters user-defined p-y, axial and moment-curvature curves, builds the working copies the
// analysis uses, and checks both these copies and the echoed tables. The small helpers turn lists
// of pairs into the curve records, which count from 1. In each test the input must be complete
// before the build functions run, and these must run before TABLEGHI or TABLEJ. The
// moment-curvature builder returns no status; it leaves a fault in moment_curvature, which TABLEJ
// then reports.
void py_curve(UserPyCurve& c, double x, std::initializer_list<std::pair<double, double>> pts) {
    c.x = x;
    c.n_points = 0;
    for (auto [p, y] : pts) {
        ++c.n_points;
        c.p(c.n_points) = p;
        c.y(c.n_points) = y;
    }
}

TEST_F(UserTables, PrintListTableGAndUserAxialCurves) {
    units(1, 1, 2);
    input_records.lists.run_control.print_py_curves = 1;
    input_records.lists.n_py_print = 2;
    // The requests name pile 2 before pile 1, so the stored text also fixes the order of the print
    // list.
    input_records.lists.py_print_requests(1).pile = 2;
    input_records.lists.py_print_requests(1).depth = 120.0;
    input_records.lists.py_print_requests(2).pile = 1;
    input_records.lists.py_print_requests(2).depth = 30.0;
    input_records.lists.run_control.user_py_curves = 1;
    input_records.lists.n_user_py_sets = 1;
    input_records.tables.user_py_sets(1).n_curves = 2;
    // The curves differ in length, three points and then two, so a count carried over from the
    // first curve would show up in the second.
    py_curve(input_records.tables.user_py_sets(1).curves(1), 60.0, {{0.0, 0.0}, {100.0, 0.5}, {200.0, 1.5}});
    py_curve(input_records.tables.user_py_sets(1).curves(2), 240.0, {{0.0, 0.0}, {1500.5, 2.25}});
    input_records.lists.run_control.user_axial_curves = 1;
    input_records.lists.n_user_axial_curves = 1;
    UserAxialCurve& a = input_records.tables.user_axial_curves(1);
    a.n_points = 3;
    const double load[3] = {-100.0, 0.0, 100.0}, disp[3] = {-0.5, 0.0, 0.5};
    for (int k = 1; k <= 3; ++k) {
        a.load(k) = load[k - 1];
        a.displacement(k) = disp[k - 1];
    }
    input_records.lists.n_piles = 2;
    // Both piles take user curve 1, so no load-settlement curve has to be generated and
    // n_generated stays 0.
    derived_tables.tables.pile_table.ls_curve(1) = derived_tables.tables.pile_table.ls_curve(2) = 1;
    input_records.lists.n_soil_layers = 1;  // soil, but no pile asks for a generated curve

    std::int32_t status = ST_OK;
    // Both build calls come before TABLEGHI, and they are also what fills the copies checked at
    // the end.
    build_user_py_curves();
    build_user_head_curves();
    TABLEGHI(status);
    ASSERT_EQ(status, ST_OK);
    EXPECT_EQ(report(), expected("tableg_user.txt"));
    // The working copies hold the input values unchanged.
    EXPECT_EQ(user_py_curves.n_sets, 1);
    EXPECT_EQ(user_py_curves.n_points(2, 1), 2);
    // Indexes the second point of the second curve in set 1, the pair entered as {1500.5, 2.25}.
    EXPECT_EQ(user_py_curves.p(UserPyCurves::at(2, 2, 1)), 1500.5);
    EXPECT_EQ(user_py_curves.x(1, 1), 60.0);
    EXPECT_EQ(load_settlement_curves.n_user, 1);
    EXPECT_EQ(load_settlement_curves.load(3, 1), 100.0);
    EXPECT_EQ(load_settlement_curves.displacement(3, 1), 0.5);
    EXPECT_EQ(load_settlement_curves.n_generated, 0);
}

// The p-y switch with no sets writes no TABLE G at all.
TEST_F(UserTables, UserPyCurvesWithoutSetsWriteNothing) {
    units(1, 0, 2);
    // Only the switch is turned on; n_user_py_sets is not set here.
    input_records.lists.run_control.user_py_curves = 1;
    std::int32_t status = ST_OK;
    build_user_py_curves();
    build_user_head_curves();
    TABLEGHI(status);
    EXPECT_EQ(report().find("TABLE G"), std::string::npos);
}

// Unlike py_curve, this sizes the moment and curvature arrays itself. The resize must come before
// the loop, which writes by index from 1 to n_points.
void mphi_curve(MphiCurve& c, double axial, std::initializer_list<std::pair<double, double>> pts) {
    c.axial_load = axial;
    c.n_points = static_cast<int>(pts.size());
    c.moment.resize(c.n_points);
    c.curvature.resize(c.n_points);
    int k = 0;
    for (auto [m, phi] : pts) {
        ++k;
        c.moment(k) = m;
        c.curvature(k) = phi;
    }
}

// One nonlinear section s with a bilinear block (and its characteristic list).
void bilinear_section(int s, double moment) {
    // sections(n) must have run with n of at least s, because it sizes the four block lists
    // indexed here.
    CrossSection& cs = input_records.lists.cross_sections(s);
    cs.nonlinear = 1;
    cs.nl.nl_type = 1;
    cs.nl.bilinear = 1;
    // The z and y blocks get the same curve, so in 3D the two sets made from one section hold
    // equal values.
    for (auto* blocks : {&input_records.lists.section_mphi_z, &input_records.lists.section_mphi_y}) {
        SectionMphiBlock& b = (*blocks)(s);
        b.n_curves = 1;
        b.curves.resize(1);
        mphi_curve(b.curves(1), 100.0, {{0.0, 0.0}, {moment, 0.001}, {moment, 0.01}});
    }
    for (auto* lists : {&input_records.lists.section_points_z, &input_records.lists.section_points_y}) {
        SectionPointBlock& b = (*lists)(s);
        b.n_curves = 1;
        b.curves.resize(1);
        SectionPointCurve& c = b.curves(1);
        // Index 1 starts at the first of the three points, so the yield points come out as 0,
        // moment and moment again, at curvatures 0, 0.001 and 0.01.
        c.point_index = 1;
        c.n_points = 3;
        c.moment.resize(3);
        c.curvature.resize(3);
        const double m[3] = {0.0, moment, moment}, k[3] = {0.0, 0.001, 0.01};
        for (int j = 1; j <= 3; ++j) {
            c.moment(j) = m[j - 1];
            c.curvature(j) = k[j - 1];
        }
    }
}

// Keeps the counts and the sizes of all the section lists equal. Sections that bilinear_section is
// not called for yield no generated set, as the 3D test shows.
void sections(int n) {
    input_records.lists.n_cross_sections = n;
    input_records.lists.cross_sections.resize(n);
    input_records.lists.n_section_mphi_blocks = input_records.lists.n_section_point_blocks = n;
    input_records.lists.section_mphi_z.resize(n);
    input_records.lists.section_mphi_y.resize(n);
    input_records.lists.section_points_z.resize(n);
    input_records.lists.section_points_y.resize(n);
}

TEST_F(UserTables, TableJWithUserAndGeneratedSets) {
    units(1, 1, 2);
    input_records.lists.run_control.nonlinear_ei = 1;
    input_records.lists.n_mphi_sets = 2;
    input_records.lists.mphi_sets.resize(2);
    input_records.lists.mphi_sets(1).n_curves = 2;
    input_records.lists.mphi_sets(1).curves.resize(2);
    mphi_curve(input_records.lists.mphi_sets(1).curves(1), 1000.0, {{0.0, 0.0}, {500000.0, 0.001}, {500000.0, 0.02}});
    mphi_curve(input_records.lists.mphi_sets(1).curves(2), -2500.0,
               {{0.0, 0.0}, {200000.0, 0.0005}, {400000.0, 0.002}, {450000.0, 0.01}});
    input_records.lists.mphi_sets(2).n_curves = 1;
    input_records.lists.mphi_sets(2).curves.resize(1);
    mphi_curve(input_records.lists.mphi_sets(2).curves(1), 0.0, {{0.0, 0.0}, {500000.0, 0.001}, {500000.0, 0.02}});
    sections(1);
    bilinear_section(1, 300.0);
    // The report of the generated curves, with trailing blanks and CR LF ends.
    const fs::path rep = fs::temp_directory_path() / ("pilecap-mphi-" + std::to_string(getpid()) + ".txt");
    {
        // The inner block closes the stream, and so flushes the text, before the file is opened
        // for reading. Binary mode keeps the CR LF ends as written.
        std::ofstream out(rep, std::ios::binary);
        out << "SECTION 1  CURVES   \r\n\r\n   P =  100.0\r\n";
    }
    ASSERT_TRUE(io::open_read(U_MOMENT_CURVATURE_REPORT, rep.string()));
    std::int32_t status = ST_OK;
    build_moment_curvature();
    TABLEJ(status);
    // The report is closed and removed before the status is asserted, so a bad status does not
    // leave the temporary file behind.
    io::close(U_MOMENT_CURVATURE_REPORT);
    fs::remove(rep);
    ASSERT_EQ(status, ST_OK);
    EXPECT_EQ(report(), expected("tablej_user.txt"));

    const MomentCurvature& M = moment_curvature;
    EXPECT_EQ(M.n_user_sets, 2);
    // User sets take the first numbers and generated ones follow. In 2D a nonlinear section adds
    // one set, so 2 + 1 = 3.
    ASSERT_EQ(M.n_sets, 3);
    // One curve that is not bilinear is enough to make the whole set kind 0; the first curve of
    // this set would pass by itself.
    EXPECT_EQ(M.sets(1).kind, 0);  // its second curve has four points
    EXPECT_EQ(M.sets(2).kind, 1);
    EXPECT_EQ(M.sets(2).curves(1).n_yield_points, 3);
    EXPECT_EQ(M.sets(2).curves(1).yield_moment(3), 500000.0);
    EXPECT_EQ(M.sets(3).kind, 1);
    // Set 3 comes from section 1, with the axial load of 100.0 and the moment of 300.0 that
    // bilinear_section gave it.
    EXPECT_EQ(M.sets(3).curves(1).axial_load, 100.0);
    EXPECT_EQ(M.sets(3).curves(1).yield_moment(2), 300.0);
    EXPECT_EQ(M.sets(3).curves(1).yield_curvature(2), 0.001);
    EXPECT_EQ(M.sets(3).curves(1).yield_curvature(3), 0.01);
}

// Bilinear shape by the exact rules; an empty set counts as bilinear.
TEST_F(UserTables, BilinearKindOfUserSets) {
    units(1, 0, 2);
    input_records.lists.run_control.nonlinear_ei = 1;
    struct Case {
        std::initializer_list<std::pair<double, double>> pts;
        int kind;
    };
    // Kind 1 needs exactly three points, a start at zero moment and zero curvature, and equal
    // second and third moments. The other rows break one rule each: 501 against 500, a fourth
    // point, and a first curvature of 0.001.
    const Case cases[] = {
        {{{0.0, 0.0}, {500.0, 0.001}, {500.0, 0.02}}, 1},
        {{{0.0, 0.0}, {500.0, 0.001}, {501.0, 0.02}}, 0},
        {{{0.0, 0.0}, {500.0, 0.001}, {500.0, 0.02}, {500.0, 0.03}}, 0},
        {{{0.0, 0.001}, {500.0, 0.001}, {500.0, 0.02}}, 0},
    };
    // Five sets but only four rows of cases: the last set keeps no curves on purpose.
    input_records.lists.n_mphi_sets = 5;
    input_records.lists.mphi_sets.resize(5);
    for (int s = 1; s <= 4; ++s) {
        input_records.lists.mphi_sets(s).n_curves = 1;
        input_records.lists.mphi_sets(s).curves.resize(1);
        mphi_curve(input_records.lists.mphi_sets(s).curves(1), 0.0, cases[s - 1].pts);
    }
    std::int32_t status = ST_OK;
    build_moment_curvature();
    TABLEJ(status);
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(moment_curvature.sets(s).kind, cases[s - 1].kind) << s;
    EXPECT_EQ(moment_curvature.sets(5).kind, 1);  // no curves
}

// 3D: two user sets, nonlinear sections 3 and 4 give sets 3 to 6 (z, y, z, y);
// without nonlinear bending stiffness nothing of the user sets is echoed.
TEST_F(UserTables, GeneratedSetNumbersIn3D) {
    units(1, 0, 3);
    input_records.lists.run_control.nonlinear_ei = 0;
    input_records.lists.n_mphi_sets = 2;
    input_records.lists.mphi_sets.resize(2);
    sections(4);
    bilinear_section(3, 300.0);
    bilinear_section(4, 700.0);
    // The curve keeps its bilinear shape and only the flag is cleared. Set 5 then has kind 0, so
    // the kind of a generated set follows the section's flag and not its points.
    input_records.lists.cross_sections(4).nl.bilinear = 0;
    std::int32_t status = ST_OK;
    build_moment_curvature();
    TABLEJ(status);
    ASSERT_EQ(status, ST_OK);
    const MomentCurvature& M = moment_curvature;
    // The user sets keep their two numbers although their curves are not copied, so the count is 2
    // + 2 sections * 2 axes = 6.
    ASSERT_EQ(M.n_sets, 6);
    EXPECT_EQ(M.sets(3).curves(1).moment(2), 300.0);
    EXPECT_EQ(M.sets(4).curves(1).moment(2), 300.0);
    // Set 5 is the z set of section 4, after the z and y sets of section 3.
    EXPECT_EQ(M.sets(5).curves(1).moment(2), 700.0);
    EXPECT_EQ(M.sets(5).kind, 0);
    EXPECT_EQ(M.sets(1).n_curves, 0);  // user sets not copied
    const std::string echo = report();
    EXPECT_EQ(echo.find("TABLE J"), std::string::npos);
    EXPECT_NE(echo.find("INTERNALLY GENERATED MOMENT CURVATURE"), std::string::npos);
}

// A characteristic-point index beyond its list is refused, not read.
TEST_F(UserTables, CharacteristicIndexOutsideItsListIsRefused) {
    units(1, 0, 2);
    sections(1);
    bilinear_section(1, 300.0);
    // bilinear_section has set a valid index of 1; only the z list is changed, and one bad curve
    // is enough to refuse the input.
    input_records.lists.section_points_z(1).curves(1).point_index = 3;
    std::int32_t status = ST_OK;
    build_moment_curvature();
    // The builder records the section and curve and builds no generated set.
    EXPECT_EQ(moment_curvature.fault_section, 1);
    EXPECT_EQ(moment_curvature.fault_curve, 1);
    // The total equals the number of user sets, so nothing half built is left for later steps to
    // use.
    EXPECT_EQ(moment_curvature.n_sets, moment_curvature.n_user_sets);
    // TABLEJ turns the recorded fault into a status and a detail line that names the section and
    // the curve.
    TABLEJ(status);
    EXPECT_EQ(status, ST_INPUT_CAPACITY);
    ASSERT_FALSE(status_details.empty());
    EXPECT_EQ(status_details.back(), "    SECTION CHARACTERISTIC POINTS, CROSS SECTION 1, CURVE 1: POINT INDEX OUTSIDE THE CURVE");
    EXPECT_EQ(report().find("INTERNALLY GENERATED MOMENT CURVATURE"), std::string::npos);
}

}  // namespace
