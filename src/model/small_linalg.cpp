// Fixed-size vector and matrix routines of the cap solvers (see the header).
#include "model/small_linalg.h"

#include <cassert>
#include <cmath>
#include "model/layers.h"

namespace pilecap::model {

namespace {

// Largest magnitude of a(0..m-1), the first one met on ties.
double max_abs(const double* a, int m) {
    double big = std::fabs(a[0]);
    for (int i = 1; i < m; ++i) {
        const double v = std::fabs(a[i]);
        if (v > big) big = v;
    }
    return big;
}

// Euclidean norm of a(0..m-1), the squares added in order; the magnitude
// itself for one component (the root of its square may differ from it once
// the square leaves the normal range).
double group_norm(const double* a, int m) {
    if (m == 1) return std::fabs(a[0]);
    double s = 0.0;
    for (int i = 0; i < m; ++i) s += a[i] * a[i];
    return std::sqrt(s);
}

// y(:, k) := A x(:, k) for an order-m matrix A, each component summed over
// the row of A in column order.
void matmul_fixed(double* y, const double* A, const double* x, std::int32_t n, int m) {
    for (std::int32_t k = 0; k < n; ++k) {
        const double* xk = x + static_cast<long>(k) * m;
        double* yk = y + static_cast<long>(k) * m;
        for (int i = 0; i < m; ++i) {
            double s = 0.0;
            for (int j = 0; j < m; ++j) s += A[j * m + i] * xk[j];
            yk[i] = s;
        }
    }
}

}  // namespace

// v: n doubles in (n 6 or 3); t, r out. No failure.
void DISPNORM(const double* v, int n, double& t, double& r) {
    const int nt = translation_count(n);
    t = group_norm(v, nt);
    r = group_norm(v + nt, n - nt);
}

// v: n doubles in (n 6 or 3); t, r out. No failure.
void DISPMAX(const double* v, int n, double& t, double& r) {
    const int nt = translation_count(n);
    t = max_abs(v, nt);
    r = max_abs(v + nt, n - nt);
}

// y: 3 x n out; A: 3 x 3 in; x: 3 x n in; n: column count. No failure.
void MAT3MUL(double* y, const double* A, const double* x, std::int32_t n) {
    assert(n < 1 || (y != A && y != x));
    matmul_fixed(y, A, x, n, 3);
}

// y: 6 x n out; A: 6 x 6 in; x: 6 x n in; n: column count. No failure.
void MAT6MUL(double* y, const double* A, const double* x, std::int32_t n) {
    assert(n < 1 || (y != A && y != x));
    matmul_fixed(y, A, x, n, 6);
}

// x: 3 doubles in; y: 3 doubles out.
void VEC3COPY(const double* x, double* y) {
    for (int i = 0; i < 3; ++i) y[i] = x[i];
}

// x: 6 doubles in; y: 6 doubles out.
void VEC6NEG(const double* x, double* y) {
    for (int i = 0; i < 6; ++i) y[i] = -x[i];
}

}  // namespace pilecap::model
