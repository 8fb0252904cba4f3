// Whole runs of four mixed piles in stiff clay with free water, cyclic (the
// deck tests/decks/mixed_group_past_capacity_3d.dat: V 20 kips, 7.07 kips
// along y and z, My 100 kip-in, times the scale of its three cases, at 0.951,
// 0.999 and 1.003 of the group's capacity C, in steps of 0.25 halved down
// to 0.01). The soft p-y curves of the cyclic clay lose resistance past
// their peak, and near C the lateral solutions of the two vertical piles
// come close to the case's iteration limit: trial states of the cap where a
// pile's solution does not close are shortened, never taken.
//
// What each run must show: the loads below C complete; the point past C
// stops within one halving (1/64 of its load) of the load that completes;
// the mirror image of the group and its load across y = 0 (z to -z, alpha
// to -alpha, Fz, My and Mx to their opposites) does the same.
#include <gtest/gtest.h>

#include <string>

#include "cap/whole_runs.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace {

const double SCALES[3] = {18.988361968111786, 19.946765095839826, 20.026632023150494};

struct Case {
    const char* name;
    int pile_iterations;  // the cases' limit of a pile's lateral iterations
    bool mirrored;        // the mirror image across y = 0
    bool fails_today;     // skipped: the engine still fails it (the comment above the case says how)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The deck's piles and load mirrored across y = 0: each pile keeps its
// properties at the mirrored head, battered the mirrored way.
void mirror(std::string& deck) {
    const char* const from_to[][2] = {
        {"0.0 -4.0 -4.0 0.0 90.0", "0.0 -4.0 4.0 0.0 90.0"},
        {"0.0 4.0 -4.0 0.0 90.0", "0.0 4.0 4.0 0.0 90.0"},
        {"0.0 4.0 4.0 45.0 75.0", "0.0 4.0 -4.0 315.0 75.0"},
        {"0.0 -4.0 4.0 200.0 80.0", "0.0 -4.0 -4.0 160.0 80.0"},
    };
    for (const auto& ft : from_to) testsupport::replace_once(deck, ft[0], ft[1]);
    for (int k = 0; k < 3; ++k)
        testsupport::replace_once(deck, "20000.0 7071.0678 0.0 7071.0678 100000.0 0.0",
                                  "20000.0 7071.0678 0.0 -7071.0678 -100000.0 0.0");
}

class MixedGroupPastCapacity : public ::testing::TestWithParam<Case> {};

TEST_P(MixedGroupPastCapacity, LoadsBelowCompleteAndThePastPointLandsWithinOneHalving) {
    const Case& c = GetParam();
    if (c.fails_today) GTEST_SKIP() << "the engine still fails this case";
    std::string deck = wholerun::deck_text("mixed_group_past_capacity_3d.dat");
    for (const char* head : {"\n1 0 1 0 100 100 100\n", "\n2 0 1 0 100 100 100\n", "\n3 0 1 0 100 100 100\n"}) {
        std::string with = head;
        with.replace(with.size() - 4, 3, std::to_string(c.pile_iterations));
        testsupport::replace_once(deck, head, with);
    }
    if (c.mirrored) mirror(deck);
    const wholerun::Outcome o = wholerun::run_deck(deck);
    ASSERT_EQ(o.status.size(), 3u);
    for (int k = 0; k < 2; ++k) EXPECT_NE(o.status[k].find("ANALYSIS COMPLETED"), std::string::npos) << o.status[k];
    const wholerun::Reached past = wholerun::reached({o.status[2]}, SCALES[2]);
    EXPECT_FALSE(past.completed);
    EXPECT_GE(past.load, SCALES[1] - SCALES[2] / 64.0) << o.status[2];
}

const Case CASES[] = {
    // With the deck's 100 pile iterations: about 0.93 to 0.95 C pile 1's
    // lateral solution creeps along the rotation of the short pile about its
    // pivot for hundreds of plain iterations; taken again from half the limit
    // with the mixed update it closes within the limit.
    {"deck_as_given", 100, false, false},
    {"deck_as_given_mirrored", 100, true, false},
    // Given 1,000 iterations the piles close everywhere on the way.
    {"piles_given_1000_iterations", 1000, false, false},
    {"piles_given_1000_iterations_mirrored", 1000, true, false},
};

std::string case_name(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(WholeRuns, MixedGroupPastCapacity, ::testing::ValuesIn(CASES), case_name);

}  // namespace
}  // namespace pilecap
