// Loads and displacements given at a point of definition: the extended
// system, the values moved to the point, and the 3D solver with them.
//
// Expected values are worked by hand from the transfer vectors
//   t_1 = e_1 + Z e_5 - Y e_6, t_2 = e_2 - Z e_4 + X e_6, t_3 = e_3 + Y e_4 - X e_5,
// or from a dense solve of the equilibrium with the given displacements,
// K u - sum(lambda_i t_i) = load, t_i . u = d_i (K the group stiffness of the
// linear spring piles, assembled by the fixture).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cap/cap_point.h"
#include "cap/cap_fixture.h"
#include "model/input_records.h"
#include "reports/report_fixture.h"
#include "model/estimation_run.h"
#include "support/layers.h"
#include "echo/echo_tables.h"
#include "run/derived_tables.h"

namespace captest {
namespace {

using pilecap::DofKinds;

double at(const std::array<double, 144>& A, int i, int j) { return A[static_cast<std::size_t>((i - 1) + 12 * (j - 1))]; }

TEST(PointSystem, DisplacementRowsAreTheTransferVectorsAndLoadRowsIdentities) {
    const double xyz[3] = {2.0, 3.0, 5.0};
    double k[36];
    for (int m = 0; m < 36; ++m) k[m] = m + 1.0;
    const std::int32_t flags[6] = {0, 1, 0, 2, 0, 0};
    std::array<double, 144> A{};
    PODSYSTEM(A.data(), k, xyz, flags);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) EXPECT_EQ(at(A, i, j), k[(i - 1) + 6 * (j - 1)]);
    // t_1 = e_1 + Z e_5 - Y e_6 in column and row 7.
    const double t1[6] = {1, 0, 0, 0, 5, -3};
    const double t3[6] = {0, 0, 1, 3, -2, 0};  // e_3 + Y e_4 - X e_5
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(at(A, j, 7), t1[j - 1]);
        EXPECT_EQ(at(A, 7, j), t1[j - 1]);
        EXPECT_EQ(at(A, j, 9), t3[j - 1]);
        EXPECT_EQ(at(A, 9, j), t3[j - 1]);
        // Loads given (flags 1 and 2): nothing couples.
        EXPECT_EQ(at(A, j, 8), 0.0);
        EXPECT_EQ(at(A, 10, j), 0.0);
    }
    EXPECT_EQ(at(A, 8, 8), 1.0);
    EXPECT_EQ(at(A, 10, 10), 1.0);
    EXPECT_EQ(at(A, 7, 7), 0.0);
    EXPECT_EQ(at(A, 12, 12), 0.0);
}

TEST(PointSystem, RightHandSideTiesTheGivenDisplacementsToThePoint) {
    const double xyz[3] = {2.0, 3.0, 5.0};
    const double r[6] = {1, 2, 3, 4, 5, 6}, f[6] = {-1, -2, -3, -4, -5, -6};
    const double u[6] = {0.1, 0.2, 0.3, 0.01, 0.02, 0.03};
    const double pd[6] = {1, 1, 1, 1, 1, 1};
    const std::int32_t flags[6] = {0, 0, 0, 1, 0, 2};
    double b[12], c[12];
    PODRHS(b, c, r, f, pd, u, xyz, flags);
    // d_1 = u1 - Y u6 + Z u5 = 0.1 - 0.09 + 0.1; d_2 = u2 - Z u4 + X u6 = 0.2 - 0.05 + 0.06;
    // d_3 = u3 - X u5 + Y u4 = 0.3 - 0.04 + 0.03; d_5 = u5.
    EXPECT_NEAR(b[6], 1 - 0.11, 1e-15);
    EXPECT_NEAR(b[7], 1 - 0.21, 1e-15);
    EXPECT_NEAR(b[8], 1 - 0.29, 1e-15);
    EXPECT_EQ(b[9], 0.0);
    EXPECT_EQ(b[10], 1 - 0.02);
    EXPECT_EQ(b[11], 0.0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(b[i], r[i]);
        EXPECT_EQ(c[i], f[i]);
    }
    EXPECT_EQ(c[6], 1.0);
    EXPECT_EQ(c[9], 0.0);
    EXPECT_EQ(c[11], 0.0);
}

TEST(PointSystem, TwoDimensionalRowsAtAPointOnTheVerticalAxis) {
    // (X, Y) = (2, 0), horizontal displacement given: row 5 reads u_Y + 2 theta.
    const double xy[3] = {2.0, 0.0, 0.0};
    const double k[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::int32_t flags[3] = {1, 0, 1};
    double A[36];
    PODSYSTEM(A, k, xy, flags, 3);
    EXPECT_EQ(A[4 + 6 * 1], 1.0);
    EXPECT_EQ(A[4 + 6 * 2], 2.0);
    EXPECT_EQ(A[2 + 6 * 4], 2.0);
    EXPECT_EQ(A[4 + 6 * 0], 0.0);
    EXPECT_EQ(A[3 + 6 * 3], 1.0);
    EXPECT_EQ(A[5 + 6 * 5], 1.0);
    const double u[3] = {0.5, 0.25, 0.01}, pd[3] = {0, 1.0, 0}, r[3] = {}, f[3] = {};
    double b[6], c[6];
    PODRHS(b, c, r, f, pd, u, xy, flags, 3);
    EXPECT_EQ(b[4], 1.0 - (0.25 + 2.0 * 0.01));
}

TEST(PointShift, MovesTheLoadsAboutThePointAndKeepsTheLoadsGivenAlone) {
    const double xyz[3] = {12.0, 24.0, 36.0};
    const double u[6] = {0.5, 0.25, 2.0, 0.0, 0.0, 0.0};
    double load[6] = {1000, 250, 2000, 0, 0, 0};
    const double given[6] = {7, 8, 9, 10, 11, 12};
    const std::int32_t flags[6] = {1, 2, 0, 0, 1, 2};
    double d[6], p[6];
    std::int32_t differs = -1;
    PODSHIFT(u, load, xyz, d, p, given, flags, differs);
    EXPECT_EQ(differs, 1);
    // Flag 1: the given value; flag 2: the loads moved about the point.
    EXPECT_EQ(p[0], 7.0);
    EXPECT_EQ(p[1], 250.0);
    EXPECT_EQ(p[2], 2000.0);
    EXPECT_EQ(p[3], -24.0 * 2000 + 36.0 * 250);
    EXPECT_EQ(p[4], 11.0);
    EXPECT_EQ(p[5], -12.0 * 250 + 24.0 * 1000);
    EXPECT_EQ(load[0], 7.0);   // a force given at the point is the force at the origin too
    EXPECT_EQ(load[1], 250.0);
    EXPECT_EQ(load[4], 0.0);   // moments at the origin stay
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d[i], u[i]);

    const double origin[3] = {0, 0, 0};
    PODSHIFT(u, load, origin, d, p, given, flags, differs);
    EXPECT_EQ(differs, 0);
}

TEST(PointMarks, StarsAfterTheGivenValuesWithBothCountedAsLoads) {
    reset_tables();
    pilecap::run::size_pile_tables(pilecap::model::PILE_SLOTS);
    UNITLABELSET(1, 0);
    const std::int32_t flags[6] = {0, 1, 2, 0, 1, 0};
    std::string lm, dm;
    PODMARK(flags, lm, dm);
    EXPECT_EQ(lm, " ** * ");
    EXPECT_EQ(dm, "*  * *");
}

TEST(PointSystem, OffDiagonalTermsLimitedToHalfTheSmallerDiagonal) {
    double k[9] = {4, -10, 1, -10, 100, 30, 1, 30, -8};  // symmetric, column by column
    limit_off_diagonal(k, 3);
    EXPECT_EQ(k[1], -2.0);  // bound 0.5 min(4, 100)
    EXPECT_EQ(k[3], -2.0);
    EXPECT_EQ(k[2], 1.0);   // within 0.5 min(4, 8)
    EXPECT_EQ(k[5], 4.0);   // bound 0.5 min(100, 8)
    EXPECT_EQ(k[7], 4.0);
    EXPECT_EQ(k[0], 4.0);
    EXPECT_EQ(k[8], -8.0);
}

// Dense solve of an n x n system by Gaussian elimination with partial pivoting.
std::vector<double> solve_dense(std::vector<double> a, std::vector<double> b) {
    const int n = static_cast<int>(b.size());
    auto A = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(i + n * j)]; };
    for (int c = 0; c < n; ++c) {
        int piv = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(A(r, c)) > std::fabs(A(piv, c))) piv = r;
        for (int j = 0; j < n; ++j) std::swap(A(c, j), A(piv, j));
        std::swap(b[static_cast<std::size_t>(c)], b[static_cast<std::size_t>(piv)]);
        for (int r = c + 1; r < n; ++r) {
            const double m = A(r, c) / A(c, c);
            for (int j = c; j < n; ++j) A(r, j) -= m * A(c, j);
            b[static_cast<std::size_t>(r)] -= m * b[static_cast<std::size_t>(c)];
        }
    }
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int r = n - 1; r >= 0; --r) {
        double s = b[static_cast<std::size_t>(r)];
        for (int j = r + 1; j < n; ++j) s -= A(r, j) * x[static_cast<std::size_t>(j)];
        x[static_cast<std::size_t>(r)] = s / A(r, r);
    }
    return x;
}

// A symmetric positive definite stiffness of order n, column by column,
// with terms that couple every pair of components.
std::vector<double> coupled_stiffness(int n) {
    std::vector<double> k(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            k[static_cast<std::size_t>(i + n * j)] = i == j ? 1000.0 * (i + 2) : 37.0 * (1 + (i + j) % 3) - 50.0;
    return k;
}

// The solution satisfies the extended system as PODSYSTEM and PODRHS write
// it, whatever the point and the mix of components given: the increments
// meet every given displacement at the point, the loads balance with the
// forces at the point, and no force acts where the load is given.
TEST(PointSolveSystem, TheSolutionSatisfiesTheExtendedSystem) {
    struct Case {
        int n;
        std::array<double, 3> xyz;
        std::array<std::int32_t, 6> flags;
    };
    const Case cases[] = {
        {6, {0, 0, 0}, {1, 1, 0, 1, 0, 0}},   // rotations given at the origin
        {6, {2, 3, 5}, {1, 1, 0, 1, 0, 0}},   // rotations given at a point off the origin
        {6, {2, -3, 5}, {0, 1, 2, 0, 1, 0}},  // displacements and loads mixed, flag 2 a load
        {6, {1, 2, 3}, {1, 1, 1, 1, 1, 1}},   // loads alone
        {6, {-4, 1, 2}, {0, 0, 0, 0, 0, 0}},  // every displacement given
        {3, {2, 3, 0}, {1, 0, 0}},            // 2D: Y and the rotation given
        {3, {0, 0, 0}, {1, 1, 0}},            // 2D: the rotation given at the origin
        {3, {-1, 2, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const int n = c.n, m = 2 * n;
        SCOPED_TRACE(::testing::Message() << n << " " << c.xyz[0] << " " << c.flags[0] << c.flags[1] << c.flags[2]);
        const std::vector<double> k = coupled_stiffness(n);
        const double r[6] = {150.0, -80.0, 40.0, 2.0e3, -1.5e3, 900.0}, f[6] = {};
        const double u[6] = {0.01, -0.02, 0.005, 1e-4, -2e-4, 3e-4};
        const double pd[6] = {0.03, 0.01, -0.02, 5e-4, 0.0, -1e-4};
        double b[12], cc[12], s[12];
        std::int32_t singular = -1;
        point_solve(k.data(), b, cc, s, r, f, pd, u, c.xyz.data(), c.flags.data(), n, singular);
        ASSERT_EQ(singular, 0);
        double A[144];
        PODSYSTEM(A, k.data(), c.xyz.data(), c.flags.data(), n);
        for (int i = 0; i < m; ++i) {
            double row = 0.0;
            for (int j = 0; j < m; ++j) row += A[i + m * j] * s[j];
            EXPECT_NEAR(row, b[i], 1e-12 * (std::fabs(b[i]) + 2e3)) << i;
        }
        // Given at the point, met there: d(u + du) = the given value.
        double moved[6], d[6];
        for (int i = 0; i < n; ++i) moved[i] = u[i] + s[i];
        point_displacement(moved, c.xyz.data(), d, n);
        for (int i = 0; i < n; ++i) {
            if (c.flags[static_cast<std::size_t>(i)] == 0) EXPECT_NEAR(d[i], pd[i], 1e-15) << i;
            else EXPECT_EQ(s[n + i], 0.0) << i;
        }
    }
}

// A given rotation is held, not solved for: the increments of the given
// rotations are their gaps exactly, and a rotation block that is nothing
// but noise (a difference step too small for the pile solutions to
// resolve) reaches neither them nor the translations, which are those of
// the translation block alone.
TEST(PointSolveSystem, ANoisyRotationBlockDoesNotReachTheGivenRotations) {
    std::vector<double> k(36, 0.0);
    const double ktt[9] = {5000, 100, -200, 100, 3000, 50, -200, 50, 4000};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) k[static_cast<std::size_t>(i + 6 * j)] = ktt[i + 3 * j];
    // Rotation rows and columns: huge, unsymmetric, of rank one.
    for (int i = 3; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            if (j < 3) k[static_cast<std::size_t>(i + 6 * j)] = 3.0e9 * (i - 2) * (j + 1);
            else k[static_cast<std::size_t>(i + 6 * j)] = 7.0e23 * (i - 2) * (j - 1);
        }
    const std::int32_t flags[6] = {1, 1, 1, 0, 0, 0};
    const double xyz[3] = {0, 0, 0};
    const double r[6] = {1000.0, -500.0, 250.0, 3.0e7, -1e9, 5e8}, f[6] = {};
    const double u[6] = {0.1, 0.2, 0.3, 2e-17, -3e-29, 0.0};
    const double pd[6] = {0, 0, 0, 0, 0, 0};
    double b[12], c[12], s[12];
    std::int32_t singular = -1;
    point_solve(k.data(), b, c, s, r, f, pd, u, xyz, flags, 6, singular);
    ASSERT_EQ(singular, 0);
    for (int i = 3; i < 6; ++i) EXPECT_EQ(u[i] + s[i], 0.0) << i;
    // The translations from the translation block, less the rotations' pull
    // through its coupling terms (k(t, r) (0 - u_r)), by a dense solve.
    std::vector<double> a(ktt, ktt + 9), rhs(3);
    for (int i = 0; i < 3; ++i) {
        rhs[static_cast<std::size_t>(i)] = r[i];
        for (int j = 3; j < 6; ++j) rhs[static_cast<std::size_t>(i)] -= k[static_cast<std::size_t>(i + 6 * j)] * -u[j];
    }
    const std::vector<double> dt = solve_dense(a, rhs);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(s[i], dt[static_cast<std::size_t>(i)], 1e-13) << i;
}


// Report texts equal line by line, except that a value line may differ
// where both values lie within 1e-15 of each other: the rotations, zero by
// hand, come out of the 12 x 12 inverse as rounding residues of order 1e-19.
::testing::AssertionResult same_text(const std::string& actual, const std::string& expected) {
    std::istringstream a(actual), e(expected);
    std::string la, le;
    int line = 0;
    while (true) {
        const bool ga = static_cast<bool>(std::getline(a, la)), ge = static_cast<bool>(std::getline(e, le));
        ++line;
        if (!ga || !ge) {
            if (ga == ge) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "line counts differ at line " << line;
        }
        if (la == le) continue;
        std::istringstream na(la), ne(le);
        double x = 0, y = 0;
        int n = 0;
        bool close = la.size() == le.size();
        while (close && (na >> x)) {
            close = static_cast<bool>(ne >> y) && std::fabs(x - y) <= 1e-15;
            ++n;
        }
        if (!close || n == 0)
            return ::testing::AssertionFailure() << "line " << line << ":\n" << la << "\n" << le;
    }
}

class PointSolve : public CapSolveTest {
protected:
    void SetUp() override {
        CapSolveTest::SetUp();
        input_records.tables.load_cases(1).has_cap_conditions = 1;
    }
    std::int32_t solve_at(const Vec6& load, const Vec6& given_loads, const Vec6& given_disps, const Vec6& xyz,
                          const DofKinds& flags) {
        std::int32_t mode = 0, print = 0, status = 0;
        CapVector load_out{}, disp_out{}, pl = given_loads, pd = given_disps, loc = xyz;
        DofKinds f = flags;
        applied = load;
        CAPSOLVE(6, mode, print, status, load_out, disp_out, applied, pl, pd, loc, f);
        for (int unit : {U_RUNTIME_LOG, U_RESULTS_REPORT, U_SUMMARY_REPORT, U_RESULTS_PLOT, U_STATUS_FILE,
                         U_CASE_SUMMARY, U_CAP_ITERATION_DUMP})
            io::flush(unit);
        (void)io::write_failures();  // waits for records handed to the writer
        return status;
    }
    // One vertical pile at the origin whose stiffnesses are powers of two,
    // which keep every step of the 12 x 12 solve exact.
    static SpringPile pile_of_powers_of_two() {
        SpringPile p;
        p.ka = 2048;
        p.kl = 1024;
        p.kt = 32;
        p.kr = 8192;
        return p;
    }
    // Two battered piles and a vertical one with lateral-rotation coupling.
    static std::vector<SpringPile> group() {
        SpringPile a, b, c;
        a.x = 0;  a.y = -30; a.z = 10;  a.beta = 1.3; a.alpha = 0.2;
        b.x = 5;  b.y = 30;  b.z = -20; b.beta = 1.2; b.alpha = 2.5;
        c.x = 0;  c.y = 0;   c.z = 40;
        for (SpringPile* p : {&a, &b, &c}) {
            p->ka = 3000; p->kl = 400; p->kt = 5e4; p->kr = 8e5; p->c = 9000;
        }
        return {a, b, c};
    }
};

TEST_F(PointSolve, AllLoadsGivenSolveThePlainSystem) {
    set_piles(group());
    const Vec6 load{500, -300, 200, 1e4, -2e4, 3e4};
    ASSERT_EQ(solve_at(load, {}, {}, {24, -12, 6}, {1, 1, 1, 1, 1, 1}), 0);
    const Vec6 u = cap_displacement(), expect = dense_solve(group_stiffness(), load);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(u[i], expect[i], 1e-6 * std::fabs(expect[i]) + 1e-14) << i;
    // The companion unknowns stay zero in every iteration.
    const std::string dump = file("dump.txt");
    const std::string zeros6 = "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\r\n";
    std::size_t at = 0, rows = 0;
    while ((at = dump.find("DDUV ", at)) != std::string::npos) {
        const std::size_t eol = dump.find("\r\n", at);
        EXPECT_EQ(dump.substr(at + 5 + 6 * 13, eol + 2 - (at + 5 + 6 * 13)), zeros6);
        at = eol;
        ++rows;
    }
    EXPECT_GE(rows, 2u);
    EXPECT_EQ(file("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
}

TEST_F(PointSolve, DisplacementsGivenAtThePointAreMetAtConvergence) {
    set_piles(group());
    const Vec6 xyz{24, -12, 6};
    // Loads given at the point for ux, uz, rx, ry (moved to the origin: the
    // driver's part), displacements for uy and rz.
    const Vec6 load{500, 0, 200, 1e4, -2e4, 0};
    const Vec6 disp{0, 0.05, 0, 0, 0, -0.002};
    const DofKinds flags{1, 0, 1, 1, 1, 0};
    ASSERT_EQ(solve_at(load, {}, disp, xyz, flags), 0);
    // K u - lambda_2 t_2 - lambda_6 t_6 = load; t_2 . u = 0.05; t_6 . u = -0.002.
    const Mat6 K = group_stiffness();
    std::vector<double> a(64, 0.0), rhs(8, 0.0);
    auto A = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(i + 8 * j)]; };
    const double t2[6] = {0, 1, 0, -xyz[2], 0, xyz[0]}, t6[6] = {0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) A(i, j) = K[static_cast<std::size_t>(i + 6 * j)];
        A(i, 6) = -t2[i];
        A(i, 7) = -t6[i];
        A(6, i) = t2[i];
        A(7, i) = t6[i];
        rhs[static_cast<std::size_t>(i)] = load[static_cast<std::size_t>(i)];
    }
    rhs[6] = 0.05;
    rhs[7] = -0.002;
    const std::vector<double> x = solve_dense(a, rhs);
    const Vec6 u = cap_displacement();
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(u[i], x[static_cast<std::size_t>(i)], 1e-6 * std::fabs(x[i]) + 1e-12) << i;
    double d[6];
    point_displacement(u.data(), xyz.data(), d);
    EXPECT_NEAR(d[1], 0.05, 1e-9);
    EXPECT_NEAR(d[5], -0.002, 1e-12);
    EXPECT_NE(file("results.txt").find("* POINT OF DEFINITION DISPLACEMENT/LOADS *"), std::string::npos);
}

TEST_F(PointSolve, APointAtTheOriginStillImposesItsDisplacementsAndPrintsNoBlock) {
    set_piles(group());
    const Vec6 disp{0.01, -0.02, 0.03, 0.0, 0.001, 0.0};
    ASSERT_EQ(solve_at({}, {}, disp, {0, 0, 0}, {0, 0, 0, 0, 0, 0}), 0);
    const Vec6 u = cap_displacement();
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(u[i], disp[i], 1e-12) << i;
    EXPECT_EQ(file("results.txt").find("POINT OF DEFINITION"), std::string::npos);
    EXPECT_EQ(file("summary.txt").find("POINT OF DEFINITION"), std::string::npos);
}

TEST_F(PointSolve, PointBlockOnBothReportsAsTheLayout) {
    // The case of tests/cap/fortran/point_block.f90 (powers of two keep
    // the solve exact): the cap moves by the given displacements and carries
    // K u = (1024, 256, 2048) lb at the origin.
    set_piles({pile_of_powers_of_two()});
    ASSERT_EQ(solve_at({}, {}, {0.5, 0.25, 2.0, 0, 0, 0}, {16, 32, 64}, {0, 0, 0, 0, 0, 0}), 0);
    const std::string results = file("results.txt"), summary = file("summary.txt");
    const std::string head = "\r\n\r\n     * POINT OF DEFINITION";
    const std::string tail = "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *";
    const std::size_t r0 = results.find(head), r1 = results.find("\r\n\r\n     " + std::string(tail));
    ASSERT_NE(r0, std::string::npos);
    ASSERT_NE(r1, std::string::npos);
    EXPECT_TRUE(same_text(results.substr(r0, r1 - r0), pilecap::testing::expected_text("cap_point_block_results.txt")));
    // The summary gets its block before its own TABLE L heading.
    const std::size_t s1 = summary.find("\r\n\r\n\r\n     * TABLE L *");
    ASSERT_NE(s1, std::string::npos);
    EXPECT_TRUE(same_text(summary.substr(0, s1), pilecap::testing::expected_text("cap_point_block_summary.txt")));
    // The origin block shows the load at the origin in equilibrium with the pile.
    EXPECT_NE(results.find("            1024.00            256.000            2048.00 \r\n"), std::string::npos);
}

TEST_F(PointSolve, IncrementRowsOfTheExtendedSystem) {
    // One vertical pile at the origin, every displacement given at the
    // origin: the first solution is the given displacement and the force
    // that holds it, s = (d, K d), with b = (0, d), c = (0, d) and
    // -(b + c) = (0, -2 d).
    set_piles({pile_of_powers_of_two()});
    ASSERT_EQ(solve_at({}, {}, {0.5, 0.25, 2.0, 0, 0, 0.001}, {0, 0, 0}, {0, 0, 0, 0, 0, 0}), 0);
    const std::string dump = file("dump.txt");
    // r = -(load + f) and the terms -Y, -Z of the transfer vectors are
    // negative zeros here, printed with their sign.
    const std::string z = "  0.00000E+00", n = " -0.00000E+00";
    const std::string d = "  0.50000E+00  0.25000E+00  0.20000E+01" + z + z + "  0.10000E-02";
    const std::string s = d + "  0.10240E+04  0.25600E+03  0.20480E+04" + z + z + "  0.81920E+01";
    const std::string zeros = z + z + z + z + z + z, negs = n + n + n + n + n + n;
    const std::string rows = "DDUV " + s + "\r\nDFUV " + negs + d + "\r\nUDUV " + s + "\r\nDUV  " + s +
                             "\r\nFFUV " + negs + " -0.10000E+01 -0.50000E+00 -0.40000E+01" + n + n +
                             " -0.20000E-02\r\nRUV  " + zeros + d + "\r\n";
    EXPECT_NE(dump.find(rows), std::string::npos) << dump.substr(0, 3000);
    // The system rows follow the stiffness rows: row 7 is t_1 = e_1 + Z e_5 - Y e_6.
    EXPECT_NE(dump.find("SE  7  0.10000E+01" + z + z + z + z + n + zeros + "\r\n"), std::string::npos);
}

TEST_F(PointSolve, APushoverPointReturnsTheLoadInEquilibriumWithThePiles) {
    // Every displacement given: the load at the origin is the force that
    // holds the pile there, K d, not the (zero) load applied.
    set_piles({pile_of_powers_of_two()});
    estimation_run.estimation.pushover_active = 1;
    estimation_run.estimation.n_points = 3;
    estimation_run.estimation.point_index = 1;
    estimation_run.estimation.push_factor(1) = 1.0;
    std::int32_t mode = 0, print = 0, status = 0;
    CapVector load_out{}, disp_out{}, pl{}, pd{0.5, 0.25, 2.0, 0, 0, 0.001}, loc{}, applied0{};
    DofKinds flags{0, 0, 0, 0, 0, 0};
    CAPSOLVE(6, mode, print, status, load_out, disp_out, applied0, pl, pd, loc, flags);
    ASSERT_EQ(status, 0);
    const CapVector expect{1024.0, 256.0, 2048.0, 0.0, 0.0, 8.192};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(load_out[i], expect[i], 1e-9) << i;
    EXPECT_NEAR(disp_out[5], 0.001, 1e-15);
}

TEST_F(PointSolve, ASingularSystemFailsTheStep) {
    set_piles({});
    const std::int32_t st = solve_at({100, 0, 0, 0, 0, 0}, {}, {}, {1, 2, 3}, {1, 1, 1, 1, 1, 1});
    EXPECT_EQ(st, 0);
    EXPECT_EQ(solver_state.fail_code, PF_ZERO_DETERMINANT);
    EXPECT_EQ(file("status.txt"), "    7 SINGULAR STIFFNESS MATRIX \r\n");
    EXPECT_NE(file("results.txt").find("DETERMINANT OF STIFFNESS MATRIX IS ZERO"), std::string::npos);
}

// One vertical pile whose axial spring saturates (2500 tanh(2048 v / 2500))
// under 2400 given at the origin, all six loads given; the lateral pile
// solution does not close past a head movement of 2.0. Steps: 0.5 converges
// (v = 0.638), 1.0 fails in its third iteration (the second reaches 1.925),
// 0.75 converges (v = 2500 / 2048 atanh(0.72) = 1.108), 1.0 fails in its
// second iteration (the first reaches 1.716) and 0.125 is below the minimum.
// The cap table reports the load in equilibrium with the state reached,
// 0.75 x 2400 = 1800, not the resultant of the trial thrown away (2215).
TEST_F(PointSolve, AStepThatStoppedShortReportsTheResultantOfTheStateReached) {
    SpringPile p = pile_of_powers_of_two();
    p.pu = 2500;
    set_piles({p});
    case_state.case_control.load_increment = 0.5;
    case_state.case_control.min_load_increment = 0.2;
    response_hook = [](std::int32_t, const double* h, std::int32_t&) {
        if (h[0] > 2.0) store_fail_code(PF_NO_LLP_CLOSURE);
    };
    ASSERT_EQ(solve_at({2400, 0, 0, 0, 0, 0}, {}, {}, {0, 0, 0}, {1, 1, 1, 1, 1, 1}), 0);
    EXPECT_EQ(file("status.txt"), "    2 SOLUTION AT    75.00 % OF THE TOTAL LOAD\r\n");
    EXPECT_NEAR(cap_displacement()[0], 2500.0 / 2048.0 * std::atanh(0.72), 1e-6);
    EXPECT_NEAR(cap_envelope.load_max[0], 1800.0, 1e-3);
}

}  // namespace
}  // namespace captest
