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

// 3D displacement vector v(1..6): t := Euclidean norm of the translations
// v(1..3), r := Euclidean norm of the rotations v(4..6).
void DISPNORM(const double* v, double& t, double& r);
// 3D displacement vector v(1..6): t := largest |v(1..3)|, r := largest |v(4..6)|.
void DISPMAX(const double* v, double& t, double& r);
// 2D displacement vector v(1..3) (X, Y, rotation): t := sqrt(v1^2 + v2^2), r := |v3|.
void DISPNORM2D(const double* v, double& t, double& r);
// 2D displacement vector v(1..3): t := max(|v1|, |v2|), r := |v3|.
void DISPMAX2D(const double* v, double& t, double& r);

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
