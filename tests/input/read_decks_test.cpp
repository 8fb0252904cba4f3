// Whole decks read to the end: the values of chosen fields after conversion
// to internal units, worked by hand from the deck text (feet x 12, per
// square foot / 12 / 12, per cubic foot / 12 / 12 / 12, millimetres / 1000).
#include <gtest/gtest.h>

#include "deck_reader.h"
#include "model/shared_constants.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "support/layers.h"

namespace {

using namespace inputtest;
using namespace pilecap;

// Follows one deck through every table it fills. Counts are mostly checked with ASSERT before
// their rows are indexed, so a wrong count ends the test there instead of giving a string of
// misleading value failures.
TEST(ReadDeck, TwoDimensionalEnglishDeckEverySection) {
    DeckRun run;
    ASSERT_EQ(run.read(deck_text("input_2d_english.dat")), 0) << input_error_message;
    // Texts are held at a fixed width of 80 columns, so an expected text has to be padded before
    // it is compared. A bare literal would differ by its trailing blanks.
    EXPECT_EQ(input_title.title, pad80("PILECAP TEST 2D ENGLISH"));
    EXPECT_EQ(input_title.version_line, pad80("VERSION LINE 1"));
    // Control line written over two lines; item 13 kept apart.
    EXPECT_EQ(run_control.units_system, 1);
    EXPECT_EQ(run_control.analysis_type, 2);
    EXPECT_EQ(run_control.discarded, 77);
    EXPECT_EQ(run_control.curve_export, 1);
    EXPECT_EQ(run_control.curve_export_binary, 0);
    EXPECT_DOUBLE_EQ(run_control.predefined_move_y, 0.5);
    EXPECT_DOUBLE_EQ(run_control.predefined_move_z, 0.25);
    // This is 3.14159 rounded to single precision and then held as a double, not the closest
    // double to pi. EXPECT_EQ keeps it exact, since replacing it with a better pi would shift
    // computed results.
    EXPECT_EQ(shared_constants.pi, 3.141590118408203);
    EXPECT_EQ(shared_constants.tol_1e14, 1e-14);

    // Cap in feet to inches; nested block skipped; short passive record.
    EXPECT_DOUBLE_EQ(pile_cap.length_yy, 120.0);
    EXPECT_DOUBLE_EQ(pile_cap.width_zz, 96.0);
    EXPECT_DOUBLE_EQ(pile_cap.thickness_xx, 36.0);
    EXPECT_DOUBLE_EQ(pile_cap.eq_diameter, 48.0);
    EXPECT_EQ(cap_passive_model.lateral_model, 1);
    EXPECT_EQ(cap_passive_model.increments, 4);

    // Load cases.
    ASSERT_EQ(n_load_cases, 2);
    EXPECT_EQ(case_envelope.envelope, 1);
    EXPECT_EQ(case_envelope.print_every_n, 3);
    for (int f : case_envelope.column_flags) EXPECT_EQ(f, 1);
    const LoadCase& c1 = load_cases(1);
    EXPECT_EQ(c1.name, pad80("  Case one, with 'quotes' and commas"));
    EXPECT_EQ(c1.max_pile_iterations, 100);
    EXPECT_DOUBLE_EQ(c1.min_load_increment, 0.0625);
    EXPECT_DOUBLE_EQ(c1.scale_factor, 1.5);
    EXPECT_DOUBLE_EQ(c1.alt_tol_rotation, 0.001);
    EXPECT_EQ(c1.column_flags[24], 1);
    EXPECT_EQ(c1.column_flags[5], 0);
    ASSERT_EQ(c1.n_conc_loads, 2);
    EXPECT_DOUBLE_EQ(c1.conc_loads(1).vertical, -1000.0);
    EXPECT_DOUBLE_EQ(c1.conc_loads(1).moment_z, 200.0);
    // Only the positions of a load are scaled. The force of -1000 and the moment of 200 above keep
    // their deck values, while 1 ft becomes 12 and 2 ft becomes 24.
    EXPECT_DOUBLE_EQ(c1.conc_loads(1).x, 12.0);
    EXPECT_DOUBLE_EQ(c1.conc_loads(1).y, 24.0);
    EXPECT_DOUBLE_EQ(c1.conc_loads(1).z, 3.0);  // 2D: z as read
    EXPECT_DOUBLE_EQ(c1.conc_loads(2).x, 6.0);
    EXPECT_DOUBLE_EQ(c1.conc_loads(2).y, -12.0);
    EXPECT_DOUBLE_EQ(c1.conc_loads(2).z, 4.0);
    ASSERT_EQ(c1.n_dist_loads, 1);
    EXPECT_EQ(c1.dist_loads(1).last_pile, 2);
    EXPECT_EQ(c1.dist_loads(1).set_y, 1);
    EXPECT_DOUBLE_EQ(c1.dist_loads(1).factor_y, 1.0);
    ASSERT_EQ(c1.n_stiffness_levels, 2);
    EXPECT_DOUBLE_EQ(c1.stiffness_levels(2), 1.0);
    const CapCondition& k = c1.cap_conditions;
    EXPECT_EQ(k.dof_kind, (std::array<std::int32_t, 6>{1, 1, 0, 1, 1, 1}));
    // Load and displacement are separate arrays indexed by the same component. Component 1 is
    // checked in the displacement array and its neighbours 0 and 2 in the load array, so a value
    // put in the wrong array or slot shows up.
    EXPECT_DOUBLE_EQ(k.load[0], 100.0);
    EXPECT_DOUBLE_EQ(k.displacement[1], 0.1);
    EXPECT_DOUBLE_EQ(k.load[2], 300.0);
    EXPECT_DOUBLE_EQ(k.location[0], 24.0);
    EXPECT_DOUBLE_EQ(k.location[1], 36.0);
    EXPECT_DOUBLE_EQ(k.location[2], 4.0);  // 2D: z as read
    EXPECT_EQ(c1.n_pushover_factors, 2);
    EXPECT_DOUBLE_EQ(c1.pushover_factors(2), 1.0);
    EXPECT_EQ(c1.pushover_fixed, (std::array<std::int32_t, 8>{0, 0, 0, 0, 0, 0, 1, 1}));
    ASSERT_EQ(c1.n_soil_moves, 1);
    EXPECT_EQ(c1.soil_moves(1).axis, 1);
    EXPECT_DOUBLE_EQ(c1.soil_moves(1).factor_y, 0.5);
    const LoadCase& c2 = load_cases(2);
    EXPECT_EQ(c2.name, pad80("Case two"));
    EXPECT_EQ(c2.has_cap_conditions, 2);
    EXPECT_EQ(c2.not_analysed, 1);
    EXPECT_EQ(c2.n_pushover_factors, 0);  // record l replaces the 3 of record e
    EXPECT_DOUBLE_EQ(c2.cap_conditions.location[0], 0.0);
    EXPECT_DOUBLE_EQ(c2.conc_loads(1).horizontal_y, 1000.0);
    EXPECT_DOUBLE_EQ(c2.conc_loads(1).z, 5.0);

    // Combination: record h replaces the 5 terms of record d.
    ASSERT_EQ(n_combinations, 1);
    const LoadCombination& m = load_combinations(1);
    EXPECT_EQ(m.name, pad80("Combination one"));
    EXPECT_DOUBLE_EQ(m.bending_rf, 0.9);
    EXPECT_DOUBLE_EQ(m.shear_rf, 0.75);
    ASSERT_EQ(m.n_terms, 2);
    EXPECT_EQ(m.terms(2).load_case, 2);
    EXPECT_DOUBLE_EQ(m.terms(2).factor, 1.6);

    // Sets: depths in feet to inches, values as read.
    ASSERT_EQ(n_dist_load_sets, 2);
    EXPECT_DOUBLE_EQ(dist_load_sets(1).depth(2), 120.0);
    EXPECT_DOUBLE_EQ(dist_load_sets(1).load(2), 3.0);
    // A set without points still takes its place in the table and in the count, so the numbers by
    // which other records refer to later sets do not shift.
    EXPECT_EQ(dist_load_sets(2).n_points, 0);
    ASSERT_EQ(n_soil_move_sets, 1);
    EXPECT_DOUBLE_EQ(soil_move_sets(1).depth(3), 240.0);
    EXPECT_DOUBLE_EQ(soil_move_sets(1).movement(2), 0.25);

    // Pile groups.
    ASSERT_EQ(pile_group_2d.n_groups, 2);
    // n_piles counts the rows of the group table, not the piles they stand for: row 1 represents
    // three piles, yet two rows give 2.
    EXPECT_EQ(n_piles, 2);
    const PileGroup2DRow& g1 = pile_group_2d.rows(1);
    EXPECT_EQ(g1.n_in_group, 3);
    // The spacing of 3 ft becomes 36, whereas the p-multiplier beside it has no unit and stays
    // 0.8. In row 2 the spring constant and the slope are likewise left as read.
    EXPECT_DOUBLE_EQ(g1.spacing, 36.0);
    EXPECT_DOUBLE_EQ(g1.p_mult, 0.8);
    EXPECT_DOUBLE_EQ(g1.cor_y, -24.0);
    EXPECT_DOUBLE_EQ(g1.stick_up, 12.0);
    const PileGroup2DRow& g2 = pile_group_2d.rows(2);
    EXPECT_EQ(g2.connection, 3);
    EXPECT_DOUBLE_EQ(g2.spring_z, 5.0e6);
    EXPECT_DOUBLE_EQ(g2.slope, 10.0);
    EXPECT_DOUBLE_EQ(g2.cor_y, 24.0);

    // Pile property and its sections.
    ASSERT_EQ(n_property_sets, 1);
    const PileProperty& p = pile_properties(1);
    EXPECT_EQ(p.n_increments, 100);
    EXPECT_DOUBLE_EQ(p.length, 480.0);
    // The second length section runs from 20 to 40 ft, hence 240 to 480. Its lower end equals the
    // pile length checked above, so the sections reach the tip exactly.
    EXPECT_DOUBLE_EQ(p.sections(2).from, 240.0);
    EXPECT_DOUBLE_EQ(p.sections(2).to, 480.0);
    EXPECT_EQ(p.sections(2).cross_section, 2);

    // Cross sections: English dimensions stay as read.
    ASSERT_EQ(n_cross_sections, 2);
    const CrossSection& s1 = cross_sections(1);
    EXPECT_EQ(s1.name, pad80("Pipe 24 x 0.5"));
    EXPECT_EQ(s1.aisc_name, pad80("PIPE24"));
    EXPECT_EQ(s1.aisc_series, 12);
    // The checks on this section are spread over both ends, area at the top and diameter, modulus
    // and perimeter at the bottom, so both ends have to be filled.
    EXPECT_DOUBLE_EQ(s1.top.area, 36.9);
    EXPECT_DOUBLE_EQ(s1.bottom.diameter, 24.0);
    EXPECT_DOUBLE_EQ(s1.bottom.modulus, 29.0e6);
    EXPECT_DOUBLE_EQ(s1.bottom.perimeter, 75.4);
    EXPECT_DOUBLE_EQ(s1.wall_thickness, 0.5);
    const CrossSection& s2 = cross_sections(2);
    // The number read from the deck is kept as data and does not decide the position: the section
    // numbered 7 is the second element of the table.
    EXPECT_EQ(s2.number, 7);
    EXPECT_EQ(s2.tapered, 1);
    EXPECT_EQ(s2.mn_flag, 1);
    // A tapered section keeps its two ends apart. The area is 700 at the top and 314 at the
    // bottom, so copying one end over the other would be caught here.
    EXPECT_DOUBLE_EQ(s2.top.area, 700.0);
    EXPECT_DOUBLE_EQ(s2.bottom.area, 314.0);
    EXPECT_DOUBLE_EQ(s2.bottom.diameter, 20.0);
    EXPECT_DOUBLE_EQ(s2.bottom.moment_capacity, 5.0e6);
    EXPECT_DOUBLE_EQ(s2.bottom.perimeter, 62.8);
    EXPECT_EQ(s2.aisc_name, pad80("NONE"));

    // Soil layers: soft clay converted per foot; criterion 9 keeps its strength.
    ASSERT_EQ(n_soil_layers, 2);
    const SoilLayerInput& l1 = soil_layers(1);
    EXPECT_DOUBLE_EQ(l1.x_bottom, 120.0);
    // The deck has 110 per cubic foot, and 110 / 1728 = 0.06365740... The strengths of the row are
    // per square foot: 288 / 144 = 2. E50 has no unit and stays 0.02.
    EXPECT_DOUBLE_EQ(l1.rows(1).unit_weight, 0.0636574074074074);
    EXPECT_DOUBLE_EQ(l1.rows(1).cohesion, 2.0);
    EXPECT_DOUBLE_EQ(l1.rows(1).side_friction, 2.0);
    EXPECT_DOUBLE_EQ(l1.rows(1).e50, 0.02);
    // Row 2 holds different values so that the rows cannot be mixed up: 576 / 144 = 4 for the
    // cohesion and 1440 / 144 = 10 for the tip resistance.
    EXPECT_DOUBLE_EQ(l1.rows(2).cohesion, 4.0);
    EXPECT_DOUBLE_EQ(l1.rows(2).tip_resistance, 10.0);
    const SoilLayerInput& l2 = soil_layers(2);
    EXPECT_EQ(l2.criterion, 9);
    EXPECT_DOUBLE_EQ(l2.x_top, 120.0);
    EXPECT_DOUBLE_EQ(l2.x_bottom, 600.0);
    // Only the strength is exempt under this criterion. It stays 1500, while the unit weight of
    // the same row still converts: 120 / 1728 = 0.0694444...
    EXPECT_DOUBLE_EQ(l2.rows(2).cohesion, 1500.0);
    EXPECT_DOUBLE_EQ(l2.rows(2).unit_weight, 0.06944444444444445);
    EXPECT_DOUBLE_EQ(l2.rows(2).friction_angle, 30.0);
    EXPECT_DOUBLE_EQ(l2.rows(2).e50, 0.0);  // three values per row only

    // Optional tables.
    ASSERT_EQ(n_py_print, 2);
    // Request depths are in feet in the deck, so 5 becomes 60. The y values of the second request
    // are not scaled by 12: the third is still 0.3.
    EXPECT_DOUBLE_EQ(py_print_requests(1).depth, 60.0);
    EXPECT_EQ(py_print_requests(1).n_y, 0);
    EXPECT_EQ(py_print_requests(2).pile, 2);
    EXPECT_DOUBLE_EQ(py_print_requests(2).depth, 120.0);
    EXPECT_DOUBLE_EQ(py_print_requests(2).y(3), 0.3);
    ASSERT_EQ(n_user_py_sets, 1);
    EXPECT_DOUBLE_EQ(user_py_sets(1).curves(1).x, 33.0);
    EXPECT_DOUBLE_EQ(user_py_sets(1).curves(1).p(3), 200.0);
    EXPECT_DOUBLE_EQ(user_py_sets(1).curves(1).y(3), 1.0);
    EXPECT_EQ(n_ls_gen, 1);
    EXPECT_EQ(ls_gen_pile(1), 1);
    EXPECT_EQ(n_tr_gen, 0);
    ASSERT_EQ(n_user_axial_curves, 1);
    EXPECT_DOUBLE_EQ(user_axial_curves(1).load(2), 1.0e5);
    EXPECT_DOUBLE_EQ(user_axial_curves(1).displacement(2), 0.5);
    ASSERT_EQ(n_mphi_sets, 1);
    EXPECT_EQ(mphi_sets(1).curves(1).n_points, 4);  // the count record "9 4"
    EXPECT_DOUBLE_EQ(mphi_sets(1).curves(1).moment(4), 2.5e6);
    EXPECT_DOUBLE_EQ(mphi_sets(1).curves(1).curvature(4), 1e-4);
    ASSERT_EQ(n_section_mphi_blocks, 2);
    EXPECT_DOUBLE_EQ(section_mphi_z(1).curves(1).axial_load, -500.0);
    EXPECT_EQ(section_mphi_z(1).curves(1).n_points, 2);
    // A block without curves is still stored under its section number, which keeps block 2 matched
    // to section 2.
    EXPECT_EQ(section_mphi_z(2).number, 2);
    EXPECT_EQ(section_mphi_z(2).n_curves, 0);
    EXPECT_EQ(section_mphi_y(1).number, 0);  // 2D: no second block
    EXPECT_EQ(section_mphi_y(1).n_curves, 0);
    ASSERT_EQ(n_section_point_blocks, 2);
    EXPECT_EQ(section_points_z(1).curves(1).point_index, 2);
    EXPECT_DOUBLE_EQ(section_points_z(1).curves(1).moment(2), 1e6);
    // Two factor sets of 3 and 5 points: all 8 depths converted.
    ASSERT_EQ(n_py_modifier_sets, 2);
    // The deck row "5 0.5 1" gives this point: a depth of 5 ft becomes 60, while the factor 0.5 is
    // a plain ratio and stays.
    EXPECT_DOUBLE_EQ(py_modifier_sets(1).depth(2), 60.0);
    EXPECT_DOUBLE_EQ(py_modifier_sets(1).depth(3), 120.0);
    EXPECT_DOUBLE_EQ(py_modifier_sets(1).p_factor(2), 0.5);
    // The last point of the longer set is the one that a loop bounded by the first set's count of
    // 3 would miss: 4 ft becomes 48.
    EXPECT_DOUBLE_EQ(py_modifier_sets(2).depth(5), 48.0);
    ASSERT_EQ(global_soil_movement.n_points, 2);
    EXPECT_DOUBLE_EQ(global_soil_movement.depth(2), 120.0);
    EXPECT_DOUBLE_EQ(global_soil_movement.move_y(1), 1.0);
    EXPECT_EQ(curve_export_options.n_depth_divisions, 6);
    EXPECT_EQ(curve_export_options.n_export_y, 3);
    EXPECT_DOUBLE_EQ(curve_export_options.export_y(3), 0.3);
    EXPECT_EQ(curve_export_options.n_second_y, 2);

    // Labels of the run.
    EXPECT_EQ(unit_labels.unit_len, "FT");
    // The heading fills a column ten characters wide, so its blanks are part of the value. The
    // index here counts from 0, unlike the tables, which are indexed from 1.
    EXPECT_EQ(column_heads.head_name[8], "  BENDING ");
}

// The trace is compared byte for byte, including the CRLF line ends and the padding, so a change
// in the log's layout fails here even when the deck is read correctly.
TEST(ReadDeck, ReadingTraceOnTheRuntimeLog) {
    DeckRun run;
    const std::string deck = deck_text("input_2d_english.dat");
    ASSERT_EQ(run.read(deck), 0) << input_error_message;
    const std::string log = run.log();
    const std::string title = "\r\n            " + pad80("PILECAP TEST 2D ENGLISH") + "\r\n\r\n\r\n";
    // The title and the first trace line are searched for as one string, which requires them to be
    // adjacent. This trace line is matched without the padding that the section headers have.
    EXPECT_NE(log.find(title + "     READING * TITLE AND VERSION\r\n"), std::string::npos);
    // Every header line in order, each as 5 blanks, "READING " and 80 columns.
    std::string expected;
    // The expected text is built from the deck itself, so a header added to the deck needs no
    // change here. The emptiness test comes first because line[0] is then read.
    for (const std::string& line : testsupport::lines_of(deck))
        if (!line.empty() && line[0] == '*') expected += "     READING " + pad80(line) + "\r\n";
    // All headers are sought as one unbroken block, not one by one. This proves their order, and
    // it also means that any other log line written between two of them makes the search fail.
    EXPECT_NE(log.find(expected), std::string::npos) << log;
}

// Two scales meet in an SI deck: cross-section dimensions are in millimetres and are divided by
// 1000, while cap, pile and soil lengths are already in metres and must pass through unchanged.
TEST(ReadDeck, ThreeDimensionalSiDeckWithNonlinearSection) {
    DeckRun run;
    ASSERT_EQ(run.read(deck_text("input_3d_si.dat")), 0) << input_error_message;
    EXPECT_EQ(run_control.discarded, -5);
    EXPECT_DOUBLE_EQ(run_control.predefined_move_y, 1.0);
    // SI: lengths in metres stay as read.
    EXPECT_DOUBLE_EQ(pile_cap.length_yy, 3.0);
    EXPECT_EQ(cap_passive_model.lateral_model, 1);
    EXPECT_EQ(cap_passive_model.soil_model, 2);
    EXPECT_EQ(cap_passive_model.increments, 3);
    EXPECT_DOUBLE_EQ(cap_passive_model.k50, 100.0);
    EXPECT_DOUBLE_EQ(cap_passive_model.y_max, 0.02);
    EXPECT_DOUBLE_EQ(flexible_cap_model.origin_offset_z, 0.5);
    EXPECT_EQ(flexible_cap_model.n_elements_z, 6);
    EXPECT_DOUBLE_EQ(flexible_cap_model.poisson_ratio, 0.2);
    EXPECT_EQ(load_cases(1).n_threads, 2);
    EXPECT_DOUBLE_EQ(load_cases(1).conc_loads(1).moment_x, 10.0);
    EXPECT_DOUBLE_EQ(load_cases(1).conc_loads(1).z, -1.5);
    EXPECT_EQ(n_combinations, 0);
    EXPECT_EQ(combination_envelope.envelope, 1);
    ASSERT_EQ(pile_group_3d.n_groups, 2);
    // Two group rows give a count of 2 here as well, this time from the 3D table.
    EXPECT_EQ(n_piles, 2);
    EXPECT_EQ(pile_group_3d.rows(1).tr_curve, 1);
    EXPECT_EQ(pile_group_3d.rows(2).connection_y, 3);
    EXPECT_EQ(pile_group_3d.rows(2).tr_gen_index, 2);
    EXPECT_DOUBLE_EQ(pile_group_3d.rows(2).spring_y, 8000.0);
    EXPECT_DOUBLE_EQ(pile_group_3d.rows(1).cor_y, -1.0);
    EXPECT_DOUBLE_EQ(pile_group_3d.rows(1).beta, 90.0);
    EXPECT_DOUBLE_EQ(pile_properties(1).length, 20.0);

    // Nonlinear section: millimetres to metres, areas and inertias stepwise.
    const CrossSection& s = cross_sections(1);
    EXPECT_EQ(s.name, pad80("Shaft 600"));
    EXPECT_EQ(s.nonlinear, 1);
    // Both ends are checked because the single record of a nonlinear section has to fill top and
    // bottom alike: 600 becomes 0.6 at each.
    EXPECT_DOUBLE_EQ(s.top.diameter, 0.6);
    EXPECT_DOUBLE_EQ(s.bottom.diameter, 0.6);
    // Each power of length takes one division by 1000: 282743 becomes 0.282743 after two, and
    // 6.36e9 becomes 0.00636 after four. The modulus of 25e6 is left alone, and the perimeter of
    // 1885 becomes 1.885.
    EXPECT_DOUBLE_EQ(s.top.area, 0.282743);
    EXPECT_DOUBLE_EQ(s.top.iz, 0.00636);
    EXPECT_DOUBLE_EQ(s.bottom.iy, 0.00636);
    EXPECT_DOUBLE_EQ(s.top.gj, 1.0e10);  // torsional rigidity as read
    EXPECT_DOUBLE_EQ(s.top.modulus, 25e6);
    EXPECT_DOUBLE_EQ(s.top.perimeter, 1.885);
    EXPECT_EQ(s.nl.nl_type, 2);
    EXPECT_DOUBLE_EQ(s.nl.ext_diameter, 0.6);
    EXPECT_DOUBLE_EQ(s.nl.concrete_strength, 30000.0);
    EXPECT_DOUBLE_EQ(s.nl.steel_modulus, 200e6);
    EXPECT_EQ(s.aisc_name, pad80("none"));
    EXPECT_EQ(s.nl.n_rebar_rows, 2);
    // Reinforcement follows the same rule as the section itself: a bar area of 491 takes two
    // divisions and becomes 0.000491, and a diameter of 25 takes one and becomes 0.025.
    EXPECT_DOUBLE_EQ(s.nl.bar_area, 0.000491);
    EXPECT_DOUBLE_EQ(s.nl.bar_diameter, 0.025);
    EXPECT_DOUBLE_EQ(s.nl.bar_cover, 0.075);
    EXPECT_DOUBLE_EQ(s.nl.transverse_area, 0.000113);
    EXPECT_DOUBLE_EQ(s.nl.transverse_diameter, 0.012);
    EXPECT_DOUBLE_EQ(s.nl.transverse_spacing, 0.15);
    EXPECT_EQ(s.nl.transverse_options[4], 2);
    EXPECT_EQ(s.nl.rebar_rows(2).code, 2);
    EXPECT_DOUBLE_EQ(s.nl.rebar_rows(1).area, 0.000491);
    // An offset can be negative and has to keep its sign: -225 becomes -0.225.
    EXPECT_DOUBLE_EQ(s.nl.rebar_rows(2).dim_1, -0.225);
    EXPECT_EQ(s.nl.n_strand_rows, 0);
    EXPECT_EQ(s.nl.n_casing_values, 1);
    EXPECT_DOUBLE_EQ(s.nl.casing_values(1), 5.5);
    EXPECT_EQ(s.nl.mphi_set_z, 1);
    EXPECT_EQ(s.nl.mphi_set_y, 1);
    EXPECT_EQ(s.nl.bilinear, 1);
    const CrossSection& box = cross_sections(2);
    EXPECT_EQ(box.name, pad80("Box"));
    EXPECT_EQ(box.aisc_name, pad80("HSS 20X20"));
    // The outer width of 500 and the inner depth of 400 become 0.5 and 0.4. They are checked at
    // opposite ends, so both ends of the box must be filled and converted.
    EXPECT_DOUBLE_EQ(box.top.outer_width, 0.5);
    EXPECT_DOUBLE_EQ(box.bottom.inner_depth, 0.4);
    EXPECT_DOUBLE_EQ(box.top.area, 0.09);
    EXPECT_DOUBLE_EQ(box.top.iy, 0.003);
    EXPECT_DOUBLE_EQ(box.top.perimeter, 2.0);
    // A moment capacity is not a section dimension: the 90 of the deck stays 90, although the
    // perimeter from the same record went from 2000 to 2.0.
    EXPECT_DOUBLE_EQ(box.top.moment_capacity_y, 90.0);
    EXPECT_DOUBLE_EQ(box.wall_thickness, 0.05);

    // SI soil values as read.
    EXPECT_DOUBLE_EQ(soil_layers(1).rows(1).unit_weight, 18.0);
    EXPECT_DOUBLE_EQ(soil_layers(1).rows(2).cohesion, 40.0);
    EXPECT_DOUBLE_EQ(soil_layers(1).x_bottom, 30.0);

    EXPECT_EQ(n_tr_gen, 2);
    EXPECT_EQ(tr_gen_pile(2), 2);
    ASSERT_EQ(n_user_torsion_curves, 1);
    EXPECT_DOUBLE_EQ(user_torsion_curves(1).torque(2), 100.0);
    EXPECT_DOUBLE_EQ(user_torsion_curves(1).rotation(2), 0.01);
    EXPECT_EQ(n_mphi_sets, 0);
    // Second-axis blocks with the extra nonsymmetric records.
    EXPECT_DOUBLE_EQ(section_mphi_z(1).curves(1).moment(2), 500.0);
    EXPECT_DOUBLE_EQ(section_mphi_y(1).curves(1).moment(2), 400.0);
    EXPECT_EQ(section_mphi_y(2).number, 2);
    const SectionPointCurve& pc = section_points_y(1).curves(1);
    EXPECT_DOUBLE_EQ(pc.point0_moment, -600.0);
    EXPECT_EQ(pc.point_index, 1);
    EXPECT_EQ(pc.point_index_2, 2);
    EXPECT_DOUBLE_EQ(pc.moment(2), 400.0);
    EXPECT_EQ(curve_export_options.n_depth_divisions, 10);
    EXPECT_EQ(curve_export_options.n_export_y, 0);

    // SI labels whatever force_in_kips says; 3D headings.
    EXPECT_EQ(unit_labels.unit_force, " KN");
    EXPECT_EQ(column_heads.head_unit[8], "   KN- M  ");
    // Only the existence of the curve file is checked, not its content.
    EXPECT_TRUE(std::filesystem::exists(run.curve_path()));
}

// Kips are a matter of labels and printing: the tables keep pounds. That is why the vertical load
// is still -50000 while the force label reads KIP.
TEST(ReadDeck, ThreeDimensionalEnglishKipsDeckWithPushover) {
    DeckRun run;
    ASSERT_EQ(run.read(deck_text("input_3d_kips.dat")), 0) << input_error_message;
    EXPECT_DOUBLE_EQ(run_control.predefined_move_y, 2.0);
    EXPECT_DOUBLE_EQ(run_control.predefined_move_z, 3.0);
    // Option 1 reads no passive record and keeps the defaults.
    EXPECT_EQ(cap_passive_model.lateral_model, 0);
    EXPECT_EQ(cap_passive_model.increments, 2);
    EXPECT_DOUBLE_EQ(pile_cap.length_yy, 72.0);
    const LoadCase& c = load_cases(1);
    EXPECT_DOUBLE_EQ(c.conc_loads(1).vertical, -50000.0);  // forces stay in pounds
    // Half a foot becomes 6 because the third coordinate is a real position in 3D. The
    // two-dimensional deck above leaves the same field as read.
    EXPECT_DOUBLE_EQ(c.conc_loads(1).z, 6.0);               // 3D: z converted
    EXPECT_EQ(c.pushover, 1);
    ASSERT_EQ(c.n_pushover_factors, 3);
    EXPECT_DOUBLE_EQ(c.pushover_factors(3), 2.0);
    EXPECT_EQ(c.pushover_fixed, (std::array<std::int32_t, 8>{1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(c.n_soil_moves, 0);
    EXPECT_DOUBLE_EQ(pile_group_3d.rows(1).stick_up, 12.0);
    EXPECT_DOUBLE_EQ(pile_properties(1).length, 600.0);
    // Written as a quotient because 1000 / 144 = 6.9444... has no finite decimal form.
    EXPECT_DOUBLE_EQ(soil_layers(1).rows(2).cohesion, 1000.0 / 144.0);
    EXPECT_EQ(n_section_mphi_blocks, 1);
    EXPECT_EQ(section_mphi_y(1).number, 1);
    EXPECT_EQ(unit_labels.unit_force, "KIP");
    EXPECT_EQ(unit_labels.unit_forcein, "LBS");
    // This call comes after the read because the factor belongs to the kips setting of the deck:
    // 500 pounds give 0.5.
    EXPECT_DOUBLE_EQ(LBTOKIPS(500.0), 0.5);
    EXPECT_EQ(column_heads.head_unit[8], "  KIP-IN  ");
}

TEST(ReadDeck, MinimalDeckAndBinaryCurveFile) {
    DeckRun run;
    ASSERT_EQ(run.read(deck_text("minimal.dat")), 0) << input_error_message;
    EXPECT_EQ(n_piles, 0);
    EXPECT_EQ(global_soil_movement.n_points, 0);
    EXPECT_TRUE(std::filesystem::exists(run.curve_path()));
}

// The minimal deck is altered twice: the first item of the control line goes from 1 to 3, and the
// cap gets a length of 2.5, which becomes 30 after the factor of 12.
TEST(ReadDeck, GenericUnitsConvertAsEnglish) {
    // Generic units (3): lengths convert as in English, the labels are the
    // generic ones.
    std::string deck = replace_line(deck_text("minimal.dat"), "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
                                    "3 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    deck = replace_line(deck, "0 0 0 0 0 0", "2.5 0 0 0 0 0");
    DeckRun run;
    ASSERT_EQ(run.read(deck), 0) << input_error_message;
    EXPECT_DOUBLE_EQ(pile_cap.length_yy, 30.0);
    EXPECT_EQ(unit_labels.unit_len3, "  L");
    // An analysis type other than 2 and 3 would read no pile rows and take
    // the records after the pile-group header for the next sections: it is
    // refused at the control line.
    DeckRun type_one;
    // This deck is made from the one already changed to unit system 3, so the line searched for
    // begins with "3 2". Only its second item, the analysis type, changes to 1.
    EXPECT_EQ(type_one.read(replace_line(deck, "3 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
                                         "3 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0")),
              ST_INPUT_INVALID);
}

// The tables are shared by the whole process, so each read has to clear what the one before it
// left. The large deck goes first because only its data could show through the minimal one.
TEST(ReadDeck, SecondRunInTheProcessSeesNoDataOfTheFirst) {
    DeckRun first;
    ASSERT_EQ(first.read(deck_text("input_2d_english.dat")), 0);
    DeckRun second;
    ASSERT_EQ(second.read(deck_text("minimal.dat")), 0);
    EXPECT_EQ(n_load_cases, 0);
    // The record is examined although the count is 0. Resetting the count alone would hide old
    // data until a later run raised it again, so the storage itself must be back at zero.
    EXPECT_EQ(load_cases(1).n_conc_loads, 0);
    EXPECT_DOUBLE_EQ(load_cases(1).conc_loads(1).x, 0.0);
    EXPECT_EQ(pile_group_2d.rows(1).connection, 0);
    EXPECT_EQ(n_cross_sections, 0);
    EXPECT_EQ(column_heads.head_name[8], "  BENDING ");
}

}  // namespace

namespace {

using namespace inputtest;
using namespace pilecap;

// Reads the example from the examples folder beside the test directory, not from the test decks.
// Whoever edits that example has to update the numbers below with it.
TEST(ReadDeck, ExampleDeckOfTheReadme) {
    DeckRun run;
    ASSERT_EQ(run.read(testsupport::read_file(fs::path(PILECAP_TEST_DIR) / ".." / "examples" / "example.dat")), 0)
        << input_error_message;
    // Nine group rows, one per pile here. The first and the last row are checked so that the loop
    // over the rows is covered at both ends.
    EXPECT_EQ(n_piles, 9);
    EXPECT_DOUBLE_EQ(pile_group_3d.rows(1).cor_y, -54.0);  // -4.5 ft
    EXPECT_DOUBLE_EQ(pile_group_3d.rows(9).cor_z, 54.0);
    EXPECT_DOUBLE_EQ(pile_properties(1).length, 720.0);   // 60 ft
    // The layer and the row are both the second, which a reader that stopped after the first would
    // leave unset. The 1200 per square foot comes to 8.333...
    EXPECT_DOUBLE_EQ(soil_layers(2).rows(2).cohesion, 1200.0 / 144.0);
    EXPECT_EQ(n_load_cases, 2);
    EXPECT_EQ(load_combinations(1).n_terms, 2);
    EXPECT_EQ(unit_labels.unit_force4, "KIPS");
}

}  // namespace
