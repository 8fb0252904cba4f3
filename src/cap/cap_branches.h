// Branches of the 3D group solver that have routines of their own: the
// flexible cap, the embedded cap (embedded_cap.h), the group reduction by
// the direction of movement, loads and displacements given at a point other
// than the origin (cap_point.h), and the endings of stiffness-estimation,
// target-deflection and pushover points.
#pragma once

#include <cstdint>

#include "cap/cap_solve_work.h"
#include "cap/cap_point.h"
#include "cap/embedded_cap.h"
#include "cap/point_endings.h"
#include "model/cap_load.h"
#include "cap/layers.h"

namespace pilecap::cap {

// Flexible cap: the plate model of the cap under the cap loads at the
// origin, in place of the rigid-cap analysis (status: a file or deck error
// of the plate model, or a pile's run status). The plate model lies in a
// layer above the cap solver, so the run installs its entry here before the
// analysis; without one a flexible cap ends the point with an internal error.
using SlabRunner = void (*)(const CapVector& load, std::int32_t& status);
extern SlabRunner slab_runner;

// Group reduction factors of every pile combined for the direction of the
// cap movement u (and of the load when u has no lateral part).
void REDFACCOMB(const CapVector& u, const CapVector& load, std::int32_t iteration, std::int32_t pure_torsion);
// Derivative of the group's force resultant with the factors recombined at
// every perturbed displacement (6 x 6, out, column by column), by central
// differences with the steps of the pile-head stiffness.
void REDFACSTIFF(double* k_term, const CapVector& u, const CapVector& du, const CapVector& load,
                 std::int32_t iteration, std::int32_t method_flag, std::int32_t pure_torsion, std::int32_t& status);

// Endings of estimation and pushover points.
// Final pass and report of a pushover point (load_out, disp_out := load, u).
void pushover_ending(const CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                     const CapVector& load);
// Estimation ending of a target-deflection point (target test, then the
// stiffness pass with the springs of every pile); true when the ordinary
// ending (cap table and final pass) follows instead.
bool target_ending(const CapSolveWork& w, std::int32_t& status, const CapVector& load_out, const CapVector& disp_out,
                   const CapVector& load);

}  // namespace pilecap::cap
