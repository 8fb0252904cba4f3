// Stiff clay p-y curves worked by hand from the criteria's formulas (see
// the python notes beside each number), and the stiff clays inside the
// frame: average cohesion over a layer, layer sums, equivalent depths, and
// records that follow the number of cycles.
#include <gtest/gtest.h>

#include <cmath>

#include "py/criteria_fixture.h"
#include "py/prepared_piles.h"
#include "py/py_frame.h"
#include "py/stiff_clay.h"
#include "py/py_state.h"
#include "support/layers.h"

namespace pilecap::py {
namespace {

using namespace testing_criteria;

// c = ca = 10 psi, g = 0.04 pci, e50 = 0.005, D = 18 in, zeq = 60 in, As 0.6, Ac 0.3.
StiffClaySoil soil(StiffClayKind kind, std::int32_t loading = 1, double k = 1e6, double n = 1.0) {
    StiffClaySoil s;
    s.kind = kind;
    s.c = s.ca = 10.0;
    s.g = 0.04;
    s.e50 = 0.005;
    s.k = k;
    s.As = 0.6;
    s.Ac = 0.3;
    s.D = 18.0;
    s.zeq = 60.0;
    s.static_loading = loading;
    s.n_cycles = n;
    return s;
}

// pu = min(2 c D + g D z + 2.83 c z, 11 c D) = 1980 (the flow limit), y50 = 0.09.
TEST(StiffClayFreeWater, StaticSegmentsMeetAtAsMultiples) {
    const StiffClayCurve c = stiff_clay_curve(soil(StiffClayKind::free_water));
    EXPECT_DOUBLE_EQ(c.pu, 1980.0);
    EXPECT_DOUBLE_EQ(c.y50, 0.09);
    const double y50 = 0.09;
    EXPECT_NEAR(stiff_clay_p(c, 0.6 * y50), 766.8507025490686, 1e-9);     // 0.5 pu sqrt(0.6)
    EXPECT_NEAR(stiff_clay_p(c, 2.0 * y50), 1086.0213824356733, 1e-9);    // second segment
    EXPECT_NEAR(stiff_clay_p(c, 8.0 * y50), 520.1129037041653, 1e-9);     // third segment
    const double plateau = 173.61290370416518;  // pu (0.5 sqrt(3.6) - 0.45 - 0.411)
    EXPECT_NEAR(stiff_clay_p(c, 10.8 * y50), plateau, 1e-9);
    EXPECT_NEAR(stiff_clay_p(c, 20.0 * y50), plateau, 1e-9);
    // The segments join (to the rounding of the single-precision constants).
    for (double m : {0.6, 3.6, 10.8}) {
        const double y = m * y50;
        EXPECT_NEAR(stiff_clay_p(c, y * (1 - 1e-12)), stiff_clay_p(c, y * (1 + 1e-12)), 0.5) << m;
    }
    // Integration weight: 1.225 sqrt(0.6) - 0.411 - 0.45.
    EXPECT_NEAR(stiff_clay_fw_weight(0.6, 0.3, 1), 0.0878809249372004, 1e-15);
    EXPECT_NEAR(stiff_clay_fw_weight(0.6, 0.3, 0), 0.029999989271163985, 1e-15);  // 0.936 Ac - 0.418 As
    EXPECT_EQ(stiff_clay_fw_weight(0.6, 0.3, 2), 0.0);
}

TEST(StiffClayFreeWater, CyclicPeaksAtFortyFivePercentOfYp) {
    const StiffClayCurve c = stiff_clay_curve(soil(StiffClayKind::free_water, 0));
    const double yp = 0.11069999742507934;  // 4.1 Ac y50
    EXPECT_NEAR(c.yp, yp, 1e-15);
    EXPECT_NEAR(stiff_clay_p(c, 0.44999998807907104 * yp), 594.0, 1e-9);  // Ac pu
    EXPECT_NEAR(stiff_clay_p(c, 0.6 * yp), 555.8948822334847, 1e-4);      // Ac pu (1 - (1/3)^2.5)
    EXPECT_NEAR(stiff_clay_p(c, 1.0 * yp), 473.1803997592449, 1e-9);
    EXPECT_NEAR(stiff_clay_p(c, 5.0 * yp), 307.5732041919707, 1e-9);
    EXPECT_EQ(stiff_clay_p(c, 0.0), 0.0);
}

TEST(StiffClay, InitialLineCapsFreeWaterAndInitialK) {
    for (StiffClayKind kind : {StiffClayKind::free_water, StiffClayKind::no_free_water_k}) {
        const StiffClayCurve c = stiff_clay_curve(soil(kind, 1, 1.0));  // kz = 60
        EXPECT_DOUBLE_EQ(c.kz, 60.0);
        EXPECT_DOUBLE_EQ(stiff_clay_p(c, 0.5), 30.0);
        double p = 0.0, es = 0.0;
        stiff_clay_small(c, 1e-15, p, es);
        EXPECT_DOUBLE_EQ(es, 60.0);
        EXPECT_NEAR(p, 6e-14, 1e-28);
    }
    // Without free water and k the line does not exist.
    const StiffClayCurve c = stiff_clay_curve(soil(StiffClayKind::no_free_water, 1, 1.0));
    EXPECT_NEAR(stiff_clay_p(c, 0.9), 624.5167091439588, 1e-9);
}

// The modulus at rest is the secant of the fourth-root law at the minimum
// deflection 1e-14 in: 0.5 pu (y50 / 1e-14)^0.75 / y50 = 2.0276053813713777e13
// psi. The SI twin of the soil (kPa, kN/m3, m) reads the law at the same
// deflection, 2.54e-16 m, and gets that modulus in kPa (x 6.894757293168361).
TEST(StiffClayNoFreeWater, SecantAtRestOfTheSiTwinIsTheEnglishOneConverted) {
    constexpr double PSI_KPA = 6.894757293168361, PCI_KNM3 = 271.44713752631344, IN_M = 0.0254;
    const StiffClaySoil en = soil(StiffClayKind::no_free_water, 1);
    StiffClaySoil si = en;
    si.c = en.c * PSI_KPA;
    si.ca = en.ca * PSI_KPA;
    si.g = en.g * PCI_KNM3;
    si.D = en.D * IN_M;
    si.zeq = en.zeq * IN_M;
    si.y_min = min_deflection(2);
    const StiffClayCurve ce = stiff_clay_curve(en), cs = stiff_clay_curve(si);
    EXPECT_NEAR(ce.es0 / 20276053813713.777, 1.0, 1e-12);
    EXPECT_NEAR(cs.es0 / (20276053813713.777 * PSI_KPA), 1.0, 1e-12);
    double p = 0.0, es = 0.0;
    stiff_clay_small(cs, 0.0, p, es);
    EXPECT_EQ(es, cs.es0);
}

// pu = min(3 c D + g D z + 0.5 c z, 9 c D) = 883.2, y50 = 2.5 e50 D = 0.225.
TEST(StiffClayNoFreeWater, ReachesPuAtSixteenY50StaticAndFurtherWithCycles) {
    const StiffClayCurve st = stiff_clay_curve(soil(StiffClayKind::no_free_water, 1));
    EXPECT_DOUBLE_EQ(st.pu, 883.2);
    EXPECT_NEAR(stiff_clay_p(st, 4 * 0.225), 624.5167091439588, 1e-9);
    EXPECT_NEAR(stiff_clay_p(st, 16 * 0.225 * (1 - 1e-12)), 883.2, 1e-6);
    EXPECT_DOUBLE_EQ(stiff_clay_p(st, 16 * 0.225 * (1 + 1e-12)), 883.2);
    EXPECT_NEAR(st.yr, 3.6, 1e-15);
    // Any loading other than 0 is static.
    EXPECT_EQ(stiff_clay_p(stiff_clay_curve(soil(StiffClayKind::no_free_water, 7)), 0.9), stiff_clay_p(st, 0.9));
    const StiffClayCurve n10 = stiff_clay_curve(soil(StiffClayKind::no_free_water, 0, 0.0, 10.0));
    EXPECT_NEAR(n10.yr, 5.760000085830689, 1e-12);  // 25.6 y50
    EXPECT_NEAR(stiff_clay_p(n10, 2 * 0.225), 466.93514819588415, 1e-9);
    EXPECT_LT(stiff_clay_p(n10, 25.5 * 0.225), 883.2);
    EXPECT_DOUBLE_EQ(stiff_clay_p(n10, 25.7 * 0.225), 883.2);
    const StiffClayCurve n2 = stiff_clay_curve(soil(StiffClayKind::no_free_water, 0, 0.0, 2.0));
    EXPECT_NEAR(stiff_clay_p(n2, 2 * 0.225), 503.8012180222166, 1e-9);
    // A single cycle reaches as far as static loading.
    EXPECT_NEAR(stiff_clay_curve(soil(StiffClayKind::no_free_water, 0, 0.0, 1.0)).yr, 3.6, 1e-15);
}

TEST(StiffClayNoFreeWater, SmallDeflectionsKeepTheCurveWithEs0) {
    const StiffClayCurve c = stiff_clay_curve(soil(StiffClayKind::no_free_water));
    EXPECT_NEAR(c.es0 / 20276053813713.777, 1.0, 1e-12);  // 0.5 pu (y50 / 1e-14)^0.75 / y50
    double p = 1.0, es = 0.0;
    stiff_clay_small(c, 0.0, p, es);
    EXPECT_EQ(p, 0.0);
    EXPECT_EQ(es, c.es0);
    stiff_clay_small(c, 1e-15, p, es);
    EXPECT_NEAR(p, 0.5 * 883.2 * std::pow(1e-15 / 0.225, 0.25), 1e-12);
}

struct InvariantCase {
    const char* name;
    StiffClayKind kind;
    std::int32_t loading;
    double n;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const InvariantCase& c, std::ostream* os) { *os << c.name; }

class StiffClayInvariants : public ::testing::TestWithParam<InvariantCase> {};

TEST_P(StiffClayInvariants, ZeroAtZeroBoundedAndRisingToItsPeak) {
    const InvariantCase& k = GetParam();
    const StiffClayCurve c = stiff_clay_curve(soil(k.kind, k.loading, 1e6, k.n));
    EXPECT_EQ(stiff_clay_p(c, 0.0), 0.0);
    double prev = 0.0, peak = 0.0;
    bool falling = false;
    for (double y = 1e-10; y < 50.0; y *= 1.2) {
        const double p = stiff_clay_p(c, y);
        EXPECT_GE(p, 0.0) << y;
        EXPECT_LE(p, c.pu * (1 + 1e-12)) << y;
        if (p < prev) falling = true;
        if (falling) {
            EXPECT_LE(p, peak) << y;  // past its peak the curve only softens
        } else {
            EXPECT_GE(p, prev) << y;
        }
        peak = std::max(peak, p);
        prev = p;
    }
    if (k.kind != StiffClayKind::free_water) {
        EXPECT_FALSE(falling);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, StiffClayInvariants,
    ::testing::Values(InvariantCase{"FreeWaterStatic", StiffClayKind::free_water, 1, 1.0},
                      InvariantCase{"FreeWaterCyclic", StiffClayKind::free_water, 0, 1.0},
                      InvariantCase{"NoFreeWaterStatic", StiffClayKind::no_free_water, 1, 1.0},
                      InvariantCase{"NoFreeWaterCyclicN10", StiffClayKind::no_free_water, 0, 10.0},
                      InvariantCase{"InitialKCyclicN2", StiffClayKind::no_free_water_k, 0, 2.0}),
    [](const ::testing::TestParamInfo<InvariantCase>& i) { return std::string(i.param.name); });

TEST(StiffClay, DefaultPoints) {
    const StiffClayCurve st = stiff_clay_curve(soil(StiffClayKind::free_water, 1));
    const double a = 0.6 * 0.09;  // As y50
    EXPECT_EQ(stiff_clay_default_y(st, 1), 0.0);
    EXPECT_DOUBLE_EQ(stiff_clay_default_y(st, 2), 0.5 * a);
    EXPECT_DOUBLE_EQ(stiff_clay_default_y(st, 13), 6.0 * 0.6 * 0.09);  // on the second segment's end
    EXPECT_DOUBLE_EQ(stiff_clay_default_y(st, 14), 10.0 * a);
    EXPECT_DOUBLE_EQ(stiff_clay_default_y(st, 17), 26.0 * a);
    const StiffClayCurve cy = stiff_clay_curve(soil(StiffClayKind::free_water, 0));
    EXPECT_NEAR(stiff_clay_default_y(cy, 13), 0.6 * cy.yp, 1e-9);
    EXPECT_NEAR(stiff_clay_default_y(cy, 15), 1.4 * cy.yp, 1e-8);
    EXPECT_DOUBLE_EQ(stiff_clay_default_y(cy, 17), 10.0 * cy.yp);
    const StiffClayCurve nf = stiff_clay_curve(soil(StiffClayKind::no_free_water, 1));
    EXPECT_DOUBLE_EQ(stiff_clay_default_y(nf, 16), nf.yr);
    EXPECT_NEAR(stiff_clay_default_y(nf, 17), 1.2000000476837158 * 3.6, 1e-12);
}

// ---------------------------------------------------------------- in the frame

// Layer 1 from 0 to 100 holds nodes 1 to 5 (x = 0 .. 80), layer 2 nodes 6 to 13.
TEST_F(CriteriaFrame, DeeperLayerAveragesItsCohesionFromItsFirstNode) {
    CriteriaPile pile({0.0, 100.0}, {100.0, 240.0}, {3, 3});
    pile.soil.c0 = {10.0, 5.0};
    pile.soil.c1 = {0.0, 0.05};  // c = 5 + 0.05 x in layer 2: 10 at x = 100, 11 at 120, 12 at 140
    ASSERT_EQ(layer_node_map.first_node(2, PILE), 6);
    static PyWorkspace ws;
    std::int32_t status = 0;
    py_prepare(pile.v, ws, status);
    ASSERT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(record_of(ws, 6)->curve.get<StiffClayCurve>().ca, 10.0);
    EXPECT_DOUBLE_EQ(record_of(ws, 7)->curve.get<StiffClayCurve>().ca, 10.5);
    EXPECT_DOUBLE_EQ(record_of(ws, 8)->curve.get<StiffClayCurve>().ca, 11.0);
    // In curve output the average is the mean with the layer top.
    clear_py_eval_state();
    pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
    pile.v.mode = 1;
    py_prepare(pile.v, ws, status);
    EXPECT_DOUBLE_EQ(record_of(ws, 8)->curve.get<StiffClayCurve>().ca, 11.0);  // (12 + 10) / 2
    EXPECT_DOUBLE_EQ(record_of(ws, 9)->curve.get<StiffClayCurve>().ca, 11.5);  // (13 + 10) / 2
}

struct SumCase {
    const char* name;
    std::int32_t code;
    std::int32_t loading;
    double sum;  // worked by hand over nodes x = 20 .. 240, spacing 20
};

// The case as a failing test and the list of tests show it.
void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }

class CriteriaLayerSum : public CriteriaFrame, public ::testing::WithParamInterface<SumCase> {};

TEST_P(CriteriaLayerSum, MatchesTheHandSum) {
    const SumCase& k = GetParam();
    CriteriaPile pile({0.0}, {240.0}, {k.code});
    pile.v.static_loading = k.loading;
    ASSERT_EQ(pile.run(), 0);
    EXPECT_NEAR(py_eval_state.layer_pu_sum(1, PILE), k.sum, 1e-7 * k.sum);
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, CriteriaLayerSum,
    ::testing::Values(
        // 20 sum(min(540 + 5.72 x, 1620)) whatever the loading value.
        SumCase{"NoFreeWaterStatic", 3, 1, 297360.0}, SumCase{"NoFreeWaterCyclic", 3, 0, 297360.0},
        SumCase{"InitialKOtherLoading", 10, 2, 297360.0},
        // 20 F (pu of the previous node + pu) / 2, F = 0.0878809..., the first previous pu 0.
        SumCase{"FreeWaterStatic", 2, 1, 37386.65453002618}, SumCase{"FreeWaterOtherLoading", 2, 2, 0.0},
        // 20 pu at every node after the layer's first (node 1, at the ground).
        SumCase{"WeakRock", 9, 1, 140799.99353066896}, SumCase{"Limestone", 6, 1, 0.0}),
    [](const ::testing::TestParamInfo<SumCase>& i) { return std::string(i.param.name); });

TEST_F(CriteriaFrame, EquivalentDepthOfStiffClayBelowSoftClay) {
    // S = 20 (pu(20) + .. + pu(80)) of soft clay = 66080; the free-water
    // branch runs its 40 steps to zr = 56.06 and continues at 11 c F D.
    CriteriaPile pile({0.0, 100.0}, {100.0, 240.0}, {1, 2});
    pile.soil.c0 = {10.0, 12.0};
    pile.v.layered_eq_depth = 1;
    ASSERT_EQ(pile.run(), 0);
    EXPECT_DOUBLE_EQ(py_eval_state.layer_pu_sum(1, PILE), 66080.0);
    EXPECT_NEAR(py_eval_state.layer_eq_depth(2, PILE), 338.82584649427355, 1e-8);
}

TEST_F(CriteriaFrame, EquivalentDepthOfStiffClayBelowStiffClay) {
    // S = 66080 < Fr = 249942.9: the quadratic with c = ca = 12.
    CriteriaPile pile({0.0, 100.0}, {100.0, 240.0}, {3, 3});
    pile.soil.c0 = {10.0, 12.0};
    pile.v.layered_eq_depth = 1;
    static PyWorkspace ws;
    std::int32_t status = 0;
    py_prepare(pile.v, ws, status);
    ASSERT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(py_eval_state.layer_pu_sum(1, PILE), 66080.0);
    EXPECT_NEAR(py_eval_state.layer_eq_depth(2, PILE), 73.76289737765802, 1e-9);
    EXPECT_NEAR(record_of(ws, 7)->zeq, 73.76289737765802 + 20.0, 1e-9);
}

TEST_F(CriteriaFrame, KeptRecordsFollowTheNumberOfCycles) {
    CriteriaPile pile({0.0}, {240.0}, {3});
    pile.v.static_loading = 0;
    pile.v.n_cycles = 2.0;
    static PyWorkspace ws;
    std::int32_t status = 0;
    py_prepare(pile.v, ws, status);
    clear_prepared_piles();
    keep_prepared_records(pile.v, 1, ws.prepared());
    std::span<const PyNodeRecord> kept;
    EXPECT_TRUE(prepared_records(pile.v, 1, kept));
    pile.v.n_cycles = 10.0;
    EXPECT_FALSE(prepared_records(pile.v, 1, kept));
    // And the curves differ: N = 10 reaches further than N = 2.
    const double p2 = pile.run() == 0 ? pile.P(7) : 0.0;
    pile.v.n_cycles = 2.0;
    ASSERT_EQ(pile.run(), 0);
    EXPECT_NE(p2, pile.P(7));
    clear_prepared_piles();
}

}  // namespace
}  // namespace pilecap::py
