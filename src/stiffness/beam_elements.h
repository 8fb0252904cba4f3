// Beam element matrices and static condensation for the beam-on-springs
// pile models. Pure functions of their arguments; any thread may call them.
//
// Matrices are double, column by column: (i, j) of an n x n matrix at
// [(i - 1) + n (j - 1)]. Element degrees of freedom, first node then second:
// 2D (u, v, r) per node; 3D (u, v, w, twist, ry, rz) per node.
#pragma once

#include <cstdint>
#include "stiffness/layers.h"

namespace pilecap::stiffness {

// 6 x 6 stiffness of a plane beam element of bending stiffness EI, axial
// rigidity EA and length L; with axial_force_switch exactly 1 the terms of
// the axial force P (positive P lowers the lateral stiffness) are added.
void BEAMSTIFF2D(double EI, double EA, double L, double P, std::int32_t axial_force_switch, double* K);

// 12 x 12 stiffness of a space beam element: EIz bends in the x-y plane (v,
// rz), EIy in the x-z plane (w, ry), EA axial, GJ torsion, length L, axial
// force P as for BEAMSTIFF2D.
void BEAMSTIFF(double EIz, double EIy, double EA, double GJ, double L, double P, std::int32_t axial_force_switch,
               double* K);

// C (m x m) := the Schur complement of the first n - m unknowns of A (n x n,
// overwritten by the elimination, no pivot search). flag := 1 and C all zero
// when a pivot is exactly 0; else flag := 0. Requires n >= m >= 0.
void MATCONDENSE(double* A, double* C, std::int32_t n, std::int32_t m, std::int32_t& flag);

}  // namespace pilecap::stiffness
