// Solver bookkeeping: codes, the per-iteration clearing, the updates made
// from parallel pile loops and the reset at the start of a run.
#include <gtest/gtest.h>

#include <omp.h>

#include "model/solver_state.h"
#include "run/stages.h"
#include "support/layers.h"

namespace pilecap {
namespace {

TEST(SolverState, CodesKeepTheirNumbers) {
    // The numbers appear on the status file and in warnings: they must not move.
    EXPECT_EQ(PF_NO_LLP_CLOSURE, 1);
    EXPECT_EQ(PF_ZERO_DETERMINANT, 2);
    EXPECT_EQ(PF_AXIAL_LIMIT, 3);
    EXPECT_EQ(PF_AXIAL_TRANSFER, 4);
    EXPECT_EQ(PF_PY_TOO_SHORT, 5);
    EXPECT_EQ(CS_COMPLETED, 1);
    EXPECT_EQ(CS_PARTIAL_LOAD, 2);
    EXPECT_EQ(CS_NO_CAP_CONVERGENCE, 3);
    EXPECT_EQ(CS_SKIPPED_ZERO_FORCE, 5);
    EXPECT_EQ(CS_NO_PILE_CONVERGENCE, 6);
    EXPECT_EQ(CS_SINGULAR_MATRIX, 7);
    EXPECT_EQ(CS_NOT_PERFORMED, 9);
    EXPECT_EQ(CS_ESTIMATION_COMPLETED, 10);
}

TEST(SolverState, CountersFromParallelPileLoopAreExact) {
    reset_tables();
    constexpr int PILES = 20000;
    omp_set_num_threads(8);
#pragma omp parallel for schedule(static)
    for (int i = 1; i <= PILES; ++i) {
        count_bearing_warning();
        if (i % 2 == 0) count_pullout_warning();
        if (i % 4 == 0) count_torsion_warning();
        if (i == 777) store_fail_code(PF_NO_LLP_CLOSURE);
    }
    EXPECT_EQ(solver_state.n_bearing_warnings, PILES);
    EXPECT_EQ(solver_state.n_pullout_warnings, PILES / 2);
    EXPECT_EQ(solver_state.n_torsion_warnings, PILES / 4);
    EXPECT_EQ(load_fail_code(), PF_NO_LLP_CLOSURE);
    reset_tables();
}

TEST(SolverState, NextIterationStartsWithoutFailureOrWarnings) {
    reset_tables();
    store_fail_code(PF_NO_LLP_CLOSURE);
    count_bearing_warning();
    count_pullout_warning();
    count_torsion_warning();
    clear_pile_outcomes();
    EXPECT_EQ(solver_state.fail_code, PF_NONE);
    EXPECT_EQ(solver_state.n_bearing_warnings, 0);
    EXPECT_EQ(solver_state.n_pullout_warnings, 0);
    EXPECT_EQ(solver_state.n_torsion_warnings, 0);
    reset_tables();
}

TEST(SolverState, LowestNumberedFailedPileWins) {
    reset_tables();
    const std::int32_t none[4] = {0, 0, 0, 0};
    merge_fail_codes(none);
    EXPECT_EQ(solver_state.fail_code, PF_NONE);
    const std::int32_t codes[5] = {0, PF_PY_TOO_SHORT, 0, PF_NO_LLP_CLOSURE, PF_AXIAL_TRANSFER};
    merge_fail_codes(codes);
    EXPECT_EQ(solver_state.fail_code, PF_PY_TOO_SHORT);
    EXPECT_EQ(solver_state.step_failure, 1);
    reset_tables();
}

// The kept code is the lowest-numbered pile's, but a later pile's failure
// that fails the step is noted whatever code is kept; codes that do not
// fail the step note nothing, and the next iteration starts clear.
TEST(SolverState, LaterPileFailingTheStepIsNotedBehindAMilderCode) {
    reset_tables();
    const std::int32_t mild[3] = {0, PF_AXIAL_TRANSFER, PF_AXIAL_TRANSFER};
    merge_fail_codes(mild);
    EXPECT_EQ(solver_state.fail_code, PF_AXIAL_TRANSFER);
    EXPECT_EQ(solver_state.step_failure, 0);
    const std::int32_t mixed[3] = {PF_AXIAL_TRANSFER, 0, PF_NO_LLP_CLOSURE};
    merge_fail_codes(mixed);
    EXPECT_EQ(solver_state.fail_code, PF_AXIAL_TRANSFER);
    EXPECT_EQ(solver_state.step_failure, 1);
    clear_pile_outcomes();
    EXPECT_EQ(solver_state.fail_code, PF_NONE);
    EXPECT_EQ(solver_state.step_failure, 0);
    reset_tables();
}

TEST(SolverState, RunResetClearsEveryField) {
    solver_state = SolverState{5, 3, 4, 6, 1};
    reset_tables();
    EXPECT_EQ(solver_state.fail_code, PF_NONE);
    EXPECT_EQ(solver_state.n_bearing_warnings, 0);
    EXPECT_EQ(solver_state.n_pullout_warnings, 0);
    EXPECT_EQ(solver_state.n_torsion_warnings, 0);
    EXPECT_EQ(solver_state.step_failure, 0);
}

}  // namespace
}  // namespace pilecap
