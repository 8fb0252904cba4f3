// Transformation matrices of one pile: between the cap origin and the pile
// head (offset T and its transpose Tt) and between global and pile axes
// (rotation R and its transpose Rt).
//
// Axes: x vertical (downward), y and z horizontal; 3D vectors are
// (Fx, Fy, Fz, Mx, My, Mz) or (ux, uy, uz, rx, ry, rz), 2D vectors
// (x, y, rotation about z). In pile axes component 1 runs along the pile axis.
// Matrices are double, column by column: (i, j) at [(i - 1) + (j - 1) * order].
//
// How the callers combine them:
//   pile-head displacement, global axes = Tt * cap displacement at the origin
//   pile-head displacement, pile axes   = Rt * pile-head displacement, global axes
//   pile-head forces, global axes       = R  * pile-head forces, pile axes
//   resultant at the cap origin         = T  * pile-head forces, global axes
//   pile stiffness K at the cap origin  = T * R * K * Rt * Tt
#pragma once

#include <cstdint>
#include <span>

#include "model/layers.h"

namespace pilecap::model {

// Head position (from the cap origin) and angles (radians) of a 3D pile:
// beta from the horizontal plane (pi/2 vertical), alpha the batter direction
// from +y towards +z, theta the turn of the section about the pile axis.
struct PileGeometry3D {
    double cor_x = 0.0;
    double cor_y = 0.0;
    double cor_z = 0.0;
    double alpha = 0.0;
    double beta = 0.0;
    double theta = 0.0;
};

// Head position and batter of a 2D pile: head_depth vertical, head_x
// horizontal, slope from the vertical (radians, positive towards +y).
struct PileGeometry2D {
    double head_depth = 0.0;
    double head_x = 0.0;
    double slope = 0.0;
};

// The four 6 x 6 matrices of a 3D pile with the given geometry.
void pile_transform_3d(const PileGeometry3D& g, double* T, double* Tt, double* R, double* Rt);
// The four 3 x 3 matrices of a 2D pile with the given geometry.
void pile_transform_2d(const PileGeometry2D& g, double* T, double* R, double* Tt, double* Rt);

// The matrices of pile `pile` from its row of the pile table, P = 2 in 3D
// (6 x 6; pile 1..n_piles, or n_piles + 1 for the embedded cap member), P = 1
// in 2D (3 x 3; pile 1..n_piles). Every element is set.
template <int P>
void PILETRANSF(std::int32_t pile, std::span<double, 9 * P * P> T, std::span<double, 9 * P * P> Tt,
                std::span<double, 9 * P * P> R, std::span<double, 9 * P * P> Rt);
extern template void PILETRANSF<1>(std::int32_t, std::span<double, 9>, std::span<double, 9>, std::span<double, 9>,
                                   std::span<double, 9>);
extern template void PILETRANSF<2>(std::int32_t, std::span<double, 36>, std::span<double, 36>,
                                   std::span<double, 36>, std::span<double, 36>);

}  // namespace pilecap::model
