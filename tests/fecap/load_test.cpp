// The load vector: each kind of load sums to its closed-form total, the
// load factor, the small-value rule, edge loads along any side of a turned
// element, and the vector operations.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "fecap/load_vector.h"
#include "plate_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

class PlateLoads : public test::PlateFiles {
protected:
    PlateModel m;
    PlateSolution s;
    ElementWork w;
    std::int32_t status = 0;
    void prepare(PlateModel model) {
        m = std::move(model);
        size_plate_solution(s, m);
        SLABGAUSS(w, m.NGAUS);
        m.TINI = 0.0;
        m.TEND = 1.0;
        s.TCUR = 1.0;
    }
    // Assembled nodal vector of the element right-hand sides.
    std::vector<double> nodal() {
        std::vector<double> v(static_cast<std::size_t>(6 * m.NPOIN), 0.0);
        SLABSCATTER(m, s.element_rhs.data.data(), v.data());
        return v;
    }
    double total(int d) {
        double sum = 0;
        for (int k = 1; k <= s.element_rhs.size(); ++k)
            if ((k - 1) % 6 == d - 1) sum += s.element_rhs(k);
        return sum;
    }
};

TEST_F(PlateLoads, NodalLoadOnANodeOfFourElementsEntersOnce) {
    PlateModel mm = test::rect_mesh(2, 2, 2.0, 2.0);
    mm.NNLOD = 1;
    mm.nodal_load_nodes.resize(1);
    mm.nodal_load_values.resize(6, 1);
    mm.nodal_load_nodes(1) = 11;  // the centre node
    mm.nodal_load_values(3, 1) = -7.5;
    mm.nodal_load_values(4, 1) = 2.0;
    prepare(mm);
    SLABLOADVEC(m, s, w, status);
    const std::vector<double> v = nodal();
    EXPECT_EQ(v[6 * 10 + 2], -7.5);
    EXPECT_EQ(v[6 * 10 + 3], 2.0);
    EXPECT_EQ(total(3), -7.5);
    // It goes through element 1, where node 11 is the third corner.
    EXPECT_EQ(s.element_rhs(6 * 2 + 3), -7.5);
}

TEST_F(PlateLoads, DistributedLoadAddsUpToLoadTimesArea) {
    PlateModel mm = test::rect_mesh(2, 3, 3.0, 4.5);
    mm.NDLOD = 2;
    mm.dist_load_elements.resize(2);
    mm.dist_load_values.resize(6, 2);
    mm.dist_load_elements(1) = 1;
    mm.dist_load_elements(2) = 6;
    mm.dist_load_values(3, 1) = 4.0;
    mm.dist_load_values(3, 2) = 4.0;
    mm.dist_load_values(1, 2) = -2.0;
    prepare(mm);
    SLABLOADVEC(m, s, w, status);
    const double area = 1.5 * 1.5;
    EXPECT_NEAR(total(3), 8.0 * area, 1e-12);
    EXPECT_NEAR(total(1), -2.0 * area, 1e-12);
    // Serendipity consistent loads: corners -1/12 and mid-sides 1/3 of the
    // total (to the single-precision Gauss abscissae).
    EXPECT_NEAR(s.element_rhs(3), -4.0 * area / 12, 1e-7);
    EXPECT_NEAR(s.element_rhs(6 * 4 + 3), 4.0 * area / 3, 1e-7);
}

TEST_F(PlateLoads, ConcentratedLoadAtACornerLandsOnThatNode) {
    PlateModel mm = test::rect_mesh(1, 1, 2.0, 2.0);
    mm.NCLOD = 1;
    mm.conc_load_points.resize(2, 1);
    mm.conc_load_values.resize(6, 1);
    mm.conc_load_elements.resize(1);
    mm.conc_load_elements(1) = 1;
    mm.conc_load_points(1, 1) = 1.0;  // natural coordinates of corner 3
    mm.conc_load_points(2, 1) = 1.0;
    mm.conc_load_values(3, 1) = -100.0;
    prepare(mm);
    SLABLOADVEC(m, s, w, status);
    for (int k = 1; k <= 48; ++k) EXPECT_EQ(s.element_rhs(k), k == 6 * 2 + 3 ? -100.0 : 0.0) << k;
}

TEST_F(PlateLoads, LoadFactorAndSmallValueRule) {
    PlateModel mm = test::rect_mesh(1, 1, 2.0, 2.0);
    mm.NNLOD = 2;
    mm.nodal_load_nodes.resize(2);
    mm.nodal_load_values.resize(6, 2);
    mm.nodal_load_nodes(1) = 1;
    mm.nodal_load_nodes(2) = 3;
    mm.nodal_load_values(3, 1) = 10.0;
    mm.nodal_load_values(3, 2) = 1e-20;
    prepare(mm);
    m.TINI = 0.5;
    m.TEND = 2.5;
    s.TCUR = 0.5 + 0.25;  // the first step of DT = 0.25: f = 0.25 / 2
    SLABLOADVEC(m, s, w, status);
    EXPECT_EQ(s.element_rhs(3), 10.0 * 0.125);
    EXPECT_EQ(s.element_rhs(6 + 3), 1e-20 * 0.125);
    SLABVECFILL(s.element_rhs.data.data(), s.element_rhs.size(), 0.0);
    s.TCUR = 0.5 + 2e-12;  // 1e-20 at f = 1e-12 is skipped
    SLABLOADVEC(m, s, w, status);
    EXPECT_EQ(s.element_rhs(6 + 3), 0.0);
    EXPECT_GT(s.element_rhs(3), 0.0);
    SLABVECFILL(s.element_rhs.data.data(), s.element_rhs.size(), 0.0);
    s.TCUR = 2.5;
    SLABLOADVEC(m, s, w, status);
    EXPECT_EQ(s.element_rhs(3), 10.0);
    SLABVECFILL(s.element_rhs.data.data(), s.element_rhs.size(), 0.0);
    m.TEND = m.TINI;  // no span: the full load
    s.TCUR = 7.0;
    SLABLOADVEC(m, s, w, status);
    EXPECT_EQ(s.element_rhs(3), 10.0);
}

struct EdgeCase {
    int side;
    int degrees;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << "side " << c.side << ", " << c.degrees << " degrees"; }

class EdgeLoads : public PlateLoads, public ::testing::WithParamInterface<EdgeCase> {};

// A trapezoid whose four sides differ in length, turned about a point away
// from the origin: a uniform load q along any side adds up to q times that
// side's length times the load factor, 0.1 in a first step of a tenth, as
// every other load does.
TEST_P(EdgeLoads, UniformLoadAddsUpToLoadTimesSideLength) {
    const EdgeCase c = GetParam();
    PlateModel mm = test::sized_model(8, 1, 8);
    const double angle = c.degrees * std::numbers::pi / 180, cs = std::cos(angle), sn = std::sin(angle);
    const double cx[4] = {0.0, 3.0, 2.5, 0.5}, cy[4] = {0.0, 0.0, 2.0, 1.5};
    double x[8], y[8];
    for (int i = 0; i < 4; ++i) {
        x[i] = cx[i], y[i] = cy[i];
        x[i + 4] = (cx[i] + cx[(i + 1) % 4]) / 2, y[i + 4] = (cy[i] + cy[(i + 1) % 4]) / 2;
    }
    for (int i = 0; i < 8; ++i) {
        mm.node_coords(1, i + 1) = 10.0 + cs * x[i] - sn * y[i];
        mm.node_coords(2, i + 1) = -4.0 + sn * x[i] + cs * y[i];
        mm.element_nodes(i + 1, 1) = i + 1;
    }
    mm.NELOD = 1;
    mm.edge_load_ids.resize(3, 1);
    mm.edge_load_values.resize(3, 1);
    mm.edge_load_ids(1, 1) = 1;
    mm.edge_load_ids(2, 1) = c.side;
    mm.edge_load_ids(3, 1) = 3;
    for (int k = 1; k <= 3; ++k) mm.edge_load_values(k, 1) = 2.5;
    prepare(mm);
    s.TCUR = 0.1;
    SLABLOADVEC(m, s, w, status);
    const int a = c.side - 1, b = c.side % 4;
    const double length = std::hypot(cx[b] - cx[a], cy[b] - cy[a]);
    EXPECT_NEAR(total(3), 0.1 * 2.5 * length, 1e-12);
    // Quadratic side: the end nodes get 1/6 and the mid-side node 2/3 (to
    // the single-precision Gauss abscissae).
    EXPECT_NEAR(s.element_rhs(6 * (c.side + 3) + 3), 0.1 * 2.5 * length * 2 / 3, 1e-8 * length);
    EXPECT_NEAR(s.element_rhs(6 * a + 3), 0.1 * 2.5 * length / 6, 1e-8 * length);
}

INSTANTIATE_TEST_SUITE_P(Sides, EdgeLoads,
                         ::testing::Values(EdgeCase{1, 0}, EdgeCase{2, 0}, EdgeCase{3, 0}, EdgeCase{4, 0},
                                           EdgeCase{1, 90}, EdgeCase{2, 37}, EdgeCase{3, -120}, EdgeCase{4, 200}),
                         [](const auto& info) {
                             const int d = info.param.degrees;
                             return "Side" + std::to_string(info.param.side) + "_Turned" + (d < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(d));
                         });

TEST(PlateVectors, NormsIgnoreATrailingPartialNode) {
    const double v[14] = {3, 4, 0, 1, 2, 2, 0, 0, 12, 0, 0, 0, 99, 99};
    double t = -1, r = -1;
    SLABNORMS(v, t, r, 14);
    EXPECT_DOUBLE_EQ(t, 13.0);
    EXPECT_DOUBLE_EQ(r, 3.0);
    SLABNORMS(v, t, r, 5);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(r, 0.0);
}

TEST(PlateVectors, FillAndAdd) {
    double a[3] = {1, 2, 3};
    const double b[3] = {10, 20, 30};
    SLABVECADD(a, b, 2);
    EXPECT_EQ(a[0], 11);
    EXPECT_EQ(a[1], 22);
    EXPECT_EQ(a[2], 3);
    SLABVECFILL(a, 0, 5.0);
    EXPECT_EQ(a[0], 11);
    SLABVECFILL(a, 3, 0.0);
    EXPECT_EQ(a[2], 0.0);
}

}  // namespace
}  // namespace pilecap
