// Location of points of the plate's plane in the mesh: for every point of a
// list, the element that contains it and the point's natural coordinates in
// that element, by Newton's method on the element's isoparametric map.
#pragma once

#include <cstdint>
#include <vector>

#include "fecap/shell_element.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// SLABLOCATE(w, m, n, points, elements)
//   n         number of points of the list (nothing happens for n < 1)
//   points    2 x n: in x, y; out for a located point its (xi, eta)
//   elements  n, out: the containing element, 0 when no element holds the point
//   m         the mesh: NNODE, NELEM, element_nodes, node_coords
// Elements are tried in element order; a point on a shared side or corner
// goes to the first element whose Newton iteration converges to natural
// coordinates within [-1, 1] (bounds included, and a rounding of 1e-12
// beyond them, brought onto the boundary), so to one element only,
// whatever the last bits of its coordinates. A
// point that no element holds so is tried again with a tolerance of 1e-6
// in natural coordinates (a point on the boundary of rounded nodes) and
// brought onto the boundary of the first element within it. Each iteration takes the full
// 2 x 2 Newton step; an element is given up for a point only when its map
// is singular there or after 50 iterations. The change of a coordinate is
// tested absolutely while the coordinate's magnitude is below 1, relatively
// above. An element with a node number outside the node table holds no
// point (the checks of the deck diagnose it afterwards). Returns the number
// of points located.
std::int32_t SLABLOCATE(ElementWork& w, const PlateModel& m, std::int32_t n, Mat1<double>& points,
                        Vec1<std::int32_t>& elements);

// A point in an element: the element and the point's natural coordinates.
struct ElementPoint {
    std::int32_t element = 0;
    double xi = 0.0, eta = 0.0;
};
// Every element that holds the point at (xi, eta) of element `own`: `own`
// first, then, when the point lies on its boundary (within 1e-6 in natural
// coordinates: on a side or at a corner), every other element whose
// boundary holds it within the same tolerance, in element order, each with
// the point's natural coordinates brought onto its boundary. A point inside
// `own` gives `own` alone.
std::vector<ElementPoint> elements_at_point(ElementWork& w, const PlateModel& m, std::int32_t own, double xi,
                                            double eta);

}  // namespace pilecap::fecap
