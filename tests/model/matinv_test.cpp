// Gauss-Jordan inversion: edge cases, known inverses and a dense oracle.
#include <ostream>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

#include "model/matinv.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using Matrix = std::vector<double>;  // column-major with a stated leading dimension

double& el(Matrix& a, int np, int i, int j) { return a[static_cast<std::size_t>((i - 1) + (j - 1) * np)]; }
double el(const Matrix& a, int np, int i, int j) { return a[static_cast<std::size_t>((i - 1) + (j - 1) * np)]; }

// Matrix from rows (as written on paper), leading dimension n.
Matrix from_rows(int n, std::initializer_list<double> rows) {
    Matrix a(static_cast<std::size_t>(n * n));
    int k = 0;
    for (double v : rows) {
        el(a, n, k / n + 1, k % n + 1) = v;
        ++k;
    }
    return a;
}

std::int32_t invert(Matrix& a, int n, int np) {
    std::int32_t flag = -7;
    MATINV(a.data(), n, np, flag);
    return flag;
}

double inf_norm(const Matrix& a, int n, int np) {
    double big = 0.0;
    for (int i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int j = 1; j <= n; ++j) s += std::fabs(el(a, np, i, j));
        big = std::max(big, s);
    }
    return big;
}

// Largest |(A X - I)(i, j)|.
double identity_residual(const Matrix& a, const Matrix& x, int n) {
    double worst = 0.0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            long double s = 0.0L;
            for (int k = 1; k <= n; ++k) s += static_cast<long double>(el(a, n, i, k)) * el(x, n, k, j);
            worst = std::max(worst, static_cast<double>(std::fabs(s - (i == j ? 1.0L : 0.0L))));
        }
    return worst;
}

constexpr double EPS = std::numeric_limits<double>::epsilon();

// ---------------------------------------------------------------- edge cases

TEST(MatrixInversion, OrderZeroOrNegativeLeavesMatrixAndClearsFlag) {
    for (int n : {0, -3}) {
        Matrix a = {5.0, 6.0, 7.0, 8.0};
        EXPECT_EQ(invert(a, n, 2), 0);
        EXPECT_EQ(a, (Matrix{5.0, 6.0, 7.0, 8.0}));
    }
}

TEST(MatrixInversion, OneByOne) {
    Matrix a = {4.0};
    EXPECT_EQ(invert(a, 1, 1), 0);
    EXPECT_EQ(a[0], 0.25);
    Matrix z = {0.0};
    EXPECT_EQ(invert(z, 1, 1), 1);
    Matrix mz = {-0.0};
    EXPECT_EQ(invert(mz, 1, 1), 1);
}

TEST(MatrixInversion, SmallCasesWorkedByHand) {
    struct Case {
        const char* what;
        int n;
        Matrix a;
        Matrix inverse;
    };
    const Case cases[] = {
        {"identity", 3, from_rows(3, {1, 0, 0, 0, 1, 0, 0, 0, 1}), from_rows(3, {1, 0, 0, 0, 1, 0, 0, 0, 1})},
        {"equal-magnitude diagonal", 2, from_rows(2, {2, 0, 0, -2}), from_rows(2, {0.5, 0, 0, -0.5})},
        {"row interchange", 2, from_rows(2, {0, 1, 1, 0}), from_rows(2, {0, 1, 1, 0})},
        // det = 1: inverse of (2 1; 1 1) is (1 -1; -1 2).
        {"symmetric 2x2", 2, from_rows(2, {2, 1, 1, 1}), from_rows(2, {1, -1, -1, 2})},
        // Permutation (cycle) matrix: its inverse is its transpose.
        {"cyclic permutation", 3, from_rows(3, {0, 1, 0, 0, 0, 1, 1, 0, 0}), from_rows(3, {0, 0, 1, 1, 0, 0, 0, 1, 0})},
        // Lower triangular (1 0 0; 2 1 0; 3 4 1): inverse (1 0 0; -2 1 0; 5 -4 1).
        {"unit lower triangular", 3, from_rows(3, {1, 0, 0, 2, 1, 0, 3, 4, 1}),
         from_rows(3, {1, 0, 0, -2, 1, 0, 5, -4, 1})},
    };
    for (const Case& c : cases) {
        Matrix a = c.a;
        EXPECT_EQ(invert(a, c.n, c.n), 0) << c.what;
        for (std::size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], c.inverse[k], 4 * EPS) << c.what << " @" << k;
    }
}

TEST(MatrixInversion, SingularMatricesRaiseFlag) {
    struct Case {
        const char* what;
        int n;
        Matrix a;
    };
    const Case cases[] = {
        // The first elimination takes 4 at (2, 2); the only candidate left, at (1, 1), is exactly 0.
        {"rank one", 2, from_rows(2, {1, 2, 2, 4})},
        {"zero row", 3, from_rows(3, {1, 2, 3, 0, 0, 0, 4, 5, 7})},
        {"zero column", 3, from_rows(3, {1, 0, 3, 2, 0, 5, 4, 0, 7})},
        {"zero matrix", 3, Matrix(9, 0.0)},
        // Row 3 = row 1 + row 2 with sums that stay exact in binary.
        {"dependent rows", 3, from_rows(3, {1, 2, 4, 8, 16, 32, 9, 18, 36})},
    };
    for (const Case& c : cases) {
        Matrix a = c.a;
        EXPECT_EQ(invert(a, c.n, c.n), 1) << c.what;
    }
}

TEST(MatrixInversion, TinyLastPivotIsInvertedWithoutFlag) {
    // No tolerance: 1e-300 is a usable pivot and gives 1e300.
    Matrix a = from_rows(2, {1.0, 0.0, 0.0, 1e-300});
    EXPECT_EQ(invert(a, 2, 2), 0);
    EXPECT_EQ(el(a, 2, 1, 1), 1.0);
    EXPECT_DOUBLE_EQ(el(a, 2, 2, 2), 1e300);
    EXPECT_EQ(el(a, 2, 1, 2), 0.0);
    EXPECT_EQ(el(a, 2, 2, 1), 0.0);
    // Nearly singular 2x2: (1 1; 1 1+d) with d = 2^-40, inverse (1+d, -1; -1, 1) / d.
    const double d = std::ldexp(1.0, -40);
    Matrix b = from_rows(2, {1.0, 1.0, 1.0, 1.0 + d});
    EXPECT_EQ(invert(b, 2, 2), 0);
    EXPECT_NEAR(el(b, 2, 1, 2) * d, -1.0, 1e-3);
    EXPECT_NEAR(el(b, 2, 2, 2) * d, 1.0, 1e-3);
}

TEST(MatrixInversion, NotANumberEverywhereIsSingular) {
    Matrix a(4, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(invert(a, 2, 2), 1);
}

TEST(MatrixInversion, LeadingBlockOnlyInsideWiderStorage) {
    // n = 3 in storage of leading dimension 6 (6 columns): only the 3 x 3 block changes.
    const int np = 6;
    Matrix a(static_cast<std::size_t>(np * np), 99.0);
    const Matrix blk = from_rows(3, {2, 0, 0, 0, 4, 0, 0, 0, 8});
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) el(a, np, i, j) = el(blk, 3, i, j);
    EXPECT_EQ(invert(a, 3, np), 0);
    for (int i = 1; i <= np; ++i)
        for (int j = 1; j <= np; ++j) {
            double expected = 99.0;
            if (i <= 3 && j <= 3) expected = (i == j) ? 1.0 / (2 << (i - 1)) : 0.0;
            EXPECT_EQ(el(a, np, i, j), expected) << i << "," << j;
        }
}

TEST(MatrixInversion, OrderOutsideStorageOrBookkeepingIsRefusedUntouched) {
    Matrix a = {1, 0, 0, 1};
    EXPECT_EQ(invert(a, 2, 1), 1);  // order above the leading dimension
    EXPECT_EQ(a, (Matrix{1, 0, 0, 1}));
    const int n = MAX_INVERSE_ORDER + 1;
    Matrix big(static_cast<std::size_t>(n * n), 0.0);
    for (int i = 1; i <= n; ++i) el(big, n, i, i) = 2.0;
    const Matrix before = big;
    EXPECT_EQ(invert(big, n, n), 1);
    EXPECT_EQ(big, before);
}

// ---------------------------------------------------------------- known inverses

double binomial(int n, int k) {
    double c = 1.0;
    for (int i = 1; i <= k; ++i) c = c * (n - k + i) / i;
    return c;
}

TEST(MatrixInversion, Hilbert6AgainstClosedFormInverse) {
    const int n = 6;
    Matrix h(36), exact(36);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            el(h, n, i, j) = 1.0 / (i + j - 1);
            // (H^-1)(i, j) = (-1)^(i+j) (i+j-1) C(n+i-1, n-j) C(n+j-1, n-i) C(i+j-2, i-1)^2
            const double c = binomial(i + j - 2, i - 1);
            el(exact, n, i, j) = ((i + j) % 2 ? -1.0 : 1.0) * (i + j - 1) * binomial(n + i - 1, n - j) *
                                 binomial(n + j - 1, n - i) * c * c;
        }
    // Entries of the exact inverse worked in rational arithmetic.
    EXPECT_EQ(el(exact, n, 1, 1), 36.0);
    EXPECT_EQ(el(exact, n, 4, 4), 3628800.0);
    EXPECT_EQ(el(exact, n, 6, 6), 698544.0);
    EXPECT_EQ(el(exact, n, 1, 6), -2772.0);
    EXPECT_EQ(el(exact, n, 6, 5), -1746360.0);
    Matrix a = h;
    EXPECT_EQ(invert(a, n, n), 0);
    // Relative error bounded by a small multiple of cond(H6) eps (cond about 1.5e7).
    const double cond = inf_norm(h, n, n) * inf_norm(exact, n, n);
    double worst = 0.0;
    for (std::size_t k = 0; k < a.size(); ++k) worst = std::max(worst, std::fabs(a[k] - exact[k]));
    EXPECT_LT(worst / inf_norm(exact, n, n), 50.0 * n * cond * EPS);
    EXPECT_LT(identity_residual(h, a, n), 50.0 * n * cond * EPS);
}

TEST(MatrixInversion, RotationInverseIsTranspose) {
    // Turn of 30 degrees about z after 40 degrees about x.
    const double a30 = std::numbers::pi / 6.0, a40 = 40.0 * std::numbers::pi / 180.0;
    const Matrix rz = from_rows(3, {std::cos(a30), -std::sin(a30), 0, std::sin(a30), std::cos(a30), 0, 0, 0, 1});
    const Matrix rx = from_rows(3, {1, 0, 0, 0, std::cos(a40), -std::sin(a40), 0, std::sin(a40), std::cos(a40)});
    Matrix q(9, 0.0);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 3; ++k) el(q, 3, i, j) += el(rz, 3, i, k) * el(rx, 3, k, j);
    Matrix a = q;
    EXPECT_EQ(invert(a, 3, 3), 0);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(el(a, 3, i, j), el(q, 3, j, i), 8 * EPS) << i << "," << j;
}

TEST(MatrixInversion, SpringChainStiffnessAgainstClosedForm) {
    // Chain of n + 1 springs of stiffness k between two fixed ends: K = k tridiag(-1, 2, -1),
    // K^-1(i, j) = min(i, j) (n + 1 - max(i, j)) / ((n + 1) k).
    const double k = 250.0;
    for (int n : {3, 6, 12}) {
        Matrix a(static_cast<std::size_t>(n * n), 0.0);
        for (int i = 1; i <= n; ++i) {
            el(a, n, i, i) = 2.0 * k;
            if (i > 1) el(a, n, i, i - 1) = -k;
            if (i < n) el(a, n, i, i + 1) = -k;
        }
        EXPECT_EQ(invert(a, n, n), 0) << n;
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                const double exact = std::min(i, j) * (n + 1.0 - std::max(i, j)) / ((n + 1.0) * k);
                EXPECT_NEAR(el(a, n, i, j), exact, 1e-13 * n * n / k) << n << ":" << i << "," << j;
            }
    }
}

// ---------------------------------------------------------------- dense oracle

// Small deterministic generator (no dependence on the library's random engines).
struct Lcg {
    std::uint64_t s;
    double next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(s >> 11) / 9007199254740992.0 * 2.0 - 1.0;  // [-1, 1)
    }
};

// Inverse by Gaussian elimination with partial pivoting in long double,
// solving A X = I column by column: an independent dense oracle.
Matrix oracle_inverse(const Matrix& a, int n) {
    std::vector<long double> m(static_cast<std::size_t>(n * 2 * n), 0.0L);
    auto M = [&](int i, int j) -> long double& { return m[static_cast<std::size_t>((i - 1) * 2 * n + (j - 1))]; };
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) M(i, j) = el(a, n, i, j);
        M(i, n + i) = 1.0L;
    }
    for (int c = 1; c <= n; ++c) {
        int p = c;
        for (int i = c + 1; i <= n; ++i)
            if (std::fabs(M(i, c)) > std::fabs(M(p, c))) p = i;
        for (int j = 1; j <= 2 * n; ++j) std::swap(M(c, j), M(p, j));
        for (int i = c + 1; i <= n; ++i) {
            const long double f = M(i, c) / M(c, c);
            for (int j = c; j <= 2 * n; ++j) M(i, j) -= f * M(c, j);
        }
    }
    Matrix x(static_cast<std::size_t>(n * n));
    for (int col = 1; col <= n; ++col)
        for (int i = n; i >= 1; --i) {
            long double s = M(i, n + col);
            for (int j = i + 1; j <= n; ++j) s -= M(i, j) * el(x, n, j, col);
            el(x, n, i, col) = static_cast<double>(s / M(i, i));
        }
    return x;
}

struct OracleCase {
    int n;
    int extra_rows;  // leading dimension n + extra_rows
    std::uint64_t seed;
};
void PrintTo(const OracleCase& c, std::ostream* os) { *os << "order " << c.n << ", leading dimension " << c.n + c.extra_rows << ", seed " << c.seed; }

class MatrixInversionOracle : public ::testing::TestWithParam<OracleCase> {};

TEST_P(MatrixInversionOracle, MatchesDenseSolveAndReproducesIdentity) {
    const OracleCase c = GetParam();
    const int n = c.n, np = n + c.extra_rows;
    Lcg rng{c.seed};
    Matrix a(static_cast<std::size_t>(n * n));
    for (double& v : a) v = rng.next();
    // Scrambled magnitudes and a diagonal term that keeps the condition moderate.
    for (int i = 1; i <= n; ++i) el(a, n, i, (i * 7) % n + 1) += 0.5 * n;
    const Matrix expected = oracle_inverse(a, n);

    Matrix stored(static_cast<std::size_t>(np * n), -123.0);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) el(stored, np, i, j) = el(a, n, i, j);
    ASSERT_EQ(invert(stored, n, np), 0);

    Matrix got(static_cast<std::size_t>(n * n));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) got[static_cast<std::size_t>((i - 1) + (j - 1) * n)] = el(stored, np, i, j);
    for (int i = n + 1; i <= np; ++i)
        for (int j = 1; j <= n; ++j) EXPECT_EQ(el(stored, np, i, j), -123.0) << "padding touched";

    const double cond = inf_norm(a, n, n) * inf_norm(expected, n, n);
    const double tol = 20.0 * n * cond * EPS;
    double worst = 0.0;
    for (std::size_t k = 0; k < got.size(); ++k) worst = std::max(worst, std::fabs(got[k] - expected[k]));
    EXPECT_LT(worst / inf_norm(expected, n, n), tol) << "n=" << n << " cond=" << cond;
    EXPECT_LT(identity_residual(a, got, n), tol) << "n=" << n;
}

INSTANTIATE_TEST_SUITE_P(Sizes, MatrixInversionOracle,
                         ::testing::Values(OracleCase{1, 0, 11}, OracleCase{2, 0, 12}, OracleCase{3, 3, 13},
                                           OracleCase{4, 0, 14}, OracleCase{6, 0, 15}, OracleCase{6, 6, 16},
                                           OracleCase{7, 1, 17}, OracleCase{12, 0, 18}, OracleCase{12, 4, 19},
                                           OracleCase{25, 0, 20}, OracleCase{50, 0, 21}, OracleCase{50, 2, 22}),
                         [](const ::testing::TestParamInfo<OracleCase>& info) {
                             return "n" + std::to_string(info.param.n) + "_ld" +
                                    std::to_string(info.param.n + info.param.extra_rows);
                         });


// The checked inversion. A rank-2 6 x 6 (two outer products) has no inverse;
// rounding leaves the elimination pivots that are not exactly zero, so the
// plain routine hands back entries of order 1e16 that invert nothing. The
// Hilbert matrix of order 12 (condition about 1.7e16) is out of reach of
// double precision. A stiffness whose rows differ by six orders of
// magnitude (translations and rotations in inches and radians) but which is
// well conditioned once its diagonal is scaled must still pass.
Matrix rank_two_6() {
    Matrix a(36);
    const double u[6] = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, v[6] = {0.3, -1.1, 0.7, 2.9, -0.5, 1.3};
    const double w[6] = {2.0, -1.0, 0.5, 0.25, 3.0, -2.0}, x[6] = {1.7, 0.2, -0.9, 1.1, 0.6, -0.4};
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) el(a, 6, i, j) = u[i - 1] * v[j - 1] + w[i - 1] * x[j - 1];
    return a;
}

Matrix hilbert(int n) {
    Matrix a(static_cast<std::size_t>(n * n));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) el(a, n, i, j) = 1.0 / (i + j - 1);
    return a;
}

TEST(CheckedInversion, RankTwoSixBySixIsSingular) {
    Matrix plain = rank_two_6(), checked = rank_two_6();
    std::int32_t flag = -7;
    MATINV_CHECKED(checked.data(), 6, 6, flag);
    EXPECT_EQ(flag, 1);
    if (invert(plain, 6, 6) == 0) {
        EXPECT_GT(inverse_residual(rank_two_6().data(), plain.data(), 6, 6), 1e-6);
    }
}

TEST(CheckedInversion, HilbertTwelveIsSingular) {
    Matrix a = hilbert(12);
    std::int32_t flag = -7;
    MATINV_CHECKED(a.data(), 12, 12, flag);
    EXPECT_EQ(flag, 1);
}

TEST(CheckedInversion, BadlyScaledButWellConditionedStiffnessPasses) {
    // Rows and columns scaled by (1, 1, 1e3, 1e3): S B S with B well
    // conditioned; the inverse is S^-1 B^-1 S^-1.
    const Matrix b = from_rows(4, {4.0, 1.0, 0.5, 0.2, 1.0, 3.0, 0.4, 0.1, 0.5, 0.4, 5.0, 1.0, 0.2, 0.1, 1.0, 2.0});
    const double s[4] = {1.0, 1.0, 1e3, 1e3};
    Matrix a(16);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) el(a, 4, i, j) = s[i - 1] * el(b, 4, i, j) * s[j - 1];
    Matrix x = a;
    std::int32_t flag = -7;
    MATINV_CHECKED(x.data(), 4, 4, flag);
    EXPECT_EQ(flag, 0);
    EXPECT_LT(inverse_residual(a.data(), x.data(), 4, 4), 1e-12);
}

TEST(CheckedInversion, SizesItCannotInvertKeepThePlainFlag) {
    Matrix a(4, 1.0);
    std::int32_t flag = -7;
    MATINV_CHECKED(a.data(), 3, 2, flag);  // order above the leading dimension
    EXPECT_EQ(flag, 1);
    flag = -7;
    MATINV_CHECKED(a.data(), 0, 2, flag);
    EXPECT_EQ(flag, 0);
}

}  // namespace
}  // namespace pilecap
