// The twelve solves of a pile's head stiffness read the soil moduli and the
// bending stiffness along the pile from the tables once: the stiffness must
// be the bits of the central differences of responses computed one by one,
// and a pile whose two planes bend differently must keep each plane's own
// stiffness (the closed form of the beam on elastic foundation, per plane).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "elastic_pile.h"
#include "pile/pile_response.h"
#include "support/layers.h"

namespace pilecap::gathered_solves {
namespace {

using pilecap::testing::ElasticPile;

// Central differences of single responses, with the steps of the head stiffness.
void stiffness_by_hand(const double* head, double* K) {
    double step[6];
    stiffness_steps(run_control.units_system, head, false, step);
    for (int j = 0; j < 6; ++j) {
        double plus[6], minus[6], copy[6];
        std::int32_t status = 0;
        for (int c = 0; c < 6; ++c) copy[c] = head[c];
        copy[j] = head[j] + step[j];
        PILERESP(ITERATION_JOB, 1, plus, copy, status);
        copy[j] = head[j] - step[j];
        PILERESP(ITERATION_JOB, 1, minus, copy, status);
        ASSERT_EQ(status, 0);
        for (int r = 0; r < 6; ++r) K[j * 6 + r] = (plus[r] - minus[r]) / step[j] * 0.5;
    }
}

TEST(GatheredSolves, HeadStiffnessIsTheBitsOfSingleResponses) {
    for (int head : {HEAD_FIXED, HEAD_PINNED}) {
        ElasticPile p;
        p.connection = p.connection_y = head;
        p.install();
        const double h[6] = {0.01, 0.2, -0.1, 0.0, 1.0e-4, -2.0e-4};
        double K[36], by_hand[36];
        std::int32_t status = 0;
        PILESTIFF(ITERATION_JOB, 1, K, h, status);
        ASSERT_EQ(status, 0);
        stiffness_by_hand(h, by_hand);
        EXPECT_EQ(std::memcmp(K, by_hand, sizeof K), 0) << "head connection " << head;
    }
}

TEST(GatheredSolves, PlanesOfDifferentStiffnessKeepTheirOwn) {
    ElasticPile p;
    p.n = 200;
    p.connection = p.connection_y = HEAD_FIXED;
    p.install();
    // Bending about y four times as stiff as about z: plane z (deflection
    // along z) is the stiffer one.
    const double EI_z = p.EI, EI_y = 4.0 * p.EI;
    derived_tables.tables.property_segments.eiy(1, 1) = {EI_y, EI_y};
    derived_tables.tables.property_segments.iy(1, 1) = {EI_y / 29.0e6, EI_y / 29.0e6};
    const double k = p.k();
    const double beta_y = std::pow(k / (4.0 * EI_z), 0.25), beta_z = std::pow(k / (4.0 * EI_y), 0.25);
    double K[36];
    const double h[6] = {};
    std::int32_t status = 0;
    PILESTIFF(ITERATION_JOB, 1, K, h, status);
    ASSERT_EQ(status, 0);
    auto at = [&](int r, int c) { return K[(c - 1) * 6 + (r - 1)]; };
    auto rel = [](double a, double b) { return std::fabs(a - b) / std::fabs(b); };
    const double tol = 2.0 * std::pow(beta_y * p.L / p.n, 2);
    // Fixed head on a long beam: lateral 4 EI beta^3 = k / beta, rotational k / (2 beta^3).
    EXPECT_LT(rel(at(2, 2), -k / beta_y), tol);
    EXPECT_LT(rel(at(3, 3), -k / beta_z), tol);
    EXPECT_LT(rel(at(6, 6), -k / (2 * beta_y * beta_y * beta_y)), tol);
    EXPECT_LT(rel(at(5, 5), -k / (2 * beta_z * beta_z * beta_z)), tol);
    // The ratio of the lateral stiffnesses is (EI_y / EI_z)^(1/4).
    EXPECT_LT(rel(at(3, 3) / at(2, 2), std::sqrt(2.0)), tol);
}

}  // namespace
}  // namespace pilecap::gathered_solves
