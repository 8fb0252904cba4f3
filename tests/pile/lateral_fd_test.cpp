// The banded elimination of the laterally loaded pile against a dense solve
// of the same difference equations, head rows and tip conditions.
#include <ostream>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/input_foundation.h"
#include "pile/lateral_fd.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct Case {
    int n;
    int head;          // connection code
    double axial;      // axial force Q
    bool varying;      // stiffness and modulus varying along the pile
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.n << " increments, head " << c.head << ", axial " << c.axial << (c.varying ? ", varying" : ", uniform"); }

class FdDense : public ::testing::TestWithParam<Case> {};

// Case name: increments, head connection, axial force and profile.
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    const char* head = c.head == HEAD_PINNED ? "pinned" : c.head == HEAD_FIXED ? "fixed" : "spring";
    const char* axial = c.axial > 0.0 ? "compression" : c.axial < 0.0 ? "tension" : "noaxial";
    return "n" + std::to_string(c.n) + "_" + head + "_" + axial + (c.varying ? "_varying" : "_uniform");
}

// Dense Gaussian elimination with partial pivoting; a is n x n row by row.
std::vector<double> dense_solve(std::vector<double> a, std::vector<double> b) {
    const int n = static_cast<int>(b.size());
    for (int c = 0; c < n; ++c) {
        int piv = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r * n + c]) > std::fabs(a[piv * n + c])) piv = r;
        for (int k = 0; k < n; ++k) std::swap(a[c * n + k], a[piv * n + k]);
        std::swap(b[c], b[piv]);
        for (int r = c + 1; r < n; ++r) {
            const double f = a[r * n + c] / a[c * n + c];
            for (int k = c; k < n; ++k) a[r * n + k] -= f * a[c * n + k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    for (int r = n - 1; r >= 0; --r) {
        double s = b[r];
        for (int k = r + 1; k < n; ++k) s -= a[r * n + k] * x[k];
        x[r] = s / a[r * n + r];
    }
    return x;
}

TEST_P(FdDense, BandedSolveMatchesDenseSolve) {
    const Case c = GetParam();
    const int n = c.n, t = n + 4, m = n + 6;  // unknowns: slots 1..n+6
    const double h = 12.0, y0 = 0.7, theta = 0.013, K = 3.0e9;
    SlotArray EI, Q, Es, f, prev;
    for (int s = 3; s <= n + 6; ++s) {
        EI(s) = c.varying ? 1.0e10 * (1.0 + 0.5 * std::sin(0.3 * s)) : 1.0e10;
        Q(s) = c.axial;
    }
    for (int s = 4; s <= t; ++s) {
        Es(s) = c.varying ? 500.0 + 40.0 * s : 2400.0;
        f(s) = c.varying ? 3.0 * std::cos(0.2 * s) : 1.5;
    }
    FdPlane plane;
    ASSERT_TRUE(FDHEAD(plane, c.head, y0, theta, K, EI(4), h));
    ASSERT_TRUE(FDSOLVE(plane, EI, Q, Es, f, n, h, prev));

    // Dense system in the unknowns y(1..n+6), row r for equation r.
    std::vector<double> a(m * m, 0.0), b(m, 0.0);
    auto A = [&](int r, int s) -> double& { return a[(r - 1) * m + (s - 1)]; };
    A(1, 1) = 1.0;
    A(2, 2) = 1.0;
    if (c.head == HEAD_PINNED) {
        A(3, 3) = 1.0, A(3, 4) = -2.0, A(3, 5) = 1.0;
    } else if (c.head == HEAD_FIXED) {
        A(3, 5) = 1.0 / (2 * h), A(3, 3) = -1.0 / (2 * h), b[2] = -theta;
    } else {  // EI4 (y3 - 2 y4 + y5) / h^2 = K (theta + (y5 - y3) / 2h)
        const double e = EI(4) / (h * h);
        A(3, 3) = e + K / (2 * h), A(3, 4) = -2 * e, A(3, 5) = e - K / (2 * h), b[2] = K * theta;
    }
    A(4, 4) = 1.0, b[3] = y0;
    const double h2 = h * h, h4 = h2 * h2;
    for (int s = 5; s <= t; ++s) {
        A(s, s - 2) = EI(s - 1);
        A(s, s - 1) = -2 * EI(s - 1) - 2 * EI(s) + Q(s) * h2;
        A(s, s) = EI(s - 1) + 4 * EI(s) + EI(s + 1) - 2 * Q(s) * h2 + Es(s) * h4;
        A(s, s + 1) = -2 * EI(s) - 2 * EI(s + 1) + Q(s) * h2;
        A(s, s + 2) = EI(s + 1);
        b[s - 1] = f(s) * h4;
    }
    A(t + 1, t - 1) = 1.0, A(t + 1, t) = -2.0, A(t + 1, t + 1) = 1.0;
    A(t + 2, t + 2) = EI(t), A(t + 2, t + 1) = -2 * EI(t) + Q(t) * h2;
    A(t + 2, t - 1) = 2 * EI(t) - Q(t) * h2, A(t + 2, t - 2) = -EI(t);
    const std::vector<double> y = dense_solve(a, b);

    // The banded solution satisfies every equation to rounding (residual
    // against the row's size) and agrees with the dense one within the
    // conditioning of a long beam system.
    double scale = 0.0;
    for (double v : y) scale = std::max(scale, std::fabs(v));
    for (int r = 1; r <= m; ++r) {
        double res = -b[r - 1], row = std::fabs(b[r - 1]);
        for (int s = 1; s <= m; ++s) {
            res += A(r, s) * plane.y(s);
            row += std::fabs(A(r, s)) * scale;
        }
        EXPECT_LE(std::fabs(res), 1e-12 * row) << "equation " << r;
    }
    for (int s = 1; s <= m; ++s) EXPECT_NEAR(plane.y(s), y[s - 1], 1e-6 * scale) << "slot " << s;
}

INSTANTIATE_TEST_SUITE_P(Sizes, FdDense,
                         ::testing::Values(Case{1, HEAD_PINNED, 0.0, false}, Case{2, HEAD_FIXED, 0.0, true},
                                           Case{3, 3, 5.0e4, true}, Case{10, HEAD_PINNED, -2.0e5, true},
                                           Case{25, HEAD_FIXED, 1.0e5, false}, Case{60, 3, 0.0, true},
                                           Case{200, HEAD_PINNED, 3.0e5, true}, Case{200, 3, -1.0e5, false}),
                         case_name);

TEST(FdHead, SpringWithoutBendingStiffnessHasNoHeadRow) {
    FdPlane plane;
    EXPECT_FALSE(FDHEAD(plane, 3, 1.0, 0.0, 0.0, 0.0, 10.0));
    EXPECT_TRUE(FDHEAD(plane, 3, 1.0, 0.0, -5.0, 0.0, 10.0));  // a spring alone fixes the slope
    EXPECT_DOUBLE_EQ(plane.C(3), 1.0);
}

TEST(FdSolve, ZeroStiffnessGivesZeroDeflectionsNotNumbersOutOfRange) {
    const int n = 8;
    SlotArray EI, Q, Es, f, prev;
    FdPlane plane;
    ASSERT_TRUE(FDHEAD(plane, HEAD_PINNED, 0.0, 0.0, 0.0, 0.0, 10.0));
    // Every pivot and the tip determinant are zero: reported, never divided by.
    EXPECT_FALSE(FDSOLVE(plane, EI, Q, Es, f, n, 10.0, prev));
    for (int s = 1; s <= n + 6; ++s) EXPECT_EQ(plane.y(s), 0.0) << s;
}

// One zero pivot inside the pile: a stiff pile whose bending stiffness
// vanishes over three slots around node 3 (no soil there) makes the pivot
// of slot 7 zero, a = EI(6) = 0, c = EI(6) + 4 EI(7) + EI(8) = 0; the
// solve reports it instead of solving another system. A pile that tapers
// to no stiffness at its tip keeps regular pivots at every node row.
TEST(FdSolve, ZeroPivotAtANodeIsReported) {
    const int n = 8;
    SlotArray EI, Q, Es, f, prev;
    for (int s = 3; s <= n + 6; ++s) EI(s) = 1.0e10;
    for (int s = 4; s <= n + 4; ++s) Es(s) = 100.0;
    EI(6) = EI(7) = EI(8) = 0.0;
    Es(7) = 0.0;
    FdPlane plane;
    ASSERT_TRUE(FDHEAD(plane, HEAD_PINNED, 1.0, 0.0, 0.0, EI(4), 10.0));
    EXPECT_FALSE(FDSOLVE(plane, EI, Q, Es, f, n, 10.0, prev));

    for (int s = 3; s <= n + 6; ++s) EI(s) = 1.0e10 * std::max(0.0, (n + 4.0 - s) / n);
    for (int s = 4; s <= n + 4; ++s) Es(s) = 100.0;
    ASSERT_TRUE(FDHEAD(plane, HEAD_PINNED, 1.0, 0.0, 0.0, EI(4), 10.0));
    EXPECT_TRUE(FDSOLVE(plane, EI, Q, Es, f, n, 10.0, prev));
    for (int s = 1; s <= n + 6; ++s) EXPECT_TRUE(std::isfinite(plane.y(s))) << s;
}

}  // namespace
}  // namespace pilecap
