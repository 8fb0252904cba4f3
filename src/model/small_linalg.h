// Fixed-size vector and matrix routines of the cap solvers and the pile
// solutions: norms and largest components of cap displacement vectors for the
// convergence tests, products of a 3 x 3 or 6 x 6 matrix with a set of
// vectors, a copy and a negation.
//
// All arrays are double, column by column: element (i, k) of a matrix with
// m rows is at [(k - 1) * m + (i - 1)]. The routines allocate nothing, keep no
// state and touch only their arguments, so they may run in parallel pile loops.
#pragma once

#include <cstdint>
#include "model/layers.h"

namespace pilecap::model {

// A cap displacement vector of n components: 6 in 3D (ux, uy, uz, rx, ry,
// rz), 3 in the plane (X, Y, rotation). Its first translation_count(n)
// components are translations, the rest rotations.
constexpr int translation_count(int n) { return n == 6 ? 3 : 2; }
// t := Euclidean norm of the translations, r := that of the rotations (the
// magnitude itself for a group of one component: |v3| in the plane).
void DISPNORM(const double* v, int n, double& t, double& r);
// t := largest magnitude among the translations, r := among the rotations.
void DISPMAX(const double* v, int n, double& t, double& r);

// y(:, k) := A x(:, k), k = 1..n, for A 3 x 3 and x, y 3 x n; y must be
// distinct from A and x. Nothing is written when n < 1.
void MAT3MUL(double* y, const double* A, const double* x, std::int32_t n);
// y(:, k) := A x(:, k), k = 1..n, for A 6 x 6 and x, y 6 x n; y must be
// distinct from A and x. Nothing is written when n < 1.
void MAT6MUL(double* y, const double* A, const double* x, std::int32_t n);

// y(1..3) := x(1..3).
void VEC3COPY(const double* x, double* y);
// y(1..6) := -x(1..6).
void VEC6NEG(const double* x, double* y);

}  // namespace pilecap::model
