// The 3D group solver on pile-head springs: equilibrium against closed forms
// and against the assembled group stiffness, load steps, step halving,
// partial loads, failures, pile warnings, stop requests and thread counts.
#include <ostream>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "cap_fixture.h"
#include "cap/cap_solve_work.h"
#include "cap/stability.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "param_names.h"
#include "model/case_state.h"
#include "model/estimation_run.h"

namespace {

using namespace captest;

using CapSolve = CapSolveTest;

SpringPile vertical(double y, double z, double ka, double kl, double kt, double kr, double c = 0) {
    SpringPile p;
    p.y = y, p.z = z, p.ka = ka, p.kl = kl, p.kt = kt, p.kr = kr, p.c = c;
    return p;
}

std::vector<SpringPile> square_group(double a, double c = 0) {
    return {vertical(a, a, 2000, 150, 40, 9000, c), vertical(-a, a, 2000, 150, 40, 9000, c),
            vertical(-a, -a, 2000, 150, 40, 9000, c), vertical(a, -a, 2000, 150, 40, 9000, c)};
}

// Nine piles on a 3 x 3 grid, the outer ones battered outwards, heads
// below the origin, sections turned.
std::vector<SpringPile> battered_group() { return battered_grid(0.0, 3.0); }

// A load (Fx, Fy, Fz) with moments (Mx, My, Mz) applied at point q, moved to the origin.
Vec6 load_at(const Vec6& f, double qx, double qy, double qz) {
    SpringPile at;
    at.x = qx, at.y = qy, at.z = qz;
    return to_origin(at, f);
}

void expect_close(const Vec6& got, const Vec6& want, double rel, const char* what) {
    double scale = 0;
    for (double v : want) scale = std::max(scale, std::fabs(v));
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(got[k], want[k], rel * scale) << what << " component " << k + 1;
}

int count_of(const std::string& text, const std::string& piece) {
    int n = 0;
    for (std::size_t p = text.find(piece); p != std::string::npos; p = text.find(piece, p + 1)) ++n;
    return n;
}

TEST_F(CapSolve, SymmetricSquareGroupMatchesTheClosedFormInEveryComponent) {
    const double a = 2.0;
    set_piles(square_group(a));
    const Vec6 load{400, 30, -45, 120, -5000, 8000};
    ASSERT_EQ(solve(load), 0);
    // Four vertical piles at (0, +-a, +-a): every component on its own.
    const Vec6 want{400 / (4 * 2000.0),
                    30 / (4 * 150.0),
                    -45 / (4 * 150.0),
                    120 / (4 * (40 + 2 * a * a * 150.0)),
                    -5000 / (4 * (2000 * a * a + 9000.0)),
                    8000 / (4 * (2000 * a * a + 9000.0))};
    expect_close(cap_displacement(), want, 1e-9, "cap displacement");
    EXPECT_NE(file("status.txt").find("    1 ANALYSIS COMPLETED\r\n"), std::string::npos);
}

struct LinearCase {
    const char* name;
    std::vector<SpringPile> (*group)();
    Vec6 load;
};
void PrintTo(const LinearCase& c, std::ostream* os) { *os << c.name; }

std::vector<SpringPile> coupled_square() { return square_group(1.5, 400); }

const LinearCase LINEAR_CASES[] = {
    {"coupled_square", coupled_square, {0, 50, -20, 0, 0, 0}},
    {"battered_lateral", battered_group, {0, 80, 35, 200, 0, 0}},
    {"battered_off_origin", battered_group, load_at({0, -60, 90, 0, 0, 0}, 0.0, 1.2, -2.5)},
};

class LinearGroup : public CapSolveTest, public ::testing::WithParamInterface<LinearCase> {};

TEST_P(LinearGroup, ConvergesToTheSolutionOfTheAssembledStiffnessInEquilibrium) {
    const LinearCase& c = GetParam();
    set_piles(c.group());
    ASSERT_EQ(solve(c.load), 0);
    const Vec6 want = dense_solve(group_stiffness(), c.load);
    expect_close(cap_displacement(), want, 1e-8, "cap displacement");
    // The pile-head forces of the final pass, moved to the origin, balance the load.
    Vec6 sum{};
    for (std::size_t i = 0; i < piles.size(); ++i) {
        const Vec6 f = to_origin(piles[i], final_forces[i]);
        for (int k = 0; k < 6; ++k) sum[k] += f[k];
    }
    double scale = 0;
    for (double v : c.load) scale = std::max(scale, std::fabs(v));
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(sum[k] + c.load[k], 0.0, case_control.cap_tolerance * scale) << k;
}

INSTANTIATE_TEST_SUITE_P(CapSolve, LinearGroup, ::testing::ValuesIn(LINEAR_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CapSolve, VerticalLoadOnSymmetricGroupGivesEqualAxialForcesAndNoRotation) {
    set_piles(square_group(2.0, 300));
    ASSERT_EQ(solve({1000, 0, 0, 0, 0, 0}), 0);
    for (const Vec6& f : final_forces) {
        EXPECT_NEAR(f[0], -250.0, 1e-9);
        EXPECT_NEAR(f[1], 0.0, 1e-12);
        EXPECT_NEAR(f[2], 0.0, 1e-12);
    }
    const Vec6 u = cap_displacement();
    for (int k = 3; k < 6; ++k) EXPECT_NEAR(u[k], 0.0, 1e-15) << k;
    EXPECT_NEAR(u[0], 1000 / 8000.0, 1e-12);
}

TEST_F(CapSolve, SymmetricLateralLoadGivesMirroredPileForces) {
    set_piles(square_group(2.0, 300));
    ASSERT_EQ(solve({0, 60, 0, 0, 0, 0}), 0);
    // Piles 1 and 4 at y = +2, piles 2 and 3 at y = -2 (mirror in z).
    EXPECT_NEAR(final_forces[0][0], final_forces[3][0], 1e-10);
    EXPECT_NEAR(final_forces[1][0], final_forces[2][0], 1e-10);
    EXPECT_NEAR(final_forces[0][0], -final_forces[1][0], 1e-10);
    for (const Vec6& f : final_forces) EXPECT_NEAR(f[1], final_forces[0][1], 1e-10);
}

struct StepCase {
    double increment;
    std::vector<const char*> steps;  // the step lines of the runtime log
};
void PrintTo(const StepCase& c, std::ostream* os) { *os << "load increment " << c.increment; }

const StepCase STEP_CASES[] = {
    {1.0, {"     STEP     1, TCUR     1.0000, DTCUR     1.0000"}},
    {0.3,
     {"     STEP     1, TCUR     0.3000, DTCUR     0.3000", "     STEP     2, TCUR     0.6000, DTCUR     0.3000",
      "     STEP     3, TCUR     0.9000, DTCUR     0.3000", "     STEP     4, TCUR     1.0000, DTCUR     0.3000"}},
    {0.1,
     {"     STEP     1, TCUR     0.1000, DTCUR     0.1000", "     STEP     2, TCUR     0.2000, DTCUR     0.1000",
      "     STEP     3, TCUR     0.3000, DTCUR     0.1000", "     STEP     4, TCUR     0.4000, DTCUR     0.1000",
      "     STEP     5, TCUR     0.5000, DTCUR     0.1000", "     STEP     6, TCUR     0.6000, DTCUR     0.1000",
      "     STEP     7, TCUR     0.7000, DTCUR     0.1000", "     STEP     8, TCUR     0.8000, DTCUR     0.1000",
      "     STEP     9, TCUR     0.9000, DTCUR     0.1000", "     STEP    10, TCUR     1.0000, DTCUR     0.1000"}},
};

class LoadSteps : public CapSolveTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(LoadSteps, StepsUpToTheFullLoadAndNoFurther) {
    const StepCase& c = GetParam();
    set_piles(square_group(2.0));
    case_state.case_control.load_increment = c.increment;
    case_state.case_control.min_load_increment = 0.01;
    ASSERT_EQ(solve({400, 30, 0, 0, 0, 0}), 0);
    const std::string log = file("runtime.log");
    EXPECT_EQ(count_of(log, "     STEP "), static_cast<int>(c.steps.size()));
    for (const char* s : c.steps) EXPECT_NE(log.find(std::string(s) + "\r\n"), std::string::npos) << s;
    // A linear group converges in the second iteration of every step.
    EXPECT_EQ(count_of(log, "     ITERATION    2\r\n"), static_cast<int>(c.steps.size()));
    EXPECT_EQ(count_of(log, "     ITERATION    3\r\n"), 0);
    EXPECT_NE(file("status.txt").find("    1 ANALYSIS COMPLETED"), std::string::npos);
    EXPECT_NEAR(cap_displacement()[0], 400 / 8000.0, 1e-12);
    EXPECT_NE(file("progress.txt").find(" STEP:" + std::string(c.steps.size() < 10 ? "    " : "   ") +
                                        std::to_string(c.steps.size()) + " COMPLETED"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(CapSolve, LoadSteps, ::testing::ValuesIn(STEP_CASES),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return "increment_" + testnames::readable(std::to_string(info.param.increment));
                         });

TEST_F(CapSolve, IncrementAboveTheFullLoadRunsNoStep) {
    set_piles(square_group(2.0));
    case_state.case_control.load_increment = 1.5;
    ASSERT_EQ(solve({400, 30, 0, 0, 0, 0}), 0);
    EXPECT_EQ(count_of(file("runtime.log"), "     STEP "), 0);
    EXPECT_NE(file("status.txt").find("    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD\r\n"), std::string::npos);
    const std::string results = file("results.txt");
    EXPECT_NE(results.find("* TABLE L *   COMPUTATION ON PILE CAP"), std::string::npos);
    EXPECT_NE(results.find("RESULTS ARE FOR     0.00% OF THE TOTAL LOAD"), std::string::npos);
    const Vec6 u = cap_displacement();
    for (double v : u) EXPECT_EQ(v, 0.0);
}

// A 3D point leaves the driver's print cell alone, and hands back in
// `applied` the load reached: all of it here.
TEST_F(CapSolve, PrintSwitchStaysWithTheRunAndTheLoadReachedComesBack) {
    set_piles(square_group(2.0));
    std::int32_t print = 7, status = 0;
    CapVector load_out{}, disp_out{}, pl{}, pd{}, xyz{};
    const CapVector load{400, 30, 0, 0, 0, 0};
    applied = load;
    CAPSOLVE(6, KIND_LOAD_CASE, print, status, load_out, disp_out, applied, pl, pd, xyz, DofKinds{});
    ASSERT_EQ(status, 0);
    EXPECT_EQ(print, 7);
    EXPECT_EQ(applied, load);
}

// Four vertical piles whose axial springs saturate at 100 (force units):
// the group carries at most 400, the load asks for 500.
std::vector<SpringPile> saturating_group(double pu) {
    std::vector<SpringPile> ps = square_group(2.0);
    for (SpringPile& p : ps) p.ka = 1000, p.pu = pu;
    return ps;
}

TEST_F(CapSolve, LoadBeyondTheCapacityStopsAtTheLastConvergedStep) {
    set_piles(saturating_group(100));
    case_state.case_control.load_increment = 0.5;
    case_state.case_control.min_load_increment = 0.1;
    case_state.case_control.max_cap_iterations = 60;
    ASSERT_EQ(solve({500, 0, 0, 0, 0, 0}), 0);
    // 0.5 converges, 1.0 fails, 0.75 converges, 1.0 and 0.875 fail, 0.0625 < 0.1 stops.
    const std::string log = file("runtime.log");
    EXPECT_NE(log.find("     STEP     2, TCUR     0.7500, DTCUR     0.2500\r\n"), std::string::npos);
    EXPECT_NE(log.find("     STEP     3, TCUR     0.8750, DTCUR     0.1250\r\n"), std::string::npos);
    // The last step (0.875) fails on a correction that changes no pile's
    // force (every spring saturated), and the ending names that cause: not
    // the limit of 60 iterations, which no step reached. The log has it
    // twice (the step's warning, then the ending).
    const std::string stop = "     ** WARNING **  CAP ITERATIONS DO NOT LOWER THE UNBALANCED LOAD";
    EXPECT_EQ(count_of(log, stop), 2);
    EXPECT_EQ(log.find("DOES NOT CONVERGE AFTER"), std::string::npos);
    // The iteration count printed is that of the step reported (0.75), as
    // its own iteration lines on the log show, not the 60 of the trial that
    // failed after it.
    const std::size_t third = log.find("     STEP     3, TCUR     1.0000");
    ASSERT_NE(third, std::string::npos);
    const std::size_t last = log.rfind("     ITERATION", third);
    ASSERT_NE(last, std::string::npos);
    const int reported = std::stoi(log.substr(last + 14, 6));
    EXPECT_LT(reported, 60);
    char count[64];
    std::snprintf(count, sizeof count, "          NUMBER OF GLOBAL ITERATIONS = %4d", reported);
    EXPECT_NE(log.find(count), std::string::npos) << count;
    EXPECT_EQ(log.find("          NUMBER OF GLOBAL ITERATIONS =   60"), std::string::npos);
    EXPECT_NE(file("status.txt").find("    2 SOLUTION AT    75.00 % OF THE TOTAL LOAD\r\n"), std::string::npos);
    const std::string results = file("results.txt");
    EXPECT_EQ(count_of(results, stop), 1);
    EXPECT_EQ(results.find("DOES NOT CONVERGE AFTER"), std::string::npos);
    EXPECT_NE(results.find("  RESULTS ARE FOR    75.00% OF THE TOTAL LOAD"), std::string::npos);
    EXPECT_NE(file("summary.txt").find("  RESULTS ARE FOR    75.00% OF THE TOTAL LOAD"), std::string::npos);
    // Each pile carries 375 / 4 = 93.75 of its 100: ux = 0.1 atanh(0.9375).
    EXPECT_NEAR(cap_displacement()[0], 0.1 * std::atanh(0.9375), 1e-9);
    EXPECT_NEAR(final_forces[0][0], -93.75, 1e-4);
}

TEST_F(CapSolve, NonlinearGroupReachesTheFullLoadByHalvingTheStep) {
    set_piles(saturating_group(100));
    case_state.case_control.load_increment = 1.0;
    case_state.case_control.min_load_increment = 0.001;
    case_state.case_control.max_cap_iterations = 5;
    ASSERT_EQ(solve({380, 0, 0, 0, 0, 0}), 0);
    const std::string log = file("runtime.log");
    EXPECT_NE(log.find("     STEP     1, TCUR     0.5000, DTCUR     0.5000\r\n"), std::string::npos);
    EXPECT_NE(file("status.txt").find("    1 ANALYSIS COMPLETED\r\n"), std::string::npos);
    EXPECT_NEAR(cap_displacement()[0], 0.1 * std::atanh(0.95), 1e-7);
}

TEST_F(CapSolve, SingularStiffnessHalvesDownToTheMinimumThenReportsIt) {
    std::vector<SpringPile> ps = square_group(2.0);
    for (SpringPile& p : ps) p.kt = 0, p.kl = 0;  // nothing resists torsion or sway
    set_piles(ps);
    case_state.case_control.min_load_increment = 0.1;
    ASSERT_EQ(solve({100, 10, 0, 0, 0, 0}), 0);
    // Tries at 1, 0.5, 0.25 and 0.125.
    EXPECT_EQ(count_of(file("runtime.log"), "** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO"), 4);
    EXPECT_EQ(file("status.txt"), "    7 SINGULAR STIFFNESS MATRIX \r\n");
    EXPECT_EQ(file("results.txt").find("TABLE L"), std::string::npos);
}

// 0.5 converges, 1.0 fails on the pile, 0.75 converges, 1.0 fails again and
// 0.125 is below the minimum: the converged part is reported as a partial
// solution, the cause named by the warning of the stop.
TEST_F(CapSolve, LateralPileThatDoesNotCloseAfterConvergedStepsReportsTheConvergedPart) {
    set_piles(square_group(2.0));
    case_state.case_control.load_increment = 0.5;
    case_state.case_control.min_load_increment = 0.2;
    // A pile closes only up to a vertical head movement of 0.04 (the full load needs 0.05).
    response_hook = [](std::int32_t, const double* h, std::int32_t&) {
        if (h[0] > 0.04) store_fail_code(PF_NO_LLP_CLOSURE);
    };
    ASSERT_EQ(solve({400, 0, 0, 0, 0, 0}), 0);
    const std::string w = "     ** WARNING **  NO CLOSURE ON LATERAL PILE ANALYSIS    ";
    EXPECT_EQ(count_of(file("runtime.log"), w), 1);
    EXPECT_EQ(count_of(file("results.txt"), w), 1);
    EXPECT_EQ(file("status.txt"), "    2 SOLUTION AT    75.00 % OF THE TOTAL LOAD\r\n");
    EXPECT_NE(file("results.txt").find("TABLE L"), std::string::npos);
    EXPECT_NE(file("results.txt").find("  RESULTS ARE FOR    75.00% OF THE TOTAL LOAD"), std::string::npos);
    // 300 of the 400 on the group, 0.05 / 400 per unit: 0.0375.
    EXPECT_NEAR(cap_displacement()[0], 0.0375, 1e-9);
}

// Four axial springs of 2000 under 400: 0.05 at the full load, reached in
// steps of 0.1. The responses carry an irregular error of up to 2e-6 of
// axial head displacement, within the pile tolerance 1e-5, as pile
// solutions that close only within it. An increment of a step cannot then
// fall much below 1e-6, while the relative test asks for 1e-5 of a step's
// total of 0.005: no step would ever pass it, and every halving makes it
// harder. Past 40 iterations, or after a halving, a step passes with
// increments within the pile tolerance; each step then ends at the load in
// equilibrium within the error of the responses.
TEST_F(CapSolve, StepsNoisierThanTheCapTestAllowsPassWithinThePileTolerance) {
    set_piles(square_group(2.0));
    CaseControl& c = case_state.case_control;
    c.cap_tolerance = 1e-5;
    c.pile_tolerance = 1e-5;
    c.load_increment = 0.1;
    c.min_load_increment = 0.01;
    c.max_cap_iterations = 100;
    response_noise = 2e-6;
    ASSERT_EQ(solve({400, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(file("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
    EXPECT_NEAR(cap_displacement()[0], 0.05, 2e-5);
    // The steps were not halved: the relief came after 40 iterations.
    EXPECT_EQ(file("runtime.log").find("DTCUR     0.0500"), std::string::npos);
}

// Pile 1 reports an axial-transfer failure in every evaluation, pile 2 a
// lateral non-closure beyond a vertical head movement of 0.04 (the full load
// needs 0.05). The merged code is pile 1's, yet no step is accepted while
// pile 2 has not closed: 0.5 converges, 1.0 fails and is halved to 0.75,
// which converges, 1.0 fails again and the next half (0.125) is below the
// minimum 0.2, so the stepping stops at 75 % of the load. The warning of the
// stop is the one of the reported code (none for an axial-transfer failure).
TEST_F(CapSolve, NonClosureOfALaterPileHalvesTheStepBehindAnEarlierPilesCode) {
    set_piles(square_group(2.0));
    case_state.case_control.load_increment = 0.5;
    case_state.case_control.min_load_increment = 0.2;
    response_hook = [](std::int32_t pile, const double* h, std::int32_t&) {
        if (pile == 1) store_fail_code(PF_AXIAL_TRANSFER);
        if (pile == 2 && h[0] > 0.04) store_fail_code(PF_NO_LLP_CLOSURE);
    };
    ASSERT_EQ(solve({400, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(file("status.txt"), "    2 SOLUTION AT    75.00 % OF THE TOTAL LOAD\r\n");
    const std::string log = file("runtime.log");
    EXPECT_NE(log.find("     STEP     2, TCUR     0.7500, DTCUR     0.2500"), std::string::npos) << log;
    EXPECT_EQ(count_of(log, "NO CLOSURE ON LATERAL PILE ANALYSIS"), 0);
}

// A pile whose head stiffness is reported at 0.51 of its value: Newton's
// increment is 1/0.51 of the right one, so the error changes sign and keeps
// 0.96 of its size at every iteration, each increment all but undoing the
// one before (0.96^100 still leaves 2 % after the iteration limit). The loop
// moves halfway between the two states whenever that happens, each time
// cutting the error some fiftyfold, and converges on u = F / kl = 200 / 400.
TEST_F(CapSolve, IterationAlternatingBetweenTwoStatesMovesHalfwayAndConverges) {
    SpringPile p;
    p.ka = 2000;
    p.kl = 400;
    p.kt = 50;
    p.kr = 8000;
    p.stiffness_scale = 0.51;
    set_piles({p});
    case_state.case_control.max_cap_iterations = 20;
    ASSERT_EQ(solve({0, 200, 0, 0, 0, 0}), 0);
    EXPECT_EQ(file("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
    EXPECT_NEAR(cap_displacement()[1], 0.5, 1e-5);
    const std::string log = file("runtime.log");
    EXPECT_EQ(count_of(log, "     STEP "), 1);
    EXPECT_EQ(log.find("ALTERNATE"), std::string::npos);
}

// Reported at exactly half: the cap jumps to twice the solution and back to
// the start of the step, where the total of the step is nothing though the
// last increment is not: that is no convergence. The loop moves halfway,
// onto the solution, and converges in the third iteration.
TEST_F(CapSolve, IterationBackAtTheStartOfItsStepIsNotConverged) {
    SpringPile p;
    p.ka = 2000;
    p.kl = 400;
    p.kt = 50;
    p.kr = 8000;
    p.stiffness_scale = 0.5;
    set_piles({p});
    case_state.case_control.max_cap_iterations = 20;
    ASSERT_EQ(solve({0, 200, 0, 0, 0, 0}), 0);
    EXPECT_EQ(file("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
    EXPECT_NEAR(cap_displacement()[1], 0.5, 1e-12);
    EXPECT_NE(file("runtime.log").find("          NUMBER OF GLOBAL ITERATIONS =    3"), std::string::npos);
}

// The rigid twin of the plate on four linear piles whose tangent is
// reported at `scale` of their stiffness (tests/fecap, PlateAlternation):
// four vertical piles of axial stiffness 1000 at (0, +-0.5, +-0.5) under
// 1000 down, one step, the plate's displacement tolerance 1e-4. Each pile
// settles P / 4k = 0.25; the corrections are the plate's, worked by hand
// there: at 0.51 seven (three of them taken halfway), at 0.5 three; the
// load up takes the same with their signs.
struct TwinAlternation {
    const char* name;
    double scale, load;
    int iterations;
};
void PrintTo(const TwinAlternation& c, std::ostream* os) { *os << c.name; }
class CapAlternationTwin : public CapSolve, public ::testing::WithParamInterface<TwinAlternation> {};

TEST_P(CapAlternationTwin, TheRigidCapSettlesAsItsPlateTwinThroughTheSameHalfwayMoves) {
    const TwinAlternation& c = GetParam();
    std::vector<SpringPile> piles = square_group(0.5);
    for (SpringPile& p : piles) {
        p.ka = 1000;
        p.stiffness_scale = c.scale;
    }
    set_piles(piles);
    case_state.case_control.cap_tolerance = 1e-4;
    case_state.case_control.max_cap_iterations = 20;
    ASSERT_EQ(solve({c.load, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(file("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
    EXPECT_NEAR(cap_displacement()[0], c.load / 4000.0, 1e-5);
    const std::string log = file("runtime.log");
    EXPECT_EQ(count_of(log, "     STEP "), 1);
    char line[64];
    std::snprintf(line, sizeof line, "          NUMBER OF GLOBAL ITERATIONS =%5d", c.iterations);
    EXPECT_NE(log.find(line), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(
    CapSolve, CapAlternationTwin,
    ::testing::Values(TwinAlternation{"just_above_half", 0.51, 1000.0, 7},
                      TwinAlternation{"just_above_half_up", 0.51, -1000.0, 7},
                      TwinAlternation{"half", 0.5, 1000.0, 3}, TwinAlternation{"half_up", 0.5, -1000.0, 3}),
    [](const ::testing::TestParamInfo<TwinAlternation>& i) { return std::string(i.param.name); });

TEST_F(CapSolve, StopRequestBetweenIterationsEndsWithStatusFourAndNoStatusLine) {
    set_piles(saturating_group(100));
    stiffness_hook = [](std::int32_t pile, std::int32_t iteration) {
        if (pile == 1 && iteration == 2) {
            std::ofstream(file_path(L_STOP_REQUEST)) << "1\n";
        }
    };
    EXPECT_EQ(solve({300, 0, 0, 0, 0, 0}), ST_STOPPED_BY_USER);
    EXPECT_EQ(file("status.txt"), "");
    EXPECT_EQ(file("results.txt").find("TABLE L"), std::string::npos);
    const std::string log = file("runtime.log");
    EXPECT_NE(log.find("     ITERATION    2\r\n"), std::string::npos);
    EXPECT_EQ(log.find("     ITERATION    3\r\n"), std::string::npos);
}

// Piles 1 and 2 queue a bearing warning, pile 3 a pull-out warning, in
// every evaluation where warnings are recorded.
void queue_warnings(std::int32_t pile, const double*, std::int32_t&) {
    if (!current_job.record_warnings || pile > 3) return;
    const WarningValue v[1] = {WarningValue(pile)};
    warn_record(U_PILE_WARNING, "(' PILE ',I3,' LINE ONE',/,' LINE TWO',/,' LINE THREE')", v);
    if (pile <= 2)
        count_bearing_warning();
    else
        count_pullout_warning();
}

std::string padded(const std::string& s) { return s + std::string(256 - s.size(), ' ') + "\r\n"; }

TEST_F(CapSolve, QueuedPileWarningsAreSummarisedAndCopiedInPileOrder) {
    set_piles(square_group(2.0));
    response_hook = queue_warnings;
    case_state.case_control.n_threads = 4;
    ASSERT_EQ(solve({400, 0, 0, 0, 0, 0}), 0);
    std::string copied;
    for (int p = 1; p <= 3; ++p)
        copied += padded(" PILE   " + std::to_string(p) + " LINE ONE") + padded(" LINE TWO") + padded(" LINE THREE");
    const std::string results = file("results.txt"), log = file("runtime.log");
    EXPECT_NE(results.find("     ** WARNING **  SOME PILES MAY FAIL IN BEARING!\r\n"
                           "                    AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN\r\n"),
              std::string::npos);
    EXPECT_NE(results.find("SOME PILES MAY FAIL IN PULL OUT!\r\n"
                           "                    AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN\r\n"
                           "                    MINIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE\r\n" +
                           copied),
              std::string::npos);
    EXPECT_NE(log.find("\r\n     ** WARNING **  SOME PILES MAY FAIL IN BEARING!\r\n\r\n"
                       "     ** WARNING **  SOME PILES MAY FAIL IN PULL OUT!\r\n" +
                       copied),
              std::string::npos);
    // The warnings do not stop the ordinary ending.
    EXPECT_NE(results.find("TABLE L"), std::string::npos);
    EXPECT_EQ(file("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
}

TEST_F(CapSolve, PileWarningsOfAnEstimationReachOnlyTheRuntimeLog) {
    set_piles(square_group(2.0));
    response_hook = queue_warnings;
    estimation_run.estimation.stiffness_mode = 1;
    input_records.lists.run_control.extend_axial_curves = 1;
    ASSERT_EQ(solve({400, 0, 0, 0, 0, 0}), 0);
    EXPECT_EQ(file("results.txt").find("WARNING"), std::string::npos);
    EXPECT_EQ(file("results.txt").find("LINE TWO"), std::string::npos);
    const std::string log = file("runtime.log");
    EXPECT_NE(log.find("     ** WARNING **  SOME PILES REACHED MAXIMUM IN BEARING!\r\n"), std::string::npos);
    EXPECT_EQ(count_of(log, " LINE TWO"), 3);
}

TEST_F(CapSolve, OneTwoAndEightThreadsWriteTheSameFiles) {
    std::vector<std::vector<std::string>> outputs;
    for (std::int32_t threads : {1, 2, 8}) {
        TearDown();
        SetUp();
        set_piles(battered_group());
        response_hook = queue_warnings;
        case_state.case_control.n_threads = threads;
        case_state.case_control.load_increment = 0.4;
        ASSERT_EQ(solve(load_at({300, -60, 90, 0, 0, 0}, 0.0, 1.2, -2.5)), 0);
        std::vector<std::string> files;
        for (const char* f : {"results.txt", "summary.txt", "plot.txt", "status.txt", "cases.txt", "dump.txt"})
            files.push_back(file(f));
        std::string log = file("runtime.log");
        files.push_back(log);
        outputs.push_back(files);
    }
    for (std::size_t t = 1; t < outputs.size(); ++t)
        for (std::size_t f = 0; f < outputs[0].size(); ++f) EXPECT_EQ(outputs[t][f], outputs[0][f]) << t << " " << f;
}

struct ConvergenceCase {
    std::int32_t iteration;  // no rule reads it: the bounds hold in every iteration
    double err, inc, tot, largest;
    std::int32_t alt_mode;
    bool passes;
};

TEST(GroupConvergence, EachRuleAloneLetsAGroupPass) {
    const double tol = 1e-4, alt = 1e-3;
    const ConvergenceCase cases[] = {
        {2, 1e-4, 1.0, 1.0, 1.0, 0, true},              // relative error at the tolerance
        {2, 1.1e-4, 1.0, 1.0, 1.0, 0, false},
        {2, 1.0, 9.999999960041972e-13, 1.0, 1.0, 0, true},  // increment practically zero
        {2, 1.0, 1e-12, 1.0, 1.0, 0, false},                 // 1e-12 lies above the single-precision bound
        // A step total of nothing with a large increment: the iteration came
        // back to the start of the step, which is not in equilibrium.
        {2, 1.0, 1.0, 9e-13, 1.0, 0, false},
        {2, 1.0, 1.0, 0.0, 1.0, 0, false},
        // However many iterations a step has run, an increment above the
        // bound is no convergence: the relief of the displacement test
        // (within the pile tolerance, past the stall window) judges it.
        {41, 1.0, 5e-9, 1.0, 1.0, 0, false},
        {2, 1.0, 1.0, 1.0, 1e-3, 1, true},                   // largest component in the alternative mode
        {2, 1.0, 1.0, 1.0, 1e-3, 0, false},
    };
    for (const ConvergenceCase& c : cases)
        EXPECT_EQ(group_converged(c.err, c.inc, c.tot, c.largest, c.alt_mode, alt, tol), c.passes)
            << c.iteration << " " << c.err << " " << c.inc << " " << c.tot;
}


// The absolute bounds of a translation are inches in either unit system:
// in 3D an increment within 1e-12 in (single precision) passes as nothing.
// 5e-13 in passes in an English run and, as 1.27e-14 m, in an SI run; 5e-13
// m (1.97e-11 in) passes in neither, where a bound read as metres would let
// it pass the SI run alone. Each part is judged on its own, the rotations
// (no unit) by the bounds as they stand. The displacement test and the
// watch over alternation read this one judgement, so that a deck and its SI
// twin take the same decisions.
TEST_F(CapSolve, TheAbsoluteBoundsOfATranslationAreInchesInEitherUnitSystem) {
    case_state.case_control.cap_tolerance = 1e-6;
    case_state.case_control.alt_tolerance_mode = 0;
    struct Row {
        std::int32_t units;
        double inc_dsp, inc_rot;
        bool translations, rotations;
    };
    const Row rows[] = {
        {model::UNITS_ENGLISH, 5e-13, 5e-13, true, true},
        {model::UNITS_SI, 5e-13 * 0.0254, 5e-13, true, true},
        {model::UNITS_SI, 5e-13, 5e-13, false, true},
        {model::UNITS_ENGLISH, 5e-13 / 0.0254, 1e-6, false, false},
    };
    for (const Row& r : rows) {
        input_records.lists.run_control.units_system = r.units;
        IterationNorms n;
        n.err_dsp = n.err_rot = 1.0;
        n.tot_dsp = n.tot_rot = n.max_dsp = n.max_rot = 1.0;
        n.inc_dsp = r.inc_dsp;
        n.inc_rot = r.inc_rot;
        const std::array<bool, 2> parts = parts_converged(n);
        EXPECT_EQ(parts[0], r.translations) << r.units << " " << r.inc_dsp;
        EXPECT_EQ(parts[1], r.rotations) << r.units << " " << r.inc_rot;
    }
    input_records.lists.run_control.units_system = model::UNITS_ENGLISH;
}

// The bound on the load left unbalanced by an accepted step. The cap is
// 8 ft x 8 ft x 2 ft: the lever is its plan size, 96 in. A load of 250,000
// lb along Y (no moment) lets 250 lb and 24,000 lb-in stay unbalanced; a
// pure moment of 9.6e6 lb-in counts as 1e5 lb at the lever: 100 lb and
// 9,600 lb-in. The heads' sizes (here 1e7 lb, a rocking couple between the
// piles) loosen nothing where the cap carries a load.
struct BalanceCase {
    int n;
    Vec6 load, r;
    bool point_conditions;
    bool balanced;
};

TEST(GroupConvergence, OnlyAGrossImbalanceIsRefused) {
    const BalanceCase cases[] = {
        {6, {0, 250000, 0, 0, 0, 0}, {0, 249, 0, 0, 0, 0}, false, true},
        {6, {0, 250000, 0, 0, 0, 0}, {0, 251, 0, 0, 0, 0}, false, false},
        // The pushover step accepted with 75,170 lb unbalanced on 250,000 lb.
        {6, {0, 250000, 0, 0, 0, 0}, {0, -75170, 0, 0, 0, 0}, false, false},
        {6, {0, 250000, 0, 0, 0, 0}, {150, 0, 150, 0, 0, 0}, false, true},   // |r| = 212 lb
        {6, {0, 250000, 0, 0, 0, 0}, {200, 0, 200, 0, 0, 0}, false, false},  // |r| = 283 lb
        {6, {0, 250000, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 23900}, false, true},
        {6, {0, 250000, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 24100}, false, false},
        {6, {0, 0, 0, 0, 0, 9.6e6}, {0, 99, 0, 0, 0, 0}, false, true},
        {6, {0, 0, 0, 0, 0, 9.6e6}, {0, 101, 0, 0, 0, 0}, false, false},
        {6, {0, 0, 0, 0, 0, 9.6e6}, {0, 0, 0, 0, 0, 9500}, false, true},
        {6, {0, 0, 0, 0, 0, 9.6e6}, {0, 0, 0, 9700, 0, 0}, false, false},
        // 2D: (vertical, horizontal, moment).
        {3, {100000, 0, 0, 0, 0, 0}, {99, 0, 0, 0, 0, 0}, false, true},
        {3, {100000, 0, 0, 0, 0, 0}, {0, 101, 0, 0, 0, 0}, false, false},
        {3, {100000, 0, 0, 0, 0, 0}, {0, 0, 9500, 0, 0, 0}, false, true},
        {3, {100000, 0, 0, 0, 0, 0}, {0, 0, 9700, 0, 0, 0}, false, false},
    };
    PileCap& cap = input_records.lists.pile_cap;
    const PileCap saved = cap;
    cap.length_yy = 96.0;
    cap.width_zz = 96.0;
    cap.thickness_xx = 24.0;
    for (const BalanceCase& c : cases) {
        CapSolveWork w;
        w.n = c.n;
        w.point_conditions = c.point_conditions;
        w.head_forces = 1e7;
        w.head_moments = 1e9;
        for (std::size_t k = 0; k < 6; ++k) {
            w.step_load[k] = c.load[k];
            w.r[k] = c.r[k];
        }
        EXPECT_EQ(balanced_within(unbalance_of(w), force_scale(w), cap_lever(), StateAcceptance::BALANCE), c.balanced)
            << c.n << " " << c.r[0] << " " << c.r[1] << " " << c.r[2] << " "
                                                << c.r[3] << " " << c.r[5];
    }
    cap = saved;
}

// Stability of a converged state judged on the response along the movement
// of the tangent's least pivot (worked by hand). For a linear response F =
// K u the answer is that of K's eigenvalues where they are real: [[1, 3],
// [0.5, 1]] (eigenvalues 2.22 and -0.22; pivots 1 and 1 - 1.5 = -0.5) gives
// way; the unsymmetric 3 x 3 whose symmetric part is positive definite
// (pivots 1, 0.5069, 0.2207) does not, though its couplings differ and the
// weaker of each pair would not; [[4, 1, 0], [1, 3, 2], [0, 2, 1]] (det -5:
// one negative eigenvalue, every diagonal term positive) gives way; a
// diagonal group stiffness, the elastic battered group in 2D (k(2,3)
// 5.67e9, k(3,2) 8.84e8: last pivot 2.8e7 over a scale of 1.1e11) and
// couplings of opposite signs (eigenvalues 100 +- 200i) resist; a lateral
// stiffness of -50 past the limit point, or a nil vertical stiffness cut to
// -0.25 by a coupling of 50 to a lateral one of 1e4 (a pivot of -2.5e-5 of
// its kind), gives way; a symmetric block [[100, 200], [200, 100]] (pivots
// 100 and -300) gives way; a tangent nil along the vertical (every pile on
// a plateau) is flat and resists, unless two nil movements drive each other
// (50 each way, against a scale of 1e4); a negative pivot within rounding
// (1e-7 of its kind) resists, one of 1e-5 does not. 3D tangents are given
// as assembled, negative for a resisting group; the response is -sign K d.
TEST(CapStability, ALinearResponseGivesWayAlongANegativePivotOnly) {
    struct StabilityCase {
        const char* name;
        int n;
        std::vector<std::array<double, 3>> terms;  // (i, j, value) of the resisting stiffness, 1-based
        bool stable;
    };
    const std::vector<StabilityCase> cases = {
        {"two by two, eigenvalue -0.22", 3, {{1, 1, 1}, {1, 2, 3}, {2, 1, 0.5}, {2, 2, 1}, {3, 3, 1}}, false},
        {"symmetric part positive definite", 3,
         {{1, 1, 1}, {1, 2, .6644}, {1, 3, .8386}, {2, 1, .7422}, {2, 2, 1}, {2, 3, -.2044}, {3, 1, .8505},
          {3, 2, .7872}, {3, 3, 1}},
         true},
        {"symmetric part positive definite, 3D", 6,
         {{1, 1, 1}, {1, 2, .6644}, {1, 3, .8386}, {2, 1, .7422}, {2, 2, 1}, {2, 3, -.2044}, {3, 1, .8505},
          {3, 2, .7872}, {3, 3, 1}, {4, 4, 1}, {5, 5, 1}, {6, 6, 1}},
         true},
        {"two by two, eigenvalue -0.22, 3D", 6,
         {{1, 1, 1}, {1, 2, 3}, {2, 1, 0.5}, {2, 2, 1}, {3, 3, 1}, {4, 4, 1}, {5, 5, 1}, {6, 6, 1}}, false},
        {"positive diagonal, determinant -5", 3, {{1, 1, 4}, {1, 2, 1}, {2, 1, 1}, {2, 2, 3}, {2, 3, 2}, {3, 2, 2}, {3, 3, 1}},
         false},
        {"diagonal 3D", 6, {{1, 1, 1e7}, {2, 2, 4e7}, {3, 3, 4e7}, {4, 4, 1.5e11}, {5, 5, 5e10}, {6, 6, 5e10}}, true},
        {"elastic battered 2D", 3,
         {{1, 1, 1.508952345e7}, {2, 2, 4.574658106e7}, {2, 3, 5.670557511e9}, {3, 2, 8.843978019e8}, {3, 3, 1.096546581e11}},
         true},
        {"couplings of opposite signs", 3, {{1, 1, 100}, {2, 2, 100}, {1, 2, 200}, {2, 1, -200}, {3, 3, 1e4}}, true},
        {"lateral past its limit", 6, {{1, 1, 1e5}, {2, 2, -50}, {3, 3, 1e5}, {4, 4, 1e8}, {5, 5, 1e8}, {6, 6, 1e8}}, false},
        {"coupled to a nil vertical", 6,
         {{1, 1, 0}, {2, 2, 1e4}, {1, 2, 50}, {2, 1, 50}, {3, 3, 1e4}, {4, 4, 1e8}, {5, 5, 1e8}, {6, 6, 1e8}}, false},
        {"indefinite symmetric block", 3, {{1, 1, 100}, {2, 2, 100}, {1, 2, 200}, {2, 1, 200}, {3, 3, 1e4}}, false},
        {"plateau along the vertical", 6, {{2, 2, 1e4}, {3, 3, 1e4}, {4, 4, 1e8}, {5, 5, 1e8}, {6, 6, 1e8}}, true},
        {"two nil movements driving each other", 6,
         {{2, 2, 1e4}, {1, 3, 50}, {3, 1, 50}, {4, 4, 1e8}, {5, 5, 1e8}, {6, 6, 1e8}}, false},
        {"two nil movements coupled within rounding", 6,
         {{2, 2, 1e4}, {1, 3, 1e-3}, {3, 1, 1e-3}, {4, 4, 1e8}, {5, 5, 1e8}, {6, 6, 1e8}}, true},
        {"negative pivot within rounding", 3, {{1, 1, 1e6}, {2, 2, -0.1}, {3, 3, 1e9}}, true},
        {"negative pivot beyond rounding", 3, {{1, 1, 1e6}, {2, 2, -10}, {3, 3, 1e9}}, false},
    };
    for (const StabilityCase& c : cases) {
        const double sign = c.n == 6 ? -1.0 : 1.0;
        CapMatrix stiffness{}, k{};
        for (const auto& t : c.terms) {
            const std::size_t at = static_cast<std::size_t>(t[0] - 1 + c.n * (t[1] - 1));
            stiffness[at] = t[2];
            k[at] = sign * t[2];
        }
        auto linear = [&](const CapVector& d, CapVector& r) {
            r = CapVector{};
            for (int i = 0; i < c.n; ++i)
                for (int j = 0; j < c.n; ++j)
                    r[static_cast<std::size_t>(i)] -= sign * stiffness[static_cast<std::size_t>(i + c.n * j)] *
                                                      d[static_cast<std::size_t>(j)];
            return true;
        };
        EXPECT_EQ(state_stable(k, c.n, sign, 1.0, 0.01, 0.0, linear), c.stable) << c.name;
    }
}

// The tangent names the movement; the response decides. A single vertical
// pile under a vertical load, the cube-root law about a nil deflection: its
// difference tangent couples the lateral translation and the rotation
// (-2.6109e8 and -6.6471e7) beyond the root of the diagonal terms' product,
// so that its last pivot is negative (3.2882e9 - 3.914e9), while the pile
// itself resists every movement (its response is that of the diagonal
// terms alone): stable. A response flat along the movement (every pile on a
// plateau) is stable; one that grows within the tolerance given is stable;
// one that pushes further beyond it is not; and where the piles do not
// evaluate either side, the tangent's answer stands.
TEST(CapStability, TheResponseDecidesWhereTheTangentIsSuspect) {
    CapMatrix k{};
    auto set = [&k](int i, int j, double v) { k[static_cast<std::size_t>(i - 1 + 6 * (j - 1))] = v; };
    set(1, 1, -1.4495e6);
    set(2, 2, -4.4342e6);
    set(2, 6, -2.6109e8);
    set(6, 2, -6.6471e7);
    set(6, 6, -3.2882e9);
    set(3, 3, -4.4342e6);
    set(3, 5, 2.6109e8);
    set(5, 3, 6.6471e7);
    set(5, 5, -3.2882e9);
    set(4, 4, -5.3165e7);
    const GiveWay g = give_way_direction(k, 6, -1.0, 100.0);
    ASSERT_TRUE(g.suspect);
    // The direction: the two movements eliminated last (the rotations) give
    // equal least pivots, the one about y first: the rotation at one, the
    // lateral z translation that leaves the z row without force (2.6109e8 /
    // 4.4342e6 times the rotation: -k(3,5) / k(3,3) of the resisting
    // stiffness, whose k(3,5) is -2.6109e8), scaled to
    // one length unit at its largest (the rotation counted at the lever).
    const double ry = 1.0, uz = 2.6109e8 / 4.4342e6 * ry, size = std::max(std::fabs(uz), 100.0 * ry);
    EXPECT_NEAR(g.v[2], uz / size, 1e-12);
    EXPECT_NEAR(g.v[4], ry / size, 1e-12);
    auto diagonal = [&k](const CapVector& d, CapVector& r) {
        for (std::size_t i = 0; i < 6; ++i) r[i] = -k[i * 7] * d[i];  // r = -(load + f), f = k d
        return true;
    };
    EXPECT_TRUE(state_stable(k, 6, -1.0, 100.0, 0.01, 0.0, diagonal));
    auto flat = [](const CapVector&, CapVector& r) {
        r = CapVector{};
        return true;
    };
    EXPECT_TRUE(state_stable(k, 6, -1.0, 100.0, 0.01, 0.0, flat));
    // Pushing further: in 3D r = -(load + f) is the group's resistance less
    // the load, which falls along the direction where the group gives way.
    auto pushing = [&g](double rate) {
        return [&g, rate](const CapVector& d, CapVector& r) {
            double along = 0.0;
            for (std::size_t i = 0; i < 6; ++i) along += d[i] * g.v[i];
            for (std::size_t i = 0; i < 6; ++i) r[i] = -rate * along * g.v[i];
            return true;
        };
    };
    // The growth read is rate |v|^4: the rate at the tolerance is
    // tolerance x reference / |v|^4.
    double v2 = 0.0;
    for (std::size_t i = 0; i < 6; ++i) v2 += g.v[i] * g.v[i];
    const double at_tolerance = 1e-3 * g.reference / (v2 * v2);
    EXPECT_FALSE(state_stable(k, 6, -1.0, 100.0, 0.01, 1e-3, pushing(2.0 * at_tolerance)));
    EXPECT_TRUE(state_stable(k, 6, -1.0, 100.0, 0.01, 1e-3, pushing(0.5 * at_tolerance)));
    auto no_closure = [](const CapVector&, CapVector&) { return false; };
    EXPECT_FALSE(state_stable(k, 6, -1.0, 100.0, 0.01, 0.0, no_closure));
}

}  // namespace

// The 2D tangent (two translations and a rotation) is judged singular by the
// pivots of its elimination, each against the largest diagonal term of its
// own kind, so the judgement does not depend on the units: a well-posed
// stiffness scaled by 1e-20 (determinant 2.8e-59) is not singular, and one
// whose rotation keeps 1e-12 of its diagonal term once the sway is
// eliminated (kr = c^2 / k2 x (1 + 1e-12), so kr - c^2 / k2 = 1e-12 kr)
// is singular at every scale.
TEST(TangentPivots, SingularityOfATwoDimensionalTangentDoesNotDependOnItsUnits) {
    for (const double scale : {1e-20, 1.0, 1e20}) {
        auto tangent = [scale](double kr) {
            // k = [[2, 0, 0], [0, 3, 1], [0, 1, kr]] x scale, column by column.
            CapMatrix k{};
            const double a[9] = {2.0, 0.0, 0.0, 0.0, 3.0, 1.0, 0.0, 1.0, kr};
            for (int i = 0; i < 9; ++i) k[static_cast<std::size_t>(i)] = a[i] * scale;
            return k;
        };
        EXPECT_FALSE(ordered_pivots(tangent(5.0), 3).negligible) << scale;
        EXPECT_TRUE(ordered_pivots(tangent((1.0 / 3.0) * (1.0 + 1e-12)), 3).negligible) << scale;
    }
}
