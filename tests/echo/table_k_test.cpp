// TABLES J1, J2 and K against the texts of a small gfortran program of the
// layouts (tests/echo/fortran/table_k.f90), and the group factors TABLE K
// leaves for the analysis: two piles two diameters apart along y.
#include <cmath>

#include "echo/echo_fixture.h"
#include "echo/echo_tables.h"
#include "py/group_factor_build.h"
#include "model/node_tables.h"
#include "model/input_foundation.h"
#include "model/input_optional.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "support/layers.h"

namespace echotest {
namespace {

using namespace pilecap;

// Places two piles two diameters apart along y, then checks the group reduction factors and the
// printed tables for different sources of the load direction. Each test sets units first, then
// fills the input and pile tables, calls build_group_factors() and finally TABLEJK(), whose output
// is compared through report(). The expected factors are recomputed in the tests from a trailing
// factor for the y direction and a side-by-side factor for z, combined as the root of the weighted
// squares.
class TableK : public EchoTest {
protected:
    // Two 3D piles at y = 0 and 2 D (D = 12 in, or 0.3 m in SI).
    void piles(double D) {
        // Both piles use property set 1, so the single diameter set below serves them both. With D
        // = 12 the second pile stands at y = 24, with D = 0.3 at y = 0.6; the spacing ratio is 2
        // either way, which is the base of the powers in the expected factors.
        input_records.lists.n_piles = 2;
        for (int i = 1; i <= 2; ++i) {
            derived_tables.tables.pile_table.property_set(i) = 1;
            derived_tables.tables.pile_table.n_in_group(i) = 1.0;
            derived_tables.tables.pile_table.cor_z(i) = 0.0;
        }
        derived_tables.tables.pile_table.cor_y(1) = 0.0;
        derived_tables.tables.pile_table.cor_y(2) = 2.0 * D;
        derived_tables.tables.property_segments.diameter(1, 1).top = D;
    }
    static void case_one(double hy, double hz) {
        // One case with one load and a scale factor of 1.0, so the direction weights follow from
        // hy and hz alone.
        input_records.lists.n_load_cases = 1;
        LoadCase& c = input_records.tables.load_cases(1);
        c.scale_factor = 1.0;
        c.n_conc_loads = 1;
        c.conc_loads(1).horizontal_y = hy;
        c.conc_loads(1).horizontal_z = hz;
    }
};

TEST_F(TableK, LoadDirectionsPrintTheSensesAndCombine) {
    units(1, 0, 3);
    piles(12.0);
    case_one(300.0, -400.0);
    input_records.lists.run_control.group_reduction_option = 1;
    input_records.lists.run_control.depth_reduction_factors = 1;
    input_records.lists.n_py_modifier_sets = 1;
    PyModifierSet& m = input_records.tables.py_modifier_sets(1);
    m.n_points = 2;
    m.depth(1) = 120.0, m.p_factor(1) = 0.5, m.y_factor(1) = 1.0;
    m.depth(2) = 240.0, m.p_factor(2) = 0.7, m.y_factor(2) = 1.2;
    input_records.lists.run_control.global_soil_movement = 1;
    GlobalSoilMovement& g = input_records.lists.global_soil_movement;
    g.n_points = 2;
    g.depth(1) = 0.0, g.move_y(1) = 1.0, g.move_z(1) = 0.5;
    g.depth(2) = 120.0, g.move_y(2) = 0.0, g.move_z(2) = 0.0;
    // The factors must be built after all input is in place and before TABLEJK.
    py::build_group_factors();
    TABLEJK();
    EXPECT_EQ(report(), expected("echo_table_k_a.txt"));
    // Combined with cy = 0.6, cz = 0.8: pile 1 trails along y.
    const double trail = 0.47999998927116394 * std::pow(2.0, 0.3799999952316284);
    // The constants are single precision values widened to double; plain 0.64 or 0.34 would miss
    // the tolerance of 1e-15. In round numbers trail is 0.625 and side 0.810.
    const double side = 0.6399999856948853 * std::pow(2.0, 0.3400000035762787);
    EXPECT_DOUBLE_EQ(group_factors.p_mult_y(1), trail);
    // The load (300, -400) has length 500, hence the weights 0.6 and 0.8. The result is sqrt(0.36
    // * 0.390 + 0.64 * 0.656), about 0.749.
    EXPECT_NEAR(group_factors.p_mult(1), std::sqrt(0.36 * trail * trail + 0.64 * side * side), 1e-15);
    // The y_factor of 1.2 in the depth modifiers does not enter the group's own y multiplier.
    EXPECT_NEAR(group_factors.y_mult(1), 1.0, 1e-15);
}

TEST_F(TableK, DefinedMovementPrintsTheDiameterInInternalUnits) {
    units(2, 0, 3);
    piles(0.3);
    case_one(-5.0, 0.0);  // not used with a defined movement
    // Option 3 takes the direction from the predefined movement. The load of the case points along
    // y alone and would give the weights 1 and 0 instead.
    input_records.lists.run_control.group_reduction_option = 3;
    input_records.lists.run_control.predefined_move_y = 2.0;
    input_records.lists.run_control.predefined_move_z = -1.0;
    py::build_group_factors();
    TABLEJK();
    EXPECT_EQ(report(), expected("echo_table_k_b.txt"));
    // The movement (2, -1) has length sqrt(5), so the squared weights are 0.8 and 0.2 and the
    // factor is about 0.666.
    const double a = 2.0 / std::sqrt(5.0), b = 1.0 / std::sqrt(5.0);
    const double trail = 0.47999998927116394 * std::pow(2.0, 0.3799999952316284);
    const double side = 0.6399999856948853 * std::pow(2.0, 0.3400000035762787);
    EXPECT_NEAR(group_factors.p_mult(1), std::sqrt(a * a * trail * trail + b * b * side * side), 1e-15);
}

TEST_F(TableK, WithoutLoadCaseOrLoadBothWeightsAreEqual) {
    units(2, 0, 3);
    piles(0.3);
    input_records.lists.run_control.group_reduction_option = 1;
    py::build_group_factors();
    TABLEJK();
    EXPECT_EQ(report(), expected("echo_table_k_c.txt"));
    const double trail = 0.47999998927116394 * std::pow(2.0, 0.3799999952316284);
    const double side = 0.6399999856948853 * std::pow(2.0, 0.3400000035762787);
    // With no direction to go by, each squared weight is 0.5, which gives about 0.723.
    EXPECT_NEAR(group_factors.p_mult(1), std::sqrt(0.5 * trail * trail + 0.5 * side * side), 1e-15);
}

TEST_F(TableK, MomentsWeighWhenTheCaseHasNoHorizontalLoad) {
    units(1, 0, 3);
    piles(12.0);
    input_records.lists.n_load_cases = 1;
    LoadCase& c = input_records.tables.load_cases(1);
    c.scale_factor = 1.0;
    c.n_conc_loads = 1;
    c.conc_loads(1).moment_z = 0.0;
    c.conc_loads(1).moment_y = 50.0;  // |MZ| = 0, |MY| = 50: the z pair alone
    input_records.lists.run_control.group_reduction_option = 1;
    py::build_group_factors();
    TABLEJK();
    EXPECT_NEAR(group_factors.p_mult(1), 0.6399999856948853 * std::pow(2.0, 0.3400000035762787), 1e-15);
}

TEST_F(TableK, NoReductionAndTheTableDFactors) {
    units(1, 0, 2);
    // piles() is not called: without reduction the test needs no layout.
    input_records.lists.run_control.group_reduction_option = 0;
    py::build_group_factors();
    TABLEJK();
    EXPECT_EQ(report(), expected("echo_table_k_d.txt"));
}

TEST_F(TableK, TableDFactorsAreListedNotCombined) {
    units(1, 0, 3);
    piles(12.0);
    input_records.lists.run_control.group_reduction_option = 2;
    for (int i = 1; i <= 2; ++i) {
        // The factors are put in before the build, which must leave them as they are. Combining
        // 0.9 and 0.7 with equal weights would give about 0.806, so the final check for exactly
        // 0.9 shows that nothing was combined.
        node_tables.group_factors.p_mult_y(i) = 0.9;
        node_tables.group_factors.p_mult_z(i) = 0.7;
        node_tables.group_factors.p_mult(i) = 0.9;
    }
    py::build_group_factors();
    TABLEJK();
    EXPECT_EQ(report(), expected("echo_table_k_f.txt"));
    EXPECT_EQ(group_factors.p_mult(1), 0.9);
}

TEST_F(TableK, AnOptionOutsideTheListPrintsNothing) {
    units(1, 0, 3);
    piles(12.0);
    input_records.lists.run_control.group_reduction_option = 7;
    py::build_group_factors();
    TABLEJK();
    EXPECT_EQ(report(), "");
    // The factor stays at 1.0 even though the piles stand close enough to be reduced under options
    // 1 and 3.
    EXPECT_EQ(group_factors.p_mult(1), 1.0);
}

}  // namespace
}  // namespace echotest
