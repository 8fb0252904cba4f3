// The state of a run lies in one struct per subsystem, renewed whole at the
// start of every run: a value written into any part of any of them is gone
// after the start-of-run reset, every part is back to its declared default
// (1.0 where that is the default, an empty sized table), and each plain name
// the engine uses is a member of its struct, so nothing it holds escapes the
// renewal.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cap/cap_state.h"
#include "driver/analysis_driver.h"
#include "fecap/plate_state.h"
#include "input/input_reader.h"
#include "io/file_units.h"
#include "model/case_state.h"
#include "model/estimation_run.h"
#include "model/node_tables.h"
#include "model/pile_nodes.h"
#include "model/pile_load_state.h"
#include "model/run_status_state.h"
#include "model/solver_state.h"
#include "pile/pile_results.h"
#include "profiles/profiles_state.h"
#include "py/py_state.h"
#include "reports/plastic_hinges.h"
#include "reports/report_state.h"
#include "run/stages.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// Tells by address whether an object starts within the bytes of a state struct. Only the start is
// tested, not the end. For a vector or string member it is the container object that must lie
// inside, since its elements may live on the heap. For a plain name that is a reference, the
// address taken is that of the object it refers to.
template <class S>
bool inside(const S& state, const void* p) {
    // The cast goes through void because static_cast does not convert directly between unrelated
    // pointer types. With unsigned char pointers one step is one byte, so adding sizeof(S) reaches
    // just past the struct.
    const auto* b = static_cast<const unsigned char*>(static_cast<const void*>(&state));
    const auto* q = static_cast<const unsigned char*>(p);
    // The range is half open: for a struct of 16 bytes, offsets 0 to 15 count as inside, while
    // offset 16 already belongs to whatever follows.
    return q >= b && q < b + sizeof(S);
}

// Values are written through the struct and read back through the plain names. A name bound to a
// separate object would show its default here without any renewal, so this test relies on the
// membership test further down.
TEST(RunStateRenewal, CaseAndPileLoadStateComeBackToTheirDefaults) {
    case_state.case_control.series_counter = 5;
    // The default is 1.0, so 0.5 differs both from the default and from 0: a reset that merely
    // zeroed the struct would fail here too.
    case_state.case_control.bending_rf = 0.5;
    case_state.cap_load[5] = 3.0;
    case_state.cap_conditions.dof_kinds[2] = 1;
    // The per-pile tables have to be sized before an element is written; with 3 piles, column 3 of
    // load_1 is the last one.
    size_pile_loads(3);
    pile_load_state.dist_load_profile.load_1(1, 3) = 2.0;
    pile_load_state.dist_load_profile.totals_flag = 1;
    pile_load_state.soil_move_profile.move_2(PROFILE_NODES, 2) = -1.0;
    size_global_move_profile(2);
    pile_load_state.global_move_profile.depth(1, 2) = 4.0;

    run::reset_tables();

    EXPECT_EQ(case_control.series_counter, 0);
    EXPECT_EQ(case_control.bending_rf, 1.0);
    EXPECT_EQ(cap_load[5], 0.0);
    EXPECT_EQ(cap_conditions.dof_kinds[2], 0);
    // After the reset the sized tables have no elements left, so their size or column count is
    // checked instead of reading back the values written above.
    EXPECT_EQ(dist_load_profile.n_points.size(), 0);
    EXPECT_EQ(dist_load_profile.load_1.cols, 0);
    EXPECT_EQ(dist_load_profile.totals_flag, 0);
    EXPECT_EQ(soil_move_profile.move_2.cols, 0);
    EXPECT_EQ(global_move_profile.depth.cols, 0);
}

// Mixes fixed tables, which keep their slots and must read 0 again, with sized ones, which must
// come back empty. Two scalars, n_points and factor_reached, return to 1 and not to 0.
TEST(RunStateRenewal, EstimationAndSolverStateComeBackToTheirDefaults) {
    estimation_run.estimation.n_points = 7;
    estimation_run.estimation.factor_reached = 0.3;
    // The last level is written, so a reset that stops short of the end of the table is noticed.
    estimation_run.estimation.levels(MAX_STIFFNESS_LEVELS) = 2.0;
    size_target_history(estimation_run.estimation, 4);
    estimation_run.equivalent_springs.head_value(PILE_SLOTS) = 1.5;
    // Gives the springs their entries for two piles; without it the later checks for 0 piles and
    // an empty list would prove nothing.
    estimation_run.equivalent_springs.size_for(2);
    solver_state.step_failure = 1;
    solver_state.fail_code = PF_AXIAL_LIMIT;

    run::reset_tables();

    EXPECT_EQ(estimation.n_points, 1);
    EXPECT_EQ(estimation.factor_reached, 1.0);
    EXPECT_EQ(estimation.levels(MAX_STIFFNESS_LEVELS), 0.0);
    EXPECT_EQ(estimation.history_disp.size(), 0);
    EXPECT_EQ(equivalent_springs.head_value(PILE_SLOTS), 0.0);
    EXPECT_EQ(equivalent_springs.piles, 0);
    EXPECT_TRUE(equivalent_springs.springs.empty());
    EXPECT_EQ(solver_state.step_failure, 0);
    EXPECT_EQ(solver_state.fail_code, PF_NONE);
}

TEST(RunStateRenewal, RunStatusAndFileNamesComeBackEmpty) {
    run_status_state.run_timing.max_threads = 8;
    run_status_state.run_timing.t_print = 2.5;
    run_status_state.status_details.push_back("DETAIL OF AN EARLIER RUN");
    // Written through the plain name, unlike its neighbours; the membership test shows that it
    // lies in run_status_state.
    input::input_error_message = "ERROR OF AN EARLIER RUN";
    file_names.name[0] = "earlier.dat";
    file_names.banner[3] = "BANNER";

    run::reset_tables();

    EXPECT_EQ(run_timing.max_threads, 1);
    EXPECT_EQ(run_timing.t_print, 0.0);
    EXPECT_TRUE(status_details.empty());
    EXPECT_TRUE(input::input_error_message.empty());
    EXPECT_TRUE(file_names.name[0].empty());
    EXPECT_TRUE(file_names.banner[3].empty());
}

// Covers owned objects and lookups as well as numbers: a prepared pile or a group factor row that
// survived the reset could be taken for one belonging to the next deck.
TEST(RunStateRenewal, CurveTablesAndKeptLookupsAreForgotten) {
    profiles_state.tables.tip_load(LS_POINTS, MAX_PROPERTY_SETS) = 2.0;
    profiles_state.lists.load_settlement_curves.n_user = 3;
    profiles_state.lists.load_settlement_curves.gen_pile.resize(2);
    profiles_state.lists.torque_rotation_curves.torque(MAX_CURVE_POINTS, MAX_USER_CURVES) = -1.0;
    profiles_state.lists.torque_rotation_curves.n_generated = 1;
    // The slot owns its object, so the renewal has to release it and leave a null pointer, not
    // just clear a flag.
    profiles_state.lists.pile_section_store.pile[0] = std::make_unique<PileSections>();

    cap::cap_state.lateral_move = 0.5;
    py_state.py_eval_state.curve_request = 3;
    // Gives layer_eq_depth its columns, so that finding 0 columns afterwards is a result of the
    // reset.
    size_py_eval_state(3);
    py_state.prepared_piles.pile[PILE_SLOTS - 1] = std::make_unique<PreparedPile>();
    py_state.group_factor_sets.valid[2] = true;
    py_state.group_factor_sets.rows[2] = {0.8, 0.7};

    run::reset_tables();

    EXPECT_EQ(load_transfer_table.tip_load(LS_POINTS, MAX_PROPERTY_SETS), 0.0);
    EXPECT_EQ(load_settlement_curves.n_user, 0);
    EXPECT_EQ(load_settlement_curves.gen_pile.size(), 0);
    EXPECT_EQ(torque_rotation_curves.torque(MAX_CURVE_POINTS, MAX_USER_CURVES), 0.0);
    EXPECT_EQ(torque_rotation_curves.n_generated, 0);
    // The slot vector itself must keep its full length with null entries. The length is asserted
    // first because indexing a shorter vector would be undefined.
    ASSERT_EQ(pile_section_store.pile.size(), static_cast<std::size_t>(PILE_SLOTS));
    EXPECT_EQ(pile_section_store.pile[0], nullptr);

    EXPECT_EQ(cap::cap_state.lateral_move, 0.0);
    EXPECT_EQ(py_eval_state.curve_request, 0);
    EXPECT_EQ(py_eval_state.layer_eq_depth.cols, 0);
    ASSERT_EQ(prepared_piles.pile.size(), static_cast<std::size_t>(PILE_SLOTS));
    EXPECT_EQ(prepared_piles.pile[PILE_SLOTS - 1], nullptr);
    EXPECT_FALSE(group_factor_sets.valid[2]);
    EXPECT_TRUE(group_factor_sets.rows[2].empty());
}

// The sizing calls come before the writes into the tables they size. Several defaults here are not
// zero, among them the front store memory and ndof, so test values differing from those defaults
// are used.
TEST(RunStateRenewal, ResultsReportsPlateAndPointWorkComeBackToTheirDefaults) {
    pile_results_state.cap_envelope.load_max[0] = 5.0;
    size_pile_heads(2);
    pile_results_state.pile_top_envelope.min(TOP_COLUMNS, 2) = -3.0;
    pile_results_state.equivalent_spring_results.n_nodes(PILE_SLOTS) = 3;
    size_pile_results(2, 3);
    pile_results_state.node_envelope.max(2, RESULT_COLUMNS, 2) = 7.0;

    report_state.report_print_option = 1;
    report_state.report_print_every_n = 2;
    report_state.report_status = ST_WORK_FILE;
    pile_hinges_reset(3);

    slab_run_state.earlier_files_removed = true;
    slab_run_state.front_store_memory = 1024;
    driver::work.ndof = 3;
    driver::work.scratch_open = 1;

    run::reset_tables();

    EXPECT_EQ(cap_envelope.load_max[0], 0.0);
    EXPECT_EQ(pile_top_results.value.cols, 0);
    EXPECT_EQ(pile_top_envelope.min.cols, 0);
    EXPECT_EQ(equivalent_spring_results.n_nodes(PILE_SLOTS), 0);
    EXPECT_EQ(pile_distribution.value.piles, 0);
    EXPECT_EQ(node_envelope.max.piles, 0);
    EXPECT_TRUE(node_envelope.max.data.empty());

    EXPECT_EQ(report_print_option, 0);
    EXPECT_EQ(report_print_every_n, 0);
    EXPECT_EQ(report_status, ST_OK);
    EXPECT_TRUE(pile_hinges.z.zones.empty());
    EXPECT_TRUE(pile_hinges.y.node.empty());

    EXPECT_FALSE(slab_run_state.earlier_files_removed);
    // 16 shifted left by 20 bits is 16 x 1048576 = 16777216, against the 1024 written before the
    // reset.
    EXPECT_EQ(front_store_memory, std::size_t{16} << 20);  // 16 M coefficients
    EXPECT_EQ(driver::work.ndof, 6);
    EXPECT_EQ(driver::work.scratch_open, 0);
}

// The plain names are members of their subsystem's struct.
TEST(RunStateRenewal, NodeTablesComeBackEmptyWithoutGroupReduction) {
    size_pile_nodes(3);
    node_tables.pile_nodes.node_depth(NODE_SLOTS, 3) = 9.0;
    node_tables.layer_node_map.last_node(LAYER_SLOTS, 2) = 4;
    node_tables.pile_ground.ground_x(PILE_SLOTS) = -2.0;
    GroupFactors& g = node_tables.group_factors;
    // Each of the six factor tables gets 0.5 in its first slot and 0.25 in its last, so a table
    // left out of the renewal, or renewed only in part, shows up.
    for (auto* f : {&g.p_mult, &g.y_mult, &g.p_mult_y, &g.y_mult_y, &g.p_mult_z, &g.y_mult_z}) {
        (*f)(1) = 0.5;
        (*f)(PILE_SLOTS) = 0.25;
    }

    run::reset_tables();

    EXPECT_EQ(pile_nodes.node_depth.cols, 0);
    EXPECT_EQ(pile_nodes.node_axis.cols, 0);
    EXPECT_EQ(layer_node_map.first_node.cols, 0);
    EXPECT_EQ(layer_node_map.last_node.cols, 0);
    EXPECT_EQ(pile_ground.ground_x(PILE_SLOTS), 0.0);
    const GroupFactors& r = group_factors;
    for (const auto* f : {&r.p_mult, &r.y_mult, &r.p_mult_y, &r.y_mult_y, &r.p_mult_z, &r.y_mult_z}) {
        // A multiplier of 1.0 leaves a value unchanged, whereas a table cleared to 0 would wipe
        // out whatever it multiplies.
        EXPECT_EQ((*f)(1), 1.0);
        EXPECT_EQ((*f)(PILE_SLOTS), 1.0);
    }
}

// Compares addresses only and needs no reset. It supports the tests above: once a name is known to
// lie inside its struct, renewing that struct whole also renews what the name shows.
TEST(RunStateRenewal, PlainNamesAreMembersOfTheStateStructs) {
    // Pointers to void let objects of different types share one list. The index in a failure
    // message follows the order here, so "nodes 2" means layer_node_map.
    const std::vector<const void*> in_nodes = {&group_factors, &pile_nodes, &layer_node_map, &pile_ground};
    for (std::size_t k = 0; k < in_nodes.size(); ++k) EXPECT_TRUE(inside(node_tables, in_nodes[k])) << "nodes " << k;
    EXPECT_TRUE(inside(case_state, &case_control));
    EXPECT_TRUE(inside(case_state, &cap_load));
    EXPECT_TRUE(inside(case_state, &cap_conditions));
    EXPECT_TRUE(inside(pile_load_state, &dist_load_profile));
    EXPECT_TRUE(inside(pile_load_state, &soil_move_profile));
    EXPECT_TRUE(inside(pile_load_state, &global_move_profile));
    EXPECT_TRUE(inside(estimation_run, &estimation));
    EXPECT_TRUE(inside(estimation_run, &equivalent_springs));
    EXPECT_TRUE(inside(run_status_state, &run_timing));
    EXPECT_TRUE(inside(run_status_state, &status_details));
    EXPECT_TRUE(inside(run_status_state, &input::input_error_message));
    const std::vector<const void*> in_profiles = {&load_transfer_table, &load_settlement_curves,
                                                  &torque_rotation_curves, &pile_section_store};
    for (std::size_t k = 0; k < in_profiles.size(); ++k)
        EXPECT_TRUE(inside(profiles_state, in_profiles[k])) << "profiles " << k;
    const std::vector<const void*> in_py = {&py_eval_state, &prepared_piles, &group_factor_sets};
    for (std::size_t k = 0; k < in_py.size(); ++k) EXPECT_TRUE(inside(py_state, in_py[k])) << "py " << k;
    const std::vector<const void*> in_results = {&pile_top_results,  &pile_top_envelope, &cap_envelope,
                                                 &pile_distribution, &node_envelope,     &equivalent_spring_results};
    for (std::size_t k = 0; k < in_results.size(); ++k)
        EXPECT_TRUE(inside(pile_results_state, in_results[k])) << "results " << k;
    const std::vector<const void*> in_reports = {&report_print_option, &report_print_every_n, &report_status,
                                                 &pile_hinges};
    for (std::size_t k = 0; k < in_reports.size(); ++k)
        EXPECT_TRUE(inside(report_state, in_reports[k])) << "reports " << k;
    EXPECT_TRUE(inside(slab_run_state, &front_store_memory));
}

// The plain table of the profiles is renewed by clearing its bytes: every
// byte written, whatever field it belongs to, reads 0 afterwards.
TEST(RunStateRenewal, EveryByteOfTheLoadTransferTableIsCleared) {
    // Clearing bytes equals restoring defaults only if each default is zero, hence this check
    // comes first. A table with a default of 1.0, such as p_mult, could not be renewed this way.
    EXPECT_TRUE(zero_default<LoadTransferTable>());
    // The pattern is nonzero in each byte, so one that is skipped cannot pass for cleared, padding
    // included. Only the plain table is overwritten: the lists beside it hold vectors and owning
    // pointers, which such a fill would corrupt.
    std::memset(static_cast<void*>(&profiles_state.tables), 0x5A, sizeof(LoadTransferTable));
    // Calls the reset of this subsystem directly, so the result does not depend on the other steps
    // of the start-of-run reset.
    reset_profiles_state();
    const auto* b = static_cast<const unsigned char*>(static_cast<const void*>(&profiles_state.tables));
    // Counting first gives a single failure that tells how many bytes were left, instead of one
    // message for each byte.
    std::size_t nonzero = 0;
    for (std::size_t k = 0; k < sizeof(LoadTransferTable); ++k) nonzero += b[k] != 0 ? 1 : 0;
    EXPECT_EQ(nonzero, 0u);
}

}  // namespace
}  // namespace pilecap
