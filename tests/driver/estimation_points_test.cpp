// Stiffness-estimation and pushover points of a load case: which analyses
// run with which loads, the target-deflection walk and the refused cases.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cap/group_sums.h"
#include "model/run_status_state.h"
#include "driver/analysis_driver.h"
#include "run_fixture.h"
#include "model/case_state.h"
#include "model/estimation_run.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using namespace testing_driver;

void set_levels(int i, const std::vector<double>& v) {
    LoadCase& lc = input_records.tables.load_cases(i);
    lc.n_stiffness_levels = static_cast<int>(v.size());
    for (int k = 1; k <= lc.n_stiffness_levels; ++k) lc.stiffness_levels(k) = v[k - 1];
}

std::vector<std::string> lines_with(const std::vector<std::string>& lines, const std::string& what) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.find(what) != std::string::npos) out.push_back(l);
    return out;
}

TEST_F(DriverRun, FlexibilityOfA3DCaseWithFxAndFyOnly) {
    fresh_model(3, 1);
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{100.0, 20.0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(i).stiffness_mode = 1;
    set_levels(i, {0.5, 1.0, 2.0});
    ASSERT_EQ(run(), 0);
    // DOF 1 and 2 at three levels each, then the total load.
    ASSERT_EQ(rec.solves.size(), 7u);
    const double fx[3] = {50.0, 100.0, 200.0}, fy[3] = {10.0, 20.0, 40.0};
    for (int l = 0; l < 3; ++l) {
        EXPECT_EQ(rec.solves[l].point_kind, 2);
        EXPECT_EQ(rec.solves[l].level_index, l + 1);
        EXPECT_EQ(rec.solves[l].applied, (CapVector{fx[l], 0, 0, 0, 0, 0}));
        EXPECT_EQ(rec.solves[3 + l].applied, (CapVector{0, fy[l], 0, 0, 0, 0}));
    }
    EXPECT_EQ(rec.solves[6].point_index, 7);  // six flexibility points, then the total load
    EXPECT_EQ(rec.solves[6].applied, (CapVector{100.0, 20.0, 0, 0, 0, 0}));
    const std::vector<std::string> status = read_lines(path("status.txt"));
    // Three skipped levels for each of DOF 3 to 6.
    EXPECT_EQ(lines_with(status, "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO").size(), 12u);
    EXPECT_EQ(lines_with(status, "      DOF :     2 POINT :     3").size(), 1u);
    EXPECT_EQ(lines_with(status, "      DOF :     4 POINT :     1").size(), 1u);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"ENVEINIT", "STFESTWR"}));
    const std::string results = testsupport::read_file(path("results.txt"));
    EXPECT_EQ(count_of(results, "     * PILE CAP FLEXIBILITY ESTIMATION *\r\n"), 1);
    EXPECT_EQ(count_of(results, "     * ANALYSIS DUE TO TOTAL LOAD *\r\n"), 1);
}

TEST_F(DriverRun, StiffnessByTotalLoadRunsEachLevelOnceThenTheTotal) {
    fresh_model(3, 1);
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{10.0, 2.0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(i).stiffness_mode = 11;
    // three levels, then method 0 and the rest of the parameters
    set_levels(i, {0.5, 1.0, 2.0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1.0, 0});
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(rec.solves.size(), 4u);
    const double f[3] = {0.5, 1.0, 2.0};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(rec.solves[p].target_state, 3);
        EXPECT_DOUBLE_EQ(rec.solves[p].applied[0], 10.0 * f[p]);
        EXPECT_DOUBLE_EQ(rec.solves[p].applied[1], 2.0 * f[p]);
    }
    EXPECT_DOUBLE_EQ(rec.solves[3].applied[0], 10.0);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"ENVEINIT", "STFESTHEAD 0", "EQVSTIFFREAD",
                                                    "CAPTSTF 1 of 3 at 0.5 axial 1", "EQVSTIFFREAD",
                                                    "CAPTSTF 2 of 3 at 1 axial 1", "EQVSTIFFREAD",
                                                    "CAPTSTF 3 of 3 at 2 axial 1"}));
    const std::vector<std::string> status = read_lines(path("status.txt"));
    EXPECT_EQ(lines_with(status, "STIFFNESS ESTIMATION, POINT :"),
              (std::vector<std::string>{"      STIFFNESS ESTIMATION, POINT :    1/   3 FACTOR :      0.50000",
                                        "      STIFFNESS ESTIMATION, POINT :    2/   3 FACTOR :      1.00000",
                                        "      STIFFNESS ESTIMATION, POINT :    3/   3 FACTOR :      2.00000"}));
    EXPECT_EQ(testsupport::read_file(path("model.txt")),
              "     LOAD CASE=    1     NPOINTS=    3\r\n     POINT=    1\r\n     POINT=    2\r\n     POINT=    3\r\n");
    // The total-load heading is written in a case by levels even though p > 1 anyway.
    EXPECT_EQ(count_of(testsupport::read_file(path("capiter.txt")), "ANALYSIS DUE TO TOTAL LOAD"), 0);
}

TEST_F(DriverRun, TargetDeflectionWalksItsFactors) {
    fresh_model(3, 1);
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{0.0, 100.0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(i).stiffness_mode = 11;
    // levels 0.5, 1.0; method 1, target DOF 2 with 1.0 per unit level,
    // tolerance 1 %, 5 iterations
    set_levels(i, {0.5, 1.0, 1, 2, 0, 1.0, 0, 0, 0, 0, 1.0, 5, 0, 0});
    rec.flexibility = 0.005;  // uy = 0.005 x Fy
    ASSERT_EQ(run(), 0);
    // Point 1 (target 0.5, base Fy 50): factor 0 -> uy 0; factor 1 -> 0.25;
    // extrapolated (0,0)-(1,0.25) to 0.5: factor 2 -> 0.5, met.
    // Point 2 (target 1.0, base 100): carried (0,0); factor 1 -> 0.5;
    // (0,0)-(1,0.5) to 1.0: factor 2 -> 1.0, met. Then the total load.
    const std::vector<double> fy = {0.0, 50.0, 100.0, 100.0, 200.0, 100.0};
    ASSERT_EQ(rec.solves.size(), fy.size());
    for (std::size_t k = 0; k < fy.size(); ++k) EXPECT_DOUBLE_EQ(rec.solves[k].applied[1], fy[k]) << k;
    const std::vector<int> states = {2, 2, 2, 2, 2, 0};
    for (std::size_t k = 0; k < states.size(); ++k) EXPECT_EQ(rec.solves[k].target_state, states[k]) << k;
    const std::vector<std::string> status = read_lines(path("status.txt"));
    EXPECT_EQ(lines_with(status, "ITER :"),
              (std::vector<std::string>{"      STIFFNESS ESTIMATION, ITER :     0 FACTOR :      0.00000",
                                        "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000",
                                        "      STIFFNESS ESTIMATION, ITER :     2 FACTOR :      2.00000",
                                        "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000",
                                        "      STIFFNESS ESTIMATION, ITER :     2 FACTOR :      2.00000"}));
    EXPECT_EQ(lines_with(status, "    10 ANALYSIS COMPLETED").size(), 3u);
    EXPECT_EQ(count_of(testsupport::read_file(path("runtime.log")),
                       "     LOAD :   0.00000E+00  0.20000E+03  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\r\n"),
              1);
}

// The analysis at factor 1 of point 1 stops at half its load: the cap moves
// 0.005 x 25 = 0.125, and that pair enters the history at the factor
// reached, (0.5, 0.125), not (1, 0.125). Extrapolated to the target 0.5 the
// secant asks for factor 2, at or above the factor 1 that stopped short:
// the next factor is the middle of (0.5, 1), 0.75 (Fy 37.5). Had the pair
// entered at factor 1, no factor would lie between it and the stop.
TEST_F(DriverRun, TargetIterationStoppedShortEntersTheHistoryAtTheFactorReached) {
    fresh_model(3, 1);
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{0.0, 100.0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(i).stiffness_mode = 11;
    set_levels(i, {0.5, 1.0, 1, 2, 0, 1.0, 0, 0, 0, 0, 1.0, 5, 0, 0});
    rec.flexibility = 0.005;
    static int stopped = 0;
    stopped = 0;
    rec.on_solve = [](SolveCall& c, std::int32_t&) {
        if (c.applied[1] == 50.0 && c.load_factor == 1.0 && stopped++ == 0) estimation_run.estimation.factor_reached = 0.5;
    };
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(stopped, 1);
    ASSERT_GE(rec.solves.size(), 3u);
    EXPECT_DOUBLE_EQ(rec.solves[1].applied[1], 50.0);
    EXPECT_DOUBLE_EQ(rec.solves[2].applied[1], 37.5);
    EXPECT_EQ(rec.solves[2].load_factor, 0.75);
}

// The rotation jumps across the target: u = 0.005 Mz below Mz = 150, twice
// that from there on, so the target 1.0 lies in the jump at factor 1.5. The
// search narrows its bracket on the jump with a new factor every time,
// until no factor fits between its ends at the resolution of 1e-4 of the
// factor; then one analysis at the best factor found (just below the jump,
// whose 0.75 lies nearer the target than the 1.5 above it) ends the point,
// saying why.
TEST_F(DriverRun, TargetInAJumpNarrowsItsBracketThenEndsAtTheBestFactor) {
    fresh_model(2, 1);
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{0.0, 0.0, 100.0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(i).stiffness_mode = 11;
    // one level; target rotation 1.0 (DOF 6 = 3 in 2D, parameter 8) within
    // 1 %, 40 iterations allowed, only the moment scaled
    set_levels(i, {1.0, 1, 6, 0, 0, 0, 0, 0, 1.0, 1.0, 40, 0, 1});
    rec.on_solve = [](SolveCall& c, std::int32_t&) { rec.flexibility = c.applied[2] < 150.0 ? 0.005 : 0.01; };
    ASSERT_EQ(run(), 0);
    const std::size_t n = rec.solves.size();
    ASSERT_GE(n, 8u);
    ASSERT_LT(n, 40u);
    EXPECT_EQ(rec.solves[n - 2].target_state, TARGET_BEST);
    for (std::size_t a = 0; a + 2 < n; ++a)
        for (std::size_t b = a + 1; b + 2 < n; ++b)
            EXPECT_NE(rec.solves[a].load_factor, rec.solves[b].load_factor) << a << " " << b;
    const double best = rec.solves[n - 2].load_factor;
    EXPECT_LT(best, 1.5);
    EXPECT_GT(best, 1.5 * (1.0 - 2e-4));
    const std::string log = testsupport::read_file(path("runtime.log"));
    char printed[16];
    std::snprintf(printed, sizeof printed, "%12.5f", best);
    EXPECT_EQ(count_of(log, std::string("     STIFFNESS ESTIMATION, THE DISPLACEMENT JUMPS ACROSS THE TARGET BETWEEN TWO "
                                        "LOAD FACTORS\r\n     STIFFNESS ESTIMATION,  LAST ANALYSIS AT THE BEST FACTOR FOUND : ") +
                                printed + "\r\n"),
              1)
        << log;
}

// The rotation never moves: no factor brackets the target and no secant
// leads anywhere, so the range of factors widens while analyses are left,
// on the side that reaches less far from 0 (up on a tie): after 0 and 1,
// down by the span to -1, up to twice 1, down to twice -1, up to 4, the
// sixth and last analysis, which is tested and ends the point.
TEST_F(DriverRun, TargetThatNoFactorMovesWidensItsRangeUntilTheAnalysesRunOut) {
    fresh_model(2, 1);
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{0.0, 100.0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(i).stiffness_mode = 11;
    set_levels(i, {1.0, 1, 6, 0, 0, 0, 0, 0, 0.3, 1.0, 6, 0, 1});
    rec.flexibility = 0.0;
    ASSERT_EQ(run(), 0);
    const std::vector<double> factors = {0.0, 1.0, -1.0, 2.0, -2.0, 4.0};
    ASSERT_EQ(rec.solves.size(), factors.size() + 1);
    for (std::size_t k = 0; k < factors.size(); ++k) EXPECT_EQ(rec.solves[k].load_factor, factors[k]) << k;
    EXPECT_EQ(rec.solves[5].target_state, TARGET_LAST);
    EXPECT_EQ(count_of(testsupport::read_file(path("runtime.log")), "LAST ANALYSIS AT THE BEST FACTOR FOUND"), 0);
}

// uy = 0.005 Fy on a base Fy of 100 asks for factor 2 to reach 1.0, but
// every analysis from Fy 150 on fails without a converged step. After the
// whole analyses at 0 and 1 each failure only bounds the search: the
// secant's 2 fails, then the middle short of it, 1.5, fails too; the
// steps close in on 1.5 from below (1.25, 1.375, 1.4375, 1.46875), none
// at or above a factor that failed, and the eighth, the last allowed,
// carries its load and ends the point.
TEST_F(DriverRun, AFailedTrialBoundsTheFactorsThatFollow) {
    fresh_model(3, 1);
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{0.0, 100.0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(i).stiffness_mode = 11;
    set_levels(i, {1.0, 1, 2, 0, 1.0, 0, 0, 0, 0, 1.0, 8, 0, 0});
    rec.flexibility = 0.005;
    rec.on_solve = [](SolveCall& c, std::int32_t&) {
        if (c.target_state > 0 && c.applied[1] >= 150.0) estimation_run.estimation.target_state = TARGET_FAILED;
    };
    ASSERT_EQ(run(), 0);
    const std::vector<double> factors = {0.0, 1.0, 2.0, 1.5, 1.25, 1.375, 1.4375, 1.46875};
    ASSERT_EQ(rec.solves.size(), factors.size() + 1);
    for (std::size_t k = 0; k < factors.size(); ++k) EXPECT_DOUBLE_EQ(rec.solves[k].load_factor, factors[k]) << k;
    EXPECT_EQ(rec.solves[7].target_state, TARGET_LAST);
    EXPECT_EQ(estimation.target_state, TARGET_LAST);
    EXPECT_DOUBLE_EQ(estimation.computed_disp, 0.005 * 146.875);
}

// The same target with three analyses; the third, at factor 2, stops at
// three quarters of its load (uy 0.75 at factor 1.5 reached). That trial
// never ends the point: one more analysis at the best whole factor, 1
// (uy 0.5), does, saying why, though the trial's state lay nearer the
// target.
TEST_F(DriverRun, ALastTrialThatStopsShortIsFollowedByTheBestWholeFactor) {
    fresh_model(3, 1);
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{0.0, 100.0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(i).stiffness_mode = 11;
    set_levels(i, {1.0, 1, 2, 0, 1.0, 0, 0, 0, 0, 1.0, 3, 0, 0});
    rec.flexibility = 0.005;
    rec.on_solve = [](SolveCall& c, std::int32_t&) {
        if (c.target_state > 0 && c.applied[1] >= 150.0) estimation_run.estimation.factor_reached = 0.75;
    };
    ASSERT_EQ(run(), 0);
    const std::vector<double> factors = {0.0, 1.0, 2.0, 1.0};
    ASSERT_EQ(rec.solves.size(), factors.size() + 1);
    for (std::size_t k = 0; k < factors.size(); ++k) EXPECT_DOUBLE_EQ(rec.solves[k].load_factor, factors[k]) << k;
    EXPECT_EQ(rec.solves[2].target_state, TARGET_LAST);
    EXPECT_EQ(rec.solves[3].target_state, TARGET_BEST);
    EXPECT_DOUBLE_EQ(estimation.computed_disp, 0.5);
    const std::string log = testsupport::read_file(path("runtime.log"));
    EXPECT_EQ(count_of(log, "     STIFFNESS ESTIMATION, THE LAST ANALYSIS ALLOWED STOPPED SHORT OF ITS LOAD\r\n"
                            "     STIFFNESS ESTIMATION,  LAST ANALYSIS AT THE BEST FACTOR FOUND :      1.00000\r\n"),
              1);
}

// A point whose first analysis fails has nothing to search from: it ends
// there, as a failed point, without its stiffness.
TEST_F(DriverRun, APointWhoseFirstAnalysisFailsEndsThere) {
    fresh_model(3, 1);
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{0.0, 100.0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(i).stiffness_mode = 11;
    set_levels(i, {1.0, 1, 2, 0, 1.0, 0, 0, 0, 0, 1.0, 8, 0, 0});
    rec.flexibility = 0.005;
    rec.on_solve = [](SolveCall& c, std::int32_t&) {
        if (c.target_state > 0) estimation_run.estimation.target_state = TARGET_FAILED;
    };
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(rec.solves.size(), 2u);  // factor 0, then the total load
    EXPECT_EQ(count_of(testsupport::read_file(path("plot.txt")), "      -1   N:    1  FACTOR :    1.0000\r\n"), 1);
}

TEST_F(DriverRun, TwoDimensionalRotationTargetScalesOnlyTheMoment) {
    fresh_model(2, 1);
    const int i = add_case();
    // V = 10, H = 20, M = 30 at the origin
    add_conc_load(i, ConcentratedLoad{10.0, 20.0, 30.0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(i).stiffness_mode = 11;
    // one level; method 1, DOF 6 (the rotation, 3 in 2D), parameter 8 = 0.01,
    // tolerance 1 %, 3 iterations, only the target component scaled
    set_levels(i, {1.0, 1, 6, 0.5, 0.5, 0.5, 0.5, 0.5, 0.01, 1.0, 3, 0, 1});
    rec.flexibility = 0.0005;  // rz = 0.0005 x Mz
    ASSERT_EQ(run(), 0);
    // factor 0: Mz 0; factor 1: Mz 30 (rz 0.015); interpolated in
    // (0, 0)-(1, 0.015) to 0.01: factor 2/3, Mz 20; then the total load.
    const std::vector<CapVector> want = {{10, 20, 0, 0, 0, 30}, {10, 20, 30, 0, 0, 30},
                                         {10, 20, 20, 0, 0, 30}, {10, 20, 30, 0, 0, 30}};
    ASSERT_EQ(rec.solves.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k)
        for (int c = 0; c < 6; ++c) EXPECT_NEAR(rec.solves[k].applied[c], want[k][c], 1e-12) << k << " " << c;
    EXPECT_EQ(rec.solves[2].target_state, 1);
    EXPECT_EQ(estimation.target_dof, 3);
}

TEST_F(DriverRun, ZeroTargetIsOneAnalysisWithoutATargetTest) {
    fresh_model(3, 1);
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{0.0, 100.0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(i).stiffness_mode = 11;
    set_levels(i, {1.0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0});  // target DOF 2, target 0
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(rec.solves.size(), 2u);
    EXPECT_EQ(rec.solves[0].target_state, 0);
}

TEST_F(DriverRun, CasesWhosePointsCannotBeAnalysedAreRefused) {
    struct C { int dims; int mode; int pushover; std::vector<double> levels; };
    const C cases[] = {
        {3, 11, 1, {1.0}},                                          // estimation and pushover at once
        {3, 2, 1, {1.0}},
        {3, 11, 0, {1.0, 1, 7, 0, 0, 0, 0, 0, 0, 1, 5, 0, 0}},      // target DOF 7 in 3D
        {2, 11, 0, {1.0, 1, 4, 0, 0, 0, 0, 0, 0, 1, 5, 0, 0}},      // DOF 4 in 2D
        {3, 11, 0, {1.0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 5000, 0, 0}},   // too many iterations
        {3, 11, 0, {1.0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0}},      // a target with one analysis
        {2, 11, 0, {0.5, 1.0, 1, 6, 0, 0, 0, 0, 0, 0.01, 1, 0, 0, 1}},  // the 2D rotation, no analysis
        {3, 11, 0, {1.0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0}},      // method 1 without a target DOF
    };
    for (const C& c : cases) {
        TearDown();
        SetUp();
        fresh_model(c.dims, 1);
        const int i = add_case();
        input_records.tables.load_cases(i).stiffness_mode = c.mode;
        input_records.tables.load_cases(i).pushover = c.pushover;
        input_records.tables.load_cases(i).n_pushover_factors = 1;
        input_records.tables.load_cases(i).pushover_factors(1) = 0.5;
        set_levels(i, c.levels);
        EXPECT_EQ(run(), ST_INPUT_INVALID) << c.mode << " " << c.levels.size();
        EXPECT_TRUE(rec.solves.empty());
        EXPECT_EQ(count_of(testsupport::read_file(path("runtime.log")), "**** FATAL ERROR ****"), 1);
    }
}

TEST_F(DriverRun, PushoverScalesTheComponentsTheKeepFlagsName) {
    fresh_model(3, 1);
    const int s = add_load_set({{0.0, 4.0}, {100.0, 4.0}});
    const int m = add_move_set({{0.0, 2.0}, {100.0, 2.0}});
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{10.0, 20.0, 60.0, 30.0, 50.0, 40.0, 0, 0, 0});
    add_dist_entry(i, entry(0, 1, 0, 0, s, 1.0));
    add_move_entry(i, entry(1, 1, 0, 0, m, 1.0));
    LoadCase& lc = input_records.tables.load_cases(i);
    lc.pushover = 1;
    lc.n_pushover_factors = 2;
    lc.pushover_factors(1) = 0.5;
    lc.pushover_factors(2) = 1.0;
    // keep RZ/MZ (flag 3) and RX/MX (flag 6) and the distributed load (flag 7)
    lc.pushover_fixed = {0, 0, 1, 0, 0, 1, 1, 0};
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(rec.solves.size(), 3u);
    // (Fx, Fy, Fz, Mx, My, Mz) = (10, 20, 30, 40, 50, 60): Mx and Mz kept.
    EXPECT_EQ(rec.solves[0].applied, (CapVector{5.0, 10.0, 15.0, 40.0, 25.0, 60.0}));
    EXPECT_DOUBLE_EQ(rec.solves[0].dist_load_1, 4.0);
    EXPECT_DOUBLE_EQ(rec.solves[0].soil_move_1, 1.0);
    EXPECT_EQ(rec.solves[0].pushover_active, 1);
    EXPECT_EQ(rec.solves[1].applied, (CapVector{10.0, 20.0, 30.0, 40.0, 50.0, 60.0}));
    EXPECT_DOUBLE_EQ(rec.solves[1].soil_move_1, 2.0);
    EXPECT_EQ(rec.solves[2].pushover_active, 0);
    EXPECT_DOUBLE_EQ(rec.solves[2].soil_move_1, 2.0);
    const std::vector<std::string> status = read_lines(path("status.txt"));
    EXPECT_EQ(lines_with(status, "PUSHOVER"),
              (std::vector<std::string>{
                  "      INCREMENTAL/PUSHOVER ANALYSIS, POINT :    1/   2 FACTOR :      0.50000",
                  "      INCREMENTAL/PUSHOVER ANALYSIS, POINT :    2/   2 FACTOR :      1.00000"}));
    EXPECT_EQ(count_of(testsupport::read_file(path("results.txt")), "     * INCREMENTAL/PUSHOVER ANALYSIS *\r\n"), 1);
    EXPECT_EQ(count_of(testsupport::read_file(path("capiter.txt")), "     ANALYSIS DUE TO TOTAL LOAD\r\n"), 1);
}

// Every pile of the group a unit spring in each direction: the group solver
// runs on these instead of the pile solutions, which need soil layers.
void unit_spring(const PileJob&, std::int32_t, double* f, const double* h, std::int32_t&) {
    for (int k = 0; k < 6; ++k) f[k] = 0.0 - h[k];
}
void unit_spring_stiffness(const PileJob&, std::int32_t, double* k, const double*, std::int32_t&) {
    for (int m = 0; m < 36; ++m) k[m] = m % 7 == 0 ? -1.0 : 0.0;
}

TEST_F(DriverRun, PlaceholderSolversRunEveryKindOfPoint) {
    analysis_services = AnalysisServices{};  // the real entry points
    struct SpringPiles {
        SpringPiles() { pile_response_seam = PileResponseSeam{&unit_spring, &unit_spring_stiffness}; }
        ~SpringPiles() { pile_response_seam = default_pile_response_seam(); }
    } springs;
    fresh_model(3, 1);
    const int a = add_case();
    add_conc_load(a, ConcentratedLoad{10.0, 0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(a).stiffness_mode = 1;
    set_levels(a, {0.5, 1.0});
    const int b = add_case();
    add_conc_load(b, ConcentratedLoad{0.0, 10.0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(b).stiffness_mode = 11;
    set_levels(b, {1.0, 1, 2, 0, 1.0, 0, 0, 0, 0, 1.0, 8, 0, 0});
    const int c = add_case();
    input_records.tables.load_cases(c).pushover = 1;
    input_records.tables.load_cases(c).n_pushover_factors = 1;
    input_records.tables.load_cases(c).pushover_factors(1) = 0.5;
    add_combination({{a, 1.0}, {b, 1.0}});
    auto& cases = input_records.tables.load_cases;
    LoadCombination& comb = input_records.tables.load_combinations(1);
    for (int i : {a, b, c}) cases(i).load_increment = 1.0, cases(i).min_load_increment = 0.1;
    comb.load_increment = 1.0, comb.min_load_increment = 0.1;
    for (int i : {a, b, c}) cases(i).max_cap_iterations = 10, cases(i).cap_tolerance = 1e-6;
    comb.max_cap_iterations = 10, comb.cap_tolerance = 1e-6;
    input_records.lists.case_envelope.envelope = 1;
    input_records.lists.combination_envelope.envelope = 1;
    ASSERT_EQ(run(), 0);
    // DOF 1 at two levels, DOF 2..6 skipped two levels each, the total;
    // one target point counted as finished at once, the total; the pushover
    // point and the total; the combination.
    EXPECT_EQ(lines_with(read_lines(path("status.txt")), "    5 ANALYSIS SKIPPPED").size(), 10u);
    EXPECT_EQ(testsupport::read_file(path("progress.txt")), "- ANALYSIS FOR LOAD COMB.   1/  1 FINISHED\r\n\r\n\r\n");
    EXPECT_EQ(case_control.series_counter, 2);  // set to 1 for the combinations, one analysis
}

TEST_F(DriverRun, PushoverOf2DCapConditionsScalesDisplacementsNotPointLoads) {
    fresh_model(2, 1);
    const int i = add_case();
    LoadCase& lc = input_records.tables.load_cases(i);
    lc.has_cap_conditions = 1;
    lc.cap_conditions.dof_kind = {0, 1, 0, 0, 0, 0};
    lc.cap_conditions.displacement = {0.2, 0.0, 0.01, 0, 0, 0};
    lc.cap_conditions.load = {0.0, 8.0, 0.0, 0, 0, 0};
    lc.pushover = 1;
    lc.n_pushover_factors = 1;
    lc.pushover_factors(1) = 0.5;
    lc.pushover_fixed = {0, 0, 1, 0, 0, 0, 0, 0};
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(rec.solves.size(), 2u);
    // flags 1, 2 follow the factor, flag 3 (the rotation) is kept
    EXPECT_DOUBLE_EQ(rec.solves[0].displacements[0], 0.1);
    EXPECT_DOUBLE_EQ(rec.solves[0].displacements[2], 0.01);
    EXPECT_DOUBLE_EQ(rec.solves[0].applied[1], 4.0);
    EXPECT_DOUBLE_EQ(rec.solves[1].displacements[0], 0.2);
    EXPECT_DOUBLE_EQ(rec.solves[1].applied[1], 8.0);
    EXPECT_DOUBLE_EQ(cap_conditions.point_loads[1], 8.0);
}

}  // namespace
}  // namespace pilecap

namespace pilecap {
namespace {

using namespace testing_driver;

TEST_F(DriverRun, ParametersOfAnEarlierCaseDoNotReachACaseWithoutABlock) {
    fresh_model(3, 1);
    const int a = add_case();
    add_conc_load(a, ConcentratedLoad{10.0, 2.0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(a).stiffness_mode = 11;
    // one level, then the block: method 1 on the x movement with two iterations
    set_levels(a, {1.0, 1, 1, 0.5, 0, 0, 0, 0, 0, 5.0, 2, 0, 0});
    const int b = add_case();
    add_conc_load(b, ConcentratedLoad{10.0, 2.0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(b).stiffness_mode = 11;
    set_levels(b, {0.5, 1.0, 2.0});  // three levels and no block: total applied load
    ASSERT_EQ(run(), 0);
    const std::vector<std::string> heads = [&] {
        std::vector<std::string> h;
        for (const std::string& e : rec.events)
            if (e.rfind("STFESTHEAD", 0) == 0) h.push_back(e);
        return h;
    }();
    EXPECT_EQ(heads, (std::vector<std::string>{"STFESTHEAD 1", "STFESTHEAD 0"}));
    // Case b scales the whole load by each level, as a total-load estimation.
    ASSERT_EQ(rec.solves.size(), 7u);
    EXPECT_DOUBLE_EQ(rec.solves[3].applied[0], 5.0);
    EXPECT_DOUBLE_EQ(rec.solves[3].applied[1], 1.0);
}

TEST_F(DriverRun, FlexibilityWorkFileThatCannotBeOpenedEndsTheRun) {
    fresh_model(3, 1);
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{100.0, 20.0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(i).stiffness_mode = 1;
    set_levels(i, {1.0});
    open_files();
    file_names.name[L_FLEXIBILITY_SCRATCH - 5] = (dir / "no_such_folder" / "flex.tmp").string();
    std::int32_t print_flag = 0, status = 0;
    ANALYSISRUN(print_flag, status);
    io::close_all();
    EXPECT_EQ(status, ST_WORK_FILE);
    EXPECT_TRUE(rec.solves.empty());
    ASSERT_FALSE(status_details.empty());
    EXPECT_NE(status_details.back().find("no_such_folder/flex.tmp"), std::string::npos);
}

}  // namespace
}  // namespace pilecap
