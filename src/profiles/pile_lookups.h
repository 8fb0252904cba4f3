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
// every node of every pile solve from the parallel pile loops. Where a node
// stands among the segments is found once by pile_point(); each lookup then
// reads its property at that point, and the form taking (i, p, x) finds the
// point for that one lookup.
#pragma once

#include <cstdint>
#include "profiles/layers.h"

namespace pilecap::profiles {

// Where the coordinate x of pile i lies among the segments of its property
// set p: the distance from the head taken onto a segment end it lies on, the
// segment and side of the interpolation rule (with the segment's length and
// the distance of d below its top) and the segment of the step rule.
// A set outside the table (the cap member's row) has no segment: every lookup
// at its point gives 0.
struct PilePoint {
    enum Where : std::int8_t { Above, Below, Within };
    std::int32_t set = 0;
    double d = 0.0;
    int value_segment = 1;
    Where where = Within;
    double width = 0.0;
    double below_top = 0.0;
    int step_segment = 1;
};
PilePoint pile_point(std::int32_t i, std::int32_t p, double x);

double PILEDIAMAT(const PilePoint& at);   // interpolation, small-diameter fallback
inline double PILEDIAMAT(std::int32_t i, std::int32_t p, double x) { return PILEDIAMAT(pile_point(i, p, x)); }
// Moment of inertia for bending about z (deflection along y); an input
// section given without one takes that of a solid round section of its diameter.
double PILEIZAT(const PilePoint& at);
inline double PILEIZAT(std::int32_t i, std::int32_t p, double x) { return PILEIZAT(pile_point(i, p, x)); }
// Moment of inertia for bending about y (deflection along z), filled in the
// same way as PILEIZAT.
double PILEIYAT(const PilePoint& at);
inline double PILEIYAT(std::int32_t i, std::int32_t p, double x) { return PILEIYAT(pile_point(i, p, x)); }
// Cross-sectional area.
double PILEAREAAT(const PilePoint& at);
inline double PILEAREAAT(std::int32_t i, std::int32_t p, double x) { return PILEAREAAT(pile_point(i, p, x)); }
// Perimeter of the section.
double PILEPERIMAT(const PilePoint& at);
inline double PILEPERIMAT(std::int32_t i, std::int32_t p, double x) { return PILEPERIMAT(pile_point(i, p, x)); }
// Torsional rigidity GJ.
double PILEGJAT(const PilePoint& at);
inline double PILEGJAT(std::int32_t i, std::int32_t p, double x) { return PILEGJAT(pile_point(i, p, x)); }
double PILEEMODAT(const PilePoint& at);   // step rule
inline double PILEEMODAT(std::int32_t i, std::int32_t p, double x) { return PILEEMODAT(pile_point(i, p, x)); }
std::int32_t PILEMCSETZAT(const PilePoint& at);  // step rule
inline std::int32_t PILEMCSETZAT(std::int32_t i, std::int32_t p, double x) { return PILEMCSETZAT(pile_point(i, p, x)); }
std::int32_t PILEMCSETYAT(const PilePoint& at);  // step rule
inline std::int32_t PILEMCSETYAT(std::int32_t i, std::int32_t p, double x) { return PILEMCSETYAT(pile_point(i, p, x)); }
std::int32_t PILEMNFLAGAT(const PilePoint& at);  // step rule
inline std::int32_t PILEMNFLAGAT(std::int32_t i, std::int32_t p, double x) { return PILEMNFLAGAT(pile_point(i, p, x)); }
// Cross section of the segment (0 where the set has none).
std::int32_t PILESECTIONAT(const PilePoint& at);  // step rule
inline std::int32_t PILESECTIONAT(std::int32_t i, std::int32_t p, double x) { return PILESECTIONAT(pile_point(i, p, x)); }
// Moment capacity: in 3D the root of the sum of the squares of the two
// axes' capacities, in 2D the section's single capacity.
double PILEMNAT(const PilePoint& at);
inline double PILEMNAT(std::int32_t i, std::int32_t p, double x) { return PILEMNAT(pile_point(i, p, x)); }
// Shear capacity: in 3D the root of the sum of the squares of the two
// axes' capacities, in 2D the section's single capacity.
double PILEVNAT(const PilePoint& at);
inline double PILEVNAT(std::int32_t i, std::int32_t p, double x) { return PILEVNAT(pile_point(i, p, x)); }
// Moment capacity about z (the section's first moment capacity).
double PILEMNZAT(const PilePoint& at);
inline double PILEMNZAT(std::int32_t i, std::int32_t p, double x) { return PILEMNZAT(pile_point(i, p, x)); }
// Shear capacity along y (3D; the plane of the moment about z): the
// section's first shear capacity as the deck gives it, 0 when it gives none.
double PILEVNYAT(const PilePoint& at);
inline double PILEVNYAT(std::int32_t i, std::int32_t p, double x) { return PILEVNYAT(pile_point(i, p, x)); }
// Moment capacity about y (3D; 0 when the sets are built for 2D).
double PILEMNYAT(const PilePoint& at);
inline double PILEMNYAT(std::int32_t i, std::int32_t p, double x) { return PILEMNYAT(pile_point(i, p, x)); }
// Shear capacity along z (3D; the plane of the moment about y): the
// section's shear capacity about y as the deck gives it, 0 when it gives none.
double PILEVNZAT(const PilePoint& at);
inline double PILEVNZAT(std::int32_t i, std::int32_t p, double x) { return PILEVNZAT(pile_point(i, p, x)); }
// Yield curvature about z, the moment capacity over EI (Mnz / EIz), for a
// section whose moment capacity is specified; 0 for any other section.
double PILEYCURVZAT(const PilePoint& at);
inline double PILEYCURVZAT(std::int32_t i, std::int32_t p, double x) { return PILEYCURVZAT(pile_point(i, p, x)); }
// Yield curvature about y (Mny / EIy, 3D), for a section whose moment
// capacity is specified; 0 for any other section and in 2D.
double PILEYCURVYAT(const PilePoint& at);
inline double PILEYCURVYAT(std::int32_t i, std::int32_t p, double x) { return PILEYCURVYAT(pile_point(i, p, x)); }
double PILEHZAT(const PilePoint& at);     // segment value
inline double PILEHZAT(std::int32_t i, std::int32_t p, double x) { return PILEHZAT(pile_point(i, p, x)); }
double PILEHYAT(const PilePoint& at);     // segment value
inline double PILEHYAT(std::int32_t i, std::int32_t p, double x) { return PILEHYAT(pile_point(i, p, x)); }
std::int32_t PILETAPERAT(const PilePoint& at);   // segment value
inline std::int32_t PILETAPERAT(std::int32_t i, std::int32_t p, double x) { return PILETAPERAT(pile_point(i, p, x)); }
std::int32_t PILENONLINAT(const PilePoint& at);  // segment value
inline std::int32_t PILENONLINAT(std::int32_t i, std::int32_t p, double x) { return PILENONLINAT(pile_point(i, p, x)); }
// Bending stiffness about z: Young's modulus times the inertia of PILEIZAT
// at each segment end, interpolated between them.
double PILEEIZAT(const PilePoint& at);
inline double PILEEIZAT(std::int32_t i, std::int32_t p, double x) { return PILEEIZAT(pile_point(i, p, x)); }
// Bending stiffness about y: Young's modulus times the inertia of PILEIYAT
// at each segment end, interpolated between them.
double PILEEIYAT(const PilePoint& at);
inline double PILEEIYAT(std::int32_t i, std::int32_t p, double x) { return PILEEIYAT(pile_point(i, p, x)); }

}  // namespace pilecap::profiles
