// A pile with its own user-defined p-y set in the laterally loaded pile
// solutions. Straight curves p = k y, with k = D ES of the elastic-subgrade
// pile of elastic_pile.h, give the same soil springs as that criterion
// (Es = k at every deflection), so the head forces of both roads agree to
// rounding, in 3D through PILERESP and in 2D through LLPSOLVE<1>; the 3D
// answer itself is checked against the beam on elastic foundation in
// elastic_pile_test.
#include <gtest/gtest.h>

#include <cmath>

#include "elastic_pile.h"
#include "io/file_units.h"
#include "model/input_optional.h"
#include "model/pile_loads.h"
#include "model/pile_nodes.h"
#include "model/pile_warnings.h"
#include "pile/lateral_pile.h"
#include "pile/pile_response.h"

#include "support/layers.h"

namespace pilecap {
namespace {

using testing::ElasticPile;

// Pile 1 takes its soil from its own set: p = k y at the head and below
// the tip (points at y = 0, 1 and 100, so that the small deflections of
// the first solve read the first segment).
void own_linear_set(const ElasticPile& p, double deepest) {
    input_records.lists.run_control.user_py_curves = 1;
    input_records.lists.n_user_py_sets = 1;
    UserPyCurveSet& s = input_records.tables.user_py_sets(1);
    s.n_curves = 2;
    const double x[2] = {0.0, deepest};
    for (int c = 1; c <= 2; ++c) {
        UserPyCurve& curve = s.curves(c);
        curve.x = x[c - 1];
        curve.n_points = 3;
        curve.y(1) = 0.0, curve.p(1) = 0.0;
        curve.y(2) = 1.0, curve.p(2) = p.k();
        curve.y(3) = 100.0, curve.p(3) = 100.0 * p.k();
    }
    derived_tables.tables.pile_table.py_set(1) = 1;
}

struct Head3D {
    double F[6] = {};
    std::int32_t status = 0;
    PileWarningQueue queue;
};

void respond(Head3D& o) {
    const double head[6] = {0.0, 0.2, -0.1, 0.0, 0.0, 0.0};
    PileWarningScope scope(o.queue);
    PILERESP(ITERATION_JOB, 1, o.F, head, o.status);
}

TEST(UserPile, LinearOwnCurvesActAsTheElasticSubgradeIn3D) {
    for (int connection : {HEAD_PINNED, HEAD_FIXED}) {
        SCOPED_TRACE(connection);
        ElasticPile p;
        p.connection = p.connection_y = connection;
        p.install();
        Head3D subgrade;
        respond(subgrade);
        ASSERT_EQ(subgrade.status, 0);
        ASSERT_EQ(solver_state.fail_code, PF_NONE);

        p.install();
        own_linear_set(p, 2.0 * p.L);
        Head3D own;
        respond(own);
        ASSERT_EQ(own.status, 0);
        EXPECT_EQ(solver_state.fail_code, PF_NONE);
        EXPECT_TRUE(own.queue.records.empty());
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR(own.F[k], subgrade.F[k], 1e-7 * (std::fabs(subgrade.F[k]) + 1.0)) << "component " << k + 1;
        EXPECT_GT(std::fabs(own.F[1]), 1.0);  // the pile resists
    }
}

TEST(UserPile, OwnCurvesEndingAboveTheTipSetTheFailureCode) {
    // The deeper curve half way down the pile: the solve goes on, and the
    // pile reports PF_PY_TOO_SHORT with the message on both reports.
    ElasticPile p;
    p.install();
    own_linear_set(p, 0.5 * p.L);
    Head3D own;
    respond(own);
    EXPECT_EQ(own.status, 0);
    EXPECT_EQ(solver_state.fail_code, PF_PY_TOO_SHORT);
    ASSERT_GE(own.queue.records.size(), 2u);
    EXPECT_EQ(own.queue.records[0].unit, U_RESULTS_REPORT);
    EXPECT_EQ(own.queue.records[1].unit, U_RUNTIME_LOG);
}

struct HeadForces2D {
    double V = 0.0, M = 0.0;
    std::int32_t status = 0;
    PileWarningQueue queue;
};

void solve_2d(HeadForces2D& o, double y_t, double theta) {
    static const double zero[NODE_SLOTS] = {};
    const double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double d[3] = {0.0, y_t, theta};
    PileWarningScope scope(o.queue);
    PILENODES<1>(1, o.status);
    // The kernel's head rotation is minus the 2D head slope.
    const double y_head[1] = {y_t}, rotation[1] = {-theta};
    double V[1] = {o.V}, M[1] = {o.M};
    LLPSOLVE<1>(ITERATION_JOB, 1, y_head, rotation, 0.0, 0.0, V, M, o.status, d, T, zero, zero);
    o.V = V[0];
    o.M = M[0];
}

TEST(UserPile, LinearOwnCurvesActAsTheElasticSubgradeIn2D) {
    ElasticPile p;
    p.connection = HEAD_FIXED;
    auto install_2d = [&] {
        p.install();
        size_pile_loads(1);
        input_records.lists.run_control.analysis_type = 2;
        derived_tables.tables.pile_table.slope(1) = 0.0;
        derived_tables.tables.pile_table.head_x(1) = 0.0;
    };
    install_2d();
    HeadForces2D subgrade;
    solve_2d(subgrade, 0.2, 0.001);
    ASSERT_EQ(subgrade.status, 0);
    ASSERT_EQ(solver_state.fail_code, PF_NONE);

    install_2d();
    own_linear_set(p, 2.0 * p.L);
    HeadForces2D own;
    solve_2d(own, 0.2, 0.001);
    ASSERT_EQ(own.status, 0);
    EXPECT_EQ(solver_state.fail_code, PF_NONE);
    EXPECT_NEAR(own.V, subgrade.V, 1e-7 * std::fabs(subgrade.V));
    EXPECT_NEAR(own.M, subgrade.M, 1e-7 * std::fabs(subgrade.M));
}

}  // namespace
}  // namespace pilecap
