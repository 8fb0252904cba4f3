// Whole runs of tests/decks/battered_group_overload_2d.dat (three rows of
// pipes, the outer rows battered 10 degrees outward, 5,400 kips down and 540
// kips across) at a grid of shares of its load, the case's scale factor
// from 0.085 to 0.25. At 0.25 the group carries the load, so every share
// below must complete too: no load may stop while a larger one completes.
// At 0.1975 and 0.23 a step's corrections used to carry the cap thousands
// of inches down, onto the flat ends of the piles' axial curves where many
// states balance, and a state there was accepted and reported; the step
// now fails once the cap moves fifty times its first correction, and the
// halved step finds the state near the load's. Around 0.0925 a step's Newton
// corrections each raise the unbalance a few times over and, kept whole,
// compound into a divergence (the cap thrown hundreds of thousands of
// inches out) that ends the step; a growing correction is searched once
// the step has gone three corrections without a better state.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cap/whole_runs.h"
#include "io/file_units.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace {

struct Share {
    const char* scale;
    bool fails_today;  // skipped: the engine still stops short of this share
};

void PrintTo(const Share& s, std::ostream* os) { *os << s.scale; }

class BatteredRowsGrid : public ::testing::TestWithParam<Share> {};

TEST_P(BatteredRowsGrid, EveryShareUpToOneThatCompletesCompletesWithoutPullOut) {
    if (GetParam().fails_today) GTEST_SKIP() << "the engine still stops short of this share";
    std::string deck = wholerun::deck_text("battered_group_overload_2d.dat");
    testsupport::replace_once(deck, "\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n",
                              std::string("\n1 1 ") + GetParam().scale + " 0 0.0 0.0 0 0 0 0 0\n");
    const wholerun::Outcome o = wholerun::run_deck(deck);
    ASSERT_EQ(o.status.size(), 1u);
    EXPECT_NE(o.status[0].find("ANALYSIS COMPLETED"), std::string::npos) << o.status[0];
    // A state of a tenth of the load or so lies far from any pile's
    // capacity: none pulls out.
    for (const std::string& l : o.out) EXPECT_EQ(l.find("IN PULL OUT"), std::string::npos) << l;
    // The cap's vertical movement at the origin stays below 1 in. By hand,
    // a 16 in pipe 60 ft long in these clays carries at most about 200
    // kips along its axis (adhesion of 400 to 600 psf over 20 ft and 800
    // to about 1,070 psf over the next 40 ft on a perimeter of 4.19 ft:
    // 42 + 156 kips, and 13 kips under its tip), and its generated curve
    // reaches that by a head movement of a fraction of an inch (the tip's
    // movement a few per cent of the diameter, the pipe's shortening under
    // 200 kips 0.10 in). The load here is at most 1,350 kips down on nine
    // piles, three quarters of what they carry together, and the rotation
    // is small: no balanced state of the load lies an inch down, let alone
    // the thousands of inches the cap once wandered to.
    bool seen = false;
    for (std::size_t i = 0; i + 3 < o.out.size(); ++i) {
        if (o.out[i].find("DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN") == std::string::npos) continue;
        const std::vector<double> v = wholerun::numbers(o.out[i + 3]);
        ASSERT_EQ(v.size(), 3u) << o.out[i + 3];
        EXPECT_GT(v[0], 0.0) << o.out[i + 3];
        EXPECT_LT(v[0], 1.0) << o.out[i + 3];
        seen = true;
    }
    EXPECT_TRUE(seen);
}

// The cap's movement at the origin as the report prints it: the first line
// of numbers after its heading (vertical, then horizontal along Y).
std::vector<double> cap_movement(const std::vector<std::string>& out) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i].find("DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN") == std::string::npos) continue;
        for (std::size_t k = i + 1; k < out.size() && k < i + 6; ++k) {
            const std::vector<double> v = wholerun::numbers(out[k]);
            if (v.size() == 3) return v;
        }
    }
    return {};
}

wholerun::Outcome run_share(const char* deck_name, const char* scale) {
    std::string deck = wholerun::deck_text(deck_name);
    testsupport::replace_once(deck, "\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n",
                              std::string("\n1 1 ") + scale + " 0 0.0 0.0 0 0 0 0 0\n");
    return wholerun::run_deck(deck);
}

// The shares at which the 2D rows once wandered off, and shares past the
// local peak near 0.294 (the 2D run at 0.2975 passes it by the search at
// its last halving, the 3D twin by another path; at 0.3 both cross it in
// one step), against the 3D twin (the same piles, symmetric about the x-y
// plane): both complete at the same cap movement, down and along Y, within
// a thousandth (the twins' pile solutions differ in their last digits).
TEST(BatteredRowsTwin, TheRowsAndTheirThreeDimensionalTwinReachTheSameState) {
    for (const char* scale : {"0.1975", "0.23", "0.2975", "0.3"}) {
        SCOPED_TRACE(scale);
        const wholerun::Outcome two = run_share("battered_group_overload_2d.dat", scale);
        const wholerun::Outcome three = run_share("battered_group_overload_3d.dat", scale);
        ASSERT_EQ(two.status.size(), 1u);
        ASSERT_EQ(three.status.size(), 1u);
        EXPECT_NE(two.status[0].find("ANALYSIS COMPLETED"), std::string::npos) << two.status[0];
        EXPECT_NE(three.status[0].find("ANALYSIS COMPLETED"), std::string::npos) << three.status[0];
        const std::vector<double> a = cap_movement(two.out), b = cap_movement(three.out);
        ASSERT_EQ(a.size(), 3u);
        ASSERT_EQ(b.size(), 3u);
        for (int k = 0; k < 2; ++k) EXPECT_NEAR(a[k], b[k], 1e-3 * std::fabs(b[k]) + 1e-5) << k;
    }
}

// The corrections of the first step from rest (a quarter of the share),
// counted on the runtime log: the lines "ITERATION" between the step's
// heading and the next.
int first_step_iterations(const char* deck_name, const char* scale) {
    std::string deck = wholerun::deck_text(deck_name);
    testsupport::replace_once(deck, "\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n",
                              std::string("\n1 1 ") + scale + " 0 0.0 0.0 0 0 0 0 0\n");
    runtest::RunFolder folder;
    EXPECT_EQ(folder.run_engine(deck), 0);
    int n = 0, steps = 0;
    for (const std::string& l : runtest::records(folder.file(io::L_RUNTIME_LOG))) {
        if (l.find("STEP ") != std::string::npos && l.find("TCUR") != std::string::npos && ++steps > 1) break;
        if (steps == 1 && l.find("ITERATION") != std::string::npos) ++n;
    }
    return n;
}

// About zero deflection the piles' lateral resistance rises as the cube
// root of the deflection, so a difference quotient there is the secant over
// the movement differenced. The 3D twin differences every pile head on one
// scale and its first step from rest settles in six corrections, each
// cutting the unbalance about tenfold. The rows' tangent is differenced at
// the cap, and a rotation step that moved the heads a hundred times less
// than the translation step made its rotation column many times too stiff:
// the first step went round for 15 to 54 corrections at an unbalance above
// the step's own (its first correction about a hundred times the answer).
// Now the rows' first step takes no more than two corrections beyond its
// twin's, over shares from a tenth of the load to past the group's local
// peak.
TEST(BatteredRowsTwin, TheFirstStepFromRestSettlesAsItsTwinDoes) {
    for (const char* scale : {"0.1", "0.15", "0.2", "0.25", "0.2975"}) {
        SCOPED_TRACE(scale);
        const int two = first_step_iterations("battered_group_overload_2d.dat", scale);
        const int three = first_step_iterations("battered_group_overload_3d.dat", scale);
        EXPECT_GT(three, 0);
        EXPECT_LE(two, three + 2);
    }
}

// Between 0.2925 and 0.295 of the load the rows pass a local peak of their
// resistance (the battered piles softening along their shafts), and the
// group carries more again on the far side, at twice the settlement and
// more. At 0.2975 the step of the smallest increment beyond 0.2929 went
// round at a least unbalance, and no fall of the resistance showed along
// either ray searched past the peak, so the run stopped at 98.44 % while
// 0.3 completed. Every share here completes, its three rows of three
// heads carry the share of 5,400 kips down and 540 kips across (to the
// digits the report prints), and the movement down grows with the load
// across the peak.
TEST(BatteredRowsPeak, EveryShareAcrossTheLocalPeakCompletesAndMovesFurther) {
    double last = 0.0;
    for (const char* scale : {"0.29", "0.2925", "0.295", "0.2975", "0.3", "0.3025", "0.305"}) {
        SCOPED_TRACE(scale);
        const wholerun::Outcome o = run_share("battered_group_overload_2d.dat", scale);
        ASSERT_EQ(o.status.size(), 1u);
        EXPECT_NE(o.status[0].find("ANALYSIS COMPLETED"), std::string::npos) << o.status[0];
        const std::vector<double> v = cap_movement(o.out);
        ASSERT_EQ(v.size(), 3u);
        EXPECT_GT(v[0], last);
        last = v[0];
        // Each row's head forces in global axes, the line after the heading
        // and a blank line; three piles to a row.
        double down = 0.0, across = 0.0;
        int rows = 0;
        for (std::size_t i = 0; i + 2 < o.out.size(); ++i) {
            if (o.out[i].find("FOR.X,KIP") == std::string::npos) continue;
            const std::vector<double> f = wholerun::numbers(o.out[i + 2]);
            ASSERT_EQ(f.size(), 7u) << o.out[i + 2];
            down += 3.0 * f[3];
            across += 3.0 * f[4];
            ++rows;
        }
        EXPECT_EQ(rows, 3);
        const double share = std::stod(scale);
        EXPECT_NEAR(down, 5400.0 * share, 0.05);
        EXPECT_NEAR(across, 540.0 * share, 0.05);
    }
}

INSTANTIATE_TEST_SUITE_P(WholeRuns, BatteredRowsGrid,
                         ::testing::Values(Share{"0.085", false}, Share{"0.09", false}, Share{"0.0925", false},
                                           Share{"0.09251", false}, Share{"0.095", false}, Share{"0.1", false},
                                           Share{"0.11", false}, Share{"0.12", false}, Share{"0.15", false},
                                           Share{"0.17", false}, Share{"0.18", false}, Share{"0.19", false},
                                           Share{"0.1975", false}, Share{"0.21", false}, Share{"0.215", false},
                                           Share{"0.23", false}, Share{"0.25", false}),
                         [](const ::testing::TestParamInfo<Share>& info) {
                             std::string name = std::string("scale_") + info.param.scale;
                             for (char& c : name)
                                 if (c == '.') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace pilecap
