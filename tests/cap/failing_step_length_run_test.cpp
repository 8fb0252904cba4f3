// How long a load step that cannot succeed iterates before it is halved:
// whole runs of groups pushed past their capacity (tests/decks, six times a
// service load on three rows of three steel pipes: under a cap embedded in
// soft clay, in 2D and its 3D twin; with the outer rows battered; with
// group factors by the direction of movement).
//
// A step fails where the unbalance has not fallen below the step's lowest
// for LineSearch::STALL iterations, at once: by then every correction that
// grows the unbalance is searched already, and a second round of STALL
// iterations (each correction searched) finds nothing the first did not.
// A new lowest counts only where the unbalance fell by a quarter
// (LineSearch::NEW_LOWEST) from the last.
// So a failing step that goes round ends within STALL iterations of its
// best state, well before 2 x STALL iterations, which the second round
// alone would have cost. The iterations from a crossing found past a peak
// (cap/peak_search.h) start again from that state, numbered from one: they
// are a round of their own, held to the same bound. Ending sooner must not cost load: the 2D deck and
// its 3D twin, symmetric about the x-y plane, stop at the same load, and
// every deck stops short of the whole load it cannot carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cap/line_search.h"
#include "cap/whole_runs.h"
#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct Attempt {
    int step = 0;
    double tcur = 0.0;
    int iterations = 0;  // the longest round of the attempt
    int round = 0;       // iterations of the round under way
};

struct FailingRun {
    std::vector<std::string> status;
    std::vector<Attempt> attempts;  // every step tried, in the order of the runtime log
};

FailingRun run(const char* name) {
    runtest::RunFolder folder;
    EXPECT_EQ(folder.run_engine(wholerun::deck_text(name)), 0) << name;
    FailingRun r;
    for (const std::string& l : runtest::records(folder.file(io::L_STATUS_FILE)))
        if (l.find("SOLUTION AT") != std::string::npos || l.find("ANALYSIS COMPLETED") != std::string::npos)
            r.status.push_back(l);
    for (const std::string& l : runtest::records(folder.file(io::L_RUNTIME_LOG))) {
        Attempt a;
        int n = 0;
        if (std::sscanf(l.c_str(), " STEP %d, TCUR %lf", &a.step, &a.tcur) == 2) {
            r.attempts.push_back(a);
        } else if (!r.attempts.empty() && std::sscanf(l.c_str(), "     ITERATION %d", &n) == 1) {
            Attempt& at = r.attempts.back();
            at.round = n == 1 ? 1 : at.round + 1;  // iterations from a crossing start again at one
            at.iterations = std::max(at.iterations, at.round);
        }
    }
    return r;
}

// The share of the load reached, from the status line of the run's one case.
double share_reached(const FailingRun& r) {
    EXPECT_EQ(r.status.size(), 1u);
    return r.status.empty() ? -1.0 : wholerun::reached(r.status, 1.0).load;
}

// A step tried again with the same number: the one before it failed.
std::vector<Attempt> failed_attempts(const FailingRun& r) {
    std::vector<Attempt> out;
    for (std::size_t k = 0; k + 1 < r.attempts.size(); ++k)
        if (r.attempts[k + 1].step == r.attempts[k].step) out.push_back(r.attempts[k]);
    if (!r.attempts.empty()) out.push_back(r.attempts.back());  // the step the run stopped on
    return out;
}

void expect_short_failures(const FailingRun& r, const char* name, int stalls = 2) {
    const std::vector<Attempt> failed = failed_attempts(r);
    EXPECT_GE(failed.size(), 2u) << name;  // halved at least once past the capacity
    for (const Attempt& a : failed)
        EXPECT_LT(a.iterations, stalls * cap::LineSearch::STALL) << name << ": step " << a.step << " at " << a.tcur;
}

TEST(FailingSteps, EndWithinOneRoundOfTheStallAndStopAtTheSameLoadIn2DAnd3D) {
    const FailingRun two = run("embedded_cap_overload_2d.dat");
    const FailingRun three = run("embedded_cap_overload_3d.dat");
    expect_short_failures(two, "2D");
    expect_short_failures(three, "3D");
    const double s2 = share_reached(two), s3 = share_reached(three);
    EXPECT_GT(s2, 0.0);
    EXPECT_LT(s2, 1.0);
    EXPECT_EQ(s2, s3);
}

class FailingStepsOf : public ::testing::TestWithParam<const char*> {};

TEST_P(FailingStepsOf, EndWithinOneRoundOfTheStall) {
    const FailingRun r = run(GetParam());
    expect_short_failures(r, GetParam());
    const double s = share_reached(r);
    EXPECT_GT(s, 0.0);
    EXPECT_LT(s, 1.0);
}

// Past their capacity the failing steps of these groups go round a cycle of
// corrections at a least unbalance, each round coming back a little lower
// than the last: nine fixed-head pipes in stiff clay about 0.3 % a round
// (9.44e-3, 9.34e-3, 9.31e-3, 9.27e-3 of the step's scale), four mixed
// piles in stiff clay 0.2 to 11 % (a floor near 4e-3 of the scale, the
// rounds thrown 20 to 30 in out and back). Such a crawl is no new lowest of
// the step, so the stall is counted through it: every failing step ends
// within one round of the stall (while each crawl counted, the pipes' took
// 28 to 32 iterations and the mixed group's up to 32).
TEST(FailingSteps, ARoundThatComesBackALittleLowerEnds) {
    for (const char* deck : {"proportional_pipes_stiff_clay_3d.dat", "mixed_group_past_capacity_3d.dat"}) {
        SCOPED_TRACE(deck);
        const FailingRun r = run(deck);
        expect_short_failures(r, deck);
        ASSERT_FALSE(r.status.empty());
        EXPECT_NE(r.status.back().find("SOLUTION AT"), std::string::npos) << r.status.back();
    }
}

INSTANTIATE_TEST_SUITE_P(Overloads, FailingStepsOf,
                         ::testing::Values("battered_group_overload_3d.dat", "group_reduction_overload_3d.dat"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             std::string n = i.param;
                             return n.substr(0, n.find('.'));
                         });

}  // namespace
}  // namespace pilecap
