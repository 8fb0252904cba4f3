// The functions through which another layer changes state this layer owns:
// the series counter of the analysis in progress, its cycle count, the
// timing cells and the recorded thread counts.
#include <gtest/gtest.h>

#include "model/case_state.h"
#include "model/run_status_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

TEST(OwnerFunctions, TheSeriesCounterCountsOnePointPerCall) {
    case_state.case_control.series_counter = 1;
    advance_series_counter();
    advance_series_counter();
    EXPECT_EQ(case_control.series_counter, 3);
    case_state.case_control.series_counter = 0;
}

struct CycleCase {
    double given;
    double taken;
};

TEST(OwnerFunctions, ACycleCountOfZeroOrLessIsTakenAsOne) {
    const CycleCase cases[] = {{0.0, 1.0}, {-3.0, 1.0}, {0.5, 0.5}, {20.0, 20.0}};
    for (const CycleCase& c : cases) {
        case_state.case_control.n_cycles = c.given;
        normalise_case_cycles();
        EXPECT_EQ(case_control.n_cycles, c.taken) << c.given;
    }
    case_state.case_control.n_cycles = 0.0;
}

TEST(OwnerFunctions, TimeIsChargedToItsOwnCell) {
    RunTiming& t = run_status_state.run_timing;
    t.t_parallel = 1.0;
    t.t_print = 2.0;
    charge_parallel_time(0.5);
    charge_print_time(0.25);
    charge_print_time(0.25);
    EXPECT_EQ(run_timing.t_parallel, 1.5);
    EXPECT_EQ(run_timing.t_print, 2.5);
    t = RunTiming{};
}

struct ThreadCase {
    std::int32_t step_before, run_before, n;
    bool whole_run;  // record_run_threads rather than record_threads
    std::int32_t step_after, run_after;
};

TEST(OwnerFunctions, ThreadCountsAreOnlyRaised) {
    const ThreadCase cases[] = {
        {2, 4, 3, false, 3, 4},  // the step's team grows, the run's stays larger
        {2, 4, 6, false, 6, 6},
        {5, 5, 1, false, 5, 5},  // a smaller team lowers nothing
        {2, 4, 6, true, 2, 6},   // outside a step only the run's team grows
        {2, 4, 3, true, 2, 4},
    };
    RunTiming& t = run_status_state.run_timing;
    for (const ThreadCase& c : cases) {
        t.step_threads = c.step_before;
        t.run_threads = c.run_before;
        if (c.whole_run)
            record_run_threads(c.n);
        else
            record_threads(c.n);
        EXPECT_EQ(run_timing.step_threads, c.step_after) << c.n << " " << c.whole_run;
        EXPECT_EQ(run_timing.run_threads, c.run_after) << c.n << " " << c.whole_run;
    }
    t = RunTiming{};
}

}  // namespace
}  // namespace pilecap
