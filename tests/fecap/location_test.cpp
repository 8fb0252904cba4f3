// Point location: natural coordinates of points in axis-aligned, shared,
// boundary, quarter-turned and rotated elements.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "fecap/point_location.h"
#include "plate_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct Located {
    std::int32_t element;
    double xi, eta;
};

std::vector<Located> locate(const PlateModel& m, std::vector<std::pair<double, double>> pts) {
    const int n = static_cast<int>(pts.size());
    Mat1<double> points;
    points.resize(2, n);
    Vec1<std::int32_t> elements;
    elements.resize(n);
    for (int k = 1; k <= n; ++k) points(1, k) = pts[k - 1].first, points(2, k) = pts[k - 1].second;
    ElementWork w;
    SLABLOCATE(w, m, n, points, elements);
    std::vector<Located> out;
    for (int k = 1; k <= n; ++k) out.push_back({elements(k), points(1, k), points(2, k)});
    return out;
}

TEST(PlateLocate, CentreOfAnAxisAlignedElementIsZeroZero) {
    const PlateModel m = test::rect_mesh(2, 1, 4.0, 1.5);
    const auto r = locate(m, {{3.0, 0.75}});
    EXPECT_EQ(r[0].element, 2);
    EXPECT_EQ(r[0].xi, 0.0);
    EXPECT_EQ(r[0].eta, 0.0);
}

TEST(PlateLocate, InteriorPointsOfARegularMesh) {
    const PlateModel m = test::rect_mesh(3, 2, 6.0, 4.0);
    const auto r = locate(m, {{0.5, 0.5}, {5.0, 3.0}, {2.5, 1.25}});
    EXPECT_EQ(r[0].element, 1);
    EXPECT_NEAR(r[0].xi, -0.5, 1e-12);
    EXPECT_NEAR(r[0].eta, -0.5, 1e-12);
    EXPECT_EQ(r[1].element, 6);
    EXPECT_NEAR(r[1].xi, 0.0, 1e-12);
    EXPECT_NEAR(r[1].eta, 0.0, 1e-12);
    EXPECT_EQ(r[2].element, 2);
    EXPECT_NEAR(r[2].xi, -0.5, 1e-12);
    EXPECT_NEAR(r[2].eta, 0.25, 1e-12);
}

TEST(PlateLocate, SharedCornerGoesToTheLowestElement) {
    const PlateModel m = test::rect_mesh(2, 2, 2.0, 2.0);
    const auto r = locate(m, {{1.0, 1.0}});
    EXPECT_EQ(r[0].element, 1);
    EXPECT_NEAR(r[0].xi, 1.0, 1e-12);
    EXPECT_NEAR(r[0].eta, 1.0, 1e-12);
}

// A point a double's rounding off a corner that four elements share (as
// the corner of a mesh written in inches lies, where the same mesh in metres
// has it exactly) goes to the lowest element whichever side its last bits
// fall on.
TEST(PlateLocate, SharedCornerOffByARoundingGoesToTheLowestElement) {
    const PlateModel m = test::rect_mesh(2, 2, 2.0, 2.0);
    const double up = 1.0 + 4e-16, down = 1.0 - 4e-16;
    const auto r = locate(m, {{up, up}, {up, down}, {down, up}, {down, down}});
    for (const auto& p : r) {
        EXPECT_EQ(p.element, 1);
        EXPECT_NEAR(p.xi, 1.0, 1e-12);
        EXPECT_NEAR(p.eta, 1.0, 1e-12);
    }
}

// The boundary is inside; a point a rounding error outside (1e-9 of the
// half side) is brought onto it; one 1e-5 outside is in no element.
TEST(PlateLocate, BoundaryIsInsideAPointARoundingErrorOutsideIsOnItAndOneFurtherOutIsNot) {
    const PlateModel m = test::rect_mesh(1, 1, 2.0, 2.0);
    const auto r = locate(m, {{0.0, 1.0}, {2.0, 2.0}, {2.0 + 1e-5, 1.0}, {1.0, -1e-5}, {2.0 + 1e-9, 2.0 + 1e-9},
                              {-1e-9, 0.5}});
    EXPECT_EQ(r[0].element, 1);
    EXPECT_EQ(r[0].xi, -1.0);
    EXPECT_EQ(r[1].element, 1);
    EXPECT_EQ(r[2].element, 0);
    EXPECT_EQ(r[2].xi, 2.0 + 1e-5);  // an unlocated point keeps its x, y
    EXPECT_EQ(r[3].element, 0);
    EXPECT_EQ(r[4].element, 1);
    EXPECT_EQ(r[4].xi, 1.0);
    EXPECT_EQ(r[4].eta, 1.0);
    EXPECT_EQ(r[5].element, 1);
    EXPECT_EQ(r[5].xi, -1.0);
    EXPECT_NEAR(r[5].eta, -0.5, 1e-12);
}

// A point a rounding error beyond the side that two elements share lies
// inside the second element: it goes there, not onto the first one's side.
TEST(PlateLocate, APointJustAcrossASharedSideGoesToTheElementThatHoldsIt) {
    const PlateModel m = test::rect_mesh(2, 1, 4.0, 2.0);
    const auto r = locate(m, {{2.0 + 1e-9, 1.0}, {2.0, 1.0}});
    EXPECT_EQ(r[0].element, 2);
    EXPECT_NEAR(r[0].xi, -1.0 + 1e-9, 1e-12);
    EXPECT_EQ(r[1].element, 1);  // on the side itself: the first element
    EXPECT_NEAR(r[1].xi, 1.0, 1e-12);
}

TEST(PlateLocate, EmptyListChangesNothing) {
    const PlateModel m = test::rect_mesh(1, 1, 2.0, 2.0);
    EXPECT_TRUE(locate(m, {}).empty());
}

// The mesh of rect_mesh turned by `angle` about (cx, cy).
PlateModel rotated(PlateModel m, double angle, double cx, double cy) {
    const double c = std::cos(angle), s = std::sin(angle);
    for (int n = 1; n <= m.NPOIN; ++n) {
        const double x = m.node_coords(1, n) - cx, y = m.node_coords(2, n) - cy;
        m.node_coords(1, n) = cx + c * x - s * y;
        m.node_coords(2, n) = cy + s * x + c * y;
    }
    return m;
}

TEST(PlateLocate, QuarterTurnedElementsHoldTheirPoints) {
    // Local xi runs along global y: dx/dxi is 0 everywhere.
    const PlateModel m = rotated(test::rect_mesh(2, 1, 2.0, 1.0), std::numbers::pi / 2, 0.0, 0.0);
    const auto r = locate(m, {{-0.5, 0.5}, {-0.25, 1.5}, {-0.5, 1.0}});
    EXPECT_EQ(r[0].element, 1);
    EXPECT_NEAR(r[0].xi, 0.0, 1e-12);
    EXPECT_NEAR(r[0].eta, 0.0, 1e-12);
    EXPECT_EQ(r[1].element, 2);
    EXPECT_NEAR(r[1].xi, 0.0, 1e-12);
    EXPECT_NEAR(r[1].eta, -0.5, 1e-12);
    EXPECT_EQ(r[2].element, 1);
    EXPECT_NEAR(r[2].xi, 1.0, 1e-12);
}

class RotatedElements : public ::testing::TestWithParam<int> {};

// One element turned by a random angle; points on its centre lines (xi = 0
// or eta = 0) and elsewhere inside are found with their natural coordinates.
TEST_P(RotatedElements, HoldPointsOnTheirCentreLines) {
    std::mt19937 gen(static_cast<unsigned>(GetParam()));
    std::uniform_real_distribution<double> angle(-std::numbers::pi, std::numbers::pi), nat(-0.95, 0.95);
    const double a = 3.0, b = 2.0;
    const PlateModel m = rotated(test::rect_mesh(1, 1, a, b, 1000, 0.25, 0.1, 5.0, -2.0), angle(gen), 6.0, -1.0);
    ElementWork w;
    load_element_coords(w, m, 1);
    const std::pair<double, double> nats[] = {{0.0, nat(gen)}, {nat(gen), 0.0}, {0.0, 0.0}, {nat(gen), nat(gen)}};
    for (const auto& [xi, eta] : nats) {
        SLABSHAPE(w, xi, eta, 8);
        double x = 0, y = 0;
        for (int i = 0; i < 8; ++i) x += w.shape[i] * w.elem_coords[2 * i], y += w.shape[i] * w.elem_coords[2 * i + 1];
        const auto r = locate(m, {{x, y}});
        EXPECT_EQ(r[0].element, 1) << "xi " << xi << " eta " << eta;
        EXPECT_NEAR(r[0].xi, xi, 1e-9);
        EXPECT_NEAR(r[0].eta, eta, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RotatedElements, ::testing::Range(1, 21),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace pilecap
