// Thread count of the parallel pile loops and report regions, with an
// injected processor count, and the recorded largest counts.
#include <ostream>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <omp.h>

#include "parallel/thread_count.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct RuleCase {
    std::int32_t setting, procs, count, flag, expected;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << "setting " << c.setting << ", " << c.procs << " processors, " << c.count << " piles, flag " << c.flag; }

class ThreadCountRule : public ::testing::TestWithParam<RuleCase> {};

// Case name: setting, processors, piles, region flag and the count chosen.
std::string rule_name(const ::testing::TestParamInfo<RuleCase>& info) {
    const RuleCase& c = info.param;
    auto n = [](std::int32_t v) { return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v); };
    return "setting" + n(c.setting) + "_procs" + n(c.procs) + "_piles" + n(c.count) + "_flag" + n(c.flag) + "_gives" +
           n(c.expected);
}

TEST_P(ThreadCountRule, ChoosesCount) {
    const RuleCase c = GetParam();
    EXPECT_EQ(thread_count(c.setting, c.procs, c.count, c.flag), c.expected)
        << "setting " << c.setting << " procs " << c.procs << " count " << c.count << " flag " << c.flag;
}

// Worked values of the rule (setting, processors, piles, flag: count).
INSTANTIATE_TEST_SUITE_P(WorkedValues, ThreadCountRule,
                         ::testing::Values(RuleCase{0, 8, 40, 0, 6}, RuleCase{0, 4, 40, 0, 2},
                                           RuleCase{0, 3, 40, 0, 2}, RuleCase{0, 2, 40, 0, 1},
                                           RuleCase{0, 1, 40, 0, 1}, RuleCase{12, 8, 40, 0, 8},
                                           RuleCase{3, 8, 40, 0, 3}, RuleCase{0, 8, 5, 0, 5},
                                           RuleCase{0, 16, 1, 0, 1}, RuleCase{0, 8, 40, 1, 2},
                                           RuleCase{1, 8, 40, 1, 1}),
                         rule_name);

// Edges: one pile, settings above the processors, report regions, and
// inputs that would ask for no thread at all.
INSTANTIATE_TEST_SUITE_P(Edges, ThreadCountRule,
                         ::testing::Values(RuleCase{8, 16, 1, 1, 1}, RuleCase{0, 64, 1, 1, 1},
                                           RuleCase{32, 4, 40, 0, 4}, RuleCase{1, 16, 40, 0, 1},
                                           RuleCase{8, 16, 40, 1, 2}, RuleCase{0, 16, 40, 1, 2},
                                           RuleCase{0, 5, 40, 0, 3}, RuleCase{0, 8, 40, 3, 6},
                                           RuleCase{-4, 8, 40, 0, 1}, RuleCase{0, 8, 0, 0, 1},
                                           RuleCase{0, 0, 40, 0, 1}, RuleCase{2, 0, 40, 1, 1}),
                         rule_name);

TEST(ThreadMaxima, RaisedOnlyByLargerCounts) {
    std::int32_t step = 3, run = 5;
    raise_thread_maxima(2, step, run);
    EXPECT_EQ(step, 3);
    EXPECT_EQ(run, 5);
    raise_thread_maxima(4, step, run);
    EXPECT_EQ(step, 4);
    EXPECT_EQ(run, 5);
    raise_thread_maxima(7, step, run);
    EXPECT_EQ(step, 7);
    EXPECT_EQ(run, 7);
}

TEST(ThreadSet, SetsTeamSizeOfNextRegionAndRecordsIt) {
    std::int32_t step = 1, run = 1;
    const std::int32_t max_threads = 99;
    // One pile: a single thread whatever the setting.
    std::int32_t setting = 0, count = 1, flag = 0;
    THREADSET(setting, max_threads, step, run, count, flag);
    EXPECT_EQ(omp_get_max_threads(), 1);
    int team = 0;
#pragma omp parallel
    {
#pragma omp single
        team = omp_get_num_threads();
    }
    EXPECT_EQ(team, 1);
    EXPECT_EQ(step, 1);
    EXPECT_EQ(run, 1);

    // Two threads asked for a report region, on a machine with at least two processors.
    if (omp_get_num_procs() >= 2) {
        setting = 2;
        count = 40;
        flag = 1;
        THREADSET(setting, max_threads, step, run, count, flag);
        EXPECT_EQ(omp_get_max_threads(), 2);
        EXPECT_EQ(step, 2);
        EXPECT_EQ(run, 2);
        // A later smaller count leaves both maxima.
        setting = 1;
        THREADSET(setting, max_threads, step, run, count, flag);
        EXPECT_EQ(omp_get_max_threads(), 1);
        EXPECT_EQ(step, 2);
        EXPECT_EQ(run, 2);
    }
    // A negative setting still leaves at least one thread.
    setting = -3;
    THREADSET(setting, max_threads, step, run, count, flag);
    EXPECT_EQ(omp_get_max_threads(), 1);
}

}  // namespace
}  // namespace pilecap
