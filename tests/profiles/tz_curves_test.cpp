// Node t-z curves, tip capacity and q-w curve of one pile: stick-up nodes,
// estimates at the ground, pull-out tip, clay and silt tips, hand-worked
// from the rules of the curves.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/solver_state.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "profiles/soil_fixture.h"
#include "profiles/tz_curves.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using testing::LayerSpec;
using testing::PointValues;

constexpr double K_SAND = 0.800000011920929;
constexpr double DELTA_LOSS = 0.08699999749660492;

// Driven pile 1 (set 1): 10 increments over 100 in, 12 in wide, tip area 100 in2.
void pile(double head, double stick_up, int install = 1) {
    derived_tables.tables.property_sets.n_segments(1) = 1;
    derived_tables.tables.property_sets.n_increments(1) = 10;
    derived_tables.tables.property_sets.length(1) = 100.0;
    derived_tables.tables.property_sets.install_type(1) = install;
    PropertySegment& s = derived_tables.tables.property_segments;
    s.bottom_x(1, 1) = 100.0;
    s.diameter(1, 1) = {12.0, 12.0};
    s.area(1, 1) = {100.0, 100.0};
    s.perimeter(1, 1) = {40.0, 40.0};
    s.modulus(1, 1) = {3.0e6, 3.0e6};
    derived_tables.tables.pile_table.head_depth(1) = head;
    derived_tables.tables.pile_table.stick_up(1) = stick_up;
    derived_tables.tables.pile_table.property_set(1) = 1;
}

PointValues sand(double gamma, double phi) {
    PointValues v;
    v.unit_weight = gamma;
    v.phi = phi;
    return v;
}

// A pile whose head stands 30 in above the ground: the nodes above get no soil
// and a curve of zeros; the node at the ground of a driven pile in sand with
// no side friction given takes one inch of depth for its estimate.
TEST(NodeCurves, StickUpNodesAndEstimateAtTheGround) {
    const PointValues v = sand(0.06, 0.6);
    testing::make_profile({LayerSpec{4, 0.0, 500.0, v, v}});
    pile(-30.0, 30.0);
    auto w = std::make_unique<AxialWork>();
    std::int32_t status = ST_OK;
    TZCURVES(1, 1, status, *w);
    ASSERT_EQ(status, ST_OK);
    ASSERT_EQ(w->n_nodes, 11);
    for (int k = 1; k <= 3; ++k) {  // depths -30, -20, -10
        EXPECT_EQ(w->code(k), 0) << k;
        EXPECT_EQ(w->tmax(k), 0.0) << k;
        for (int j = 1; j <= 10; ++j) EXPECT_EQ(w->T(j, k), 0.0) << k;
    }
    EXPECT_EQ(w->code(4), 4);
    EXPECT_DOUBLE_EQ(w->depth(4), 0.0);
    EXPECT_DOUBLE_EQ(w->tmax(4), K_SAND * 0.06 * 1.0 * std::tan(0.6 - DELTA_LOSS));
    EXPECT_DOUBLE_EQ(w->tmax(6), K_SAND * 0.06 * 20.0 * std::tan(0.6 - DELTA_LOSS));
    EXPECT_DOUBLE_EQ(w->phi_deg(6), 0.6 * 180.0 / 3.1415998935699463);
    // Section profile: two entries for the one segment, EA from the top modulus.
    EXPECT_EQ(w->n_profile, 2);
    EXPECT_EQ(w->x(2), 100.0);
    EXPECT_EQ(w->EA(2), 3.0e8);
}

// Codes 5 and 12 keep a vanishing side friction: no estimate is made.
TEST(NodeCurves, NoEstimateForUserCurveAndSubgradeLayers) {
    for (int code : {5, 12}) {
        PointValues v = sand(0.06, 0.6);
        v.side = 1e-11;
        testing::make_profile({LayerSpec{code, 0.0, 500.0, v, v}});
        pile(0.0, 0.0);
        auto w = std::make_unique<AxialWork>();
        std::int32_t status = ST_OK;
        TZCURVES(1, 1, status, *w);
        ASSERT_EQ(status, ST_OK);
        EXPECT_EQ(w->tmax(5), 1e-11) << code;
    }
}

// Pull-out uses a tip of 1e-4 in2; a clay tip then bears 9 c A of that area.
TEST(TipCurve, PullOutTakesATipOfNoArea) {
    PointValues v;
    v.unit_weight = 0.04;
    v.cohesion = 10.0;
    v.e50 = 0.005;
    testing::make_profile({LayerSpec{2, 0.0, 500.0, v, v}});
    pile(0.0, 0.0);
    auto w = std::make_unique<AxialWork>();
    std::int32_t status = ST_OK;
    TZCURVES(1, 1, status, *w);
    for (double u : {-0.1, 0.1}) {
        QWCURVE(1, 1, u, status, *w);
        ASSERT_EQ(status, ST_OK);
        const double A = u < 0.0 ? 9.999999747378752e-5 : 100.0;
        const double Qult = 9.0 * 10.0 * A;
        EXPECT_DOUBLE_EQ(w->Q(10), Qult);
        EXPECT_DOUBLE_EQ(w->Q(9), Qult);
        // w_max = 8 Dt e50 = 0.48 in; W(j) = (j - 1) w_max / 8, Q = kc sqrt(W).
        const double kc = 0.5 * Qult / std::sqrt(2.0 * 12.0 * 0.005);
        EXPECT_NEAR(w->W(3), 0.12, 1e-15);
        EXPECT_NEAR(w->W(10), 4.8, 1e-14);
        EXPECT_DOUBLE_EQ(w->Q(3), kc * std::sqrt(w->W(3)));
    }
}

// A stiff clay tip without cohesion: the default e50 stands in for a zero
// e50, but the vanishing capacity ends with status 33 and its warning.
TEST(TipCurve, StiffClayTipWithoutCohesion) {
    PointValues v;
    v.unit_weight = 0.04;
    testing::make_profile({LayerSpec{2, 0.0, 500.0, v, v}});
    pile(0.0, 0.0);
    auto w = std::make_unique<AxialWork>();
    std::int32_t status = ST_OK;
    TZCURVES(1, 1, status, *w);
    QWCURVE(1, 1, 0.1, status, *w);
    EXPECT_EQ(status, ST_LS_COHESION_ZERO);
}

// Tip capacity by the two rules: the node curves take no cohesion term for a
// silt tip, the generated curves add 9 c A; a silt with cohesion and no
// friction bears as stiff clay.
TEST(TipCurve, SiltTipCapacityByRule) {
    const double phi = 0.45, c = 5.0, gamma = 0.05, A = 100.0, L_e = 300.0;
    PointValues v = sand(gamma, phi);
    v.cohesion = c;
    testing::make_profile({LayerSpec{7, 0.0, 500.0, v, v}});
    const double phi_d = phi * 57.29600143432617;
    const double nq = 12.0 + 8.0 * (phi_d - 25.0) / 5.0;  // 25 < phi_d <= 30
    ASSERT_GT(phi_d, 25.0);
    ASSERT_LT(phi_d, 30.0);
    std::int32_t status = ST_OK;
    double e50 = 0.0;
    std::int32_t code = 7;
    EXPECT_DOUBLE_EQ(TIPCAPACITY(1, code, 300.0, L_e, A, 1, TipRule{false, false}, e50, status),
                     nq * gamma * L_e * A);
    code = 7;
    EXPECT_DOUBLE_EQ(TIPCAPACITY(1, code, 300.0, L_e, A, 1, TipRule{true, true}, e50, status),
                     nq * gamma * L_e * A + 9.0 * c * A);
    ASSERT_EQ(status, ST_OK);

    PointValues clayey = v;
    clayey.phi = 0.0;
    testing::make_profile({LayerSpec{7, 0.0, 500.0, clayey, clayey}});
    code = 7;
    EXPECT_DOUBLE_EQ(TIPCAPACITY(1, code, 300.0, L_e, A, 1, TipRule{true, true}, e50, status), 45.0 * A);
    EXPECT_EQ(code, 3);
}

// A drilled shaft below 30 degrees takes 0.1 as a load, whatever the area.
TEST(TipCurve, DrilledShaftLooseSandTakesAFixedLoad) {
    testing::make_profile({LayerSpec{4, 0.0, 500.0, sand(0.06, 0.4), sand(0.06, 0.4)}});
    std::int32_t status = ST_OK, code = 4;
    double e50 = 0.0;
    EXPECT_DOUBLE_EQ(TIPCAPACITY(2, code, 300.0, 300.0, 9.999999747378752e-5, 1, TipRule{}, e50, status),
                     0.10000000149011612);
}

}  // namespace
}  // namespace pilecap
