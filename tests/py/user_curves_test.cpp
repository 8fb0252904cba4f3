// User-defined p-y curves read through the model tables, on both roads: a
// soil layer of criterion 5 (PYUSERLAYER through PYCURVE, the pile's set
// named by a negative py_set) and a pile's own set (PYUSERPILE, py_set > 0).
//
// One set of four curves (y in, p lb/in):
//   curve 1 at x =   0: (0, 0) (1, 100) (2, 150)
//   curve 2 at x =  90: (0, 0) (1, 400) (2, 600)
//   curve 3 at x = 180: (0, 0) (0.5, 500) (1, 800)
//   curve 4 at x = 300: (0, 0) (1, 2000)
// Pile 1: head at the ground, 300 long in 10 increments of 30 (nodes at
// x = 0, 30, ..., 300). At y = 0.5 the curves give p = 50, 200, 500, 1000,
// so Es = p / y = 100, 400, 1000, 2000. Worked by hand (Es and p both
// interpolated between the bracketing curves, p = -Es y):
//   node 1 (x = 0):   curve 1 alone: Es 100, p -50
//   node 4 (x = 90):  curve 2 alone: Es 400, p -200
//   node 5 (x = 120): a third of the way from curve 2 to 3: Es = 400 + (1000 - 400) / 3 = 600,
//                     p = -(200 + (500 - 200) / 3) = -300
//   node 6 (x = 150): two thirds: Es = 400 + 2 (600) / 3 = 800, p -400
//   node 7 (x = 180): curve 3 alone: Es 1000, p -500
//   node 9 (x = 240): half way from curve 3 to 4: Es = 2000 - (2000 - 1000) / 2 = 1500, p -750
//   node 11 (x = 300): curve 4 alone: Es 2000, p -1000
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/case_state.h"
#include "model/node_tables.h"
#include "model/input_optional.h"
#include "model/input_records.h"
#include "model/pile_nodes.h"
#include "echo/echo_tables.h"
#include "run/derived_tables.h"
#include "model/pile_table.h"
#include "model/pile_warnings.h"
#include "model/property_sets.h"
#include "model/solver_state.h"
#include "profiles/soil_fixture.h"
#include "py/py_tables.h"
#include "py/user_curves.h"

#include "py/py_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using testing::make_profile;
using testing::PointValues;

constexpr double UNTOUCHED = 7.0;  // what the caller passes in every output

struct Pt {
    double y, p;
};

void set_curve(UserPyCurveSet& s, int c, double x, std::initializer_list<Pt> pts) {
    UserPyCurve& curve = s.curves(c);
    curve.x = x;
    curve.n_points = 0;
    for (const Pt& pt : pts) {
        ++curve.n_points;
        curve.y(curve.n_points) = pt.y;
        curve.p(curve.n_points) = pt.p;
    }
    if (c > s.n_curves) s.n_curves = c;
}

// The four curves of the header, the last one at x4.
void four_curves(double x4 = 300.0) {
    input_records.lists.n_user_py_sets = 1;
    UserPyCurveSet& s = input_records.tables.user_py_sets(1);
    s.number = 1;
    s.n_curves = 0;
    set_curve(s, 1, 0.0, {{0, 0}, {1, 100}, {2, 150}});
    set_curve(s, 2, 90.0, {{0, 0}, {1, 400}, {2, 600}});
    set_curve(s, 3, 180.0, {{0, 0}, {0.5, 500}, {1, 800}});
    set_curve(s, 4, x4, {{0, 0}, {1, 2000}});
}

enum class Road { layer, own };
const char* name(Road r) { return r == Road::layer ? "criterion-5 layer" : "own set"; }

// One layer of `code` from the head (the ground) down to 600; pile 1 with
// its head at `head`, 300 long in 10 increments, on the given road.
void make_pile(Road road, double head = 0.0, std::int32_t code = 5) {
    PointValues clay;
    clay.unit_weight = 0.04;
    clay.cohesion = 5.0;
    clay.e50 = 0.02;
    make_profile({{code, head, 600.0, clay, clay}});
    input_records.lists.run_control.user_py_curves = 1;
    input_records.lists.n_piles = 1;
    // The tables with a column per pile row, laid out once for the pile and the cap member.
    if (pile_nodes.node_depth.cols == 0) pilecap::run::size_pile_tables(n_piles + 1);
    derived_tables.tables.pile_table.property_set(1) = 1;
    derived_tables.tables.pile_table.head_depth(1) = head;
    derived_tables.tables.pile_table.cor_x(1) = head;
    derived_tables.tables.pile_table.stick_up(1) = 0.0;
    derived_tables.tables.pile_table.py_set(1) = road == Road::layer ? -1 : 1;
    derived_tables.tables.property_sets.n_segments(1) = 1;
    derived_tables.tables.property_sets.n_increments(1) = 10;
    derived_tables.tables.property_sets.length(1) = 300.0;
    derived_tables.tables.property_segments.top_x(1, 1) = 0.0;
    derived_tables.tables.property_segments.bottom_x(1, 1) = 300.0;
    derived_tables.tables.property_segments.diameter(1, 1) = {18.0, 18.0};
    derived_tables.tables.property_segments.top_x(1, 2) = SENTINEL_TOP_FACTOR * 300.0;
    case_state.case_control.static_loading = 1;
    solver_state.fail_code = PF_NONE;
    four_curves();
}

// Node arrays of one evaluation, with guard cells on both sides that no
// evaluation may write.
struct Arrays {
    static constexpr int GUARD = 8;
    std::vector<double> y, es, p;
    explicit Arrays(double y_all) {
        const std::size_t n = NODE_SLOTS + 2 * GUARD;
        y.assign(n, y_all);
        es.assign(n, UNTOUCHED);
        p.assign(n, UNTOUCHED);
    }
    // Element of node k on the road: node order for PYCURVE, slot order
    // (node k at element k + 3, 1-based) for PYUSERPILE.
    static std::size_t at(Road road, int k) { return static_cast<std::size_t>(GUARD + (road == Road::layer ? k - 1 : k + 2)); }
    double Es(Road road, int k) const { return es[at(road, k)]; }
    double P(Road road, int k) const { return p[at(road, k)]; }
    double& Y(Road road, int k) { return y[at(road, k)]; }
    bool guards_untouched() const {
        for (int g = 0; g < GUARD; ++g)
            if (es[g] != UNTOUCHED || p[g] != UNTOUCHED || es[es.size() - 1 - g] != UNTOUCHED) return false;
        return true;
    }
};

// Lays out pile 1 and evaluates it once on its road.
std::int32_t evaluate(Road road, Arrays& a, const PileJob& job = ITERATION_JOB) {
    std::int32_t status = 0;
    PILENODES<2>(1, status);
    EXPECT_EQ(status, 0);
    const std::size_t g = Arrays::GUARD;
    if (road == Road::layer) PYCURVE(job, 1, status, 1, 1, &a.y[g], &a.es[g], &a.p[g]);
    else PYUSERPILE(job, 1, &a.y[g], &a.es[g], &a.p[g]);
    return status;
}

constexpr Road ROADS[] = {Road::layer, Road::own};

struct NodeValue {
    int node;
    double es, p;
};

TEST(UserCurves, NodesBetweenCurvesInterpolateEsAndP) {
    const NodeValue want[] = {{1, 100, -50},   {4, 400, -200},    {5, 600, -300},
                              {6, 800, -400},  {7, 1000, -500},   {9, 1500, -750}, {11, 2000, -1000}};
    for (Road road : ROADS) {
        SCOPED_TRACE(name(road));
        make_pile(road);
        Arrays a(0.5);
        ASSERT_EQ(evaluate(road, a), 0);
        for (const NodeValue& w : want) {
            EXPECT_NEAR(a.Es(road, w.node), w.es, 1e-9) << "node " << w.node;
            EXPECT_NEAR(a.P(road, w.node), w.p, 1e-9) << "node " << w.node;
        }
        EXPECT_EQ(solver_state.fail_code, PF_NONE);
        EXPECT_TRUE(a.guards_untouched());
    }
}

TEST(UserCurves, LayerSumOfInterpolatedUltimateResistance) {
    // pu of a curve is its last p: 150, 600, 800, 2000. Interpolated at the
    // 11 nodes (node 1 at x = 0 lies between curves 1 and 2 with t = 1):
    // 150, 300, 450, 600, 666.67, 733.33, 800, 1100, 1400, 1700, 2000, summing
    // to 9900, times the increment 30.
    make_pile(Road::layer);
    Arrays a(0.5);
    ASSERT_EQ(evaluate(Road::layer, a), 0);
    EXPECT_NEAR(py_eval_state.layer_pu_sum(1, 1), 297000.0, 1e-7);
}

TEST(UserCurves, ResistanceStaysFlatBeyondACurvesLastPoint) {
    // At y = 3, beyond every curve's last point: node 7 (curve 3 alone) p =
    // 800 and Es = 800 / 3; node 4 (curve 2 alone) p = 600 and Es = 200.
    for (Road road : ROADS) {
        SCOPED_TRACE(name(road));
        make_pile(road);
        Arrays a(3.0);
        ASSERT_EQ(evaluate(road, a), 0);
        EXPECT_NEAR(a.P(road, 7), -800.0, 1e-9);
        EXPECT_NEAR(a.Es(road, 7), 800.0 / 3.0, 1e-9);
        EXPECT_NEAR(a.P(road, 4), -600.0, 1e-9);
        EXPECT_NEAR(a.Es(road, 4), 200.0, 1e-9);
    }
}

TEST(UserCurves, GroupFactorsAndSign) {
    for (Road road : ROADS) {
        SCOPED_TRACE(name(road));
        // p_mult 0.5, y_mult 2: the nodes at 0.5 read the curves at 0.25.
        // Node 5: curve 2 gives 100, curve 3 (on its line to (0.5, 500))
        // 250, a third of the way 150; the reaction 0.5 x 150 = 75 and
        // Es = 75 / 0.5. Node 7 (curve 3 alone) at -0.5: 0.5 x 250, pushing back.
        make_pile(road);
        node_tables.group_factors.p_mult(1) = 0.5;
        node_tables.group_factors.y_mult(1) = 2.0;
        Arrays a(0.5);
        a.Y(road, 7) = -0.5;  // deflected the other way: the reaction pushes back
        ASSERT_EQ(evaluate(road, a), 0);
        EXPECT_NEAR(a.Es(road, 5), 150.0, 1e-9);
        EXPECT_NEAR(a.P(road, 5), -75.0, 1e-9);
        EXPECT_NEAR(a.P(road, 7), 125.0, 1e-9);
        EXPECT_NEAR(a.Es(road, 7), 250.0, 1e-9);
        // Node 9 at 1.5 reads 0.75: curve 3 gives 650, curve 4 1500, half
        // way 1075; reaction 537.5 and Es 537.5 / 1.5.
        a = Arrays(0.5);
        a.Y(road, 9) = 1.5;
        ASSERT_EQ(evaluate(road, a), 0);
        EXPECT_NEAR(a.P(road, 9), -537.5, 1e-9);
        EXPECT_NEAR(a.Es(road, 9), 537.5 / 1.5, 1e-9);
    }
}

// Curves that end above a node: the message with the pile number on the
// results report, then on the log; failure code 5; the node and those below
// keep what the caller passed.
TEST(UserCurves, CurvesEndingAboveANodeFailThePile) {
    const std::string dir =
        std::filesystem::temp_directory_path() / ("user_curves_short_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // As gfortran writes the record "(/,/,'  -  P-Y CURVES DO NOT EXTEND THE
    // LENGTH OF THE PILE',', PILE GROUP = ',I5)" with 1, lines ended CR LF.
    const char* expected = "\r\n\r\n  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE, PILE GROUP =     1\r\n";
    for (Road road : ROADS) {
        SCOPED_TRACE(name(road));
        make_pile(road);
        four_curves(250.0);  // the deepest curve at 250: node 10 (x = 270) lies below it
        Arrays a(0.5);
        PileWarningQueue queue;
        {
            PileWarningScope scope(queue);
            ASSERT_EQ(evaluate(road, a), 0);  // the run status is not touched
        }
        EXPECT_EQ(solver_state.fail_code, PF_PY_TOO_SHORT);
        ASSERT_EQ(queue.records.size(), 2u);
        EXPECT_EQ(queue.records[0].unit, U_RESULTS_REPORT);
        EXPECT_EQ(queue.records[1].unit, U_RUNTIME_LOG);
        ASSERT_TRUE(io::open_replace(U_RESULTS_REPORT, dir + "/results.txt"));
        ASSERT_TRUE(io::open_replace(U_RUNTIME_LOG, dir + "/log.txt"));
        flush_pile_warnings({&queue, 1});
        io::close(U_RESULTS_REPORT);
        io::close(U_RUNTIME_LOG);
        EXPECT_EQ(testing::read_file(dir + "/results.txt"), expected);
        EXPECT_EQ(testing::read_file(dir + "/log.txt"), expected);
        // Node 9 (x = 240) is a seventh of the way up from curve 4 to curve 3:
        // Es = 2000 - (2000 - 1000) / 7.
        EXPECT_NEAR(a.Es(road, 9), 2000.0 - 1000.0 / 7.0, 1e-9);
        for (int k : {10, 11}) {
            EXPECT_EQ(a.Es(road, k), UNTOUCHED) << k;
            EXPECT_EQ(a.P(road, k), UNTOUCHED) << k;
        }
        EXPECT_TRUE(a.guards_untouched());
    }
    // The layer keeps the running sum of the nodes before the failure:
    // 150 + 300 + 450 + 600 + 666.67 + 733.33 + 800 (nodes 1 to 7) + 1000
    // pu of curve 4 = 2000 - 1200 t with t = 40/70, 10/70 at nodes 8, 9.
    make_pile(Road::layer);
    four_curves(250.0);
    Arrays a(0.5);
    PileWarningQueue queue;
    {
        PileWarningScope scope(queue);
        evaluate(Road::layer, a);
    }
    const double want = (3700.0 + (2000.0 - 1200.0 * 40.0 / 70.0) + (2000.0 - 1200.0 * 10.0 / 70.0)) * 30.0;
    EXPECT_NEAR(py_eval_state.layer_pu_sum(1, 1), want, 1e-7);
}

TEST(UserCurves, SetOfOneCurveServesOnlyTheDepthsAboveIt) {
    // One curve at x = 150, (0, 0) (1, 300): nodes 1 to 6 (x <= 150) take it
    // alone, Es = 300 and p = -150 at y = 0.5; node 7 (x = 180) fails.
    for (Road road : ROADS) {
        SCOPED_TRACE(name(road));
        make_pile(road);
        UserPyCurveSet& s = input_records.tables.user_py_sets(1);
        s.n_curves = 0;
        set_curve(s, 1, 150.0, {{0, 0}, {1, 300}});
        s.curves(2).x = 1.0e9;  // stale cells past n_curves are never read
        Arrays a(0.5);
        PileWarningQueue queue;
        {
            PileWarningScope scope(queue);
            evaluate(road, a);
        }
        for (int k = 2; k <= 6; ++k) {
            EXPECT_NEAR(a.Es(road, k), 300.0, 1e-9) << k;
            EXPECT_NEAR(a.P(road, k), -150.0, 1e-9) << k;
        }
        for (int k = 7; k <= 11; ++k) EXPECT_EQ(a.Es(road, k), UNTOUCHED) << k;
        EXPECT_EQ(solver_state.fail_code, PF_PY_TOO_SHORT);
        EXPECT_EQ(queue.records.size(), 2u);
    }
}

TEST(UserCurves, LayerOfAPileWithoutASetHasNoCurves) {
    // A criterion-5 layer on a pile that names no set: no curve reaches its
    // nodes, as curves that end above the first node.
    make_pile(Road::layer);
    derived_tables.tables.pile_table.py_set(1) = 0;
    Arrays a(0.5);
    PileWarningQueue queue;
    {
        PileWarningScope scope(queue);
        EXPECT_EQ(evaluate(Road::layer, a), 0);
    }
    EXPECT_EQ(solver_state.fail_code, PF_PY_TOO_SHORT);
    EXPECT_EQ(queue.records.size(), 2u);
    for (int k = 2; k <= 11; ++k) EXPECT_EQ(a.P(Road::layer, k), UNTOUCHED) << k;
}

// Cap level with option 1: head at x = 100 (the ground), curves read at
// xs = 0.9900000095367432 x 100, between curves 2 and 3 with
// t = (180 - xs) / 90. Every node deflects 0.25 (p = 100 on curve 2, 250 on
// curve 3); the cap has moved 0.5 (p = 200 and 500).
TEST(UserCurves, CapLevelOfOptionOne) {
    const double xs = 0.9900000095367432 * 100.0;
    const double t = (180.0 - xs) / 90.0;
    for (Road road : ROADS) {
        SCOPED_TRACE(name(road));
        make_pile(road, 100.0);
        four_curves(450.0);
        input_records.lists.run_control.cap_passive_option = 1;
        PileJob job;
        job.cap_move = 0.5;
        Arrays a(0.25);
        ASSERT_EQ(evaluate(road, a, job), 0);
        // Own set: at the cap's lateral movement. Criterion-5 layer: at the
        // node's own deflection, as the other criteria read it.
        const double want = road == Road::own ? 500.0 - (500.0 - 200.0) * t : 250.0 - (250.0 - 100.0) * t;
        EXPECT_NEAR(py_eval_state.cap_level_p(1), want, 1e-9);
        // Pass 2 rewrites node 1 at its own depth x = 100 (t = 80/90):
        // Es = 1000 - (1000 - 400) 8/9, p = 250 - (250 - 100) 8/9.
        EXPECT_NEAR(a.Es(road, 1), 1000.0 - 600.0 * 8.0 / 9.0, 1e-9);
        EXPECT_NEAR(a.P(road, 1), -(250.0 - 150.0 * 8.0 / 9.0), 1e-9);
        EXPECT_EQ(solver_state.fail_code, PF_NONE);
    }
}

TEST(UserCurves, CapPassOfOptionTwoGivesTheSameResults) {
    for (Road road : ROADS) {
        SCOPED_TRACE(name(road));
        make_pile(road);
        Arrays once(0.5);
        ASSERT_EQ(evaluate(road, once), 0);
        make_pile(road);
        input_records.lists.run_control.cap_passive_option = 2;
        input_records.lists.cap_passive_model.lateral_model = 1;  // springs: no cap-level resistance is read
        py_state.py_eval_state.cap_level_p(1) = -1.0;
        Arrays twice(0.5);
        ASSERT_EQ(evaluate(road, twice), 0);
        EXPECT_EQ(twice.es, once.es);
        EXPECT_EQ(twice.p, once.p);
        EXPECT_EQ(py_eval_state.cap_level_p(1), -1.0);
        input_records.lists.cap_passive_model.lateral_model = 0;
        input_records.lists.run_control.cap_passive_option = 0;
    }
}

// Head at 15 between curves at 10 and 20, node 2 at 45 below a curve at 40:
// the cap pass of option 2 over nodes 1 and 2 leaves the search past 40,
// yet node 1 of the pile pass takes the bracket of its own depth, half way
// between curves 1 and 2: at y = 0.5, p = (50 + 100) / 2 = 75 and Es = 150.
TEST(UserCurves, PilePassSearchesFromTheFirstCurvesAfterTheCapPass) {
    for (Road road : ROADS) {
        for (int option : {0, 2}) {
            SCOPED_TRACE(std::string(name(road)) + ", option " + std::to_string(option));
            make_pile(road, 15.0);
            UserPyCurveSet& s = input_records.tables.user_py_sets(1);
            s.n_curves = 0;
            set_curve(s, 1, 10.0, {{0, 0}, {1, 100}});
            set_curve(s, 2, 20.0, {{0, 0}, {1, 200}});
            set_curve(s, 3, 40.0, {{0, 0}, {1, 400}});
            set_curve(s, 4, 600.0, {{0, 0}, {1, 6000}});
            input_records.lists.run_control.cap_passive_option = option;
            Arrays a(0.5);
            ASSERT_EQ(evaluate(road, a), 0);
            EXPECT_NEAR(a.Es(road, 1), 150.0, 1e-9);
            EXPECT_NEAR(a.P(road, 1), -75.0, 1e-9);
            // Node 2 at 45 lies (600 - 45) / 560 of the way up from curve 4 to curve 3.
            const double t = (600.0 - 45.0) / 560.0;
            EXPECT_NEAR(a.P(road, 2), -(3000.0 - (3000.0 - 200.0) * t), 1e-9);
            EXPECT_EQ(solver_state.fail_code, PF_NONE);
            input_records.lists.run_control.cap_passive_option = 0;
        }
    }
}

// Curves at 120, 240 and 480 with p = 100 c at y = 0.5 for
// curve c; a node at 160 lies a third of the way from 120 to 240:
// p = 100 + (200 - 100) / 3 = 133.33 = Es y.
TEST(UserCurves, ReactionIsTheModulusTimesTheDeflection) {
    for (Road road : ROADS) {
        SCOPED_TRACE(name(road));
        make_pile(road, 160.0);
        UserPyCurveSet& s = input_records.tables.user_py_sets(1);
        s.n_curves = 0;
        set_curve(s, 1, 120.0, {{0, 0}, {0.5, 100}, {1, 100}});
        set_curve(s, 2, 240.0, {{0, 0}, {0.5, 200}, {1, 200}});
        set_curve(s, 3, 480.0, {{0, 0}, {0.5, 300}, {1, 300}});
        Arrays a(0.5);
        ASSERT_EQ(evaluate(road, a), 0);
        EXPECT_NEAR(a.P(road, 1), -(100.0 + 100.0 / 3.0), 1e-9);
        for (int k = 1; k <= 11; ++k) EXPECT_NEAR(a.P(road, k), -a.Es(road, k) * 0.5, 1e-9) << k;
    }
}

TEST(UserCurves, BatteredPileOwnSetAlongTheAxisLayerAtTheNodeDepth) {
    // Batter 60 degrees with the depth adjustment: the nodes step 15
    // vertically. The own set places node 5 at 0 + 4 x 30 = 120 (Es 600, p
    // -500); the layer takes its node coordinate 60, a third of the way from
    // curve 1 to curve 2: Es = 400 - (400 - 100) / 3 = 300, p = -Es y.
    const double want_es[] = {300.0, 600.0}, want_p[] = {-150.0, -300.0};
    for (Road road : ROADS) {
        SCOPED_TRACE(name(road));
        make_pile(road);
        derived_tables.tables.pile_table.slope(1) = std::acos(0.5);
        input_records.lists.run_control.batter_depth_adjust = 1;
        Arrays a(0.5);
        ASSERT_EQ(evaluate(road, a), 0);
        EXPECT_NEAR(pile_nodes.node_depth(5, 1), 60.0, 1e-9);
        const int r = road == Road::layer ? 0 : 1;
        EXPECT_NEAR(a.Es(road, 5), want_es[r], 1e-9);
        EXPECT_NEAR(a.P(road, 5), want_p[r], 1e-9);
    }
}

TEST(UserCurves, OwnSetNodesAboveTheOriginHaveNoSoil) {
    // Head at x = -60: nodes 1 and 2 lie above the origin (Es 0, p as
    // passed); node 3 at x = 0 is read from the curves.
    make_pile(Road::own, -60.0);
    Arrays a(0.5);
    ASSERT_EQ(evaluate(Road::own, a), 0);
    EXPECT_EQ(a.Es(Road::own, 1), 0.0);
    EXPECT_EQ(a.Es(Road::own, 2), 0.0);
    EXPECT_EQ(a.P(Road::own, 2), UNTOUCHED);
    EXPECT_NEAR(a.P(Road::own, 3), -50.0, 1e-9);  // x = 0: curve 1 alone
    EXPECT_NEAR(a.Es(Road::own, 3), 100.0, 1e-9);
}

TEST(UserCurves, BuriedHeadPointsStayOutsideTheNodeArrays) {
    // Head 100 below the ground at x = 0: the layer holds points above the
    // head (node numbers -2 to 0); with the cap-level pass they are walked
    // in both passes, and no array cell before node 1 is written.
    make_pile(Road::layer, 100.0);
    four_curves(450.0);
    derived_tables.tables.soil_layer_table.top(1) = 0.0;
    derived_tables.tables.pile_table.stick_up(1) = -100.0;
    input_records.lists.run_control.cap_passive_option = 1;
    Arrays a(0.5);
    ASSERT_EQ(evaluate(Road::layer, a), 0);
    EXPECT_LT(layer_node_map.first_node(1, 1), 1);
    EXPECT_TRUE(a.guards_untouched());
    EXPECT_EQ(solver_state.fail_code, PF_NONE);
    // Node 1 (x = 100) between curves 2 and 3 with t = 8/9 at y = 0.5.
    EXPECT_NEAR(a.Es(Road::layer, 1), 1000.0 - 600.0 * 8.0 / 9.0, 1e-9);
}

// The embedded-cap member names no set: a layer of user curves gives it no
// resistance, said once per run on the results report and the log, with no
// failure of the member.
TEST(UserCurves, CapMemberInAUserLayerIsWarnedOnceAndGetsNoResistance) {
    make_pile(Road::layer);
    py_state.py_eval_state.cap_member_user_warned = 0;
    PileJob member;
    member.cap_member = true;
    PileWarningQueue queue;
    Arrays a(0.5), b(0.5);
    {
        PileWarningScope scope(queue);
        ASSERT_EQ(evaluate(Road::layer, a, member), 0);
        ASSERT_EQ(evaluate(Road::layer, b, member), 0);
    }
    EXPECT_EQ(solver_state.fail_code, PF_NONE);
    ASSERT_EQ(queue.records.size(), 2u);
    EXPECT_EQ(queue.records[0].unit, U_RESULTS_REPORT);
    EXPECT_EQ(queue.records[1].unit, U_RUNTIME_LOG);
    for (int k = 2; k <= 11; ++k) {
        EXPECT_EQ(a.P(Road::layer, k), UNTOUCHED) << k;
        EXPECT_EQ(b.P(Road::layer, k), UNTOUCHED) << k;
    }
}

TEST(UserCurves, CurveOutputOfALayerPrintsAndStoresNothing) {
    make_pile(Road::layer);
    std::int32_t status = 0;
    PILENODES<2>(1, status);
    PileJob stored;
    stored.py_print_mode = 1;
    stored.store_points = 1;
    py_state.py_eval_state.curve_kind = 99;
    py_state.py_eval_state.export_y(1) = py_state.py_eval_state.export_p(1) = -3.0;
    Arrays a(0.5);
    const std::size_t g = Arrays::GUARD;
    PYCURVE(stored, 1, status, 1, 1, &a.y[g], &a.es[g], &a.p[g]);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(py_eval_state.curve_kind, 99);
    EXPECT_EQ(py_eval_state.export_y(1), -3.0);
    EXPECT_EQ(py_eval_state.export_p(1), -3.0);
    for (int k = 2; k <= 11; ++k) EXPECT_EQ(a.P(Road::layer, k), UNTOUCHED) << k;
    EXPECT_EQ(solver_state.fail_code, PF_NONE);
}

TEST(UserCurves, CurveResistanceBetweenAndBeyondPoints) {
    UserPyCurve c;
    c.n_points = 3;
    c.y(1) = 0.0, c.p(1) = 0.0;
    c.y(2) = 1.0, c.p(2) = 400.0;
    c.y(3) = 2.0, c.p(3) = 600.0;
    EXPECT_DOUBLE_EQ(py::user_curve_p(c, 0.25), 100.0);
    EXPECT_DOUBLE_EQ(py::user_curve_p(c, 1.0), 400.0);  // at a point: its p
    EXPECT_DOUBLE_EQ(py::user_curve_p(c, 1.5), 500.0);
    EXPECT_DOUBLE_EQ(py::user_curve_p(c, 2.0), 600.0);
    EXPECT_DOUBLE_EQ(py::user_curve_p(c, 9.0), 600.0);
}

}  // namespace
}  // namespace pilecap
