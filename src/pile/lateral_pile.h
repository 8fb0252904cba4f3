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
#include "pile/layers.h"

namespace pilecap::pile {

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

// LLPSOLVE2D(i, y_head, theta, axial_force, shear, moment, status,
//            head_disp_local, T, axial_disp_nodes, axial_force_nodes)
//   i                   pile index
//   y_head, theta       lateral head displacement and head rotation in pile
//                       axes; a fixed head holds the head slope dy/dx (x
//                       downward) at theta
//   axial_force         head axial force, already times axial_load_factor
//   shear, moment       out: lateral head force V and head moment M = -EI y''
//                       at the head; set only when the iteration converges
//   status              in/out run status; a p-y lookup that sets it ends the
//                       solve at once (no outputs)
//   head_disp_local     3: head displacement in pile axes (axial, lateral,
//                       rotation); results only
//   T                   9, column by column: pile-axes forces to the cap origin
//   axial_*_nodes       NODE_SLOTS each, from AXIALRESP2D
// Initial moduli: Es = j h for a pile with its own user set, else one p-y
// evaluation at the trial deflections y_head (1 - j / n). Failures as
// LLPSOLVE; final pass: TOPENV2D, the 2D record, NODEENV; stiffness pass:
// the plane-y springs.
void LLPSOLVE2D(std::int32_t i, double y_head, double theta, double axial_force, double& shear, double& moment,
                std::int32_t& status, const double* head_disp_local, const double* T, const double* axial_disp_nodes,
                const double* axial_force_nodes);

// While a GatherScope for pile i lives on a thread, the 3D solves of pile i
// on that thread read what they take from the tables and no head
// displacement changes (the initial soil moduli from the default subgrade
// modulus along the pile, the bending stiffness of both planes before any
// secant) once, in the first solve, and the later solves take the same
// values from there. The head stiffness of a pile (twelve solves, one after
// another, with every table unchanged) holds one.
class GatherScope {
public:
    explicit GatherScope(std::int32_t i);
    ~GatherScope();
    GatherScope(const GatherScope&) = delete;
    GatherScope& operator=(const GatherScope&) = delete;
};

// LATRESOLVE(i, u, v, w, X, Y, Z): a node displacement in pile axes (u along
// the axis, v along local y, w along local z) in structure axes, from the
// pile's angles theta, beta, alpha.
void LATRESOLVE(std::int32_t i, double u, double v, double w, double& X, double& Y, double& Z);

}  // namespace pilecap::pile
