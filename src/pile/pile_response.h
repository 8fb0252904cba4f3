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
#include "model/single_precision.h"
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

// PILESTIFF(job, i, K, head_disp, status)
//   K          out, 36: head stiffness at head_disp, over the steps of
//              stiffness_steps sized to head_disp
//   status     in/out, handed to each of the twelve PILERESP evaluations and
//              not examined between them
void PILESTIFF(const PileJob& job, std::int32_t i, double* K, const double* head_disp, std::int32_t& status);

// Step rule of the central differences of the 3D head stiffnesses (also used
// by the embedded-cap stiffness, the stiffness of the direction-dependent
// group factors and the flexible cap's pile springs): steps sized to the
// state differenced about, `state` (6 values: three translations, three
// rotations), a hundred-thousandth of the length of its translation and of
// its rotation, never below the 2D group's own steps. A pile's head forces
// carry a relative rounding of about 1e-10 (a beam of a hundred nodes or more
// solved to a tolerance): a step of the order of the square root of that,
// relative to the state, keeps the rounding and the truncation of the
// quotient both near 1e-5 of the tangent. units_system 2 (SI) takes the
// translation floor in metres. step receives the six steps.
// With `tight`, a component of the state nearer zero than its step takes a
// step of its own size, not below a millionth of the step: where a
// component is nil by symmetry and the resistance grows faster than
// linearly from zero (the cube-root law of soft clay), the quotient over the
// whole step is the secant, too soft to settle at zero, and the cap
// iterations alternate about it.
void stiffness_steps(std::int32_t units_system, const double* state, bool tight, double* step);

// The quotient of a difference over a step where one side's evaluation
// failed: from the side that evaluates and the state itself, (plus - at) /
// step or (at - minus) / step; the central quotient where both evaluate; 0
// where neither does (the failure then stands).
inline double one_sided_quotient(double plus, double minus, double at, double step, bool plus_ok, bool minus_ok) {
    if (plus_ok && minus_ok) return (plus - minus) / step * 0.5;
    if (plus_ok) return (plus - at) / step;
    if (minus_ok) return (at - minus) / step;
    return 0.0;
}

// The floors of the step rule and of the 2D group's differences (single-
// precision values widened: the last bits reach the printed results), and
// the steps' size relative to the state.
inline constexpr double DIFFERENCE_STEP_IN = model::f32(1e-5f);
inline constexpr double DIFFERENCE_STEP_M = DIFFERENCE_STEP_IN * 0.0254;  // the inch step, exactly
inline constexpr double DIFFERENCE_STEP_RAD = DIFFERENCE_STEP_IN * model::f32(0.001f);
inline constexpr double DIFFERENCE_STEP_RELATIVE = 1e-5;
// The share of a measure below which what the pile solutions give is
// rounding: a difference step over the step it tightens (a tight step is
// the component's own size where that is below the step, but at least this
// share of it), and, on the cap, a merit over the step's force scale, a
// pivot or a coupling of the tangent over the stiffness of its kind, a
// growth of the unbalance along a movement over the stiffness along it.
// Neither the steps nor the tests ask for more than the piles can give.
inline constexpr double ROUNDING = 1e-6;

}  // namespace pilecap::pile
