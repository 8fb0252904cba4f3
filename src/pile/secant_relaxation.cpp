// Acceleration of the secant iteration of a laterally loaded pile.
#include "pile/secant_relaxation.h"

#include <algorithm>
#include <cmath>

namespace pilecap::pile {

namespace {

// Relative size of a pivot of the normal equations below which the past
// changes count as dependent.
constexpr double DEPENDENT_PIVOT = 1e-12;

double dot(const double* a, const double* b, int n) {
    double s = 0.0;
    for (int k = 0; k < n; ++k) s += a[k] * b[k];
    return s;
}

// Solves the m x m normal equations M gamma = b by elimination with partial
// pivoting; false where a pivot is negligible against the diagonal.
bool solve_normal(double M[MIXING_DEPTH][MIXING_DEPTH], double b[MIXING_DEPTH], int m, double gamma[MIXING_DEPTH]) {
    // The diagonal holds the squared lengths of the stored changes, so the pivot test scales with
    // them whatever the units. All changes zero leaves largest at 0 and the solve is refused.
    double largest = 0.0;
    for (int i = 0; i < m; ++i) largest = std::max(largest, M[i][i]);
    if (!(largest > 0.0)) return false;
    for (int c = 0; c < m; ++c) {
        int pr = c;
        for (int r = c + 1; r < m; ++r)
            if (std::fabs(M[r][c]) > std::fabs(M[pr][c])) pr = r;
        // Written as a negated comparison so that a NaN pivot is refused as well.
        if (!(std::fabs(M[pr][c]) > DEPENDENT_PIVOT * largest)) return false;
        if (pr != c) {
            std::swap(M[pr], M[c]);
            std::swap(b[pr], b[c]);
        }
        for (int r = c + 1; r < m; ++r) {
            const double f = M[r][c] / M[c][c];
            for (int k = c; k < m; ++k) M[r][k] -= f * M[c][k];
            b[r] -= f * b[c];
        }
    }
    for (int c = m - 1; c >= 0; --c) {
        double s = b[c];
        for (int k = c + 1; k < m; ++k) s -= M[c][k] * gamma[k];
        gamma[c] = s / M[c][c];
    }
    for (int c = 0; c < m; ++c)
        if (!std::isfinite(gamma[c])) return false;
    return true;
}

}  // namespace

void mixed_update(SecantMixing& mix, std::span<const double> x, std::span<const double> g, std::span<double> next) {
    const int n = mix.size;
    double f[MIXING_SIZE];
    for (int k = 0; k < n; ++k) f[k] = g[k] - x[k];
    if (mix.have_last) {
        // With 5 differences held, slots 1 to 4 move down to 0 to 3 and the new difference takes
        // slot 4, so the oldest is lost and the index stays in range.
        if (mix.stored == MIXING_DEPTH) {
            for (int j = 1; j < MIXING_DEPTH; ++j) {
                std::copy_n(mix.dF[j], n, mix.dF[j - 1]);
                std::copy_n(mix.dG[j], n, mix.dG[j - 1]);
            }
            --mix.stored;
        }
        // Needs the pair of the previous call, so it must run before f_last and g_last are
        // overwritten below.
        for (int k = 0; k < n; ++k) {
            mix.dF[mix.stored][k] = f[k] - mix.f_last[k];
            mix.dG[mix.stored][k] = g[k] - mix.g_last[k];
        }
        ++mix.stored;
    }
    std::copy_n(f, n, mix.f_last);
    std::copy_n(g.data(), n, mix.g_last);
    mix.have_last = true;

    const int m = mix.stored;
    double M[MIXING_DEPTH][MIXING_DEPTH], b[MIXING_DEPTH], gamma[MIXING_DEPTH];
    for (int i = 0; i < m; ++i) {
        b[i] = dot(mix.dF[i], f, n);
        for (int j = 0; j < m; ++j) M[i][j] = dot(mix.dF[i], mix.dF[j], n);
    }
    // Only the differences are dropped here: the pair just saved stays, so the next call forms one
    // difference from it and can mix again.
    if (m == 0 || !solve_normal(M, b, m, gamma)) {
        mix.stored = 0;
        std::copy_n(g.data(), n, next.data());
        return;
    }
    // For G(x) = 0.5 x + 1 from x = 0, the first call gives 1. At x = 1, g = 1.5 and f = 0.5, so
    // dF = -0.5, dG = 0.5 and gamma = -1; next = 1.5 + 0.5 = 2, the fixed point.
    for (int k = 0; k < n; ++k) {
        double s = g[k];
        for (int j = 0; j < m; ++j) s -= gamma[j] * mix.dG[j][k];
        next[k] = s;
    }
}

}  // namespace pilecap::pile
