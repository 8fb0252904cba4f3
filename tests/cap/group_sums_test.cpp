// Force resultant and tangent stiffness of the group summed over the piles
// in parallel: transformations to the origin, failed piles, thread counts.
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "cap_fixture.h"
#include "model/case_state.h"
#include "model/run_status_state.h"

namespace {

using namespace captest;

using GroupSums = CapSolveTest;

SpringPile spring(double x, double y, double z, double beta = M_PI / 2, double alpha = 0, double theta = 0) {
    SpringPile p;
    p.x = x, p.y = y, p.z = z, p.beta = beta, p.alpha = alpha, p.theta = theta;
    p.ka = 2000, p.kl = 150, p.kt = 40, p.kr = 9000, p.c = 300;
    return p;
}

TEST_F(GroupSums, SinglePileAtOriginGivesItsOwnHeadForcesAndStiffness) {
    set_piles({spring(0, 0, 0, M_PI / 2 - 0.2, 0.7, 0.3)});
    const Vec6 u{0.01, -0.02, 0.03, 0.001, -0.002, 0.0005};
    double r[6], k[36];
    std::int32_t status = 0;
    FVEC(ITERATION_JOB, r, u.data(), 6, status);
    EXPECT_EQ(status, 0);
    const Mat6 kh = global_head_stiffness(piles[0]);
    for (int i = 0; i < 6; ++i) {
        double s = 0;
        for (int j = 0; j < 6; ++j) s -= kh[i + 6 * j] * u[j];
        EXPECT_NEAR(r[i], s, 1e-12 * 2000) << i;
    }

    STIFF(ITERATION_JOB, k, u.data(), status);
    for (int m = 0; m < 36; ++m) EXPECT_NEAR(k[m], -kh[m], 1e-9) << m;
}

TEST_F(GroupSums, SymmetricPairUnderVerticalMovementHasOnlyAVerticalResultant) {
    set_piles({spring(0, 2.5, 0), spring(0, -2.5, 0)});
    const Vec6 u{0.01, 0, 0, 0, 0, 0};
    double r[6];
    std::int32_t status = 0;
    FVEC(ITERATION_JOB, r, u.data(), 6, status);
    // cos(pi/2) in double precision leaves terms of order 1e-15.
    EXPECT_NEAR(r[0], -2 * 2000 * 0.01, 1e-12);
    for (int i = 1; i < 6; ++i) EXPECT_NEAR(r[i], 0.0, 1e-12) << i;
}

// Two vertical spring piles at y = +-2.5 under a cap turned about the
// vertical x by 0.002: the heads move along z by +-0.005 (theta x r), carry
// 150 x 0.005 = 0.75 laterally each and twist by 0.002 (40 x 0.002 = 0.08
// each). The resultant's force is nil; the sizes are not: 2 x 0.75 of
// force and 2 x 0.08 of moment at the heads (at the origin the lateral
// forces would add a moment of 2 x 2.5 x 0.75 about x, which is no head's).
TEST_F(GroupSums, HeadSizesAreThoseOfEachHeadNotOfTheResultant) {
    SpringPile a = spring(0, 2.5, 0), b = spring(0, -2.5, 0);
    a.c = b.c = 0.0;
    set_piles({a, b});
    const Vec6 u{0, 0, 0, 0.002, 0, 0};
    double r[6], sizes[2] = {-1.0, -1.0};
    std::int32_t status = 0;
    FVEC(ITERATION_JOB, r, u.data(), 6, status, sizes);
    EXPECT_EQ(status, 0);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(r[i], 0.0, 1e-12) << i;
    EXPECT_NEAR(sizes[0], 2 * 150 * 0.005, 1e-12);
    EXPECT_NEAR(sizes[1], 2 * 40 * 0.002, 1e-12);
}

std::atomic<int> calls{0};

TEST_F(GroupSums, PileThatSetsAStatusIsLeftOutWithEveryLaterPile) {
    set_piles({spring(0, 1, 0), spring(0, 2, 0), spring(0, 3, 0), spring(0, 4, 1)});
    calls = 0;
    response_hook = [](std::int32_t pile, const double*, std::int32_t& status) {
        ++calls;
        if (pile == 2) status = 23;
        if (pile == 4) status = 30;
    };
    const Vec6 u{0.01, 0.005, 0, 0, 0, 0};
    for (std::int32_t threads : {1, 4}) {
        case_state.case_control.n_threads = threads;
        calls = 0;
        double r[6];
        std::int32_t status = 0;
        FVEC(ITERATION_JOB, r, u.data(), 6, status);
        EXPECT_EQ(calls.load(), 4);
        EXPECT_EQ(status, 23);
        // Pile 1 alone: axial 2000 x 0.01, lateral 150 x 0.005, moments at y = 1.
        EXPECT_NEAR(r[0], -20.0, 1e-12);
        EXPECT_NEAR(r[1], -0.75, 1e-12);
        // Mz: the head moment of the coupling, 300 x 0.005, plus x Fy - y Fx = 0 - 1 x (-20).
        EXPECT_NEAR(r[5], 21.5, 1e-12);
    }
}

// An exception may not leave an OpenMP region: the loop keeps it per pile
// and raises the lowest-numbered pile's exception after the loop, so the run
// can turn it into a run status instead of ending the process.
TEST_F(GroupSums, ExceptionOfAPileLeavesTheLoopAsTheLowestPilesExceptionAtAnyThreadCount) {
    set_piles({spring(0, 1, 0), spring(0, 2, 0), spring(0, 3, 0), spring(0, 4, 1), spring(0, 5, 1)});
    response_hook = [](std::int32_t pile, const double*, std::int32_t&) {
        if (pile == 2) throw std::bad_alloc();
        if (pile == 4) throw std::runtime_error("pile 4");
    };
    const Vec6 u{0.01, 0.005, 0, 0, 0, 0};
    for (std::int32_t threads : {1, 4}) {
        case_state.case_control.n_threads = threads;
        double r[6];
        std::int32_t status = 0;
        EXPECT_THROW(FVEC(ITERATION_JOB, r, u.data(), 6, status), std::bad_alloc) << threads << " threads";
    }
    stiffness_hook = [](std::int32_t pile, std::int32_t) {
        if (pile >= 3) throw std::runtime_error("pile " + std::to_string(pile));
    };
    for (std::int32_t threads : {1, 4}) {
        case_state.case_control.n_threads = threads;
        double k[36];
        std::int32_t status = 0;

        try {
            STIFF(ITERATION_JOB, k, u.data(), status);
            ADD_FAILURE() << "no exception at " << threads << " threads";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "pile 3") << threads << " threads";
        }
    }
}

TEST_F(GroupSums, StiffnessOfABatteredGroupMatchesTheAssembledOneForAnyThreadCount) {
    std::vector<SpringPile> ps;
    for (int a = -1; a <= 1; ++a)
        for (int b = -1; b <= 1; ++b) ps.push_back(spring(0.5, 3.0 * a, 3.0 * b, M_PI / 2 - 0.15 * (a + 2), 0.4 * b, 0.1 * a));
    set_piles(ps);
    const Mat6 g = group_stiffness();
    const Vec6 u{0.01, 0.02, -0.01, 0.001, 0.002, -0.003};
    std::array<double, 36> first{};
    for (std::int32_t threads : {1, 2, 8}) {
        case_state.case_control.n_threads = threads;
        std::array<double, 36> k{};
        std::int32_t status = 0;
        STIFF(ITERATION_JOB, k.data(), u.data(), status);
        for (int m = 0; m < 36; ++m) EXPECT_NEAR(k[m], -g[m], 1e-9 * std::fabs(g[m]) + 1e-9) << m;
        if (threads == 1) first = k;
        EXPECT_EQ(std::memcmp(k.data(), first.data(), sizeof(k)), 0) << threads << " threads";
    }
    // Eight threads asked for: as many as the machine's processors allow.
    EXPECT_EQ(run_timing.run_threads, std::min(8, omp_get_num_procs()));
}

TEST_F(GroupSums, StiffnessTimeOfAFinalPassCountsAsPrinting) {
    set_piles({spring(0, 1, 0), spring(0, -1, 0)});
    // Every pile takes at least 2 ms, so the time a pass adds is at least 4 ms
    // on one thread.
    response_hook = [](std::int32_t, const double*, std::int32_t&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    stiffness_hook = [](std::int32_t, std::int32_t) { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
    case_state.case_control.n_threads = 1;
    const Vec6 u{};
    double k[36];
    std::int32_t status = 0;
    const PileJob final_job{PASS_FINAL};
    run_status_state.run_timing.t_parallel = 0.0;
    run_status_state.run_timing.t_print = 0.0;
    STIFF(final_job, k, u.data(), status);
    EXPECT_EQ(run_timing.t_parallel, 0.0);
    EXPECT_GE(run_timing.t_print, 0.004);
    // The force pass counts as parallel work in any pass.
    const double printing = run_timing.t_print;
    double r[6];
    FVEC(final_job, r, u.data(), 6, status);
    EXPECT_GE(run_timing.t_parallel, 0.004);
    EXPECT_EQ(run_timing.t_print, printing);
    // The stiffness pass of an iteration counts as parallel work too.
    const double parallel = run_timing.t_parallel;
    STIFF(ITERATION_JOB, k, u.data(), status);
    EXPECT_GE(run_timing.t_parallel, parallel + 0.004);
    EXPECT_EQ(run_timing.t_print, printing);
}

}  // namespace

namespace {

using namespace captest;

TEST_F(GroupSums, LowestNumberedPileFailureCodeIsKeptForAnyThreadCount) {
    std::vector<SpringPile> ps;
    for (int k = 0; k < 8; ++k) ps.push_back(spring(0, k, 0));
    set_piles(ps);
    // Piles 3 and 6 fail to close laterally, piles 2 and 7 in the axial load transfer.
    response_hook = [](std::int32_t pile, const double*, std::int32_t&) {
        if (pile == 3 || pile == 6) store_fail_code(PF_NO_LLP_CLOSURE);
        if (pile == 2 || pile == 7) store_fail_code(PF_AXIAL_TRANSFER);
    };
    const Vec6 u{0.01, 0, 0, 0, 0, 0};
    for (std::int32_t threads : {1, 2, 4, 8}) {
        case_state.case_control.n_threads = threads;
        double r[6], k[36];
        std::int32_t status = 0;
        solver_state.fail_code = PF_NONE;
        FVEC(ITERATION_JOB, r, u.data(), 6, status);
        EXPECT_EQ(solver_state.fail_code, PF_AXIAL_TRANSFER) << threads;
        EXPECT_EQ(pile_fail_slot, nullptr);
        // The stiffness pass merges the codes of its piles the same way.
        stiffness_hook = [](std::int32_t pile, std::int32_t) {
            if (pile == 3 || pile == 6) store_fail_code(PF_NO_LLP_CLOSURE);
            if (pile == 2 || pile == 7) store_fail_code(PF_AXIAL_TRANSFER);
        };
        solver_state.fail_code = PF_NONE;
        STIFF(ITERATION_JOB, k, u.data(), status);
        EXPECT_EQ(solver_state.fail_code, PF_AXIAL_TRANSFER) << threads;
        EXPECT_EQ(pile_fail_slot, nullptr);
    }
    // Without failures the code is left as it was.
    response_hook = nullptr;
    stiffness_hook = nullptr;
    solver_state.fail_code = PF_AXIAL_LIMIT;
    double r[6];
    std::int32_t status = 0;
    FVEC(ITERATION_JOB, r, u.data(), 6, status);
    EXPECT_EQ(solver_state.fail_code, PF_AXIAL_LIMIT);
}

}  // namespace
