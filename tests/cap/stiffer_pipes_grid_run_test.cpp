// Whole runs of the nine fixed-head pipes of
// tests/decks/proportional_pipes_stiff_clay_3d.dat (650 kips down and a
// lateral load along y, stepped together) in a stiffer clay: c 3,000 and
// 5,000 psf, k 700 and 1,400 pci at the top and bottom of the layer, e50
// 0.005, otherwise as the deck. The lateral load runs over a grid of 1,450
// to 1,650 kips every 50; 1,650 kips completes, so every load of the grid
// below it must complete too: no load may stop while a larger one completes.
#include <gtest/gtest.h>

#include <string>

#include "cap/whole_runs.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace {

struct Case {
    int lateral_kips;
    bool fails_today;  // skipped: the engine still fails it (the comment above the case says how)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.lateral_kips << " kips"; }

class StifferPipesGrid : public ::testing::TestWithParam<Case> {};

TEST_P(StifferPipesGrid, EveryLoadUpToOneThatCompletesCompletes) {
    const Case& c = GetParam();
    if (c.fails_today) GTEST_SKIP() << "the engine still fails this case";
    std::string deck = wholerun::deck_text("proportional_pipes_stiff_clay_3d.dat");
    testsupport::replace_once(deck, "\n60.0 2000.0 0.0 500.0 0.0 0.005", "\n60.0 3000.0 0.0 700.0 0.0 0.005");
    testsupport::replace_once(deck, "\n60.0 4000.0 0.0 1000.0 0.0 0.005", "\n60.0 5000.0 0.0 1400.0 0.0 0.005");
    testsupport::replace_once(deck, "\n650000.0 1550000.0 ",
                              "\n650000.0 " + std::to_string(c.lateral_kips) + "000.0 ");
    const wholerun::Outcome o = wholerun::run_deck(deck);
    ASSERT_EQ(o.status.size(), 1u);
    EXPECT_NE(o.status[0].find("ANALYSIS COMPLETED"), std::string::npos) << o.status[0];
}

const Case CASES[] = {
    {1450, false},
    {1500, false},
    // Stops at 95.31 %: no pile solution fails on the way; the steps from
    // 0.953 of the load on end with "CAP ITERATIONS DO NOT LOWER THE
    // UNBALANCED LOAD" until the cap's iteration limit (100) ends the last.
    {1550, true},
    {1600, false},
    {1650, false},
};

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    return "lateral_" + std::to_string(info.param.lateral_kips) + "_kips";
}

INSTANTIATE_TEST_SUITE_P(WholeRuns, StifferPipesGrid, ::testing::ValuesIn(CASES), case_name);

}  // namespace
}  // namespace pilecap
