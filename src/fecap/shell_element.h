// The flat-shell element of the plate model: an isoparametric quadrilateral
// of 4, 8 or 9 nodes with six degrees of freedom per node (u, v in the
// plane; w normal; rotations in the x-z and y-z planes; drilling rotation),
// superposing a plane-stress membrane, a Mindlin plate (bending and
// transverse shear) and a drilling spring.
//
// Every routine works on one ElementWork, which always describes the current
// element and the current point: each routine overwrites the fields it
// fills. Element node order: corners counter-clockwise from (-1, -1), then
// the mid-side nodes from the side 1-2 on, then the centre.
#pragma once

#include <array>
#include <cstdint>

#include "fecap/plate_model.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

struct ElementWork {
    // Two-dimensional fields column by column: (r, c) at [(c - 1) * rows + (r - 1)].
    std::array<double, 2 * 9> elem_coords{};   // x, y of the element's nodes
    std::array<double, 9> shape{};             // N1..N9 at the current point
    std::array<double, 2 * 9> local_deriv{};   // dNi/dxi (row 1), dNi/deta (row 2)
    std::array<double, 2 * 9> cart_deriv{};    // dNi/dx (row 1), dNi/dy (row 2)
    std::array<double, 2 * 9> gauss_coords{};  // x, y of Gauss point k
    std::array<double, 3> gauss_pos{}, gauss_weight{};
    std::array<double, 3 * 3> d_membrane{};
    std::array<double, 5 * 5> d_plate{};
    std::array<double, 3 * 27> b_membrane{}, db_membrane{};
    std::array<double, 5 * 27> b_plate{}, db_plate{};
    std::array<double, 5 * 27 * 9> gauss_db_plate{};     // (r, c, k) at [(k - 1) * 135 + (c - 1) * 5 + r - 1]
    std::array<double, 3 * 18 * 9> gauss_db_membrane{};  // (r, c, k) at [(k - 1) * 54 + (c - 1) * 3 + r - 1]
};

// SLABSHAPE: shape values and their derivatives in natural coordinates at
// (s, t) for a node count of 4, 8 or 9; any other count writes nothing.
void SLABSHAPE(ElementWork& w, double s, double t, std::int32_t nnode);

// JACOB2: at Gauss point number k (1..9), from elem_coords, shape and
// local_deriv of nnode nodes: writes column k of gauss_coords, the
// determinant det and cart_deriv.
//   element  element number, printed in the message
//   status   set to ST_PLATE_NEGATIVE_AREA when det is not greater than 0,
//            after the message on the plate listing; cart_deriv is then
//            not written
void JACOB2(ElementWork& w, std::int32_t nnode, std::int32_t element, double& det, std::int32_t k,
            std::int32_t& status);

// SLABGAUSS: abscissae and weights of the Gauss-Legendre rule of ngaus
// (1..3) points, single-precision constants widened to double.
void SLABGAUSS(ElementWork& w, std::int32_t ngaus);

// Elasticity matrices of material m (1..NMATS of props: E, nu, t).
// SLABMEMBD: d_membrane, 3 x 3, plane stress.
void SLABMEMBD(ElementWork& w, std::int32_t m, const Mat1<double>& props);
// SLABPLATED: d_plate, 5 x 5: bending rigidity E t^3 / (12 (1 - nu^2)) in
// rows 1 to 3, shear rigidity G t / 1.2 in rows 4 and 5.
void SLABPLATED(ElementWork& w, std::int32_t m, const Mat1<double>& props);

// Strain matrices from cart_deriv (and shape for the plate) of nnode nodes,
// and their products with the elasticity matrices.
void SLABMEMBB(ElementWork& w, std::int32_t nnode);    // b_membrane, 3 x 2 nnode (u, v of each node)
void SLABPLATEB(ElementWork& w, std::int32_t nnode);   // b_plate, 5 x 3 nnode (w, two rotations of each node)
void SLABMEMBDB(ElementWork& w, std::int32_t nnode);   // db_membrane := d_membrane . b_membrane
void SLABPLATEDB(ElementWork& w, std::int32_t nnode);  // db_plate := d_plate . b_plate

// Copies the coordinates of element e's nodes into elem_coords.
void load_element_coords(ElementWork& w, const PlateModel& m, std::int32_t e);

// Stiffness matrix of element e (NEVAB x NEVAB, row by row: (r, c) at
// [(r - 1) * NEVAB + (c - 1)]), with the stress matrices of its
// NGAUS x NGAUS Gauss points left in gauss_db_plate, gauss_db_membrane and
// gauss_coords. The drilling stiffness of node i is shape(i) at the last
// Gauss point times the shear modulus times the polar moment of the area
// about the element's centre, divided by the thickness. The Gauss rule
// must be set (SLABGAUSS). status: as JACOB2.
void element_stiffness(ElementWork& w, const PlateModel& m, std::int32_t e, double* K, std::int32_t& status);

}  // namespace pilecap::fecap
