// Branches of the 3D group solver that have routines of their own: the
// flexible cap, the embedded cap, the group reduction by the direction of
// movement, loads and displacements given at a point other than the origin,
// and the endings of stiffness-estimation, target-deflection and pushover
// points.
#pragma once

#include <cstdint>

#include "cap/cap_solve_work.h"
#include "model/cap_load.h"

namespace pilecap {

// Flexible cap: the plate model of the cap under the cap loads at the
// origin, in place of the rigid-cap analysis.
void SLABRUN(CapVector& load);

// Group reduction factors of every pile combined for the direction of the
// cap movement u (and of the load when u has no lateral part).
void REDFACCOMB(const CapVector& u, const CapVector& load, std::int32_t iteration, std::int32_t pure_torsion);
// Stiffness term of the direction-dependent group factors (6 x 6, out).
void REDFACSTIFF(double* k_term, const CapVector& u, const CapVector& du, const CapVector& load,
                 std::int32_t iteration, std::int32_t method_flag, std::int32_t pure_torsion, std::int32_t& status);

// Embedded cap as an equivalent lateral load (force at u, and its stiffness).
void CAPPASSIVE(double* force, const CapVector& u, std::int32_t& status);
void CAPPASSTIFF(double* k, const CapVector& u, const CapVector& du, std::int32_t iteration,
                 std::int32_t method_flag, std::int32_t& status);
// Embedded cap as equivalent lateral springs (force at u, and its stiffness).
void CAPSPFORCE(double* force, const CapVector& u, std::int32_t& status);
void CAPSPSTIFF(double* k, const CapVector& u, const CapVector& du, std::int32_t iteration,
                std::int32_t method_flag, std::int32_t& status);
// The same member in 2D: its force (3, out) on the cap at the origin for the
// cap displacement u (3, in: X, Y, rotation); the 2D solver differentiates it.
void CAPSPFORCE2D(double* force, const double* u, std::int32_t& status);

// Point of definition. Solves the increment of one iteration with the
// conditions given at the point (w.du out); false when the point system is
// not used, in which case the solver solves with the load at the origin.
// singular := 1 when the system cannot be inverted.
bool point_increment(CapSolveWork& w, std::int32_t& singular);
// Writes the point-of-definition block of the cap table and sets `load` to
// the load at the origin in equilibrium with the piles.
void point_table(CapSolveWork& w, CapVector& load, const CapVector& point_xyz);

// Endings of estimation and pushover points.
// Records of a flexibility point whose first step failed.
void estimation_failure_records(const CapSolveWork& w);
// Note of a pushover point whose first step failed.
void pushover_failure_note();
// Records of a converged flexibility point.
void flexibility_point_records(const CapSolveWork& w, const CapVector& load);
// Final pass and report of a pushover point (load_out, disp_out := load, u).
void pushover_ending(CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                     const CapVector& load);
// Ending of a target-deflection point; true when the ordinary ending (cap
// table and final pass) follows.
bool target_ending(CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                   const CapVector& load);

}  // namespace pilecap
