// External loads of the plate in the element right-hand sides, the places
// where loads and springs enter the mesh, and the small vector operations
// of the plate program.
//
// Element vectors hold NEVAB = 6 NNODE values per element, element after
// element: DOF d of element node i of element e at (e - 1) NEVAB + 6 (i - 1)
// + d. Nodal vectors hold six values per node: DOF d of node n at 6 (n - 1)
// + d.
#pragma once

#include <cstdint>
#include <vector>

#include "fecap/plate_model.h"
#include "fecap/shell_element.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// Where a node first enters the mesh: the first element in element order
// that names it and the first position within that element (0, 0 for a
// node that no element names). A nodal load or nodal spring acts once,
// through that place.
struct NodePlace {
    std::int32_t element = 0;
    std::int32_t position = 0;
};
std::vector<NodePlace> first_places(const PlateModel& m);  // [n] for node n, 1..NPOIN

// Record numbers grouped by element: the records k = 1..n whose element is
// e are of(e), in record order (records of element 0 or outside 1..nelem
// belong to no element).
struct ElementBuckets {
    std::vector<std::int32_t> start;    // [e] .. [e + 1] - 1 index `items`
    std::vector<std::int32_t> items;
    std::vector<std::int32_t> of(std::int32_t e) const {
        return {items.begin() + start[static_cast<std::size_t>(e)], items.begin() + start[static_cast<std::size_t>(e) + 1]};
    }
};
template <class ElementOf>
ElementBuckets bucket_by_element(std::int32_t nelem, std::int32_t n, ElementOf element_of);

// One Gauss point of the rule along side `side` (1..4) of element e, whose
// coordinates are in w: the side's element positions (the corner nodes and,
// for NNODE > 4, the mid-side node), their one-dimensional shape values at
// the point xi along the side and the length factor |d(x, y)/dxi|, so that
// the point's weight times the factor integrates along the side's own
// length wherever the element lies.
struct SidePoint {
    std::int32_t positions[3];
    double shape[3];
    std::int32_t count;  // 2 or 3
    double length_factor;
};
SidePoint side_point(const ElementWork& w, std::int32_t nnode, std::int32_t side, double xi);

// SLABLOADVEC: adds the loads scaled by the load factor f = (TCUR - TINI) /
// (TEND - TINI) (1 when TEND = TINI) into s.element_rhs: nodal loads once,
// through the node's first place; distributed loads as the consistent
// load of a load per unit area; concentrated loads by the shape values at
// their point; edge loads, scaled too, by the side's Gauss rule. Scaled
// values below PLATE_LOAD_SKIP in magnitude are skipped (not edge loads). Reads s.TCUR; uses w (Gauss rule set).
//   status  ST_PLATE_NEGATIVE_AREA from the Jacobian of a distributed load
void SLABLOADVEC(const PlateModel& m, PlateSolution& s, ElementWork& w, std::int32_t& status);

// Vector operations; nothing happens for n < 1.
void SLABVECFILL(double* a, std::int32_t n, double value);    // a(1..n) := value
void SLABVECADD(double* a, const double* b, std::int32_t n);  // a(1..n) += b(1..n)
// nodal(6 (n - 1) + d) += element(6 (i - 1) + d, e) for every element
// node; the nodal vector is not cleared first.
void SLABSCATTER(const PlateModel& m, const double* element_vectors, double* nodal);
// Euclidean norms of the translations t (values 1 to 3 of every node) and
// of the rotations r (values 4 to 6) over the first 6 (n / 6) values of v.
void SLABNORMS(const double* v, double& t, double& r, std::int32_t n);

// ----------------------------------------------------------------- template
template <class ElementOf>
ElementBuckets bucket_by_element(std::int32_t nelem, std::int32_t n, ElementOf element_of) {
    ElementBuckets b;
    b.start.assign(static_cast<std::size_t>(nelem > 0 ? nelem : 0) + 2, 0);
    for (std::int32_t k = 1; k <= n; ++k) {
        const std::int32_t e = element_of(k);
        if (e >= 1 && e <= nelem) ++b.start[static_cast<std::size_t>(e) + 1];
    }
    for (std::size_t e = 1; e < b.start.size(); ++e) b.start[e] += b.start[e - 1];
    b.items.assign(static_cast<std::size_t>(b.start.back()), 0);
    std::vector<std::int32_t> fill(b.start.begin(), b.start.end());
    for (std::int32_t k = 1; k <= n; ++k) {
        const std::int32_t e = element_of(k);
        if (e >= 1 && e <= nelem) b.items[static_cast<std::size_t>(fill[static_cast<std::size_t>(e)]++)] = k;
    }
    return b;
}

}  // namespace pilecap::fecap
