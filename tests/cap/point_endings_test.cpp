// Endings of the analysis points of stiffness estimation and pushover in the
// 3D solver: the records of the estimation work files, the target test with
// its stiffness pass, and the final pass of a pushover point.
//
// One vertical spring pile at the origin (axial 2000, lateral 400 lb/in),
// so a lateral load of 100 lb moves the cap by exactly 0.25 in. The fields
// of the records "(5X,I5,2X,1P,7(G18.8,3X))" below are those gfortran writes
// for these values (G fields in F form keep their 4 trailing blanks; the 3X
// after the last value is not written).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cap/cap_fixture.h"
#include "model/case_state.h"
#include "model/estimation_run.h"

namespace captest {
namespace {

// G18.8 fields of the values used (and G0, G1, G100 of the fixture).
const std::string G025 = "    0.25000000    ", G25E3 = "    2.50000000E-03";


class PointEndings : public CapSolveTest {
protected:
    void SetUp() override {
        CapSolveTest::SetUp();
        open_estimation_files();
        if (HasFatalFailure()) return;
        SpringPile p;
        p.ka = 2000;
        p.kl = 400;
        p.kt = 50;
        p.kr = 8000;
        set_piles({p});
    }
    std::string scratch(const char* name) {
        for (int u : {U_POINT_SCRATCH, U_FLEXIBILITY_SCRATCH, U_EQUIVALENT_STIFFNESS}) io::flush(u);
        (void)io::write_failures();  // waits for records handed to the writer
        return file(name);
    }
};

TEST_F(PointEndings, FlexibilityLevelWritesDisplacementPerUnitForce) {
    flexibility_level(2, 3);
    ASSERT_EQ(solve({0, 100, 0, 0, 0, 0}), 0);
    const std::string per_force = point_row(3, {G0, G25E3, G0, G0, G0, G0});
    EXPECT_EQ(scratch("point.tmp"), point_row(3, {G100, G0, G025, G0, G0, G0, G0}) + per_force);
    EXPECT_EQ(scratch("flex.tmp"), per_force);
    EXPECT_EQ(file("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
    // No final pass and no TABLE L for a flexibility level.
    EXPECT_EQ(file("results.txt").find("TABLE L"), std::string::npos);
}

TEST_F(PointEndings, ZeroForceInTheLoadedDegreeOfFreedomWritesTheRawDisplacements) {
    flexibility_level(1, 2);
    ASSERT_EQ(solve({0, 100, 0, 0, 0, 0}), 0);
    const std::string raw = point_row(2, {G0, G025, G0, G0, G0, G0});
    EXPECT_EQ(scratch("point.tmp"), point_row(2, {G0, G0, G025, G0, G0, G0, G0}) + raw);
    EXPECT_EQ(scratch("flex.tmp"), raw);
}

TEST_F(PointEndings, ALevelFailingInItsFirstStepWritesItsNumberNegated) {
    flexibility_level(3, 4);
    case_state.case_control.max_cap_iterations = 0;  // no step can converge
    ASSERT_EQ(solve({0, 0, 100, 0, 0, 0}), 0);
    EXPECT_EQ(scratch("point.tmp"),
              point_row(-4, {G0, G0, G0, G0, G0, G0, G0}) + point_row(-4, {G0, G0, G0, G0, G0, G0}));
    EXPECT_EQ(scratch("flex.tmp"), point_row(4, {G0, G0, G1, G0, G0, G0}));
    EXPECT_EQ(file("status.txt"), "    3 NO CONVERGENCE ON PILE CAP\r\n");
}

// 0.5 converges (0.125), 1.0 fails, 0.75 converges (0.1875), 1.0 fails
// again and 0.125 is below the minimum: the level writes its converged part
// as one stopped by the iteration limit, 75 lb and 0.1875 / 75 per unit.
TEST_F(PointEndings, ALevelFailingAfterConvergedStepsWritesItsConvergedPart) {
    flexibility_level(2, 5);
    case_state.case_control.load_increment = 0.5;
    case_state.case_control.min_load_increment = 0.2;
    // The lateral pile solutions close only up to 0.2 in.
    response_hook = [](std::int32_t, const double* h, std::int32_t&) {
        if (h[1] > 0.2) store_fail_code(PF_NO_LLP_CLOSURE);
    };
    ASSERT_EQ(solve({0, 100, 0, 0, 0, 0}), 0);
    EXPECT_EQ(file("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
    const std::string per_force = point_row(5, {G0, G25E3, G0, G0, G0, G0});
    EXPECT_EQ(scratch("point.tmp"),
              point_row(5, {"     75.000000    ", G0, "    0.18750000    ", G0, G0, G0, G0}) + per_force);
    EXPECT_EQ(scratch("flex.tmp"), per_force);
}

struct TargetCase {
    const char* name;
    std::int32_t state;  // handed to the solver
    double tolerance_pct;
    bool stiffness_pass;
    const char* status;   // the case-status line
    std::int32_t after;   // the state handed back
    const char* log;      // the words before COMPUTED DEF. on the log
};

// The case as a failing test and the list of tests show it.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class TargetEnding : public PointEndings, public ::testing::WithParamInterface<TargetCase> {};

// Target 0.25 / 1.03: the cap moves 0.25, an error of 3 %. An iteration with
// more to follow passes within the tolerance or says 10 and hands the state
// back; the last analysis of the point, the last allowed or the one at the
// best factor found, takes the stiffness pass either way and says 11 when
// it missed.
TEST_P(TargetEnding, ErrorOfThreePercentAgainstTheTolerance) {
    const TargetCase& c = GetParam();
    EstimationState& e = estimation_run.estimation;
    e.stiffness_mode = 2;
    e.n_points = 3;
    e.point_index = 1;
    e.level_index = 1;
    e.target_mode = 1;
    e.target_state = c.state;
    e.target_dof = 2;
    e.target = 0.25 / 1.03;
    e.tolerance_pct = c.tolerance_pct;
    ASSERT_EQ(solve({0, 100, 0, 0, 0, 0}), 0);
    EXPECT_DOUBLE_EQ(e.computed_disp, 0.25);
    EXPECT_NE(file("runtime.log").find(std::string("     STIFFNESS ESTIMATION, ") + c.log +
                                       " COMPUTED DEF.:      0.2500 TARGET DEF.:      0.2427 ERROR(%):      3.0000\r\n"),
              std::string::npos)
        << file("runtime.log");
    EXPECT_EQ(e.target_state, c.after);
    EXPECT_EQ(file("status.txt"), std::string(c.status) + "\r\n");
    const std::string eqv = scratch("eqv.tmp");
    if (c.stiffness_pass) {
        // The assembled stiffness: minus the pile's, 5 blanks and REALWR 19/5 each.
        const std::string z = "            0.00000";
        EXPECT_EQ(eqv.rfind("     * EQV. STIFFNESS MATRIX AT ORIGIN *\r\n"
                            "                -2000.00" + z + z + z + z + z + " \r\n" +
                            "     " + z + "           -400.000" + z + z + z + z + " \r\n", 0),
                  0u)
            << eqv;
    } else {
        EXPECT_EQ(eqv, "");
    }
    EXPECT_EQ(file("results.txt").find("TABLE L"), std::string::npos);
    EXPECT_EQ(file("results.txt").find("RESULTS ARE FOR"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    PointEndings, TargetEnding,
    ::testing::Values(
        TargetCase{"ToleranceFivePasses", TARGET_MORE, 5.0, true, "    1 ANALYSIS COMPLETED", TARGET_DONE, ""},
        TargetCase{"ToleranceTwoFails", TARGET_MORE, 2.0, false, "    10 ANALYSIS COMPLETED", TARGET_MORE, ""},
        TargetCase{"LastIterationWithinTheTolerance", TARGET_LAST, 5.0, true, "    1 ANALYSIS COMPLETED", TARGET_LAST,
                   " MAX. ITER. REACHED, "},
        TargetCase{"LastIterationOffTheTolerance", TARGET_LAST, 2.0, true, "    11 TARGET DEFLECTION NOT REACHED",
                   TARGET_LAST, " MAX. ITER. REACHED, "},
        TargetCase{"BestFactorWithinTheTolerance", TARGET_BEST, 5.0, true, "    1 ANALYSIS COMPLETED", TARGET_BEST,
                   " BEST FACTOR, "},
        TargetCase{"BestFactorOffTheTolerance", TARGET_BEST, 2.0, true, "    11 TARGET DEFLECTION NOT REACHED",
                   TARGET_BEST, " BEST FACTOR, "}),
    [](const ::testing::TestParamInfo<TargetCase>& i) { return std::string(i.param.name); });

TEST_F(PointEndings, ASingleRunWithATargetWritesTheMatrixWithoutTheTest) {
    EstimationState& e = estimation_run.estimation;
    e.stiffness_mode = 2;
    e.target_mode = 1;
    e.target_state = TARGET_DONE;
    e.target_dof = 2;
    e.target = 0.0;  // no relative error of a zero target
    ASSERT_EQ(solve({0, 100, 0, 0, 0, 0}), 0);
    EXPECT_DOUBLE_EQ(e.computed_disp, 0.25);
    EXPECT_EQ(e.target_state, TARGET_DONE);
    EXPECT_EQ(file("runtime.log").find("ERROR(%)"), std::string::npos);
    EXPECT_EQ(scratch("eqv.tmp").rfind("     * EQV. STIFFNESS MATRIX AT ORIGIN *\r\n", 0), 0u);
    EXPECT_EQ(file("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
}

TEST_F(PointEndings, PushoverPointCompletesBeforeItsFinalPassAndLeavesTheSeriesCount) {
    EstimationState& e = estimation_run.estimation;
    e.pushover_active = 1;
    e.pushover_count = 3;
    e.n_points = 4;
    e.point_index = 2;
    e.push_factor(2) = 1.5;
    std::int32_t mode = 0, print = 0, status = 0;
    CapVector load_out{}, disp_out{}, pl{}, pd{}, xyz{};
    DofKinds flags{};
    applied = {0, 100, 0, 0, 0, 0};
    case_state.case_control.series_counter = 4;
    response_hook = [](std::int32_t, const double*, std::int32_t&) {
        // The status line is written before the final pass.
        if (current_job.pass == PASS_FINAL) {
            io::flush(U_STATUS_FILE);
            (void)io::write_failures();  // waits for records handed to the writer
            EXPECT_EQ(std::filesystem::file_size(file_path(L_STATUS_FILE)), 26u);
        }
    };
    CAPSOLVE(6, mode, print, status, load_out, disp_out, applied, pl, pd, xyz, flags);
    ASSERT_EQ(status, 0);
    io::flush(U_STATUS_FILE);
    (void)io::write_failures();  // waits for records handed to the writer
    EXPECT_EQ(file("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
    EXPECT_EQ(case_control.series_counter, 4);
    EXPECT_DOUBLE_EQ(disp_out[1], 0.25);
    EXPECT_EQ(load_out, (CapVector{0, 100, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(final_forces[0][1], -100.0);
    EXPECT_GT(final_evaluations, 0);
    io::flush(U_RESULTS_REPORT);
    (void)io::write_failures();  // waits for records handed to the writer
    EXPECT_EQ(file("results.txt").find("TABLE L"), std::string::npos);
    // The cap results of the point, then its pile report.
    io::flush(U_SUMMARY_REPORT);
    (void)io::write_failures();  // waits for records handed to the writer
    const std::string summary = file("summary.txt");
    const auto cap = summary.find("   N:    2  FACTOR :    1.5000");
    ASSERT_NE(cap, std::string::npos);
    EXPECT_NE(summary.find("* PILE TOP DISPLACEMENTS, LOCAL *", cap), std::string::npos);
}

// One pile whose axial spring (1000 lb/in) saturates at 100 lb, under 150 lb:
// beyond the capacity the cap iterations run out. Steps of 0.5: 0.5
// converges, 1.0 and 0.75 fail, 0.625 converges (93.75 lb), 0.75 fails
// again and the next half (0.0625) is below the minimum 0.1. The point
// holds the load in equilibrium with its displacement: 93.75 lb at
// 0.1 atanh(0.9375) in.
class BeyondCapacity : public PointEndings {
protected:
    void SetUp() override {
        PointEndings::SetUp();
        if (HasFatalFailure()) return;
        SpringPile p;
        p.ka = 1000;
        p.pu = 100;
        set_piles({p});
        case_state.case_control.load_increment = 0.5;
        case_state.case_control.min_load_increment = 0.1;
        case_state.case_control.max_cap_iterations = 60;
    }
    static constexpr double REACHED = 93.75;
    const double ux = 0.1 * std::atanh(0.9375);
};

TEST_F(BeyondCapacity, PushoverPointStoppedShortReportsTheLoadReached) {
    EstimationState& e = estimation_run.estimation;
    e.pushover_active = 1;
    e.pushover_count = 3;
    e.n_points = 4;
    e.point_index = 2;
    e.push_factor(2) = 1.5;
    std::int32_t mode = 0, print = 0, status = 0;
    CapVector load_out{}, disp_out{}, pl{}, pd{}, xyz{};
    DofKinds flags{};
    applied = {150, 0, 0, 0, 0, 0};
    CAPSOLVE(6, mode, print, status, load_out, disp_out, applied, pl, pd, xyz, flags);
    ASSERT_EQ(status, 0);
    for (int u : {U_STATUS_FILE, U_RESULTS_REPORT, U_SUMMARY_REPORT}) io::flush(u);
    (void)io::write_failures();  // waits for records handed to the writer
    EXPECT_EQ(file("status.txt"), "    2 SOLUTION AT    62.50 % OF THE TOTAL LOAD\r\n");
    EXPECT_DOUBLE_EQ(load_out[0], REACHED);
    EXPECT_NEAR(disp_out[0], ux, 1e-9);
    EXPECT_NEAR(final_forces[0][0], -REACHED, 1e-6);  // the pile balances the load reported
    EXPECT_NE(file("results.txt").find("  RESULTS ARE FOR    62.50% OF THE TOTAL LOAD"), std::string::npos);
}

// A target iteration whose stepping stopped short never passes the target
// test, even within the tolerance: its displacement belongs to a smaller
// load than the factor tried. The point hands back the fraction reached.
// With more iterations to follow it is a trial: its line says 10, the part
// of the load goes to the log, and nothing is reported. As the last
// analysis of the point it takes the stiffness pass, its results say the
// part of the load they are for, and its line says the target was missed.
struct ShortCase {
    const char* name;
    std::int32_t state;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const ShortCase& c, std::ostream* os) { *os << c.name; }

class TargetStoppedShort : public BeyondCapacity, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(TargetStoppedShort, NeverPassesTheTest) {
    EstimationState& e = estimation_run.estimation;
    e.stiffness_mode = 2;
    e.n_points = 3;
    e.point_index = 1;
    e.level_index = 1;
    e.target_mode = 1;
    e.target_state = GetParam().state;
    e.target_dof = 1;
    e.target = ux;  // the displacement reached
    e.tolerance_pct = 5.0;
    ASSERT_EQ(solve({150, 0, 0, 0, 0, 0}), 0);
    EXPECT_NEAR(e.computed_disp, ux, 1e-9);
    EXPECT_DOUBLE_EQ(e.factor_reached, 0.625);
    EXPECT_EQ(e.target_state, GetParam().state);
    for (int u : {U_RESULTS_REPORT, U_RUNTIME_LOG}) io::flush(u);
    (void)io::write_failures();  // waits for records handed to the writer
    const std::string log = file("runtime.log");
    const std::string results = file("results.txt");
    if (GetParam().state == TARGET_MORE) {
        EXPECT_EQ(file("status.txt"), "    10 ANALYSIS COMPLETED\r\n");
        EXPECT_NE(log.find("     STIFFNESS ESTIMATION,  SOLUTION AT    62.50 % OF THE ITERATION LOAD\r\n"),
                  std::string::npos)
            << log;
        EXPECT_EQ(scratch("eqv.tmp"), "");
        EXPECT_EQ(results.find("RESULTS ARE FOR"), std::string::npos);
    } else {
        EXPECT_EQ(file("status.txt"), "    11 TARGET DEFLECTION NOT REACHED\r\n");
        EXPECT_EQ(log.find("OF THE ITERATION LOAD"), std::string::npos);
        EXPECT_EQ(scratch("eqv.tmp").rfind("     * EQV. STIFFNESS MATRIX AT ORIGIN *\r\n", 0), 0u);
        EXPECT_NE(results.find("  RESULTS ARE FOR    62.50% OF THE TOTAL LOAD"), std::string::npos) << results;
    }
}

INSTANTIATE_TEST_SUITE_P(PointEndings, TargetStoppedShort,
                         ::testing::Values(ShortCase{"Trial", TARGET_MORE}, ShortCase{"LastIteration", TARGET_LAST},
                                           ShortCase{"BestFactor", TARGET_BEST}),
                         [](const ::testing::TestParamInfo<ShortCase>& i) { return std::string(i.param.name); });

TEST_F(PointEndings, PushoverPointThatFailsWritesItsNote) {
    EstimationState& e = estimation_run.estimation;
    e.pushover_active = 1;
    e.n_points = 4;
    e.point_index = 3;
    e.push_factor(3) = 0.75;
    case_state.case_control.max_cap_iterations = 0;
    ASSERT_EQ(solve({0, 100, 0, 0, 0, 0}), 0);
    const std::string note = "    ** SOLUTION NOT ACHIEVED \r\n    ** NO CONVERGENCE ON PILE CAP\r\n";
    EXPECT_EQ(file("summary.txt"), "\r\n       N:    3  FACTOR :    0.7500\r\n" + note);
    EXPECT_NE(file("results.txt").find(note), std::string::npos);
    EXPECT_EQ(file("status.txt"), "    3 NO CONVERGENCE ON PILE CAP\r\n");
}

}  // namespace
}  // namespace captest
