// SLABSTIFF: element matrices, internal forces, linear springs and pile springs.
#include "fecap/stiffness_assembly.h"

#include <cmath>

#include <omp.h>

#include "cap/cap_state.h"
#include "cap/group_sums.h"
#include "fecap/load_vector.h"
#include "fecap/point_location.h"
#include "io/record_io.h"
#include "model/input_foundation.h"
#include "model/pile_table.h"
#include "model/small_linalg.h"
#include "parallel/pile_loop.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// Builds the tangent matrix and right-hand side of each plate element for one equilibrium
// iteration. The piles come first: the plate's movement at a pile point is turned into group axes
// and carried down to the head, the piles are evaluated there in parallel, and their forces and
// tangents are brought back to plate axes. SLABSTIFF then takes the elements in turn, and its
// helpers add springs and pile shares to the same matrix and right-hand side through one shared
// ElementFrame. Pile summaries for the caller are gathered in PileTangents before the element
// loop.
std::array<double, 36> plate_axes_T() {
    std::array<double, 36> T{};
    auto at = [&](int r, int c) -> double& { return T[static_cast<std::size_t>((c - 1) * 6 + r - 1)]; };
    at(1, 3) = 1;
    at(2, 2) = 1;
    at(3, 1) = -1;
    at(4, 5) = -1;
    at(5, 6) = 1;
    at(6, 4) = -1;
    return T;
}

// T only permutes components and flips signs, so its transpose is also its inverse: turning a
// vector with T and then with this matrix gives it back unchanged.
std::array<double, 36> plate_axes_Tt() {
    const std::array<double, 36> a = plate_axes_T();
    std::array<double, 36> t{};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) t[static_cast<std::size_t>(c * 6 + r)] = a[static_cast<std::size_t>(r * 6 + c)];
    return t;
}

// Starts from the identity and adds only the two lever-arm terms, so a head at x = 0, or a k
// outside 1..n_piles, gives a link that changes nothing.
std::array<double, 36> pile_head_link(std::int32_t k) {
    const double x = k >= 1 && k <= n_piles ? pile_table.cor_x(k) : 0.0;
    std::array<double, 36> L{};
    auto at = [&](int r, int c) -> double& { return L[static_cast<std::size_t>((c - 1) * 6 + r - 1)]; };
    for (int d = 1; d <= 6; ++d) at(d, d) = 1.0;
    // Moments at the point of the head forces: r x F with r = (x, 0, 0).
    at(5, 3) = -x;
    // With x = 2, a head force of 10 along axis 2 adds 20 to moment 6, and a force of 10 along
    // axis 3 adds -20 to moment 5. The transpose moves the head by the same arm: h2 = G2 + 2 G6.
    at(6, 2) = x;
    return L;
}

namespace {

// The share of the point at (xi, eta) of element e.
PointShare point_share(const PlateModel& m, ElementWork& w, const ElementPoint& at, std::int32_t& status) {
    PointShare p;
    p.element = at.element;
    load_element_coords(w, m, at.element);
    SLABSHAPE(w, at.xi, at.eta, m.NNODE);
    double det = 0.0;
    // The Jacobian is needed only for cart_deriv, which row 6 uses. Gauss point number 1 is a
    // dummy here: it makes JACOB2 write column 1 of gauss_coords, so w has to be a scratch area
    // and not the one whose Gauss coordinates are being kept.
    JACOB2(w, m.NNODE, at.element, det, 1, status);
    if (status != 0) return p;
    auto add = [&](int row, int dof, double weight) {
        // The count doubles as the next free slot. Rows 1 to 5 take one term per node and row 6
        // takes two, so nine nodes fill the 18 places of row 6 exactly.
        auto& n = p.count[static_cast<std::size_t>(row - 1)];
        p.terms[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(n++)] = {dof, weight};
    };
    for (int i = 1; i <= m.NNODE; ++i) {
        const std::size_t c = static_cast<std::size_t>(i - 1);
        for (int d = 1; d <= 5; ++d) add(d, 6 * (i - 1) + d, w.shape[c]);
        // In-plane rotation (dv/dx - du/dy) / 2.
        add(6, 6 * (i - 1) + 1, -0.5 * w.cart_deriv[2 * c + 1]);
        // cart_deriv holds dN/dx at 2c and dN/dy at 2c + 1. For node 2 the pair of terms falls on
        // element DOFs 7 (u) and 8 (v).
        add(6, 6 * (i - 1) + 2, 0.5 * w.cart_deriv[2 * c]);
    }
    return p;
}

}  // namespace

// A point located in no element returns with no shares, which later steps take as a pile that does
// not act on the plate. The work area is local, so the caller's current element is not disturbed.
PilePoint pile_point(const PlateModel& m, std::int32_t k, std::int32_t& status) {
    PilePoint p;
    p.element = m.pile_elements(k);
    if (p.element < 1) return p;
    ElementWork w;
    for (const ElementPoint& at : elements_at_point(w, m, p.element, m.pile_points(1, k), m.pile_points(2, k))) {
        p.shares.push_back(point_share(m, w, at, status));
        if (status != 0) return p;
    }
    return p;
}

std::array<double, 6> share_values(const PlateModel& m, const PointShare& a, const double* u) {
    std::array<double, 6> D{};
    for (std::size_t r = 0; r < 6; ++r)
        for (std::int32_t t = 0; t < a.count[r]; ++t) {
            const auto [dof, weight] = a.terms[r][static_cast<std::size_t>(t)];
            // Node numbers may carry a sign, which is dropped before indexing. Element DOF 8 is
            // node position 2, component (8 - 1) % 6 = 1, i.e. v; if that position names node -10,
            // the value read is u[6 * 9 + 1] = u[55].
            const int n = std::abs(m.element_nodes((dof - 1) / 6 + 1, a.element));
            D[r] += weight * u[6 * (n - 1) + (dof - 1) % 6];
        }
    return D;
}

// A node at (2, 3) gets w = 2 and slope 1 in the fourth movement, and u = -3, v = 2 in the sixth.
// Row 6 of a pile point reads the sixth as (1 - (-1)) / 2 = 1, a unit twist, without help from the
// drilling freedom.
RigidModes rigid_modes(const PlateModel& m) {
    RigidModes modes;
    const std::size_t nv = static_cast<std::size_t>(m.NDOFN * m.NPOIN);
    for (std::vector<double>& v : modes) v.assign(nv, 0.0);
    for (std::int32_t n = 1; n <= m.NPOIN; ++n) {
        const double x = m.node_coords(1, n), y = m.node_coords(2, n);
        const std::size_t b = static_cast<std::size_t>(6 * (n - 1));
        for (std::size_t d = 0; d < 3; ++d) modes[d][b + d] = 1.0;
        modes[3][b + 2] = x;  // w = x: slope dw/dx = 1
        modes[3][b + 3] = 1.0;
        modes[4][b + 2] = y;  // w = y: slope dw/dy = 1
        modes[4][b + 4] = 1.0;
        modes[5][b + 0] = -y;  // in-plane rotation: u = -y, v = x
        modes[5][b + 1] = x;  // the drilling freedom, held by its own spring alone, stays
    }
    return modes;
}

std::array<double, 6> pile_point_values(const PlateModel& m, const PilePoint& p, const double* u) {
    std::array<double, 6> D{};
    // Also keeps the division below from meeting a zero number of shares; an unlocated pile reads
    // zero displacement.
    if (p.element < 1 || p.shares.empty()) return D;
    for (const PointShare& a : p.shares) {
        const std::array<double, 6> v = share_values(m, a, u);
        for (std::size_t r = 0; r < 6; ++r) D[r] += v[r];
    }
    const double n = static_cast<double>(p.shares.size());
    for (double& d : D) d /= n;
    return D;
}

std::vector<PileSpring> pile_springs(const PlateModel& m, const double* u, bool tight_steps, std::int32_t& status) {
    std::vector<PileSpring> springs(static_cast<std::size_t>(m.NCTSTI > 0 ? m.NCTSTI : 0));
    // Without coupling the records keep their zero values and no pile is evaluated.
    if (m.pile_coupling <= 0 || m.NCTSTI <= 0) return springs;
    const std::array<double, 36> T = plate_axes_T(), Tt = plate_axes_Tt();
    for (int k = 1; k <= m.NCTSTI; ++k) {
        PileSpring& p = springs[static_cast<std::size_t>(k - 1)];
        // Geometry and displacements are worked out serially, for all piles, before any pile is
        // evaluated. A bad Jacobian therefore ends the call with Kp and Fp still zero in every
        // record.
        p.at = pile_point(m, k, status);
        if (status != 0) return springs;
        p.D = pile_point_values(m, p.at, u);
        MAT6MUL(p.G.data(), Tt.data(), p.D.data(), 1);
        const std::array<double, 36> L = pile_head_link(k);
        std::array<double, 36> Lt{};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) Lt[static_cast<std::size_t>(c * 6 + r)] = L[static_cast<std::size_t>(r * 6 + c)];
        MAT6MUL(p.H.data(), Lt.data(), p.G.data(), 1);
    }
    const PileResponseSeam seam = pile_response_seam;
    PileJob job = cap_job();
    job.tight_steps = tight_steps;
    std::vector<std::int32_t> codes;
    set_pile_loop_threads(m.NCTSTI);
    const double t0 = omp_get_wtime();
    pile_loop(m.NCTSTI, 1, 0, codes, [&](std::int32_t k, const double* , std::int32_t& st) {
        PileSpring& p = springs[static_cast<std::size_t>(k - 1)];
        // The record keeps its zero stiffness and force. Each pass writes only to the record of
        // its own pile, so the threads need no lock.
        if (p.at.element < 1) return;
        std::array<double, 36> Kg{}, W{}, TL{}, TLt{};
        std::array<double, 6> Fg{};
        // Tangent and force are taken at the same head displacement H, so Kg belongs to the state
        // at which Fg is found.
        seam.stiffness(job, k, Kg.data(), p.H.data(), st);
        seam.response(job, k, Fg.data(), p.H.data(), st);
        // TL = T L takes head forces in group axes to the point in plate axes.
        const std::array<double, 36> L = pile_head_link(k);
        MAT6MUL(TL.data(), T.data(), L.data(), 6);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) TLt[static_cast<std::size_t>(c * 6 + r)] = TL[static_cast<std::size_t>(r * 6 + c)];
        MAT6MUL(W.data(), TL.data(), Kg.data(), 6);
        // Kp = (T L) Kg (T L)': the transpose on the right turns plate movement into head
        // movement, the factor on the left turns head force into force at the point. Using the
        // same TL on both sides keeps a symmetric Kg symmetric.
        MAT6MUL(p.Kp.data(), W.data(), TLt.data(), 6);
        MAT6MUL(p.Fp.data(), TL.data(), Fg.data(), 1);
        // Kept in group axes and without the lever-arm moments of L, since head_sizes measures the
        // forces at the head itself.
        p.Fg = Fg;
    });
    // The pile loop's wall time, apart from the plate model's own work.
    charge_loop_time(t0, ITERATION_JOB.pass);
    if (status == 0) status = first_status(codes);
    return springs;
}

namespace {

// What the element helpers share. u is computed once for the whole assembly, while e and K must be
// set for the current element before any accessor is used. The accessors take 1-based rows,
// columns, nodes and DOFs.
struct ElementFrame {
    const PlateModel& m;
    PlateSolution& s;
    ElementWork& w;
    std::vector<double> u;  // ASDIS + TSDIS
    int e = 0;
    double* K = nullptr;    // NEVAB x NEVAB, row by row
    // With NEVAB = 24, (2, 3) is K[24 + 2] = K[26]. Pile matrices are stored column by column
    // instead, so the two index forms must not be exchanged.
    double& Krc(int r, int c) { return K[(r - 1) * m.NEVAB + c - 1]; }
    double& rhs(int r) { return s.element_rhs(m.NEVAB * (e - 1) + r); }
    double U(int i, int d) const { return u[static_cast<std::size_t>(6 * (std::abs(m.element_nodes(i, e)) - 1) + d - 1)]; }
    // A diagonal spring s at DOF d of element node i.
    void spring(int i, int d, double k) {
        const int r = 6 * (i - 1) + d;
        Krc(r, r) += k;
        // The matrix gains +k and the right-hand side loses k times the total displacement, not
        // the last increment, because the right-hand side is rebuilt from the total state.
        rhs(r) -= k * U(i, d);
    }
};

// Multiplies whatever the matrix holds at the time, so it has to run while K is still the bare
// element stiffness. Run after the spring helpers, it would count their forces twice.
void internal_forces(ElementFrame& f) {
    const int n = f.m.NEVAB;
    for (int r = 1; r <= n; ++r) {
        double sum = 0.0;
        for (int c = 1; c <= n; ++c) sum += f.Krc(r, c) * f.U((c - 1) / 6 + 1, (c - 1) % 6 + 1);
        f.rhs(r) -= sum;
    }
}

void nodal_springs(ElementFrame& f, const std::vector<NodePlace>& places) {
    for (int j = 1; j <= f.m.NNSTI; ++j) {
        const NodePlace p = places[static_cast<std::size_t>(f.m.nodal_stiff_nodes(j))];
        // A node shared by several elements takes its spring through one of them only; adding it
        // in each would multiply the stiffness when the elements are assembled.
        if (p.element != f.e) continue;
        for (int d = 1; d <= 6; ++d) f.spring(p.position, d, f.m.nodal_stiff_values(d, j));
    }
}

// Distributed springs, lumped: each node gets the integral of N_i q on its
// own diagonal.
void distributed_springs(ElementFrame& f, const std::vector<std::int32_t>& entries, std::int32_t& status) {
    const PlateModel& m = f.m;
    for (std::int32_t j : entries) {
        int k = 0;
        for (int g = 1; g <= m.NGAUS; ++g)
            for (int h = 1; h <= m.NGAUS; ++h) {
                double det = 0.0;
                SLABSHAPE(f.w, f.w.gauss_pos[static_cast<std::size_t>(g - 1)], f.w.gauss_pos[static_cast<std::size_t>(h - 1)], m.NNODE);
                // SLABSHAPE must come first, as JACOB2 reads its derivatives. k counts the points
                // in the order g, then h, so NGAUS = 2 runs through 1 to 4. The element's
                // coordinates are still those left in the work area by element_stiffness.
                JACOB2(f.w, m.NNODE, f.e, det, ++k, status);
                if (status != 0) return;
                const double dA = det * f.w.gauss_weight[static_cast<std::size_t>(g - 1)] * f.w.gauss_weight[static_cast<std::size_t>(h - 1)];
                for (int i = 1; i <= m.NNODE; ++i)
                    for (int d = 1; d <= 6; ++d) {
                        const double q = m.dist_stiff_values(d, j);
                        // The test is on the given stiffness q, before weighting, so a component
                        // is either used at all Gauss points and nodes or at none.
                        if (std::fabs(q) >= PLATE_LOAD_SKIP) f.spring(i, d, f.w.shape[static_cast<std::size_t>(i - 1)] * dA * q);
                    }
            }
    }
}

void concentrated_springs(ElementFrame& f, const std::vector<std::int32_t>& entries) {
    const PlateModel& m = f.m;
    for (std::int32_t j : entries) {
        // The entry's position is already in natural coordinates, so no Jacobian is needed. At the
        // centre of a 4-node element each shape value is 0.25, and a spring of 1000 puts 250 on
        // each node's diagonal.
        SLABSHAPE(f.w, m.conc_stiff_points(1, j), m.conc_stiff_points(2, j), m.NNODE);
        for (int i = 1; i <= m.NNODE; ++i)
            for (int d = 1; d <= 6; ++d) {
                const double k = m.conc_stiff_values(d, j);
                if (std::fabs(k) >= PLATE_LOAD_SKIP) f.spring(i, d, f.w.shape[static_cast<std::size_t>(i - 1)] * k);
            }
    }
}

void edge_springs(ElementFrame& f, const std::vector<std::int32_t>& entries) {
    const PlateModel& m = f.m;
    load_element_coords(f.w, m, f.e);
    for (std::int32_t j : entries) {
        const int side = m.edge_stiff_ids(2, j), d = m.edge_stiff_ids(3, j);
        const double a[3] = {m.edge_stiff_values(1, j), m.edge_stiff_values(2, j), m.edge_stiff_values(3, j)};
        for (int g = 1; g <= m.NGAUS; ++g) {
            const SidePoint p = side_point(f.w, m.NNODE, side, f.w.gauss_pos[static_cast<std::size_t>(g - 1)]);
            double q = 0.0;
            // The stiffness along the side is interpolated from its values at the side's nodes;
            // the third value enters only where the side point reports three nodes.
            for (int t = 0; t < p.count; ++t) q += p.shape[t] * a[t];
            const double wt = q * f.w.gauss_weight[static_cast<std::size_t>(g - 1)] * p.length_factor;
            // Lumped like the distributed springs: each node's part goes on its own diagonal, in
            // the single direction d, with no coupling between the side's nodes.
            for (int t = 0; t < p.count; ++t) f.spring(p.positions[t], d, p.shape[t] * wt);
        }
    }
}

// One element's share of a pile: with A its values at the point and n the
// elements that hold the point, A' (Fp + Kp (A u - D)) / n on the
// element's right-hand side and -A' Kp A / n on its matrix.
void pile_share_terms(ElementFrame& f, const PileSpring& p, const PointShare& a) {
    const double n = static_cast<double>(p.at.shares.size());
    const std::array<double, 6> own = share_values(f.m, a, f.u.data());
    std::array<double, 6> force = p.Fp;
    // Corrects the mean-state force to this element's own values. With one share, own equals D and
    // nothing changes. With Kp = -100 in one component, own = 0.02 and D = 0.01, the force changes
    // by -1.
    for (std::size_t r = 0; r < 6; ++r)
        for (std::size_t c = 0; c < 6; ++c) force[r] += p.Kp[c * 6 + r] * (own[c] - p.D[c]);
    for (std::size_t r = 0; r < 6; ++r) {
        const double fr = force[r] / n;
        for (std::int32_t i = 0; i < a.count[r]; ++i) {
            const auto [row, wr] = a.terms[r][static_cast<std::size_t>(i)];
            if (std::fabs(fr) >= PLATE_LOAD_SKIP) f.rhs(row) += wr * fr;
            for (std::size_t c = 0; c < 6; ++c) {
                const double k6 = p.Kp[c * 6 + r];
                if (std::fabs(k6) < PLATE_LOAD_SKIP) continue;
                for (std::int32_t j = 0; j < a.count[c]; ++j) {
                    const auto [col, wc] = a.terms[c][static_cast<std::size_t>(j)];
                    // Kp is the derivative of the force on the plate, negative where the pile
                    // resists, so the minus sign makes it stiffen the matrix. With k6 = -800, n =
                    // 2 and both weights 0.25, the entry grows by 0.25 * 400 * 0.25 = 25.
                    f.Krc(row, col) -= wr * (k6 / n) * wc;
                }
            }
        }
    }
}

// The piles' tangents condensed onto the plate's rigid movements.
void rigid_tangent(const PlateModel& m, const std::vector<PileSpring>& springs, PileTangents& t) {
    // Cleared before the test on modes, so a caller that gives no modes finds zeros and not the
    // values of an earlier assembly.
    t.rigid.fill(0.0);
    if (t.modes == nullptr) return;
    for (const PileSpring& p : springs) {
        if (p.at.element < 1) continue;
        std::array<std::array<double, 6>, 6> B{};  // B[j]: the point's movement under rigid movement j
        for (std::size_t j = 0; j < 6; ++j) B[j] = pile_point_values(m, p.at, (*t.modes)[j].data());
        for (std::size_t i = 0; i < 6; ++i)
            for (std::size_t j = 0; j < 6; ++j) {
                double sum = 0.0;
                for (std::size_t r = 0; r < 6; ++r)
                    for (std::size_t c = 0; c < 6; ++c) sum += B[i][r] * p.Kp[c * 6 + r] * B[j][c];
                t.rigid[j * 6 + i] -= sum;
            }
    }
}

// The shares of the piles in element order: for element e, the piles
// (k, share) whose point it holds.
std::vector<std::vector<std::pair<std::int32_t, std::size_t>>> shares_by_element(
    const PlateModel& m, const std::vector<PileSpring>& springs) {
    // Indexed by element number, with slot 0 unused. Piles are visited in ascending order, so each
    // element adds its pile terms in the same order on every run.
    std::vector<std::vector<std::pair<std::int32_t, std::size_t>>> by(static_cast<std::size_t>(m.NELEM + 1));
    for (std::size_t k = 0; k < springs.size(); ++k)
        for (std::size_t j = 0; j < springs[k].at.shares.size(); ++j) {
            const std::int32_t e = springs[k].at.shares[j].element;
            if (e >= 1 && e <= m.NELEM) by[static_cast<std::size_t>(e)].emplace_back(static_cast<std::int32_t>(k + 1), j);
        }
    return by;
}

// The first pile tangents kept, or a share of them added.
void share_first_tangents(std::vector<PileSpring>& springs, PileTangents& t) {
    // The first call only stores the tangents and leaves the springs as they are. Later calls
    // change Kp alone; Fp stays as the piles gave it.
    if (!t.have) {
        t.first.clear();
        for (const PileSpring& p : springs) t.first.push_back(p.Kp);
        t.have = true;
        return;
    }
    // Written as a negation so that a share that is not a number also adds nothing.
    if (!(t.share > 0.0)) return;
    for (std::size_t k = 0; k < springs.size() && k < t.first.size(); ++k)
        for (std::size_t c = 0; c < 36; ++c) springs[k].Kp[c] += t.share * t.first[k][c];
}

// The largest translational and rotational stiffness of the piles' head
// tangents together: each diagonal term summed over the piles.
void head_stiffness(const std::vector<PileSpring>& springs, PileTangents& t) {
    std::array<double, 6> sum{};
    for (const PileSpring& p : springs) {
        if (p.at.element < 1) continue;
        // In a 6 x 6 matrix stored by columns, 7d is the diagonal (d, d). Resisting terms are
        // negative in Kp, so their sizes are summed: -100 and -150 give 250.
        for (std::size_t d = 0; d < 6; ++d) sum[d] += std::fabs(p.Kp[7 * d]);
    }
    t.stiffness_translation = std::max({sum[0], sum[1], sum[2]});
    t.stiffness_rotation = std::max({sum[3], sum[4], sum[5]});
}

// The sizes of the piles' head forces and moments, summed over the piles.
void head_sizes(const std::vector<PileSpring>& springs, PileTangents& t) {
    t.head_forces = t.head_moments = 0.0;
    for (const PileSpring& p : springs) {
        if (p.at.element < 1) continue;
        // Sizes are summed, not vectors, so opposite forces do not cancel: heads carrying (3, 4,
        // 0) and (-3, -4, 0) give 10.
        t.head_forces += std::sqrt(p.Fg[0] * p.Fg[0] + p.Fg[1] * p.Fg[1] + p.Fg[2] * p.Fg[2]);
        t.head_moments += std::sqrt(p.Fg[3] * p.Fg[3] + p.Fg[4] * p.Fg[4] + p.Fg[5] * p.Fg[5]);
    }
}

}  // namespace

void SLABSTIFF(const PlateModel& m, PlateSolution& s, ElementWork& w, std::vector<StressRecord>& stresses,
               std::int32_t& status, PileTangents* tangents) {
    ElementFrame f{m, s, w, std::vector<double>(static_cast<std::size_t>(m.NDOFN * m.NPOIN))};
    // Total displacement: the two solution arrays count from 1, u from 0.
    for (std::size_t k = 0; k < f.u.size(); ++k) f.u[k] = s.ASDIS(static_cast<int>(k) + 1) + s.TSDIS(static_cast<int>(k) + 1);
    const bool piles = m.pile_coupling > 0 && m.NCTSTI > 0;
    std::vector<PileSpring> springs = piles ? pile_springs(m, f.u.data(), tangents != nullptr && tangents->tight_steps, status) : std::vector<PileSpring>{};
    if (status != 0) return;
    // The two summaries must read the tangents as evaluated, so they come before
    // share_first_tangents, which alters Kp in place.
    if (tangents != nullptr) head_stiffness(springs, *tangents);
    if (tangents != nullptr) rigid_tangent(m, springs, *tangents);
    if (tangents != nullptr && piles) share_first_tangents(springs, *tangents);
    if (tangents != nullptr) head_sizes(springs, *tangents);
    const std::vector<NodePlace> places = first_places(m);
    // Sorting the spring entries by element once spares each element a search through the full
    // lists.
    const ElementBuckets dist = bucket_by_element(m.NELEM, m.NDSTI, [&](int j) { return m.dist_stiff_elements(j); });
    const ElementBuckets conc = bucket_by_element(m.NELEM, m.NCSTI, [&](int j) { return m.conc_stiff_elements(j); });
    const ElementBuckets edge = bucket_by_element(m.NELEM, m.NESTI, [&](int j) { return m.edge_stiff_ids(1, j); });
    const auto pile = shares_by_element(m, springs);
    stresses.resize(static_cast<std::size_t>(m.NELEM > 0 ? m.NELEM : 0));
    const std::size_t nn = static_cast<std::size_t>(m.NEVAB) * static_cast<std::size_t>(m.NEVAB);
    for (int e = 1; e <= m.NELEM; ++e) {
        f.e = e;
        f.K = &s.element_matrices(static_cast<int>(nn * static_cast<std::size_t>(e - 1)) + 1);
        element_stiffness(w, m, e, f.K, status);
        if (status != 0) return;
        StressRecord& rec = stresses[static_cast<std::size_t>(e - 1)];
        // The stress matrices and Gauss coordinates are copied out now because the work area is
        // reused: the distributed springs rewrite gauss_coords, and the next element overwrites
        // the rest.
        rec.gauss_db_plate = w.gauss_db_plate;
        rec.gauss_db_membrane = w.gauss_db_membrane;
        rec.gauss_coords = w.gauss_coords;
        internal_forces(f);
        nodal_springs(f, places);
        distributed_springs(f, dist.of(e), status);
        if (status != 0) return;
        concentrated_springs(f, conc.of(e));
        edge_springs(f, edge.of(e));
        // An element may hold several pile points, and a pile on a side or corner turns up under
        // each element that holds it, each time with that element's own share j.
        for (const auto& [k, j] : pile[static_cast<std::size_t>(e)]) {
            const PileSpring& p = springs[static_cast<std::size_t>(k - 1)];
            pile_share_terms(f, p, p.at.shares[j]);
        }
    }
}

}  // namespace pilecap::fecap
