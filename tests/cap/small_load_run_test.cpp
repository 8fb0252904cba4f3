// Whole runs of groups under loads far below their capacity: the capacity
// decks of soft clay as they stand, at their unit load (1 kN along y on
// nine fixed heads; 1 kN along y, 0.5 along z and 0.2 down on five; one
// kip, 4.448 kN, on the battered hexagon in SI), and at twice it. The same
// groups carry thousands of times these loads (tests/cap/capacity_families_
// run_test.cpp), so every one completes, and twice the load moves the cap
// further along it. At such loads the cap moves a fraction of a micrometre,
// the size of the pile solutions' own tolerance (1e-7 m): a step whose
// corrections go round within that tolerance is a state as balanced as the
// piles can tell, not a failure to carry the load.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cap/whole_runs.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace far_below_capacity {
namespace {

struct SmallLoad {
    const char* name;
    const char* deck;
    const char* load_line;  // the case's load record, as the deck gives it
    const char* twice;      // the same record at twice the load
};

void PrintTo(const SmallLoad& c, std::ostream* os) { *os << c.name; }
std::string case_name(const ::testing::TestParamInfo<SmallLoad>& info) { return info.param.name; }

// The horizontal displacement along y at the origin, as printed.
double displacement_y(const std::vector<std::string>& out) {
    for (std::size_t k = 0; k < out.size(); ++k) {
        if (out[k].find("DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN") == std::string::npos) continue;
        for (std::size_t j = k + 1; j < out.size(); ++j) {
            const std::vector<double> v = wholerun::numbers(out[j]);
            if (v.size() >= 3) return v[1];
        }
    }
    ADD_FAILURE() << "no displacement at the origin";
    return 0.0;
}

class FarBelowCapacity : public ::testing::TestWithParam<SmallLoad> {};

TEST_P(FarBelowCapacity, CompletesAndTwiceTheLoadMovesTheCapFurther) {
    const SmallLoad& c = GetParam();
    const std::string deck = wholerun::deck_text(c.deck);
    std::string doubled = deck;
    testsupport::replace_once(doubled, std::string("\n") + c.load_line + "\n", std::string("\n") + c.twice + "\n");
    double moved[2] = {0.0, 0.0};
    int k = 0;
    const std::string* decks[] = {&deck, &doubled};
    for (const std::string* d : decks) {
        const wholerun::Outcome o = wholerun::run_deck(*d);
        ASSERT_EQ(o.status.size(), 1u);
        EXPECT_NE(o.status[0].find("1 ANALYSIS COMPLETED"), std::string::npos) << (k + 1) << " x: " << o.status[0];
        moved[k++] = displacement_y(o.out);
    }
    EXPECT_GT(moved[0], 0.0);
    EXPECT_GT(moved[1], moved[0]);
}

INSTANTIATE_TEST_SUITE_P(
    CapIteration, FarBelowCapacity,
    ::testing::Values(SmallLoad{"nine_fixed_along_y", "capacity_nine_fixed_soft_clay_3d.dat",
                                "0.0 1.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "0.0 2.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"},
                      SmallLoad{"five_fixed_skew", "capacity_five_fixed_soft_clay_3d.dat",
                                "0.2 1.0 0.0 0.5 0.0 0.0 0.0 0.0 0.0", "0.4 2.0 0.0 1.0 0.0 0.0 0.0 0.0 0.0"},
                      SmallLoad{"hexagon_si_along_y", "capacity_hexagon_soft_clay_si_3d.dat",
                                "0.0 4.4482216152605 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                                "0.0 8.896443230521 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}),
    case_name);

}  // namespace
}  // namespace far_below_capacity
}  // namespace pilecap
