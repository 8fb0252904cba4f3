// Norms, largest components and fixed-size products of the cap solvers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "model/small_linalg.h"
#include "support/layers.h"

namespace pilecap {
namespace {

TEST(DisplacementNorms, SplitTranslationsFromRotations) {
    // 3-4-12 gives 13; rotations 2, 3, 6 give 7.
    const double v[6] = {3.0, -4.0, 12.0, -2.0, 3.0, 6.0};
    double t = -1.0, r = -1.0;
    DISPNORM(v, t, r);
    EXPECT_DOUBLE_EQ(t, 13.0);
    EXPECT_DOUBLE_EQ(r, 7.0);
    DISPMAX(v, t, r);
    EXPECT_EQ(t, 12.0);
    EXPECT_EQ(r, 6.0);
}

TEST(DisplacementNorms, ZeroVectorGivesZeroBothParts) {
    const double v[6] = {};
    double t = -1.0, r = -1.0;
    DISPNORM(v, t, r);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(r, 0.0);
    DISPMAX(v, t, r);
    EXPECT_EQ(t, 0.0);
    EXPECT_EQ(r, 0.0);
}

TEST(DisplacementNorms, LargestMagnitudeIsNegativeComponent) {
    const double v[6] = {1.0, -5.0, 4.0, -0.25, 0.125, -0.5};
    double t = 0.0, r = 0.0;
    DISPMAX(v, t, r);
    EXPECT_EQ(t, 5.0);
    EXPECT_EQ(r, 0.5);
}

TEST(DisplacementNorms2D, RotationIsAbsoluteValueNotSquare) {
    // A rotation of -3 must give 3 (its square would give 9).
    const double v[3] = {-6.0, 8.0, -3.0};
    double t = 0.0, r = 0.0;
    DISPNORM2D(v, t, r);
    EXPECT_DOUBLE_EQ(t, 10.0);
    EXPECT_EQ(r, 3.0);
    DISPMAX2D(v, t, r);
    EXPECT_EQ(t, 8.0);
    EXPECT_EQ(r, 3.0);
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
