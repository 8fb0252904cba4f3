// Where a pile node stands against a point of a table along the pile.
//
// A node's coordinate is a product of decimal lengths (the head plus k - 1
// increments) that binary doubles hold only to a few ulps, in feet as in
// metres; a table point written on a node (a layer boundary, a depth of a
// soil-movement or distributed-load profile, of a set of factors along depth,
// the end of a length section) would otherwise fall one rounding step to
// either side of the node, one way in English units and the other in SI. So
// every table along a pile meets its nodes by one rule: a node within
// ON_BOUNDARY_FRACTION of its pile's increment of a point counts as on it and
// is taken onto the point, in the frame the table is given in (the vertical
// coordinate or the distance from the head along the pile). The table's own
// rule for a point on a repeated depth or a shared boundary then decides.
#pragma once

#include <cmath>

#include "model/layers.h"

namespace pilecap::model {

inline constexpr double ON_BOUNDARY_FRACTION = 1e-9;

// True when x lies on the point: within ON_BOUNDARY_FRACTION |h| of it, h the
// pile's increment (h = 0: only x equal to the point).
inline bool on_table_point(double x, double point, double h) {
    return std::fabs(x - point) <= ON_BOUNDARY_FRACTION * std::fabs(h);
}

// x taken onto the first of the n points point[0..n-1] it lies on (in any
// order); x itself when it lies on none.
inline double onto_table_point(double x, double h, int n, const double* point) {
    for (int j = 0; j < n; ++j)
        if (on_table_point(x, point[j], h)) return point[j];
    return x;
}

// The same for nodes met in increasing order against points in increasing
// order: `next` (0 before the first node) keeps the first point not below the
// previous node, so a walk down the pile reads each point a few times only.
inline double onto_rising_point(double x, double h, int n, const double* point, int& next) {
    const double near = ON_BOUNDARY_FRACTION * std::fabs(h);
    while (next < n && point[next] < x - near) ++next;
    return next < n && point[next] <= x + near ? point[next] : x;
}

}  // namespace pilecap::model
