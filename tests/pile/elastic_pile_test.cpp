// The laterally loaded pile in elastic subgrade against the beam on elastic
// foundation (long pile, constant modulus k = D ES, beta = (k / 4 EI)^(1/4)):
//   pinned head, head deflection y0:  H = k y0 / (2 beta), slope -beta y0,
//                                     largest moment e^(-pi/4) sin(pi/4) H / beta
//   fixed head, head deflection y0:   H = k y0 / beta, head moment H / (2 beta)
// and the head stiffness of a fixed-head pile (forces on the cap, so with a
// minus sign): k / beta, k / (2 beta^2), k / (2 beta^3).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "elastic_pile.h"
#include "pile/pile_response.h"
#include "pile/pile_results.h"
#include "model/case_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// What the piles are evaluated for in the test in progress.
PileJob elastic_job{};

using testing::ElasticPile;

struct Head {
    double F[6] = {};
    std::int32_t status = 0;
};

Head respond(const ElasticPile& p, double uy, double uz = 0.0, double rz = 0.0, double ry = 0.0) {
    p.install();
    Head r;
    const double h[6] = {0.0, uy, uz, 0.0, ry, rz};
    PILERESP(elastic_job, 1, r.F, h, r.status);
    return r;
}

using testing::rel;

TEST(ElasticPile, PinnedAndFixedHeadForcesConvergeAsTheSquareOfTheIncrement) {
    const double y0 = 0.5;
    for (int head : {HEAD_PINNED, HEAD_FIXED}) {
        double err[3];
        const int ns[3] = {50, 100, 200};
        for (int c = 0; c < 3; ++c) {
            ElasticPile p;
            p.n = ns[c];
            p.connection = p.connection_y = head;
            const double b = p.beta(), k = p.k();
            const Head r = respond(p, y0);
            ASSERT_EQ(r.status, 0);
            const double H = head == HEAD_PINNED ? k * y0 / (2 * b) : k * y0 / b;
            EXPECT_LT(rel(-r.F[1], H), std::pow(b * p.L / p.n, 2)) << "n " << p.n << " head " << head;
            err[c] = rel(-r.F[1], H);
            if (head == HEAD_PINNED) EXPECT_LT(std::fabs(r.F[5]), 1e-9 * H / b);  // no head moment
            else EXPECT_LT(rel(r.F[5], -H / (2 * b)), std::pow(b * p.L / p.n, 2));
            EXPECT_LT(std::fabs(r.F[2]), 1e-9 * H);  // nothing in the other plane
        }
        // O(h^2): a quarter of the increment, a sixteenth of the error.
        EXPECT_GT(err[0] / err[2], 10.0) << head;
        EXPECT_LT(err[0] / err[2], 22.0) << head;
    }
}

TEST(ElasticPile, PinnedHeadSlopeAndLargestMomentAlongThePile) {
    ElasticPile p;
    p.n = 200;
    p.install();
    ensure_pile_results();
    case_state.case_control.series_counter = 1;
    elastic_job.pass = PASS_FINAL;
    const double y0 = 0.5, b = p.beta(), k = p.k();
    Head r;
    const double h[6] = {0.0, y0, 0.0, 0.0, 0.0, 0.0};
    PILERESP(elastic_job, 1, r.F, h, r.status);
    elastic_job.pass = PASS_ITERATION;
    ASSERT_EQ(r.status, 0);
    const double H = k * y0 / (2 * b);
    const double tol = 2.0 * std::pow(b * p.L / p.n, 2);
    const auto& d = pile_distribution.value;
    EXPECT_NEAR(d(0, RC_DEFL_Y, 1), y0, 1e-12);
    EXPECT_LT(rel(d(0, RC_ROTATION_Y, 1), -b * y0), tol);
    double mmax = 0.0;
    for (int j = 0; j <= p.n; ++j) mmax = std::max(mmax, std::fabs(d(j, RC_MOMENT_Y, 1)));
    EXPECT_LT(rel(mmax, std::exp(-std::numbers::pi / 4) * std::sin(std::numbers::pi / 4) * H / b), tol);
    // The head values as stored for the reports: forces on the pile head in pile axes.
    EXPECT_LT(rel(pile_top_results.value(21, 1), H), tol);
    EXPECT_DOUBLE_EQ(pile_top_results.value(15, 1), y0);
    // One analysis in the series: maximum and minimum are that analysis.
    EXPECT_EQ(pile_top_envelope.max(21, 1), pile_top_results.value(21, 1));
    EXPECT_EQ(node_envelope.min(3, RC_MOMENT_Y, 1), d(3, RC_MOMENT_Y, 1));
}

TEST(ElasticPile, RotationalSpringBetweenPinnedAndFixed) {
    const double y0 = 0.5;
    ElasticPile pinned, fixed, soft, stiff;
    pinned.connection = pinned.connection_y = HEAD_PINNED;
    fixed.connection = fixed.connection_y = HEAD_FIXED;
    soft.connection = soft.connection_y = 3;
    soft.spring = 0.0;
    stiff.connection = stiff.connection_y = 3;
    stiff.spring = 1.0e18;
    const Head a = respond(pinned, y0), b = respond(fixed, y0), c = respond(soft, y0), d = respond(stiff, y0);
    EXPECT_NEAR(c.F[1], a.F[1], 1e-9 * std::fabs(a.F[1]));
    EXPECT_NEAR(c.F[5], a.F[5], 1e-9 * std::fabs(b.F[5]));
    EXPECT_NEAR(d.F[1], b.F[1], 1e-6 * std::fabs(b.F[1]));
    EXPECT_NEAR(d.F[5], b.F[5], 1e-6 * std::fabs(b.F[5]));
}

TEST(ElasticPile, HeadStiffnessIsTheClosedFormMatrixAndSymmetric) {
    ElasticPile p;
    p.n = 200;
    p.connection = p.connection_y = HEAD_FIXED;
    p.install();
    const double b = p.beta(), k = p.k();
    double K[36];
    const double h[6] = {};
    std::int32_t status = 0;
    PILESTIFF(elastic_job, 1, K, h, status);
    ASSERT_EQ(status, 0);
    auto at = [&](int r, int c) { return K[(c - 1) * 6 + (r - 1)]; };
    const double tol = 2.0 * std::pow(b * p.L / p.n, 2);
    EXPECT_LT(rel(at(1, 1), -p.axial_k), 1e-6);
    // A twist step of 1e-11 read off a curve through -1e8 and 1e8: rounding of ~1e-5.
    EXPECT_LT(rel(at(4, 4), -p.torsion_k), 1e-4);
    EXPECT_LT(rel(at(2, 2), -k / b), tol);
    EXPECT_LT(rel(at(3, 3), -k / b), tol);
    EXPECT_LT(rel(at(6, 6), -k / (2 * b * b * b)), tol);
    EXPECT_LT(rel(at(5, 5), -k / (2 * b * b * b)), tol);
    EXPECT_LT(rel(at(2, 6), -k / (2 * b * b)), tol);
    EXPECT_LT(rel(at(6, 2), -k / (2 * b * b)), tol);
    EXPECT_LT(rel(at(3, 5), k / (2 * b * b)), tol);
    EXPECT_LT(rel(at(5, 3), k / (2 * b * b)), tol);
    EXPECT_LT(rel(at(2, 6), at(6, 2)), tol);
    // Planes and the axial and torsional parts do not couple.
    for (auto [r, c] : {std::pair{1, 2}, {2, 3}, {2, 5}, {3, 6}, {4, 2}, {1, 6}})
        EXPECT_LT(std::fabs(at(r, c)), 1e-6 * k / b) << r << "," << c;
}

TEST(ElasticPile, PinnedConnectionTransmitsNoTorque) {
    ElasticPile p;
    p.connection = HEAD_FIXED;
    p.connection_y = HEAD_PINNED;
    p.install();
    double F[6];
    const double h[6] = {0.0, 0.0, 0.0, 1e-3, 0.0, 0.0};
    std::int32_t status = 0;
    PILERESP(elastic_job, 1, F, h, status);
    EXPECT_EQ(F[3], 0.0);
    p.connection_y = HEAD_FIXED;
    p.install();
    PILERESP(elastic_job, 1, F, h, status);
    EXPECT_NEAR(F[3], -p.torsion_k * 1e-3, 1e-6);
}

TEST(ElasticPile, AxialLoadFactorHalvesTheAxialForce) {
    ElasticPile p;
    p.install();
    derived_tables.tables.pile_table.axial_load_factor(1) = 0.5;
    double F[6];
    const double h[6] = {0.01, 0.0, 0.0, 0.0, 0.0, 0.0};
    std::int32_t status = 0;
    PILERESP(elastic_job, 1, F, h, status);
    EXPECT_NEAR(F[0], -0.5 * p.axial_k * 0.01, 1e-9);
}

}  // namespace
}  // namespace pilecap
