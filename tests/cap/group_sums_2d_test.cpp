// The 2D force resultant over real pile solutions (piles in elastic
// subgrade, pile/elastic_pile.h) and over piles at their heads: what one row
// contributes at the origin, and results that do not depend on the threads.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "cap/group_sums.h"
#include "model/pile_transform.h"
#include "model/run_status.h"
#include "pile/elastic_pile.h"
#include "model/case_state.h"
#include "support/layers.h"
#include "echo/echo_tables.h"
#include "run/derived_tables.h"

namespace pilecap {
namespace {

using testing::ElasticPile;

// n piles of the elastic pile, rows differing in position and batter.
void install_group(int n) {
    ElasticPile p;
    p.n = 50;
    p.connection = HEAD_FIXED;
    p.install();
    input_records.lists.run_control.analysis_type = 2;
    input_records.lists.n_piles = n;
    for (int i = 1; i <= n; ++i) {
        auto& t = derived_tables.tables.pile_table;
        for (auto* col : {&t.connection, &t.property_set, &t.ls_curve}) (*col)(i) = (*col)(1);
        t.n_in_group(i) = 1.0 + (i % 3);
        t.axial_load_factor(i) = 1.0;
        t.head_depth(i) = p.head;
        t.stick_up(i) = -p.head;
        t.head_x(i) = 30.0 * (i - 1);
        t.slope(i) = 0.05 * (i % 4);
    }
}

std::array<double, 3> resultant(const double* u, std::int32_t& status, std::int32_t threads) {
    case_state.case_control.n_threads = threads;
    std::array<double, 3> R{};
    FVEC(ITERATION_JOB, R.data(), u, 3, status);
    return R;
}

TEST(ForceResultant2D, OneTwoAndEightThreadsGiveTheSameNumbers) {
    install_group(9);
    const double u[3] = {0.01, 0.2, 0.001};
    std::int32_t s1 = 0, s2 = 0, s8 = 0;
    const auto r1 = resultant(u, s1, 1), r2 = resultant(u, s2, 2), r8 = resultant(u, s8, 8);
    ASSERT_EQ(s1, 0);
    EXPECT_EQ(std::memcmp(r1.data(), r2.data(), sizeof r1), 0);
    EXPECT_EQ(std::memcmp(r1.data(), r8.data(), sizeof r1), 0);
    EXPECT_NE(r1[1], 0.0);
}

TEST(ForceResultant2D, ThreeIdenticalPilesInARowCarryThreeTimesOne) {
    install_group(1);
    const double u[3] = {0.01, 0.2, 0.001};
    std::int32_t s = 0;
    derived_tables.tables.pile_table.n_in_group(1) = 1.0;
    const auto one = resultant(u, s, 1);
    derived_tables.tables.pile_table.n_in_group(1) = 3.0;
    const auto three = resultant(u, s, 1);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(three[k], 3.0 * one[k]) << k;
}

TEST(ForceResultant2D, PileBelowTheDeepestLayerSetsItsStatusWhateverTheThreads) {
    for (std::int32_t threads : {1, 2, 8}) {
        install_group(4);
        derived_tables.tables.soil_layer_table.bottom(1) = 700.0;  // above the tips of the 800 in piles
        std::int32_t status = 0;
        const double u[3] = {0.0, 0.1, 0.0};
        const auto R = resultant(u, status, threads);
        EXPECT_EQ(status, ST_PILE_BELOW_LAYERS_2D) << threads;
        EXPECT_EQ(R[0], 0.0);
        EXPECT_EQ(R[1], 0.0);
    }
}

// A pile at its head returning fixed (N, V, M): the row's share at the origin.
std::array<double, 3> seen_d;
void fixed_forces(const PileJob&, std::int32_t, const double* d, const double*, double* f, std::int32_t&) {
    for (int k = 0; k < 3; ++k) seen_d[static_cast<std::size_t>(k)] = d[k];
    f[0] = 100.0;
    f[1] = 20.0;
    f[2] = 3.0;
}

// One row of `count` piles with its head at (x0, y0) = (4, -6), each head
// answering fixed_forces.
void one_row_of_fixed_heads(double count) {
    reset_tables();
    pilecap::run::size_pile_tables(pilecap::model::PILE_SLOTS);
    input_records.lists.n_piles = 1;
    derived_tables.tables.pile_table.n_in_group(1) = count;
    derived_tables.tables.pile_table.head_depth(1) = 4.0;
    derived_tables.tables.pile_table.head_x(1) = -6.0;
    pile_response_2d_seam = &fixed_forces;
}

TEST(ForceResultant2D, ShareOfOneRowAtTheOrigin) {
    one_row_of_fixed_heads(1.0);
    std::int32_t status = 0;
    const double u[3] = {0.5, 0.25, 0.125};
    // A vertical pile at (x0, y0) = (4, -6): (N, V, M + x0 V - y0 N).
    auto R = resultant(u, status, 1);
    EXPECT_EQ(R[0], 100.0);
    EXPECT_EQ(R[1], 20.0);
    EXPECT_EQ(R[2], 3.0 + 4.0 * 20.0 + 6.0 * 100.0);
    // Its head moves by (X - y0 theta, Y + x0 theta) and turns by theta.
    EXPECT_EQ(seen_d[0], 0.5 + 6.0 * 0.125);
    EXPECT_EQ(seen_d[1], 0.25 + 4.0 * 0.125);
    EXPECT_EQ(seen_d[2], 0.125);
    // Battered by b: the pile axes turn by b from the vertical.
    const double b = 0.3, c = std::cos(b), s = std::sin(b);
    derived_tables.tables.pile_table.slope(1) = b;
    R = resultant(u, status, 1);
    EXPECT_NEAR(R[0], c * 100.0 - s * 20.0, 1e-12);
    EXPECT_NEAR(R[1], s * 100.0 + c * 20.0, 1e-12);
    EXPECT_NEAR(R[2], 3.0 + 4.0 * R[1] + 6.0 * R[0], 1e-10);
    const double X = 0.5 + 6.0 * 0.125, Y = 0.25 + 4.0 * 0.125;
    EXPECT_NEAR(seen_d[0], c * X + s * Y, 1e-15);
    EXPECT_NEAR(seen_d[1], -s * X + c * Y, 1e-15);
    pile_response_2d_seam = &pile_head_response_2d;
}

// The sizes of a row's head forces: (N, V) = (100, 20) and M = 3 at each
// head of a row of three, whatever its batter: 3 x sqrt(100^2 + 20^2) of
// force and 3 x 3 of moment, not the resultant's moment at the origin.
TEST(ForceResultant2D, HeadSizesOfARowAreItsHeadsTimesItsCount) {
    one_row_of_fixed_heads(3.0);
    derived_tables.tables.pile_table.slope(1) = 0.3;
    std::int32_t status = 0;
    const double u[3] = {0.5, 0.25, 0.125};
    double R[3], sizes[2] = {-1.0, -1.0};
    FVEC(ITERATION_JOB, R, u, 3, status, sizes);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(sizes[0], 3.0 * std::sqrt(100.0 * 100.0 + 20.0 * 20.0), 1e-12);
    EXPECT_NEAR(sizes[1], 9.0, 1e-15);
    pile_response_2d_seam = &pile_head_response_2d;
}

// Six cap displacements around u, as the central differences of the 2D
// tangent take them (m x 3, displacement k at 3 k).
std::array<double, 18> six_displacements() {
    const double u[3] = {0.01, 0.2, 0.001}, step[3] = {0.002, 0.003, 0.0004};
    std::array<double, 18> v{};
    for (int k = 0; k < 6; ++k) {
        for (int c = 0; c < 3; ++c) v[static_cast<std::size_t>(3 * k + c)] = u[c];
        v[static_cast<std::size_t>(3 * k + k % 3)] += (k < 3 ? -1.0 : 1.0) * step[k % 3];
    }
    return v;
}

// The resultants one FVEC call after another give, status carried along.
std::array<double, 18> one_by_one(const std::array<double, 18>& v, std::int32_t& status) {
    std::array<double, 18> R{};
    for (int k = 0; k < 6; ++k) FVEC(ITERATION_JOB, R.data() + 3 * k, v.data() + 3 * k, 3, status);
    return R;
}

TEST(ForceResultants2D, OneLoopGivesTheResultantsOfOneCallAfterAnotherBitForBit) {
    const auto v = six_displacements();
    for (std::int32_t threads : {1, 8}) {
        install_group(9);
        case_state.case_control.n_threads = threads;
        std::int32_t s_one = 0, s_all = 0;
        const auto expected = one_by_one(v, s_one);
        std::array<double, 18> R{};
        FVECS(ITERATION_JOB, R.data(), v.data(), 6, 3, s_all);
        EXPECT_EQ(s_all, 0);
        EXPECT_EQ(s_one, 0);
        EXPECT_EQ(std::memcmp(R.data(), expected.data(), sizeof R), 0) << threads;
        // Each displacement gives its own resultant.
        EXPECT_NE(R[1], R[4]);
    }
}

// A pile at its head that notes what it was given, pile by pile: the
// horizontal head displacement and the status it entered with. Pile 3 sets
// a status at the displacement `failing_y`; in its evaluation number
// coded_round[0] (0 = first) pile `coded` leaves failure code code[0], and
// in number coded_round[1] pile 1 leaves code[1].
struct CallLog {
    std::array<std::vector<std::pair<double, std::int32_t>>, 5> calls;
    double failing_y = -1.0;
    int coded = 0;
    std::array<int, 2> coded_round{-1, -1};
    std::array<std::int32_t, 2> code{PF_NONE, PF_NONE};
};
CallLog call_log;
void logged_forces(const PileJob&, std::int32_t i, const double* d, const double*, double* f, std::int32_t& st) {
    auto& calls = call_log.calls[static_cast<std::size_t>(i)];
    const int round = static_cast<int>(calls.size());
    calls.emplace_back(d[1], st);
    for (std::size_t c = 0; c < 2; ++c)
        if (round == call_log.coded_round[c] && i == (c == 0 ? call_log.coded : 1)) store_fail_code(call_log.code[c]);
    if (i == 3 && d[1] == call_log.failing_y) st = ST_PILE_BELOW_LAYERS_2D;
    f[0] = 1.0 * i;
    f[1] = d[1] * i;
    f[2] = 0.0;
}

void install_logged_piles() {
    reset_tables();
    pilecap::run::size_pile_tables(pilecap::model::PILE_SLOTS);
    input_records.lists.n_piles = 4;
    for (int i = 1; i <= 4; ++i) derived_tables.tables.pile_table.n_in_group(i) = 1.0;
    pile_response_2d_seam = &logged_forces;
    call_log = CallLog{};
}

TEST(ForceResultants2D, EachPileIsEvaluatedAtTheDisplacementsInTheirOrder) {
    const auto v = six_displacements();
    install_logged_piles();
    case_state.case_control.n_threads = 4;
    std::int32_t status = 0;
    std::array<double, 18> R{};
    FVECS(ITERATION_JOB, R.data(), v.data(), 6, 3, status);
    for (int i = 1; i <= 4; ++i) {
        const auto& calls = call_log.calls[static_cast<std::size_t>(i)];
        ASSERT_EQ(calls.size(), 6u) << i;
        for (int k = 0; k < 6; ++k) EXPECT_EQ(calls[static_cast<std::size_t>(k)].first, v[3 * k + 1]) << i << k;
    }
    // Vertical piles at the origin: (sum of i, Y times the sum of i, Y times
    // the sum of i times the head depth 0).
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(R[static_cast<std::size_t>(3 * k)], 10.0);
        EXPECT_DOUBLE_EQ(R[static_cast<std::size_t>(3 * k + 1)], 10.0 * v[static_cast<std::size_t>(3 * k + 1)]);
    }
    pile_response_2d_seam = &pile_head_response_2d;
}

TEST(ForceResultants2D, AStatusLeftByOneResultantIsCarriedIntoTheLaterOnesAsOneCallAfterAnother) {
    const auto v = six_displacements();
    for (std::int32_t threads : {1, 4}) {
        install_logged_piles();
        case_state.case_control.n_threads = threads;
        call_log.failing_y = v[3 * 1 + 1];  // pile 3 fails at the second displacement
        std::int32_t s_one = 0;
        const auto expected = one_by_one(v, s_one);
        ASSERT_EQ(s_one, ST_PILE_BELOW_LAYERS_2D);
        install_logged_piles();
        call_log.failing_y = v[3 * 1 + 1];
        std::int32_t s_all = 0;
        std::array<double, 18> R{};
        FVECS(ITERATION_JOB, R.data(), v.data(), 6, 3, s_all);
        EXPECT_EQ(s_all, s_one) << threads;
        EXPECT_EQ(std::memcmp(R.data(), expected.data(), sizeof R), 0) << threads;
        // The second resultant keeps piles 1 and 2 only; the later ones none.
        EXPECT_EQ(R[3], 3.0);
        for (int k = 6; k < 18; ++k) EXPECT_EQ(R[static_cast<std::size_t>(k)], 0.0) << k;
        // Every pile's last four evaluations entered with the status.
        for (int i = 1; i <= 4; ++i) {
            const auto& calls = call_log.calls[static_cast<std::size_t>(i)];
            ASSERT_GE(calls.size(), 4u);
            for (std::size_t k = calls.size() - 4; k < calls.size(); ++k)
                EXPECT_EQ(calls[k].second, ST_PILE_BELOW_LAYERS_2D) << i;
        }
    }
    pile_response_2d_seam = &pile_head_response_2d;
}

TEST(ForceResultants2D, FailureCodesAreMergedResultantByResultant) {
    // Pile 3 fails in the first resultant, pile 1 in the second: one call
    // after another leaves the second's code, whichever pile comes first.
    const auto v = six_displacements();
    install_logged_piles();
    case_state.case_control.n_threads = 4;
    call_log.coded = 3;
    call_log.coded_round = {0, 1};
    call_log.code = {PF_AXIAL_LIMIT, PF_AXIAL_TRANSFER};
    clear_pile_outcomes();
    std::int32_t status = 0;
    std::array<double, 18> R{};
    FVECS(ITERATION_JOB, R.data(), v.data(), 6, 3, status);
    EXPECT_EQ(load_fail_code(), PF_AXIAL_TRANSFER);
    EXPECT_EQ(solver_state.step_failure, 0);
    pile_response_2d_seam = &pile_head_response_2d;
}

}  // namespace
}  // namespace pilecap
