// The input records of a run, and the tables derived from them, are two
// structs renewed whole at the start of every run: every byte of their plain
// tables comes back to 0 and every other member to its declared default, and
// each plain name is a member of its struct (so a record or table added to
// the struct is renewed with it).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "model/derived_tables.h"
#include "model/input_records.h"
#include "run/stages.h"
#include "support/layers.h"

namespace pilecap {
namespace {

bool all_bytes(const void* p, std::size_t n, unsigned char value) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t k = 0; k < n; ++k)
        if (b[k] != value) return false;
    return true;
}

// Every byte of the plain tables written, whatever fields they hold.
TEST(InputRecordsRenewal, EveryByteOfThePlainTablesIsCleared) {
    std::memset(static_cast<void*>(&input_records.tables), 0x5A, sizeof(InputTables));
    ASSERT_TRUE(all_bytes(&input_records.tables, sizeof(InputTables), 0x5A));
    reset_input_records();
    EXPECT_TRUE(all_bytes(&input_records.tables, sizeof(InputTables), 0));
}

// The other records come back to a freshly built value: counts 0, texts and
// sized lists empty, stated defaults kept.
TEST(InputRecordsRenewal, TheOtherRecordsComeBackToTheirDefaults) {
    const InputLists fresh{};
    InputLists& l = input_records.lists;
    l.run_control.predefined_move_y = 7.0;
    l.run_control.analysis_type = 3;
    l.n_load_cases = 4;
    l.analysis_refusal = "REFUSED";
    l.n_piles = 9;
    l.dist_load_sets.resize(3);
    l.cross_sections.resize(2);
    l.soil_layers(MAX_INPUT_SOIL_LAYERS).n_values = 5;
    l.tr_gen_pile(MAX_PILES) = 6;
    l.section_points_y.resize(1);
    l.n_py_modifier_sets = 2;
    l.shared_constants.pi = 3.0;
    l.shared_constants.tol_1e14 = 1e-14;
    reset_input_records();
    EXPECT_EQ(l.run_control.predefined_move_y, fresh.run_control.predefined_move_y);
    EXPECT_EQ(l.run_control.predefined_move_y, 1.0);
    EXPECT_EQ(l.run_control.analysis_type, 0);
    EXPECT_EQ(l.n_load_cases, 0);
    EXPECT_TRUE(l.analysis_refusal.empty());
    EXPECT_EQ(l.n_piles, 0);
    EXPECT_EQ(l.dist_load_sets.size(), 0);
    EXPECT_EQ(l.cross_sections.size(), 0);
    EXPECT_EQ(l.soil_layers(MAX_INPUT_SOIL_LAYERS).n_values, 0);
    EXPECT_EQ(l.tr_gen_pile(MAX_PILES), 0);
    EXPECT_EQ(l.section_points_y.size(), 0);
    EXPECT_EQ(l.n_py_modifier_sets, 0);
    EXPECT_EQ(l.shared_constants.pi, 0.0);
    EXPECT_EQ(l.shared_constants.tol_1e14, 0.0);
}

// The plain names the engine uses are the members of the one struct, so
// nothing they hold escapes its renewal.
TEST(InputRecordsRenewal, PlainNamesAreMembersOfTheRecords) {
    const auto inside = [](const void* p) {
        const auto* b = static_cast<const unsigned char*>(static_cast<const void*>(&input_records));
        const auto* q = static_cast<const unsigned char*>(p);
        return q >= b && q < b + sizeof(InputRecords);
    };
    const std::vector<const void*> names = {
        &load_cases,         &load_combinations,  &pile_group_2d,        &pile_group_3d,
        &pile_properties,    &user_py_sets,       &user_axial_curves,    &user_torsion_curves,
        &py_modifier_sets,   &input_title,        &run_control,          &pile_cap,
        &cap_passive_model,  &flexible_cap_model, &n_load_cases,         &analysis_refusal,
        &case_envelope,      &n_combinations,     &combination_envelope, &n_dist_load_sets,
        &dist_load_sets,     &n_soil_move_sets,   &soil_move_sets,       &n_piles,
        &n_property_sets,    &n_cross_sections,   &cross_sections,       &n_soil_layers,
        &soil_layers,        &n_py_print,         &py_print_requests,    &n_user_py_sets,
        &n_ls_gen,           &ls_gen_pile,        &n_tr_gen,             &tr_gen_pile,
        &n_user_axial_curves, &n_user_torsion_curves, &n_mphi_sets,      &mphi_sets,
        &n_section_mphi_blocks, &section_mphi_z,  &section_mphi_y,       &n_section_point_blocks,
        &section_points_z,   &section_points_y,   &n_py_modifier_sets,   &global_soil_movement,
        &curve_export_options, &shared_constants};
    for (std::size_t k = 0; k < names.size(); ++k) EXPECT_TRUE(inside(names[k])) << "name " << k;
}

// Every byte of the plain derived tables written, whatever fields they hold.
TEST(DerivedTablesRenewal, EveryByteOfThePlainTablesIsCleared) {
    std::memset(static_cast<void*>(&derived_tables.tables), 0x5A, sizeof(DerivedPlainTables));
    ASSERT_TRUE(all_bytes(&derived_tables.tables, sizeof(DerivedPlainTables), 0x5A));
    reset_derived_tables();
    EXPECT_TRUE(all_bytes(&derived_tables.tables, sizeof(DerivedPlainTables), 0));
}

// The derived lists and texts come back empty, counts to 0.
TEST(DerivedTablesRenewal, TheListsAndTextsComeBackEmpty) {
    DerivedListTables& l = derived_tables.lists;
    l.segment_faults.rows.push_back(SegmentFault{2, 3, SegmentFaultKind::ZeroStiffnessWithCapacity});
    l.moment_curvature.n_user_sets = 2;
    l.moment_curvature.n_sets = 5;
    l.moment_curvature.sets.resize(5);
    l.moment_curvature.fault_section = 4;
    l.moment_curvature.fault_curve = 1;
    l.unit_labels.unit_len = "FT";
    l.unit_labels.unit_force = "KIP";
    l.column_heads.head_name[N_RESULT_COLUMNS - 1] = "DEFLECTION";
    l.column_heads.stars6 = "******";
    reset_derived_tables();
    EXPECT_TRUE(l.segment_faults.rows.empty());
    EXPECT_EQ(l.moment_curvature.n_user_sets, 0);
    EXPECT_EQ(l.moment_curvature.n_sets, 0);
    EXPECT_EQ(l.moment_curvature.sets.size(), 0);
    EXPECT_EQ(l.moment_curvature.fault_section, 0);
    EXPECT_EQ(l.moment_curvature.fault_curve, 0);
    EXPECT_TRUE(l.unit_labels.unit_len.empty());
    EXPECT_TRUE(l.unit_labels.unit_force.empty());
    EXPECT_TRUE(l.column_heads.head_name[N_RESULT_COLUMNS - 1].empty());
    EXPECT_TRUE(l.column_heads.stars6.empty());
}

// The plain names of the derived tables are the members of the one struct.
TEST(DerivedTablesRenewal, PlainNamesAreMembersOfTheTables) {
    const auto inside = [](const void* p) {
        const auto* b = static_cast<const unsigned char*>(static_cast<const void*>(&derived_tables));
        const auto* q = static_cast<const unsigned char*>(p);
        return q >= b && q < b + sizeof(DerivedTables);
    };
    const std::vector<const void*> names = {
        &pile_table,       &cap_member,     &property_sets,  &property_segments, &section_mphi_sets, &soil_layer_table,
        &soil_profile,     &user_py_curves, &segment_faults, &moment_curvature,  &unit_labels,       &column_heads};
    for (std::size_t k = 0; k < names.size(); ++k) EXPECT_TRUE(inside(names[k])) << "name " << k;
}

// The whole start-of-run reset renews the input records too.
TEST(InputRecordsRenewal, TheRunResetRenewsTheInputRecords) {
    input_records.lists.n_piles = 12;
    input_records.tables.load_cases(1).n_threads = 3;
    run::reset_tables();
    EXPECT_EQ(n_piles, 0);
    EXPECT_EQ(load_cases(1).n_threads, 0);
}

// ... and the derived tables.
TEST(DerivedTablesRenewal, TheRunResetRenewsTheDerivedTables) {
    derived_tables.tables.pile_table.cor_x(PILE_SLOTS) = 3.5;
    derived_tables.tables.soil_layer_table.n_layers = 4;
    derived_tables.lists.segment_faults.rows.resize(2);
    derived_tables.lists.unit_labels.unit_deg = "DEG";
    run::reset_tables();
    EXPECT_EQ(pile_table.cor_x(PILE_SLOTS), 0.0);
    EXPECT_EQ(soil_layer_table.n_layers, 0);
    EXPECT_TRUE(segment_faults.rows.empty());
    EXPECT_TRUE(unit_labels.unit_deg.empty());
}

}  // namespace
}  // namespace pilecap
