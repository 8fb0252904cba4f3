// The work arrays of the lateral solve belong to the thread and are reused
// from solve to solve without being cleared whole: a solve must read
// nothing that an earlier solve of another pile (more increments, another
// head, both planes) left in them. A short pile with its head above the
// ground (nodes without soil) solved on a thread that first solved a long
// pile must give, bit for bit, what the same solve gives on a fresh thread:
// head outputs on an iteration pass, and every column of the record along
// the pile on a final pass.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <thread>
#include <vector>

#include "elastic_pile.h"
#include "model/pile_loads.h"
#include "model/pile_nodes.h"
#include "model/pile_warnings.h"
#include "pile/lateral_pile.h"
#include "pile/pile_response.h"
#include "pile/pile_results.h"
#include "model/case_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// What the piles are evaluated for in the test in progress.
PileJob slots_job{};

using testing::ElasticPile;

constexpr int SOFT_CLAY = 1;  // soil criterion code

struct Road {
    const char* name;
    int planes;
    int pass_kind;
};

// What a solve gives: head outputs, then (final pass) the record along the
// pile, all as bit patterns.
std::vector<std::uint64_t> bits_of_solve(const ElasticPile& p, const Road& r, double y) {
    p.install();
    // Soft clay in place of the elastic subgrade: the moduli follow the
    // deflections, so the closed solution remembers where the iteration began.
    derived_tables.tables.soil_layer_table.criterion(1) = SOFT_CLAY;
    for (int k = 1; k <= 2; ++k) {
        derived_tables.tables.soil_profile.cohesion(k) = 5.0;
        derived_tables.tables.soil_profile.e50(k) = 0.02;
    }
    if (r.planes == 1) {
        size_pile_loads(1);
        input_records.lists.run_control.analysis_type = 2;
        derived_tables.tables.pile_table.slope(1) = 0.0;
        derived_tables.tables.pile_table.head_x(1) = 0.0;
    }
    ensure_pile_results();
    case_state.case_control.series_counter = 1;
    slots_job.pass = static_cast<PassKind>(r.pass_kind);
    PileWarningQueue queue;
    PileWarningScope scope(queue);
    std::vector<std::uint64_t> out;
    std::int32_t status = 0;
    if (r.planes == 2) {
        const double head[6] = {0.0, y, -0.5 * y, 0.0, 1.0e-3, 2.0e-3};
        double f[6] = {};
        PILERESP(slots_job, 1, f, head, status);
        for (double x : f) out.push_back(std::bit_cast<std::uint64_t>(x));
    } else {
        static const double zero[NODE_SLOTS] = {};
        const double T[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const double d[3] = {0.0, y, 1.0e-3};
        PILENODES<1>(1, status);
        const double y_head[1] = {y}, rotation[1] = {-1.0e-3};
        double V[1] = {0.0}, M[1] = {0.0};
        LLPSOLVE<1>(slots_job, 1, y_head, rotation, 0.0, 0.0, V, M, status, d, T, zero, zero);
        out.push_back(std::bit_cast<std::uint64_t>(V[0]));
        out.push_back(std::bit_cast<std::uint64_t>(M[0]));
    }
    EXPECT_EQ(status, 0) << r.name;
    EXPECT_EQ(solver_state.fail_code, PF_NONE) << r.name;
    if (r.pass_kind == PASS_FINAL)
        for (int c = 1; c <= RESULT_COLUMNS; ++c)
            for (int j = 0; j <= p.n; ++j)
                out.push_back(std::bit_cast<std::uint64_t>(pile_distribution.value(j, c, 1)));
    slots_job.pass = PASS_ITERATION;
    return out;
}

// The long pile solved first: every increment slot in use, a stiffer and
// wider section, a fixed head pushed far, both planes loaded.
ElasticPile long_pile() {
    ElasticPile p;
    p.n = 200;
    p.EI = 3.0e10;
    p.D = 36.0;
    p.connection = p.connection_y = HEAD_FIXED;
    return p;
}

// The short pile: its head 30 in above the ground, so that its first nodes
// have no soil (their moduli must read 0).
ElasticPile short_pile() {
    ElasticPile p;
    p.n = 40;
    p.L = 600.0;
    p.head = -30.0;
    return p;
}

TEST(WorkSlots, ASolveAfterAnotherPileIsTheSolveOfAFreshThread) {
    const Road roads[] = {{"3D iteration", 2, PASS_ITERATION},
                          {"3D final", 2, PASS_FINAL},
                          {"2D iteration", 1, PASS_ITERATION},
                          {"2D final", 1, PASS_FINAL}};
    for (const Road& r : roads) {
        std::vector<std::uint64_t> fresh, after;
        std::thread([&] { fresh = bits_of_solve(short_pile(), r, 0.05); }).join();
        std::thread([&] {
            bits_of_solve(long_pile(), r, 2.0);
            after = bits_of_solve(short_pile(), r, 0.05);
        }).join();
        ASSERT_FALSE(fresh.empty()) << r.name;
        EXPECT_TRUE(fresh == after) << r.name;
    }
}

}  // namespace
}  // namespace pilecap
