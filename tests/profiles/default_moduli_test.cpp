// Default k and e50 rules at their range breakpoints. Expected values are the
// tabulated constants; the polynomial values were worked by hand in python.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "profiles/default_moduli.h"
#include "profiles/soil_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// The modulus functions take the friction angle in radians, while the case tables list degrees, so
// each call converts with this.
double rad(double deg) { return deg * std::numbers::pi / 180.0; }

// The rules are given in psi and pci; SI takes them converted exactly.
using testing::PCI_KN_M3;
using testing::PSI_KPA;
// Just above and just below a bound of c (a few ulps do not decide).
double above(double x) { return x * (1.0 + 1e-12); }
double below(double x) { return x * (1.0 - 1e-12); }

// Units code 1 means psi and pci, 2 means kPa and kN/m3. Loading 1 selects the static modulus and
// 0 the lower cyclic one, as the ks and kc checks in ModulusUsedAtProfilePoint show.
struct ClayCase {
    double c;
    std::int32_t units, loading;
    double expected;
};

TEST(DefaultModuli, ClayModulusAtRangeBounds) {
    // Steps lie at r, 2r and 4r, and a cohesion exactly on a bound belongs to the upper range:
    // static k is 250 at r - 1e-9 and 500 at r. The literal 27.77777862548828 in the table is 4r.
    const double r = 6.94444465637207, rs = r * PSI_KPA;
    const ClayCase cases[] = {
        {0.0, 1, 0, 100.0},          {r - 1e-9, 1, 1, 250.0},
        {r, 1, 0, 200.0},            {r, 1, 1, 500.0},
        {2 * r, 1, 0, 400.0},        {4 * r - 1e-9, 1, 1, 1000.0},
        {27.77777862548828, 1, 0, 800.0}, {27.77777862548828, 1, 1, 2000.0},
        {below(rs), 2, 0, 100.0 * PCI_KN_M3}, {above(rs), 2, 1, 500.0 * PCI_KN_M3},
        {above(2 * rs), 2, 0, 400.0 * PCI_KN_M3}, {above(4 * rs), 2, 1, 2000.0 * PCI_KN_M3},
        {below(4 * rs), 2, 1, 1000.0 * PCI_KN_M3},
        // unknown loading code or unit system: k stays as passed in (-7)
        {10.0, 1, 2, -7.0},          {10.0, 3, 1, -7.0},
    };
    // k is seeded again for every case, so a result left over from the previous case cannot pass
    // for an untouched one.
    for (const auto& t : cases) {
        double k = -7.0;
        KCLAYDEF(t.c, k, t.units, t.loading);
        EXPECT_DOUBLE_EQ(k, t.expected) << "c=" << t.c << " units=" << t.units << " loading=" << t.loading;
    }
}

TEST(DefaultModuli, CPhiModulusAddsSandPart) {
    // The expected value is the clay modulus for c plus a sand part that depends on phi and gamma
    // but not on loading. With c = 10 static clay gives 500, and phi = 40 at the submerged weight
    // 0.04 adds 125, which makes 625. An angle of exactly 30 degrees still takes the lowest sand
    // part.
    struct Case { double gamma, c, phi_deg; std::int32_t units, loading; double expected; };
    const Case cases[] = {
        {0.05, 0.0, 30.0, 1, 1, 275.0},            // 250 + 25
        {0.05, 0.0, 30.0001, 1, 1, 340.0},         // 250 + 90
        {0.045, 0.0, 30.0001, 1, 0, 160.0},        // 100 + 60 (submerged)
        {0.05, 0.0, 36.0, 1, 0, 190.0},            // 100 + 90
        {0.04, 10.0, 40.0, 1, 1, 625.0},           // 500 + 125
        {0.05, 30.0, 40.0, 1, 0, 1025.0},          // 800 + 225
        // SI: the water table is at 0.045 pci = 12.215 kN/m3 (12.22 is above it)
        {13.0, 0.0, 20.0, 2, 1, (250.0 + 25.0) * PCI_KN_M3},
        {12.22, 0.0, 20.0, 2, 1, (250.0 + 25.0) * PCI_KN_M3},
        {12.2, 0.0, 33.0, 2, 0, (100.0 + 60.0) * PCI_KN_M3},
        {13.0, 0.0, 45.0, 2, 0, (100.0 + 225.0) * PCI_KN_M3},
    };
    for (const auto& t : cases) {
        double k = 0.0;
        KCPHIDEF(t.gamma, t.c, rad(t.phi_deg), k, t.units, t.loading);
        EXPECT_NEAR(k, t.expected, 1e-14 * t.expected) << "phi=" << t.phi_deg << " gamma=" << t.gamma;
    }
    // An unknown unit code must leave k at the value passed in.
    double k = 3.0;
    KCPHIDEF(0.05, 1.0, rad(30.0), k, 3, 1);
    EXPECT_EQ(k, 3.0);
}

TEST(DefaultModuli, ApiSandModulusBranches) {
    struct Case { double phi_deg, gamma; std::int32_t units; double expected; };
    // Angle in degrees below which k falls in proportion to phi: at 20 degrees and 0.04 pci it is
    // 10.2067 x 20 / 27.6423, about 7.385.
    const double t = 27.64229965209961;
    const Case cases[] = {
        {45.0, 0.05, 1, 394.71300145983696},         // polynomial above the water table
        {45.0, 0.04, 1, 228.76559343375266},         // polynomial, submerged
        {45.5, 0.05, 1, 394.7129821777344},          // constant above 45 degrees
        {45.5, 0.04, 1, 228.76556396484375},
        {20.0, 0.04, 1, 10.20672607421875 * 20.0 / t},
        {20.0, 0.05, 1, 10.206787109375 * 20.0 / t},
        {35.0, 13.0, 2, 142.5270034968853 * PCI_KN_M3},
        {35.0, 12.2, 2, 85.6161468680948 * PCI_KN_M3},  // submerged polynomial
        {50.0, 12.0, 2, 228.76556396484375 * PCI_KN_M3},
        {50.0, 13.0, 2, 394.7129821777344 * PCI_KN_M3},
    };
    for (const auto& c : cases) {
        double k = -1.0;
        KAPISANDDEF(rad(c.phi_deg), c.gamma, k, c.units);
        // The tolerance must stay tight. The polynomial at 45 degrees and the constant above it
        // differ only by about 2e-5 in 394.713, a relative 5e-8, so a looser check could not tell
        // the two branches apart.
        EXPECT_NEAR(k, c.expected, 1e-12 * std::fabs(c.expected)) << "phi=" << c.phi_deg;
    }
    double k = -1.0;
    KAPISANDDEF(rad(35.0), 0.05, k, 3);
    EXPECT_EQ(k, -1.0);
}

TEST(DefaultModuli, SoftAndStiffClayStrain) {
    // Half the lowest stiff-clay bound. The soft-clay strain steps at r, 2r and 8r; the 4r case
    // checks that nothing changes in between.
    const double r = 3.472222328186035, rs = r * PSI_KPA;
    struct Case { double c; std::int32_t units; double expected; };
    const Case soft[] = {
        {0.0, 1, 0.019999999552965164},  {r, 1, 0.009999999776482582},
        {2 * r, 1, 0.004999999888241291}, {4 * r, 1, 0.004999999888241291},
        {8 * r - 1e-9, 1, 0.004999999888241291}, {8 * r, 1, 0.004000000189989805},
        {below(rs), 2, 0.019999999552965164}, {above(rs), 2, 0.009999999776482582},
        {above(8 * rs), 2, 0.004000000189989805},
        {100.0, 0, 0.0010000000474974513}, {0.0, 3, 0.0010000000474974513},
    };
    for (const auto& t : soft) {
        double e = -1.0;
        E50SOFTDEF(t.c, e, t.units);
        // Exact comparison works because the expected decimals are single-precision constants
        // widened to double, such as 0.02 held as 0.019999999552965164. An unknown unit code gives
        // 0.001 here whatever the cohesion, unlike the stiff rule below, which leaves e alone.
        EXPECT_EQ(e, t.expected) << "c=" << t.c << " units=" << t.units;
    }
    const double s = 6.94444465637207;
    const Case stiff[] = {
        {s - 1e-9, 1, 0.010999999940395355}, {s, 1, 0.007000000216066837},
        {2 * s, 1, 0.004999999888241291},   {4 * s, 1, 0.004000000189989805},
        {above(s * PSI_KPA), 2, 0.007000000216066837}, {below(s * PSI_KPA), 2, 0.010999999940395355},
        {1.0, 3, -1.0},
    };
    for (const auto& t : stiff) {
        double e = -1.0;
        E50STIFFDEF(t.c, e, t.units);
        EXPECT_EQ(e, t.expected) << "c=" << t.c;
    }
}

TEST(DefaultModuli, StrainByCriterion) {
    for (std::int32_t code = 0; code <= 15; ++code) {
        double e = -1.0;
        // Cohesion 1 psi is below the first bound of both rules, so the result shows which one
        // ran: 0.02 for soft, 0.011 for stiff. Codes with neither rule keep the -1.
        E50CRITDEF(1.0, e, code, 1);
        const bool soft = code == 1 || code == 7 || code == 13 || code == 14;
        const bool stiff = code == 2 || code == 3 || code == 10;
        const double expected =
            soft ? 0.019999999552965164 : (stiff ? 0.010999999940395355 : -1.0);
        EXPECT_EQ(e, expected) << "criterion " << code;
    }
}

TEST(DefaultModuli, ModulusUsedAtProfilePoint) {
    double ks, kc;
    // Starting both flags at -1 shows that the call writes them even when the answer is 0.
    std::int32_t est = -1, cyc = -1;
    // given k wins whatever the criterion
    KUSED(1.0, 0.5, 0.05, 300.0, ks, kc, 1, 2, est, cyc);
    EXPECT_EQ(ks, 300.0); EXPECT_EQ(kc, 300.0); EXPECT_EQ(est, 0); EXPECT_EQ(cyc, 0);
    // sand: API static default, cyclic stays at the given 0
    KUSED(0.0, rad(50.0), 0.05, 0.0, ks, kc, 1, 4, est, cyc);
    EXPECT_EQ(ks, 394.7129821777344); EXPECT_EQ(kc, 0.0); EXPECT_EQ(est, 1); EXPECT_EQ(cyc, 0);
    KUSED(0.0, rad(50.0), 0.04, 0.0, ks, kc, 1, 8, est, cyc);
    EXPECT_EQ(ks, 228.76556396484375); EXPECT_EQ(cyc, 0);
    // soft clay: no k default, flag still set
    KUSED(5.0, 0.0, 0.05, 0.0, ks, kc, 1, 1, est, cyc);
    // ks held 228.77 from the call before, so the 0 here is written by this call and not left
    // over.
    EXPECT_EQ(ks, 0.0); EXPECT_EQ(kc, 0.0); EXPECT_EQ(est, 1); EXPECT_EQ(cyc, 0);
    // stiff clay codes: static and cyclic clay values
    for (std::int32_t code : {2, 10, 14}) {
        // A negative given k counts as not given, just like 0. Cohesion 10 lies between 6.94 and
        // 13.89 psi, hence 500 static and 200 cyclic.
        KUSED(10.0, 0.0, 0.05, -3.0, ks, kc, 1, code, est, cyc);
        EXPECT_EQ(ks, 500.0); EXPECT_EQ(kc, 200.0); EXPECT_EQ(est, 1); EXPECT_EQ(cyc, 1);
    }
    // silt: c-phi values
    KUSED(0.0, rad(30.0), 0.05, 0.0, ks, kc, 1, 7, est, cyc);
    // Zero cohesion gives 250 static and 100 cyclic, and phi = 30 adds 25 to both.
    EXPECT_EQ(ks, 275.0); EXPECT_EQ(kc, 125.0); EXPECT_EQ(cyc, 1);
}

TEST(DefaultModuli, StrainUsedAtProfilePoint) {
    double e;
    std::int32_t est = -1;
    for (std::int32_t code = 1; code <= 14; ++code) {
        // A positive given strain wins for every criterion; at this cohesion the soft and stiff
        // defaults would both be 0.004, so a default taken by mistake would show.
        E50USED(100.0, 0.007, e, 1, code, est);
        EXPECT_EQ(e, 0.007); EXPECT_EQ(est, 0);
    }
    E50USED(0.0, 0.0, e, 1, 1, est);
    EXPECT_EQ(e, 0.019999999552965164); EXPECT_EQ(est, 1);
    E50USED(0.0, 0.0, e, 1, 3, est);
    EXPECT_EQ(e, 0.010999999940395355); EXPECT_EQ(est, 1);
    E50USED(0.0, 0.0, e, 1, 4, est);
    // Criterion 4 has no default strain, so the given 0 comes back, replacing the 0.011 of the
    // call before, and the flag is still set.
    EXPECT_EQ(e, 0.0); EXPECT_EQ(est, 1);
}

}  // namespace
}  // namespace pilecap
