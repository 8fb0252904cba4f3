// Laterally loaded pile of a 3D group: the pile as a beam on nonlinear soil
// springs in its two lateral planes (plane y: deflection along local y,
// bending about local z; plane z: along local z, about local y), both planes
// sharing one secant soil modulus per node taken from the p-y curve at the
// resultant deflection. Iterates on the soil moduli (and, with nonlinear
// sections, on the bending stiffness) until the deflections settle, then
// derives the results along the pile.
#pragma once

#include <cstdint>

namespace pilecap {

// LLPSOLVE(i, y_head_y, theta_y, y_head_z, theta_z, axial_force, torque,
//          shear_y, shear_z, moment_y, moment_z, status, head_disp_local,
//          to_structure, axial_disp_nodes, axial_force_nodes)
//   i                   pile index
//   y_head_y, theta_y   plane y: head deflection along local y and head rotation
//   y_head_z, theta_z   plane z: the same along local z
//   axial_force, torque head axial force (already times axial_load_factor) and torque
//   shear_*, moment_*   out: lateral head forces and head moments of both planes;
//                       set only when the iteration converges
//   status              in/out run status; a p-y lookup beyond its curve sets it
//                       and ends the solve at once (no outputs)
//   head_disp_local     6: head displacement in pile axes (results only)
//   to_structure        36, column by column: pile axes to structure axes
//   axial_*_nodes       NODE_SLOTS each: axial movement and force by slot from
//                       the axial response
// Failures of the pile (no closure within max_pile_iterations: warning and
// PF_NO_LLP_CLOSURE; section data that leave the head condition or the
// secant stiffness undefined: PF_NO_LLP_CLOSURE) return without outputs; on
// a final or stiffness pass the pile's result rows are then zeroed.
// Final pass (pass_kind 1): pile-top results, distributions and envelopes;
// stiffness pass (pass_kind 2): EquivalentSpringResults.
void LLPSOLVE(std::int32_t i, double y_head_y, double theta_y, double y_head_z, double theta_z,
              double axial_force, double torque, double& shear_y, double& shear_z, double& moment_y,
              double& moment_z, std::int32_t& status, const double* head_disp_local, const double* to_structure,
              const double* axial_disp_nodes, const double* axial_force_nodes);

// LATRESOLVE(i, u, v, w, X, Y, Z): a node displacement in pile axes (u along
// the axis, v along local y, w along local z) in structure axes, from the
// pile's angles theta, beta, alpha.
void LATRESOLVE(std::int32_t i, double u, double v, double w, double& X, double& Y, double& Z);

}  // namespace pilecap
