// Offset and rotation matrices of a pile: hand-worked transforms of unit
// forces, moments and cap movements, orthonormality and round trips.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "model/pile_table.h"
#include "run/stages.h"
#include "model/pile_transform.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using M6 = std::array<double, 36>;
using V6 = std::array<double, 6>;
using M3 = std::array<double, 9>;

constexpr double PI = std::numbers::pi;
constexpr double DEG = PI / 180.0;
const double SQ3 = std::sqrt(3.0);

double at(const M6& m, int i, int j) { return m[static_cast<std::size_t>((i - 1) + 6 * (j - 1))]; }
double at(const M3& m, int i, int j) { return m[static_cast<std::size_t>((i - 1) + 3 * (j - 1))]; }

V6 mul(const M6& m, const V6& v) {
    V6 y{};
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) y[i - 1] += at(m, i, j) * v[j - 1];
    return y;
}

double dot(const V6& a, const V6& b) {
    double s = 0.0;
    for (int i = 0; i < 6; ++i) s += a[i] * b[i];
    return s;
}

struct Mats {
    M6 T, Tt, R, Rt;
};

Mats transform(const PileGeometry3D& g) {
    Mats m;
    m.T.fill(-9.0);
    m.Tt.fill(-9.0);
    m.R.fill(-9.0);
    m.Rt.fill(-9.0);
    pile_transform_3d(g, m.T.data(), m.Tt.data(), m.R.data(), m.Rt.data());
    return m;
}

void expect_vec_near(const V6& got, const V6& expected, double tol, const char* what) {
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], expected[i], tol) << what << " component " << i + 1;
}

TEST(PileTransform3D, VerticalPileAtOriginIsIdentityUpToCosineOfRightAngle) {
    const Mats m = transform({0, 0, 0, 0.0, PI / 2, 0.0});
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            EXPECT_EQ(at(m.T, i, j), i == j ? 1.0 : 0.0);
            EXPECT_EQ(at(m.Tt, i, j), i == j ? 1.0 : 0.0);
        }
    // cos of the double nearest pi/2 is 6.123233995736766e-17, not zero.
    for (int b : {0, 3}) {
        EXPECT_NEAR(at(m.R, b + 1, b + 2), -6.123233995736766e-17, 1e-32);
        EXPECT_NEAR(at(m.R, b + 2, b + 1), 6.123233995736766e-17, 1e-32);
        EXPECT_EQ(at(m.R, b + 1, b + 1), 1.0);
        EXPECT_EQ(at(m.R, b + 3, b + 3), 1.0);
    }
    EXPECT_EQ(at(m.R, 1, 4), 0.0);
    EXPECT_EQ(at(m.R, 4, 1), 0.0);
}

TEST(PileTransform3D, HorizontalPileAlongY) {
    const Mats m = transform({0, 0, 0, 0.0, 0.0, 0.0});
    // Axis (0, 1, 0), section axes (-1, 0, 0) and (0, 0, 1).
    const double cols[3][3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(at(m.R, i, j), cols[j - 1][i - 1]) << i << "," << j;
            EXPECT_EQ(at(m.R, i + 3, j + 3), cols[j - 1][i - 1]) << i << "," << j;
        }
}

TEST(PileTransform3D, SectionTurnedQuarterAboutVerticalAxis) {
    // Vertical pile, section turned by 90 degrees: section axes (0, 0, 1) and (0, -1, 0).
    const Mats m = transform({0, 0, 0, 0.0, PI / 2, PI / 2});
    const double cols[3][3] = {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(at(m.R, i, j), cols[j - 1][i - 1], 4e-16) << i << "," << j;
}

TEST(PileTransform3D, UnitHeadForceAndCapRotationAtOffsetHead) {
    const Mats m = transform({0, 1, 0, 0.0, PI / 2, 0.0});
    // Fx = 1 at the head (0, 1, 0): at the origin Fx = 1 and Mz = r x F = -1.
    expect_vec_near(mul(m.T, {1, 0, 0, 0, 0, 0}), {1, 0, 0, 0, 0, -1}, 0.0, "force to origin");
    // A cap rotation rz = 1 moves that head by rot x r = (-1, 0, 0).
    expect_vec_near(mul(m.Tt, {0, 0, 0, 0, 0, 1}), {-1, 0, 0, 0, 0, 1}, 0.0, "rotation to head");
}

// Battered pile: beta 60 degrees, batter towards alpha 30 degrees, head at (2, 3, -1).
// Axis (sqrt3/2, sqrt3/4, 1/4); section axes (-1/2, 3/4, sqrt3/4) and (0, -1/2, sqrt3/2).
const PileGeometry3D BATTERED{2.0, 3.0, -1.0, 30 * DEG, 60 * DEG, 0.0};

TEST(PileTransform3D, BatteredPileAxialForceAndTorqueAtOrigin) {
    const Mats m = transform(BATTERED);
    const V6 axis = {SQ3 / 2, SQ3 / 4, 0.25, 0, 0, 0};
    const V6 axial_global = mul(m.R, {1, 0, 0, 0, 0, 0});
    expect_vec_near(axial_global, axis, 1e-15, "axial force in global axes");
    // Resultant at the origin: M = r x F = ((3 + sqrt3)/4, -(1 + sqrt3)/2, -sqrt3).
    expect_vec_near(mul(m.T, axial_global), {SQ3 / 2, SQ3 / 4, 0.25, (3 + SQ3) / 4, -(1 + SQ3) / 2, -SQ3}, 1e-14,
                    "axial force at the origin");
    // A torque about the pile axis stays a pure moment along the axis.
    expect_vec_near(mul(m.T, mul(m.R, {0, 0, 0, 1, 0, 0})), {0, 0, 0, SQ3 / 2, SQ3 / 4, 0.25}, 1e-15, "torque");
    // Lateral unit force along the second section axis.
    expect_vec_near(mul(m.R, {0, 1, 0, 0, 0, 0}), {-0.5, 0.75, SQ3 / 4, 0, 0, 0}, 1e-15, "lateral force");
}

TEST(PileTransform3D, BatteredPileCapTwistInPileAxes) {
    const Mats m = transform(BATTERED);
    // Cap rotation rx = 1: head moves (1, 0, 0) x (2, 3, -1) = (0, 1, 3).
    const V6 head = mul(m.Tt, {0, 0, 0, 1, 0, 0});
    expect_vec_near(head, {0, 1, 3, 1, 0, 0}, 0.0, "head displacement, global axes");
    // In pile axes: projections on the axis and the section axes.
    expect_vec_near(mul(m.Rt, head), {(SQ3 + 3) / 4, 0.75 + 3 * SQ3 / 4, -0.5 + 3 * SQ3 / 2, SQ3 / 2, -0.5, 0.0},
                    1e-14, "head displacement, pile axes");
}

const PileGeometry3D ANGLES[] = {
    {0, 0, 0, 0.0, PI / 2, 0.0},          {1, 2, 3, 0.0, 0.0, 0.0},
    {2, 3, -1, 30 * DEG, 60 * DEG, 0.0},  {-4, 0.5, 7, 135 * DEG, 75 * DEG, 20 * DEG},
    {10, -3, 2, -60 * DEG, 80 * DEG, -45 * DEG}, {0.3, 12, -8, 250 * DEG, 45 * DEG, 170 * DEG},
};

TEST(PileTransform3D, RotationOrthonormalAndTransposesExact) {
    for (const PileGeometry3D& g : ANGLES) {
        const Mats m = transform(g);
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j) {
                EXPECT_EQ(at(m.Tt, i, j), at(m.T, j, i));
                EXPECT_EQ(at(m.Rt, i, j), at(m.R, j, i));
                double rrt = 0.0;
                for (int k = 1; k <= 6; ++k) rrt += at(m.R, i, k) * at(m.Rt, k, j);
                EXPECT_NEAR(rrt, i == j ? 1.0 : 0.0, 4e-16) << "alpha " << g.alpha;
                // No coupling between forces and moments in the rotation.
                if ((i <= 3) != (j <= 3)) {
                    EXPECT_EQ(at(m.R, i, j), 0.0);
                }
            }
        // Pile axis: (sin beta, cos alpha cos beta, sin alpha cos beta).
        EXPECT_NEAR(at(m.R, 1, 1), std::sin(g.beta), 4e-16);
        EXPECT_NEAR(at(m.R, 2, 1), std::cos(g.alpha) * std::cos(g.beta), 4e-16);
        EXPECT_NEAR(at(m.R, 3, 1), std::sin(g.alpha) * std::cos(g.beta), 4e-16);
    }
}

// Elementary turns about global x and z, rows as written on paper.
using Q3 = std::array<std::array<double, 3>, 3>;
Q3 turn_x(double a) { return {{{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}}}; }
Q3 turn_z(double a) { return {{{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}}}; }
Q3 product(const Q3& a, const Q3& b) {
    Q3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) c[i][j] += a[i][k] * b[k][j];
    return c;
}

TEST(PileTransform3D, RotationIsTwistThenBatterThenDirection) {
    // The pile, first along x, twisted by theta about its axis, tilted by
    // pi/2 - beta in the x-y plane, then turned about the vertical by alpha.
    for (const PileGeometry3D& g : ANGLES) {
        const Q3 q = product(turn_x(g.alpha), product(turn_z(PI / 2 - g.beta), turn_x(g.theta)));
        const Mats m = transform(g);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                EXPECT_NEAR(at(m.R, i, j), q[i - 1][j - 1], 1e-15) << i << "," << j << " alpha " << g.alpha;
                EXPECT_NEAR(at(m.R, i + 3, j + 3), q[i - 1][j - 1], 1e-15) << i << "," << j;
            }
    }
}

TEST(PileTransform3D, RoundTripCapPileCapKeepsWork) {
    // Work of pile-head forces f (pile axes) on the head movement that a cap
    // movement U gives equals the work of their resultant at the origin on U;
    // and a global vector sent to pile axes and back is unchanged.
    const V6 U = {0.01, -0.02, 0.005, 0.001, -0.003, 0.002};
    const V6 f = {120.0, -35.0, 48.0, 9.0, -14.0, 22.0};
    for (const PileGeometry3D& g : ANGLES) {
        const Mats m = transform(g);
        const V6 head_pile = mul(m.Rt, mul(m.Tt, U));
        const V6 origin_force = mul(m.T, mul(m.R, f));
        EXPECT_NEAR(dot(f, head_pile), dot(origin_force, U), 1e-12);
        expect_vec_near(mul(m.R, mul(m.Rt, f)), f, 1e-13, "pile axes and back");
        // T is not the inverse of Tt: (T Tt) differs from I where the head is off the origin.
        if (g.cor_y != 0.0 || g.cor_z != 0.0) {
            const V6 e4 = mul(m.T, mul(m.Tt, {0, 0, 0, 1, 0, 0}));
            EXPECT_NE(e4[3], 1.0);
        }
    }
}

TEST(PileTransform2D, VerticalPileAndOffsetHead) {
    M3 T, R, Tt, Rt;
    pile_transform_2d({2.0, 3.0, 0.0}, T.data(), R.data(), Tt.data(), Rt.data());
    const double t[3][3] = {{1, 0, 0}, {0, 1, 0}, {-3, 2, 1}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(at(T, i, j), t[i - 1][j - 1]);
            EXPECT_EQ(at(Tt, j, i), t[i - 1][j - 1]);
            EXPECT_EQ(at(R, i, j), i == j ? 1.0 : 0.0);  // slope 0: exact identity
            EXPECT_EQ(at(Rt, i, j), i == j ? 1.0 : 0.0);
        }
}

TEST(PileTransform2D, BatteredPileAxisAndTransposes) {
    M3 T, R, Tt, Rt;
    pile_transform_2d({1.0, -2.0, PI / 6}, T.data(), R.data(), Tt.data(), Rt.data());
    // Axis (cos 30, sin 30) = (sqrt3/2, 1/2) in the x-y plane; across it (-1/2, sqrt3/2).
    EXPECT_NEAR(at(R, 1, 1), SQ3 / 2, 4e-16);
    EXPECT_NEAR(at(R, 2, 1), 0.5, 4e-16);
    EXPECT_NEAR(at(R, 1, 2), -0.5, 4e-16);
    EXPECT_NEAR(at(R, 2, 2), SQ3 / 2, 4e-16);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(at(Rt, i, j), at(R, j, i));
    // Cap rotation rz = 1 moves the head (1, -2) by (-y, x) = (2, 1).
    EXPECT_EQ(at(Tt, 1, 3), 2.0);
    EXPECT_EQ(at(Tt, 2, 3), 1.0);
}

TEST(PileTransform2D, MatchesInPlaneRowsOf3D) {
    for (double beta : {PI / 2, 75 * DEG, 30 * DEG}) {
        const Mats m = transform({1.5, -2.5, 0.0, 0.0, beta, 0.0});
        M3 T, R, Tt, Rt;
        pile_transform_2d({1.5, -2.5, PI / 2 - beta}, T.data(), R.data(), Tt.data(), Rt.data());
        const int map[3] = {1, 2, 6};  // x, y, rotation about z
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) {
                EXPECT_NEAR(at(T, i, j), at(m.T, map[i - 1], map[j - 1]), 1e-15);
                EXPECT_NEAR(at(Tt, i, j), at(m.Tt, map[i - 1], map[j - 1]), 1e-15);
                EXPECT_NEAR(at(R, i, j), at(m.R, map[i - 1], map[j - 1]), 1e-15);
                EXPECT_NEAR(at(Rt, i, j), at(m.Rt, map[i - 1], map[j - 1]), 1e-15);
            }
    }
}

TEST(PileTransformFromTable, ReadsPileRowsIncludingCapMember) {
    reset_tables();
    input_records.lists.n_piles = 2;
    // Pile 1: head (0, 1, 0), vertical. Cap member (row 3): 1.5 below the origin, vertical.
    derived_tables.tables.pile_table.cor_y(1) = 1.0;
    derived_tables.tables.pile_table.beta(1) = PI / 2;
    derived_tables.tables.pile_table.cor_x(3) = 1.5;
    derived_tables.tables.pile_table.beta(3) = PI / 2;
    M6 T, Tt, R, Rt;
    PILETRANSF<2>(1, T, Tt, R, Rt);
    EXPECT_EQ(at(T, 6, 1), -1.0);  // Fx at (0, 1, 0) gives Mz = -1
    EXPECT_EQ(at(Tt, 1, 6), -1.0);
    PILETRANSF<2>(3, T, Tt, R, Rt);
    EXPECT_EQ(at(T, 6, 2), 1.5);   // Fy at depth 1.5 gives Mz = x Fy
    EXPECT_EQ(at(T, 5, 3), -1.5);  // Fz gives My = -x Fz
    EXPECT_NEAR(at(R, 1, 1), 1.0, 4e-16);
    EXPECT_NEAR(at(R, 2, 2), 1.0, 4e-16);
    // 2D row: head_depth 2, head_x 3, no batter.
    derived_tables.tables.pile_table.head_depth(2) = 2.0;
    derived_tables.tables.pile_table.head_x(2) = 3.0;
    M3 T2, R2, Tt2, Rt2;
    PILETRANSF<1>(2, T2, Tt2, R2, Rt2);
    EXPECT_EQ(at(T2, 3, 1), -3.0);
    EXPECT_EQ(at(T2, 3, 2), 2.0);
    EXPECT_EQ(at(R2, 1, 1), 1.0);
    reset_tables();
}

}  // namespace
}  // namespace pilecap
