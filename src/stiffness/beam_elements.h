// Beam element matrices and static condensation for the beam-on-springs
// pile models. Pure functions of their arguments; any thread may call them.
//
// Matrices are double, column by column: (i, j) of an n x n matrix at
// [(i - 1) + n (j - 1)]. Element degrees of freedom, first node then second:
// 2D (u, v, r) per node; 3D (u, v, w, twist, ry, rz) per node.
#pragma once

#include <cstdint>
#include <span>

#include "stiffness/layers.h"

namespace pilecap::stiffness {

// Stiffness of a beam element bending in P planes: P = 1 a plane element
// (6 x 6, EI[0] bends in the x-y plane), P = 2 a space element (12 x 12,
// EI[0] = EIz bends in the x-y plane (v, rz), EI[1] = EIy in the x-z plane
// (w, ry), GJ torsion). EA axial rigidity, L length; with
// axial_force_switch exactly 1 the terms of the axial force P (positive P
// lowers the lateral stiffness) are added.
template <int P>
void BEAMSTIFF(std::span<const double, P> EI, double EA, double GJ, double L, double axial_force,
               std::int32_t axial_force_switch, std::span<double, 36 * P * P> K);
extern template void BEAMSTIFF<1>(std::span<const double, 1>, double, double, double, double, std::int32_t,
                                  std::span<double, 36>);
extern template void BEAMSTIFF<2>(std::span<const double, 2>, double, double, double, double, std::int32_t,
                                  std::span<double, 144>);

// C (m x m) := the Schur complement of the first n - m unknowns of A (n x n,
// overwritten by the elimination, no pivot search). flag := 1 and C all zero
// when a pivot is exactly 0; else flag := 0. Requires n >= m >= 0.
void MATCONDENSE(double* A, double* C, std::int32_t n, std::int32_t m, std::int32_t& flag);

}  // namespace pilecap::stiffness
