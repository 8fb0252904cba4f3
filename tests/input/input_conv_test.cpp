// INPUTCONV on tables filled directly: which fields convert, for which unit
// system and analysis type, each exactly once. Expected values by hand.
#include <gtest/gtest.h>

#include "model/input_records.h"
#include "run/stages.h"
#include "support/layers.h"

namespace {

using namespace pilecap;

// Runs the conversion once on whatever the test put in input_records. The tables are scaled in
// place, so each test calls this after filling its fields and keeps its expected values for
// afterwards. A nonzero status is recorded as a failure, but the test goes on to its value checks.
void convert() {
    std::int32_t status = 0;
    INPUTCONV(status);
    EXPECT_EQ(status, 0);
}

// One divisor of 1000 is applied once per power of length: a diameter of 600 becomes 0.6, an area
// of 2e5 becomes 0.2 after two divisions, and an inertia of 1e10 becomes 0.01 after four.
TEST(InputConv, SiTwoDimensionalSectionsAndRows) {
    reset_tables();
    input_records.lists.run_control.units_system = 2;
    input_records.lists.run_control.analysis_type = 2;
    input_records.lists.n_cross_sections = 1;
    input_records.lists.cross_sections.resize(1);
    // The reference is taken after the resize, so that element 1 exists. The checks below read the
    // converted values through the same reference.
    CrossSection& s = input_records.lists.cross_sections(1);
    s.top.diameter = 600.0;
    s.bottom.web_thickness = 12.0;
    s.top.iz = 1e10;
    s.top.iy = 1e10;    // 2D: the second inertia is not converted
    s.bottom.area = 2e5;
    s.top.gj = 5.0;     // moduli and rigidities stay as read
    s.nl.strand_rows(100).dim_3 = 50.0;  // a row past the count still converts
    s.nl.strand_rows(3).area = 140.0;
    // No group row is filled: the count alone has to reach n_piles, which is checked at the end.
    input_records.tables.pile_group_2d.n_groups = 4;
    input_records.tables.pile_properties(1).length = 20.0;
    input_records.lists.n_property_sets = 1;
    convert();
    EXPECT_DOUBLE_EQ(s.top.diameter, 0.6);
    EXPECT_DOUBLE_EQ(s.bottom.web_thickness, 0.012);
    EXPECT_DOUBLE_EQ(s.top.iz, 0.01);
    EXPECT_DOUBLE_EQ(s.top.iy, 1e10);
    EXPECT_DOUBLE_EQ(s.bottom.area, 0.2);
    EXPECT_DOUBLE_EQ(s.top.gj, 5.0);
    EXPECT_DOUBLE_EQ(s.nl.strand_rows(100).dim_3, 0.05);
    EXPECT_DOUBLE_EQ(s.nl.strand_rows(3).area, 0.00014);
    EXPECT_DOUBLE_EQ(pile_properties(1).length, 20.0);  // metres stay
    EXPECT_EQ(n_piles, 4);
}

// Each field that must convert stands beside one that must not. Lengths grow by 12, so x = 1
// becomes 12, and stresses per square foot shrink by 144, so 288 becomes 2. Forces, angles,
// springs and moduli keep their values.
TEST(InputConv, EnglishThreeDimensionalLoadsConditionsAndSoil) {
    reset_tables();
    input_records.lists.run_control.units_system = 1;
    input_records.lists.run_control.analysis_type = 3;
    input_records.lists.run_control.global_soil_movement = 0;  // depths of absent sections stay
    input_records.lists.global_soil_movement.depth(1) = 7.0;
    input_records.lists.n_load_cases = 2;
    LoadCase& a = input_records.tables.load_cases(1);
    a.n_conc_loads = 1;
    a.conc_loads(1) = ConcentratedLoad{100.0, 0, 0, 0, 0, 0, 1.0, 2.0, 3.0};
    a.conc_loads(2).x = 5.0;  // past the count: untouched
    // Without the flag the location keeps its 1.0, while load case 2, with the flag set, turns 3.0
    // into 36.0. Its displacement of 0.5 stays even so.
    a.has_cap_conditions = 0;
    a.cap_conditions.location = {1.0, 1.0, 1.0};
    LoadCase& b = input_records.tables.load_cases(2);
    b.has_cap_conditions = 1;
    b.cap_conditions.location = {1.0, 2.0, 3.0};
    b.cap_conditions.displacement[1] = 0.5;
    input_records.lists.n_soil_layers = 2;
    // Criterion 6 exempts the cohesion column only: 1000 stays, yet side friction in the same
    // layer still goes from 288 to 2. The exemption is per field, not per layer.
    input_records.lists.soil_layers(1).criterion = 6;
    input_records.lists.soil_layers(1).rows(1).cohesion = 1000.0;       // rock strength per square inch
    input_records.lists.soil_layers(1).rows(2).side_friction = 288.0;
    input_records.lists.soil_layers(2).criterion = 1;
    input_records.lists.soil_layers(2).rows(2).cohesion = 288.0;
    input_records.lists.soil_layers(2).rows(2).subgrade_modulus = 90.0;  // moduli stay
    input_records.tables.pile_group_3d.n_groups = 1;
    input_records.tables.pile_group_3d.rows(1).cor_z = 2.0;
    input_records.tables.pile_group_3d.rows(1).alpha = 30.0;
    input_records.tables.pile_group_3d.rows(1).spring_y = 10.0;
    input_records.lists.n_cross_sections = 1;
    input_records.lists.cross_sections.resize(1);
    input_records.lists.cross_sections(1).top.diameter = 24.0;
    convert();
    EXPECT_DOUBLE_EQ(a.conc_loads(1).vertical, 100.0);
    EXPECT_DOUBLE_EQ(a.conc_loads(1).x, 12.0);
    EXPECT_DOUBLE_EQ(a.conc_loads(1).z, 36.0);
    EXPECT_DOUBLE_EQ(a.conc_loads(2).x, 5.0);
    EXPECT_DOUBLE_EQ(a.cap_conditions.location[0], 1.0);
    EXPECT_DOUBLE_EQ(b.cap_conditions.location[2], 36.0);
    EXPECT_DOUBLE_EQ(b.cap_conditions.displacement[1], 0.5);
    EXPECT_DOUBLE_EQ(soil_layers(1).rows(1).cohesion, 1000.0);
    EXPECT_DOUBLE_EQ(soil_layers(1).rows(2).side_friction, 2.0);
    EXPECT_DOUBLE_EQ(soil_layers(2).rows(2).cohesion, 2.0);
    EXPECT_DOUBLE_EQ(soil_layers(2).rows(2).subgrade_modulus, 90.0);
    EXPECT_DOUBLE_EQ(pile_group_3d.rows(1).cor_z, 24.0);
    EXPECT_DOUBLE_EQ(pile_group_3d.rows(1).alpha, 30.0);
    EXPECT_DOUBLE_EQ(pile_group_3d.rows(1).spring_y, 10.0);
    EXPECT_DOUBLE_EQ(cross_sections(1).top.diameter, 24.0);  // English sections as read
    EXPECT_DOUBLE_EQ(global_soil_movement.depth(1), 7.0);
    // For analysis type 3 the count comes from the 3D group table, where the two-dimensional test
    // above takes it from the 2D one.
    EXPECT_EQ(n_piles, 1);
}

}  // namespace
