// A component of the cap nil by symmetry (the sway and the rotations of a
// square group under a vertical load) on the cube-root law of soft clay:
// the difference tangent over the whole step is far softer than the piles
// about the component's rounding-sized value, so a plain correction
// overshoots zero by more than the component was. The first such overshoot
// calls for the tight difference steps; each load step of the settlement
// then converges as the settlement alone does, and the nil components stay
// at rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cap/alternation.h"
#include "io/file_units.h"
#include "run/run_fixture.h"

namespace pilecap {
namespace {

struct Overshoot {
    const char* name;
    double before, after, step;
    bool overshoots;
};

// Hand figures against the 1e-5 in (1e-8 rad) floor of the difference step.
class OvershootsZero : public ::testing::TestWithParam<Overshoot> {};

TEST_P(OvershootsZero, OnlyAComponentCarriedPastZeroToALargerSizeWithinTheStep) {
    const Overshoot& c = GetParam();
    EXPECT_EQ(cap::overshoots_zero(c.before, c.after, c.step), c.overshoots);
    // The mirror image decides alike.
    EXPECT_EQ(cap::overshoots_zero(-c.before, -c.after, c.step), c.overshoots);
}

INSTANTIATE_TEST_SUITE_P(
    CapIteration, OvershootsZero,
    ::testing::Values(
        // A rotation of rounding carried 70 times larger across zero.
        Overshoot{"rotation_grows_across_zero", 3.9e-13, -2.8e-11, 1e-8, true},
        // The same sway in inches, and in metres against the step in metres.
        Overshoot{"sway_grows_across_zero", 1e-13, -3e-9, 1e-5, true},
        Overshoot{"sway_grows_across_zero_si", 0.0254e-13, -0.0254 * 3e-9, 0.0254e-5, true},
        // Across zero but shrinking: the iteration settles.
        Overshoot{"shrinks_across_zero", 2.8e-11, -1.0e-11, 1e-8, false},
        // Growing on the same side: a component on its way, not an overshoot.
        Overshoot{"grows_on_its_side", 1e-12, 3e-11, 1e-8, false},
        // Across zero to beyond the step: the quotient over the step is no secant about zero.
        Overshoot{"beyond_the_step", 1e-6, -2e-5, 1e-5, false},
        // From exactly zero nothing is overshot.
        Overshoot{"from_zero", 0.0, 1e-12, 1e-8, false}),
    [](const ::testing::TestParamInfo<Overshoot>& i) { return std::string(i.param.name); });

struct Stray {
    const char* name;
    double before, du, prev, step;
    bool strays;
};

// Hand figures against the 1e-8 rad floor of the rotation's difference step.
class StraysFromZero : public ::testing::TestWithParam<Stray> {};

TEST_P(StraysFromZero, OnlyAComponentCarriedFurtherOutThanTheCorrectionBeforeWithinTheStep) {
    const Stray& c = GetParam();
    EXPECT_EQ(cap::strays_from_zero(c.before, c.du, c.prev, c.step), c.strays);
    // The mirror image decides alike.
    EXPECT_EQ(cap::strays_from_zero(-c.before, -c.du, -c.prev, c.step), c.strays);
}

INSTANTIATE_TEST_SUITE_P(
    CapIteration, StraysFromZero,
    ::testing::Values(
        // The single pile's rotation: 1.15e-13, then 5.5e-12 further out.
        Stray{"grows_by_a_larger_correction", 1.15e-13, 5.5e-12, 1.15e-13, 1e-8, true},
        // On its way to a value of its own: each correction smaller.
        Stray{"settles_by_smaller_corrections", 3e-11, 5e-12, 2.9e-11, 1e-8, false},
        // A correction back towards zero.
        Stray{"turns_back", 5e-12, -1e-12, 4e-12, 1e-8, false},
        // The correction before went the other way: an alternation's business.
        Stray{"after_a_turn", 5e-12, 6e-12, -4e-12, 1e-8, false},
        // Out beyond the step: the quotient over the step is a secant of its own.
        Stray{"beyond_the_step", 5e-9, 6e-9, 4e-9, 1e-8, false},
        // From exactly zero: a component that starts to move.
        Stray{"from_zero", 0.0, 1e-12, 1e-13, 1e-8, false},
        // The first correction of a step: none before it.
        Stray{"first_correction", 1e-13, 5e-12, 0.0, 1e-8, false}),
    [](const ::testing::TestParamInfo<Stray>& i) { return std::string(i.param.name); });

// Nine 16 in pipes in soft clay, 540 kips down (case 1 of the deck), in four
// load steps: a Newton iteration on the settlement alone converges in at most
// three iterations a step (two corrections and the one that shows them
// settled); a step whose sway overshoots until it alternates takes twelve.
TEST(NilBySymmetry, EachStepOfASquareGroupUnderAVerticalLoadSettlesAsTheSettlementAlone) {
    const std::string deck = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/generated_curves_group_3d.dat");
    runtest::RunFolder folder;
    ASSERT_EQ(folder.run_engine(deck), 0);
    const std::vector<std::string> log = runtest::records(folder.file(io::L_RUNTIME_LOG));
    std::vector<int> iterations;
    for (const std::string& l : log) {
        if (l.find("LOAD CASE :     2") != std::string::npos) break;
        if (l.find("STEP ") != std::string::npos && l.find("TCUR") != std::string::npos) iterations.push_back(0);
        else if (l.find("ITERATION ") != std::string::npos && !iterations.empty()) ++iterations.back();
    }
    ASSERT_EQ(iterations.size(), 4u);
    for (std::size_t s = 0; s < iterations.size(); ++s) EXPECT_LE(iterations[s], 3) << "step " << s + 1;
}

}  // namespace
}  // namespace pilecap
