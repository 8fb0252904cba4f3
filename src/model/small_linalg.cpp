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

// v: 6 doubles in; t, r out. No failure.
void DISPNORM(const double* v, double& t, double& r) {
    t = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    r = std::sqrt(v[3] * v[3] + v[4] * v[4] + v[5] * v[5]);
}

// v: 6 doubles in; t, r out. No failure.
void DISPMAX(const double* v, double& t, double& r) {
    t = max_abs(v, 3);
    r = max_abs(v + 3, 3);
}

// v: 3 doubles in; t, r out. No failure.
void DISPNORM2D(const double* v, double& t, double& r) {
    t = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    r = std::fabs(v[2]);
}

// v: 3 doubles in; t, r out. No failure.
void DISPMAX2D(const double* v, double& t, double& r) {
    t = max_abs(v, 2);
    r = std::fabs(v[2]);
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
