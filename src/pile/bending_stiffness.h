// Nonlinear bending stiffness of a pile: the secant stiffness EI = M / phi
// of every real node at its current curvature, from a bilinear moment law
// (elastic up to a specified moment capacity, then constant moment) or from
// the moment-curvature curves of the section interpolated by the axial
// force, with the plastic-hinge flags of the nodes past first yield.
#pragma once

#include <cstdint>

#include "model/single_precision.h"
#include "model/table.h"
#include "model/pile_nodes.h"
#include "pile/layers.h"

namespace pilecap::pile {

// Arrays along a pile: slot s = node j + 4 (head slot 4, tip slot n + 4),
// slots 1-3 and n + 5 .. n + 7 fictitious nodes of the difference scheme.
using SlotArray = Table1<double, NODE_SLOTS>;
using SlotFlags = Table1<std::int32_t, NODE_SLOTS>;

// Curvature below this magnitude counts as zero (single-precision 1e-15).
inline constexpr double TINY_CURVATURE = f32(1e-15f);

// EISECANT(i, axis, axial_force, EI, y, flags): secant bending stiffness of
// every real node of pile i (n increments of length h of its property set)
// at the curvature of the deflections y.
//   axis         0: plane y (bending about local z), 1: plane z (about local y)
//   axial_force  chooses between moment-curvature curves of the section
//   EI           in/out: the caller's stiffness; slots 4..n+4 get the secant
//   flags        out: 1 past first yield (bilinear law, zero-axial-force sets)
//   first_beyond out (when given): the shallowest slot whose curvature lies
//                past an end of a moment-curvature curve, where the section
//                holds that end's moment; left as it is when there is none
// Returns false when the section data leave the secant undefined (a curve
// whose secant would divide by a zero curvature): the node keeps the caller's
// EI and the caller fails the pile.
bool EISECANT(std::int32_t i, std::int32_t axis, double axial_force, SlotArray& EI, const SlotArray& y,
              SlotFlags& flags, std::int32_t* first_beyond = nullptr);

// EISECANT of a pile bending in two planes. A node of a round section whose
// axes carry the same law (and sections not declared nonsymmetric) bends
// about its resultant curvature sqrt(phi_y^2 + phi_z^2): one secant from that
// law for both planes and both hinge flags alike, so the resultant moment
// never passes the capacity whatever the direction of the load. Any other
// node takes each axis's law on its own curvature.
bool EISECANT3D(std::int32_t i, double axial_force, SlotArray& EI_y, SlotArray& EI_z, const SlotArray& y_y,
                const SlotArray& y_z, SlotFlags& flags_y, SlotFlags& flags_z, std::int32_t* first_beyond = nullptr);

// A cross section round by its shape: a circular pipe or an AISC shape
// flagged circular (elastic), or a round nonlinear section (a solid or
// hollow round shaft, a cased shaft, a steel pipe). False for a section
// number outside the table.
bool round_section(std::int32_t section);

// EIZEROAXIAL(mset, phi, EI, flag): secant stiffness and hinge flag of one
// node from a bilinear moment-curvature set at zero axial force. Past the
// last point of a curve it reads (or, with nonsymmetric sections, below the
// first) the section holds the plateau's moment and `beyond` (when given) is
// set, as past the end of any other curve. Returns false (EI, flag
// unchanged) when the yield data would need a division by a zero curvature.
bool EIZEROAXIAL(std::int32_t mset, double phi, double& EI, std::int32_t& flag, bool* beyond = nullptr);

// Secant M / phi of curve c of set mset at curvature phi (EI when the curve
// has no points). Past the last point, or below a first point of negative
// curvature, the section holds that end's moment (M(end) / phi) and `beyond`
// is set. Returns false when the curve's points would need a division by a
// zero curvature.
bool mphi_secant(std::int32_t mset, std::int32_t c, double phi, double EI, double& secant, bool* beyond = nullptr);

}  // namespace pilecap::pile
