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

// An SI run takes the curve of the English run of the same pile and soil,
// converted exactly (lengths by 0.0254 m per inch, unit weights by 271.447
// kN/m3 per pci, resistances by 0.175127 kN/m per lb/in): the SI values
// below are the English law (its factors 0.0254, 0.6894, 12.7, 25.4 and
// 5.7143 held in single precision) on the converted soil, worked in python.
// The law's bound, 15 kN/m times the diameter factor, holds exactly in both
// systems: 15 pd kN/m, or 15 pd times 0.0254 / 0.0044482216152605 lb/in.
constexpr double LB_IN_PER_KN_M = 0.0254 / 4.4482216152605e-3;
TEST(LiquefiedSand, LawWorkedByHand) {
    const LiqCase cases[] = {
        {"SI, layer 1 at the ground, D 0.6 m", {2, true, 0.0, 0.0, 0.6},
         3.653754261269233, 32.842526554687815, 0.15,
         {0.01, 0.05, 0.3}, {0.014607522535871697, 1.434303343148744, 32.842526554687815}},
        {"SI, lower layer, g z = 27 kPa, D 0.25 m", {2, false, 3.0, 9.0, 0.25},
         0.8333332901486488, 15.0 * 0.8333332901486488, 0.11142920496712856,
         {0.01, 0.05, 0.1}, {0.22492401780616503, 3.289377292374889, 10.44444606408257}},
        {"English, layer 1 at 10 ft, D 24 in", {1, true, 120.0, 0.0, 24.0},
         3.714231720646418, 15.0 * LB_IN_PER_KN_M * 3.714231720646418, 0.09808907656999846,
         {0.5, 2.0, 6.0}, {11.930541024603688, 110.62658885397924, 15.0 * LB_IN_PER_KN_M * 3.714231720646418}},
    };
    for (const LiqCase& lc : cases) {
        LiquefiedSandCurve c = liquefied_sand_curve(lc.soil);
        EXPECT_NEAR(c.pd, lc.pd, 1e-12) << lc.what;
        EXPECT_NEAR(c.pu, lc.pu, 1e-9 * lc.pu) << lc.what;
        EXPECT_NEAR(c.yl, lc.yl, 1e-12) << lc.what;
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(liquefied_sand_p(c, lc.y[j]), lc.p[j], 1e-9 * lc.p[j]) << lc.what;
    }
}

// The bound of 15 kN/m times the diameter factor holds in SI, where the law
// runs through its English factors: at the ground p0(150 mm) bounds the
// curve below it; deeper (layer 1 at 2 m and 6 m, a lower layer at g z = 40
// kPa) the curve reaches the bound and stays on it.
TEST(LiquefiedSand, NeverAboveFifteenTimesDiameterFactorInSI) {
    struct Site {
        LiquefiedSandSoil soil;
        bool reaches_bound;
    };
    const Site sites[] = {{{2, true, 0.0, 0.0, 3.0}, false},
                          {{2, true, 2.0, 0.0, 1.2}, true},
                          {{2, true, 6.0, 0.0, 0.25}, true},
                          {{2, false, 4.0, 10.0, 0.6}, true}};
    for (const Site& s : sites) {
        const LiquefiedSandCurve c = liquefied_sand_curve(s.soil);
        const double cap = 15.0 * c.pd;  // kN/m
        for (double y = 1e-4; y < 10.0; y *= 1.5) EXPECT_LE(liquefied_sand_p(c, y), cap * (1.0 + 1e-14)) << s.soil.z;
        if (s.reaches_bound) {
            EXPECT_NEAR(liquefied_sand_p(c, 10.0), cap, 1e-14 * cap) << s.soil.z;
        } else {
            EXPECT_LT(liquefied_sand_p(c, 10.0), cap) << s.soil.z;
        }
    }
}

// The SI curve is the English one of the same soil, converted.
TEST(LiquefiedSand, SICurveIsTheEnglishCurveConverted) {
    constexpr double IN = 0.0254, PCI = 4.4482216152605e-3 / (IN * IN * IN), LBIN = 4.4482216152605e-3 / IN;
    for (bool top : {true, false}) {
        const LiquefiedSandCurve si = liquefied_sand_curve({2, top, 4.0, 8.5, 0.9});
        const LiquefiedSandCurve en = liquefied_sand_curve({1, top, 4.0 / IN, 8.5 / PCI, 0.9 / IN});
        EXPECT_NEAR(si.pu, en.pu * LBIN, 1e-14 * si.pu);
        EXPECT_EQ(si.yl, en.yl);
        for (double y : {0.001, 0.02, 0.1})
            EXPECT_NEAR(liquefied_sand_p(si, y), liquefied_sand_p(en, y / IN) * LBIN, 1e-13 * si.pu) << y;
        for (int j : {1, 9, 17})
            EXPECT_NEAR(liquefied_sand_default_y(si, j), liquefied_sand_default_y(en, j) * IN, 1e-16) << j;
    }
}

// Unit code 3 gives the law the diameter as it stands (in metres).
TEST(LiquefiedSand, DiameterFactorStepsUpAtReferenceWidth) {
    const double below = liquefied_sand_curve({3, true, 1.0, 0.0, 0.29}).pd;
    const double at = liquefied_sand_curve({3, true, 1.0, 0.0, 0.30000001192092896}).pd;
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
