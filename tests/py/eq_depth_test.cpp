// Equivalent depth of a layer top: the clays' closed forms checked against
// the integral of their ultimate resistance, the stepped branches against
// the integrals worked independently in python from the same step rules.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "py/eq_depth.h"
#include "support/layers.h"

namespace pilecap::py {
namespace {

// c = 5 psi, g = 0.04 pci, D = 18 in: zr = 167.7019 in, A2 = 1.61, B = 270, R = 810.
EqDepthInputs soft(double S, int static_loading = 1, int code = 1) {
    EqDepthInputs in;
    in.criterion = code;
    in.static_loading = static_loading;
    in.S = S;
    in.D = 18.0;
    in.c = 5.0;
    in.ca = 5.0;
    in.g = 0.04;
    in.z = 100.0;
    in.J = 0.5;
    return in;
}
constexpr double ZR = 540.0 / 3.22;
constexpr double A2 = 1.61, B = 270.0, R = 810.0;
double wedge(double z) { return (A2 * z + B) * z; }  // integral of pu from 0 to z above zr

TEST(EqDepth, SoftClayIsTheDepthOfEqualIntegratedResistance) {
    // Integral of pu = (3 + g z / c + 0.5 z / D) c D over depth is (A2 z + B) z up to
    // zr, then grows by 9 c D per unit depth.
    for (double z : {0.0, 10.0, 80.0, ZR}) EXPECT_NEAR(eq_depth(soft(wedge(z)), nullptr), z, 1e-9) << z;
    for (double extra : {1.0, 10.0, 500.0})
        EXPECT_NEAR(eq_depth(soft(wedge(ZR) + R * extra), nullptr), ZR + extra, 1e-9) << extra;
}

TEST(EqDepth, SoftClayCyclicScalesTheDeepBranchOnly) {
    // Cyclic: the comparison and the linear continuation use 0.72 Fr and 0.72 R,
    // the quadratic the unreduced coefficients.
    const double k = 0.7200000286102295;
    EXPECT_NEAR(eq_depth(soft(k * wedge(ZR) + k * R * 5.0, 0), nullptr), ZR + 5.0, 1e-9);
    EXPECT_NEAR(eq_depth(soft(wedge(100.0), 0), nullptr), 100.0, 1e-9);
    const double between = 0.9 * wedge(ZR);  // above 0.72 Fr: linear from zr
    EXPECT_NEAR(eq_depth(soft(between, 0), nullptr), ZR + (between - k * wedge(ZR)) / (k * R), 1e-9);
}

TEST(EqDepth, CodesOutsideTheTableAreSoftClay) {
    for (int code : {0, 15, 99}) EXPECT_NEAR(eq_depth(soft(wedge(50.0), 1, code), nullptr), 50.0, 1e-9);
}

TEST(EqDepth, SoftClayWithJUsesItsOwnTransition) {
    // J = 0.5 reproduces code 1.
    for (int code : {13, 14}) EXPECT_NEAR(eq_depth(soft(wedge(ZR) + R, 1, code), nullptr), ZR + 1.0, 1e-9);
    // J = 1: zr = 6 c D / (c + g D) = 540 / 5.72; Fr = ((J D g + 0.25 c) zr + B) zr.
    EqDepthInputs in = soft(0.0, 1, 13);
    in.J = 1.0;
    const double zr = 540.0 / 5.72, fr = ((18.0 * 0.04 + 1.25) * zr + B) * zr;
    in.S = fr + 2.0 * R;
    EXPECT_NEAR(eq_depth(in, nullptr), zr + 2.0, 1e-9);
    in.S = wedge(20.0);  // below Fr: the code-1 quadratic
    EXPECT_NEAR(eq_depth(in, nullptr), 20.0, 1e-9);
}

TEST(EqDepth, StiffClayWithoutFreeWater) {
    // c = 10, ca = 8, g = 0.03, D = 18: zr = (90 - 24) 18 / (5 + 0.54).
    EqDepthInputs in;
    in.criterion = 3;
    in.D = 18.0;
    in.c = 10.0;
    in.ca = 8.0;
    in.g = 0.03;
    const double zr = 66.0 * 18.0 / 5.54, a2 = 2.5 + 0.27, b = 540.0, r = 1620.0;
    for (int code : {3, 10}) {
        in.criterion = code;
        in.S = (a2 * zr + b) * zr + 3.0 * r;
        EXPECT_NEAR(eq_depth(in, nullptr), zr + 3.0, 1e-9);
        in.S = (a2 * 12.0 + b) * 12.0;
        EXPECT_NEAR(eq_depth(in, nullptr), 12.0, 1e-9);
        in.static_loading = 0;  // no cyclic factor here
        EXPECT_NEAR(eq_depth(in, nullptr), 12.0, 1e-9);
        in.static_loading = 1;
    }
}

// Constant chart values, so the stepped sums can be worked by hand.
struct ConstantCharts : EqDepthCharts {
    double as = 0.5, ac = 0.3, a = 1.0;
    double clay_as(double) const override { return as; }
    double clay_ac(double) const override { return ac; }
    double chart(double, const double*, const double*) const override { return a; }
};

TEST(EqDepth, StiffClayWithFreeWaterSteps) {
    ConstantCharts charts;
    EqDepthInputs in;
    in.criterion = 2;
    in.D = 18.0;
    in.c = 10.0;
    in.ca = 8.0;
    in.g = 0.03;
    in.ground_x = 30.0;
    in.S = 2000.0;
    EXPECT_NEAR(eq_depth(in, &charts), 34.9225406778927, 1e-9);
    in.static_loading = 0;
    EXPECT_NEAR(eq_depth(in, &charts), 37.460929217229555, 1e-9);
    in.static_loading = 1;
    in.S = 1e7;  // beyond the 40 steps: linear at 11 c F D
    EXPECT_NEAR(eq_depth(in, &charts), 62999.72495225247, 1e-6);
}

// Sand of 35 degrees, D = 24 in, g = 0.036 pci, K0 = 0.4, Ka = tan^2(45 - phi/2),
// alpha = phi / 2, beta = 45 + phi / 2, T = tan^2 beta.
EqDepthInputs sand(int code, double S, int static_loading = 1) {
    EqDepthInputs in;
    const double pi = std::numbers::pi;
    in.criterion = code;
    in.static_loading = static_loading;
    in.S = S;
    in.D = 24.0;
    in.g = 0.036;
    in.phi = 35.0 * pi / 180.0;
    in.alpha = in.phi / 2.0;
    in.beta = pi / 4.0 + in.phi / 2.0;
    in.K0 = 0.4;
    in.Ka = std::pow(std::tan(pi / 4.0 - in.phi / 2.0), 2);
    in.T = std::pow(std::tan(in.beta), 2);
    in.z = 100.0;
    in.c = 2.0;
    return in;
}

TEST(EqDepth, GranularBranchesStepThenContinue) {
    ConstantCharts charts;
    struct Case {
        int code, static_loading;
        double S, ze, tol;
    } cases[] = {
        {8, 1, 500.0, 5.885740323638219, 1e-9},   {8, 0, 500.0, 12.09276254992674, 1e-9},
        {8, 1, 5000.0, 25.320157059939717, 1e-9}, {8, 0, 5000.0, 38.84106402378611, 1e-9},
        {8, 1, 2461617.8658078425 + 1000.0, 407.24798676371677, 1e-6},
        {4, 1, 300.0, 8.749414317459392, 1e-9},   {4, 1, 1e7, 2185.6249605625817, 1e-6},
        {7, 1, 3000.0, 13.925530798777944, 1e-9}, {7, 1, 1e7, 1967.9241516582017, 1e-6},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(eq_depth(sand(c.code, c.S, c.static_loading), &charts), c.ze, c.tol)
            << "code " << c.code << " S " << c.S;
}

TEST(EqDepth, NothingAboveGivesZero) {
    ConstantCharts charts;
    EXPECT_EQ(eq_depth(soft(0.0), nullptr), 0.0);
    for (int code : {4, 7, 8}) EXPECT_NEAR(eq_depth(sand(code, 0.0), &charts), 0.0, 1e-12) << code;
    for (int code : {5, 6, 9, 11, 12}) EXPECT_EQ(eq_depth(soft(1000.0, 1, code), nullptr), 0.0);
}

TEST(EqDepth, LayerWithoutStrengthGivesZeroNotNaN) {
    EqDepthInputs in = soft(100.0);
    in.c = in.ca = 0.0;
    in.g = 0.0;
    EXPECT_EQ(eq_depth(in, nullptr), 0.0);
}

}  // namespace
}  // namespace pilecap::py
