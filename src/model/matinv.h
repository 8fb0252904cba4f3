// In-place inversion of a small square matrix by Gauss-Jordan elimination
// with full pivoting.
#pragma once

#include <cstdint>
#include "model/layers.h"

namespace pilecap::model {

// Largest order that MATINV inverts (room of its local pivot bookkeeping).
constexpr std::int32_t MAX_INVERSE_ORDER = 50;

// Replaces the leading n x n block of a by its inverse. a is column by
// column with leading dimension np: a(i, j) at a[(i - 1) + (j - 1) * np].
// flag: 0 inverted (also for n < 1, matrix untouched); 1 singular (a zero
// pivot, or a step with no usable pivot), a then holds an unfinished
// reduction and must not be used; 1 also, with a untouched, for an order
// above MAX_INVERSE_ORDER or above np.
void MATINV(double* a, std::int32_t n, std::int32_t np, std::int32_t& flag);

// Largest |A X - I| an inverse may leave and still be used: beyond it the
// matrix is taken as singular (a near-singular matrix comes back from the
// elimination with large entries that invert nothing).
constexpr double INVERSE_RESIDUAL_BOUND = 1e-6;

// Largest entry of A X - I for the leading n x n blocks of a and x (leading
// dimension np), each entry (i, j) scaled by sqrt|a(j,j) / a(i,i)| where
// both diagonal terms are non-zero, so that the measure does not depend on
// the units of the unknowns.
double inverse_residual(const double* a, const double* x, std::int32_t n, std::int32_t np);

// MATINV, with the inverse checked against the matrix it came from: flag 1
// also when the scaled |A X - I| exceeds INVERSE_RESIDUAL_BOUND (a then
// holds that unusable inverse).
void MATINV_CHECKED(double* a, std::int32_t n, std::int32_t np, std::int32_t& flag);

}  // namespace pilecap::model
