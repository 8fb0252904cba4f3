// Lateral solves repeated within a cap iteration: the head stiffness of a
// vertical pile takes the outputs of the resultant's solve for its two
// twist steps, and the stiffness is then the bits of one computed without
// any repeat; a solve whose inputs differ (by one bit) is solved afresh, and a
// solve that fails is never remembered, so it fails and warns again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

#include "elastic_pile.h"
#include "model/pile_warnings.h"
#include "pile/lateral_repeat.h"
#include "pile/pile_response.h"
#include "model/case_state.h"
#include "support/layers.h"

namespace pilecap::repeated_solves {
namespace {

using pilecap::testing::ElasticPile;

// A fixed-head vertical pile, solved as inside a pile loop: its failure
// code goes to a cell of its own, its warnings to a queue of its own.
class RepeatedSolves : public ::testing::Test {
protected:
    void SetUp() override {
        ElasticPile p;
        p.connection = p.connection_y = HEAD_FIXED;
        p.install();
        pile_fail_slot = &fail;
    }
    void TearDown() override { pile_fail_slot = nullptr; }

    // Forces at the head displacement h in the given mode; the status must stay 0.
    void response(pile::RepeatMode mode, const double* h, double* f) {
        PileWarningScope scope(warnings);
        const pile::RepeatScope repeats(mode, 1);
        std::int32_t status = 0;
        PILERESP(ITERATION_JOB, 1, f, h, status);
        EXPECT_EQ(status, 0);
    }
    void stiffness(pile::RepeatMode mode, const double* h, double* K) {
        PileWarningScope scope(warnings);
        const pile::RepeatScope repeats(mode, 1);
        std::int32_t status = 0;
        PILESTIFF(ITERATION_JOB, 1, K, h, status);
        EXPECT_EQ(status, 0);
    }

    std::int32_t fail = PF_NONE;
    PileWarningQueue warnings;
    // Lateral and axial displacement and bending rotations in both planes.
    const double h[6] = {0.01, 0.2, -0.1, 0.0, 1.0e-4, -2.0e-4};
};

TEST_F(RepeatedSolves, TwistStepsOfTheHeadStiffnessTakeTheResultantsSolve) {
    double fresh[36], K[36], f[6];
    stiffness(pile::RepeatMode::Off, h, fresh);
    response(pile::RepeatMode::Remember, h, f);
    const std::uint64_t before = pile::repeated_solves_taken();
    stiffness(pile::RepeatMode::Reuse, h, K);
    EXPECT_EQ(pile::repeated_solves_taken() - before, 2u) << "the twist steps, plus and minus";
    EXPECT_EQ(std::memcmp(K, fresh, sizeof K), 0);
    EXPECT_EQ(fail, PF_NONE);
    EXPECT_TRUE(warnings.records.empty());
}

TEST_F(RepeatedSolves, ARepeatedResponseIsTheBitsOfAFreshOne) {
    double fresh[6], remembered[6], repeated[6];
    response(pile::RepeatMode::Off, h, fresh);
    response(pile::RepeatMode::Remember, h, remembered);
    const std::uint64_t before = pile::repeated_solves_taken();
    response(pile::RepeatMode::Reuse, h, repeated);
    EXPECT_EQ(pile::repeated_solves_taken() - before, 1u);
    EXPECT_EQ(std::memcmp(remembered, fresh, sizeof fresh), 0);
    EXPECT_EQ(std::memcmp(repeated, fresh, sizeof fresh), 0);
    // What was remembered served the one loop that followed.
    response(pile::RepeatMode::Reuse, h, repeated);
    EXPECT_EQ(pile::repeated_solves_taken() - before, 1u);
}

// A head displacement apart from the remembered one in one component: the
// lateral deflections and bending rotations, which the lateral solve takes
// as they are, by one bit; the axial displacement, which reaches it through
// the axial force, by a part in a billion.
struct Apart {
    const char* name;
    int component;
    bool one_bit;
};

void PrintTo(const Apart& a, std::ostream* os) { *os << a.name; }

class DisplacementApart : public RepeatedSolves, public ::testing::WithParamInterface<Apart> {};

TEST_P(DisplacementApart, IsSolvedAfresh) {
    const Apart& a = GetParam();
    double moved[6], fresh[6], f[6];
    for (int k = 0; k < 6; ++k) moved[k] = h[k];
    const int c = a.component;
    moved[c] = a.one_bit ? std::nextafter(h[c], 1.0) : h[c] * (1.0 + 1.0e-9);
    response(pile::RepeatMode::Off, moved, fresh);
    response(pile::RepeatMode::Remember, h, f);
    const std::uint64_t before = pile::repeated_solves_taken();
    response(pile::RepeatMode::Reuse, moved, f);
    EXPECT_EQ(pile::repeated_solves_taken(), before);
    EXPECT_EQ(std::memcmp(f, fresh, sizeof f), 0);
}

INSTANTIATE_TEST_SUITE_P(Components, DisplacementApart,
                         ::testing::Values(Apart{"axial", 0, false}, Apart{"lateral_y", 1, true},
                                           Apart{"lateral_z", 2, true}, Apart{"bending_about_y", 4, true},
                                           Apart{"bending_about_z", 5, true}),
                         [](const ::testing::TestParamInfo<Apart>& i) { return std::string(i.param.name); });

TEST_F(RepeatedSolves, AFailedSolveIsSolvedAndWarnedAgain) {
    case_state.case_control.max_pile_iterations = 1;  // no solve closes
    double f[6];
    response(pile::RepeatMode::Remember, h, f);
    EXPECT_EQ(fail, PF_NO_LLP_CLOSURE);
    const std::size_t warned = warnings.records.size();
    EXPECT_GT(warned, 0u);
    fail = PF_NONE;
    const std::uint64_t before = pile::repeated_solves_taken();
    response(pile::RepeatMode::Reuse, h, f);
    EXPECT_EQ(pile::repeated_solves_taken(), before);
    EXPECT_EQ(fail, PF_NO_LLP_CLOSURE);
    EXPECT_EQ(warnings.records.size(), 2 * warned);
}

TEST_F(RepeatedSolves, AnEarlierFailureCodeOfThePileStands) {
    fail = PF_PY_TOO_SHORT;
    double f[6];
    response(pile::RepeatMode::Remember, h, f);
    EXPECT_EQ(fail, PF_PY_TOO_SHORT);
    response(pile::RepeatMode::Reuse, h, f);
    EXPECT_EQ(fail, PF_PY_TOO_SHORT);
}

}  // namespace
}  // namespace pilecap::repeated_solves
