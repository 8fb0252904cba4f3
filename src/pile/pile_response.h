// Response of one pile of a 3D group to a displacement of its head.
//
// PILERESP gives the forces the pile exerts on the cap at its head for a
// head displacement; PILESTIFF the 6 x 6 tangent stiffness at the head by
// central differences of PILERESP. Both work in global axes at the pile head:
// the callers move displacements from the cap origin to the head before the
// call and move forces and stiffness back to the origin afterwards.
//
// Vectors are (ux, uy, uz, rx, ry, rz) and (Fx, Fy, Fz, Mx, My, Mz), x
// vertical; K is column by column, K(i, j) at [(j - 1) * 6 + (i - 1)]: the
// change of force i per unit change of displacement j. K is not symmetrised.
//
// Both keep nothing between calls and allocate nothing; they run inside the
// parallel pile loops, one pile per call.
#pragma once

#include <cstdint>
#include "model/pile_job.h"
#include "pile/layers.h"

namespace pilecap::pile {

// PILERESP(job, i, forces, head_disp, status)
//   job        what the evaluation is for: the kind of pass (a final or a
//              stiffness pass stores the pile's results) and whether the
//              axial and torsional heads record their warnings
//   i          pile index, 1..n_piles (n_piles + 1: the embedded-cap member)
//   forces     out, 6: forces and moments on the cap at the head, global axes;
//              all 0 when the status is not 0 after the lateral solution
//   head_disp  in, 6: head displacement in global axes (not changed)
//   status     in/out run status; set by the node layout or the p-y evaluation
void PILERESP(const PileJob& job, std::int32_t i, double* forces, const double* head_disp, std::int32_t& status);

// PILESTIFF(job, i, K, head_disp, step_disp, iteration, method, status)
//   K          out, 36: head stiffness at head_disp
//   step_disp  in, 6: last increment of the cap displacement (read when method != 1)
//   iteration  in: global iteration number (read when method != 1)
//   method     in: 1 fixed steps; otherwise steps from the iteration history
//   status     in/out, handed to each of the twelve PILERESP evaluations and
//              not examined between them
void PILESTIFF(const PileJob& job, std::int32_t i, double* K, const double* head_disp, const double* step_disp,
               std::int32_t iteration, std::int32_t method, std::int32_t& status);

// Step rule of the central differences of the 3D head stiffnesses (also used
// by the embedded-cap stiffness and the stiffness of the direction-dependent
// group factors): translation step h_t and rotation step h_r for the method
// flag, the iteration number and the last cap increment d (6 values, read
// only when method != 1 and iteration > 2). units_system 2 (SI) takes the
// translation step in metres.
void stiffness_steps(std::int32_t units_system, std::int32_t method, std::int32_t iteration, const double* d,
                     double& h_t, double& h_r);

}  // namespace pilecap::pile
