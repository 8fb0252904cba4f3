// A whole run whose piles close slowly: four fixed-head 36 in concrete
// shafts 9 ft apart on their moment-curvature curves (the deck
// tests/decks/concrete_shaft_2x2.dat), under a combination of 0.9 times the
// gravity case and 1.6 times the wind case. Near the state that carries it
// the shafts' lateral solutions creep along a nearly neutral mode and need
// more than the case's 100 iterations in the plain secant iteration; the
// combination must still complete, its piles carrying the load.
//
// By hand: vertical 0.9 x (-400) + 1.6 x (-240) = -744 kips, along y
// 1.6 x 40 = 64 kips, no moment. The four heads (y = -54, -54, 54, 54 in,
// in the order of the table) carry it: sum Fx = -744, sum Fy = 64 and, about
// z at the origin, sum (Mz - y Fx) = 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cap/whole_runs.h"

namespace pilecap {
namespace {

TEST(SlowPileClosure, ACombinationWhoseShaftsCloseSlowlyCompletesCarryingItsLoad) {
    const wholerun::Outcome o = wholerun::run_deck(wholerun::deck_text("concrete_shaft_2x2.dat"));
    // The two cases and the combination (the envelopes' lines left aside).
    std::vector<std::string> analyses;
    for (const std::string& s : o.status)
        if (s.find("CALCULATED") == std::string::npos) analyses.push_back(s);
    ASSERT_EQ(analyses.size(), 3u);
    for (const std::string& s : analyses) EXPECT_NE(s.find("ANALYSIS COMPLETED"), std::string::npos) << s;

    // The head forces of the last analysis (the combination): the line after
    // each "FOR. X,KIP" heading that follows its last "* TABLE M *".
    std::size_t from = 0;
    for (std::size_t i = 0; i < o.out.size(); ++i)
        if (o.out[i].find("* TABLE M *") != std::string::npos) from = i;
    std::vector<std::vector<double>> heads;
    for (std::size_t i = from; i + 1 < o.out.size(); ++i)
        if (o.out[i].find("FOR. X,KIP") != std::string::npos) heads.push_back(wholerun::numbers(o.out[i + 1]));
    ASSERT_EQ(heads.size(), 4u);
    const double y[4] = {-54.0, -54.0, 54.0, 54.0};
    double fx = 0.0, fy = 0.0, mz = 0.0, mz_heads = 0.0;
    for (std::size_t k = 0; k < 4; ++k) {
        ASSERT_EQ(heads[k].size(), 6u);
        fx += heads[k][0];
        fy += heads[k][1];
        mz += heads[k][5] - y[k] * heads[k][0];
        mz_heads += std::fabs(heads[k][5]);
    }
    // Five printed digits.
    EXPECT_NEAR(fx, -744.0, 0.05);
    EXPECT_NEAR(fy, 64.0, 0.01);
    EXPECT_NEAR(mz, 0.0, 1e-3 * mz_heads);
}

}  // namespace
}  // namespace pilecap
