// Tangent matrices and out-of-balance forces of the plate elements in one
// equilibrium iteration, with the linear springs of the deck and the piles
// as nonlinear springs.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "fecap/plate_model.h"
#include "fecap/shell_element.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// Stress matrices of one element as the stress output reads them back: the
// plate and membrane D B matrices of Gauss points 1..9 and the points'
// coordinates (only the first NGAUS^2 points and the columns of the
// element's nodes are used).
struct StressRecord {
    std::array<double, 5 * 27 * 9> gauss_db_plate{};
    std::array<double, 3 * 18 * 9> gauss_db_membrane{};
    std::array<double, 2 * 9> gauss_coords{};
};

// Turning a six-vector from group axes (x vertical) into plate axes and
// back: P = T G, G = T' P, with T(1,3) = T(2,2) = T(4,6) = T(5,5) = 1 and
// T(3,1) = T(6,4) = -1, so G = (-P3, P2, P1, -P6, P5, P4).
std::array<double, 36> plate_axes_T();
std::array<double, 36> plate_axes_Tt();  // its transpose

// The pile springs of one iteration: for pile point k, the plate-axis
// displacement D at its point, the same in group axes G, the pile's
// stiffness in plate axes Kp = T Kg T' (with W = T Kg kept for the debug
// trace) and its force on the plate Fp = T Fg, all 6 x 6 column by column.
struct PileSpring {
    std::array<double, 6> D{}, G{};
    std::array<double, 36> W{}, Kp{};
    std::array<double, 6> Fp{};
};

// Evaluates every pile spring whose point lies in an element at the total
// displacement u (NDOFN x NPOIN) in one parallel pass over the piles
// (PILESTIFF with plain steps and PILERESP through the group sums' pile
// seam); the numbers do not depend on the thread count.
//   status  the first non-zero run status of the piles in pile order
std::vector<PileSpring> pile_springs(const PlateModel& m, const double* u, std::int32_t& status);

// SLABSTIFF: for every element in element order its tangent matrix into
// s.element_matrices (row by row) and, into s.element_rhs (cleared by the
// caller), minus its internal forces at u = ASDIS + TSDIS, minus the forces
// of the nodal, distributed, concentrated and edge springs, plus the pile
// forces when pile_coupling > 0; each element's stress matrices go to
// `stresses` (one record per element). Nodal springs act once, through the
// first element that names their node; each pile spring is lumped on the
// 6 x 6 diagonal blocks of its element's nodes by the shape values at its
// point. Debug records go to the plate debug file.
//   status  ST_PLATE_NEGATIVE_AREA (element or distributed spring
//           Jacobian) or the run status of a pile evaluation
void SLABSTIFF(const PlateModel& m, PlateSolution& s, ElementWork& w, std::vector<StressRecord>& stresses,
               std::int32_t& status);

}  // namespace pilecap::fecap
