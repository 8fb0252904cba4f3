// Pile property lookups: one section property of pile i (property set p) at
// the coordinate x (same axis and units as head_depth), read from the segment
// tables of the property set. The distance from the pile head d = x -
// head_depth(i) selects the segment:
//  - interpolation rule: above the first segment the top value of segment 1,
//    below the last the bottom value of segment n, else linear along the first
//    segment j whose bottom is at or below d (a shared boundary of j and j+1
//    gives the bottom value of j);
//  - step rule: the first segment j whose successor's top lies below d (the
//    top after the last segment is the sentinel 1.2 x length), so a shared
//    boundary gives segment j+1;
//  - segment-value rule: the segment of the interpolation rule, its single value.
// A node of the pile on the top or bottom of a segment (within a billionth of
// the set's increment, model/node_points.h) is taken onto it before the
// rules decide, so a node on a shared boundary gets the upper segment's
// bottom value by the interpolation rule and the lower segment by the step
// rule in English and SI units alike.
// The lookups only read shared tables and allocate nothing; they are called at
// every node of every pile solve from the parallel pile loops.
#pragma once

#include <cstdint>
#include "profiles/layers.h"

namespace pilecap::profiles {

double PILEDIAMAT(std::int32_t i, std::int32_t p, double x);   // interpolation, small-diameter fallback
// Moment of inertia for bending about z (deflection along y); an input
// section given without one takes that of a solid round section of its diameter.
double PILEIZAT(std::int32_t i, std::int32_t p, double x);
// Moment of inertia for bending about y (deflection along z), filled in the
// same way as PILEIZAT.
double PILEIYAT(std::int32_t i, std::int32_t p, double x);
// Cross-sectional area.
double PILEAREAAT(std::int32_t i, std::int32_t p, double x);
// Perimeter of the section.
double PILEPERIMAT(std::int32_t i, std::int32_t p, double x);
// Torsional rigidity GJ.
double PILEGJAT(std::int32_t i, std::int32_t p, double x);
double PILEEMODAT(std::int32_t i, std::int32_t p, double x);   // step rule
std::int32_t PILEMCSETZAT(std::int32_t i, std::int32_t p, double x);  // step rule
std::int32_t PILEMCSETYAT(std::int32_t i, std::int32_t p, double x);  // step rule
std::int32_t PILEMNFLAGAT(std::int32_t i, std::int32_t p, double x);  // step rule
// Cross section of the segment (0 where the set has none).
std::int32_t PILESECTIONAT(std::int32_t i, std::int32_t p, double x);  // step rule
// Moment capacity: in 3D the root of the sum of the squares of the two
// axes' capacities, in 2D the section's single capacity.
double PILEMNAT(std::int32_t i, std::int32_t p, double x);
// Shear capacity: in 3D the root of the sum of the squares of the two
// axes' capacities, in 2D the section's single capacity.
double PILEVNAT(std::int32_t i, std::int32_t p, double x);
// Moment capacity about z (the section's first moment capacity).
double PILEMNZAT(std::int32_t i, std::int32_t p, double x);
// Shear capacity along y: not filled from the input, so 0 for every set.
double PILEVNYAT(std::int32_t i, std::int32_t p, double x);
// Moment capacity about y (3D; 0 when the sets are built for 2D).
double PILEMNYAT(std::int32_t i, std::int32_t p, double x);
// Shear capacity along z: not filled from the input, so 0 for every set.
double PILEVNZAT(std::int32_t i, std::int32_t p, double x);
// Yield curvature about z, the moment capacity over EI (Mnz / EIz), for a
// section whose moment capacity is specified; 0 for any other section.
double PILEYCURVZAT(std::int32_t i, std::int32_t p, double x);
// Yield curvature about y (Mny / EIy, 3D), for a section whose moment
// capacity is specified; 0 for any other section and in 2D.
double PILEYCURVYAT(std::int32_t i, std::int32_t p, double x);
double PILEHZAT(std::int32_t i, std::int32_t p, double x);     // segment value
double PILEHYAT(std::int32_t i, std::int32_t p, double x);     // segment value
std::int32_t PILETAPERAT(std::int32_t i, std::int32_t p, double x);   // segment value
std::int32_t PILENONLINAT(std::int32_t i, std::int32_t p, double x);  // segment value
// Bending stiffness about z: Young's modulus times the inertia of PILEIZAT
// at each segment end, interpolated between them.
double PILEEIZAT(std::int32_t i, std::int32_t p, double x);
// Bending stiffness about y: Young's modulus times the inertia of PILEIYAT
// at each segment end, interpolated between them.
double PILEEIYAT(std::int32_t i, std::int32_t p, double x);

}  // namespace pilecap::profiles
