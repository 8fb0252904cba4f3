// Gauss-Jordan inversion with full pivoting (see the header for the contract).
#include "model/matinv.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include "model/layers.h"

namespace pilecap::model {

namespace {

// 1-based column-major view of the leading block of the caller's storage.
struct ColumnMajor {
    double* a;
    std::ptrdiff_t np;
    double& operator()(int i, int j) const { return a[(i - 1) + (j - 1) * np]; }
};

// Pivot search of one elimination step over the rows and columns not yet
// pivoted; the last element of largest magnitude in row-then-column order
// wins. Returns false when the matrix is singular (a column pivoted twice, or
// no candidate at all: every remaining element is not a number).
bool find_pivot(const ColumnMajor& A, int n, const int* pivot_count, int& row, int& col) {
    double big = 0.0;
    bool found = false;
    for (int j = 1; j <= n; ++j) {
        if (pivot_count[j] == 1) continue;
        for (int k = 1; k <= n; ++k) {
            if (pivot_count[k] == 0) {
                const double m = std::fabs(A(j, k));
                if (m >= big) {
                    big = m;
                    row = j;
                    col = k;
                    found = true;
                }
            } else if (pivot_count[k] > 1) {
                return false;
            }
        }
    }
    return found;
}

// Scales pivot row c by 1 / a(c, c) and eliminates column c from every other row.
void eliminate(const ColumnMajor& A, int n, int c) {
    const double p = 1.0 / A(c, c);
    A(c, c) = 1.0;
    for (int m = 1; m <= n; ++m) A(c, m) *= p;
    for (int l = 1; l <= n; ++l) {
        if (l == c) continue;
        const double d = A(l, c);
        A(l, c) = 0.0;
        for (int m = 1; m <= n; ++m) A(l, m) -= A(c, m) * d;
    }
}

}  // namespace

// a: np x n doubles, in and out; n: order; np: leading dimension;
// flag out: 0 inverted, 1 singular or order out of range.
void MATINV(double* a, std::int32_t n, std::int32_t np, std::int32_t& flag) {
    flag = 0;
    if (n < 1) return;
    // The pivot bookkeeping has room for MAX_INVERSE_ORDER steps, and the
    // block must lie inside the storage: refuse other orders untouched.
    if (n > MAX_INVERSE_ORDER || n > np) {
        flag = 1;
        return;
    }
    const ColumnMajor A{a, np};
    int pivot_count[MAX_INVERSE_ORDER + 1] = {};
    int pivot_row[MAX_INVERSE_ORDER + 1];
    int pivot_col[MAX_INVERSE_ORDER + 1];

    for (int i = 1; i <= n; ++i) {
        int r = 0;
        int c = 0;
        if (!find_pivot(A, n, pivot_count, r, c)) {
            flag = 1;
            return;
        }
        ++pivot_count[c];
        if (r != c) {
            for (int m = 1; m <= n; ++m) std::swap(A(r, m), A(c, m));
        }
        pivot_row[i] = r;
        pivot_col[i] = c;
        if (A(c, c) == 0.0) {  // exact zero of either sign; no tolerance
            flag = 1;
            return;
        }
        eliminate(A, n, c);
    }
    for (int i = n; i >= 1; --i) {
        if (pivot_row[i] == pivot_col[i]) continue;
        for (int k = 1; k <= n; ++k) std::swap(A(k, pivot_row[i]), A(k, pivot_col[i]));
    }
}

namespace {

// Scaled residual of the inverse x (leading dimension ldx) of a (leading
// dimension lda).
double scaled_residual(const double* a, std::ptrdiff_t lda, const double* x, std::ptrdiff_t ldx, std::int32_t n) {
    double worst = 0.0;
    for (std::int32_t i = 0; i < n; ++i) {
        const double aii = std::fabs(a[i + i * lda]);
        for (std::int32_t j = 0; j < n; ++j) {
            double s = 0.0;
            for (std::int32_t k = 0; k < n; ++k) s += a[i + k * lda] * x[k + j * ldx];
            double e = std::fabs(s - (i == j ? 1.0 : 0.0));
            const double ajj = std::fabs(a[j + j * lda]);
            if (aii > 0.0 && ajj > 0.0) e *= std::sqrt(ajj / aii);
            // A residual that is not a number is as bad as any.
            if (std::isnan(e)) return HUGE_VAL;
            if (e > worst) worst = e;
        }
    }
    return worst;
}

}  // namespace

double inverse_residual(const double* a, const double* x, std::int32_t n, std::int32_t np) {
    return scaled_residual(a, np, x, np, n);
}

void MATINV_CHECKED(double* a, std::int32_t n, std::int32_t np, std::int32_t& flag) {
    if (n < 1 || n > MAX_INVERSE_ORDER || n > np) {
        MATINV(a, n, np, flag);
        return;
    }
    // The matrix as given, n x n, kept on the stack: no allocation per call.
    double copy[MAX_INVERSE_ORDER * MAX_INVERSE_ORDER];
    for (std::int32_t j = 0; j < n; ++j)
        for (std::int32_t i = 0; i < n; ++i) copy[i + j * n] = a[i + static_cast<std::ptrdiff_t>(j) * np];
    MATINV(a, n, np, flag);
    if (flag == 0 && !(scaled_residual(copy, n, a, np, n) <= INVERSE_RESIDUAL_BOUND)) flag = 1;
}

}  // namespace pilecap::model
