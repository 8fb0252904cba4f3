// The flat-shell element against closed forms: shape functions, the Gauss
// rule, the Jacobian of a square, rigid-body modes, constant-strain and
// constant-curvature fields worked by hand from D and B, a membrane patch
// test and the stop on a clockwise element.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fecap/shell_element.h"
#include "plate_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using test::PlateFiles;

constexpr double NS[9] = {-1, 1, 1, -1, 0, 1, 0, -1, 0};
constexpr double NT[9] = {-1, -1, 1, 1, -1, 0, 1, 0, 0};

TEST(PlateGauss, RulesAreTheSinglePrecisionConstantsWidened) {
    ElementWork w;
    SLABGAUSS(w, 1);
    EXPECT_EQ(w.gauss_pos[0], 0.0);
    EXPECT_TRUE(std::signbit(w.gauss_pos[0]));
    EXPECT_EQ(w.gauss_weight[0], 2.0);
    SLABGAUSS(w, 2);
    EXPECT_EQ(w.gauss_pos[0], -0.5773502588272095);
    EXPECT_EQ(w.gauss_pos[1], 0.5773502588272095);
    EXPECT_EQ(w.gauss_weight[0], 1.0);
    EXPECT_EQ(w.gauss_weight[1], 1.0);
    SLABGAUSS(w, 3);
    EXPECT_EQ(w.gauss_pos[0], -0.7745966911315918);
    EXPECT_EQ(w.gauss_pos[1], 0.0);
    EXPECT_EQ(w.gauss_pos[2], 0.7745966911315918);
    EXPECT_EQ(w.gauss_weight[0], 0.5555555820465088);
    EXPECT_EQ(w.gauss_weight[1], 0.8888888955116272);
    EXPECT_EQ(w.gauss_weight[2], 0.5555555820465088);
}

struct ShapeCase {
    int nnode;
    double s, t;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.nnode << " nodes at s = " << c.s << ", t = " << c.t; }

class ShapeFunctions : public ::testing::TestWithParam<ShapeCase> {};

// Sum of N is 1, sum of N times a node coordinate reproduces the
// coordinate, the derivatives of those sums are 0 and 1, and the
// derivatives agree with central differences of the values.
TEST_P(ShapeFunctions, PartitionOfUnityLinearCompletenessAndDerivatives) {
    const ShapeCase c = GetParam();
    ElementWork w;
    SLABSHAPE(w, c.s, c.t, c.nnode);
    double sum = 0, xs = 0, ts = 0, d_sum_s = 0, d_sum_t = 0, dxs_s = 0, dts_t = 0, dxs_t = 0;
    for (int i = 0; i < c.nnode; ++i) {
        sum += w.shape[i];
        xs += w.shape[i] * NS[i];
        ts += w.shape[i] * NT[i];
        d_sum_s += w.local_deriv[2 * i];
        d_sum_t += w.local_deriv[2 * i + 1];
        dxs_s += w.local_deriv[2 * i] * NS[i];
        dxs_t += w.local_deriv[2 * i + 1] * NS[i];
        dts_t += w.local_deriv[2 * i + 1] * NT[i];
    }
    EXPECT_NEAR(sum, 1.0, 1e-14);
    EXPECT_NEAR(xs, c.s, 1e-14);
    EXPECT_NEAR(ts, c.t, 1e-14);
    EXPECT_NEAR(d_sum_s, 0.0, 1e-14);
    EXPECT_NEAR(d_sum_t, 0.0, 1e-14);
    EXPECT_NEAR(dxs_s, 1.0, 1e-14);
    EXPECT_NEAR(dxs_t, 0.0, 1e-14);
    EXPECT_NEAR(dts_t, 1.0, 1e-14);
    const double h = 1e-6;
    ElementWork a, b;
    for (int i = 0; i < c.nnode; ++i) {
        SLABSHAPE(a, c.s + h, c.t, c.nnode);
        SLABSHAPE(b, c.s - h, c.t, c.nnode);
        EXPECT_NEAR(w.local_deriv[2 * i], (a.shape[i] - b.shape[i]) / (2 * h), 1e-8) << "node " << i + 1;
        SLABSHAPE(a, c.s, c.t + h, c.nnode);
        SLABSHAPE(b, c.s, c.t - h, c.nnode);
        EXPECT_NEAR(w.local_deriv[2 * i + 1], (a.shape[i] - b.shape[i]) / (2 * h), 1e-8) << "node " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, ShapeFunctions,
    ::testing::Values(ShapeCase{4, 0.0, 0.0}, ShapeCase{4, 0.3, -0.7}, ShapeCase{8, 0.0, 0.0},
                      ShapeCase{8, 0.3, -0.7}, ShapeCase{8, -0.9, 0.45}, ShapeCase{9, 0.0, 0.0},
                      ShapeCase{9, 0.3, -0.7}, ShapeCase{9, 1.0, 0.2}),
    [](const auto& info) {
        const ShapeCase c = info.param;
        auto f = [](double v) {
            std::string s = std::to_string(static_cast<int>(std::lround(v * 100)));
            return s[0] == '-' ? "m" + s.substr(1) : s;
        };
        return "N" + std::to_string(c.nnode) + "_s" + f(c.s) + "_t" + f(c.t);
    });

TEST(PlateShape, EachFunctionIsOneAtItsNodeAndZeroAtTheOthers) {
    for (int nnode : {4, 8, 9}) {
        ElementWork w;
        for (int j = 0; j < nnode; ++j) {
            SLABSHAPE(w, NS[j], NT[j], nnode);
            for (int i = 0; i < nnode; ++i)
                EXPECT_NEAR(w.shape[i], i == j ? 1.0 : 0.0, 1e-15) << nnode << " nodes, N" << i + 1 << " at node " << j + 1;
        }
    }
}

TEST(PlateShape, EightNodeValuesAtTheCentreAndAtTheLastGaussPoint) {
    ElementWork w;
    SLABSHAPE(w, 0.0, 0.0, 8);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(w.shape[i], -0.25);
    for (int i = 4; i < 8; ++i) EXPECT_DOUBLE_EQ(w.shape[i], 0.5);
    const double g = 0.5773502588272095;
    SLABSHAPE(w, g, g, 8);
    EXPECT_NEAR(w.shape[1], -1.0 / 6.0, 1e-8);  // (1 - g^2) / 4 with the single-precision g
    EXPECT_NEAR(w.shape[3], -1.0 / 6.0, 1e-8);
    EXPECT_GT(w.shape[2], 0.0);
    EXPECT_LT(w.shape[0], 0.0);
    for (int i = 4; i < 8; ++i) EXPECT_GT(w.shape[i], 0.0);
}

TEST(PlateShape, OtherNodeCountsWriteNothing) {
    ElementWork w;
    w.shape.fill(7.0);
    SLABSHAPE(w, 0.1, 0.2, 5);
    for (double v : w.shape) EXPECT_EQ(v, 7.0);
}

// Element displacements (6 per node) from a function of the node's x, y.
template <class F>
std::vector<double> field(const PlateModel& m, int e, F f) {
    std::vector<double> u(static_cast<std::size_t>(m.NEVAB));
    for (int i = 1; i <= m.NNODE; ++i) {
        const int n = m.element_nodes(i, e);
        const std::array<double, 6> v = f(m.node_coords(1, n), m.node_coords(2, n));
        for (int d = 0; d < 6; ++d) u[static_cast<std::size_t>(6 * (i - 1) + d)] = v[static_cast<std::size_t>(d)];
    }
    return u;
}

std::vector<double> times(const std::vector<double>& K, const std::vector<double>& u) {
    const std::size_t n = u.size();
    std::vector<double> f(n, 0.0);
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = 0; c < n; ++c) f[r] += K[r * n + c] * u[c];
    return f;
}

double max_abs(const std::vector<double>& v) {
    double big = 0;
    for (double x : v) big = std::max(big, std::fabs(x));
    return big;
}

// One distorted (but convex) eight-node element with straight sides moved
// off the square, mid-side nodes at the middle of the sides; or a
// parallelogram, whose map is affine, so that quadratic fields of x and y
// lie in the span of the shape functions.
PlateModel distorted_element(double E = 1000.0, double nu = 0.25, double t = 0.1, bool parallelogram = false) {
    PlateModel m = test::sized_model(8, 1, 8);
    double cx[4] = {0.0, 2.0, 2.4, -0.3}, cy[4] = {0.0, 0.3, 1.8, 1.5};
    if (parallelogram) cx[2] = 2.5, cx[3] = 0.5;
    for (int i = 0; i < 4; ++i) {
        m.node_coords(1, i + 1) = cx[i];
        m.node_coords(2, i + 1) = cy[i];
        m.node_coords(1, i + 5) = (cx[i] + cx[(i + 1) % 4]) / 2;
        m.node_coords(2, i + 5) = (cy[i] + cy[(i + 1) % 4]) / 2;
    }
    for (int i = 1; i <= 8; ++i) m.element_nodes(i, 1) = i;
    m.element_material(1) = 1;
    m.material_props(1, 1) = E;
    m.material_props(2, 1) = nu;
    m.material_props(3, 1) = t;
    return m;
}

std::vector<double> stiffness(PlateModel& m, ElementWork& w, int e = 1) {
    SLABGAUSS(w, m.NGAUS);
    std::vector<double> K(static_cast<std::size_t>(m.NEVAB * m.NEVAB));
    std::int32_t status = 0;
    element_stiffness(w, m, e, K.data(), status);
    EXPECT_EQ(status, 0);
    return K;
}

class PlateElement : public PlateFiles {};

TEST_F(PlateElement, SquareJacobianAreaAndPolarMoment) {
    const double a = 2.5;
    PlateModel m = test::rect_mesh(1, 1, a, a);
    ElementWork w;
    SLABGAUSS(w, 2);
    load_element_coords(w, m, 1);
    double area = 0, polar = 0;
    int k = 0;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            double det = 0;
            std::int32_t status = 0;
            SLABSHAPE(w, w.gauss_pos[i], w.gauss_pos[j], 8);
            JACOB2(w, 8, 1, det, ++k, status);
            ASSERT_EQ(status, 0);
            EXPECT_NEAR(det, a * a / 4, 1e-14);
            const double dA = det * w.gauss_weight[i] * w.gauss_weight[j];
            area += dA;
            const double dx = w.gauss_coords[2 * (k - 1)] - a / 2, dy = w.gauss_coords[2 * (k - 1) + 1] - a / 2;
            polar += dA * (dx * dx + dy * dy);
        }
    EXPECT_NEAR(area, a * a, 1e-13);
    EXPECT_NEAR(polar / (a * a * a * a / 6), 1.0, 1e-7);
}

TEST_F(PlateElement, OnePointRuleGivesFourTimesTheDeterminant) {
    PlateModel m = test::rect_mesh(1, 1, 2.0, 2.0);
    ElementWork w;
    SLABGAUSS(w, 1);
    load_element_coords(w, m, 1);
    SLABSHAPE(w, w.gauss_pos[0], w.gauss_pos[0], 8);
    double det = 0;
    std::int32_t status = 0;
    JACOB2(w, 8, 1, det, 1, status);
    EXPECT_DOUBLE_EQ(det * w.gauss_weight[0] * w.gauss_weight[0], 4.0);
}

TEST_F(PlateElement, MatrixIsSymmetric) {
    PlateModel m = distorted_element();
    ElementWork w;
    const std::vector<double> K = stiffness(m, w);
    const int n = m.NEVAB;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < r; ++c) EXPECT_EQ(K[r * n + c], K[c * n + r]) << r << "," << c;
}

struct RigidMode {
    const char* name;
    std::array<double, 6> (*f)(double, double);
};

// The case as a failing test and the list of tests show it.
void PrintTo(const RigidMode& c, std::ostream* os) { *os << c.name; }

class RigidModes : public PlateFiles, public ::testing::WithParamInterface<RigidMode> {};

// A rigid movement of the plate stores no energy: K u is zero (relative to
// the size of K u for a unit displacement of one node).
TEST_P(RigidModes, GiveNoForce) {
    for (int nnode_case = 0; nnode_case < 1; ++nnode_case) {
        PlateModel m = distorted_element();
        ElementWork w;
        const std::vector<double> K = stiffness(m, w);
        const std::vector<double> f = times(K, field(m, 1, GetParam().f));
        double scale = 0;
        for (double v : K) scale = std::max(scale, std::fabs(v));
        EXPECT_LT(max_abs(f), 1e-12 * scale) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plate, RigidModes,
    ::testing::Values(
        RigidMode{"TranslationX", [](double, double) { return std::array<double, 6>{1, 0, 0, 0, 0, 0}; }},
        RigidMode{"TranslationY", [](double, double) { return std::array<double, 6>{0, 1, 0, 0, 0, 0}; }},
        RigidMode{"InPlaneRotation",
                  [](double x, double y) { return std::array<double, 6>{-0.01 * y, 0.01 * x, 0, 0, 0, 0}; }},
        RigidMode{"TranslationZ", [](double, double) { return std::array<double, 6>{0, 0, 1, 0, 0, 0}; }},
        RigidMode{"TiltAlongX", [](double x, double) { return std::array<double, 6>{0, 0, 0.02 * x, 0.02, 0, 0}; }},
        RigidMode{"TiltAlongY", [](double, double y) { return std::array<double, 6>{0, 0, 0.03 * y, 0, 0.03, 0}; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The eight stress resultants at Gauss point k, from the stress matrices
// the element keeps (membrane from u, v; plate from w and the rotations).
std::array<double, 8> stresses(const ElementWork& w, int nnode, const std::vector<double>& u, int k) {
    std::array<double, 8> s{};
    for (int r = 1; r <= 3; ++r)
        for (int i = 1; i <= nnode; ++i)
            for (int c = 1; c <= 2; ++c)
                s[r - 1] += w.gauss_db_membrane[(k - 1) * 54 + (2 * (i - 1) + c - 1) * 3 + r - 1] * u[6 * (i - 1) + c - 1];
    for (int r = 1; r <= 5; ++r)
        for (int i = 1; i <= nnode; ++i)
            for (int c = 1; c <= 3; ++c)
                s[2 + r] += w.gauss_db_plate[(k - 1) * 135 + (3 * (i - 1) + c - 1) * 5 + r - 1] * u[6 * (i - 1) + 1 + c];
    return s;
}

// E = 1000, nu = 0.25: c = E / (1 - nu^2) = 1066.667. Strains 0.001, 0.002
// and shear 0.003 give sxx = c (0.001 + 0.25 * 0.002) = 1.6, syy = c (0.25 *
// 0.001 + 0.002) = 2.4, sxy = c (1 - nu) / 2 * 0.003 = 1.2.
TEST_F(PlateElement, ConstantMembraneStrainGivesConstantStressAtEveryGaussPoint) {
    PlateModel m = distorted_element();
    ElementWork w;
    stiffness(m, w);
    const auto u = field(m, 1, [](double x, double y) {
        return std::array<double, 6>{0.001 * x + 0.003 * y, 0.002 * y, 0, 0, 0, 0};
    });
    for (int k = 1; k <= 4; ++k) {
        const auto s = stresses(w, 8, u, k);
        EXPECT_NEAR(s[0], 1.6, 1e-12);
        EXPECT_NEAR(s[1], 2.4, 1e-12);
        EXPECT_NEAR(s[2], 1.2, 1e-12);
        for (int r = 3; r < 8; ++r) EXPECT_NEAR(s[r], 0.0, 1e-12);
    }
}

// theta1 = -(a x + c y / 2), theta2 = -(b y + c x / 2), w = -(a x^2 + b y^2 +
// c x y) / 2 give the curvatures (a, b, c) and no shear strain. E = 1000, nu
// = 0.25, t = 0.1: Db = E t^3 / (12 (1 - nu^2)) = 0.0888889; a = 2, b = 1, c
// = 0.5: Mx = Db (a + nu b) = 0.2, My = Db (nu a + b) = 0.1333333, Mxy = Db
// (1 - nu) c / 2 = 0.0166667.
TEST_F(PlateElement, ConstantCurvatureGivesConstantMomentsAndNoShear) {
    PlateModel m = distorted_element(1000.0, 0.25, 0.1, true);
    ElementWork w;
    stiffness(m, w);
    const double a = 2, b = 1, c = 0.5;
    const auto u = field(m, 1, [&](double x, double y) {
        return std::array<double, 6>{0, 0, -(a * x * x + b * y * y + c * x * y) / 2, -(a * x + c * y / 2),
                                     -(b * y + c * x / 2), 0};
    });
    const double Db = 1000.0 * 0.001 / (12 * (1 - 0.0625));
    for (int k = 1; k <= 4; ++k) {
        const auto s = stresses(w, 8, u, k);
        EXPECT_NEAR(s[3], Db * (a + 0.25 * b), 1e-12);
        EXPECT_NEAR(s[4], Db * (0.25 * a + b), 1e-12);
        EXPECT_NEAR(s[5], Db * 0.75 * c / 2, 1e-12);
        EXPECT_NEAR(s[6], 0.0, 1e-12);
        EXPECT_NEAR(s[7], 0.0, 1e-12);
        for (int r = 0; r < 3; ++r) EXPECT_NEAR(s[r], 0.0, 1e-12);
    }
}

// Membrane patch test: a patch of four distorted elements whose boundary
// nodes follow a linear displacement field; the interior node, solved for
// with the assembled stiffness, takes the same linear field.
TEST_F(PlateElement, MembranePatchTestReproducesALinearField) {
    PlateModel m = test::rect_mesh(2, 2, 2.0, 2.0);
    const int centre = 11;  // the full-row node in the middle of the patch
    ASSERT_DOUBLE_EQ(m.node_coords(1, centre), 1.0);
    ASSERT_DOUBLE_EQ(m.node_coords(2, centre), 1.0);
    // Move the centre node and the mid-side nodes next to it off the grid,
    // keeping the sides straight.
    m.node_coords(1, centre) = 1.2;
    m.node_coords(2, centre) = 0.85;
    for (int n = 1; n <= m.NPOIN; ++n) {
        const double x = m.node_coords(1, n), y = m.node_coords(2, n);
        if (n == centre) continue;
        if (x == 1.0 && y == 0.5) m.node_coords(1, n) = 1.1, m.node_coords(2, n) = 0.425;
        if (x == 1.0 && y == 1.5) m.node_coords(1, n) = 1.1, m.node_coords(2, n) = 1.425;
        if (x == 0.5 && y == 1.0) m.node_coords(1, n) = 0.6, m.node_coords(2, n) = 0.925;
        if (x == 1.5 && y == 1.0) m.node_coords(1, n) = 1.6, m.node_coords(2, n) = 0.925;
    }
    ElementWork w;
    SLABGAUSS(w, 2);
    const int nd = 2 * m.NPOIN;  // membrane unknowns u, v
    std::vector<double> K(static_cast<std::size_t>(nd * nd), 0.0);
    for (int e = 1; e <= m.NELEM; ++e) {
        std::vector<double> Ke(static_cast<std::size_t>(m.NEVAB * m.NEVAB));
        std::int32_t status = 0;
        element_stiffness(w, m, e, Ke.data(), status);
        ASSERT_EQ(status, 0);
        for (int i = 1; i <= 8; ++i)
            for (int j = 1; j <= 8; ++j)
                for (int a = 1; a <= 2; ++a)
                    for (int b = 1; b <= 2; ++b) {
                        const int r = 2 * (m.element_nodes(i, e) - 1) + a - 1, c = 2 * (m.element_nodes(j, e) - 1) + b - 1;
                        K[r * nd + c] += Ke[(6 * (i - 1) + a - 1) * m.NEVAB + 6 * (j - 1) + b - 1];
                    }
    }
    auto exact = [](double x, double y, int a) { return a == 1 ? 0.01 + 0.002 * x - 0.001 * y : -0.02 + 0.0015 * x + 0.003 * y; };
    // Interior unknowns: every node not on the patch boundary.
    std::vector<int> inner;
    for (int n = 1; n <= m.NPOIN; ++n) {
        const double x = m.node_coords(1, n), y = m.node_coords(2, n);
        if (x > 1e-9 && x < 2 - 1e-9 && y > 1e-9 && y < 2 - 1e-9) inner.push_back(n);
    }
    ASSERT_EQ(inner.size(), 5u);
    const int ni = 2 * static_cast<int>(inner.size());
    std::vector<double> A(static_cast<std::size_t>(ni * ni)), rhs(static_cast<std::size_t>(ni), 0.0);
    auto is_inner = [&](int n) { return std::find(inner.begin(), inner.end(), n) != inner.end(); };
    for (int p = 0; p < ni; ++p) {
        const int r = 2 * (inner[p / 2] - 1) + p % 2;
        for (int q = 0; q < ni; ++q) A[p * ni + q] = K[r * nd + 2 * (inner[q / 2] - 1) + q % 2];
        for (int n = 1; n <= m.NPOIN; ++n) {
            if (is_inner(n)) continue;
            for (int b = 1; b <= 2; ++b)
                rhs[p] -= K[r * nd + 2 * (n - 1) + b - 1] * exact(m.node_coords(1, n), m.node_coords(2, n), b);
        }
    }
    const std::vector<double> u = test::dense_solve(A, rhs);
    for (int p = 0; p < ni; ++p) {
        const int n = inner[p / 2];
        EXPECT_NEAR(u[p], exact(m.node_coords(1, n), m.node_coords(2, n), p % 2 + 1), 1e-12) << "node " << n;
    }
}

TEST_F(PlateElement, ClockwiseElementStopsWithItsMessageAndStatus) {
    PlateModel m = test::rect_mesh(1, 1, 1.0, 1.0);
    // Reverse the node order: corners 1, 4, 3, 2 and mid-sides 8, 7, 6, 5.
    const int order[8] = {1, 4, 3, 2, 8, 7, 6, 5};
    int nodes[8];
    for (int i = 0; i < 8; ++i) nodes[i] = m.element_nodes(order[i], 1);
    for (int i = 0; i < 8; ++i) m.element_nodes(i + 1, 1) = nodes[i];
    ElementWork w;
    SLABGAUSS(w, 2);
    std::vector<double> K(48 * 48);
    std::int32_t status = 0;
    element_stiffness(w, m, 1, K.data(), status);
    EXPECT_EQ(status, ST_PLATE_NEGATIVE_AREA);
    EXPECT_EQ(listing(),
              "\n\n PROGRAM HALTED IN SUBROUTINE JACOB2\n            ZERO OR NEGATIVE AREA\n"
              "           ELEMENT NUMBER     1\n");
}

}  // namespace
}  // namespace pilecap
