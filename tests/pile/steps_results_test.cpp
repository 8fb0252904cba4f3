// The difference steps of the head stiffness, the node values of load and
// movement profiles, and the envelope updates of the result tables.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "elastic_pile.h"
#include "pile/node_loads.h"
#include "model/pile_nodes.h"
#include "pile/pile_response.h"
#include "pile/pile_results.h"
#include "model/pile_load_state.h"
#include "model/case_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// The steps are a hundred-thousandth of the state's translation and rotation
// (their lengths, so a turned state takes the same steps), never below
// 1e-5 in (its metre equivalent in SI) and 1e-8 rad, single-precision values
// widened. Tight, a component nearer zero than its step takes a step of its
// own size, not below a millionth of the step.
TEST(StiffnessSteps, SizedToTheStateAboveTheFloorsOfTheDeckUnits) {
    constexpr double IN = 9.999999747378752e-06, M = 9.999999747378752e-06 * 0.0254, RAD = 1.0000000222353253e-08;
    const double zero[6] = {};
    const double below[6] = {0.3, -0.4, 0.0, 0.0, 0.0006, -0.0008};  // 0.5 in, 0.001 rad
    const double large[6] = {3.0, 0.0, -4.0, 0.006, 0.0, 0.008};     // 5 in, 0.01 rad
    const double turned[6] = {3.0, 4.0, 0.0, 0.0, 0.01, 0.0};        // the same lengths
    const double si[6] = {0.0, 0.03, 0.04, 0.0, 0.0, 0.0};           // 0.05 m
    const double si_small[6] = {0.0, 0.01, 0.0, 0.0, 0.0, 0.0};      // 0.01 m: below 0.0254 m
    const double nil_lateral[6] = {0.5, 2e-6, 0.0, 0.0, 3e-9, 0.0};  // vertical movement, lateral near zero
    const struct {
        int units;
        const double* state;
        bool tight;
        double step[6];
    } cases[] = {
        {1, zero, false, {IN, IN, IN, RAD, RAD, RAD}},
        {2, zero, false, {M, M, M, RAD, RAD, RAD}},
        {1, below, false, {IN, IN, IN, RAD, RAD, RAD}},
        {1, large, false, {5e-5, 5e-5, 5e-5, 1e-7, 1e-7, 1e-7}},
        {1, turned, false, {5e-5, 5e-5, 5e-5, 1e-7, 1e-7, 1e-7}},
        {2, si, false, {5e-7, 5e-7, 5e-7, RAD, RAD, RAD}},
        {2, si_small, false, {M, M, M, RAD, RAD, RAD}},
        {1, nil_lateral, false, {IN, IN, IN, RAD, RAD, RAD}},
        {1, nil_lateral, true, {IN, 2e-6, 1e-6 * IN, 1e-6 * RAD, 3e-9, 1e-6 * RAD}},
        {1, large, true, {5e-5, 1e-6 * 5e-5, 5e-5, 1e-7, 1e-6 * 1e-7, 1e-7}},
    };
    for (const auto& c : cases) {
        double step[6];
        stiffness_steps(c.units, c.state, c.tight, step);
        for (int j = 0; j < 6; ++j) EXPECT_DOUBLE_EQ(step[j], c.step[j]) << c.units << " " << c.state[0] << " " << j;
    }
}

TEST(NodeProfiles, ZeroOutsideLinearInsideAndTheMeanOfTwoPointsAtOneDepth) {
    // Nodes every 10 from the head; profile from 15 to 45 with a step at 30.
    const double d[6] = {0, 10, 20, 30, 40, 50};
    const double depth[4] = {15.0, 30.0, 30.0, 45.0};
    const double value[4] = {1.0, 4.0, 10.0, 13.0};
    double out[6];
    profile_at_nodes(6, d, 4, depth, value, out);
    EXPECT_EQ(out[0], 0.0);   // above the first point: 0, not its value
    EXPECT_EQ(out[1], 0.0);
    EXPECT_DOUBLE_EQ(out[2], 1.0 + 5.0 * 3.0 / 15.0);
    EXPECT_DOUBLE_EQ(out[3], 4.0);  // the first point at or beyond the node closes its interval
    EXPECT_DOUBLE_EQ(out[4], 10.0 + 10.0 * 3.0 / 15.0);
    EXPECT_EQ(out[5], 0.0);   // beyond the last point
    const double at_ends[2] = {15.0, 45.0};
    profile_at_nodes(2, at_ends, 4, depth, value, out);
    EXPECT_EQ(out[0], 1.0);
    EXPECT_EQ(out[1], 13.0);
    // A profile opening with a step: a node at its depth takes the mean.
    const double step_depth[3] = {30.0, 30.0 + 5e-6, 45.0}, step_value[3] = {2.0, 6.0, 9.0};
    const double at_step[1] = {30.0};
    profile_at_nodes(1, at_step, 3, step_depth, step_value, out);
    EXPECT_DOUBLE_EQ(out[0], 4.0);
}

// A pile 45 ft long of 45 increments with its head 10 ft down, in metres:
// the distances of its nodes from the head (head + k h - head) differ from
// the laid depths k h by rounding steps, the tip's lying past the laid end.
// Every node, the tip included, reads its own laid value.
TEST(NodeProfiles, SINodesOfABuriedHeadReadTheirLaidValues) {
    const double head = 3.048, h = 13.716 / 45;
    double d[46], depth[46], value[46], out[46];
    for (int k = 0; k <= 45; ++k) {
        d[k] = (head + k * h) - head;
        depth[k] = k * h;
        value[k] = 1.0 + k;
    }
    profile_at_nodes(46, d, 46, depth, value, out, h);
    for (int k = 0; k <= 45; ++k) EXPECT_NEAR(out[k], 1.0 + k, 1e-9) << "node " << k + 1;
    EXPECT_EQ(out[45], 46.0);
}

TEST(NodeProfiles, ReadAtThePileNodesFromTheHead) {
    testing::ElasticPile p;
    p.n = 4;
    p.L = 40.0;
    p.install();
    std::int32_t status = 0;
    PILENODES<2>(1, status);
    size_pile_loads(1);
    pile_load_state.dist_load_profile.n_points(1) = 2;
    pile_load_state.dist_load_profile.depth(1, 1) = 0.0;
    pile_load_state.dist_load_profile.depth(2, 1) = 40.0;
    pile_load_state.dist_load_profile.load_2(1, 1) = 0.0;
    pile_load_state.dist_load_profile.load_2(2, 1) = 8.0;
    double out[5];
    DLOADNODEZ(0.0, 1, out);
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(out[k], 2.0 * k) << k;
}

TEST(ResultEnvelopes, FirstAnalysisSetsBothThenTiesAndNaNKeepTheExtremes) {
    reset_pile_results_state();
    pilecap::pile::size_pile_heads(pilecap::model::PILE_SLOTS);
    const double zero[6] = {};
    double load[6] = {1, -2, 3, 0, 0, 0}, disp[6] = {0.1, 0, 0, 0, 0, 0};
    case_state.case_control.series_counter = 1;
    CAPENV<2>(load, disp);
    EXPECT_EQ(cap_envelope.load_max[1], -2.0);
    EXPECT_EQ(cap_envelope.load_min[1], -2.0);
    case_state.case_control.series_counter = 2;
    load[0] = std::numeric_limits<double>::quiet_NaN();
    load[1] = -5.0;
    CAPENV<2>(load, zero);
    EXPECT_EQ(cap_envelope.load_max[0], 1.0);
    EXPECT_EQ(cap_envelope.load_min[0], 1.0);
    EXPECT_EQ(cap_envelope.load_min[1], -5.0);
    EXPECT_EQ(cap_envelope.load_max[1], -2.0);
    EXPECT_EQ(cap_envelope.disp_min[0], 0.0);
    // A new series starts afresh whatever the last one left.
    case_state.case_control.series_counter = 1;
    CAPENV<2>(zero, zero);
    EXPECT_EQ(cap_envelope.load_min[1], 0.0);
}

TEST(ResultEnvelopes, TwoDimensionalRowsAndRecords) {
    reset_pile_results_state();
    pilecap::pile::size_pile_heads(pilecap::model::PILE_SLOTS);
    input_records.lists.n_piles = 2;
    size_pile_results(3, 11);
    case_state.case_control.series_counter = 1;
    // TOPENV<1>: structure block 1-3 displacement, 4-6 forces, 7 stress;
    // pile block 14-16, 17-19, 20.
    const double disp_s[3] = {1, 2, 3}, disp_p[3] = {4, 5, 6}, force_s[3] = {7, 8, 9}, force_p[3] = {10, 11, 12};
    pile_results_state.pile_top_results.value(10, 2) = 99.0;  // a column 2D does not write
    TOPENV<1>(2, 13.0, disp_s, disp_p, force_s, force_p);
    const int cols[14] = {1, 2, 3, 14, 15, 16, 4, 5, 6, 17, 18, 19, 7, 20};
    const double vals[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 13};
    for (int k = 0; k < 14; ++k) {
        EXPECT_EQ(pile_top_results.value(cols[k], 2), vals[k]) << cols[k];
        EXPECT_EQ(pile_top_envelope.max(cols[k], 2), vals[k]);
    }
    EXPECT_EQ(pile_top_results.value(10, 2), 99.0);

    static double q[RESULT_COLUMNS][RECORD_SLOTS];
    const double* qp[RESULT_COLUMNS];
    std::int32_t hinge_y[RECORD_SLOTS] = {}, hinge_z[RECORD_SLOTS] = {};
    for (int k = 0; k < RESULT_COLUMNS; ++k) {
        for (int r = 0; r < RECORD_SLOTS; ++r) q[k][r] = 100.0 * k + r;
        qp[k] = q[k];
    }
    hinge_y[5] = 1;
    hinge_z[6] = 1;
    static PileRecord record;
    record(1, RC_DEFL_Z) = 5.0;
    PILEREC(record, qp, hinge_y, hinge_z);
    EXPECT_EQ(record(1, RC_DEFL_Z), 200.0);  // every column written over
    EXPECT_EQ(record(7, RC_SOIL_Y), 1400.0 + 6.0);
    EXPECT_EQ(record(6, RC_HINGE_Y), 1.0);
    EXPECT_EQ(record(7, RC_HINGE_Y), 0.0);
    EXPECT_EQ(record(7, RC_HINGE_Z), 1.0);
    NODEENV(2, 4 + 10, record);
    EXPECT_EQ(pile_distribution.value(0, RC_DEFL_Y, 2), 100.0 + 3.0);  // head is record row 4
    EXPECT_EQ(pile_distribution.value(10, RC_DEFL_Y, 2), 100.0 + 13.0);
    EXPECT_EQ(node_envelope.max(10, RC_DEFL_Y, 2), 113.0);
    ENVEINIT<1>();
    EXPECT_EQ(pile_top_envelope.max(20, 2), 0.0);
    input_records.lists.n_piles = 0;
}

}  // namespace
}  // namespace pilecap
