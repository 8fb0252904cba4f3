// Laterally loaded pile: the pile as a beam on nonlinear soil springs. A
// pile of a 3D group bends in its two lateral planes (plane y: deflection
// along local y, bending about local z; plane z: along local z, about local
// y), both planes sharing one secant soil modulus per node taken from the
// p-y curve at the resultant deflection; a pile of a 2D group bends in its
// one plane, the p-y curves read at the signed deflection. Both iterate, on
// one finite-difference kernel and one iteration, on the soil moduli (and,
// with nonlinear sections, on the bending stiffness) until the deflections
// settle, then derive the results along the pile. A pile with its own user
// p-y set takes its moduli from PYUSERPILE in the iterations.
#pragma once

#include <cstdint>
#include <span>

#include "model/pile_job.h"
#include "model/pile_nodes.h"
#include "pile/layers.h"

namespace pilecap::pile {

// LLPSOLVE<P>(job, i, y_head, theta, axial_force, torque, shear, moment, status,
//             head_disp_local, to_structure, axial_disp_nodes, axial_force_nodes)
// Lateral solve of pile i over P planes: P = 2 for a pile of a 3D group
// (plane y, then plane z), P = 1 for a pile of a 2D group (plane y).
//   job                 what the evaluation is for (the kind of pass)
//   y_head, theta       per plane: head deflection and head rotation as the
//                       kernel's head rows take it (a fixed head holds the
//                       slope dy/dx, x downward, at -theta); in 3D
//                       (v, -rz) and (w, ry) of the head, in 2D (v, -r)
//   axial_force, torque head axial force (already times axial_load_factor)
//                       and torque (read in 3D only)
//   shear, moment       out per plane: lateral head force and head moment
//                       M = -EI y'' at the head; set only when the iteration
//                       converges
//   status              in/out run status; a p-y lookup beyond its curve sets it
//                       and ends the solve at once (no outputs)
//   head_disp_local     head displacement in pile axes (results only): 3D
//                       (u, v, w, rx, ry, rz), 2D (u, v, r)
//   to_structure        column by column: pile axes to structure axes (3D,
//                       6 x 6), pile-axes forces to the cap origin (2D, 3 x 3)
//   axial_*_nodes       axial movement and force by slot from the axial response
// Initial moduli: in 3D a pile with its own user p-y set takes them from its
// curves at zero deflection, any other k times the depth below the ground;
// in 2D Es = j h for a pile with its own user set, else one p-y evaluation
// at the trial deflections y_head (1 - j / n).
// Failures of the pile (no closure within max_pile_iterations: warning and
// PF_NO_LLP_CLOSURE; section data that leave the head condition or the
// secant stiffness undefined: PF_NO_LLP_CLOSURE) return without outputs; on
// a final or stiffness pass the pile's result rows are then zeroed.
// Final pass (job.pass PASS_FINAL): pile-top results, distributions and
// envelopes; stiffness pass (PASS_STIFFNESS): EquivalentSpringResults.
template <int P>
void LLPSOLVE(const PileJob& job, std::int32_t i, std::span<const double, P> y_head,
              std::span<const double, P> theta, double axial_force, double torque, std::span<double, P> shear,
              std::span<double, P> moment, std::int32_t& status, std::span<const double, 3 * P> head_disp_local,
              std::span<const double, 9 * P * P> to_structure, std::span<const double, NODE_SLOTS> axial_disp_nodes,
              std::span<const double, NODE_SLOTS> axial_force_nodes);

extern template void LLPSOLVE<1>(const PileJob&, std::int32_t, std::span<const double, 1>,
                                 std::span<const double, 1>, double, double, std::span<double, 1>,
                                 std::span<double, 1>, std::int32_t&, std::span<const double, 3>,
                                 std::span<const double, 9>, std::span<const double, NODE_SLOTS>,
                                 std::span<const double, NODE_SLOTS>);
extern template void LLPSOLVE<2>(const PileJob&, std::int32_t, std::span<const double, 2>,
                                 std::span<const double, 2>, double, double, std::span<double, 2>,
                                 std::span<double, 2>, std::int32_t&, std::span<const double, 6>,
                                 std::span<const double, 36>, std::span<const double, NODE_SLOTS>,
                                 std::span<const double, NODE_SLOTS>);

// The soil's movement at the head of pile i (node 1) for the current load
// step, in the pile's lateral axes (s2 is 0 for a pile bending in one
// plane), as its lateral solution takes it: the case's own profile of the
// pile replaces the site-wide one. It is the soil at the cap level that an
// embedded cap carrying the head moves against.
void head_soil_movement(const PileJob& job, std::int32_t i, int planes, double& s1, double& s2);

// LATRESOLVE(i, u, v, w, X, Y, Z): a node displacement in pile axes (u along
// the axis, v along local y, w along local z) in structure axes, from the
// pile's angles theta, beta, alpha.
void LATRESOLVE(std::int32_t i, double u, double v, double w, double& X, double& Y, double& Z);

}  // namespace pilecap::pile
