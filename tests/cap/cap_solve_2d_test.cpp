// The 2D group solver on piles modelled at their heads by linear springs in
// pile axes (axial ka; lateral kl, rotation kr, coupling c), against the
// rigid-cap solution u = inv(K) F with K = sum n B' K_pile B assembled here
// from the cap kinematics: the head of a pile at (x0, y0) moves by
// (X - y0 theta, Y + x0 theta) and turns by theta, and its axial and lateral
// axes lie at the batter angle from the vertical and the horizontal.
// Expected dump text comes from a small gfortran program of the layouts.
#include <gtest/gtest.h>

#include <array>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cap/cap_point.h"
#include "cap/cap_solve.h"
#include "cap/cap_state.h"
#include "cap/embedded_cap.h"
#include "cap/cap_fixture.h"
#include "model/pile_nodes.h"
#include "model/run_status.h"
#include "py/py_state.h"
#include "model/case_state.h"
#include "model/estimation_run.h"
#include "support/layers.h"
#include "support/test_files.h"
#include "echo/echo_tables.h"
#include "run/derived_tables.h"

namespace captest {
namespace {

using Vec3d = std::array<double, 3>;
using Mat3d = std::array<double, 9>;  // column by column

struct Pile2D {
    double x0 = 0, y0 = 0, slope = 0, n = 1;
    double ka = 1e6, kl = 2e5, kr = 4e8, c = 0;
};

std::vector<Pile2D> piles2d;
void (*hook2d)(std::int32_t pile, const double* d, std::int32_t& status) = nullptr;

void linear_pile_2d(const PileJob& job, std::int32_t i, const double* d, const double*, double* f,
                    std::int32_t& status) {
    count_job(job);
    const Pile2D& p = piles2d[static_cast<std::size_t>(i - 1)];
    f[0] = p.ka * d[0];
    f[1] = p.kl * d[1] + p.c * d[2];
    f[2] = p.c * d[1] + p.kr * d[2];
    if (hook2d) hook2d(i, d, status);
}

// Cap displacement to the head displacement in pile axes.
Mat3d kinematics(const Pile2D& p) {
    const double c = std::cos(p.slope), s = std::sin(p.slope);
    // rows: axial, lateral, rotation; columns: X, Y, theta
    return {c, -s, 0.0, s, c, 0.0, c * (-p.y0) + s * p.x0, -s * (-p.y0) + c * p.x0, 1.0};
}

Mat3d group_k() {
    Mat3d K{};
    for (const Pile2D& p : piles2d) {
        const Mat3d B = kinematics(p);
        const double kp[3][3] = {{p.ka, 0, 0}, {0, p.kl, p.c}, {0, p.c, p.kr}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double sum = 0;
                for (int a = 0; a < 3; ++a)
                    for (int b = 0; b < 3; ++b) sum += B[a + 3 * i] * kp[a][b] * B[b + 3 * j];
                K[i + 3 * j] += p.n * sum;
            }
    }
    return K;
}

Vec3d solve3(const Mat3d& K, const Vec3d& F) {
    auto det = [](const Mat3d& m) {
        return m[0] * (m[4] * m[8] - m[7] * m[5]) - m[3] * (m[1] * m[8] - m[7] * m[2]) +
               m[6] * (m[1] * m[5] - m[4] * m[2]);
    };
    const double d = det(K);
    Vec3d x{};
    for (int j = 0; j < 3; ++j) {
        Mat3d m = K;
        for (int i = 0; i < 3; ++i) m[i + 3 * j] = F[static_cast<std::size_t>(i)];
        x[static_cast<std::size_t>(j)] = det(m) / d;
    }
    return x;
}

class CapSolve2D : public CapSolveTest {
protected:
    void SetUp() override {
        CapSolveTest::SetUp();
        input_records.lists.run_control.analysis_type = 2;
        pile_response_2d_seam = &linear_pile_2d;
        hook2d = nullptr;
    }
    void TearDown() override {
        pile_response_2d_seam = &pile_head_response_2d;
        hook2d = nullptr;
        CapSolveTest::TearDown();
    }
    void set_piles_2d(const std::vector<Pile2D>& ps) {
        piles2d = ps;
        input_records.lists.n_piles = static_cast<std::int32_t>(ps.size());
        for (std::int32_t i = 1; i <= n_piles; ++i) {
            const Pile2D& p = ps[static_cast<std::size_t>(i - 1)];
            derived_tables.tables.pile_table.head_depth(i) = p.x0;
            derived_tables.tables.pile_table.head_x(i) = p.y0;
            derived_tables.tables.pile_table.slope(i) = p.slope;
            derived_tables.tables.pile_table.n_in_group(i) = p.n;
        }
    }
    std::int32_t solve2d(Vec3d load, std::int32_t mode = 0) {
        std::int32_t print = 0, status = 0;
        CapVector load_out{}, disp_out{}, pl{}, xy{};
        DofKinds flags{};
        applied = CapVector{load[0], load[1], load[2], 0, 0, 0};
        CAPSOLVE(3, mode, print, status, load_out, disp_out, applied, pl, point_disp, xy_point, dof);
        for (int unit : {U_RUNTIME_LOG, U_RESULTS_REPORT, U_CAP_ITERATION_DUMP}) io::flush(unit);
        (void)io::write_failures();  // waits for records handed to the writer
        (void)flags, (void)xy;
        return status;
    }
    std::vector<std::string> rows(const char* prefix) {
        std::vector<std::string> out;
        for (const std::string& l : testsupport::lines_of(file("dump.txt")))
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // The cap displacement after the last iteration (the last DV row; with a
    // point of definition the last DUV row, whose first three entries sum
    // every increment of the call).
    Vec3d last_u(const char* prefix = "DV   ") {
        const auto r = rows(prefix);
        Vec3d u{};
        if (r.empty()) return u;
        std::istringstream in(r.back().substr(5));
        in >> u[0] >> u[1] >> u[2];
        return u;
    }
    std::vector<std::string> step_lines() {
        std::vector<std::string> out;
        for (const std::string& l : testsupport::lines_of(file("runtime.log")))
            if (l.rfind("     STEP ", 0) == 0) out.push_back(l);
        return out;
    }
    CapVector point_disp{}, xy_point{};
    DofKinds dof{};
};

TEST_F(CapSolve2D, RigidCapOnLinearPilesMeetsTheAssembledStiffness) {
    set_piles_2d({{0.0, -36.0, 0.0, 1.0, 1e6, 2e5, 4e8, 3e6},
                  {12.0, 36.0, 0.2, 2.0, 8e5, 1.5e5, 3e8, -2e6},
                  {0.0, 0.0, -0.15, 1.0, 1.2e6, 1e5, 5e8, 0.0}});
    // A load at (x, y) = (0, 50) given at the origin: the moment of the vertical force.
    const Vec3d F{3.0e4, 2.0e3, -50.0 * 3.0e4 + 1.0e5};
    ASSERT_EQ(solve2d(F), 0);
    const Vec3d want = solve3(group_k(), F);
    const Vec3d got = last_u();
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-8 * std::fabs(want[k])) << k;
}

TEST_F(CapSolve2D, GroupOfThreeIdenticalRowsIsThreeTimesOneRow) {
    set_piles_2d({{0.0, 10.0, 0.1, 3.0}});
    const Vec3d F{1.0e4, 3.0e3, 2.0e5};
    ASSERT_EQ(solve2d(F), 0);
    const Vec3d three = last_u();
    piles2d[0].n = 1.0;
    const Vec3d want = solve3(group_k(), Vec3d{F[0] / 3, F[1] / 3, F[2] / 3});
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(three[k], want[k], 1e-8 * std::fabs(want[k])) << k;
}

struct SteppingCase {
    const char* name;
    double increment;
    std::vector<std::string> steps;  // runtime-log step lines, worked from "(5X,'STEP ',I5,', TCUR ',F10.4,', DTCUR ',F10.4)"
};

// The case as a failing test and the list of tests show it.
void PrintTo(const SteppingCase& c, std::ostream* os) { *os << c.name; }

class Stepping2D : public CapSolve2D, public ::testing::WithParamInterface<SteppingCase> {};

TEST_P(Stepping2D, LoadFactorsOfTheSteps) {
    const SteppingCase& c = GetParam();
    set_piles_2d({{0.0, 0.0, 0.0}});
    case_state.case_control.load_increment = c.increment;
    ASSERT_EQ(solve2d({0.0, 1.0e3, 0.0}), 0);
    EXPECT_EQ(step_lines(), c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Increments, Stepping2D,
    ::testing::Values(
        SteppingCase{"One", 1.0, {"     STEP     1, TCUR     1.0000, DTCUR     1.0000"}},
        SteppingCase{"Quarter",
                     0.25,
                     {"     STEP     1, TCUR     0.2500, DTCUR     0.2500", "     STEP     2, TCUR     0.5000, DTCUR     0.2500",
                      "     STEP     3, TCUR     0.7500, DTCUR     0.2500", "     STEP     4, TCUR     1.0000, DTCUR     0.2500"}},
        SteppingCase{"PointThreeEndsAtTheFullLoad",
                     0.3,
                     {"     STEP     1, TCUR     0.3000, DTCUR     0.3000", "     STEP     2, TCUR     0.6000, DTCUR     0.3000",
                      "     STEP     3, TCUR     0.9000, DTCUR     0.3000", "     STEP     4, TCUR     1.0000, DTCUR     0.3000"}},
        SteppingCase{"AboveOneRunsNoStep", 1.5, {}}),
    [](const ::testing::TestParamInfo<SteppingCase>& i) { return std::string(i.param.name); });

// Piles that do not close beyond a lateral head displacement of 0.06: the
// full load (0.1) fails, half of it converges, the full load fails again
// and the halved increment 0.25 is below the minimum 0.3.
void fail_beyond(std::int32_t, const double* d, std::int32_t&) {
    if (std::fabs(d[1]) > 0.06) store_fail_code(PF_NO_LLP_CLOSURE);
}

TEST_F(CapSolve2D, FailedStepsAreHalvedDownToTheMinimumIncrement) {
    set_piles_2d({{0.0, 0.0, 0.0}});
    case_state.case_control.min_load_increment = 0.3;
    hook2d = &fail_beyond;
    ASSERT_EQ(solve2d({0.0, 2.0e4, 0.0}), 0);  // u_Y = 0.1 at the full load
    const std::vector<std::string> want{"     STEP     1, TCUR     1.0000, DTCUR     1.0000",
                                        "     STEP     1, TCUR     0.5000, DTCUR     0.5000",
                                        "     STEP     2, TCUR     1.0000, DTCUR     0.5000"};
    EXPECT_EQ(step_lines(), want);
    const std::string warning = "     ** WARNING **  NO CLOSURE ON LATERAL PILE ANALYSIS    ";
    EXPECT_NE(file("results.txt").find(warning), std::string::npos);
    EXPECT_NE(file("runtime.log").find(warning), std::string::npos);
    // The last trial displacement is that of the full load (u_Y = 0.1), at
    // which the piles failed.
    EXPECT_NEAR(last_u()[1], 0.1, 1e-9);
}

// Pile 1 reports an axial-transfer failure in every evaluation, pile 2 a
// lateral non-closure beyond a head displacement of 0.04 (the full load
// moves the cap 0.05). The kept code is pile 1's, yet no step is accepted
// while pile 2 has not closed: 0.5 converges, 1.0 fails, 0.75 converges,
// 1.0 fails again and the next half (0.125) is below the minimum 0.2. The
// stepping stops at 75 % of the load.
void milder_code_first(std::int32_t pile, const double* d, std::int32_t&) {
    if (pile == 1) store_fail_code(PF_AXIAL_TRANSFER);
    if (pile == 2 && std::fabs(d[1]) > 0.04) store_fail_code(PF_NO_LLP_CLOSURE);
}

TEST_F(CapSolve2D, NonClosureOfALaterPileHalvesTheStepBehindAnEarlierPilesCode) {
    set_piles_2d({{0.0, -36.0, 0.0}, {0.0, 36.0, 0.0}});
    case_state.case_control.load_increment = 0.5;
    case_state.case_control.min_load_increment = 0.2;
    hook2d = &milder_code_first;
    ASSERT_EQ(solve2d({0.0, 2.0e4, 0.0}), 0);  // two lateral springs of 2e5: u_Y = 0.05
    const std::vector<std::string> want{"     STEP     1, TCUR     0.5000, DTCUR     0.5000",
                                        "     STEP     2, TCUR     1.0000, DTCUR     0.5000",
                                        "     STEP     2, TCUR     0.7500, DTCUR     0.2500",
                                        "     STEP     3, TCUR     1.0000, DTCUR     0.2500"};
    EXPECT_EQ(step_lines(), want);
    io::flush(U_STATUS_FILE);
    (void)io::write_failures();
    EXPECT_EQ(file("status.txt"), "    2 SOLUTION AT    75.00 % OF THE TOTAL LOAD\r\n");
}

// No lateral stiffness: det k = 0, the step fails on the singular matrix
// and the warning reaches the results report even during an estimation.
TEST_F(CapSolve2D, SingularStiffnessWarnsOnTheResultsReportAlways) {
    set_piles_2d({{0.0, 0.0, 0.0, 1.0, 1e6, 0.0, 4e8, 0.0}});
    estimation_run.estimation.stiffness_mode = 1;
    case_state.case_control.min_load_increment = 0.6;
    ASSERT_EQ(solve2d({0.0, 1.0e3, 0.0}), 0);
    EXPECT_EQ(solver_state.fail_code, PF_ZERO_DETERMINANT);
    EXPECT_NE(file("results.txt").find("     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\r\n"),
              std::string::npos);
    EXPECT_NE(file("runtime.log").find("\r\n\r\n     ** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO\r\n"),
              std::string::npos);
    EXPECT_TRUE(rows("DDV  ").empty());  // no increment from a singular matrix
}

// A pile whose lateral-rotation block is singular (c^2 = kl kr, c
// irrational): the difference quotients leave a determinant of rounding
// size, far above the absolute bound, and an increment of 1e13 in. Against
// the product of the diagonal (det / (k11 k22 k33) of order 1e-16) the
// matrix is singular, and the step fails as with an exact zero determinant.
TEST_F(CapSolve2D, NearlySingularStiffnessFailsLikeASingularOne) {
    Pile2D p{0.0, 0.0, 0.0, 1.0, 1e6, 3e5, 7e8, 0.0};
    p.c = std::sqrt(p.kl * p.kr);
    set_piles_2d({p});
    case_state.case_control.min_load_increment = 0.6;
    ASSERT_EQ(solve2d({1.0e5, 1.0e3, 0.0}), 0);
    EXPECT_EQ(solver_state.fail_code, PF_ZERO_DETERMINANT);
    EXPECT_NE(file("runtime.log").find("** WARNING **  DETERMINANT OF STIFFNESS MATRIX IS ZERO"), std::string::npos);
    EXPECT_TRUE(rows("DDV  ").empty());  // no increment from the unusable inverse
}

// The same over a table of lateral and rotational stiffnesses, each block
// singular but for the last bits of c = sqrt(kl kr): whatever determinant
// of rounding size the difference quotients leave, the elimination finds a
// negligible pivot and no increment is taken from the inverse.
TEST_F(CapSolve2D, EveryNearlySingularLateralRotationBlockFails) {
    const std::array<std::array<double, 3>, 8> table = {{{3e5, 7e8, 1e6},
                                                        {2.5e3, 3.3e9, 4e4},
                                                        {7.7e6, 1.9e4, 5e2},
                                                        {1.3e2, 8.1e7, 2e6},
                                                        {4.4e4, 2.2e5, 9e6},
                                                        {6.1e5, 5.3e9, 3e3},
                                                        {9.9e6, 9.7e9, 1e5},
                                                        {1.7e3, 1.1e4, 7e6}}};
    for (const auto& [kl, kr, ka] : table) {
        SCOPED_TRACE(kl);
        TearDown();
        SetUp();
        Pile2D p{0.0, 0.0, 0.0, 1.0, ka, kl, kr, std::sqrt(kl * kr)};
        set_piles_2d({p});
        case_state.case_control.min_load_increment = 0.6;
        ASSERT_EQ(solve2d({1.0e5, 1.0e3, 0.0}), 0);
        EXPECT_EQ(solver_state.fail_code, PF_ZERO_DETERMINANT);
        EXPECT_TRUE(rows("DDV  ").empty());
    }
}

TEST_F(CapSolve2D, StopRequestEndsTheAnalysisAtOnce) {
    set_piles_2d({{0.0, 0.0, 0.0}});
    {
        std::ofstream stop(dir / "stop.txt");
        stop << "1\n";
    }
    EXPECT_EQ(solve2d({0.0, 1.0e3, 0.0}), pilecap::ST_STOPPED_BY_USER);
    EXPECT_EQ(file("dump.txt"), "");
}

// Embedded cap as an equivalent lateral load on one pile at the origin:
// ground 1.0 above the origin, cap 2.0 thick, cap-level resistance 10, so
// L = 1, p_t = 0, R = 5 and M = L (Q/2)(L/3) = 5/3 about the reference x_b = 0.
// At u = 0 the two Y difference points see opposite signs, so the cap's Y
// column is (0, -R/h, M/h) and k = piles - cap.
TEST_F(CapSolve2D, EmbeddedCapLoadEntersTheResultantAndTheStiffness) {
    set_piles_2d({{0.0, 0.0, 0.0, 1.0, 1e6, 2e5, 4e8, 0.0}});
    input_records.lists.run_control.cap_passive_option = 1;
    input_records.lists.cap_passive_model.lateral_model = 0;
    input_records.lists.pile_cap.thickness_xx = 2.0;
    node_tables.pile_ground.ground_x(1) = -1.0;
    py_state.py_eval_state.cap_level_p(1) = 10.0;
    ASSERT_EQ(solve2d({0.0, 2.0e4, 0.0}), 0);
    const auto dump = testsupport::lines_of(file("dump.txt"));
    // From gfortran: write(*,'(A,I1,7E18.10)') 'SS  ', i, k(i,1..3) and the RV, FV rows.
    const std::vector<std::string> first{
        "",
        "            1",
        "SS  1  0.1000000000E+07  0.0000000000E+00  0.0000000000E+00",
        "SS  2  0.0000000000E+00  0.7000000126E+06  0.0000000000E+00",
        "SS  3  0.0000000000E+00 -0.1666666709E+06  0.4000000000E+09",
    };
    ASSERT_GE(dump.size(), 11u);
    for (std::size_t k = 0; k < first.size(); ++k) EXPECT_EQ(dump[k], first[k]) << k;
    EXPECT_EQ(dump[9], "FV     0.0000000000E+00  0.2000000000E+05  0.0000000000E+00");
    EXPECT_EQ(dump[10], "RV     0.0000000000E+00  0.5000000000E+01 -0.1666666667E+01");
    // Converged: kl u_Y + R = 20000 and kr theta - M = 0.
    const Vec3d u = last_u();
    EXPECT_NEAR(u[1], (2.0e4 - 5.0) / 2e5, 1e-12);
    EXPECT_NEAR(u[2], (5.0 / 3.0) / 4e8, 1e-17);
    // The cap's movement is kept for the evaluations that follow and handed
    // to the piles of the final pass in their job.
    EXPECT_NEAR(cap_state.lateral_move, u[1], 1e-9);
    EXPECT_NEAR(final_cap_move, u[1], 1e-9);
}

// Option 2 with the lateral load model resists as option 1: R = 5 as above,
// so kl u_Y + R = 20000 with kl = 2e5.
TEST_F(CapSolve2D, OptionTwoWithTheLateralLoadModelResistsAsOptionOne) {
    set_piles_2d({{0.0, 0.0, 0.0}});
    input_records.lists.run_control.cap_passive_option = 2;
    input_records.lists.cap_passive_model.lateral_model = 0;
    input_records.lists.pile_cap.thickness_xx = 2.0;
    node_tables.pile_ground.ground_x(1) = -1.0;
    py_state.py_eval_state.cap_level_p(1) = 10.0;
    ASSERT_EQ(solve2d({0.0, 2.0e4, 0.0}), 0);
    EXPECT_NEAR(last_u()[1], (2.0e4 - 5.0) / 2e5, 1e-12);
    EXPECT_NEAR(cap_state.lateral_move, last_u()[1], 1e-9);
    EXPECT_NEAR(final_cap_move, last_u()[1], 1e-9);
}

TEST_F(CapSolve2D, DisplacementGivenAtAPointIsMet) {
    set_piles_2d({{0.0, -30.0, 0.0}, {0.0, 30.0, 0.0}});
    input_records.lists.n_load_cases = 1;
    input_records.tables.load_cases(1).has_cap_conditions = 1;
    xy_point = CapVector{2.0, 0.0, 0, 0, 0, 0};
    dof = DofKinds{1, 0, 1, 0, 0, 0};  // the horizontal displacement given
    point_disp = CapVector{0.0, 0.01, 0.0, 0, 0, 0};
    ASSERT_EQ(solve2d({0.0, 0.0, 3.0e5}), 0);
    const Vec3d u = last_u("DUV  ");
    EXPECT_NE(u[1], 0.0);
    EXPECT_NEAR(u[1] + 2.0 * u[2], 0.01, 1e-10);  // row 5: u_Y + X theta
    EXPECT_EQ(rows("SE  ").size() % 6, 0u);
    EXPECT_FALSE(rows("DDUV ").empty());
    EXPECT_TRUE(rows("DDV  ").empty());
}

// A 2D point clears the driver's print cell (the p-y evaluations of an
// analysis print no curve); the load and the displacements given stay as the
// caller gave them (the 2D group steps a copy of the load).
TEST_F(CapSolve2D, PrintCellIsClearedAndTheGivenVectorsStay) {
    set_piles_2d({{0.0, -30.0, 0.0}, {0.0, 30.0, 0.0}});
    std::int32_t print = 1, status = 0;
    CapVector load_out{}, disp_out{}, pl{};
    const CapVector load{0.0, 100.0, 0.0, 0, 0, 0}, given{0.0, 0.01, 0.0, 0, 0, 0};
    applied = load;
    point_disp = given;
    CAPSOLVE(3, KIND_LOAD_CASE, print, status, load_out, disp_out, applied, pl, point_disp, xy_point, dof);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(print, 0);
    EXPECT_EQ(applied, load);
    EXPECT_EQ(point_disp, given);
}

TEST(PointOfDefinition2D, SystemRowsByFlag) {
    const double k[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    double A[36];
    auto at = [&A](int i, int j) { return A[(i - 1) + 6 * (j - 1)]; };
    const double xy[3] = {2.0, 3.0, 0.0};
    const std::int32_t loads[3] = {1, 1, 1};
    PODSYSTEM(A, k, xy, loads, 3);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(at(i, j), k[(i - 1) + 3 * (j - 1)]);
    for (int i = 4; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) EXPECT_EQ(at(i, j), i == j ? 1.0 : 0.0) << i << j;
    const std::int32_t rotation[3] = {1, 2, 0};  // flag 2 acts as a given load
    PODSYSTEM(A, k, xy, rotation, 3);
    EXPECT_EQ(at(6, 3), 1.0);
    EXPECT_EQ(at(3, 6), 1.0);
    EXPECT_EQ(at(5, 5), 1.0);
    EXPECT_EQ(at(5, 3), 0.0);
    const std::int32_t all[3] = {0, 0, 0};
    PODSYSTEM(A, k, xy, all, 3);
    EXPECT_EQ(at(4, 1), 1.0);
    EXPECT_EQ(at(4, 3), -3.0);  // d1 = u_X - Y theta
    EXPECT_EQ(at(5, 2), 1.0);
    EXPECT_EQ(at(5, 3), 2.0);   // d2 = u_Y + X theta
    EXPECT_EQ(at(3, 5), 2.0);
    EXPECT_EQ(at(4, 4), 0.0);
}

TEST(PointOfDefinition2D, RightHandSideAndCompanion) {
    const double r[3] = {1, 2, 3}, f[3] = {4, 5, 6}, pd[3] = {0.1, 0.2, 0.3}, u[3] = {0.01, 0.02, 0.001};
    const std::int32_t flags[3] = {1, 0, 2};
    double b[6], c[6];
    const double xy[3] = {2.0, 0.0, 0.0};
    PODRHS(b, c, r, f, pd, u, xy, flags, 3);
    EXPECT_EQ(b[0], 1.0);
    EXPECT_EQ(c[2], 6.0);
    EXPECT_EQ(b[3], 0.0);
    EXPECT_EQ(c[3], 0.0);
    EXPECT_DOUBLE_EQ(b[4], 0.2 - (0.02 + 2.0 * 0.001));
    EXPECT_EQ(c[4], 0.2);
    EXPECT_EQ(b[5], 0.0);
}

TEST(PointOfDefinition2D, ValuesAtThePointAndMarks) {
    const double u[3] = {0.01, 0.02, 0.001}, given[3] = {-7.0, -8.0, -9.0};
    double F[3] = {100.0, 20.0, 300.0}, d[3] = {}, l[3] = {};
    std::int32_t differs = 5;
    const std::int32_t flags[3] = {1, 2, 0};
    const double origin[3] = {0.0, 0.0, 0.0}, xy[3] = {2.0, 3.0, 0.0};
    PODSHIFT(u, F, origin, d, l, given, flags, differs, 3);
    EXPECT_EQ(differs, 0);
    EXPECT_EQ(F[0], 100.0);
    PODSHIFT(u, F, xy, d, l, given, flags, differs, 3);
    EXPECT_EQ(differs, 1);
    EXPECT_DOUBLE_EQ(d[0], 0.01 - 3.0 * 0.001);
    EXPECT_DOUBLE_EQ(d[1], 0.02 + 2.0 * 0.001);
    EXPECT_EQ(d[2], 0.001);
    EXPECT_EQ(l[0], -7.0);  // load given: the given value, also at the origin
    EXPECT_EQ(F[0], -7.0);
    EXPECT_EQ(l[1], 20.0);  // both given: the computed load
    EXPECT_EQ(F[1], 20.0);
    EXPECT_EQ(l[2], 300.0 - 2.0 * 20.0 + 3.0 * 100.0);
    EXPECT_EQ(F[2], 300.0);
    reset_tables();
    pilecap::run::size_pile_tables(pilecap::model::PILE_SLOTS);
    UNITLABELSET(1, 0);
    std::string lm, dm;
    PODMARK(flags, lm, dm, 3);
    EXPECT_EQ(lm, "** ");
    EXPECT_EQ(dm, "  *");
}

// The equivalent lateral load, worked by hand (Q = 10, t = 2, x_b = 0):
//   ground 1 above: L = 1, p_t = 0, R = 5, M = 5/3, lever -(10/3)(1/2)/5 = -1/3
//   ground 3 above: L = 2, p_t = 10/3, R = 40/3, M = 2 (10/3 + 10/3 (2/3)) = 100/9
TEST(EmbeddedCap2D, EquivalentLateralLoadCases) {
    EmbeddedLoad2D a = embedded_cap_load_2d(-1.0, 10.0, 0.0, 2.0, true, 0.3);
    EXPECT_EQ(a.force[0], 0.0);
    EXPECT_DOUBLE_EQ(a.force[1], -5.0);
    EXPECT_DOUBLE_EQ(a.force[2], 5.0 / 3.0);
    EXPECT_DOUBLE_EQ(a.signed_r, 5.0);
    EXPECT_DOUBLE_EQ(a.lever, -1.0 / 3.0);
    a = embedded_cap_load_2d(-3.0, 10.0, 0.0, 2.0, true, 0.3);
    EXPECT_DOUBLE_EQ(a.signed_r, 40.0 / 3.0);
    EXPECT_DOUBLE_EQ(a.force[2], 100.0 / 9.0);
    a = embedded_cap_load_2d(-3.0, 10.0, 0.0, 2.0, true, -0.3);  // moving the other way
    EXPECT_DOUBLE_EQ(a.signed_r, -40.0 / 3.0);
    EXPECT_DOUBLE_EQ(a.force[1], 40.0 / 3.0);
    EXPECT_DOUBLE_EQ(a.force[2], -100.0 / 9.0);
    for (double G : {-9.999999974752427e-07, 0.0, 4.0}) {
        a = embedded_cap_load_2d(G, 10.0, 1.5, 2.0, true, 0.3);
        EXPECT_EQ(a.signed_r, 0.0) << G;
        EXPECT_EQ(a.lever, 1.5) << G;
    }
    a = embedded_cap_load_2d(-3.0, 10.0, 1.5, 2.0, false, 0.3);  // no resistance under option 2
    EXPECT_EQ(a.force[1], 0.0);
    EXPECT_EQ(a.lever, 1.5);
}

// The progress record of the last iteration stays in the file (the 2D
// solver writes no step or final record); its DOF form prints the load factor
// as F10.4, where the 3D record has F9.3.
TEST_F(CapSolve2D, ProgressRecordOfTheLastIteration) {
    set_piles_2d({{0.0, 0.0, 0.0}});
    input_records.lists.n_load_cases = 3;
    case_state.case_control.analysis_index = 3;
    EstimationState& e = estimation_run.estimation;
    e.n_points = 7, e.point_index = 2, e.level_index = 3;
    ASSERT_EQ(solve2d({0.0, 1.0e3, 0.0}), 0);
    EXPECT_EQ(file("progress.txt"), "- ANALYSIS FOR LOAD CASE   3/  3 ( 1/ 1 proc.)\r\n"
                                    " DOF:  2/  3 STEP:    1 TCUR:    1.0000 ITERATION:    2\r\n\r\n");
}

// Endings of a 2D point. One vertical pile at the origin with lateral
// stiffness 2e5 lb/in: 100 lb moves the cap 5e-4 in. Records
// "(5X,I5,2X,1P,7(G18.8,3X))" as gfortran writes them for these values.
class Endings2D : public CapSolve2D {
protected:
    void SetUp() override {
        CapSolve2D::SetUp();
        open_estimation_files();
        if (HasFatalFailure()) return;
        set_piles_2d({{0.0, 0.0, 0.0}});
    }
    std::string scratch(const char* name) {
        for (int u : {U_POINT_SCRATCH, U_FLEXIBILITY_SCRATCH, U_STATUS_FILE, U_CASE_SUMMARY, U_EQUIVALENT_STIFFNESS,
                      U_RESULTS_REPORT})
            io::flush(u);
        (void)io::write_failures();  // waits for records handed to the writer
        return file(name);
    }
};

const std::string G5E4 = "    5.00000000E-04", G5E6 = "    5.00000000E-06";

TEST_F(Endings2D, FlexibilityLevelWritesThreeComponentsPerUnitForce) {
    flexibility_level(2, 3);
    ASSERT_EQ(solve2d({0.0, 100.0, 0.0}), 0);
    const std::string per_force = point_row(3, {G0, G5E6, G0});
    EXPECT_EQ(scratch("point.tmp"), point_row(3, {G100, G0, G5E4, G0}) + per_force);
    EXPECT_EQ(scratch("flex.tmp"), per_force);
    EXPECT_EQ(scratch("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
    EXPECT_EQ(file("results.txt").find("TABLE L"), std::string::npos);
}

TEST_F(Endings2D, ALevelFailingInItsFirstStepWritesItsNumberNegated) {
    flexibility_level(3, 4);
    case_state.case_control.max_cap_iterations = 0;  // no step can converge
    ASSERT_EQ(solve2d({0.0, 0.0, 100.0}), 0);
    EXPECT_EQ(scratch("point.tmp"), point_row(-4, {G0, G0, G0, G0}) + point_row(-4, {G0, G0, G0}));
    EXPECT_EQ(scratch("flex.tmp"), point_row(4, {G0, G0, G1}));
    EXPECT_EQ(scratch("status.txt"), "    3 NO CONVERGENCE ON PILE CAP\r\n");
}

// The ordinary ending: TABLE L on the reports, the case summary without its
// heading, and the load reached.
TEST_F(Endings2D, OrdinaryEndingWritesTableLAndTheLoadReached) {
    ASSERT_EQ(solve2d({0.0, 100.0, 0.0}), 0);
    EXPECT_EQ(scratch("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
    const std::string results = file("results.txt");
    EXPECT_NE(results.find("\r\n\r\n\r\n     * TABLE L *   COMPUTATION ON PILE CAP\r\n"), std::string::npos);
    const std::string cases = scratch("cases.txt");
    EXPECT_EQ(cases.find("TABLE L"), std::string::npos);
    EXPECT_NE(cases.find("     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *"), std::string::npos);
    // The piles were evaluated with a final job (they store their results).
    EXPECT_GT(final_evaluations, 0);
}

// A single run with a target (state 0) takes the stiffness pass: the 3 x 3
// matrix heading and the rows of k_last reach the equivalent stiffness
// file, and no error line is written.
TEST_F(Endings2D, ASingleRunWithATargetWritesTheThreeByThreeMatrix) {
    EstimationState& e = estimation_run.estimation;
    e.stiffness_mode = 2;
    e.target_mode = 1;
    e.target_state = TARGET_DONE;
    e.target_dof = 2;
    e.target = 0.0;
    ASSERT_EQ(solve2d({0.0, 100.0, 0.0}), 0);
    EXPECT_DOUBLE_EQ(e.computed_disp, 5.0e-4);
    EXPECT_EQ(file("runtime.log").find("ERROR(%)"), std::string::npos);
    const std::vector<std::string> eqv = testsupport::lines_of(scratch("eqv.tmp"));
    ASSERT_GE(eqv.size(), 4u);
    EXPECT_EQ(eqv[0], "     * EQV. STIFFNESS MATRIX AT ORIGIN *");
    // The pile's springs at the origin: diag(ka, kl, kr) = (1e6, 2e5, 4e8).
    const double diagonal[3] = {1.0e6, 2.0e5, 4.0e8};
    for (int i = 0; i < 3; ++i) {
        std::istringstream in(eqv[static_cast<std::size_t>(i + 1)]);
        double k[3] = {-1.0, -1.0, -1.0};
        in >> k[0] >> k[1] >> k[2];
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(k[j], i == j ? diagonal[i] : 0.0, 1e-5 * diagonal[i]) << i << "," << j;
    }
    EXPECT_EQ(scratch("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
    EXPECT_GT(stiffness_evaluations, 0);
}

// A target point hands back the load reached and the displacement in the
// three cap components only: whatever the caller's vectors held, the other
// three are zero.
TEST_F(Endings2D, ATargetPointHandsBackThreeComponentsAndZeroesTheRest) {
    EstimationState& e = estimation_run.estimation;
    e.stiffness_mode = 2;
    e.target_mode = 1;
    e.target_state = TARGET_DONE;
    e.target_dof = 2;
    e.target = 0.0;
    std::int32_t mode = 0, print = 0, status = 0;
    CapVector load_out{7, 7, 7, 7, 7, 7}, disp_out{7, 7, 7, 7, 7, 7}, pl{};
    applied = CapVector{0, 100, 0, 0, 0, 0};
    CAPSOLVE(3, mode, print, status, load_out, disp_out, applied, pl, point_disp, xy_point, dof);
    ASSERT_EQ(status, 0);
    // 100 lb on the lateral spring of 2e5 lb/in: 5e-4 in, nothing else moves.
    const CapVector expected_load{0, 100, 0, 0, 0, 0};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_DOUBLE_EQ(load_out[k], expected_load[k]) << k;
        EXPECT_NEAR(disp_out[k], k == 1 ? 5.0e-4 : 0.0, 1e-15) << k;
    }
}

// A pushover point: the status line, the load and displacement handed back,
// no TABLE L and no count in the series.
TEST_F(Endings2D, PushoverPointLeavesTheSeriesCountAndWritesNoTableL) {
    EstimationState& e = estimation_run.estimation;
    e.pushover_active = 1;
    e.pushover_count = 3;
    e.n_points = 4;
    e.point_index = 2;
    e.push_factor(2) = 1.5;
    case_state.case_control.series_counter = 4;
    std::int32_t mode = 0, print = 0, status = 0;
    CapVector load_out{}, disp_out{}, pl{};
    applied = CapVector{0, 100, 0, 0, 0, 0};
    CAPSOLVE(3, mode, print, status, load_out, disp_out, applied, pl, point_disp, xy_point, dof);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(scratch("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
    EXPECT_EQ(case_control.series_counter, 4);
    EXPECT_DOUBLE_EQ(load_out[1], 100.0);
    EXPECT_NEAR(disp_out[1], 5.0e-4, 1e-15);
    EXPECT_GT(final_evaluations, 0);
    EXPECT_EQ(file("results.txt").find("TABLE L"), std::string::npos);
}

// A pushover point that stops short: pile 2 does not close beyond a head
// displacement of 0.04 behind pile 1's milder code, as above; the stepping
// stops at 0.75. The point is reported at the load in equilibrium with its
// displacement, 0.75 x 2e4 = 15,000 at u_Y = 0.0375 (two springs of 2e5),
// with the partial-load status and warning, not at the load of the attempt
// that failed after it (1.0 x 2e4).
TEST_F(Endings2D, PushoverPointStoppedShortReportsTheLoadReached) {
    EstimationState& e = estimation_run.estimation;
    e.pushover_active = 1;
    e.pushover_count = 3;
    e.n_points = 4;
    e.point_index = 2;
    e.push_factor(2) = 1.5;
    set_piles_2d({{0.0, -36.0, 0.0}, {0.0, 36.0, 0.0}});
    case_state.case_control.load_increment = 0.5;
    case_state.case_control.min_load_increment = 0.2;
    hook2d = &milder_code_first;
    std::int32_t mode = 0, print = 0, status = 0;
    CapVector load_out{}, disp_out{}, pl{};
    applied = CapVector{0, 2.0e4, 0, 0, 0, 0};
    CAPSOLVE(3, mode, print, status, load_out, disp_out, applied, pl, point_disp, xy_point, dof);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(scratch("status.txt"), "    2 SOLUTION AT    75.00 % OF THE TOTAL LOAD\r\n");
    EXPECT_DOUBLE_EQ(load_out[1], 15000.0);
    EXPECT_NEAR(disp_out[1], 0.0375, 1e-12);
    EXPECT_NEAR(load_out[1] / disp_out[1], 4.0e5, 1e-4);  // on the piles' springs: an equilibrium state
    EXPECT_NE(file("results.txt").find("  RESULTS ARE FOR    75.00% OF THE TOTAL LOAD"), std::string::npos);
}

// The first half step converges (u_Y = 0.05), the piles fail beyond 0.06 on
// the way to the full load (1.0 and 0.75 fail, 0.125 is below the minimum):
// the level writes its converged part, 10,000 lb and 0.05 / 10,000 per unit.
TEST_F(Endings2D, ALevelFailingAfterConvergedStepsWritesItsConvergedPart) {
    flexibility_level(2, 5);
    case_state.case_control.load_increment = 0.5;
    case_state.case_control.min_load_increment = 0.2;
    hook2d = &fail_beyond;
    ASSERT_EQ(solve2d({0.0, 2.0e4, 0.0}), 0);
    EXPECT_EQ(scratch("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
    const std::string per_force = point_row(5, {G0, "    5.00000000E-06", G0});
    EXPECT_EQ(scratch("point.tmp"), point_row(5, {"     10000.000    ", G0, "    5.00000000E-02", G0}) + per_force);
    EXPECT_EQ(scratch("flex.tmp"), per_force);
}

}  // namespace
}  // namespace captest
