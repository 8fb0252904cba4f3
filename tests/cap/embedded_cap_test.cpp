// The embedded pile cap: the cap member on p-y springs (lateral springs) and
// the equivalent lateral load, with their stiffnesses.
//
// The member lies in elastic subgrade of modulus ES without a stress
// limit, so every node below the ground has the secant modulus
// E = B ES (B the cap width) whatever its deflection, and the member's
// forces are the hand sums over its nodes j = 0..n, h = L / n, with
//   w = h/2, h, ..., h, h/2 and a = h/4, h, 2h, ..., (n - 1) h, n h - h/4:
//   Fy = -E sum(y_j w_j), Mz = -E sum(y_j w_j a_j) about the member head.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "cap/cap_state.h"
#include "cap/embedded_cap.h"
#include "cap/cap_fixture.h"
#include "model/pile_nodes.h"
#include "model/property_sets.h"
#include "model/run_status.h"
#include "model/soil_profile.h"
#include "py/py_state.h"
#include "model/case_state.h"

namespace captest {
namespace {

constexpr int ELASTIC_SUBGRADE = 12;
constexpr double ES = 100.0;  // lb / in^3
constexpr double B = 60.0;    // cap width, in
constexpr double E = B * ES;  // secant modulus of every embedded node

class EmbeddedCap : public CapSolveTest {
protected:
    // The member of a cap whose top lies at x_top, thickness L, n increments,
    // in elastic subgrade from the ground at x = ground down to x = deepest.
    void member(double x_top, double L, int n, double ground = -1000.0, double deepest = 1000.0) {
        input_records.lists.run_control.cap_passive_option = 2;
        input_records.lists.cap_passive_model.lateral_model = 1;
        input_records.lists.cap_passive_model.increments = n;
        input_records.lists.pile_cap.thickness_xx = L;
        input_records.lists.pile_cap.width_zz = B;
        input_records.lists.n_property_sets = 1;
        const int m = n_piles + 1, pc = 2;
        derived_tables.tables.property_sets.n_segments(pc) = 1;
        derived_tables.tables.property_sets.n_increments(pc) = n;
        derived_tables.tables.property_sets.length(pc) = L;
        derived_tables.tables.property_segments.top_x(pc, 1) = 0.0;
        derived_tables.tables.property_segments.bottom_x(pc, 1) = L;
        derived_tables.tables.property_segments.top_x(pc, 2) = SENTINEL_TOP_FACTOR * L;
        PileTable& t = derived_tables.tables.pile_table;
        t.cor_x(m) = t.head_depth(m) = x_top;
        t.beta(m) = std::numbers::pi / 2.0;
        t.n_in_group(m) = 1.0;
        t.stick_up(m) = ground - x_top;
        layers({ground, deepest});
    }
    // Elastic-subgrade layers with these boundaries (top of layer 1 first).
    static void layers(std::initializer_list<double> xs) {
        const std::vector<double> x(xs);
        SoilLayers& sl = derived_tables.tables.soil_layer_table;
        sl.n_layers = static_cast<std::int32_t>(x.size()) - 1;
        SoilProfile& sp = derived_tables.tables.soil_profile;
        sp.n_points = sp.n_weight_points = 2 * sl.n_layers;
        for (int L = 1; L <= sl.n_layers; ++L) {
            sl.criterion(L) = ELASTIC_SUBGRADE;
            sl.top(L) = x[static_cast<std::size_t>(L - 1)];
            sl.bottom(L) = x[static_cast<std::size_t>(L)];
            for (int p : {2 * L - 1, 2 * L}) {
                const double d = p % 2 == 1 ? sl.top(L) : sl.bottom(L);
                sp.depth(p) = sp.weight_depth(p) = d;
                sp.subgrade_modulus(p) = ES;
                sp.unit_weight(p) = 0.04;
            }
        }
    }
    static double moment_arm_sum(int n, double h, const std::vector<double>& y) {
        double s = 0.0;
        for (int j = 0; j <= n; ++j) {
            const double w = (j == 0 || j == n) ? 0.5 * h : h;
            const double a = j == 0 ? 0.25 * h : (j == n ? n * h - 0.25 * h : j * h);
            s += y[static_cast<std::size_t>(j)] * w * a;
        }
        return s;
    }
};

TEST_F(EmbeddedCap, OneIncrementRotationGivesThreeEighthsOfTheCube) {
    member(-10.0, 12.0, 1);  // fully embedded
    const double rot = 0.002, h = 12.0;
    // y = (0, h rz): sum(y w) = h rz h/2, sum(y w a) = h rz (h/2)(3h/4) =
    // (3/8) h^3 rz. The plane z turns against ry: z = (0, -h ry), so fz =
    // +E h ry h/2 and my = -(-E (3/8) h^3 ry).
    const double shear = -E * h * rot * h / 2, moment = -E * 0.375 * h * h * h * rot;
    struct Row {
        const char* what;
        double head[4];      // uy, rz, uz, ry
        double expected[4];  // fy, mz, fz, my
    };
    const Row rows[] = {
        {"rotation about z", {0.0, rot, 0.0, 0.0}, {shear, moment, 0.0, 0.0}},
        {"rotation about y", {0.0, 0.0, 0.0, rot}, {0.0, 0.0, -shear, moment}},
    };
    for (const Row& r : rows) {
        std::int32_t status = 0;
        double f[4] = {9, 9, 9, 9};
        CAPSPNODES(status);
        CAPSPLLP(r.head, 2, f, status);
        ASSERT_EQ(status, 0) << r.what;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(f[k], r.expected[k], 1e-9) << r.what << " " << k;
    }
    // In one plane only the shear and moment of the plane y are written.
    std::int32_t status = 0;
    double f[4] = {9, 9, 9, 9};
    const double head[2] = {0.0, rot};
    CAPSPLLP(head, 1, f, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(f[0], shear, 1e-9);
    EXPECT_NEAR(f[1], moment, 1e-9);
    EXPECT_EQ(f[2], 9.0);
    EXPECT_EQ(f[3], 9.0);
}

TEST_F(EmbeddedCap, ZeroDisplacementGivesZeroForce) {
    member(-10.0, 12.0, 3);
    std::int32_t status = 0;
    CapVector f{1, 1, 1, 1, 1, 1};
    CAPSPFORCE(f.data(), CapVector{}.data(), 6, status);
    EXPECT_EQ(status, 0);
    for (double v : f) EXPECT_EQ(v, 0.0);
}

TEST_F(EmbeddedCap, OnlyThePartBelowTheGroundResists) {
    // Nodes at -20, -10, 0, 10, 20 with the ground at 0: the node at the
    // ground and those above carry nothing.
    member(-20.0, 40.0, 4, 0.0);
    std::int32_t status = 0;
    CAPSPNODES(status);
    const double head[4] = {0.01, 0.0, 0.0, 0.0};
    double f[4] = {};  // fy, mz, fz, my
    CAPSPLLP(head, 2, f, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(f[0], -E * 0.01 * (10.0 + 5.0), 1e-9);
    EXPECT_NEAR(f[1], -E * 0.01 * (10.0 * 30.0 + 5.0 * 37.5), 1e-9);
}

TEST_F(EmbeddedCap, TwoDimensionalForceAtTheOrigin) {
    const double x0 = -30.0, L = 20.0, h = 10.0;
    member(x0, L, 2);
    const double u[3] = {0.7, 0.05, 0.001};  // X, Y, rotation: y_j = 0.02, 0.03, 0.04
    double f[3];
    std::int32_t status = 0;
    CAPSPFORCE(f, u, 3, status);
    ASSERT_EQ(status, 0);
    // Head deflection Y + x0 theta, y_j = that + j h theta.
    std::vector<double> y;
    for (int j = 0; j <= 2; ++j) y.push_back(u[1] + x0 * u[2] + j * h * u[2]);
    const double V = -E * (y[0] * 5 + y[1] * 10 + y[2] * 5);
    const double M = -E * moment_arm_sum(2, h, y);
    EXPECT_EQ(f[0], 0.0);
    EXPECT_NEAR(f[1], V, 1e-9 * std::fabs(V));
    EXPECT_NEAR(f[2], M + x0 * V, 1e-9 * std::fabs(M + x0 * V));
}

TEST_F(EmbeddedCap, ThreeDimensionalForceHasNoVerticalForceOrTorsion) {
    const double x0 = -30.0, h = 10.0;
    member(x0, 20.0, 2);
    const CapVector u{0.3, 0.05, -0.04, 0.004, 0.0005, 0.001};
    CapVector f{};
    std::int32_t status = 0;
    CAPSPFORCE(f.data(), u.data(), 6, status);
    ASSERT_EQ(status, 0);
    // Only the rounding of cos(pi/2) in the member's axes reaches Fx and Mx.
    EXPECT_LE(std::fabs(f[0]), 1e-12 * std::fabs(f[1]));
    EXPECT_LE(std::fabs(f[3]), 1e-12 * std::fabs(f[5]));
    // Head: uy + x0 rz, uz - x0 ry; along the member y_j = .. + j h rz, z_j = .. - j h ry.
    std::vector<double> y, z;
    for (int j = 0; j <= 2; ++j) {
        y.push_back(u[1] + (x0 + j * h) * u[5]);
        z.push_back(u[2] - (x0 + j * h) * u[4]);
    }
    const double Fy = -E * (5 * y[0] + 10 * y[1] + 5 * y[2]), Fz = -E * (5 * z[0] + 10 * z[1] + 5 * z[2]);
    const double Mz = -E * moment_arm_sum(2, h, y), My = E * moment_arm_sum(2, h, z);
    EXPECT_NEAR(f[1], Fy, 1e-9 * std::fabs(Fy));
    EXPECT_NEAR(f[2], Fz, 1e-9 * std::fabs(Fz));
    // Moved to the origin: M + p x F with p = (x0, 0, 0).
    EXPECT_NEAR(f[5], Mz + x0 * Fy, 1e-9 * std::fabs(Mz + x0 * Fy));
    EXPECT_NEAR(f[4], My - x0 * Fz, 1e-9 * std::fabs(My - x0 * Fz));
}

TEST_F(EmbeddedCap, StiffnessIsTheLumpedSpringsOfTheMember) {
    const double x0 = -30.0, h = 10.0;
    member(x0, 20.0, 2);
    Mat6 k{};
    std::int32_t status = 0;
    const CapVector u{0, 0.01, 0.01, 0, 0, 0};
    CAPSPSTIFF(k.data(), u, status);
    ASSERT_EQ(status, 0);
    // dFy/duy = -E sum(w); dFy/drz = -E sum(w x); dMz/drz = -E sum(w x^2), x = x0 + depth below the head.
    double sw = 0, swx = 0;
    const double w[3] = {5, 10, 5};
    for (int j = 0; j <= 2; ++j) {
        const double x = x0 + j * h;
        sw += w[j];
        swx += w[j] * x;
    }
    // The lever arms of the integration are h/4 and n h - h/4 at the ends,
    // so the moment sums use a_j, not the node depths.
    const double wa[3] = {5 * 2.5, 10 * 10, 5 * 17.5};
    double swa = 0, swax = 0;
    for (int j = 0; j <= 2; ++j) {
        swa += wa[j];
        swax += wa[j] * (x0 + j * h);
    }
    auto K = [&k](int i, int j) { return k[static_cast<std::size_t>((i - 1) + 6 * (j - 1))]; };
    EXPECT_NEAR(K(2, 2), -E * sw, 1e-5 * E * sw);
    EXPECT_NEAR(K(2, 6), -E * swx, 1e-5 * std::fabs(E * swx));
    EXPECT_NEAR(K(6, 2), -E * (swa + x0 * sw), 1e-5 * std::fabs(E * (swa + x0 * sw)));
    EXPECT_NEAR(K(6, 6), -E * (swax + x0 * swx), 1e-5 * std::fabs(E * (swax + x0 * swx)));
    EXPECT_NEAR(K(3, 3), -E * sw, 1e-5 * E * sw);
    // Nothing in the vertical force or the torsion but the rounding of cos(pi/2).
    for (int j = 1; j <= 6; ++j) {
        EXPECT_LE(std::fabs(K(1, j)), 1e-12 * std::fabs(K(6, 6))) << j;
        EXPECT_LE(std::fabs(K(4, j)), 1e-12 * std::fabs(K(6, 6))) << j;
    }
}

TEST_F(EmbeddedCap, AMemberBelowTheProfileEndsTheRunAndAnEarlierStatusSurvives) {
    member(-10.0, 40.0, 4, -1000.0, 20.0);  // nodes to x = 30, profile to 20
    std::int32_t status = 0;
    CAPSPNODES(status);
    EXPECT_EQ(status, ST_PILE_BELOW_LAYERS);
    io::flush(U_RESULTS_REPORT);
    (void)io::write_failures();  // waits for records handed to the writer
    io::flush(U_RUNTIME_LOG);
    (void)io::write_failures();  // waits for records handed to the writer
    const std::string record =
        "\r\n\r\n\r\n     **** FATAL ERROR ****\r\n     THE PILE LENGTH,   0.40E+02( IN), EXTENDS BELOW THE\r\n"
        "     BOTTOM OF THE DEEPEST LAYER.\r\n";
    EXPECT_EQ(file("results.txt"), record);
    EXPECT_EQ(file("runtime.log"), record);
    CapVector f{};
    status = 0;
    CAPSPFORCE(f.data(), CapVector{0, 0.1, 0, 0, 0, 0}.data(), 6, status);
    EXPECT_EQ(status, ST_PILE_BELOW_LAYERS);
    for (double v : f) EXPECT_EQ(v, 0.0);

    member(-10.0, 20.0, 2);
    status = ST_BEYOND_COHESION;
    CAPSPNODES(status);
    EXPECT_EQ(status, ST_BEYOND_COHESION);
}

TEST_F(EmbeddedCap, LayersTheMemberDoesNotReachHoldNoneOfItsNodes) {
    member(10.0, 20.0, 2, 0.0);
    layers({0.0, 100.0, 1000.0});
    std::int32_t status = 0;
    CAPSPNODES(status);
    ASSERT_EQ(status, 0);
    const int m = n_piles + 1;
    EXPECT_EQ(layer_node_map.first_node(1, m), 1);
    EXPECT_EQ(layer_node_map.last_node(1, m), 3);
    EXPECT_EQ(layer_node_map.first_node(2, m), 0);
    EXPECT_EQ(layer_node_map.last_node(2, m), 0);
    // Across the boundary: nodes at 90, 100, 110.
    member(90.0, 20.0, 2, 0.0);
    layers({0.0, 100.0, 1000.0});
    CAPSPNODES(status);
    EXPECT_EQ(layer_node_map.first_node(1, m), 1);
    EXPECT_EQ(layer_node_map.last_node(1, m), 1);
    EXPECT_EQ(layer_node_map.first_node(2, m), 2);
    EXPECT_EQ(layer_node_map.last_node(2, m), 3);
    EXPECT_EQ(pile_nodes.node_depth(3, m), 110.0);
}

TEST_F(EmbeddedCap, UserCurvesGiveTheMemberNoResistance) {
    member(-10.0, 20.0, 2);
    input_records.lists.run_control.user_py_curves = 1;
    CapVector f{};
    std::int32_t status = 0;
    CAPSPFORCE(f.data(), CapVector{0, 0.1, 0.1, 0, 0, 0.01}.data(), 6, status);
    EXPECT_EQ(status, 0);
    for (double v : f) EXPECT_EQ(v, 0.0);
}

// ------------------------------------------------------------ lateral load

struct PassiveCase {
    const char* name;
    double ground, p, t, x_ref;
    double force, moment, p_top, depth;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const PassiveCase& c, std::ostream* os) { *os << c.name; }

class PassiveLoadCases : public ::testing::TestWithParam<PassiveCase> {};

TEST_P(PassiveLoadCases, ForceAndMomentOfThePressure) {
    const PassiveCase& c = GetParam();
    const PassiveLoad pl = passive_load(c.ground, c.p, c.t, c.x_ref);
    EXPECT_DOUBLE_EQ(pl.force, c.force);
    EXPECT_DOUBLE_EQ(pl.moment, c.moment);
    EXPECT_DOUBLE_EQ(pl.p_top, c.p_top);
    EXPECT_DOUBLE_EQ(pl.depth, c.depth);
}

// Ground 50 above the origin, cap 30 thick: d = 30, p_top = 10 x 20 / 50 = 4,
// F = 14 x 15 = 210, M = 30 (4 (15 - X) + 3 (10 - X)). Ground 20 above: the
// triangle, F = 100, M = 20 x 5 (20/3 - X).
INSTANTIATE_TEST_SUITE_P(
    EmbeddedCap, PassiveLoadCases,
    ::testing::Values(PassiveCase{"GroundAboveTheCapTop", -50, 10, 30, 0, 210, 2700, 4, 30},
                      PassiveCase{"LeverArmsFromTheLastPile", -50, 10, 30, 5, 210, 1650, 4, 30},
                      PassiveCase{"GroundWithinTheCap", -20, 10, 30, 0, 100, 100 * (20.0 / 3.0), 0, 20},
                      PassiveCase{"GroundAtTheOrigin", -9.999999974752427e-07, 10, 30, 0, 0, 0, 0, 0},
                      PassiveCase{"GroundBelowTheOrigin", 5, 10, 30, 0, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PassiveCase>& i) { return std::string(i.param.name); });

class PassiveDirections : public EmbeddedCap {
protected:
    // Two spring piles whose mean ground lies 50 above the origin and mean
    // cap-level resistance is 10: F = 210 and M = 30 (4 (15 - X) + 3 (10 - X))
    // with X = 6 the head of the last pile.
    void SetUp() override {
        EmbeddedCap::SetUp();
        SpringPile a, b;
        a.y = 20;
        b.x = 6;
        b.y = -20;
        set_piles({a, b});
        input_records.lists.pile_cap.thickness_xx = 30.0;
        py_ground(-40.0, -60.0, 12.0, 8.0);
    }
    static void py_ground(double g1, double g2, double p1, double p2) {
        node_tables.pile_ground.ground_x(1) = g1;
        node_tables.pile_ground.ground_x(2) = g2;
        py_state.py_eval_state.cap_level_p(1) = p1;
        py_state.py_eval_state.cap_level_p(2) = p2;
    }
    static constexpr double F = 210.0, M = 30.0 * (4.0 * 9.0 + 3.0 * 4.0);
};

// Against the movement along its direction, with the whole of F and M at
// any angle: (0.3, -0.3) takes (-1, 1) / sqrt(2) of them, (0.3, 0.4) takes
// (-0.6, -0.8) (My along +z of the movement, Mz against +y).
TEST_F(PassiveDirections, OpposesTheMovementAlongItsDirection) {
    std::int32_t status = 0;
    CapVector f{};
    CAPPASSIVE(f.data(), CapVector{0, 0.5, 0, 0, 0, 0}, status);
    EXPECT_EQ(f, (CapVector{0, -F, 0, 0, 0, M}));
    CAPPASSIVE(f.data(), CapVector{0, 0, -0.5, 0, 0, 0}, status);
    EXPECT_EQ(f, (CapVector{0, 0, F, 0, M, 0}));
    const double h = 1.0 / std::sqrt(2.0);
    CAPPASSIVE(f.data(), CapVector{0, 0.3, -0.3, 0, 0, 0}, status);
    const CapVector diagonal{0, -F * h, F * h, 0, M * h, M * h};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(f[k], diagonal[k], 1e-12 * M) << k;
    EXPECT_DOUBLE_EQ(cap_state.lateral_move, std::sqrt(0.18));
    CAPPASSIVE(f.data(), CapVector{0, 0.3, 0.4, 0, 0, 0}, status);
    const CapVector turned{0, -0.6 * F, -0.8 * F, 0, -0.8 * M, 0.6 * M};
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(f[k], turned[k], 1e-12 * M) << k;
    EXPECT_DOUBLE_EQ(cap_state.lateral_move, 0.5);
    CAPPASSIVE(f.data(), CapVector{0.2, 0, 0, 0.1, 0.1, 0.1}, status);
    EXPECT_EQ(f, (CapVector{}));
    EXPECT_EQ(cap_state.lateral_move, 0.0);
    EXPECT_EQ(status, 0);
}

TEST_F(PassiveDirections, StiffnessOnlyInTheLateralRows) {
    std::int32_t status = 0;
    Mat6 k{};
    CAPPASSTIFF(k.data(), CapVector{0.1, 0.4, -0.3, 0.01, 0.02, 0.03}, status);
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(k[static_cast<std::size_t>(0 + 6 * j)], 0.0);
        EXPECT_EQ(k[static_cast<std::size_t>(3 + 6 * j)], 0.0);
    }
    // Fy = -F uy / |u| turns with the movement: dFy/duy = -F uz^2 / |u|^3,
    // dFy/duz = F uy uz / |u|^3, at |u| = 0.5.
    EXPECT_NEAR(k[1 + 6 * 1], -F * 0.09 / 0.125, 1e-4);
    EXPECT_NEAR(k[1 + 6 * 2], F * 0.4 * -0.3 / 0.125, 1e-4);
}

TEST_F(PassiveDirections, NoPilesNoLoad) {
    set_piles({});
    std::int32_t status = 0;
    CapVector f{1, 1, 1, 1, 1, 1};
    CAPPASSIVE(f.data(), CapVector{0, 0.5, 0, 0, 0, 0}, status);
    EXPECT_EQ(f, (CapVector{}));
}

// ---------------------------------------------------- the solver with both

TEST_F(EmbeddedCap, LinearGroupWithTheMemberConvergesToTheLumpedSolution) {
    std::vector<SpringPile> ps(4);
    const double yz[4][2] = {{-36, -36}, {-36, 36}, {36, -36}, {36, 36}};
    for (int i = 0; i < 4; ++i) {
        ps[static_cast<std::size_t>(i)].y = yz[i][0];
        ps[static_cast<std::size_t>(i)].z = yz[i][1];
        ps[static_cast<std::size_t>(i)].ka = 1e6;
        ps[static_cast<std::size_t>(i)].kl = 2e4;
        ps[static_cast<std::size_t>(i)].kt = 1e7;
        ps[static_cast<std::size_t>(i)].kr = 5e7;
        ps[static_cast<std::size_t>(i)].c = 4e5;
    }
    set_piles(ps);
    const double x0 = -36.0, L = 36.0, h = 12.0;
    member(x0, L, 3);
    // The member's springs at the origin: node j at x_j = x0 + j h with
    // weight w_j and lever arm a_j below the head; a lateral displacement
    // uy + x rz gives Fy = -E sum(w (uy + x_j rz)) and
    // Mz = -E sum(w a (uy + x_j rz)) + x0 Fy; z alike with -ry.
    const double w[4] = {6, 12, 12, 6}, a[4] = {3, 12, 24, 33};
    double sw = 0, swx = 0, swa = 0, swax = 0;
    for (int j = 0; j < 4; ++j) {
        const double x = x0 + j * h;
        sw += w[j];
        swx += w[j] * x;
        swa += w[j] * a[j];
        swax += w[j] * a[j] * x;
    }
    Mat6 K = group_stiffness();
    auto add = [&K](int i, int j, double v) { K[static_cast<std::size_t>((i - 1) + 6 * (j - 1))] += v; };
    add(2, 2, E * sw);
    add(2, 6, E * swx);
    add(6, 2, E * (swa + x0 * sw));
    add(6, 6, E * (swax + x0 * swx));
    add(3, 3, E * sw);
    add(3, 5, -E * swx);
    add(5, 3, -E * (swa + x0 * sw));
    add(5, 5, E * (swax + x0 * swx));
    const Vec6 load{2e5, 3e4, -2e4, 1e5, 4e5, -6e5};
    ASSERT_EQ(solve(load), 0);
    const Vec6 u = cap_displacement(), expect = dense_solve(K, load);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(u[i], expect[i], 1e-6 * std::fabs(expect[i])) << i;
    // The passive-resistance table: |Fy|, |Fz| of the member at u.
    CapVector f{};
    std::int32_t status = 0;
    CAPSPFORCE(f.data(), u.data(), 6, status);
    EXPECT_NE(file("results.txt").find("* PASSIVE RESISTANCE IN PILE CAP *"), std::string::npos);
    EXPECT_NEAR(f[1], -E * (sw * u[1] + swx * u[5]), 1e-6 * std::fabs(f[1]));
}

TEST_F(EmbeddedCap, OneAndEightThreadsWriteTheSameReports) {
    std::vector<SpringPile> ps(9);
    for (int i = 0; i < 9; ++i) {
        SpringPile& p = ps[static_cast<std::size_t>(i)];
        p.y = 30.0 * (i % 3 - 1);
        p.z = 30.0 * (i / 3 - 1);
        p.ka = 5e5;
        p.kl = 1e4;
        p.kt = 1e6;
        p.kr = 1e7;
        p.c = 2e5;
        p.pu = 4e4;
    }
    set_piles(ps);
    member(-24.0, 24.0, 4);
    std::string first[3];
    for (int threads : {1, 8}) {
        case_state.case_control.n_threads = threads;
        ASSERT_EQ(solve({1.5e5, 2e4, 1e4, 0, 2e5, -3e5}), 0);
        const std::string now[3] = {file("results.txt"), file("summary.txt"), file("dump.txt")};
        if (threads == 1) {
            for (int k = 0; k < 3; ++k) first[k] = now[k];
        } else {
            for (int k = 0; k < 3; ++k) EXPECT_EQ(now[k].substr(first[k].size()), first[k]) << k;
        }
    }
}

}  // namespace
}  // namespace captest
