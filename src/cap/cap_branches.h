// The start of a 3D point, and the branches of the 3D group solver that have
// routines of their own: the embedded cap (embedded_cap.h), the group
// reduction by the direction of movement, loads and displacements given at a point other
// than the origin (cap_point.h), and the endings of stiffness-estimation,
// target-deflection and pushover points.
#pragma once

#include <cstdint>

#include "cap/cap_solve_work.h"
#include "cap/cap_point.h"
#include "cap/embedded_cap.h"
#include "cap/point_endings.h"
#include "model/cap_load.h"
#include "model/solver_state.h"
#include "py/py_state.h"
#include "cap/layers.h"

namespace pilecap::cap {

// Start of a 3D point, with a rigid or a flexible cap: no pile outcome of an
// earlier point. The driver runs the plate model of a flexible cap after it
// in place of the rigid-cap analysis.
inline void begin_point_3d() { clear_pile_outcomes(); }

// The group factors follow the cap movement: their term joins the tangent
// past GROUP_FACTOR_ITERATIONS iterations of a step, once the movement's
// direction has settled. A cap turning under torsion alone has no lateral
// direction of its own: past PURE_TORSION_ITERATIONS both directions count
// alike and the term leaves the tangent.
inline constexpr std::int32_t GROUP_FACTOR_ITERATIONS = 10;
inline constexpr std::int32_t PURE_TORSION_ITERATIONS = 20;
// Group reduction factors of every pile combined for the direction of the
// cap movement u (and of the load when u has no lateral part).
void REDFACCOMB(const CapVector& u, const CapVector& load, std::int32_t iteration, std::int32_t pure_torsion);
// Derivative of the group's force resultant with the factors recombined at
// every perturbed displacement (6 x 6, out, column by column), by central
// differences with the steps of the pile-head stiffness.
void REDFACSTIFF(double* k_term, const CapVector& u, const CapVector& load, std::int32_t iteration,
                 std::int32_t pure_torsion, std::int32_t& status);

// Endings of estimation and pushover points, 3D (w.n 6) or 2D (w.n 3).
// Final pass and report of a pushover point: load_out, disp_out := the n
// components of load (with cap conditions the load at the origin in
// equilibrium with the piles) and of u, the others zero.
void pushover_ending(const CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                     const CapVector& load);
// Estimation ending of a target-deflection point: the target test, then the
// stiffness pass with the springs of every pile.
void target_ending(const CapSolveWork& w, std::int32_t& status);

}  // namespace pilecap::cap
