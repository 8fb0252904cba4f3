// The p-y evaluation, the node layout, the depth modifiers and the soil
// movement read through the model tables: one soft clay pile set up in the
// tables, checked against the hand-worked curve values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/input_optional.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "model/pile_nodes.h"
#include "echo/echo_tables.h"
#include "run/derived_tables.h"
#include "profiles/soil_fixture.h"
#include "py/py_tables.h"
#include "model/case_state.h"
#include "io/file_units.h"
#include "model/pile_load_state.h"
#include "io/record_io.h"
#include "py/py_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using testing::make_profile;
using testing::PointValues;

PointValues clay(double e50) {
    PointValues v;
    v.unit_weight = 0.04;
    v.cohesion = 5.0;
    v.e50 = e50;
    return v;
}

// Soft clay from the ground at 0 to `bottom`; pile 1 with its head at the
// ground, 18 in wide, `length` long in 10 increments.
void make_pile(double length, double bottom = 240.0, double e50 = 0.02) {
    make_profile({{1, 0.0, bottom, clay(e50), clay(e50)}});
    input_records.lists.n_piles = 1;
    // The tables with a column per pile row, laid out once for the pile and the cap member.
    if (pile_nodes.node_depth.cols == 0) pilecap::run::size_pile_tables(n_piles + 1);
    derived_tables.tables.pile_table.property_set(1) = 1;
    derived_tables.tables.pile_table.head_depth(1) = 0.0;
    derived_tables.tables.pile_table.cor_x(1) = 0.0;
    derived_tables.tables.pile_table.stick_up(1) = 0.0;
    derived_tables.tables.property_sets.n_segments(1) = 1;
    derived_tables.tables.property_sets.n_increments(1) = 10;
    derived_tables.tables.property_sets.length(1) = length;
    derived_tables.tables.property_segments.top_x(1, 1) = 0.0;
    derived_tables.tables.property_segments.bottom_x(1, 1) = length;
    derived_tables.tables.property_segments.diameter(1, 1) = {18.0, 18.0};
    derived_tables.tables.property_segments.top_x(1, 2) = SENTINEL_TOP_FACTOR * length;
    case_state.case_control.static_loading = 1;
}

TEST(PyTables, SoftClayPileThroughTheTables) {
    make_pile(200.0);
    std::int32_t status = 0;
    PILENODES<1>(1, status);
    ASSERT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(property_sets.increment_length(1), 20.0);
    EXPECT_DOUBLE_EQ(soil_layer_table.top(2), 240.0);  // the deepest bottom closes the layer search
    std::vector<double> y(11, 0.45), es(11, 7.0), p(11, 7.0);
    PYCURVE(ITERATION_JOB, 1, status, 1, 1, y.data(), es.data(), p.data());
    ASSERT_EQ(status, 0);
    // Node 4 at z = 60: pu = 463.2, y50 = 0.9, p = 0.5 pu 0.5^(1/3).
    EXPECT_NEAR(p[3], -183.82104055216286, 1e-9);
    EXPECT_NEAR(es[3], 183.82104055216286 / 0.45, 1e-9);
    EXPECT_NEAR(py_eval_state.layer_pu_sum(1, 1), 121968.0, 1e-7);
}

TEST(PyTables, MissingE50TakesTheSoftClayDefault) {
    // c = 5 psi = 720 psf: e50 = 0.01 (single precision, 0.009999999776482582),
    // y50 about 0.45, so p(0.45) is 0.5 pu = 231.6 at z = 60 to within 1e-8.
    make_pile(200.0, 240.0, 0.0);
    std::int32_t status = 0;
    PILENODES<2>(1, status);
    std::vector<double> y(11, 0.45), es(11), p(11);
    py::PyPileSolve solve;
    PYPREPARE(ITERATION_JOB, solve, 1, 1, status);
    PYEVALUATE(solve, status, y.data(), es.data(), p.data());
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(p[3], -231.6000017255545, 1e-9);
}

// Resistances of pile 1 at a uniform deflection y, through a pile solve's
// preparation (which may reuse records kept from an earlier solve).
std::vector<double> solve_p(py::PyPileSolve& solve, double y_all) {
    std::int32_t status = 0;
    std::vector<double> y(11, y_all), es(11), p(11);
    PYPREPARE(ITERATION_JOB, solve, 1, 1, status);
    PYEVALUATE(solve, status, y.data(), es.data(), p.data());
    EXPECT_EQ(status, 0);
    return p;
}

// The same through PYCURVE, which always prepares afresh.
std::vector<double> fresh_p(double y_all) {
    std::int32_t status = 0;
    std::vector<double> y(11, y_all), es(11), p(11);
    PYCURVE(ITERATION_JOB, 1, status, 1, 1, y.data(), es.data(), p.data());
    EXPECT_EQ(status, 0);
    return p;
}

TEST(PyTables, KeptPreparationFollowsTheLoadingAndTheRun) {
    // y = 5 in lies beyond three y50 (y50 = 0.9 in at the deeper nodes), where
    // the cyclic soft-clay curve departs from the static one.
    make_pile(200.0);
    std::int32_t status = 0;
    PILENODES<2>(1, status);
    py::PyPileSolve solve;
    const std::vector<double> p_static = solve_p(solve, 5.0);
    EXPECT_EQ(p_static, fresh_p(5.0));
    EXPECT_EQ(solve_p(solve, 5.0), p_static);  // second solve: kept records, same values

    case_state.case_control.static_loading = 0;
    const std::vector<double> p_cyclic = solve_p(solve, 5.0);
    EXPECT_EQ(p_cyclic, fresh_p(5.0));
    EXPECT_NE(p_cyclic[5], p_static[5]);
    case_state.case_control.static_loading = 1;
    EXPECT_EQ(solve_p(solve, 5.0), p_static);

    // A new run with a stiffer clay (e50 0.005): nothing of the first run's
    // preparation survives the reset.
    make_pile(200.0, 240.0, 0.005);
    PILENODES<2>(1, status);
    const std::vector<double> p_stiff = solve_p(solve, 5.0);
    EXPECT_EQ(p_stiff, fresh_p(5.0));
    EXPECT_NE(p_stiff[5], p_static[5]);
}

TEST(PyTables, PileBelowTheDeepestLayerIsFatal) {
    const std::string dir = std::filesystem::temp_directory_path() / ("pycrit_below_layers_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const char* expected =
        "\r\n\r\n\r\n     **** FATAL ERROR ****\r\n"
        "     THE PILE LENGTH,   0.30E+03( IN), EXTENDS BELOW THE\r\n"
        "     BOTTOM OF THE DEEPEST LAYER.\r\n";
    for (int three_d : {0, 1}) {
        make_pile(300.0);
        derived_tables.lists.unit_labels.unit_disp3 = " IN";
        ASSERT_TRUE(io::open_replace(U_RESULTS_REPORT, dir + "/results.txt"));
        ASSERT_TRUE(io::open_replace(U_RUNTIME_LOG, dir + "/log.txt"));
        std::int32_t status = 0;
        if (three_d) PILENODES<2>(1, status);
        else PILENODES<1>(1, status);
        io::close(U_RESULTS_REPORT);
        io::close(U_RUNTIME_LOG);
        EXPECT_EQ(status, three_d ? ST_PILE_BELOW_LAYERS : ST_PILE_BELOW_LAYERS_2D);
        EXPECT_EQ(testing::read_file(dir + "/results.txt"), expected);
        EXPECT_EQ(testing::read_file(dir + "/log.txt"), expected);
    }
}

TEST(PyTables, LayoutKeepsAStatusSetElsewhere) {
    make_pile(200.0);
    std::int32_t status = ST_BEYOND_UNIT_WEIGHT;
    PILENODES<2>(1, status);
    EXPECT_EQ(status, ST_BEYOND_UNIT_WEIGHT);
    PILENODES<1>(1, status);
    EXPECT_EQ(status, ST_BEYOND_UNIT_WEIGHT);
}

TEST(PyTables, ModifiersOfThePilesSet) {
    make_pile(200.0);
    input_records.lists.n_py_modifier_sets = 1;
    PyModifierSet& s = input_records.tables.py_modifier_sets(1);
    s.n_points = 2;
    s.depth(1) = 10.0;
    s.depth(2) = 20.0;
    s.p_factor(1) = 0.5;
    s.p_factor(2) = 1.0;
    s.y_factor(1) = 1.0;
    s.y_factor(2) = 3.0;
    std::int32_t set = -1;
    double pm = 0, ym = 0;
    REDFACDEPTH(1, set, 15.0, pm, ym);
    EXPECT_EQ(set, 0);  // the pile has no set yet
    EXPECT_EQ(pm, 1.0);
    derived_tables.tables.pile_table.py_modifier_set(1) = 1;
    REDFACDEPTH(1, set, 15.0, pm, ym);
    EXPECT_EQ(set, 1);
    EXPECT_DOUBLE_EQ(pm, 0.75);
    EXPECT_DOUBLE_EQ(ym, 2.0);
}

TEST(PyTables, GlobalMovementAtTheNodes) {
    make_pile(200.0);
    derived_tables.tables.pile_table.head_depth(1) = -40.0;  // head 40 above the ground
    derived_tables.tables.pile_table.stick_up(1) = 40.0;
    std::int32_t status = 0;
    PILENODES<1>(1, status);
    input_records.lists.global_soil_movement.n_points = 2;
    pile_load_state.global_move_profile.depth(1, 1) = -40.0;  // the profile reaches above the ground
    pile_load_state.global_move_profile.depth(2, 1) = 160.0;
    pile_load_state.global_move_profile.move_1(1, 1) = 2.0;
    pile_load_state.global_move_profile.move_1(2, 1) = 0.0;
    pile_load_state.global_move_profile.move_2(1, 1) = 1.0;
    pile_load_state.global_move_profile.move_2(2, 1) = 1.0;
    std::vector<double> my(11, 9.0), mz(11, 9.0);
    SMDATANODEY(ITERATION_JOB, 1, my.data());
    SMDATANODEZ(ITERATION_JOB, 1, mz.data());
    // Nodes at -40, -20, 0, 20, ..., 160: none above the ground.
    const double expected_y[] = {0.0, 0.0, 1.6, 1.4, 1.2, 1.0, 0.8, 0.6, 0.4, 0.2, 0.0};
    for (int k = 0; k < 11; ++k) {
        EXPECT_NEAR(my[k], expected_y[k], 1e-12) << k;
        EXPECT_EQ(mz[k], k < 2 ? 0.0 : 1.0) << k;
    }
    NODEZERO(1, my.data());
    for (double v : my) EXPECT_EQ(v, 0.0);
}

}  // namespace
}  // namespace pilecap
