// Norms, largest components and fixed-size products of the cap solvers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "model/small_linalg.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// One row per vector: its components, their count, then the expected norms
// and largest magnitudes of translations and rotations, by hand.
struct NormCase {
    const char* what;
    std::array<double, 6> v;
    int n;
    double norm_t, norm_r, max_t, max_r;
};

TEST(DisplacementNorms, SplitTranslationsFromRotations) {
    const NormCase cases[] = {
        // 3-4-12 gives 13; rotations 2, 3, 6 give 7.
        {"3D Pythagorean", {3.0, -4.0, 12.0, -2.0, 3.0, 6.0}, 6, 13.0, 7.0, 12.0, 6.0},
        {"3D zero", {}, 6, 0.0, 0.0, 0.0, 0.0},
        // The largest magnitudes belong to negative components; the norms:
        // 1 + 25 + 16 = 42, 1/16 + 1/64 + 1/4 = 21/64.
        {"3D negative largest", {1.0, -5.0, 4.0, -0.25, 0.125, -0.5}, 6, std::sqrt(42.0), std::sqrt(21.0) / 8.0,
         5.0, 0.5},
        // 2D (X, Y, rotation): 6-8 gives 10; a rotation of -3 must give 3 (its
        // square would give 9); the components past the third do not count.
        {"2D", {-6.0, 8.0, -3.0, 100.0, 100.0, 100.0}, 3, 10.0, 3.0, 8.0, 3.0},
        {"2D zero", {}, 3, 0.0, 0.0, 0.0, 0.0},
        // A rotation whose square underflows keeps its magnitude.
        {"2D tiny rotation", {0.0, -1.0, -1e-170, 0.0, 0.0, 0.0}, 3, 1.0, 1e-170, 1.0, 1e-170},
    };
    for (const NormCase& c : cases) {
        double t = -1.0, r = -1.0;
        DISPNORM(c.v.data(), c.n, t, r);
        EXPECT_DOUBLE_EQ(t, c.norm_t) << c.what;
        EXPECT_DOUBLE_EQ(r, c.norm_r) << c.what;
        t = r = -1.0;
        DISPMAX(c.v.data(), c.n, t, r);
        EXPECT_EQ(t, c.max_t) << c.what;
        EXPECT_EQ(r, c.max_r) << c.what;
    }
}

TEST(DisplacementNorms, TranslationsAreThreeOfSixAndTwoOfThree) {
    EXPECT_EQ(translation_count(6), 3);
    EXPECT_EQ(translation_count(3), 2);
}

// Column-major 3 x 3: A(i, j) = 10 i + j.
TEST(MatrixProducts, Mat3MulAppliesMatrixAsStoredToEveryColumn) {
    double A[9];
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) A[(i - 1) + 3 * (j - 1)] = 10.0 * i + j;
    // x columns: e1, e3, (1, 1, 1).
    const double x[9] = {1, 0, 0, 0, 0, 1, 1, 1, 1};
    double y[9];
    MAT3MUL(y, A, x, 3);
    // A e1 = column 1 = (11, 21, 31); A e3 = (13, 23, 33); row sums (36, 66, 96).
    const double expected[9] = {11, 21, 31, 13, 23, 33, 36, 66, 96};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(y[k], expected[k]) << k;
}

TEST(MatrixProducts, Mat6MulProductOfTwoMatrices) {
    // A = upper triangular of ones, B = identity scaled by column index:
    // (A B)(i, j) = j when i <= j, else 0.
    double A[36] = {}, B[36] = {}, C[36];
    for (int j = 1; j <= 6; ++j) {
        for (int i = 1; i <= j; ++i) A[(i - 1) + 6 * (j - 1)] = 1.0;
        B[(j - 1) + 6 * (j - 1)] = j;
    }
    MAT6MUL(C, A, B, 6);
    for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(C[(i - 1) + 6 * (j - 1)], i <= j ? j : 0.0) << i << "," << j;
    // One column: A (1..6) gives the tail sums 21, 20, 18, 15, 11, 6.
    const double x[6] = {1, 2, 3, 4, 5, 6};
    double y[6];
    MAT6MUL(y, A, x, 1);
    const double tails[6] = {21, 20, 18, 15, 11, 6};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(y[i], tails[i]);
}

TEST(MatrixProducts, NoColumnsLeavesOutputUntouched) {
    double A[36] = {}, x[36] = {};
    std::array<double, 36> y;
    y.fill(7.5);
    MAT6MUL(y.data(), A, x, 0);
    MAT6MUL(y.data(), A, x, -2);
    MAT3MUL(y.data(), A, x, 0);
    for (double v : y) EXPECT_EQ(v, 7.5);
}

TEST(VectorCopies, CopyAndNegate) {
    const double x3[3] = {1.5, -2.0, 0.0};
    double y3[3] = {9, 9, 9};
    VEC3COPY(x3, y3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(y3[i], x3[i]);
    const double x6[6] = {1, -2, 3, -4, 5, 0.0};
    double y6[6];
    VEC6NEG(x6, y6);
    const double e6[6] = {-1, 2, -3, 4, -5, -0.0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(y6[i], e6[i]);
    EXPECT_TRUE(std::signbit(y6[5]));
}

}  // namespace
}  // namespace pilecap
