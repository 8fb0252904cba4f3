// Loads along the pile, soil movement, non-closure and failed piles, worked
// with the beam on elastic foundation (elastic_pile.h):
//   uniform load w on a pile whose head is held at zero deflection with no
//   moment: y = (w / k)(1 - e^(-beta x) cos(beta x)), head reaction w / (2 beta);
//   a uniform soil movement s acts as the load k s.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/solver_state.h"
#include "elastic_pile.h"
#include "pile/pile_response.h"
#include "pile/pile_results.h"
#include "model/pile_warnings.h"
#include "model/estimation_run.h"
#include "io/file_units.h"
#include "model/pile_load_state.h"
#include "model/case_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// What the piles are evaluated for in the test in progress.
PileJob lateral_job{};

using testing::ElasticPile;

using testing::rel;

struct Outcome {
    double F[6] = {};
    std::int32_t status = 0;
    PileWarningQueue queue;
};

void respond(Outcome& o, const double* h = nullptr) {
    const double zero[6] = {};
    PileWarningScope scope(o.queue);
    PILERESP(lateral_job, 1, o.F, h ? h : zero, o.status);
}

TEST(LateralPile, NoDisplacementAndNoLoadGiveNoForces) {
    ElasticPile p;
    p.install();
    Outcome o;
    respond(o);
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(solver_state.fail_code, PF_NONE);
    for (double f : o.F) EXPECT_EQ(f, 0.0);
}

TEST(LateralPile, UniformLoadAndUniformSoilMovementOnAHeldHead) {
    const double w = 3.0, s = 0.02;
    for (bool movement : {false, true}) {
        ElasticPile p;
        p.n = 200;
        p.install();
        size_pile_loads(1);
        auto& prof = movement ? pile_load_state.soil_move_profile.n_points : pile_load_state.dist_load_profile.n_points;
        prof(1) = 2;
        if (movement) {
            pile_load_state.soil_move_profile.depth(2, 1) = p.L;
            pile_load_state.soil_move_profile.move_1(1, 1) = pile_load_state.soil_move_profile.move_1(2, 1) = s;
        } else {
            pile_load_state.dist_load_profile.depth(2, 1) = p.L;
            pile_load_state.dist_load_profile.load_1(1, 1) = pile_load_state.dist_load_profile.load_1(2, 1) = w;
        }
        ensure_pile_results();
        case_state.case_control.series_counter = 1;
        lateral_job.pass = PASS_FINAL;
        Outcome o;
        respond(o);
        lateral_job.pass = PASS_ITERATION;
        ASSERT_EQ(o.status, 0);
        const double b = p.beta(), load = movement ? p.k() * s : w;
        const double tol = 2.0 * std::pow(b * p.L / p.n, 2);
        EXPECT_LT(rel(o.F[1], load / (2 * b)), tol) << movement;
        EXPECT_LT(std::fabs(o.F[2]), 1e-9 * load / b);
        // Deflection a quarter along the pile, where the head no longer matters.
        const int j = p.n / 4;
        const double x = j * p.L / p.n + p.head;  // depth below the ground
        const double y = load / p.k() * (1.0 - std::exp(-b * x) * std::cos(b * x));
        EXPECT_LT(rel(pile_distribution.value(j, RC_DEFL_Y, 1), y), tol) << movement;
        // The record shows the applied load, with soil movement too.
        EXPECT_EQ(pile_distribution.value(j, RC_LOAD_Y, 1), movement ? 0.0 : w);
    }
}

TEST(LateralPile, OneIterationNeverClosesAndTellsWhere) {
    for (int estimation_point : {0, 1}) {
        ElasticPile p;
        p.install();
        case_state.case_control.max_pile_iterations = 1;
        estimation_run.estimation.stiffness_mode = estimation_point;
        solver_state.fail_code = PF_NONE;
        Outcome o;
        const double h[6] = {0.0, 0.1, 0.0, 0.0, 0.0, 0.0};
        respond(o, h);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(solver_state.fail_code, PF_NO_LLP_CLOSURE);
        EXPECT_EQ(o.F[1], 0.0);  // no lateral forces from a solve that did not close
        ASSERT_EQ(o.queue.records.size(), estimation_point ? 1u : 2u);
        const WarningRecord& last = o.queue.records.back();
        EXPECT_EQ(last.unit, U_RUNTIME_LOG);
        if (!estimation_point) {
            EXPECT_EQ(o.queue.records[0].unit, U_RESULTS_REPORT);
        }
        EXPECT_EQ(std::string(last.format),
                  "(/,/,5X,'** WARNING **  ','NO CLOSURE OF A LLP AFTER ',I5,2X,'ITERATIONS',10X,'PILE GROUP',I5)");
        EXPECT_EQ(last.items[0].i, 1);
        EXPECT_EQ(last.items[1].i, 1);
    }
    estimation_run.estimation.stiffness_mode = 0;
    solver_state.fail_code = PF_NONE;
}

TEST(LateralPile, FinalPassThatDoesNotCloseLeavesNoEarlierValues) {
    ElasticPile p;
    p.install();
    ensure_pile_results();
    case_state.case_control.series_counter = 1;
    lateral_job.pass = PASS_FINAL;
    const double h[6] = {0.0, 0.1, 0.0, 0.0, 0.0, 0.0};
    Outcome good;
    respond(good, h);
    ASSERT_NE(pile_top_results.value(2, 1), 0.0);
    ASSERT_NE(pile_distribution.value(1, RC_MOMENT_Y, 1), 0.0);
    const double envelope = node_envelope.max(1, RC_DEFL_Y, 1);
    case_state.case_control.max_pile_iterations = 1;
    Outcome bad;
    respond(bad, h);
    lateral_job.pass = PASS_ITERATION;
    for (int c = 1; c <= TOP_COLUMNS; ++c) EXPECT_EQ(pile_top_results.value(c, 1), 0.0) << c;
    for (int j = 0; j <= p.n; ++j)
        for (int c = 1; c <= RESULT_COLUMNS; ++c) EXPECT_EQ(pile_distribution.value(j, c, 1), 0.0);
    EXPECT_EQ(node_envelope.max(1, RC_DEFL_Y, 1), envelope);  // the envelope keeps what closed
    solver_state.fail_code = PF_NONE;
}

TEST(LateralPile, SpringHeadWithoutBendingStiffnessFailsThePile) {
    ElasticPile p;
    p.connection = 3;
    p.spring = 0.0;
    p.install();
    derived_tables.tables.property_segments.eiz(1, 1) = {0.0, 0.0};
    solver_state.fail_code = PF_NONE;
    Outcome o;
    const double h[6] = {0.0, 0.1, 0.0, 0.0, 0.0, 0.0};
    respond(o, h);
    EXPECT_EQ(solver_state.fail_code, PF_NO_LLP_CLOSURE);
    for (double f : o.F) EXPECT_TRUE(std::isfinite(f));
    solver_state.fail_code = PF_NONE;
}

TEST(LateralPile, PileBelowTheDeepestLayerGivesZeroForcesAndItsStatus) {
    ElasticPile p;
    p.install();
    derived_tables.tables.soil_layer_table.bottom(1) = 0.5 * p.L;
    Outcome o;
    const double h[6] = {0.01, 0.1, 0.0, 0.0, 0.0, 0.0};
    respond(o, h);
    EXPECT_NE(o.status, 0);
    for (double f : o.F) EXPECT_EQ(f, 0.0);
}

TEST(LateralPile, StiffnessPassKeepsTheSprings) {
    ElasticPile p;
    p.connection = p.connection_y = HEAD_FIXED;
    p.install();
    ensure_pile_results();
    lateral_job.pass = PASS_STIFFNESS;
    Outcome o;
    const double h[6] = {0.0, 0.1, 0.0, 0.0, 0.0, 0.0};  // no axial displacement or twist
    respond(o, h);
    lateral_job.pass = PASS_ITERATION;
    const auto& e = equivalent_spring_results;
    EXPECT_EQ(e.axial_stiffness(1), p.axial_k);  // initial slope of the curve
    EXPECT_EQ(e.torsional_stiffness(1), p.torsion_k);
    EXPECT_DOUBLE_EQ(e.increment_length(1), p.L / p.n);
    EXPECT_DOUBLE_EQ(e.node_distance(10, 1), 10 * p.L / p.n);
    EXPECT_NEAR(e.node_spring_y(10, 1), p.k(), 1e-9 * p.k());  // secant of the linear curve
    // No deflection in plane z: the initial slope of the same linear curve,
    // not a spring of nothing.
    EXPECT_NEAR(e.node_spring_z(10, 1), p.k(), 1e-9 * p.k());
}

// The head's torsional stiffness of the stiffness pass is the torque the
// head carries in the analysis over its twist: the curve's slope for a head
// that transmits torque, twisted or not (the linear curve has one slope), and
// 0 for a head pinned in either plane, which carries no torque, also when
// the cap does not twist.
TEST(LateralPile, StiffnessPassTorsionFollowsTheTorqueTheHeadCarries) {
    struct Row {
        int connection, connection_y;
        bool transmits;
    };
    const Row rows[] = {
        {HEAD_FIXED, HEAD_FIXED, true},  {HEAD_PINNED, HEAD_PINNED, false}, {HEAD_PINNED, HEAD_FIXED, false},
        {HEAD_FIXED, HEAD_PINNED, false}, {3, 3, true},
    };
    for (const Row& r : rows) {
        for (double twist : {0.0, 0.01}) {
            SCOPED_TRACE(::testing::Message() << r.connection << "/" << r.connection_y << " twist " << twist);
            ElasticPile p;
            p.connection = r.connection;
            p.connection_y = r.connection_y;
            p.install();
            ensure_pile_results();
            lateral_job.pass = PASS_STIFFNESS;
            Outcome o;
            const double h[6] = {0.0, 0.1, 0.0, twist, 0.0, 0.0};
            respond(o, h);
            lateral_job.pass = PASS_ITERATION;
            ASSERT_EQ(o.status, 0);
            // The torque on the cap about the vertical axis, -T for a vertical
            // pile (to the rounding of the head's moments turned into it).
            EXPECT_NEAR(o.F[3], r.transmits ? -p.torsion_k * twist : 0.0, 1e-9 * p.torsion_k * 0.01);
            EXPECT_EQ(equivalent_spring_results.torsional_stiffness(1), r.transmits ? p.torsion_k : 0.0);
        }
    }
}

}  // namespace
}  // namespace pilecap

namespace pilecap {
namespace {

// A fixed head pushed far enough to pass the moment capacity: the head
// moment settles at the capacity, the head node is flagged as a hinge and
// its secant stiffness lies below the elastic one.
TEST(LateralPile, BilinearSectionHoldsItsMomentCapacityAtTheHead) {
    for (int from_previous : {0, 1}) {
        ElasticPile p;
        p.connection = p.connection_y = HEAD_FIXED;
        p.install();
        const double Mn = 2.0e6;
        input_records.lists.run_control.nonlinear_ei = 1;
        case_state.case_control.ei_from_previous = from_previous;
        case_state.case_control.pile_tolerance = 1e-9;
        PropertySegment& g = derived_tables.tables.property_segments;
        g.mn_flag(1, 1) = 1;
        g.mnz(1, 1) = g.mny(1, 1) = {Mn, Mn};
        g.yield_curv_z(1, 1) = g.yield_curv_y(1, 1) = {Mn / p.EI, Mn / p.EI};
        ensure_pile_results();
        case_state.case_control.series_counter = 1;
        lateral_job.pass = PASS_FINAL;
        solver_state.fail_code = PF_NONE;
        Outcome o;
        const double h[6] = {0.0, 0.5, 0.0, 0.0, 0.0, 0.0};  // elastic head moment would be ~6.6e6
        respond(o, h);
        lateral_job.pass = PASS_ITERATION;
        input_records.lists.run_control.nonlinear_ei = 0;
        case_state.case_control.ei_from_previous = 0;
        ASSERT_EQ(solver_state.fail_code, PF_NONE);
        const auto& d = pile_distribution.value;
        EXPECT_NEAR(std::fabs(d(0, RC_MOMENT_Y, 1)), Mn, 1e-3 * Mn) << from_previous;
        EXPECT_EQ(d(0, RC_HINGE_Y, 1), 1.0);
        EXPECT_LT(d(0, RC_EI_Y, 1), p.EI);
        EXPECT_EQ(d(p.n, RC_HINGE_Y, 1), 0.0);  // the tip stays elastic
        EXPECT_EQ(d(p.n, RC_EI_Y, 1), p.EI);
    }
}

}  // namespace
}  // namespace pilecap
