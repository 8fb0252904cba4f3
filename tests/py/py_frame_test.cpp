// The p-y evaluation frame over small piles laid out by hand: node walk,
// skipped nodes at and above the ground, group factors, depth modifiers,
// soil movement, layer sums, equivalent depths, buried heads, the cap-level
// pass, lookups that fail, and stored curves. Expected values are worked
// from the curve formulas (see the python notes beside each number).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <vector>

#include "model/input_records.h"
#include "model/unit_labels.h"
#include "model/pile_nodes.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "py/liquefied_sand.h"
#include "py/frame_pile.h"
#include "py/py_state.h"
#include "support/layers.h"
#include "support/test_files.h"

namespace pilecap::py {
namespace {

constexpr int PILE = 4;
constexpr double THIRD = 0.3333333432674408;

// Uniform soil per layer: c = 5, g = 0.04, e50 = 0.02 unless a test changes it.
struct FakeSoil : PySoilSource {
    std::vector<double> tops;
    std::vector<double> c, g;
    double D = 18.0;
    int fail_layer = 0;  // cohesion lookups in this layer report status 23
    int layer_of(double x) const {
        int L = 1;
        for (std::size_t j = 0; j < tops.size(); ++j)
            if (tops[j] <= x) L = static_cast<int>(j) + 1;
        return L;
    }
    double cohesion(double x, std::int32_t& st) const override {
        if (layer_of(x) == fail_layer) {
            st = 23;
            return 0.0;
        }
        return c[static_cast<std::size_t>(layer_of(x) - 1)];
    }
    double cohesion_avg(double x, std::int32_t& st) const override { return cohesion(x, st); }
    double unit_weight_avg(double x, std::int32_t&) const override { return g[static_cast<std::size_t>(layer_of(x) - 1)]; }
    double e50(double x) const override { return e50_[static_cast<std::size_t>(layer_of(x) - 1)]; }
    double k(double x) const override { return k_[static_cast<std::size_t>(layer_of(x) - 1)]; }
    double j(double) const override { return 0.5; }
    double e50_soft_default(double) const override { return 0.01; }
    double e50_stiff_default(double) const override { return 0.007; }
    double rock_modulus(double) const override { return 0.0; }
    double k_clay_default(double) const override { return 500.0; }
    double phi(double, std::int32_t&) const override { return 0.5; }
    double k_sand_default(double, double) const override { return 90.0; }
    double k_cphi_default(double, double, double) const override { return 120.0; }
    double diameter(double) const override { return D; }
    double clay_as(double) const override { return 0.5; }
    double clay_ac(double) const override { return 0.3; }
    double chart(double, const double*, const double*) const override { return 1.0; }
    std::vector<double> e50_, k_;
};

struct Pile : testing_frame::FramePile<FakeSoil> {
    Pile(std::vector<double> t, std::vector<double> b, std::vector<std::int32_t> codes, double head, double stick_up,
         double length, int n_inc)
        : FramePile(std::move(t), std::move(b), std::move(codes), {PILE, head, stick_up, length, n_inc, 0.45}) {
        const std::size_t nl = top.size();
        soil.c.assign(nl, 5.0);
        soil.g.assign(nl, 0.04);
        soil.e50_.assign(nl, 0.02);
        soil.k_.assign(nl, 0.0);
    }
};

class PyFrame : public ::testing::Test {
protected:
    void SetUp() override {
        clear_py_eval_state();
        reset_node_tables();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        pilecap::model::size_pile_nodes(pilecap::model::PILE_SLOTS);
    }
};

// One soft clay layer from the ground (head at the ground) to the tip at 200,
// nodes every 20. Node 4 lies at z = 60: pu = 463.2, y50 = 0.9,
// p(0.45) = 0.5 pu 0.5^(1/3) = 183.82104055216286.
Pile one_layer(std::int32_t code = 1) { return Pile({0.0}, {200.0}, {code}, 0.0, 0.0, 200.0, 10); }
constexpr double P4 = 183.82104055216286;

TEST_F(PyFrame, SoftClayNodesReactAgainstTheDeflection) {
    for (std::int32_t code : {1, 0, 15}) {  // unknown codes are soft clay
        clear_py_eval_state();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        Pile pile = one_layer(code);
        ASSERT_EQ(pile.run(), 0);
        EXPECT_NEAR(pile.P(4), -P4, 1e-9) << code;
        EXPECT_NEAR(pile.Es(4), P4 / 0.45, 1e-9) << code;
        // Node 1 at the ground is skipped and keeps what the caller passed.
        EXPECT_EQ(pile.P(1), 7.0);
        EXPECT_EQ(pile.Es(1), 7.0);
    }
}

TEST_F(PyFrame, NegativeDeflectionGivesPositiveReaction) {
    Pile pile = one_layer();
    pile.y[3] = -0.45;
    ASSERT_EQ(pile.run(), 0);
    EXPECT_NEAR(pile.P(4), P4, 1e-9);
    EXPECT_NEAR(pile.Es(4), P4 / 0.45, 1e-9);
}

// The factors stretch the curve: node 4 (deflection 0.45) reads it at
// yw = 0.45 / (y_mult ym), its reaction is p_mult pm p(yw) with the
// cube-root law p = 0.5 pu (yw / y50)^(1/3) (pu = 463.2, y50 = 0.9), and
// Es is that reaction over the node's own deflection.
TEST_F(PyFrame, GroupFactorsAndDepthModifiersScale) {
    const double depth[] = {0.0, 1000.0}, pf[] = {0.5, 0.5}, yf[] = {2.0, 2.0};
    struct Case {
        double p_mult, y_mult;
        bool modifiers;
        double p_total, y_total;  // p_mult pm and y_mult ym
    } cases[] = {{0.5, 2.0, false, 0.5, 2.0}, {1.0, 1.0, true, 0.5, 2.0}, {0.5, 2.0, true, 0.25, 4.0},
                 {1.0, 0.5, false, 1.0, 0.5}};
    for (const Case& c : cases) {
        Pile pile = one_layer();
        pile.v.p_mult = c.p_mult;
        pile.v.y_mult = c.y_mult;
        if (c.modifiers) {
            pile.v.modifiers_on = true;
            pile.v.modifier_set = 1;
            pile.v.n_modifier_points = 2;
            pile.v.modifier_depth = depth;
            pile.v.modifier_p = pf;
            pile.v.modifier_y = yf;
        }
        ASSERT_EQ(pile.run(), 0);
        const double reaction = c.p_total * 0.5 * 463.2 * std::pow(0.45 / c.y_total / 0.9, THIRD);
        EXPECT_NEAR(pile.P(4), -reaction, 1e-9) << c.p_total << " " << c.y_total;
        EXPECT_NEAR(pile.Es(4), reaction / 0.45, 1e-9) << c.p_total << " " << c.y_total;
    }
}

TEST_F(PyFrame, ZeroDeflectionGivesZeroReactionAndInitialModulus) {
    Pile pile = one_layer();
    pile.v.p_mult = 0.5;
    pile.y.assign(pile.y.size(), 0.0);
    ASSERT_EQ(pile.run(), 0);
    EXPECT_EQ(pile.P(4), 0.0);
    // p_mult 0.5 pu (y50 / 1e-14)^(2/3) / y50 with pu = 463.2, y50 = 0.9:
    // the initial line takes the group factor as the curve does.
    EXPECT_NEAR(pile.Es(4) / (0.5 * 516802567380.9163), 1.0, 1e-7);
    // With y_mult 2 the line is stretched: half the slope again.
    pile.v.y_mult = 2.0;
    ASSERT_EQ(pile.run(), 0);
    EXPECT_EQ(pile.P(4), 0.0);
    EXPECT_NEAR(pile.Es(4) / (0.25 * 516802567380.9163), 1.0, 1e-7);
}

// The frame takes each node's deflection relative to the soil, as the pile
// solution forms it (y - s): soil that moves faster than the pile gives a
// negative one, and the reaction pushes the pile along with the soil.
TEST_F(PyFrame, SoilMovingFasterThanThePilePushesIt) {
    Pile pile = one_layer();
    pile.y[3] = -0.45;  // pile at 0.55, soil at 1.0
    ASSERT_EQ(pile.run(), 0);
    EXPECT_NEAR(pile.P(4), P4, 1e-9);
    EXPECT_NEAR(pile.Es(4), P4 / 0.45, 1e-9);
    // The same relative deflection the other way: the same curve point, the
    // reaction against it.
    pile.y[3] = 0.45;
    ASSERT_EQ(pile.run(), 0);
    EXPECT_NEAR(pile.P(4), -P4, 1e-9);
    EXPECT_NEAR(pile.Es(4), P4 / 0.45, 1e-9);
}

TEST_F(PyFrame, LayerSumStaticAndCyclic) {
    // Nodes at z = 20..200, each with a length of 20: 20 sum pu(z) = 121968
    // static; 0.72 of it cyclic; nothing for another loading code.
    const struct {
        int loading;
        double sum;
    } cases[] = {{1, 121968.0}, {0, 87816.96348953247}, {2, 0.0}};
    for (auto& c : cases) {
        clear_py_eval_state();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        Pile pile = one_layer();
        pile.v.static_loading = c.loading;
        ASSERT_EQ(pile.run(), 0);
        EXPECT_NEAR(py_eval_state.layer_pu_sum(1, PILE), c.sum, 1e-7) << c.loading;
    }
}

// Two soft clay layers, tops 0 and 100, nodes every 20 to 300. Layer 1 sums
// 20 (pu(20) + pu(40) + pu(60) + pu(80)) = 34480, so the equivalent depth of
// layer 2 solves (1.61 z + 270) z = 34480: z = 84.81183188218262.
Pile two_layers() { return Pile({0.0, 100.0}, {100.0, 400.0}, {1, 1}, 0.0, 0.0, 300.0, 15); }

TEST_F(PyFrame, EquivalentDepthOfTheLowerLayer) {
    Pile pile = two_layers();
    pile.v.layered_eq_depth = 1;
    ASSERT_EQ(pile.run(), 0);
    EXPECT_NEAR(py_eval_state.layer_eq_depth(2, PILE), 84.81183188218262, 1e-9);
    // Node 7 at x = 120: zeq = 104.81; p(0.45) = 0.5 pu(zeq) 0.5^(1/3).
    EXPECT_NEAR(pile.P(7), -241.08419115953131, 1e-9);
    // Kept for the rest of the run: a second evaluation with other soil does not recompute it.
    pile.soil.c.assign(2, 9.0);
    ASSERT_EQ(pile.run(), 0);
    EXPECT_NEAR(py_eval_state.layer_eq_depth(2, PILE), 84.81183188218262, 1e-9);
}

TEST_F(PyFrame, TrueDepthWhenEquivalentDepthIsOff) {
    const struct {
        int layered, on_type_change;
    } cases[] = {{0, 0}, {1, 1}};
    for (auto& c : cases) {
        clear_py_eval_state();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        Pile pile = two_layers();
        pile.v.layered_eq_depth = c.layered;
        pile.v.eq_depth_on_type_change = c.on_type_change;
        ASSERT_EQ(pile.run(), 0);
        EXPECT_DOUBLE_EQ(py_eval_state.layer_eq_depth(2, PILE), 100.0);
        const double pu = std::min(3.0 + 0.04 * 120.0 / 5.0 + 0.5 * 120.0 / 18.0, 9.0) * 90.0;
        EXPECT_NEAR(pile.P(7), -0.5 * pu * std::pow(0.5, THIRD), 1e-9);
    }
}

TEST_F(PyFrame, BuriedHeadCountsPointsAboveItInTheLayerSums) {
    // Soft clay 0..50 over elastic subgrade (ES = 50) to 1000; head at 70.
    // Layer 1 holds the points at 10, 30, 50 (above the head) and node 1 at
    // 70, with lengths 10, 20, 20 and 0: 10 pu(10) + 20 pu(30) + 20 pu(50) = 18974.
    Pile pile({0.0, 50.0}, {50.0, 1000.0}, {1, 12}, 70.0, -70.0, 200.0, 10);
    pile.soil.k_ = {0.0, 50.0};
    pile.y[1] = 0.05;  // below the subgrade cap: ST / ES = 5 / 50
    EXPECT_EQ(layer_node_map.first_node(1, PILE), -2);
    EXPECT_EQ(layer_node_map.last_node(1, PILE), 1);
    ASSERT_EQ(pile.run(), 0);  // the arrays hold exactly the pile's nodes
    EXPECT_NEAR(py_eval_state.layer_pu_sum(1, PILE), 18974.0, 1e-8);
    EXPECT_NEAR(pile.P(1), -196.5996189325161, 1e-9);  // soft clay at z = 70
    EXPECT_NEAR(pile.P(2), -18.0 * 50.0 * 0.05, 1e-9);  // p = D ES y
    EXPECT_NEAR(pile.Es(2), 900.0, 1e-9);
    EXPECT_EQ(py_eval_state.layer_pu_sum(2, PILE), 0.0);
    EXPECT_DOUBLE_EQ(pile_ground.ground_x(PILE), -70.0);  // ground relative to node 1
}

TEST_F(PyFrame, CapLevelOfACriterionWithoutACapPass) {
    // Soft clay 0..50 over elastic subgrade (ES = 50, ST = 5) to 1000; head
    // at 90 in the subgrade, whose points start above the head (node 0 at
    // 70). At y = 0.05 the cap width 120 gives p = 120 x 50 x 0.05 = 300
    // (below its cap 120 x 5 = 600); node 1 keeps its own p = 18 x 50 x 0.05.
    Pile pile({0.0, 50.0}, {50.0, 1000.0}, {1, 12}, 90.0, -90.0, 200.0, 10);
    EXPECT_EQ(layer_node_map.first_node(2, PILE), 0);
    pile.soil.k_ = {0.0, 50.0};
    pile.soil.c = {5.0, 5.0};
    pile.v.cap_passive_option = 1;
    pile.v.cap_level_load = true;
    pile.v.width_zz = 120.0;
    pile.v.thickness_xx = 10.0;
    pile.y[0] = 0.05;
    ASSERT_EQ(pile.run(), 0);
    EXPECT_NEAR(py_eval_state.cap_level_p(PILE), 300.0, 1e-9);
    EXPECT_NEAR(pile.P(1), -18.0 * 50.0 * 0.05, 1e-9);
    EXPECT_NEAR(pile.Es(1), 900.0, 1e-9);
}

TEST_F(PyFrame, ElasticSubgradeAtZeroDeflection) {
    Pile pile({0.0}, {200.0}, {12}, 0.0, 0.0, 200.0, 10);
    pile.soil.k_ = {50.0};
    pile.soil.c = {10.0};  // ST: the cap D ST = 180 is reached at y = 0.2
    pile.v.p_mult = 0.5;
    pile.v.y_mult = 2.0;
    pile.y[3] = 0.0;
    pile.y[4] = 1.0;
    ASSERT_EQ(pile.run(), 0);
    // At rest: the initial slope D k, times p_mult over y_mult.
    EXPECT_DOUBLE_EQ(pile.Es(4), 0.5 * 18.0 * 50.0 / 2.0);
    EXPECT_EQ(pile.P(4), 0.0);
    // Deflection 1 reads the curve at 0.5, past its cap 180: the reaction
    // is 0.5 x 180 and the secant that over the deflection 1.
    EXPECT_DOUBLE_EQ(pile.Es(5), 0.5 * 180.0 / 1.0);
    EXPECT_DOUBLE_EQ(pile.P(5), -0.5 * 180.0);
    // Deflection 0.1 reads it at 0.05, on the line: 0.5 x 900 x 0.05.
    pile.y[4] = 0.1;
    ASSERT_EQ(pile.run(), 0);
    EXPECT_DOUBLE_EQ(pile.P(5), -0.5 * 900.0 * 0.05);
    EXPECT_DOUBLE_EQ(pile.Es(5), 0.5 * 900.0 * 0.05 / 0.1);
}

TEST_F(PyFrame, LiquefiedSandLayerSumByTrapezoids) {
    // Below soft clay, with no unit weight: the same curve at every node, so
    // 10 trapezoids of 20 pu plus (400 - 300) pu below the tip = 300 pu.
    Pile pile({0.0, 100.0}, {100.0, 400.0}, {1, 11}, 0.0, 0.0, 300.0, 15);
    pile.soil.g = {0.04, 0.0};
    pile.v.units_system = 2;
    pile.soil.D = 0.6;
    pile.y.assign(pile.y.size(), 0.0);
    ASSERT_EQ(pile.run(), 0);
    LiquefiedSandCurve c = liquefied_sand_curve({2, false, 0.0, 0.0, 0.6});
    EXPECT_NEAR(py_eval_state.layer_pu_sum(2, PILE), 300.0 * c.pu, 1e-9 * c.pu);
    // Zero deflection: the secant at the first default deflection.
    const double y1 = liquefied_sand_default_y(c, 1);
    EXPECT_NEAR(pile.Es(8), liquefied_sand_p(c, y1) / y1, 1e-12 * pile.Es(8));
}

TEST_F(PyFrame, FailedLookupStopsItsLayerOnly) {
    // Head 40 above the ground; layers from 0, 100, 200; cohesion of layer 2 fails.
    for (int fail : {0, 2}) {
        clear_py_eval_state();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        Pile pile({0.0, 100.0, 200.0}, {100.0, 200.0, 400.0}, {1, 1, 1}, -40.0, 40.0, 340.0, 17);
        pile.soil.fail_layer = fail;
        const std::int32_t status = pile.run();
        if (fail == 0) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(pile.Es(1), 0.0);  // above the ground: no soil
            EXPECT_EQ(pile.P(1), 7.0);
            continue;
        }
        EXPECT_EQ(status, 23);
        EXPECT_EQ(pile.P(9), 7.0);   // layer 2 not evaluated
        EXPECT_NE(pile.P(14), 7.0);  // layer 3 still is
        EXPECT_NE(pile.P(5), 7.0);   // and layer 1
        EXPECT_EQ(pile.Es(1), 7.0);  // nodes above the ground are not cleared
    }
}

TEST_F(PyFrame, CapLevelPassUsesTheCapWidth) {
    // Head 5 below the ground. The cap level (node 1) with D = 120:
    // pu = (3 + 0.04 + 0.0208) 600, y50 = 6; with the cap's lateral load
    // model, for option 1 and for options 2 and 3 alike.
    for (int option : {1, 2, 3}) {
        SCOPED_TRACE(option);
        clear_py_eval_state();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        Pile pile({0.0}, {400.0}, {1}, 5.0, -5.0, 200.0, 10);
        pile.v.cap_passive_option = option;
        pile.v.cap_level_load = true;
        pile.v.width_zz = 120.0;
        pile.v.thickness_xx = 10.0;
        pile.v.p_mult = 0.5;
        ASSERT_EQ(pile.run(), 0);
        EXPECT_NEAR(py_eval_state.cap_level_p(PILE), 387.24101249218273, 1e-9);  // unfactored
        EXPECT_NEAR(pile.P(1), -0.5 * 113.53885946021973, 1e-9);  // the pile's own diameter at node 1
        EXPECT_NEAR(pile.Es(1), 0.5 * 113.53885946021973 / pile.y[0], 1e-9);
        // The lateral springs model reads no cap-level resistance.
        clear_py_eval_state();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        pile.v.cap_level_load = false;
        ASSERT_EQ(pile.run(), 0);
        EXPECT_EQ(py_eval_state.cap_level_p(PILE), 0.0);
        EXPECT_NEAR(pile.P(1), -0.5 * 113.53885946021973, 1e-9);
    }
}

TEST_F(PyFrame, PreparedOnceEvaluatedPerIteration) {
    Pile pile = two_layers();
    pile.v.layered_eq_depth = 1;
    static PyWorkspace ws;
    std::int32_t status = 0;
    py_prepare(pile.v, ws, status);
    ASSERT_EQ(status, 0);
    for (double y : {0.01, 0.3, 2.0}) {
        pile.y.assign(pile.y.size(), y);
        py_evaluate(pile.v, ws, pile.y.data(), pile.es.data(), pile.p.data());
        Pile fresh = two_layers();
        fresh.v.layered_eq_depth = 1;
        fresh.y = pile.y;
        ASSERT_EQ(fresh.run(), 0);
        for (int k = 2; k <= pile.n; ++k) {
            EXPECT_EQ(pile.P(k), fresh.P(k)) << k;
            EXPECT_EQ(pile.Es(k), fresh.Es(k)) << k;
        }
    }
}

TEST_F(PyFrame, StoredCurveOfElasticSubgrade) {
    Pile pile({0.0}, {200.0}, {12}, 0.0, 0.0, 200.0, 10);
    pile.soil.k_ = {50.0};
    pile.soil.c = {10.0};
    // Curve output rewrites the map so that the requested depth is node 1.
    node_tables.layer_node_map.first_node(1, PILE) = 4;
    node_tables.layer_node_map.last_node(1, PILE) = 4;
    pile.v.mode = 1;
    pile.v.y_mult = 2.0;
    pile.v.store_points = 1;
    ASSERT_EQ(pile.run(), 0);
    EXPECT_EQ(py_eval_state.curve_kind, 6);
    EXPECT_EQ(py_eval_state.curve_depth_valid, 1);
    EXPECT_DOUBLE_EQ(py_eval_state.curve_depth, 60.0);
    for (int j = 1; j <= 17; ++j) {
        const double y = (j - 1) * (10.0 / 50.0) / 10.0;
        EXPECT_NEAR(py_eval_state.export_y(j), 2.0 * y, 1e-12) << j;
        EXPECT_NEAR(py_eval_state.export_p(j), std::min(18.0 * 50.0 * y, 180.0), 1e-9) << j;
    }
}

TEST_F(PyFrame, PrintedSoftClayCurve) {
    // English units, forces in pounds; the node at z = 60 in (5 ft) printed with
    // the 17 default points. Expected texts formatted by gfortran from the
    // hand-worked points (p = 0.5 pu (y / y50)^(1/3), pu = 463.2, y50 = 0.9).
    const std::string dir = std::filesystem::temp_directory_path() / ("pycrit_print_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    input_records.lists.run_control.units_system = 1;
    input_records.lists.run_control.force_in_kips = 0;
    UNITLABELSET(1, 0);
    ASSERT_TRUE(io::open_replace(U_ECHO_REPORT, dir + "/echo.txt"));
    ASSERT_TRUE(io::open_replace(U_PLOT_FILE, dir + "/plot.txt"));
    Pile pile = one_layer();
    ASSERT_EQ(testing_frame::print_node_4(pile), 0);
    const std::string expected_dir = std::string(PILECAP_TEST_DIR) + "/expected/";
    EXPECT_EQ(testsupport::read_file(dir + "/plot.txt"), testsupport::read_file(expected_dir + "py_soft_clay_print_plot.txt"));
    const std::string head = testsupport::read_file(expected_dir + "py_soft_clay_print_head.txt");
    const std::string echo = testsupport::read_file(dir + "/echo.txt");
    ASSERT_GE(echo.size(), head.size());
    EXPECT_EQ(echo.substr(0, head.size()), head);
    // Then one row per point: 21 blanks, the deflection and the resistance.
    EXPECT_EQ(testing_frame::printed_point_rows(echo.substr(head.size())), 17);
}

}  // namespace
}  // namespace pilecap::py
