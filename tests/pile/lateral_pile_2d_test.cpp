// The laterally loaded pile of a 2D group against the beam on elastic
// foundation (long pile, k = D ES, beta = (k / 4 EI)^(1/4), x downward, the
// head a hair below the ground so the soil reaches the head node):
//   fixed head:  (V, M) = [[4 EI b^3, 2 EI b^2], [2 EI b^2, 2 EI b]] (y_t, theta)
//                with theta the head slope dy/dx and M = -EI y'' at the head;
//   pinned head: V = 2 EI b^3 y_t, M = 0.
// The finite differences and the trapezoidal head shear miss these by
// O((b h)^2). A uniform soil movement s on a pinned head held at y = 0 acts
// as the load k s: V = -k s / (2 b).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "elastic_pile.h"
#include "model/pile_load_state.h"
#include "model/pile_nodes.h"
#include "model/input_optional.h"
#include "model/pile_loads.h"
#include "model/pile_warnings.h"
#include "model/estimation_run.h"
#include "io/file_units.h"
#include "pile/lateral_pile.h"
#include "pile/pile_results.h"
#include "model/case_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// What the piles are evaluated for in the test in progress.
PileJob lateral_2d_job{};

using testing::ElasticPile;

// A 2D pile: the elastic pile of the 3D checks with its 2D head row.
ElasticPile pile_2d(int connection, int n = 200) {
    ElasticPile p;
    p.n = n;
    p.connection = connection;
    return p;
}

void install_2d(const ElasticPile& p) {
    p.install();
    size_pile_loads(1);
    input_records.lists.run_control.analysis_type = 2;
    derived_tables.tables.pile_table.slope(1) = 0.0;
    derived_tables.tables.pile_table.head_x(1) = 0.0;
}

struct Head2D {
    double V = 0.0, M = 0.0;
    std::int32_t status = 0;
    PileWarningQueue queue;
};

// One solve of pile 1 at (y_t, theta) with axial force N.
void solve(Head2D& o, double y_t, double theta, double N = 0.0, const double* axial = nullptr) {
    static const double zero[NODE_SLOTS] = {};
    const double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double d[3] = {0.0, y_t, theta};
    PileWarningScope scope(o.queue);
    PILENODES<1>(1, o.status);
    // The kernel's head rotation is minus the 2D head slope.
    const double y_head[1] = {y_t}, rotation[1] = {-theta};
    double V[1] = {o.V}, M[1] = {o.M};
    LLPSOLVE<1>(lateral_2d_job, 1, y_head, rotation, N, 0.0, V, M, o.status, d, T, zero,
                std::span<const double, NODE_SLOTS>(axial ? axial : zero, NODE_SLOTS));
    o.V = V[0];
    o.M = M[0];
}

using testing::rel;

// Head connections against the beam on elastic foundation: the stiffness
// columns of (y_t, theta), worked from the closed forms above.
struct HeadCase {
    const char* name;
    int connection;
    double spring;       // rotational spring of code 3
    bool fixed_like;     // expected: the fixed-head matrix, else the pinned head
};

// The case as a failing test and the list of tests show it.
void PrintTo(const HeadCase& c, std::ostream* os) { *os << c.name; }

class HeadStiffness2D : public ::testing::TestWithParam<HeadCase> {};

TEST_P(HeadStiffness2D, MatchesTheElasticFoundation) {
    const HeadCase& c = GetParam();
    ElasticPile p = pile_2d(c.connection);
    p.spring = c.spring;
    install_2d(p);
    const double b = p.beta(), EI = p.EI, bh = b * p.L / p.n;
    const double tol = 2.0 * bh * bh;
    const double y = 0.1, th = 0.002;
    Head2D a, r;
    solve(a, y, 0.0);
    solve(r, 0.0, th);
    ASSERT_EQ(a.status, 0);
    ASSERT_EQ(solver_state.fail_code, PF_NONE);
    if (c.fixed_like) {
        EXPECT_LT(rel(a.V / y, 4 * EI * b * b * b), tol);
        EXPECT_LT(rel(a.M / y, 2 * EI * b * b), tol);
        EXPECT_LT(rel(r.V / th, 2 * EI * b * b), tol);
        EXPECT_LT(rel(r.M / th, 2 * EI * b), tol);
    } else {
        EXPECT_LT(rel(a.V / y, 2 * EI * b * b * b), tol);
        EXPECT_LT(std::fabs(a.M), 1e-9 * a.V / b);
        // A head that turns freely: a rotation alone moves nothing.
        EXPECT_LT(std::fabs(r.V), 1e-9 * a.V);
        EXPECT_LT(std::fabs(r.M), 1e-9 * a.V / b);
    }
    // Linear soil: the opposite displacement gives the opposite forces.
    Head2D m;
    solve(m, -y, 0.0);
    EXPECT_NEAR(m.V, -a.V, 1e-9 * std::fabs(a.V));
    EXPECT_NEAR(m.M, -a.M, 1e-9 * std::fabs(a.V) / b);
}

INSTANTIATE_TEST_SUITE_P(
    Heads, HeadStiffness2D,
    ::testing::Values(HeadCase{"Fixed", HEAD_FIXED, 0.0, true}, HeadCase{"Pinned", HEAD_PINNED, 0.0, false},
                      HeadCase{"SpringOfZeroActsPinned", 3, 0.0, false},
                      HeadCase{"StiffSpringActsFixed", 3, 1.0e16, true}),
    [](const ::testing::TestParamInfo<HeadCase>& i) { return std::string(i.param.name); });

TEST(LateralPile2D, TheErrorFallsAsTheSquareOfTheIncrement) {
    double err[2];
    const int ns[2] = {50, 200};
    for (int c = 0; c < 2; ++c) {
        ElasticPile p = pile_2d(HEAD_FIXED, ns[c]);
        install_2d(p);
        Head2D a;
        solve(a, 0.1, 0.0);
        const double b = p.beta();
        err[c] = rel(a.V / 0.1, 4 * p.EI * b * b * b);
    }
    // A quarter of the increment, a sixteenth of the error.
    EXPECT_GT(err[0] / err[1], 10.0);
    EXPECT_LT(err[0] / err[1], 22.0);
}

TEST(LateralPile2D, OneIterationNeverClosesAndTellsWhere) {
    for (int estimation_point : {0, 1}) {
        install_2d(pile_2d(HEAD_FIXED, 50));
        case_state.case_control.max_pile_iterations = 1;
        estimation_run.estimation.stiffness_mode = estimation_point;
        solver_state.fail_code = PF_NONE;
        Head2D o;
        o.V = o.M = 7.0;  // the caller's values stay
        solve(o, 0.1, 0.0);
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(solver_state.fail_code, PF_NO_LLP_CLOSURE);
        EXPECT_EQ(o.V, 7.0);
        EXPECT_EQ(o.M, 7.0);
        ASSERT_EQ(o.queue.records.size(), estimation_point ? 1u : 2u);
        EXPECT_EQ(o.queue.records.back().unit, U_RUNTIME_LOG);
        EXPECT_EQ(o.queue.records.front().unit, estimation_point ? U_RUNTIME_LOG : U_RESULTS_REPORT);
        EXPECT_EQ(o.queue.records.back().items[0].i, 1);
        EXPECT_EQ(o.queue.records.back().items[1].i, 1);
    }
    estimation_run.estimation.stiffness_mode = 0;
    solver_state.fail_code = PF_NONE;
}

TEST(LateralPile2D, NothingAppliedClosesAtTheSecondSolve) {
    install_2d(pile_2d(HEAD_FIXED, 50));
    case_state.case_control.max_pile_iterations = 2;
    solver_state.fail_code = PF_NONE;
    Head2D o;
    o.V = o.M = 7.0;
    solve(o, 0.0, 0.0);
    EXPECT_EQ(solver_state.fail_code, PF_NONE);
    EXPECT_EQ(o.V, 0.0);
    EXPECT_EQ(o.M, 0.0);
}

TEST(LateralPile2D, SpringHeadWithoutBendingStiffnessFailsThePile) {
    ElasticPile p = pile_2d(3, 50);
    install_2d(p);
    derived_tables.tables.property_segments.eiz(1, 1) = {0.0, 0.0};  // 2 EI + h K = 0
    solver_state.fail_code = PF_NONE;
    Head2D o;
    solve(o, 0.1, 0.0);
    EXPECT_EQ(solver_state.fail_code, PF_NO_LLP_CLOSURE);
    EXPECT_EQ(o.V, 0.0);
    solver_state.fail_code = PF_NONE;
}

// Soil moving by s along the pile's lateral axis, the head held at y = 0.
TEST(LateralPile2D, MovingSoilDeflectsAPileAtRest) {
    const double s = 0.02;
    ElasticPile p = pile_2d(HEAD_PINNED);
    install_2d(p);
    pile_load_state.soil_move_profile.n_points(1) = 2;
    pile_load_state.soil_move_profile.depth(2, 1) = p.L;
    pile_load_state.soil_move_profile.move_1(1, 1) = pile_load_state.soil_move_profile.move_1(2, 1) = s;
    Head2D o;
    solve(o, 0.0, 0.0);
    ASSERT_EQ(o.status, 0);
    const double b = p.beta(), bh = b * p.L / p.n;
    EXPECT_LT(rel(o.V, -p.k() * s / (2 * b)), 2 * bh * bh);

    // A case profile replaces the global one: a site-wide movement ten times
    // larger changes nothing.
    GlobalSoilMovement& g = input_records.lists.global_soil_movement;
    g.n_points = 2;
    g.depth(1) = 0.0;
    g.depth(2) = 2 * p.L;
    g.move_y(1) = g.move_y(2) = 10 * s;
    SMDATASCALE(0);
    SMDATASTEP(1.0);
    Head2D both;
    solve(both, 0.0, 0.0);
    EXPECT_EQ(both.V, o.V);
    // Without the case profile the site-wide movement acts.
    pile_load_state.soil_move_profile.n_points(1) = 0;
    Head2D global;
    solve(global, 0.0, 0.0);
    EXPECT_LT(rel(global.V, -p.k() * 10 * s / (2 * b)), 2 * bh * bh);
}

TEST(LateralPile2D, FinalPassStoresTheHeadAndTheRecord) {
    ElasticPile p = pile_2d(HEAD_FIXED, 100);
    install_2d(p);
    case_state.case_control.axial_load_variation = 1;  // with a user load-settlement curve: N all along
    ensure_pile_results();
    case_state.case_control.series_counter = 1;
    lateral_2d_job.pass = PASS_FINAL;
    double axial[NODE_SLOTS];
    for (int s = 0; s < NODE_SLOTS; ++s) axial[s] = 1000.0 + s;
    const double N = 5000.0;
    Head2D o;
    solve(o, 0.1, 0.001, N, axial);
    lateral_2d_job.pass = PASS_ITERATION;
    ASSERT_EQ(solver_state.fail_code, PF_NONE);
    const auto& d = pile_distribution.value;
    for (int j = 0; j <= p.n; ++j) {
        EXPECT_EQ(d(j, RC_AXIAL_FORCE, 1), N) << j;
        EXPECT_EQ(d(j, RC_AXIAL_DISP, 1), 0.0) << j;
    }
    // A pile bending in one plane has no plane z and no resultants: those
    // columns stay exactly 0 (the head deflects, so a resultant would not).
    for (int c : {RC_DEFL_Z, RC_DEFL_RES, RC_DISP_Z, RC_DISP_YZ, RC_MOMENT_Z, RC_MOMENT_RES, RC_SHEAR_Z,
                  RC_SHEAR_RES, RC_SOIL_Z, RC_SOIL_RES, RC_EI_Z, RC_LOAD_Z, RC_ROTATION_Z, RC_HINGE_Z})
        for (int j = 0; j <= p.n; ++j) EXPECT_EQ(d(j, c, 1), 0.0) << "column " << c << " node " << j;
    EXPECT_EQ(d(0, RC_DEFL_Y, 1), 0.1);
    EXPECT_EQ(d(0, RC_DISP_Y, 1), 0.1);                  // vertical pile: local y is global Y
    EXPECT_NEAR(d(0, RC_ROTATION_Y, 1), 0.001, 1e-12);   // fixed head slope
    EXPECT_DOUBLE_EQ(d(0, RC_MOMENT_Y, 1), -o.M);        // EI times curvature
    const auto& t = pile_top_results.value;
    EXPECT_EQ(t(2, 1), 0.1);
    EXPECT_EQ(t(3, 1), 0.001);
    EXPECT_EQ(t(4, 1), N);
    EXPECT_EQ(t(5, 1), o.V);
    EXPECT_EQ(t(6, 1), o.M);
    EXPECT_EQ(t(17, 1), N);
    case_state.case_control.axial_load_variation = 0;

    // The same pile failing on a final pass leaves no earlier values.
    case_state.case_control.max_pile_iterations = 1;
    lateral_2d_job.pass = PASS_FINAL;
    Head2D bad;
    solve(bad, 0.1, 0.001, N, axial);
    lateral_2d_job.pass = PASS_ITERATION;
    for (int c = 1; c <= TOP_COLUMNS; ++c) EXPECT_EQ(pile_top_results.value(c, 1), 0.0) << c;
    for (int j = 0; j <= p.n; ++j) EXPECT_EQ(d(j, RC_DEFL_Y, 1), 0.0) << j;
    solver_state.fail_code = PF_NONE;
}

TEST(LateralPile2D, StiffnessPassKeepsThePlaneSprings) {
    ElasticPile p = pile_2d(HEAD_PINNED, 100);
    install_2d(p);
    ensure_pile_results();
    lateral_2d_job.pass = PASS_STIFFNESS;
    Head2D o;
    solve(o, 0.1, 0.0, 300.0);
    lateral_2d_job.pass = PASS_ITERATION;
    const auto& e = equivalent_spring_results;
    EXPECT_EQ(e.head_axial_force(1), 300.0);
    // No axial head displacement: the initial slope of the axial curve, as in 3D.
    EXPECT_EQ(e.axial_stiffness(1), p.axial_k);
    EXPECT_DOUBLE_EQ(e.increment_length(1), p.L / p.n);
    EXPECT_DOUBLE_EQ(e.node_distance(10, 1), 10 * p.L / p.n);
    EXPECT_NEAR(e.node_spring_y(10, 1), p.k(), 1e-9 * p.k());  // the secant of the linear curve
    EXPECT_DOUBLE_EQ(e.node_ei_y(10, 1), p.EI);                 // the bending stiffness it was solved with
}

}  // namespace
}  // namespace pilecap
