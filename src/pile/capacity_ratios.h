// The capacities that the demand/capacity ratios of a pile bending in two
// planes divide by, plane by plane, and the sections whose moment ratio is
// not checked.
//
// Plane y (deflection along y, moment about z) takes the shear capacity
// along y and the moment capacity about z; plane z the shear capacity along
// z and the moment capacity about y. Each ratio is the sum over the planes
// of |demand| / (capacity x resistance factor). Where the deck gives:
//   shear   both capacities: each plane its own; one: both planes take it
//           (one shear capacity serves a round or nonlinear section); none:
//           the shear ratio is 0 (not checked).
//   moment  both capacities: each plane its own; one, on a round section
//           (round_section): both planes take it; one, on any other section:
//           the moment ratio is 0 and not checked (the other plane's value
//           would overstate an H section's weak axis), and the report says
//           so (moment_ratio_unchecked); none: the moment ratio is 0.
#pragma once

#include <cstdint>

#include "pile/layers.h"

namespace pilecap::pile {

// Capacities of planes y and z a ratio divides by; `checked` false when the
// ratio is not checked (0).
struct PlaneCapacities {
    double plane_y = 0.0;
    double plane_z = 0.0;
    bool checked = false;
};

// Shear capacities along y and z as the deck gives them (0: not given).
PlaneCapacities plane_shear_capacities(double along_y, double along_z);
// Moment capacities about z and y as the deck gives them (0: not given), on
// a round section or not.
PlaneCapacities plane_moment_capacities(double about_z, double about_y, bool round);

// Sum over the planes of |demand| / (capacity x factor); 0 when not checked.
double two_plane_ratio(double demand_y, double demand_z, const PlaneCapacities& c, double factor);

// Cross section `section` of a pile bending in two planes gives one moment
// capacity (at its top or its bottom) and is not round: its moment ratio is
// not checked there.
bool moment_ratio_unchecked(std::int32_t section);

}  // namespace pilecap::pile
