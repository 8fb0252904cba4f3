// Secant bending stiffness at a uniform curvature: the deflections
// y = phi x^2 / 2 have the second difference phi at every node exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

#include "model/input_records.h"
#include "model/moment_curvature.h"
#include "elastic_pile.h"
#include "pile/bending_stiffness.h"
#include "model/pile_nodes.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using testing::ElasticPile;

constexpr int N = 10;

void install() {
    ElasticPile p;
    p.n = N;
    p.install();
    std::int32_t status = 0;
    PILENODES<2>(1, status);
    ASSERT_EQ(status, 0);
}

SlotArray curved(double phi) {
    SlotArray y;
    const double h = property_sets.increment_length(1);
    for (int s = 1; s <= NODE_SLOTS; ++s) y(s) = 0.5 * phi * ((s - 4) * h) * ((s - 4) * h);
    return y;
}

struct Node {
    double EI;
    int flag;
};

Node secant(double phi, double P = 0.0, bool expect_ok = true) {
    SlotArray EI, y = curved(phi);
    SlotFlags flags;
    for (int s = 1; s <= NODE_SLOTS; ++s) EI(s) = 1.0e10, flags(s) = 7;
    EXPECT_EQ(EISECANT(1, 0, P, EI, y, flags), expect_ok);
    // Every real node sees the same curvature.
    for (int s = 5; s <= N + 4; ++s) EXPECT_NEAR(EI(s), EI(4), 1e-9 * EI(4));
    return {EI(N / 2 + 4), flags(N / 2 + 4)};
}

TEST(BendingStiffness, BilinearLawHoldsTheMomentCapacityBeyondYield) {
    install();
    derived_tables.tables.property_segments.mn_flag(1, 1) = 1;
    derived_tables.tables.property_segments.mnz(1, 1) = {1.0e6, 1.0e6};
    derived_tables.tables.property_segments.yield_curv_z(1, 1) = {1.0e-4, 1.0e-4};
    const struct {
        double phi, EI;
        int flag;
    } cases[] = {{0.0, 1.0e10, 0}, {5.0e-5, 1.0e10, 0}, {-5.0e-5, 1.0e10, 0}, {2.0e-4, 5.0e9, 1}, {-4.0e-4, 2.5e9, 1}};
    for (const auto& c : cases) {
        const Node n = secant(c.phi);
        EXPECT_NEAR(n.EI, c.EI, 1e-6 * c.EI) << c.phi;
        EXPECT_EQ(n.flag, c.flag) << c.phi;
    }
    // Without a specified capacity an elastic section keeps the caller's EI.
    derived_tables.tables.property_segments.mn_flag(1, 1) = 0;
    const Node n = secant(2.0e-4);
    EXPECT_EQ(n.EI, 1.0e10);
    EXPECT_EQ(n.flag, 0);
    // A capacity flag without a yield curvature: the elastic stiffness stays.
    derived_tables.tables.property_segments.mn_flag(1, 1) = 1;
    derived_tables.tables.property_segments.yield_curv_z(1, 1) = {0.0, 0.0};
    EXPECT_EQ(secant(2.0e-4).EI, 1.0e10);
}

// Set 1: curves at axial loads 0 and 1000 through (kappa, M)
// (1e-5, 1e5) (1e-4, 5e5) (1e-3, 8e5) and (1e-5, 2e5) (1e-4, 8e5) (1e-3, 1e6).
void install_curves() {
    install();
    auto& M = derived_tables.lists.moment_curvature;
    M.n_sets = M.n_user_sets = 1;
    M.sets.resize(1);
    MphiSet& set = M.sets(1);
    set.n_curves = 2;
    set.kind = 0;
    set.curves.resize(2);
    const double kappa[3] = {1e-5, 1e-4, 1e-3};
    const double m[2][3] = {{1e5, 5e5, 8e5}, {2e5, 8e5, 1e6}};
    for (int c = 1; c <= 2; ++c) {
        MphiSetCurve& cv = set.curves(c);
        cv.axial_load = (c - 1) * 1000.0;
        cv.n_points = 3;
        cv.moment.resize(3);
        cv.curvature.resize(3);
        for (int k = 1; k <= 3; ++k) cv.moment(k) = m[c - 1][k - 1], cv.curvature(k) = kappa[k - 1];
    }
    derived_tables.tables.property_segments.mphi_set_z(1, 1) = 1;
}

TEST(BendingStiffness, CurvesInterpolatedByTheAxialForce) {
    install_curves();
    const double E1 = 5555555555.555554, E2 = 9333333333.333334;  // secants at 5e-5 (worked in python)
    const struct {
        double phi, P, EI;
    } cases[] = {
        {5e-5, 500.0, 7444444444.444445},  // halfway between the curves
        {5e-5, -100.0, E1},                // below the lowest curve
        {5e-5, 2000.0, E2},                // above the highest
        {0.0, 0.0, 1e10},                  // straight: first secant M(1) / kappa(1)
        {2e-3, 0.0, 4e8},                  // past the last point the moment holds at 8e5: 8e5 / 2e-3
        {2e-3, 500.0, 4.5e8},              // both curves held (8e5, 1e6): mean moment 9e5 / 2e-3
    };
    for (const auto& c : cases) EXPECT_NEAR(secant(c.phi, c.P).EI, c.EI, 1e-9 * c.EI) << c.phi << " " << c.P;
}

TEST(BendingStiffness, CurvesWithoutACurvatureToDivideByFailThePile) {
    install_curves();
    for (int c = 1; c <= 2; ++c) derived_tables.lists.moment_curvature.sets(1).curves(c).curvature(1) = 0.0;
    derived_tables.lists.moment_curvature.sets(1).curves(1).curvature(2) = 0.0;
    derived_tables.lists.moment_curvature.sets(1).curves(1).curvature(3) = 0.0;
    const Node n = secant(0.0, 0.0, false);
    EXPECT_EQ(n.EI, 1.0e10);  // the caller's stiffness stays
}

TEST(BendingStiffness, BilinearSetAtZeroAxialForce) {
    install_curves();
    MphiSet& set = derived_tables.lists.moment_curvature.sets(1);
    set.kind = 1;
    set.curves(1).axial_load = -100.0;
    set.curves(2).axial_load = 100.0;
    set.curves(1).yield_moment(2) = 1.0e6, set.curves(1).yield_curvature(2) = 1.0e-4;
    set.curves(2).yield_moment(2) = 2.0e6, set.curves(2).yield_curvature(2) = 2.0e-4;
    // Halfway: My = 1.5e6 at 1.5e-4.
    Node n = secant(1.0e-4, 5000.0);  // the axial force plays no part
    EXPECT_NEAR(n.EI, 1.0e10, 1.0);
    EXPECT_EQ(n.flag, 0);
    n = secant(3.0e-4);
    EXPECT_NEAR(n.EI, 5.0e9, 1.0);
    EXPECT_EQ(n.flag, 1);
}

// A nonsymmetric section (first yield pair on the negative branch, second
// on the positive) from a bilinear set at zero axial force, its curves at
// axial loads -100 and +100 (halfway: t = 0.5). Negative branch: (-1e6,
// -1e-4) and (-2e6, -2e-4) give My = -1.5e6 at -1.5e-4; positive branch:
// (3e6, 2e-4) and (5e6, 4e-4) give My = 4e6 at 3e-4. The curvature keeps
// its sign, and each branch yields beyond its own pair.
TEST(BendingStiffness, NonsymmetricSectionTakesTheYieldPairOfItsBranch) {
    install_curves();
    input_records.lists.run_control.nonsymmetric_sections = 1;
    MphiSet& set = derived_tables.lists.moment_curvature.sets(1);
    set.kind = 1;
    set.curves(1).axial_load = -100.0;
    set.curves(2).axial_load = 100.0;
    set.curves(1).yield_moment(2) = -1.0e6, set.curves(1).yield_curvature(2) = -1.0e-4;
    set.curves(2).yield_moment(2) = -2.0e6, set.curves(2).yield_curvature(2) = -2.0e-4;
    set.curves(1).yield_moment(4) = 3.0e6, set.curves(1).yield_curvature(4) = 2.0e-4;
    set.curves(2).yield_moment(4) = 5.0e6, set.curves(2).yield_curvature(4) = 4.0e-4;
    const struct {
        double phi, EI;
        int flag;
    } cases[] = {
        {-1.0e-4, 1.0e10, 0},               // negative, elastic: -1.5e6 / -1.5e-4
        {-3.0e-4, 5.0e9, 1},                // beyond it: -1.5e6 / -3e-4
        {0.0, 4.0e6 / 3.0e-4, 0},           // zero takes the positive branch, elastic
        {1.0e-4, 4.0e6 / 3.0e-4, 0},        // positive, elastic
        {6.0e-4, 4.0e6 / 6.0e-4, 1},        // beyond the second yield pair
    };
    for (const auto& c : cases) {
        const Node n = secant(c.phi);
        EXPECT_NEAR(n.EI, c.EI, 1e-9 * c.EI) << c.phi;
        EXPECT_EQ(n.flag, c.flag) << c.phi;
        double EI = 1.0e10;
        std::int32_t flag = 7;
        ASSERT_TRUE(EIZEROAXIAL(1, c.phi, EI, flag));
        EXPECT_NEAR(EI, c.EI, 1e-9 * c.EI) << c.phi;
        EXPECT_EQ(flag, c.flag) << c.phi;
    }
    // Both curves on one side of zero axial force bracket it with one curve:
    // the stiffness stays as the caller gave it and no hinge is flagged.
    set.curves(1).axial_load = 50.0;
    double EI = 1.234e10;
    std::int32_t flag = 7;
    ASSERT_TRUE(EIZEROAXIAL(1, 6.0e-4, EI, flag));
    EXPECT_EQ(EI, 1.234e10);
    EXPECT_EQ(flag, 0);
    input_records.lists.run_control.nonsymmetric_sections = 0;
}

// A bilinear set at zero axial force, its curves at axial loads -100 and
// +100, ends past its last point (or, nonsymmetric, below its first) as a
// general curve does: the node is marked as beyond past the end of either
// curve that the law reads. Symmetric: ends at 3e-4 and 6e-4; nonsymmetric:
// ends at -3e-4 and -6e-4 below, 6e-4 and 8e-4 above.
TEST(BendingStiffness, BilinearSetEndsWhereItsCurvesEnd) {
    install_curves();
    MphiSet& set = derived_tables.lists.moment_curvature.sets(1);
    set.kind = 1;
    set.curves(1).axial_load = -100.0;
    set.curves(2).axial_load = 100.0;
    auto points = [&](int c, std::initializer_list<std::pair<double, double>> pts) {
        MphiSetCurve& cv = set.curves(c);
        cv.n_yield_points = static_cast<std::int32_t>(pts.size());
        int j = 0;
        for (const auto& [m, k] : pts) ++j, cv.yield_moment(j) = m, cv.yield_curvature(j) = k;
    };
    const struct {
        int nonsymmetric;
        double phi;
        bool beyond;
    } cases[] = {
        {0, 2.9e-4, false}, {0, 3.1e-4, true}, {0, 7.0e-4, true}, {0, 0.0, false},
        {1, -2.9e-4, false}, {1, -3.1e-4, true}, {1, 5.9e-4, false}, {1, 6.1e-4, true}, {1, 0.0, false},
    };
    for (const auto& c : cases) {
        input_records.lists.run_control.nonsymmetric_sections = c.nonsymmetric;
        if (c.nonsymmetric == 0) {
            points(1, {{0.0, 0.0}, {1.0e6, 1.0e-4}, {1.0e6, 3.0e-4}});
            points(2, {{0.0, 0.0}, {2.0e6, 2.0e-4}, {2.0e6, 6.0e-4}});
        } else {
            points(1, {{-1.0e6, -3.0e-4}, {-1.0e6, -1.0e-4}, {0.0, 0.0}, {3.0e6, 2.0e-4}, {3.0e6, 6.0e-4}});
            points(2, {{-2.0e6, -6.0e-4}, {-2.0e6, -2.0e-4}, {0.0, 0.0}, {5.0e6, 4.0e-4}, {5.0e6, 8.0e-4}});
        }
        double EI = 1.0e10;
        std::int32_t flag = 7;
        bool beyond = false;
        ASSERT_TRUE(EIZEROAXIAL(1, c.phi, EI, flag, &beyond));
        EXPECT_EQ(beyond, c.beyond) << c.nonsymmetric << " " << c.phi;
    }
    // One curve brackets zero axial force (both above it): its end alone.
    input_records.lists.run_control.nonsymmetric_sections = 0;
    points(1, {{0.0, 0.0}, {1.0e6, 1.0e-4}, {1.0e6, 3.0e-4}});
    set.curves(1).axial_load = 50.0;
    for (const double phi : {2.9e-4, 3.1e-4}) {
        double EI = 1.0e10;
        std::int32_t flag = 7;
        bool beyond = false;
        ASSERT_TRUE(EIZEROAXIAL(1, phi, EI, flag, &beyond));
        EXPECT_EQ(beyond, phi > 3.0e-4) << phi;
    }
}

}  // namespace
}  // namespace pilecap

namespace pilecap {
namespace {

// Both planes at once: deflections of equal curvature in y and z, the
// resultant curvature sqrt(2) times each. A round section (a circular pipe)
// with the same capacity Mn = 1e6 and yield curvature 1e-4 about both axes
// bends about the resultant; a rectangular pipe, or any section under the
// nonsymmetric option, takes each axis on its own.
TEST(BendingStiffness, RoundSectionBendsAboutItsResultantCurvature) {
    install();
    auto& g = derived_tables.tables.property_segments;
    g.mn_flag(1, 1) = 1;
    g.mnz(1, 1) = g.mny(1, 1) = {1.0e6, 1.0e6};
    g.yield_curv_z(1, 1) = g.yield_curv_y(1, 1) = {1.0e-4, 1.0e-4};
    g.section(1, 1) = 1;
    input_records.lists.n_cross_sections = 1;
    input_records.lists.cross_sections.resize(1);
    const struct {
        int shape;            // section class
        int nonsymmetric;
        double phi;           // curvature of each plane
        double EI;            // expected in both planes
        int flag;
    } cases[] = {
        {1, 0, 2.0e-4 / std::sqrt(2.0), 5.0e9, 1},                   // resultant 2e-4: Mn / 2e-4
        {1, 0, 0.5e-4, 1.0e10, 0},                                   // resultant 0.707e-4: elastic
        {1, 0, 0.8e-4, 1.0e6 / (0.8e-4 * std::sqrt(2.0)), 1},        // each axis elastic, resultant past yield
        {2, 0, 2.0e-4 / std::sqrt(2.0), 1.0e6 / (2.0e-4 / std::sqrt(2.0)), 1},  // per axis
        {2, 0, 0.8e-4, 1.0e10, 0},
        {1, 1, 0.8e-4, 1.0e10, 0},                                   // nonsymmetric option: per axis
    };
    for (const auto& c : cases) {
        input_records.lists.cross_sections(1).section_class = c.shape;
        input_records.lists.run_control.nonsymmetric_sections = c.nonsymmetric;
        SlotArray EI_y, EI_z, y = curved(c.phi);
        SlotFlags fy, fz;
        for (int s = 1; s <= NODE_SLOTS; ++s) EI_y(s) = EI_z(s) = 1.0e10, fy(s) = fz(s) = 7;
        ASSERT_TRUE(EISECANT3D(1, 0.0, EI_y, EI_z, y, y, fy, fz));
        for (int s = 4; s <= N + 4; ++s) {
            EXPECT_NEAR(EI_y(s), c.EI, 1e-9 * c.EI) << c.shape << " " << c.phi;
            EXPECT_NEAR(EI_z(s), c.EI, 1e-9 * c.EI) << c.shape << " " << c.phi;
            EXPECT_EQ(fy(s), c.flag);
            EXPECT_EQ(fz(s), c.flag);
        }
    }
    input_records.lists.run_control.nonsymmetric_sections = 0;
}

// Past the last point of a curve, and below a first point of negative
// curvature, the moment holds at that end; the node is marked as beyond.
TEST(BendingStiffness, CurveEndsHoldTheirMoment) {
    install_curves();
    MphiSetCurve& cv = derived_tables.lists.moment_curvature.sets(1).curves(1);
    const struct {
        double phi, EI;
        bool beyond;
    } cases[] = {{5e-4, (5e5 + (5e-4 - 1e-4) * (8e5 - 5e5) / 9e-4) / 5e-4, false},
                 {1e-3, 8e5 / 1e-3, false},
                 {4e-3, 8e5 / 4e-3, true}};
    for (const auto& c : cases) {
        double secant = 0.0;
        bool beyond = false;
        ASSERT_TRUE(mphi_secant(1, 1, c.phi, 1.0e10, secant, &beyond));
        EXPECT_NEAR(secant, c.EI, 1e-9 * c.EI) << c.phi;
        EXPECT_EQ(beyond, c.beyond) << c.phi;
    }
    // A curve that starts at a negative curvature: below it, M(1) held.
    cv.curvature(1) = -1e-4;
    cv.moment(1) = -4e5;
    double secant = 0.0;
    bool beyond = false;
    ASSERT_TRUE(mphi_secant(1, 1, -5e-4, 1.0e10, secant, &beyond));
    EXPECT_NEAR(secant, -4e5 / -5e-4, 1.0);
    EXPECT_TRUE(beyond);
    // EISECANT names the shallowest node past the end.
    SlotArray EI, y = curved(4e-3);
    SlotFlags flags;
    std::int32_t first = 0;
    EISECANT(1, 0, 0.0, EI, y, flags, &first);
    EXPECT_EQ(first, 4);
}

}  // namespace
}  // namespace pilecap
