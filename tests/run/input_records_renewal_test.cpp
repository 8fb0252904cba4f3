// The input records of a run are one struct renewed whole at the start of
// every run: every byte of its plain tables comes back to 0 and every other
// record to its declared default, and each plain name of a record is the
// member of that struct (so a record added to the struct is renewed with it).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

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
        &curve_export_options};
    for (std::size_t k = 0; k < names.size(); ++k) EXPECT_TRUE(inside(names[k])) << "name " << k;
}

// The whole start-of-run reset renews the input records too.
TEST(InputRecordsRenewal, TheRunResetRenewsTheInputRecords) {
    n_piles = 12;
    load_cases(1).n_threads = 3;
    run::reset_tables();
    EXPECT_EQ(n_piles, 0);
    EXPECT_EQ(load_cases(1).n_threads, 0);
}

}  // namespace
}  // namespace pilecap
