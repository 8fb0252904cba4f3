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
// The lookups only read shared tables and allocate nothing; they are called at
// every node of every pile solve from the parallel pile loops.
#pragma once

#include <cstdint>
#include "profiles/layers.h"

namespace pilecap::profiles {

double PILEDIAMAT(std::int32_t i, std::int32_t p, double x);   // interpolation, small-diameter fallback
double PILEIZAT(std::int32_t i, std::int32_t p, double x);
double PILEIYAT(std::int32_t i, std::int32_t p, double x);
double PILEAREAAT(std::int32_t i, std::int32_t p, double x);
double PILEPERIMAT(std::int32_t i, std::int32_t p, double x);
double PILEGJAT(std::int32_t i, std::int32_t p, double x);
double PILEEMODAT(std::int32_t i, std::int32_t p, double x);   // step rule
std::int32_t PILEMCSETZAT(std::int32_t i, std::int32_t p, double x);  // step rule
std::int32_t PILEMCSETYAT(std::int32_t i, std::int32_t p, double x);  // step rule
std::int32_t PILEMNFLAGAT(std::int32_t i, std::int32_t p, double x);  // step rule
double PILEMNAT(std::int32_t i, std::int32_t p, double x);
double PILEVNAT(std::int32_t i, std::int32_t p, double x);
double PILEMNZAT(std::int32_t i, std::int32_t p, double x);
double PILEVNYAT(std::int32_t i, std::int32_t p, double x);
double PILEMNYAT(std::int32_t i, std::int32_t p, double x);
double PILEVNZAT(std::int32_t i, std::int32_t p, double x);
double PILEYCURVZAT(std::int32_t i, std::int32_t p, double x);
double PILEYCURVYAT(std::int32_t i, std::int32_t p, double x);
double PILEHZAT(std::int32_t i, std::int32_t p, double x);     // segment value
double PILEHYAT(std::int32_t i, std::int32_t p, double x);     // segment value
std::int32_t PILETAPERAT(std::int32_t i, std::int32_t p, double x);   // segment value
std::int32_t PILENONLINAT(std::int32_t i, std::int32_t p, double x);  // segment value
double PILEEIZAT(std::int32_t i, std::int32_t p, double x);
double PILEEIYAT(std::int32_t i, std::int32_t p, double x);

}  // namespace pilecap::profiles
