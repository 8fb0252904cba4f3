// Whole runs of tests/decks/battered_group_overload_2d.dat (three rows of
// pipes, the outer rows battered 10 degrees outward, 5,400 kips down and 540
// kips across) at a grid of shares of its load, the case's scale factor
// from 0.085 to 0.25. At 0.25 the group carries the load, so every share
// below must complete too: no load may stop while a larger one completes
// (0.23 still stops, at 45 % of its load). Around 0.0925 a step's Newton
// corrections each raise the unbalance a few times over and, kept whole,
// compound into a divergence (the cap thrown hundreds of thousands of
// inches out) that ends the step; a growing correction is searched once
// the step has gone three corrections without a better state.
#include <gtest/gtest.h>

#include <string>

#include "cap/whole_runs.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace {

class BatteredRowsGrid : public ::testing::TestWithParam<const char*> {};

TEST_P(BatteredRowsGrid, EveryShareUpToOneThatCompletesCompletesWithoutPullOut) {
    std::string deck = wholerun::deck_text("battered_group_overload_2d.dat");
    testsupport::replace_once(deck, "\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n",
                              std::string("\n1 1 ") + GetParam() + " 0 0.0 0.0 0 0 0 0 0\n");
    const wholerun::Outcome o = wholerun::run_deck(deck);
    ASSERT_EQ(o.status.size(), 1u);
    EXPECT_NE(o.status[0].find("ANALYSIS COMPLETED"), std::string::npos) << o.status[0];
    // A state of a tenth of the load or so lies far from any pile's
    // capacity: none pulls out.
    for (const std::string& l : o.out) EXPECT_EQ(l.find("IN PULL OUT"), std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(WholeRuns, BatteredRowsGrid,
                         ::testing::Values("0.085", "0.09", "0.0925", "0.09251", "0.095", "0.1", "0.11", "0.12",
                                           "0.15", "0.17", "0.18", "0.19", "0.21", "0.25"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = std::string("scale_") + info.param;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace pilecap
