// Point location by inversion of the isoparametric map of each element.
#include "fecap/point_location.h"

#include <algorithm>
#include <cmath>
#include "model/single_precision.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

namespace {

constexpr double LOCATE_TOL = f32(1e-10f);  // single-precision 1e-10, widened
constexpr int LOCATE_MAX_ITER = 50;
// A point this close to an element's boundary, in natural coordinates, is
// the element's: a point on a side or corner of rounded nodes may lie a
// rounding error outside every element that shares it.
constexpr double LOCATE_EDGE_TOL = 1e-6;
// A point this close to an element's boundary lies on it: the element a
// point on a shared side or corner goes to is the first that holds it in
// element order, never the one its coordinates' last bits happen to fall
// in (the rounding of a deck in other units falls elsewhere, and the plate's
// in-plane rotation a pile reads at the point differs between the elements).
constexpr double LOCATE_ROUNDING_TOL = 1e-12;

// Change of a coordinate for the convergence test: absolute while the
// coordinate is small (near the centre lines a relative change would divide
// rounding noise by rounding noise), relative beyond.
double change(double delta, double old) { return std::fabs(old) < 1.0 ? delta : delta / old; }

// Newton iteration for the point (px, py) in the element whose coordinates
// are in w; true with (xi, eta) when it converges inside the element or
// within `tol` of its boundary (brought onto the boundary then).
bool locate_in_element(ElementWork& w, std::int32_t nnode, double px, double py, double tol, double& xi,
                       double& eta) {
    xi = 0.0;
    eta = 0.0;
    for (int iter = 1; iter <= LOCATE_MAX_ITER; ++iter) {
        SLABSHAPE(w, xi, eta, nnode);
        double x = 0.0, y = 0.0, a = 0.0, b = 0.0, c = 0.0, d = 0.0;
        for (int i = 0; i < nnode; ++i) {
            const double xn = w.elem_coords[static_cast<std::size_t>(2 * i)];
            const double yn = w.elem_coords[static_cast<std::size_t>(2 * i + 1)];
            const double ds = w.local_deriv[static_cast<std::size_t>(2 * i)];
            const double dt = w.local_deriv[static_cast<std::size_t>(2 * i + 1)];
            x += w.shape[static_cast<std::size_t>(i)] * xn;
            y += w.shape[static_cast<std::size_t>(i)] * yn;
            a += ds * xn;
            b += ds * yn;
            c += dt * xn;
            d += dt * yn;
        }
        const double det = a * d - b * c;
        if (det == 0.0 || !std::isfinite(det)) return false;
        const double rx = px - x, ry = py - y;
        const double d_eta = (a * ry - b * rx) / det;
        const double d_xi = (d * rx - c * ry) / det;
        const double xi_old = xi, eta_old = eta;
        xi += d_xi;
        eta += d_eta;
        if (iter == 1) continue;
        if (std::fabs(change(d_xi, xi_old)) < LOCATE_TOL && std::fabs(change(d_eta, eta_old)) < LOCATE_TOL) {
            if (!(std::fabs(xi) <= 1.0 + tol && std::fabs(eta) <= 1.0 + tol)) return false;
            xi = std::clamp(xi, -1.0, 1.0);
            eta = std::clamp(eta, -1.0, 1.0);
            return true;
        }
    }
    return false;
}

// Every node number of element e names a node of the table. The points are
// located before the checks of the whole deck run, so an element with a node
// number outside 1..NPOIN (which the checks then diagnose) holds no point.
bool nodes_in_table(const PlateModel& m, int e) {
    for (int i = 1; i <= m.NNODE; ++i) {
        const std::int32_t n = m.element_nodes(i, e);
        if (n == 0 || n < -m.NPOIN || n > m.NPOIN) return false;
    }
    return true;
}

// One pass over the elements for the points not yet located.
std::int32_t locate_pass(ElementWork& w, const PlateModel& m, std::int32_t n, Mat1<double>& points,
                         Vec1<std::int32_t>& elements, double tol, std::int32_t located) {
    for (int e = 1; e <= m.NELEM && located < n; ++e) {
        if (!nodes_in_table(m, e)) continue;
        load_element_coords(w, m, e);
        for (int p = 1; p <= n; ++p) {
            if (elements(p) > 0) continue;
            double xi = 0.0, eta = 0.0;
            if (!locate_in_element(w, m.NNODE, points(1, p), points(2, p), tol, xi, eta)) continue;
            elements(p) = e;
            points(1, p) = xi;
            points(2, p) = eta;
            ++located;
        }
    }
    return located;
}

// The point (x, y) lies within `margin` of the box of element e's nodes.
bool in_box(const ElementWork& w, std::int32_t nnode, double x, double y, double margin) {
    double x0 = w.elem_coords[0], x1 = x0, y0 = w.elem_coords[1], y1 = y0;
    for (int i = 1; i < nnode; ++i) {
        x0 = std::min(x0, w.elem_coords[static_cast<std::size_t>(2 * i)]);
        x1 = std::max(x1, w.elem_coords[static_cast<std::size_t>(2 * i)]);
        y0 = std::min(y0, w.elem_coords[static_cast<std::size_t>(2 * i + 1)]);
        y1 = std::max(y1, w.elem_coords[static_cast<std::size_t>(2 * i + 1)]);
    }
    const double pad = margin * std::max(x1 - x0, y1 - y0);
    return x >= x0 - pad && x <= x1 + pad && y >= y0 - pad && y <= y1 + pad;
}

}  // namespace

std::vector<ElementPoint> elements_at_point(ElementWork& w, const PlateModel& m, std::int32_t own, double xi,
                                            double eta) {
    std::vector<ElementPoint> at{{own, xi, eta}};
    const double inner = 1.0 - LOCATE_EDGE_TOL;
    if (own < 1 || own > m.NELEM || (std::fabs(xi) < inner && std::fabs(eta) < inner)) return at;
    // The point's coordinates, from its place in its own element.
    load_element_coords(w, m, own);
    SLABSHAPE(w, xi, eta, m.NNODE);
    double x = 0.0, y = 0.0;
    for (int i = 0; i < m.NNODE; ++i) {
        x += w.shape[static_cast<std::size_t>(i)] * w.elem_coords[static_cast<std::size_t>(2 * i)];
        y += w.shape[static_cast<std::size_t>(i)] * w.elem_coords[static_cast<std::size_t>(2 * i + 1)];
    }
    for (int e = 1; e <= m.NELEM; ++e) {
        if (e == own || !nodes_in_table(m, e)) continue;
        load_element_coords(w, m, e);
        if (!in_box(w, m.NNODE, x, y, 1e-3)) continue;
        double a = 0.0, b = 0.0;
        if (!locate_in_element(w, m.NNODE, x, y, LOCATE_EDGE_TOL, a, b)) continue;
        // Only on the boundary: an element that holds the point inside
        // overlaps `own`, which the deck checks do not allow.
        if (std::fabs(a) < inner && std::fabs(b) < inner) continue;
        at.push_back({e, a, b});
    }
    return at;
}

std::int32_t SLABLOCATE(ElementWork& w, const PlateModel& m, std::int32_t n, Mat1<double>& points,
                        Vec1<std::int32_t>& elements) {
    if (n < 1) return 0;
    for (int p = 1; p <= n; ++p) elements(p) = 0;
    // Inside an element (or a rounding off its boundary) first, then, for
    // the points left, within the tolerance of a boundary.
    std::int32_t located = locate_pass(w, m, n, points, elements, LOCATE_ROUNDING_TOL, 0);
    if (located < n) located = locate_pass(w, m, n, points, elements, LOCATE_EDGE_TOL, located);
    return located;
}

}  // namespace pilecap::fecap
