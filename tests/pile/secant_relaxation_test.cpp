// The mixed update of the pile's secant iteration on linear maps whose fixed
// point is known in closed form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "pile/secant_relaxation.h"

namespace pilecap {
namespace {

using pile::mixed_update;
using pile::SecantMixing;

// Iterates x <- mixed(x, A x + c) and returns the largest change G(x) - x
// after each step.
std::vector<double> mixed_changes(const std::vector<std::vector<double>>& A, const std::vector<double>& c,
                                  int steps, std::vector<double>& x) {
    static SecantMixing mix;
    const int n = static_cast<int>(c.size());
    mix.reset(n);
    std::vector<double> g(c.size()), next(c.size()), changes;
    for (int k = 0; k < steps; ++k) {
        double largest = 0.0;
        for (int i = 0; i < n; ++i) {
            g[i] = c[i];
            for (int j = 0; j < n; ++j) g[i] += A[i][j] * x[j];
            largest = std::max(largest, std::fabs(g[i] - x[i]));
        }
        changes.push_back(largest);
        mixed_update(mix, x, g, next);
        x = next;
    }
    return changes;
}

// A map with a mode that keeps 99.9 per cent of its change per plain
// iteration (about 14,000 plain iterations to 1e-6 from a change of 1), one
// that swaps sign (-0.8) and one that grows (1.2: the plain iteration moves
// away from the fixed point). Fixed point of x = A x + c with A upper
// triangular: solved by hand from the last row up.
TEST(SecantRelaxation, MixedUpdateFindsTheFixedPointOfALinearMapInAsManyStepsAsItHasModes) {
    const std::vector<std::vector<double>> A = {{0.999, 0.1, 0.0}, {0.0, -0.8, 0.2}, {0.0, 0.0, 1.2}};
    const std::vector<double> c = {1.0, 2.0, 3.0};
    // x3 = 3 / (1 - 1.2) = -15; x2 = (2 + 0.2 x3) / 1.8 = -0.5555...;
    // x1 = (1 + 0.1 x2) / 0.001 = 944.44...
    const double x3 = -15.0, x2 = (2.0 + 0.2 * x3) / 1.8, x1 = (1.0 + 0.1 * x2) / 0.001;
    std::vector<double> x = {0.0, 0.0, 0.0};
    const std::vector<double> changes = mixed_changes(A, c, 6, x);
    EXPECT_LT(changes.back(), 1e-6);
    EXPECT_NEAR(x[0], x1, 1e-7 * std::fabs(x1));
    EXPECT_NEAR(x[1], x2, 1e-7);
    EXPECT_NEAR(x[2], x3, 1e-7);
}

// A contraction in five unknowns whose slowest mode keeps 0.999 of its
// change per plain step (from a change of about 1, 14,000 plain steps to
// 1e-6; the plain iteration is run alongside and is still far off), the
// others 0.5, 0.3, -0.4 and 0.1, coupled by a lower band. Fixed point of
// x = A x + c solved by hand from the first row down: x1 = 1 / (1 - 0.999)
// = 1000; x2 = (1 + 0.01 x1) / 0.5 = 22; x3 = (1 + 0.01 x2) / 0.7 =
// 1.22 / 0.7; x4 = (1 + 0.01 x3) / 1.4; x5 = (1 + 0.01 x4) / 0.9. Five modes:
// the mixed update closes within 5 + 1 steps (depth 5 holds them all).
TEST(SecantRelaxation, SlowContractionClosesWithinItsNumberOfModes) {
    const std::vector<double> diag = {0.999, 0.5, 0.3, -0.4, 0.1};
    std::vector<std::vector<double>> A(5, std::vector<double>(5, 0.0));
    for (int i = 0; i < 5; ++i) {
        A[i][i] = diag[i];
        if (i > 0) A[i][i - 1] = 0.01;
    }
    const std::vector<double> c(5, 1.0);
    std::vector<double> fixed(5);
    for (int i = 0; i < 5; ++i) fixed[i] = (1.0 + (i > 0 ? 0.01 * fixed[i - 1] : 0.0)) / (1.0 - diag[i]);
    EXPECT_NEAR(fixed[0], 1000.0, 1e-9);
    EXPECT_NEAR(fixed[1], 22.0, 1e-12);
    std::vector<double> x(5, 0.0);
    const std::vector<double> changes = mixed_changes(A, c, 7, x);
    EXPECT_LT(changes.back(), 1e-6);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(x[i], fixed[i], 1e-7 * std::max(1.0, fixed[i])) << i;
    // The plain iteration from the same start after as many steps.
    std::vector<double> plain(5, 0.0);
    for (int k = 0; k < 7; ++k) {
        std::vector<double> g = c;
        for (int r = 0; r < 5; ++r)
            for (int j = 0; j < 5; ++j) g[r] += A[r][j] * plain[j];
        plain = g;
    }
    EXPECT_GT(std::fabs(plain[0] - fixed[0]), 900.0);
}

// Without a history the first update is the plain one; with a history that
// holds only dependent changes (a map that returns the same point whatever
// the iterate: every change difference is minus the iterate difference, and
// two equal iterates give no difference) the update falls back to the plain
// one rather than dividing by nothing.
TEST(SecantRelaxation, FirstUpdateAndDependentHistoryTakeThePlainStep) {
    SecantMixing mix;
    mix.reset(2);
    const std::vector<double> x = {1.0, 2.0}, g = {3.0, 5.0};
    std::vector<double> next(2);
    mixed_update(mix, x, g, next);
    EXPECT_EQ(next, g);
    mixed_update(mix, x, g, next);  // the same pair again: a zero difference
    EXPECT_EQ(next, g);
    EXPECT_EQ(mix.stored, 0);
}

}  // namespace
}  // namespace pilecap
