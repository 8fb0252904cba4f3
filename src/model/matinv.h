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

}  // namespace pilecap::model
