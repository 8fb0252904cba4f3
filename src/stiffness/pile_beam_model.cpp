// Pile-head stiffness of a pile modelled as a linear beam on the equivalent
// springs of the last stiffness-estimation point (PILEKBEAM):
// the elements are condensed onto their upper node from the tip up, the head
// connection to the cap is applied per bending plane, and the axial and
// torsional terms are the head's secant stiffnesses as read back.
#include <array>
#include <span>
#include <cstddef>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/equivalent_springs.h"
#include "model/estimation_run.h"
#include "model/input_records.h"
#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/pile_warnings.h"
#include "pile/pile_springs.h"
#include "profiles/pile_lookups.h"
#include "stiffness/beam_elements.h"
#include "stiffness/estimation.h"
#include "stiffness/layers.h"

namespace pilecap::stiffness {

namespace {

// Everything one pile's model reads, gathered once per call.
struct PileModel {
    int pile = 0;
    int n = 0;          // elements; nodes 0 (head) .. n (tip)
    double h = 0.0;     // element length
    double P = 0.0;     // axial force of every element
    std::vector<double> ei_z, ei_y, springs;  // per node k = 0..n
};

// Section stiffnesses are looked up at each node's own coordinate along the
// pile (node k in slot k + 1 of the node table), so each element takes its
// stiffness from its two ends.
PileModel pile_model(std::int32_t p, bool three_d) {
    PileModel m;
    m.pile = p;
    const int ps = pile_table.property_set(p);
    m.n = pile_increments(p);
    m.h = m.n > 0 ? property_sets.increment_length(ps) : 0.0;
    m.P = equivalent_springs.head_value(p);
    const int nodes = m.n + 1;
    m.ei_z.assign(static_cast<std::size_t>(nodes), 0.0);
    m.ei_y.assign(static_cast<std::size_t>(nodes), 0.0);
    m.springs.assign(static_cast<std::size_t>(nodes), 0.0);
    for (int k = 0; k <= m.n; ++k) {
        const double x = three_d ? pile_nodes.node_axis(k + 1, p) : pile_nodes.node_depth(k + 1, p);
        m.ei_z[static_cast<std::size_t>(k)] = PILEEIZAT(p, ps, x);
        if (three_d) m.ei_y[static_cast<std::size_t>(k)] = PILEEIYAT(p, ps, x);
        // With nonlinear bending the pile stands in the state of the point:
        // the secant stiffness it was solved with (plane y bends about z).
        if (run_control.nonlinear_ei > 0 && equivalent_springs.holds(k, p)) {
            const double secant_z = equivalent_springs.node_ei_y(k, p), secant_y = equivalent_springs.node_ei_z(k, p);
            if (secant_z > 0.0) m.ei_z[static_cast<std::size_t>(k)] = secant_z;
            if (three_d && secant_y > 0.0) m.ei_y[static_cast<std::size_t>(k)] = secant_y;
        }
    }
    PILESPRINGS(p, m.springs.data());
    return m;
}

// The pile's block on the stiffness model dump. Inside the parallel pile
// loop the records go to the pile's own queue, so every block reaches the
// file whole and the blocks in pile order.
void dump_block(const PileModel& m, bool three_d) {
    const EquivalentSprings& e = equivalent_springs;
    const int u = U_STIFFNESS_MODEL_DUMP;
    const WarningValue ids[2] = {m.pile, m.n + 1};
    warn_record(u, "(5X,'PILE=',I5,5X,'NNODES=',I5)", ids);
    const WarningValue head[2] = {e.axial_stiffness(m.pile), e.torsional_stiffness(m.pile)};
    warn_free(u, std::span<const WarningValue>(head, three_d ? 2 : 1));
    for (int k = 0; k <= m.n; ++k) {
        const WarningValue s[1] = {m.springs[static_cast<std::size_t>(k)]};
        warn_free(u, s);
    }
}

// Column-major square matrix of order N.
template <int N>
struct Square {
    std::array<double, N * N> a{};
    double& operator()(int i, int j) { return a[static_cast<std::size_t>((i - 1) + N * (j - 1))]; }
};

// Applies the head connection of one bending plane (lateral v, rotation r)
// with rotational spring ks: 1 pinned, 3 a spring in series (pinned when
// ks = 0), any other code rigid.
template <int N>
void head_connection(Square<N>& kc, int v, int r, std::int32_t code, double ks) {
    if (code == 1 || (code == 3 && ks == 0.0)) {
        // A carried rotation term of exactly 0 (after a zero pivot in the top
        // element) has nothing to release: the plane's rotation is cleared.
        if (kc(r, r) != 0.0) {
            const double krr = kc(r, r);
            for (int i = 1; i <= N; ++i)
                for (int j = 1; j <= N; ++j)
                    if (i != r && j != r) kc(i, j) -= kc(i, r) * kc(r, j) / krr;
        }
        for (int k = 1; k <= N; ++k) kc(r, k) = kc(k, r) = 0.0;
    } else if (code == 3) {
        const double d = 1.0 + kc(r, r) / ks;
        kc(v, v) -= kc(v, r) * kc(r, v) / (d * ks);
        kc(v, r) /= d;
        kc(r, v) /= d;
        kc(r, r) /= d;
    }
}

}  // namespace

template <int P>
void PILEKBEAM(std::int32_t pile, std::int32_t axial_force_switch, std::int32_t status,
               std::span<double, 9 * P * P> k_head) {
    (void)status;  // the model reports nothing
    constexpr int node = 3 * P;  // unknowns per node
    for (double& x : k_head) x = 0.0;
    const PileModel m = pile_model(pile, P == 2);
    dump_block(m, P == 2);
    Square<node> kc;
    for (int k = m.n - 1; k >= 0; --k) {
        Square<2 * node> ke;
        // The harmonic mean of the two nodes' bending stiffness: the element
        // then bends under a constant moment as the pile solution does, whose
        // curvature at each node follows that node's stiffness (a yielded node
        // next to an elastic one makes the element softer than the average).
        const auto mean = [&](const std::vector<double>& v) {
            const double a = v[static_cast<std::size_t>(k)], b = v[static_cast<std::size_t>(k + 1)];
            if (a == b) return a;
            return a + b > 0.0 ? 2.0 * a * b / (a + b) : 0.0;
        };
        double ei[P];
        ei[0] = mean(m.ei_z);
        if constexpr (P == 2) ei[1] = mean(m.ei_y);
        BEAMSTIFF<P>(ei, 1.0, 1.0, m.h, m.P, axial_force_switch, ke.a);
        for (int i = 1; i <= node; ++i)
            for (int j = 1; j <= node; ++j) ke(i, j) += kc(i, j);
        // Lateral unknowns of the element's nodes: 2..1+P above, node+2..node+1+P below.
        for (int b = 0; b < P; ++b) {
            if (k == m.n - 1) ke(2 + b, 2 + b) += m.springs[static_cast<std::size_t>(m.n)];
        }
        for (int b = 0; b < P; ++b) ke(node + 2 + b, node + 2 + b) += m.springs[static_cast<std::size_t>(k)];
        // An exactly zero pivot drops what the element would carry up (kc all 0).
        std::int32_t flag = 0;
        MATCONDENSE(ke.a.data(), kc.a.data(), 2 * node, node, flag);
    }
    head_connection(kc, 2, node, pile_table.connection(pile), pile_table.spring_z(pile));
    if constexpr (P == 2) head_connection(kc, 3, 5, pile_table.connection_y(pile), pile_table.spring_y(pile));
    for (std::size_t k = 0; k < k_head.size(); ++k) k_head[k] = kc.a[k];
    k_head[0] = equivalent_springs.axial_stiffness(pile);
    if constexpr (P == 2) k_head[3 + 6 * 3] = equivalent_springs.torsional_stiffness(pile);
}

template void PILEKBEAM<1>(std::int32_t, std::int32_t, std::int32_t, std::span<double, 9>);
template void PILEKBEAM<2>(std::int32_t, std::int32_t, std::int32_t, std::span<double, 36>);

}  // namespace pilecap::stiffness
