// Estimated side friction and tip resistance, worked by hand from the rules
// (alpha and beta methods, bearing factor bands, the stiff-clay tip rule).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "model/run_status.h"
#include "profiles/skin_tip_estimate.h"
#include "profiles/soil_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using testing::make_profile;
using testing::PointValues;
using testing::PCI_KN_M3;
using testing::PSI_KPA;

PointValues soil(double uw, double c, double phi_deg, double side, double tip) {
    PointValues v;
    v.unit_weight = uw; v.cohesion = c; v.phi = phi_deg * std::numbers::pi / 180.0;
    v.side = side; v.tip = tip;
    return v;
}

struct Result {
    std::int32_t side_flag = -1, tip_flag = -1, status = 0;
    double side_driven = -1, side_drilled = -1, tip_driven = -1, tip_drilled = -1;
};

Result estimate(std::int32_t code, double z) {
    Result r;
    SKINTIPEST(code, z, r.side_flag, r.side_driven, r.side_drilled, r.tip_flag, r.tip_driven,
               r.tip_drilled, r.status);
    return r;
}

TEST(SkinTipEstimate, GivenSideFrictionIsKeptDownTo1e10) {
    const PointValues given = soil(0.1, 2, 0, 1e-9, 5);
    make_profile({{1, 0, 200, given, given}});
    Result r = estimate(1, 100.0);
    EXPECT_EQ(r.side_flag, 0); EXPECT_EQ(r.side_driven, 0.0); EXPECT_EQ(r.side_drilled, 0.0);
    EXPECT_EQ(r.tip_flag, 0); EXPECT_EQ(r.tip_driven, 0.0);
    const PointValues tiny = soil(0.1, 2, 0, 1e-11, 5);
    make_profile({{1, 0, 200, tiny, tiny}});
    r = estimate(1, 100.0);
    EXPECT_EQ(r.side_flag, 1);
}

TEST(SkinTipEstimate, ClaySideFrictionByTheAdhesionFactor) {
    // soft clay, c = 2 psi, sv = 0.1 pci x 100 in = 10 psi: psi = 0.2, alpha = 0.5 / sqrt(0.2)
    const PointValues soft = soil(0.1, 2, 0, 0, 0);
    make_profile({{1, 0, 200, soft, soft}});
    Result r = estimate(1, 100.0);
    EXPECT_EQ(r.side_flag, 1);
    EXPECT_DOUBLE_EQ(r.side_driven, 2.23606797749979);
    EXPECT_DOUBLE_EQ(r.side_drilled, 1.100000023841858);
    // no tip input, cohesion without friction: the stiff-clay tip 9 c
    EXPECT_EQ(r.tip_flag, 1);
    EXPECT_EQ(r.tip_driven, 18.0);
    EXPECT_EQ(r.tip_drilled, 18.0);
    EXPECT_EQ(r.status, 0);

    // stiff clay, c = 3 psi, sv = 1 psi: alpha = 0.5 / 3^0.25 = 0.38 < 0.5 and c < 3.47, so 1
    const PointValues stiff = soil(0.01, 3, 0, 0, 0);
    make_profile({{2, 0, 200, stiff, stiff}});
    r = estimate(2, 100.0);
    EXPECT_EQ(r.side_driven, 3.0);
    EXPECT_DOUBLE_EQ(r.side_drilled, 3.0 * 0.550000011920929);
}

TEST(SkinTipEstimate, SandAtTheGroundSurface) {
    const PointValues sand = soil(0.06, 0, 35, 0, 0);
    make_profile({{4, 0, 200, sand, sand}});
    const Result r = estimate(4, 0.0);  // depth 0 is taken as 1 length unit
    EXPECT_EQ(r.side_flag, 1);
    EXPECT_DOUBLE_EQ(r.side_driven, 0.027729869725330397);
    EXPECT_DOUBLE_EQ(r.side_drilled, 0.07200000286102294);  // beta at its upper limit 1.2
    EXPECT_EQ(r.tip_flag, 1);
    EXPECT_DOUBLE_EQ(r.tip_driven, 2.4000162676768184);     // Nq of 35.00014 degrees
    EXPECT_EQ(r.tip_drilled, 222.1999969482422);
}

TEST(SkinTipEstimate, DrilledTipBandsOfFrictionAngle) {
    struct Case { double phi_rad; std::int32_t units; double expected; };
    const Case cases[] = {
        {0.5, 1, 0.10000000149011612}, {0.5235999822616577, 1, 222.1999969482422},
        {0.628000020980835, 1, 555.5599975585938},
        // SI: the same stresses in kPa (222.2 psi is 1532.0 kPa, 555.56 psi 3830.4 kPa)
        {0.5, 2, 0.10000000149011612 * PSI_KPA}, {0.6, 2, 222.1999969482422 * PSI_KPA},
        {0.7, 2, 555.5599975585938 * PSI_KPA},
    };
    for (const auto& c : cases) {
        PointValues v = soil(0.06, 0, 0, 1, 0);
        v.phi = c.phi_rad;
        make_profile({{8, 0, 200, v, v}}, c.units);
        const Result r = estimate(8, 50.0);
        EXPECT_DOUBLE_EQ(r.tip_drilled, c.expected) << c.phi_rad;
        EXPECT_EQ(r.side_flag, 0);
    }
}

TEST(SkinTipEstimate, TipByCriterion) {
    struct Case { std::int32_t code; double c, phi_deg, expected; };
    const Case cases[] = {
        {7, 5.0, 0.0, 45.0},   // silt without friction bears as a stiff clay
        {12, 5.0, 0.0, 45.0},  // so does an elastic subgrade with cohesion
        {12, 0.0, 30.0, 0.0},  // elastic subgrade: no estimate
        {6, 4.0, 0.0, 36.0}, {9, 0.05, 0.0, 0.45}, {5, 0.05, 0.0, 0.45}, {11, 0.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        const PointValues v = soil(0.06, c.c, c.phi_deg, 1, 0);
        make_profile({{c.code, 0, 200, v, v}});
        const Result r = estimate(c.code, 50.0);
        EXPECT_EQ(r.tip_flag, 1) << c.code;
        EXPECT_DOUBLE_EQ(r.tip_driven, c.expected) << c.code;
        EXPECT_DOUBLE_EQ(r.tip_drilled, c.expected) << c.code;
    }
}

// A soil and its SI twin (lengths times 0.0254, stresses times 6.894757,
// unit weights times 271.447) give the same estimates, converted: the depth
// at the ground surface is one inch, the cohesion bound of the adhesion
// factor 3.47 psi, the drilled-shaft tip stresses 222.2 and 555.56 psi and
// the cohesion of a frictionless tip 0.1 psi, in both systems.
TEST(SkinTipEstimate, SITwinGivesTheEnglishEstimatesConverted) {
    struct Case { const char* what; std::int32_t code; double uw, c, phi_deg, z; };
    const Case cases[] = {
        {"sand at the ground surface", 4, 0.06, 0, 35, 0.0},
        {"sand 100 in down", 4, 0.06, 0, 30, 100.0},
        {"soft clay at the ground surface", 1, 0.06, 2, 0, 0.0},
        {"stiff clay below 3.47 psi: alpha 1", 2, 0.01, 3, 0, 100.0},
        {"stiff clay just above 3.47 psi: alpha kept", 2, 0.01, 3.4736, 0, 100.0},
        {"silt", 7, 0.05, 1.5, 25, 40.0},
        {"frictionless silt below 0.1 psi: no stiff-clay tip", 7, 0.05, 0.05, 0, 40.0},
        {"sand, drilled tip nil below 30 degrees", 8, 0.06, 0, 29, 40.0},
        {"sand, drilled tip 555.56 psi", 8, 0.06, 0, 37, 40.0},
    };
    for (const Case& k : cases) {
        const PointValues en = soil(k.uw, k.c, k.phi_deg, 0, 0);
        make_profile({{k.code, 0, 200, en, en}}, 1);
        const Result e = estimate(k.code, k.z);
        const PointValues si = soil(k.uw * PCI_KN_M3, k.c * PSI_KPA, k.phi_deg, 0, 0);
        make_profile({{k.code, 0, 200 * 0.0254, si, si}}, 2);
        const Result s = estimate(k.code, k.z * 0.0254);
        SCOPED_TRACE(k.what);
        EXPECT_EQ(s.side_flag, e.side_flag);
        EXPECT_EQ(s.tip_flag, e.tip_flag);
        for (auto [a, b] : {std::pair{e.side_driven, s.side_driven}, {e.side_drilled, s.side_drilled},
                            {e.tip_driven, s.tip_driven}, {e.tip_drilled, s.tip_drilled}})
            EXPECT_NEAR(b, a * PSI_KPA, 1e-12 * std::fabs(a * PSI_KPA));
    }
}

TEST(SkinTipEstimate, NoStressNoCohesionGivesNoNaN) {
    const PointValues bare = soil(0, 0, 0, 0, 0);
    make_profile({{1, 0, 200, bare, bare}});
    Result r = estimate(1, 50.0);
    EXPECT_EQ(r.side_driven, 0.0);
    EXPECT_EQ(r.side_drilled, 0.0);
    // cohesion without weight: infinite ratio, alpha 0, raised to 1 for a weak clay
    const PointValues weak = soil(0, 2, 0, 0, 0);
    make_profile({{1, 0, 200, weak, weak}});
    r = estimate(1, 50.0);
    EXPECT_EQ(r.side_driven, 2.0);
    EXPECT_FALSE(std::isnan(adhesion_factor(0.0, 0.0, 1)));
    EXPECT_FALSE(std::isnan(adhesion_factor(0.0, 0.0, 2)));
}

TEST(SkinTipEstimate, LookupBeyondTheProfileStopsTheEstimate) {
    const PointValues v = soil(0.06, 2, 0, 0, 0);
    make_profile({{1, 0, 200, v, v}});
    const Result r = estimate(1, 250.0);
    EXPECT_EQ(r.status, ST_BEYOND_SIDE_FRICTION);
    EXPECT_EQ(r.side_flag, 0);
    EXPECT_EQ(r.tip_flag, 0);
}

}  // namespace
}  // namespace pilecap
