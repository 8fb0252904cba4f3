// Pile-group table of the echo: texts against the gfortran reference, and
// the pile table, group factors, pi cell and cap member row it prints (built
// from the pile-group rows of the input).
#include <cmath>

#include "model/cap_member.h"
#include "echo/echo_tables.h"
#include "model/node_tables.h"
#include "model/pile_table.h"
#include "echo_fixture.h"
#include "model/shared_constants.h"
#include "support/layers.h"

namespace {

using namespace pilecap;
using echotest::EchoTest;
using echotest::expected;

// Fills the pile-group rows of the shared input records, has build_pile_table() turn them into the
// pile table, group factors and cap member row, and checks either those values or the text
// TABLED() prints. Input, results and pi are all global state, so each test sets its units and
// rows first, then builds, then prints or reads. The two row builders serve both kinds of test, so
// changing one of their numbers also changes what the reference texts must hold.
class PileGroups : public EchoTest {
protected:
    // Two 2D rows, lengths in inches (the reference program's data).
    static void two_rows_2d() {
        input_records.tables.pile_group_2d.n_groups = 2;
        PileGroup2DRow& a = input_records.tables.pile_group_2d.rows(1);
        a.connection = HEAD_PINNED;
        a.n_in_group = 4;
        a.property_set = 1;
        a.ls_gen_index = 3;  // no user curve: generated curve 3
        a.spacing = 36;
        a.p_mult = 0.8;
        a.y_mult = 0.9;
        a.axial_load_factor = 1.0;
        a.cor_y = -36;
        a.stick_up = 24;
        PileGroup2DRow& b = input_records.tables.pile_group_2d.rows(2);
        b.connection = HEAD_SPRING;
        b.n_in_group = 2;
        b.property_set = 2;
        b.py_set = 1;
        b.ls_curve = 2;
        b.py_modifier_set = 1;
        b.spring_z = 1.5e8;
        b.spacing = 30;
        b.p_mult = 0.7;
        b.y_mult = 1.0;
        b.axial_load_factor = 1.25;
        b.cor_x = 12;
        b.cor_y = 36;
        // Angles go into the rows in degrees; the built table holds radians. In 2D the slope is
        // measured from the vertical, so a row that leaves it out is a vertical pile.
        b.slope = 45;
    }
    static void two_rows_3d() {
        input_records.tables.pile_group_3d.n_groups = 2;
        PileGroup3DRow& a = input_records.tables.pile_group_3d.rows(1);
        a.connection = HEAD_FIXED;
        a.connection_y = HEAD_PINNED;
        a.property_set = 1;
        a.ls_gen_index = 1;
        a.tr_gen_index = 1;
        // The four factors of this row all differ, so a swap of p with y, or of one direction with
        // the other, shows up in the checks.
        a.p_mult_y = 0.8;
        a.y_mult_y = 0.95;
        a.p_mult_z = 0.6;
        a.y_mult_z = 0.85;
        a.cor_y = -36;
        a.cor_z = 24;
        // In 3D a vertical pile has beta 90, not 0: the slope comes out as pi/2 less beta.
        a.beta = 90;
        a.stick_up = 12;
        PileGroup3DRow& b = input_records.tables.pile_group_3d.rows(2);
        b.connection = HEAD_SPRING;
        b.connection_y = HEAD_SPRING;
        b.property_set = 2;
        b.py_set = 2;
        b.ls_curve = 5;
        b.tr_curve = 4;
        b.py_modifier_set = 2;
        b.spring_z = 2.4e7;
        b.spring_y = 1.2e7;
        b.cor_x = 6;
        b.cor_y = 36;
        b.cor_z = -24;
        b.alpha = 30;
        b.beta = 80;
        b.theta = 15;
    }
};

TEST_F(PileGroups, Table2DWithAxialLoadFactor) {
    // The last argument is the analysis dimension and must match the rows filled next, 2D here.
    units(1, 0, 2);
    input_records.lists.run_control.print_axial_load_factor = 1;
    two_rows_2d();
    build_pile_table();
    TABLED();
    EXPECT_EQ(report(), expected("echo_piles_d2d.txt"));
}

TEST_F(PileGroups, Table3DInKips) {
    units(1, 1, 3);
    two_rows_3d();
    build_pile_table();
    TABLED();
    EXPECT_EQ(report(), expected("echo_piles_d3d.txt"));
}

TEST_F(PileGroups, Derived2DValues) {
    units(1, 0, 2);
    two_rows_2d();
    // The build must restore the exact pi before it converts angles: with this value 45 degrees
    // would become about 0.7853975 and fail the exact comparisons below.
    input_records.lists.shared_constants.pi = 3.141590118408203;  // as the reader leaves it
    build_pile_table();
    EXPECT_EQ(shared_constants.pi, 3.141592653589793);
    // Counts rows, not piles: groups of 4 and 2 still make two entries.
    ASSERT_EQ(n_piles, 2);
    const PileTable& t = pile_table;
    EXPECT_EQ(t.n_in_group(1), 4.0);
    EXPECT_EQ(t.n_in_group(2), 2.0);
    EXPECT_EQ(t.alpha(2), 0.7853981633974483);  // 45 degrees
    EXPECT_EQ(t.slope(2), 0.7853981633974483);
    EXPECT_EQ(t.alpha(1), 0.0);
    // The head's depth comes from cor_x and, in 2D, its horizontal place from cor_y.
    EXPECT_EQ(t.head_depth(2), 12.0);
    EXPECT_EQ(t.head_x(1), -36.0);
    EXPECT_EQ(t.spacing(1), 36.0);
    EXPECT_EQ(t.stick_up(1), 24.0);
    EXPECT_EQ(t.ls_curve(1), 0);  // the generated curve is resolved later, with the curves
    EXPECT_EQ(t.ls_gen_index(1), 3);
    EXPECT_EQ(group_factors.p_mult(1), 0.8);
    EXPECT_EQ(group_factors.y_mult(1), 0.9);
    // A 2D row's factor goes to the plain field alone; the y and z factors stay at 1, although
    // p_mult is 0.8 here.
    EXPECT_EQ(group_factors.p_mult_y(1), 1.0);
    EXPECT_EQ(group_factors.y_mult_z(2), 1.0);
}

TEST_F(PileGroups, Derived3DValues) {
    units(1, 1, 3);
    two_rows_3d();
    build_pile_table();
    ASSERT_EQ(n_piles, 2);
    const PileTable& t = pile_table;
    EXPECT_EQ(t.n_in_group(1), 1.0);
    EXPECT_EQ(t.beta(1), 1.5707963267948966);
    EXPECT_EQ(t.slope(1), 0.0);  // vertical pile
    // beta 80 degrees: a batter of 10 degrees from the vertical
    // (pi/2 - 80 pi/180 with the exact double pi).
    EXPECT_EQ(t.slope(2), 0.17453292519943298);
    // The table value is a difference of two rounded angles, so it may miss the directly worked 10
    // degrees in the last digits; hence the tolerance.
    EXPECT_NEAR(t.slope(2), 10.0 * 3.141592653589793 / 180.0, 1e-15);
    EXPECT_EQ(t.alpha(2), 0.5235987755982988);  // 30 degrees
    EXPECT_EQ(t.theta(2), 0.2617993877991494);  // 15 degrees
    EXPECT_EQ(t.extra_angle(2), 0.0);
    EXPECT_EQ(t.head_depth(2), 6.0);
    EXPECT_EQ(t.head_x(2), 0.0);  // not a 3D field
    // In 3D the plain factors repeat those of the y direction, while z keeps its own.
    EXPECT_EQ(group_factors.p_mult(1), 0.8);
    EXPECT_EQ(group_factors.p_mult_y(1), 0.8);
    EXPECT_EQ(group_factors.y_mult(1), 0.95);
    EXPECT_EQ(group_factors.y_mult_y(1), 0.95);
    EXPECT_EQ(group_factors.p_mult_z(1), 0.6);
    EXPECT_EQ(group_factors.y_mult_z(1), 0.85);
}

// The cap member sits above the highest pile head by the cap thickness.
TEST_F(PileGroups, CapMemberRowAboveHighestHead) {
    units(1, 0, 3);
    input_records.tables.pile_group_3d.n_groups = 3;
    // Depth grows downward, so the highest head is the smallest value, 1.5. It stands in the
    // middle so that taking the first or last row would fail.
    const double heads[3] = {2.0, 1.5, 3.0};
    for (int i = 1; i <= 3; ++i) {
        input_records.tables.pile_group_3d.rows(i).cor_x = heads[i - 1];
        input_records.tables.pile_group_3d.rows(i).beta = 90;
    }
    input_records.lists.pile_cap.thickness_xx = 4.0;
    build_pile_table();
    // 1.5 - 4.0 = -2.5.
    EXPECT_EQ(cap_member.cap_member_head, -2.5);
    EXPECT_EQ(cap_member.cap_member_thickness, 4.0);
    const PileTable& t = pile_table;
    // The cap member takes the row after the last pile, here 4.
    EXPECT_EQ(t.cor_x(4), -2.5);
    EXPECT_EQ(t.head_depth(4), -2.5);
    EXPECT_EQ(t.beta(4), 1.5707963267948966);
    EXPECT_EQ(t.n_in_group(4), 1.0);
    EXPECT_EQ(t.property_set(4), 0);
    EXPECT_EQ(t.stick_up(4), 2.5);  // measured from x = 0 until the ground is known
    // Replaces the provisional ground at x = 0 by x = 1.0, so the stick-up becomes 1.0 - (-2.5) =
    // 3.5. The cap member's head must already be in the table.
    CAPMEMBERGROUND(1.0);
    EXPECT_EQ(t.stick_up(4), 3.5);
}

TEST_F(PileGroups, NoRowsGiveHeadingsOnlyAndCapMemberAtTop) {
    units(1, 0, 2);
    input_records.lists.pile_cap.thickness_xx = 30.0;
    build_pile_table();
    TABLED();
    const std::string text = report();
    EXPECT_NE(text.find("ARRANGEMENT OF PILE GROUPS"), std::string::npos);
    EXPECT_NE(text.find("GROUP   CONNECT"), std::string::npos);
    EXPECT_NE(text.find("VERT,FT"), std::string::npos);
    EXPECT_EQ(n_piles, 0);
    // With no pile to measure from, the cap member's head is taken from x = 0: 0 - 30 = -30.
    EXPECT_EQ(cap_member.cap_member_head, -30.0);
    // The cap member is written to row 1 although n_piles stays 0, so loops up to n_piles do not
    // reach it.
    EXPECT_EQ(pile_table.cor_x(1), -30.0);
    EXPECT_EQ(pile_table.n_in_group(1), 1.0);
}

}  // namespace
