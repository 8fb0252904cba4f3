// SLABLOADVEC and the vector operations of the plate program.
#include "fecap/load_vector.h"

#include <cmath>
#include "fecap/layers.h"

namespace pilecap::fecap {

// The scan goes element by element and fills a slot only while its element is still 0, so the
// first occurrence wins. Slot 0 stays unused, which lets node n index the vector directly.
std::vector<NodePlace> first_places(const PlateModel& m) {
    std::vector<NodePlace> places(static_cast<std::size_t>(m.NPOIN > 0 ? m.NPOIN : 0) + 1);
    for (int e = 1; e <= m.NELEM; ++e)
        for (int i = 1; i <= m.NNODE; ++i) {
            // CHECK2 turns the last occurrence of a node negative while its checks run; the
            // absolute value reads the same node with or without that mark.
            const std::int32_t n = std::abs(m.element_nodes(i, e));
            if (n < 1 || n > m.NPOIN) continue;
            NodePlace& p = places[static_cast<std::size_t>(n)];
            if (p.element == 0) p = {e, i};
        }
    return places;
}

SidePoint side_point(const ElementWork& w, std::int32_t nnode, std::int32_t side, double xi) {
    SidePoint p{};
    p.positions[0] = side;
    // Side 4 closes the outline, running from corner 4 back to corner 1, while side 2 runs from
    // corner 2 to corner 3.
    p.positions[1] = side == 4 ? 1 : side + 1;
    // Set for four-node elements too, but count = 2 then keeps every loop away from it.
    p.positions[2] = side + 4;
    double dn[3];
    if (nnode > 4) {
        p.count = 3;
        // Quadratic shape values for nodes at xi = -1, +1 and 0, in the order of positions: at xi
        // = 0 they are 0, 0 and 1. The dn values below are their derivatives.
        p.shape[0] = xi * (xi - 1) / 2;
        p.shape[1] = xi * (xi + 1) / 2;
        p.shape[2] = 1 - xi * xi;
        dn[0] = xi - 0.5;
        dn[1] = xi + 0.5;
        dn[2] = -2 * xi;
    } else {
        p.count = 2;
        p.shape[0] = (1 - xi) / 2;
        p.shape[1] = (1 + xi) / 2;
        dn[0] = -0.5;
        dn[1] = 0.5;
    }
    // The tangent of the side with respect to xi. A straight two-node side from (0, 0) to (4, 0)
    // gives dx = -0.5 * 0 + 0.5 * 4 = 2, half its length, since xi covers a range of 2.
    double dx = 0.0, dy = 0.0;
    for (int j = 0; j < p.count; ++j) {
        const auto c = static_cast<std::size_t>(2 * (p.positions[j] - 1));
        dx += dn[j] * w.elem_coords[c];
        dy += dn[j] * w.elem_coords[c + 1];
    }
    p.length_factor = std::sqrt(dx * dx + dy * dy);
    return p;
}

namespace {

// All three indices count from 1 and so does the result: with NEVAB = 48, element 2, node 3, DOF 1
// gives 48 + 12 + 1 = 61.
double& rhs_at(PlateSolution& s, const PlateModel& m, int e, int i, int d) {
    return s.element_rhs(m.NEVAB * (e - 1) + 6 * (i - 1) + d);
}

// Each load goes into one element only, because SLABSCATTER sums the entries of all elements
// sharing a node; entering it in each of them would multiply it.
void nodal_loads(const PlateModel& m, PlateSolution& s, double f) {
    if (m.NNLOD <= 0) return;
    const std::vector<NodePlace> places = first_places(m);
    for (int j = 1; j <= m.NNLOD; ++j) {
        const NodePlace p = places[static_cast<std::size_t>(m.nodal_load_nodes(j))];
        if (p.element == 0) continue;  // a node no element names carries no load
        for (int d = 1; d <= 6; ++d) {
            const double v = f * m.nodal_load_values(d, j);
            // The threshold is tested after scaling, so a small load can be skipped at a low load
            // factor and still count at a higher one.
            if (std::fabs(v) >= PLATE_LOAD_SKIP) rhs_at(s, m, p.element, p.position, d) += v;
        }
    }
}

// The consistent load of a load per unit area: the integral of N_i q.
void distributed_loads(const PlateModel& m, PlateSolution& s, ElementWork& w, double f, std::int32_t& status) {
    for (int j = 1; j <= m.NDLOD; ++j) {
        const int e = m.dist_load_elements(j);
        load_element_coords(w, m, e);
        int k = 0;
        for (int a = 1; a <= m.NGAUS; ++a)
            for (int b = 1; b <= m.NGAUS; ++b) {
                double det = 0.0;
                SLABSHAPE(w, w.gauss_pos[static_cast<std::size_t>(a - 1)], w.gauss_pos[static_cast<std::size_t>(b - 1)], m.NNODE);
                // k numbers the Gauss points within the element from 1, up to 9 for NGAUS = 3. On
                // a failure the contributions already added stay in element_rhs.
                JACOB2(w, m.NNODE, e, det, ++k, status);
                if (status != 0) return;
                const double dA = w.gauss_weight[static_cast<std::size_t>(a - 1)] * w.gauss_weight[static_cast<std::size_t>(b - 1)] * det;
                for (int i = 1; i <= m.NNODE; ++i)
                    for (int d = 1; d <= 6; ++d) {
                        const double v = f * m.dist_load_values(d, j);
                        if (std::fabs(v) >= PLATE_LOAD_SKIP)
                            rhs_at(s, m, e, i, d) += w.shape[static_cast<std::size_t>(i - 1)] * dA * v;
                    }
            }
    }
}

void concentrated_loads(const PlateModel& m, PlateSolution& s, ElementWork& w, double f) {
    for (int j = 1; j <= m.NCLOD; ++j) {
        const int e = m.conc_load_elements(j);
        if (e < 1) continue;  // a point no element holds is left out
        // The load is a total at a point, so the shape values there share it among the nodes with
        // no Gauss weight or area factor.
        SLABSHAPE(w, m.conc_load_points(1, j), m.conc_load_points(2, j), m.NNODE);
        for (int i = 1; i <= m.NNODE; ++i)
            for (int d = 1; d <= 6; ++d) {
                const double v = f * m.conc_load_values(d, j);
                if (std::fabs(v) >= PLATE_LOAD_SKIP) rhs_at(s, m, e, i, d) += w.shape[static_cast<std::size_t>(i - 1)] * v;
            }
    }
}

// Edge loads follow the load factor as every other load does, so that a
// step's loads are one fraction of the whole.
void edge_loads(const PlateModel& m, PlateSolution& s, ElementWork& w, double f) {
    for (int j = 1; j <= m.NELOD; ++j) {
        const int e = m.edge_load_ids(1, j), side = m.edge_load_ids(2, j), d = m.edge_load_ids(3, j);
        // The values belong to the side's nodes in the order of side_point: first corner, second
        // corner, mid-side node. The third is not read when the side has two nodes.
        const double a[3] = {f * m.edge_load_values(1, j), f * m.edge_load_values(2, j), f * m.edge_load_values(3, j)};
        // side_point takes the coordinates from w, so they must be those of this element before
        // the Gauss loop starts.
        load_element_coords(w, m, e);
        for (int g = 1; g <= m.NGAUS; ++g) {
            const SidePoint p = side_point(w, m.NNODE, side, w.gauss_pos[static_cast<std::size_t>(g - 1)]);
            // The load intensity at the Gauss point, interpolated from the nodal values: 2 and 4
            // on a two-node side give 3 at xi = 0.
            double q = 0.0;
            for (int t = 0; t < p.count; ++t) q += p.shape[t] * a[t];
            const double wt = q * w.gauss_weight[static_cast<std::size_t>(g - 1)] * p.length_factor;
            for (int t = 0; t < p.count; ++t) rhs_at(s, m, e, p.positions[t], d) += p.shape[t] * wt;
        }
    }
}

}  // namespace

// Adds to element_rhs without clearing it, so a caller that wants the loads alone must zero it
// first, as step_load does.
void SLABLOADVEC(const PlateModel& m, PlateSolution& s, ElementWork& w, std::int32_t& status) {
    const double span = m.TEND - m.TINI;
    const double f = span == 0.0 ? 1.0 : (s.TCUR - m.TINI) / span;
    nodal_loads(m, s, f);
    distributed_loads(m, s, w, f, status);
    if (status != 0) return;
    concentrated_loads(m, s, w, f);
    edge_loads(m, s, w, f);
}

void SLABVECFILL(double* a, std::int32_t n, double value) {
    for (std::int32_t i = 0; i < n; ++i) a[i] = value;
}

void SLABVECADD(double* a, const double* b, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) a[i] += b[i];
}

void SLABSCATTER(const PlateModel& m, const double* element_vectors, double* nodal) {
    for (int e = 1; e <= m.NELEM; ++e)
        for (int i = 1; i <= m.NNODE; ++i) {
            const int n = std::abs(m.element_nodes(i, e));
            // NDOFN limits the DOFs added, but the stride stays six per node in both vectors.
            for (int d = 1; d <= m.NDOFN; ++d)
                nodal[6 * (n - 1) + d - 1] += element_vectors[m.NEVAB * (e - 1) + 6 * (i - 1) + d - 1];
        }
}

void SLABNORMS(const double* v, double& t, double& r, std::int32_t n) {
    double st = 0.0, sr = 0.0;
    // Integer division drops an incomplete last node: n = 20 gives three nodes, or 18 values.
    for (std::int32_t node = 0; node < n / 6; ++node) {
        for (int d = 0; d < 3; ++d) st += v[6 * node + d] * v[6 * node + d];
        for (int d = 3; d < 6; ++d) sr += v[6 * node + d] * v[6 * node + d];
    }
    t = std::sqrt(st);
    r = std::sqrt(sr);
}

}  // namespace pilecap::fecap
