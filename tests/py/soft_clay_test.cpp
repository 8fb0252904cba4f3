// Soft clay p-y curves against values worked by hand from the curve's
// formulas, the classic published ratios, and the curve's invariants.
#include <gtest/gtest.h>

#include <cmath>

#include "py/py_frame.h"
#include "py/soft_clay.h"
#include "support/layers.h"

namespace pilecap::py {
namespace {

// c = 5 psi, average unit weight 0.04 pci, D = 18 in, e50 = 0.02, at a depth
// used of 60 in: y50 = 0.9 in, Np = 3 + 0.48 + 1.6667 = 5.14667,
// pu = 463.2 lb/in, zr = 540 / 3.22 = 167.7019 in.
SoftClaySoil base_soil(SoftClayKind kind = SoftClayKind::plain, int static_loading = 1) {
    SoftClaySoil s;
    s.kind = kind;
    s.c = 5.0;
    s.g = 0.04;
    s.D = 18.0;
    s.e50 = 0.02;
    s.J = 0.5;
    s.zeq = 60.0;
    s.static_loading = static_loading;
    return s;
}

TEST(SoftClay, CurveConstantsByHand) {
    SoftClayCurve c = soft_clay_curve(base_soil());
    EXPECT_DOUBLE_EQ(c.y50, 0.9);
    EXPECT_NEAR(c.pu, 463.2, 1e-9);
    EXPECT_NEAR(c.zr, 167.70186335403727, 1e-9);
    EXPECT_NEAR(c.pc, 333.50401325225835, 1e-9);
    EXPECT_NEAR(c.pz, 119.32032474136355, 1e-9);
    // Secant of the cube-root law at 1e-14: 0.5 pu (1e-14 / y50)^(1/3) / 1e-14.
    EXPECT_NEAR(c.es0 / 516802567380.9163, 1.0, 1e-7);
}

// The SI twin of the soil above (c in kPa, g in kN/m3, D and zeq in m)
// builds the same curve: its secant at the minimum deflection, which the
// pile takes at rest, is the English one in kPa (1 psi = 6.894757293168361
// kPa), since the minimum deflection is 1e-14 in in both. At 1e-14 m it
// would be 39.37^(2/3) = 11.57 times stiffer.
TEST(SoftClay, SecantAtRestOfTheSiTwinIsTheEnglishOneConverted) {
    constexpr double PSI_KPA = 6.894757293168361, PCI_KNM3 = 271.44713752631344, IN_M = 0.0254;
    for (SoftClayKind kind : {SoftClayKind::plain, SoftClayKind::user_j}) {
        const SoftClaySoil en = base_soil(kind);
        SoftClaySoil si = en;
        si.c = en.c * PSI_KPA;
        si.g = en.g * PCI_KNM3;
        si.D = en.D * IN_M;
        si.zeq = en.zeq * IN_M;
        si.y_min = min_deflection(2);
        EXPECT_DOUBLE_EQ(si.y_min, 1e-14 * IN_M);
        const SoftClayCurve ce = soft_clay_curve(en), cs = soft_clay_curve(si);
        EXPECT_NEAR(cs.es0 / (516802567380.9163 * PSI_KPA), 1.0, 1e-7);
        EXPECT_NEAR(cs.es0 / (ce.es0 * PSI_KPA), 1.0, 1e-12);
        // Below the minimum deflection both take that modulus.
        double p = 0.0, es = 0.0;
        soft_clay_small(cs, 0.0, p, es);
        EXPECT_EQ(es, cs.es0);
    }
}

struct PointCase {
    int static_loading;
    double y;
    double p;
};

TEST(SoftClay, StaticAndCyclicPointsByHand) {
    const PointCase cases[] = {
        {1, 0.45, 183.82104055216286},  // 0.5 pu (0.5)^(1/3)
        {1, 0.9, 231.6},                // half of pu at y50
        {1, 2.7, 334.0250041286553},    // 0.5 pu 3^(1/3)
        {1, 5.4, 420.84513679076963},
        {1, 7.3, 463.2},                // beyond 8 y50: pu
        {1, 10.8, 463.2},
        {0, 2.7, 334.0250041286553},    // cyclic follows the static law to 3 y50
        {0, 8.1, 226.41216899681098},   // halfway from pc at 3 y50 to pz at 15 y50
        {0, 13.5, 119.32032474136355},  // pz at 15 y50
        {0, 20.0, 119.32032474136355},  // stays at pz
    };
    for (const PointCase& pc : cases) {
        SoftClayCurve c = soft_clay_curve(base_soil(SoftClayKind::plain, pc.static_loading));
        EXPECT_NEAR(soft_clay_p(c, pc.y), pc.p, 1e-9 * pc.p) << "static " << pc.static_loading << " y " << pc.y;
    }
}

TEST(SoftClay, CyclicBelowTransitionDepthStaysAtReducedUltimate) {
    SoftClaySoil s = base_soil(SoftClayKind::plain, 0);
    s.zeq = 200.0;  // Np = 10.16 capped at 9: pu = 9 c D = 810, pc = 583.2
    SoftClayCurve c = soft_clay_curve(s);
    EXPECT_NEAR(c.pu, 810.0, 1e-9);
    for (double y : {2.8, 5.0, 13.5, 50.0}) EXPECT_NEAR(soft_clay_p(c, y), 583.2000231742859, 1e-9);
}

TEST(SoftClay, CyclicAtGroundFallsToZero) {
    SoftClaySoil s = base_soil(SoftClayKind::plain, 0);
    s.zeq = 0.0;
    SoftClayCurve c = soft_clay_curve(s);
    EXPECT_NEAR(soft_clay_p(c, 15.0 * c.y50), 0.0, 1e-12);
    EXPECT_NEAR(soft_clay_p(c, 9.0 * c.y50), 0.5 * c.pc, 1e-9);
}

TEST(SoftClay, BearingFactorFromThreeToNine) {
    // c = 1000 psf, no unit weight, D = 24 in: Np = 3 + 0.5 z / D.
    const double c_psi = 1000.0 / 144.0, D = 24.0;
    const double cases[][2] = {{0.0, 3.0}, {6.0 * D, 6.0}, {12.0 * D, 9.0}, {20.0 * D, 9.0}};
    for (auto& cs : cases) {
        SoftClaySoil s;
        s.c = c_psi;
        s.g = 0.0;
        s.D = D;
        s.e50 = 0.01;
        s.zeq = cs[0];
        EXPECT_NEAR(soft_clay_curve(s).pu, cs[1] * c_psi * D, 1e-9) << "z " << cs[0];
    }
}

TEST(SoftClay, FollowsTheClassicCurveRatios) {
    // The published soft-clay curve: p / pu = 0.5 at y50, about 0.72 at 3 y50,
    // 1.0 at 8 y50 and beyond.
    SoftClayCurve c = soft_clay_curve(base_soil());
    EXPECT_NEAR(soft_clay_p(c, c.y50) / c.pu, 0.5, 1e-12);
    EXPECT_NEAR(soft_clay_p(c, 3.0 * c.y50) / c.pu, 0.72, 2e-3);
    EXPECT_NEAR(soft_clay_p(c, 8.0 * c.y50) / c.pu, 1.0, 1e-7);
    EXPECT_DOUBLE_EQ(soft_clay_p(c, 8.0 * c.y50 * (1 + 1e-12)), c.pu);
}

TEST(SoftClay, InvariantsOverDeflection) {
    for (int st : {1, 0}) {
        SoftClayCurve c = soft_clay_curve(base_soil(SoftClayKind::plain, st));
        double p_small = 0.0, es_small = 0.0;
        soft_clay_small(c, 0.0, p_small, es_small);
        EXPECT_EQ(p_small, 0.0);
        EXPECT_EQ(es_small, c.es0);
        double prev = 0.0;
        for (double y = 1e-14; y < 100.0; y *= 1.3) {
            const double p = soft_clay_p(c, y);
            if (st == 1) {
                EXPECT_GE(p, prev) << y;  // grows up to pu
                EXPECT_LE(p, c.pu * (1.0 + 3e-8)) << y;
                if (y > 8.0 * c.y50) {
                    EXPECT_EQ(p, c.pu);
                }
            } else if (y <= 3.0 * c.y50) {
                EXPECT_GE(p, prev) << y;
            }
            prev = p;
        }
    }
}

TEST(SoftClay, UserJOfZeroHasNoWedgeTerm) {
    SoftClaySoil s = base_soil(SoftClayKind::user_j);
    s.J = 0.0;
    SoftClayCurve c = soft_clay_curve(s);
    EXPECT_NEAR(c.zr, 750.0, 1e-9);           // 6 c / g
    EXPECT_NEAR(c.pu, 3.48 * 5.0 * 18.0, 1e-9);  // Np = 3 + g z / c
}

TEST(SoftClay, InitialModulusLineCapsTheCurve) {
    SoftClaySoil s = base_soil(SoftClayKind::initial_k);
    s.k = 100.0;  // k zeq = 6000 lb/in^2
    SoftClayCurve c = soft_clay_curve(s);
    EXPECT_DOUBLE_EQ(c.kz, 6000.0);
    EXPECT_NEAR(soft_clay_p(c, 1e-3), 6.0, 1e-12);                // the line governs
    EXPECT_NEAR(soft_clay_p(c, 0.5), 190.39157102659007, 1e-9);    // the curve governs
    double p = 0.0, es = 0.0;
    soft_clay_small(c, 1e-15, p, es);
    EXPECT_DOUBLE_EQ(es, 6000.0);
    EXPECT_NEAR(p, 6e-12, 1e-24);
    s.k = 1e12;  // a large k leaves the curve unchanged
    SoftClayCurve big = soft_clay_curve(s);
    SoftClayCurve plain = soft_clay_curve(base_soil());
    for (double y : {1e-6, 0.1, 1.0, 5.0, 9.0}) EXPECT_EQ(soft_clay_p(big, y), soft_clay_p(plain, y));
}

TEST(SoftClay, NoCohesionGivesAFlatZeroCurve) {
    SoftClaySoil s = base_soil(SoftClayKind::plain, 0);
    s.c = 0.0;
    s.g = 0.0;
    SoftClayCurve c = soft_clay_curve(s);
    EXPECT_EQ(c.pu, 0.0);
    EXPECT_EQ(c.zr, s.D);
    EXPECT_EQ(c.es0, 0.0);
    for (double y : {1e-10, 1.0, 5.0, 100.0}) EXPECT_EQ(soft_clay_p(c, y), 0.0);
}

TEST(SoftClay, DefaultPointsSpanToNearTenY50) {
    SoftClayCurve c = soft_clay_curve(base_soil());
    EXPECT_EQ(soft_clay_default_y(c, 1), 0.0);
    EXPECT_DOUBLE_EQ(soft_clay_default_y(c, 13), 4.0 * c.y50);
    EXPECT_DOUBLE_EQ(soft_clay_default_y(c, 16), 8.0 * c.y50);
    EXPECT_NEAR(soft_clay_default_y(c, 17), 9.6 * c.y50, 1e-6);
}

}  // namespace
}  // namespace pilecap::py
