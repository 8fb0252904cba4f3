// Shape functions, Jacobian, Gauss rule, elasticity and strain matrices and
// the stiffness of one flat-shell element.
#include "fecap/shell_element.h"

#include <algorithm>
#include <cstdlib>

#include "io/record_io.h"
#include "model/run_status.h"
#include "model/single_precision.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

namespace {

// One-based row r and column c become a zero-based offset into a matrix stored column by column,
// `rows` being its full row count: at2(3, 1, 2) is 3, the first value of the second column. Reader
// and writer of an array must pass the same `rows`.
std::size_t at2(int rows, int r, int c) { return static_cast<std::size_t>((c - 1) * rows + (r - 1)); }

// Natural coordinates of the element nodes 1..9.
constexpr double NODE_S[9] = {-1, 1, 1, -1, 0, 1, 0, -1, 0};
// Read in pairs with NODE_S: corners 1 to 4 run anticlockwise from (-1, -1), 5 to 8 are the
// mid-sides from (0, -1) on, and 9 is the centre. The zeros are exact, so shape8 can compare with
// 0 to tell the two kinds of mid-side node apart.
constexpr double NODE_T[9] = {-1, -1, 1, 1, -1, 0, 1, 0, 0};

// Row 1 of local_deriv holds the derivative along s, row 2 that along t; JACOB2 relies on this
// order.
void put(ElementWork& w, int i, double n, double ds, double dt) {
    w.shape[static_cast<std::size_t>(i - 1)] = n;
    w.local_deriv[at2(2, 1, i)] = ds;
    w.local_deriv[at2(2, 2, i)] = dt;
}

// Each function is 1 at its own node and 0 at the other three. Node 1 at (-1, -1) gives 2 * 2 / 4
// = 1, and at the centre all four give 0.25.
void shape4(ElementWork& w, double s, double t) {
    for (int i = 1; i <= 4; ++i) {
        const double si = NODE_S[i - 1], ti = NODE_T[i - 1];
        put(w, i, (1 + s * si) * (1 + t * ti) / 4, si * (1 + t * ti) / 4, ti * (1 + s * si) / 4);
    }
}

// Serendipity functions: corners, mid-side nodes on eta = +-1, on xi = +-1.
void shape8(ElementWork& w, double s, double t) {
    for (int i = 1; i <= 8; ++i) {
        const double si = NODE_S[i - 1], ti = NODE_T[i - 1];
        // The third factor makes a corner's function vanish at the neighbouring mid-sides: for
        // node 1 at (0, -1) it is 0 + 1 - 1 = 0. At the centre the corners give -0.25 each and the
        // mid-sides 0.5 each, which still sum to 1.
        if (i <= 4)
            put(w, i, (1 + s * si) * (1 + t * ti) * (s * si + t * ti - 1) / 4,
                si * (1 + t * ti) * (2 * s * si + t * ti) / 4, ti * (1 + s * si) * (s * si + 2 * t * ti) / 4);
        else if (si == 0)
            put(w, i, (1 - s * s) * (1 + t * ti) / 2, -s * (1 + t * ti), ti * (1 - s * s) / 2);
        else
            put(w, i, (1 + s * si) * (1 - t * t) / 2, si * (1 - t * t) / 2, -t * (1 + s * si));
    }
}

// One-dimensional quadratic Lagrange factor of the node at a (-1, 0, 1) and
// its derivative.
double lagrange(double a, double x) { return a < 0 ? (x * x - x) / 2 : a > 0 ? (x * x + x) / 2 : 1 - x * x; }
double lagrange_d(double a, double x) { return a < 0 ? (2 * x - 1) / 2 : a > 0 ? (2 * x + 1) / 2 : -2 * x; }

// Products of the one-dimensional factors, so each derivative differentiates one factor and keeps
// the other. Node 9 becomes (1 - s*s)(1 - t*t), which is 0 on the whole boundary.
void shape9(ElementWork& w, double s, double t) {
    for (int i = 1; i <= 9; ++i) {
        const double si = NODE_S[i - 1], ti = NODE_T[i - 1];
        put(w, i, lagrange(si, s) * lagrange(ti, t), lagrange_d(si, s) * lagrange(ti, t),
            lagrange(si, s) * lagrange_d(ti, t));
    }
}

}  // namespace

// A node count other than 4, 8 or 9 matches no branch and leaves the values of the previous call
// in w.
void SLABSHAPE(ElementWork& w, double s, double t, std::int32_t nnode) {
    if (nnode == 4) shape4(w, s, t);
    else if (nnode == 8) shape8(w, s, t);
    else if (nnode == 9) shape9(w, s, t);
}

// Needs elem_coords loaded and SLABSHAPE called at the same point, since it reads both the shape
// values and the local derivatives. k is the one-based slot of gauss_coords that receives the
// point's plane coordinates. On failure det is still set, but cart_deriv keeps its earlier
// content, so the caller has to test status before using it.
void JACOB2(ElementWork& w, std::int32_t nnode, std::int32_t element, double& det, std::int32_t k,
            std::int32_t& status) {
    for (int d = 1; d <= 2; ++d) {
        double x = 0.0;
        for (int i = 1; i <= nnode; ++i) x += w.shape[static_cast<std::size_t>(i - 1)] * w.elem_coords[at2(2, d, i)];
        w.gauss_coords[at2(2, d, k)] = x;
    }
    // Rows are the natural directions, columns x and y. A rectangle 4 wide and 2 high, numbered
    // anticlockwise, gives J = diag(2, 1) and det = 2, a quarter of its area because the natural
    // square has area 4.
    double J[2][2] = {{0, 0}, {0, 0}};
    for (int a = 1; a <= 2; ++a)
        for (int b = 1; b <= 2; ++b)
            for (int i = 1; i <= nnode; ++i) J[a - 1][b - 1] += w.local_deriv[at2(2, a, i)] * w.elem_coords[at2(2, b, i)];
    det = J[0][0] * J[1][1] - J[1][0] * J[0][1];
    // Nodes numbered clockwise give a negative determinant and end here too. The return comes
    // before the inverse, which divides by det.
    if (!(det > 0.0)) {  // a NaN determinant is no area either
        io::write(U_PLATE_LISTING,
                  "(/,/,' PROGRAM HALTED IN SUBROUTINE JACOB2',/,11X,' ZERO OR NEGATIVE AREA',/,10X,"
                  "' ELEMENT NUMBER ',I5)",
                  {element});
        status = ST_PLATE_NEGATIVE_AREA;
        return;
    }
    const double inv[2][2] = {{J[1][1] / det, -J[0][1] / det}, {-J[1][0] / det, J[0][0] / det}};
    for (int i = 1; i <= nnode; ++i)
        for (int a = 1; a <= 2; ++a)
            w.cart_deriv[at2(2, a, i)] =
                inv[a - 1][0] * w.local_deriv[at2(2, 1, i)] + inv[a - 1][1] * w.local_deriv[at2(2, 2, i)];
}

// Only the negative half and the middle point are set by the branches; the loop at the end mirrors
// them. With ngaus = 3 it runs once, filling slot 2 from slot 0 and leaving the middle slot alone.
// Other orders return with the rule in w unchanged.
void SLABGAUSS(ElementWork& w, std::int32_t ngaus) {
    // Single-precision constants of the rule, widened to double.
    if (ngaus == 1) {
        w.gauss_pos[0] = -0.0;
        w.gauss_weight[0] = 2.0;
    } else if (ngaus == 2) {
        w.gauss_pos[0] = -f32(0.577350269f);
        w.gauss_weight[0] = 1.0;
    } else if (ngaus == 3) {
        w.gauss_pos[0] = -f32(0.774596669f);
        w.gauss_pos[1] = 0.0;
        w.gauss_weight[0] = f32(0.555555556f);
        w.gauss_weight[1] = f32(0.888888889f);
    } else {
        return;
    }
    for (int i = 1; i <= ngaus / 2; ++i) {
        w.gauss_pos[static_cast<std::size_t>(ngaus - i)] = -w.gauss_pos[static_cast<std::size_t>(i - 1)];
        w.gauss_weight[static_cast<std::size_t>(ngaus - i)] = w.gauss_weight[static_cast<std::size_t>(i - 1)];
    }
}

// Plane-stress elasticity per unit thickness; element_stiffness brings the thickness in with the
// area. The last diagonal term equals the shear modulus: for nu = 0.2 it is 0.4 E / 0.96 = E /
// 2.4.
void SLABMEMBD(ElementWork& w, std::int32_t m, const Mat1<double>& props) {
    const double E = props(1, m), nu = props(2, m);
    const double c = E / (1 - nu * nu);
    w.d_membrane.fill(0.0);
    w.d_membrane[at2(3, 1, 1)] = c;
    w.d_membrane[at2(3, 2, 2)] = c;
    w.d_membrane[at2(3, 1, 2)] = nu * c;
    w.d_membrane[at2(3, 2, 1)] = nu * c;
    w.d_membrane[at2(3, 3, 3)] = (1 - nu) * 0.5 * c;
}

// Already integrated through the thickness, unlike the membrane matrix: bending terms grow with t
// cubed, shear terms with t. E = 12, nu = 0 and t = 2 give db = 8 and shear = 10.
void SLABPLATED(ElementWork& w, std::int32_t m, const Mat1<double>& props) {
    const double E = props(1, m), nu = props(2, m), t = props(3, m);
    const double db = t * (E * t) * t / ((1 - nu * nu) * 12.0);
    // Shear modulus times the thickness over 1.2 (single-precision 2.4, widened).
    const double shear = E * t / ((nu + 1) * f32(2.4f));
    w.d_plate.fill(0.0);
    w.d_plate[at2(5, 1, 1)] = db;
    w.d_plate[at2(5, 2, 2)] = db;
    w.d_plate[at2(5, 1, 2)] = nu * db;
    w.d_plate[at2(5, 2, 1)] = nu * db;
    w.d_plate[at2(5, 3, 3)] = 0.5 * db * (1 - nu);
    w.d_plate[at2(5, 4, 4)] = shear;
    w.d_plate[at2(5, 5, 5)] = shear;
}

// Two columns per node, the in-plane displacements; the rows are the two direct strains and the
// shear strain. cart_deriv must come from JACOB2 at the current point.
void SLABMEMBB(ElementWork& w, std::int32_t nnode) {
    for (int i = 1; i <= nnode; ++i) {
        const double nx = w.cart_deriv[at2(2, 1, i)], ny = w.cart_deriv[at2(2, 2, i)];
        const int cu = 2 * i - 1, cv = 2 * i;
        w.b_membrane[at2(3, 1, cu)] = nx;
        w.b_membrane[at2(3, 1, cv)] = 0.0;
        w.b_membrane[at2(3, 2, cu)] = 0.0;
        w.b_membrane[at2(3, 2, cv)] = ny;
        w.b_membrane[at2(3, 3, cu)] = ny;
        w.b_membrane[at2(3, 3, cv)] = nx;
    }
}

// Three columns per node: deflection, then two rotations. Rows 1 to 3 are curvatures, rows 4 and 5
// the transverse shears, slope minus rotation, so rotations that follow the slopes give no shear.
// Shape values and cart_deriv must belong to the same point.
void SLABPLATEB(ElementWork& w, std::int32_t nnode) {
    for (int i = 1; i <= nnode; ++i) {
        const double nx = w.cart_deriv[at2(2, 1, i)], ny = w.cart_deriv[at2(2, 2, i)];
        const double n = w.shape[static_cast<std::size_t>(i - 1)];
        const int cw = 3 * i - 2, c1 = 3 * i - 1, c2 = 3 * i;
        const double rows[5][3] = {{0, -nx, 0}, {0, 0, -ny}, {0, -ny, -nx}, {nx, -n, 0}, {ny, 0, -n}};
        for (int r = 1; r <= 5; ++r) {
            w.b_plate[at2(5, r, cw)] = rows[r - 1][0];
            w.b_plate[at2(5, r, c1)] = rows[r - 1][1];
            w.b_plate[at2(5, r, c2)] = rows[r - 1][2];
        }
    }
}

namespace {

// db := d . b for an n x n elasticity matrix and ncol columns of b.
template <std::size_t DN, std::size_t BN>
void multiply(const std::array<double, DN>& d, const std::array<double, BN>& b, std::array<double, BN>& db, int n,
              int ncol) {
    for (int c = 1; c <= ncol; ++c)
        for (int r = 1; r <= n; ++r) {
            double s = 0.0;
            for (int k = 1; k <= n; ++k) s += d[at2(n, r, k)] * b[at2(n, k, c)];
            db[at2(n, r, c)] = s;
        }
}

}  // namespace

// Uses the matrices left in w by SLABMEMBD and SLABMEMBB; the first holds for the whole element,
// the second changes at every Gauss point.
void SLABMEMBDB(ElementWork& w, std::int32_t nnode) { multiply(w.d_membrane, w.b_membrane, w.db_membrane, 3, 2 * nnode); }

void SLABPLATEDB(ElementWork& w, std::int32_t nnode) { multiply(w.d_plate, w.b_plate, w.db_plate, 5, 3 * nnode); }

void load_element_coords(ElementWork& w, const PlateModel& m, std::int32_t e) {
    for (int i = 1; i <= m.NNODE; ++i) {
        // The sign of a node number is dropped here; only its magnitude addresses the node table.
        const int n = std::abs(m.element_nodes(i, e));
        w.elem_coords[at2(2, 1, i)] = m.node_coords(1, n);
        w.elem_coords[at2(2, 2, i)] = m.node_coords(2, n);
    }
}

namespace {

// K(a, b) += sum over the strain rows of b(r, a) * dA * db(r, b), for b >= a.
template <std::size_t BN>
void add_upper(double* K, int n, const std::array<double, BN>& b, const std::array<double, BN>& db, int rows,
               double dA) {
    // The upper triangle is enough because d is symmetric, which makes b' d b symmetric as well.
    for (int a = 1; a <= n; ++a)
        for (int c = a; c <= n; ++c) {
            double s = 0.0;
            for (int r = 1; r <= rows; ++r) s += b[at2(rows, r, a)] * dA * db[at2(rows, r, c)];
            K[at2(n, a, c)] += s;
        }
}

// Run once after the last Gauss point, since add_upper adds to the upper triangle only.
void mirror_upper(double* K, int n) {
    for (int a = 1; a <= n; ++a)
        for (int c = a + 1; c <= n; ++c) K[at2(n, c, a)] = K[at2(n, a, c)];
}

}  // namespace

// The Gauss rule must already be in w, set by SLABGAUSS for m.NGAUS. K is cleared before the
// integration and filled only after it, so an element rejected by JACOB2 returns with K all zero
// and status set.
void element_stiffness(ElementWork& w, const PlateModel& m, std::int32_t e, double* K, std::int32_t& status) {
    const int nnode = m.NNODE, nevab = m.NEVAB, nm = 2 * nnode, np = 3 * nnode;
    const int mat = m.element_material(e);
    const double E = m.material_props(1, mat), nu = m.material_props(2, mat), t = m.material_props(3, mat);

    load_element_coords(w, m, e);
    // Shape values at the natural origin give the element's centre, the reference point of the
    // polar moment below. The Gauss loop overwrites them, so the centre is taken first.
    SLABSHAPE(w, 0.0, 0.0, nnode);
    double xc = 0.0, yc = 0.0;
    for (int i = 1; i <= nnode; ++i) {
        xc += w.shape[static_cast<std::size_t>(i - 1)] * w.elem_coords[at2(2, 1, i)];
        yc += w.shape[static_cast<std::size_t>(i - 1)] * w.elem_coords[at2(2, 2, i)];
    }
    for (int k = 0; k < nevab * nevab; ++k) K[k] = 0.0;
    // Sized for nine nodes, with 2 and 3 freedoms each; smaller elements pack their values at the
    // front, with nm or np as the row count.
    double Km[18 * 18] = {};
    double Kp[27 * 27] = {};
    SLABPLATED(w, mat, m.material_props);
    SLABMEMBD(w, mat, m.material_props);

    int k = 0;
    double polar = 0.0;
    for (int i = 1; i <= m.NGAUS; ++i)
        for (int j = 1; j <= m.NGAUS; ++j) {
            // The inner index runs fastest: with NGAUS = 2, the point i = 2, j = 1 is number 3.
            ++k;
            double det = 0.0;
            SLABSHAPE(w, w.gauss_pos[static_cast<std::size_t>(i - 1)], w.gauss_pos[static_cast<std::size_t>(j - 1)], nnode);
            JACOB2(w, nnode, e, det, k, status);
            if (status != 0) return;
            const double dA = det * w.gauss_weight[static_cast<std::size_t>(i - 1)] *
                              w.gauss_weight[static_cast<std::size_t>(j - 1)];
            SLABPLATEB(w, nnode);
            SLABPLATEDB(w, nnode);
            // Each point has a fixed slot of 5 * 27 = 135 values whatever the node count, so point
            // 3 starts at 270.
            std::copy_n(w.db_plate.begin(), 5 * 27, w.gauss_db_plate.begin() + (k - 1) * 135);
            add_upper(Kp, np, w.b_plate, w.db_plate, 5, dA);
            const double dAm = t == 0.0 ? dA : dA * t;
            SLABMEMBB(w, nnode);
            SLABMEMBDB(w, nnode);
            std::copy_n(w.db_membrane.begin(), 3 * 18, w.gauss_db_membrane.begin() + (k - 1) * 54);
            add_upper(Km, nm, w.b_membrane, w.db_membrane, 3, dAm);
            const double dx = w.gauss_coords[at2(2, 1, k)] - xc, dy = w.gauss_coords[at2(2, 2, k)] - yc;
            // Second moment of the element's area about its centre, without the thickness.
            polar += dA * (dx * dx + dy * dy);
        }
    mirror_upper(Km, nm);
    mirror_upper(Kp, np);

    // Shear modulus times the polar moment over the thickness, which has the units of a moment per
    // unit rotation.
    const double kd = polar * (E * 0.5 / (nu + 1.0)) / t;
    // K is addressed row by row, unlike Km and Kp, which go through at2.
    auto KK = [&](int r, int c) -> double& { return K[static_cast<std::size_t>((r - 1) * nevab + (c - 1))]; };
    for (int a = 1; a <= nnode; ++a)
        for (int b = 1; b <= nnode; ++b) {
            // Of a node's six freedoms, the membrane part takes 1 and 2 and the plate part 3 to 5,
            // with no coupling between them. For node 2, row 3 of Km goes to row 7 of K and row 4
            // of Kp to row 9. Freedom 6 gets only the drilling spring.
            for (int p = 1; p <= 2; ++p)
                for (int q = 1; q <= 2; ++q) KK(6 * (a - 1) + p, 6 * (b - 1) + q) = Km[at2(nm, 2 * (a - 1) + p, 2 * (b - 1) + q)];
            for (int p = 1; p <= 3; ++p)
                for (int q = 1; q <= 3; ++q)
                    KK(6 * (a - 1) + 2 + p, 6 * (b - 1) + 2 + q) = Kp[at2(np, 3 * (a - 1) + p, 3 * (b - 1) + q)];
        }
    // The drilling spring of each node takes the shape value of the last
    // Gauss point, as the element has always been built.
    for (int a = 1; a <= nnode; ++a) KK(6 * (a - 1) + 6, 6 * (a - 1) + 6) = w.shape[static_cast<std::size_t>(a - 1)] * kd;
}

}  // namespace pilecap::fecap
