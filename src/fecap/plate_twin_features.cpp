// The rigid cap's group factors by the direction of movement and its
// embedded cap's resistance, applied to the plate.
#include "fecap/plate_twin_features.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "cap/cap_branches.h"
#include "cap/cap_solve_work.h"
#include "cap/embedded_cap.h"
#include "fecap/load_vector.h"
#include "fecap/stiffness_assembly.h"
#include "model/case_state.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/matinv.h"
#include "reports/cap_tables.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

namespace {

// Rows of the rigid motion at node n, group axes: g = B q with q = (ux, uy,
// uz, rx, ry, rz) at the origin and the node at (0, y, z):
//   gx = ux + ry z - rz y,  gy = uy - rx z,  gz = uz + rx y.
// The plate's x is the group's z, its y the group's y.
using Rows = std::array<std::array<double, 6>, 3>;
Rows rigid_rows(const PlateModel& m, int n) {
    const double y = m.node_coords(2, n), z = m.node_coords(1, n);
    return {{{1.0, 0.0, 0.0, 0.0, z, -y}, {0.0, 1.0, 0.0, -z, 0.0, 0.0}, {0.0, 0.0, 1.0, y, 0.0, 0.0}}};
}

// Group-axis translations of node n from plate-axis values u (x = group z,
// y = group y, z = minus group x).
std::array<double, 3> node_translation(const double* u, int n) {
    const double* v = u + 6 * (n - 1);
    return {-v[2], v[1], v[0]};
}

// Plate-axis translations of a group-axis vector, and back.
std::array<double, 3> to_plate(const std::array<double, 3>& g) { return {g[2], g[1], -g[0]}; }

// Each node's share of the plan's area: every element's area (its corners'
// polygon) split evenly among its nodes.
std::vector<double> area_shares(const PlateModel& m) {
    std::vector<double> w(static_cast<std::size_t>(m.NPOIN), 0.0);
    const int corners = m.NNODE >= 4 ? 4 : m.NNODE;
    for (int e = 1; e <= m.NELEM; ++e) {
        double twice = 0.0;
        for (int i = 1; i <= corners; ++i) {
            const int a = std::abs(m.element_nodes(i, e)), b = std::abs(m.element_nodes(i % corners + 1, e));
            twice += m.node_coords(1, a) * m.node_coords(2, b) - m.node_coords(1, b) * m.node_coords(2, a);
        }
        const double share = 0.5 * std::fabs(twice) / m.NNODE;
        for (int i = 1; i <= m.NNODE; ++i) w[static_cast<std::size_t>(std::abs(m.element_nodes(i, e)) - 1)] += share;
    }
    return w;
}

// The fit's normal matrix sum(w B' B), inverted in place; false when singular.
bool fit_matrix(const PlateModel& m, const std::vector<double>& w, std::array<double, 36>& fit) {
    fit.fill(0.0);
    for (int n = 1; n <= m.NPOIN; ++n) {
        const Rows B = rigid_rows(m, n);
        const double wn = w[static_cast<std::size_t>(n - 1)];
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                for (int r = 0; r < 3; ++r) fit[static_cast<std::size_t>(j * 6 + i)] += wn * B[r][i] * B[r][j];
    }
    std::int32_t singular = 0;
    MATINV_CHECKED(fit.data(), 6, 6, singular);
    return singular == 0;
}

double total_weight(const PlateCapFeatures& f) {
    double t = 0.0;
    for (double w : f.weight) t += w;
    return t;
}

std::vector<double> total_displacement(const PlateSolution& s) {
    std::vector<double> u(s.ASDIS.data);
    for (std::size_t k = 0; k < u.size() && k < s.TSDIS.data.size(); ++k) u[k] += s.TSDIS.data[k];
    return u;
}

// The group factors for the plate's movement at u. The rigid cap passes its
// load at the load factor; the factors read only the direction of its
// horizontal part, which the factor does not change.
void combine_factors(const PlateModel& m, const double* u, std::int32_t iteration) {
    const PlateCapFeatures& f = m.cap_features;
    if (!f.group_factors) return;
    REDFACCOMB(plate_movement(m, u), f.cap_load, iteration, f.pure_torsion);
}

// The embedded cap's force at the origin to the nodes (group axes, node n
// at [n - 1]): w_n B_n fit F.
std::vector<std::array<double, 3>> nodal_shares(const PlateModel& m, const CapVector& F) {
    const PlateCapFeatures& f = m.cap_features;
    std::array<double, 6> q{};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) q[static_cast<std::size_t>(i)] += f.fit[static_cast<std::size_t>(j * 6 + i)] * F[static_cast<std::size_t>(j)];
    std::vector<std::array<double, 3>> out(static_cast<std::size_t>(m.NPOIN));
    for (int n = 1; n <= m.NPOIN; ++n) {
        const Rows B = rigid_rows(m, n);
        const double wn = f.weight[static_cast<std::size_t>(n - 1)];
        for (int r = 0; r < 3; ++r) {
            double sum = 0.0;
            for (int c = 0; c < 6; ++c) sum += B[r][c] * q[static_cast<std::size_t>(c)];
            out[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(r)] = wn * sum;
        }
    }
    return out;
}

// The force F and the tangent K (dF/du, column by column) of the embedded
// cap on the element right-hand sides and matrices: each node's share of F
// and of K's translational block, through its first place.
void add_to_elements(const PlateModel& m, PlateSolution& s, const CapVector& F, const std::array<double, 36>& K) {
    const std::vector<std::array<double, 3>> shares = nodal_shares(m, F);
    const std::vector<NodePlace> places = first_places(m);
    const double total = total_weight(m.cap_features);
    // The translational block in plate axes: P Ktt P' with P g = (gz, gy, -gx).
    const int P[3] = {2, 1, 0};
    const double sign[3] = {1.0, 1.0, -1.0};
    double kp[3][3];
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) kp[a][b] = sign[a] * sign[b] * K[static_cast<std::size_t>(P[b] * 6 + P[a])];
    const std::size_t nn = static_cast<std::size_t>(m.NEVAB) * static_cast<std::size_t>(m.NEVAB);
    for (int n = 1; n <= m.NPOIN; ++n) {
        const NodePlace p = places[static_cast<std::size_t>(n)];
        if (p.element < 1) continue;
        const std::array<double, 3> f = to_plate(shares[static_cast<std::size_t>(n - 1)]);
        const double share = total > 0.0 ? m.cap_features.weight[static_cast<std::size_t>(n - 1)] / total : 0.0;
        const int base = 6 * (p.position - 1);
        for (int a = 0; a < 3; ++a) {
            s.element_rhs(m.NEVAB * (p.element - 1) + base + a + 1) += f[static_cast<std::size_t>(a)];
            for (int b = 0; b < 3; ++b) {
                const std::size_t at = nn * static_cast<std::size_t>(p.element - 1) +
                                       static_cast<std::size_t>((base + a) * m.NEVAB + base + b);
                s.element_matrices(static_cast<int>(at) + 1) -= share * kp[a][b];
            }
        }
    }
}

}  // namespace

void prepare_cap_features(PlateModel& m) {
    PlateCapFeatures& f = m.cap_features;
    f = PlateCapFeatures{};
    if (m.pile_coupling <= 0 || m.NCTSTI <= 0 || m.NPOIN < 1) return;
    const std::int32_t option = run_control.group_reduction_option;
    const std::int32_t model = cap_passive_model.lateral_model;
    f.group_factors = option >= 1 && option <= 4;
    f.embedded_cap = run_control.cap_passive_option > 0 && (model == 0 || model == 1);
    if (!f.group_factors && !f.embedded_cap) return;
    f.cap_load = cap_load;
    f.pure_torsion = PURETORSION(cap_load) ? 1 : 0;
    f.weight = area_shares(m);
    f.fitted = fit_matrix(m, f.weight, f.fit);
}

std::array<double, 6> plate_movement(const PlateModel& m, const double* u) {
    const PlateCapFeatures& f = m.cap_features;
    std::array<double, 6> q{};
    if (!f.fitted) return q;
    std::array<double, 6> rhs{};
    for (int n = 1; n <= m.NPOIN; ++n) {
        const Rows B = rigid_rows(m, n);
        const std::array<double, 3> g = node_translation(u, n);
        const double wn = f.weight[static_cast<std::size_t>(n - 1)];
        for (int c = 0; c < 6; ++c)
            for (int r = 0; r < 3; ++r) rhs[static_cast<std::size_t>(c)] += wn * B[r][c] * g[static_cast<std::size_t>(r)];
    }
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) q[static_cast<std::size_t>(i)] += f.fit[static_cast<std::size_t>(j * 6 + i)] * rhs[static_cast<std::size_t>(j)];
    return q;
}

void cap_features_before_piles(const PlateModel& m, const PlateSolution& s) {
    if (!m.cap_features.group_factors) return;
    const std::vector<double> u = total_displacement(s);
    combine_factors(m, u.data(), s.ITER + 1);
}

void cap_features_after_piles(PlateModel& m, PlateSolution& s, std::int32_t& status) {
    PlateCapFeatures& f = m.cap_features;
    if (!f.embedded_cap || status != 0) return;
    const std::vector<double> u = total_displacement(s);
    const CapVector q = plate_movement(m, u.data());
    // The force on the piles' evaluation just made, as the rigid cap reads
    // it after its own evaluation at its displacement.
    if (!embedded_cap_force_3d(f.cap_force.data(), q, false, status) || status != 0) return;
    std::array<double, 36> K{};
    embedded_cap_stiffness_3d(K.data(), q, status);
    if (status != 0) return;
    add_to_elements(m, s, f.cap_force, K);
}

void plate_factor_table(const PlateModel& m, const PlateSolution& s) {
    if (!m.cap_features.group_factors) return;
    combine_factors(m, s.ASDIS.data.data(), s.ITER);
    group_reduction_table(6);
}

void plate_passive_table(PlateModel& m, const PlateSolution& s, std::int32_t& status) {
    PlateCapFeatures& f = m.cap_features;
    if (!f.embedded_cap) return;
    // The piles at the converged state leave the cap-level resistance the
    // equivalent lateral load reads (each pile's response at the state is
    // its last evaluation, whatever the tangent's steps).
    if (cap_passive_model.lateral_model == 0) pile_springs(m, s.ASDIS.data.data(), false, status);
    if (status != 0) return;
    const CapVector q = plate_movement(m, s.ASDIS.data.data());
    if (!embedded_cap_force_3d(f.cap_force.data(), q, false, status) || status != 0) return;
    const PassiveTableValues t = passive_table_values(f.cap_force);
    const double forces[2] = {t.force_y, t.force_z};
    passive_resistance_table(forces, t.lever, pile_cap.width_zz, case_control.print_option);
}

}  // namespace pilecap::fecap
