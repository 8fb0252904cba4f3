// Elastic subgrade line and liquefied sand law against values worked by hand
// from their formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "py/elastic_subgrade.h"
#include "py/liquefied_sand.h"
#include "model/case_state.h"
#include "model/soil_profile.h"
#include "py/py_tables.h"
#include "run/stages.h"
#include "support/layers.h"

namespace pilecap::py {
namespace {

TEST(ElasticSubgrade, LineCappedAtMaximumStressTransfer) {
    // D = 0.5 m, ES = 20000 kN/m^3, ST = 50 kPa: p = 10000 y up to y = 0.0025, then 25 kN/m.
    ElasticCurve c{0.5, 20000.0, 50.0};
    EXPECT_EQ(elastic_p(c, 0.0), 0.0);
    EXPECT_NEAR(elastic_p(c, 0.001), 10.0, 1e-12);
    EXPECT_EQ(elastic_p(c, 0.01), 25.0);
    EXPECT_EQ(elastic_p(c, 1.0), 25.0);
    EXPECT_EQ(elastic_initial_modulus(c), 10000.0);
    // Defaults step by (ST / ES) / 10 to 1.6 ST / ES; from the eleventh on the cap.
    EXPECT_NEAR(elastic_default_y(c, 17), 0.004, 1e-15);
    for (int j = 11; j <= 17; ++j) EXPECT_NEAR(elastic_p(c, elastic_default_y(c, j)), 25.0, 1e-12) << j;
    EXPECT_LT(elastic_p(c, elastic_default_y(c, 10)), 25.0);
}

TEST(ElasticSubgrade, NoCapWithoutStressTransfer) {
    ElasticCurve c{24.0, 50.0, 0.0};  // 24 in, 50 pci
    EXPECT_DOUBLE_EQ(elastic_p(c, 3.0), 3600.0);
    EXPECT_DOUBLE_EQ(elastic_p(c, 300.0), 360000.0);
    EXPECT_NEAR(elastic_default_y(c, 17), 16.0 * 0.0031250000465661287 * 24.0, 1e-12);  // about 0.05 D
    EXPECT_NEAR(elastic_default_y(c, 2), 0.0031250000465661287 * 24.0, 1e-15);
}

struct LiqCase {
    const char* what;
    LiquefiedSandSoil soil;
    double pd, pu, yl;
    double y[3], p[3];
};

TEST(LiquefiedSand, LawWorkedByHand) {
    const LiqCase cases[] = {
        {"SI, layer 1 at the ground, D 0.6 m", {2, true, 0.0, 0.0, 0.6},
         3.6537543073138203, 32.81865789614139, 0.15,
         {0.01, 0.05, 0.3}, {0.01459690698692935, 1.4332610091526823, 32.81865789614139}},
        {"SI, lower layer, g z = 27 kPa, D 0.25 m", {2, false, 3.0, 9.0, 0.25},
         0.8333333002196431, 12.499999503294648, 0.11141736474359884,
         {0.01, 0.05, 0.1}, {0.22483005187975455, 3.2877133060222903, 10.438766305728139}},
        {"English, layer 1 at 10 ft, D 24 in", {1, true, 120.0, 0.0, 24.0},
         3.714231720646418, 318.3635234905732, 0.09808907656999846,
         {0.5, 2.0, 6.0}, {11.930541024603688, 110.62658885397924, 318.3635234905732}},
    };
    for (const LiqCase& lc : cases) {
        LiquefiedSandCurve c = liquefied_sand_curve(lc.soil);
        EXPECT_NEAR(c.pd, lc.pd, 1e-12) << lc.what;
        EXPECT_NEAR(c.pu, lc.pu, 1e-9 * lc.pu) << lc.what;
        EXPECT_NEAR(c.yl, lc.yl, 1e-12) << lc.what;
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(liquefied_sand_p(c, lc.y[j]), lc.p[j], 1e-9 * lc.p[j]) << lc.what;
    }
}

TEST(LiquefiedSand, NeverAboveFifteenTimesDiameterFactorInSI) {
    LiquefiedSandCurve c = liquefied_sand_curve({2, true, 0.0, 0.0, 3.0});
    for (double y = 1e-4; y < 10.0; y *= 1.5) EXPECT_LE(liquefied_sand_p(c, y), 15.0 * c.pd);
}

TEST(LiquefiedSand, DiameterFactorStepsUpAtReferenceWidth) {
    const double below = liquefied_sand_curve({2, true, 1.0, 0.0, 0.29}).pd;
    const double at = liquefied_sand_curve({2, true, 1.0, 0.0, 0.30000001192092896}).pd;
    EXPECT_NEAR(below, 0.29 / 0.30000001192092896, 1e-15);
    EXPECT_NEAR(at, 3.809999942779541 * std::log(0.30000001192092896) + 5.599999904632568, 1e-12);
    EXPECT_GT(at, 1.01);
}

TEST(LiquefiedSand, NoCapOfFifteenForOtherUnitCodes) {
    LiquefiedSandCurve c = liquefied_sand_curve({0, true, 0.0, 0.0, 0.6});
    // At the ground p0(150 mm) is below 15 kN/m, so only that value bounds the curve.
    EXPECT_NEAR(c.pu, 32.81865789614139, 1e-9);
    EXPECT_NEAR(liquefied_sand_p(c, 0.2), 32.81865789614139, 1e-9);
}

TEST(LiquefiedSand, DefaultDeflectionsInInchesForEnglishUnits) {
    LiquefiedSandCurve c = liquefied_sand_curve({1, true, 120.0, 0.0, 24.0});
    EXPECT_NEAR(liquefied_sand_default_y(c, 1), 0.0003861774628551578, 1e-15);
    EXPECT_NEAR(liquefied_sand_default_y(c, 16), c.yl * 1000.0 / 25.399999618530273, 1e-12);
}

// Liquefied sand takes a cycle count of 0 or less as 1 at the start of every
// pass; with a liquefied-sand layer in the profile the analysis's count is
// normalised once before the pile loops, other counts and profiles without
// such a layer are left alone.
TEST(LiquefiedSandCycles, CountOfZeroOrLessBecomesOneWithALiquefiedLayer) {
    reset_tables();
    derived_tables.tables.soil_layer_table.n_layers = 2;
    derived_tables.tables.soil_layer_table.criterion(1) = 1;
    derived_tables.tables.soil_layer_table.criterion(2) = 12;
    case_state.case_control.n_cycles = 0.0;
    LIQSANDCYCLES();
    EXPECT_EQ(case_control.n_cycles, 0.0);  // no liquefied sand: untouched

    derived_tables.tables.soil_layer_table.criterion(2) = 11;
    const struct {
        double given, used;
    } cases[] = {{0.0, 1.0}, {-3.0, 1.0}, {1.0, 1.0}, {25.0, 25.0}};
    for (const auto& c : cases) {
        case_state.case_control.n_cycles = c.given;
        LIQSANDCYCLES();
        EXPECT_EQ(case_control.n_cycles, c.used) << c.given;
    }
    reset_tables();
}

}  // namespace
}  // namespace pilecap::py
