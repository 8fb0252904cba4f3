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
// back: P = T G, G = T' P. Plate x = group z, plate y = group y, plate z =
// minus group x. The plate's two bending rotations are the slopes of its
// deflection w = -ux: theta1 = dw/dx takes -ry, theta2 = dw/dy takes +rz
// (a rigid cap's ux = ux0 - rz y + ry z); the in-plane rotation about the
// plate's z takes -rx. So T(1,3) = T(2,2) = T(5,6) = 1, T(3,1) = T(4,5) =
// T(6,4) = -1 and G = (-P3, P2, P1, -P6, -P4, P5).
std::array<double, 36> plate_axes_T();
std::array<double, 36> plate_axes_Tt();  // its transpose

// The rigid link from pile point k in the plate's plane (the cap's origin
// level, x = 0) down to the pile's head at cor_x (0 for a point that names
// no pile of the run): head forces act on the point as F = L Fh, and the
// head moves as h = L' G (uy + rz x, uz - ry x), so a pile whose head lies
// below the plate meets the plate as it meets a rigid cap. 6 x 6, column
// by column.
std::array<double, 36> pile_head_link(std::int32_t k);

// How the six plate-axis values at a pile point follow from the values of
// the nodes of an element that holds the point: D = A U(e). Rows 1 to 5
// (u, v, w and the two slopes) interpolate the nodal values with the
// shape functions; row 6 is the plate's in-plane rotation at the point,
// (dv/dx - du/dy) / 2, so that a pile's torsional spring resists the twist
// of the plate (the drilling freedom of the nodes carries no pile term).
// Each row lists its non-zero terms as (element DOF 1..NEVAB, weight).
struct PointShare {
    std::int32_t element = 0;
    std::array<std::int32_t, 6> count{};
    std::array<std::array<std::pair<std::int32_t, double>, 18>, 6> terms{};
};
// A pile point and every element that holds it: the element it was
// located in alone for a point inside it; for a point on a side or at a
// corner, every element that shares it. The plate's values at the point
// are the mean over these elements (the in-plane rotation jumps across
// element sides; the other five values are the same from every side), so
// a point on a side or a corner reads the same twist whatever element the
// mesh's numbering made its first.
struct PilePoint {
    std::int32_t element = 0;         // the element the point was located in (0: none)
    std::vector<PointShare> shares;   // `element` first
};

// The interpolation of pile point k (located in its element) in every
// element that holds it.
//   status  ST_PLATE_NEGATIVE_AREA when an element's Jacobian at the
//           point is not positive
PilePoint pile_point(const PlateModel& m, std::int32_t k, std::int32_t& status);
// The values A U(e) of one element's share, u the nodal values (NDOFN x NPOIN).
std::array<double, 6> share_values(const PlateModel& m, const PointShare& a, const double* u);
// D at the pile point: the mean of share_values over its elements.
std::array<double, 6> pile_point_values(const PlateModel& m, const PilePoint& p, const double* u);

// The pile springs of one iteration: for pile point k, the plate-axis
// displacement D at its point, the same in group axes G, the pile's head
// displacement H = L' G, its stiffness in plate axes Kp = T L Kg L' T' and
// its force on the plate Fp = T L Fg (Kg, Fg at the head), 6 x 6 column by
// column.
struct PileSpring {
    PilePoint at;
    std::array<double, 6> D{}, G{}, H{};
    std::array<double, 36> Kp{};
    std::array<double, 6> Fp{};
    std::array<double, 6> Fg{};  // the pile's forces at its head, group axes
};

// Evaluates every pile spring whose point lies in an element at the total
// displacement u (NDOFN x NPOIN) in one parallel pass over the piles
// (PILESTIFF and PILERESP through the group sums' pile
// seam); the numbers do not depend on the thread count.
//   tight_steps  the tangents take the tight difference steps
//                (pile::stiffness_steps)
//   status  the first non-zero run status of the piles in pile order
std::vector<PileSpring> pile_springs(const PlateModel& m, const double* u, bool tight_steps, std::int32_t& status);

// SLABSTIFF: for every element in element order its tangent matrix into
// s.element_matrices (row by row) and, into s.element_rhs (cleared by the
// caller), minus its internal forces at u = ASDIS + TSDIS, minus the forces
// of the nodal, distributed, concentrated and edge springs, plus the pile
// forces when pile_coupling > 0; each element's stress matrices go to
// `stresses` (one record per element). Nodal springs act once, through the
// first element that names their node. A pile spring acts through each
// of the n elements that hold its point (PilePoint), with a share 1/n of
// its force and stiffness on that element's own values A D: element e adds
// A_e' (Fp + Kp (A_e u - D)) / n to its right-hand side and -A_e' Kp A_e / n
// to its matrix. The plate so receives the pile's force Fp whole (the
// shares' corrections cancel in every rigid motion of the plate), the
// tangent stays symmetric and within the elements, and for a linear pile
// the force is the tangent times the displacement (K u = F holds).
//   status  ST_PLATE_NEGATIVE_AREA (element or distributed spring
//           Jacobian) or the run status of a pile evaluation
//   tangents  where given, the first pile tangents met are kept in it, and
//             a share of them is added to every later pile tangent while
//             its share is above nil (piles on the plateaus of their
//             curves, the plate free to move along them); it receives the
//             sizes of the piles' head forces and moments at the state,
//             and the largest stiffness of their tangents together
// The six rigid movements of the plate about its origin, in plate axes:
// the translations u, v, w, then the rotations whose slopes are dw/dx = 1
// and dw/dy = 1 (w = x, w = y) and the in-plane rotation (u = -y, v = x,
// the drilling freedoms, held by springs of their own, left at rest); each
// a nodal vector NDOFN x NPOIN. A rigid movement strains no element.
using RigidModes = std::array<std::vector<double>, 6>;
RigidModes rigid_modes(const PlateModel& m);

struct PileTangents {
    std::vector<std::array<double, 36>> first;  // Kp of each pile at the first assembly
    // Where given, the piles' tangents are condensed onto these movements.
    const RigidModes* modes = nullptr;
    // The piles' tangents (no share added) on the six rigid movements of
    // the plate, resisting positive: minus the sum over the piles of
    // B' Kp B, B the pile point's movement under each rigid movement;
    // 6 x 6, column by column.
    std::array<double, 36> rigid{};
    bool have = false;
    double share = 0.0;
    double head_forces = 0.0;   // sum over the piles of |head force|
    double head_moments = 0.0;  // sum over the piles of |head moment|
    // The piles' head tangents together (no share added), group axes: the
    // largest over the translations, and over the rotations, of the sum
    // over the piles of the tangent's diagonal term.
    double stiffness_translation = 0.0;
    double stiffness_rotation = 0.0;
    // The plate's iterations called for the tight difference steps (an
    // alternation, or a correction carrying a component past zero): a pile
    // head component nearer zero than its step takes a step of its own size.
    bool tight_steps = false;
};
void SLABSTIFF(const PlateModel& m, PlateSolution& s, ElementWork& w, std::vector<StressRecord>& stresses,
               std::int32_t& status, PileTangents* tangents = nullptr);

}  // namespace pilecap::fecap
