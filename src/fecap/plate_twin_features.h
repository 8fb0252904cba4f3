// What the rigid cap applies in every iteration, applied to the plate of a
// flexible cap at the same point of its iterations, so that a very stiff
// plate gives what its rigid twin gives: the group reduction factors
// combined by the direction of movement (group reduction options 1 to 4)
// and the lateral resistance of an embedded cap.
//
// Both read the plate's movement as a rigid cap's movement at the origin:
// the rigid-body motion (three translations, three rotations, group axes)
// that fits the translations of the plate's nodes best in the least-squares
// sense, each node weighted by its share of the plan's area. A plate that
// moves as a rigid body gives exactly that motion.
//
// The embedded cap's force at the origin reaches the plate's nodes in
// proportion to the same weights, through the transpose of the fit (nodal
// forces statically equivalent to it, growing linearly across the plan for
// its moments). Its tangent is lumped: each node takes its share of the
// cap's translational stiffness on its own translations; the state is
// judged by its balance, which the lumping does not change.
#pragma once

#include <array>
#include <cstdint>

#include "fecap/plate_model.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// The features of the run's analysis point on the plate model m (its mesh
// read and its piles located): which of them apply, the point's cap load
// (cap_load at the origin) and the fit's weights and matrix. A plate
// without piles of the run takes none.
void prepare_cap_features(PlateModel& m);

// The plate's movement as a rigid cap's at the origin, group axes (ux
// vertical, uy, uz, rx, ry, rz), from nodal values u (NDOFN x NPOIN, plate
// axes); all 0 where the fit's matrix is singular.
std::array<double, 6> plate_movement(const PlateModel& m, const double* u);

// Before the piles are evaluated at ASDIS + TSDIS: the group factors
// combined for the plate's movement there (the rigid cap's REDFACCOMB with
// iteration ITER + 1 of the step).
void cap_features_before_piles(const PlateModel& m, const PlateSolution& s);

// After SLABSTIFF has evaluated the piles at ASDIS + TSDIS: the embedded
// cap's force there on the element right-hand sides and its lumped tangent
// on the element matrices, each node through its first place.
//   status  a run status of the cap's resistance (its member's layout)
void cap_features_after_piles(PlateModel& m, PlateSolution& s, std::int32_t& status);

// At the converged displacements ASDIS, before the outcome lines: the group
// factors combined for the plate's movement there (those of the final pass
// of the piles) and their table, as on the rigid cap.
void plate_factor_table(const PlateModel& m, const PlateSolution& s);

// After the outcome lines, before the final pass: the embedded cap's force
// at ASDIS (the piles evaluated there first) and its passive-resistance
// table, as on the rigid cap.
//   status  the run status of that evaluation
void plate_passive_table(PlateModel& m, const PlateSolution& s, std::int32_t& status);

}  // namespace pilecap::fecap
