// CHECK1 and CHECK2 of the plate model deck.
#include "fecap/model_checks.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fecap/plate_output.h"
#include "io/record_io.h"
#include "model/run_status.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

namespace {

std::int32_t& error(PlateModel& m, int n) { return m.check_errors[static_cast<std::size_t>(n - 1)]; }

void fail(std::int32_t& status) {
    add_status_detail("    PLATE MODEL DECK " + io::path_of(U_PLATE_DECK));
    add_status_detail("    SEE THE DIAGNOSES ON THE PLATE LISTING");
    post_disaster_listing();
    status = ST_PLATE_DECK_CHECK;
}

// Error 13: pairs of distinct nodes at the same point, by sorting the nodes
// on their coordinates (k nodes at one point make k (k - 1) / 2 pairs).
std::int32_t coincident_pairs(const PlateModel& m) {
    std::vector<int> order(static_cast<std::size_t>(std::max(m.NPOIN, 0)));
    std::iota(order.begin(), order.end(), 1);
    auto same = [&](int a, int b) {
        return m.node_coords(1, a) == m.node_coords(1, b) && m.node_coords(2, a) == m.node_coords(2, b);
    };
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (m.node_coords(1, a) != m.node_coords(1, b)) return m.node_coords(1, a) < m.node_coords(1, b);
        return m.node_coords(2, a) < m.node_coords(2, b);
    });
    std::int32_t pairs = 0;
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i + 1;
        while (j < order.size() && same(order[i], order[j])) ++j;
        const auto k = static_cast<std::int32_t>(j - i);
        pairs += k * (k - 1) / 2;
        i = j;
    }
    return pairs;
}

bool valid_node(const PlateModel& m, std::int32_t v) { return v >= 1 && v <= m.NPOIN; }

// First element of every node and the front increments of the elements
// (NDOFN at a node's first element, -NDOFN at the element after its last);
// the positions of the last occurrences; `repeats` counts repeated nodes
// within an element (error 17).
struct NodeScan {
    std::vector<std::int32_t> first;      // first element of node p at [p], 0 when unused
    std::vector<std::int32_t> increment;  // front increment of element e at [e]
    std::vector<std::pair<int, int>> last;  // (position, element) of each used node's last occurrence
    std::int32_t repeats = 0;
};

NodeScan scan_nodes(const PlateModel& m) {
    NodeScan s;
    s.first.assign(static_cast<std::size_t>(std::max(m.NPOIN, 0)) + 1, 0);
    s.increment.assign(static_cast<std::size_t>(std::max(m.NELEM, 0)) + 2, 0);
    std::vector<std::int32_t> seen_in(s.first.size(), 0);
    for (int e = 1; e <= m.NELEM; ++e)
        for (int i = 1; i <= m.NNODE; ++i) {
            const std::int32_t v = m.element_nodes(i, e);
            if (!valid_node(m, v)) continue;
            const auto p = static_cast<std::size_t>(v);
            if (seen_in[p] == e) ++s.repeats;
            seen_in[p] = e;
            if (s.first[p] == 0) {
                s.first[p] = e;
                s.increment[static_cast<std::size_t>(e)] += m.NDOFN;
            }
        }
    std::vector<char> done(s.first.size(), 0);
    for (int e = m.NELEM; e >= 1; --e)
        for (int i = m.NNODE; i >= 1; --i) {
            const std::int32_t v = m.element_nodes(i, e);
            if (!valid_node(m, v) || done[static_cast<std::size_t>(v)]) continue;
            done[static_cast<std::size_t>(v)] = 1;
            if (e < m.NELEM) s.increment[static_cast<std::size_t>(e) + 1] -= m.NDOFN;
            s.last.emplace_back(i, e);
        }
    return s;
}

std::int32_t running_maximum(const NodeScan& s, std::int32_t nelem) {
    std::int32_t width = 0, sum = 0;
    for (int e = 1; e <= nelem; ++e) {
        sum += s.increment[static_cast<std::size_t>(e)];
        width = std::max(width, sum);
    }
    return width;
}

// Errors 18 to 20 for the nodes that no element uses, in node order.
void unused_nodes(PlateModel& m, const NodeScan& s) {
    std::vector<std::int32_t> restrained(s.first.size(), 0);
    for (int k = 1; k <= m.NVFIX; ++k)
        if (valid_node(m, m.fixed_nodes(k))) ++restrained[static_cast<std::size_t>(m.fixed_nodes(k))];
    for (int p = 1; p <= m.NPOIN; ++p) {
        if (s.first[static_cast<std::size_t>(p)] != 0) continue;
        io::write(U_PLATE_LISTING, "(/,' CHECK WHY NODE',I4,' NEVER APPEARS')", {p});
        ++error(m, 18);
        if (std::fabs(m.node_coords(1, p)) + std::fabs(m.node_coords(2, p)) > PLATE_LOAD_SKIP) ++error(m, 19);
        error(m, 20) += restrained[static_cast<std::size_t>(p)];
    }
}

void restraint_errors(PlateModel& m) {
    std::unordered_map<std::int32_t, std::int32_t> earlier;
    for (int k = 1; k <= m.NVFIX; ++k) {
        const std::int32_t node = m.fixed_nodes(k);
        if (!valid_node(m, node)) ++error(m, 22);
        bool any = false;
        for (int d = 1; d <= m.NDOFN; ++d) any = any || m.fixed_codes(d, k) > 0;
        if (!any) ++error(m, 23);
        error(m, 24) += earlier[node]++;
    }
}

// Error 21: a material that cannot exist: a Young's modulus or a
// thickness not above 0 (a plate without stiffness, or one whose stiffness
// pulls the wrong way), or a Poisson's ratio outside (-1, 0.5), where the
// elasticity is not positive definite (at -1 and +1 it divides the
// element's terms by zero). Each is named on the listing.
void material_errors(PlateModel& m) {
    for (int k = 1; k <= m.NMATS; ++k) {
        const double E = m.material_props(1, k), nu = m.material_props(2, k), t = m.material_props(3, k);
        if (E > 0.0 && t > 0.0 && nu > -1.0 && nu < 0.5) continue;
        io::write(U_PLATE_LISTING,
                  "(/,' CHECK MATERIAL',I4,': YOUNG MODULUS',E13.5,', POISSON RATIO',E13.5,', THICKNESS',E13.5)",
                  {k, E, nu, t});
        ++error(m, 21);
    }
}

}  // namespace

void CHECK1(PlateModel& m, std::int32_t& status) {
    m.check_errors.fill(0);
    const std::int64_t nodes_named = static_cast<std::int64_t>(m.NELEM) * m.NNODE;
    if (m.NPOIN < 1) error(m, 1) = 1;
    if (nodes_named < m.NPOIN) error(m, 2) = 1;
    if (m.NVFIX < 0 || m.NVFIX > m.NPOIN) error(m, 3) = 1;
    if (m.NNODE != 4 && m.NNODE != 8 && m.NNODE != 9) error(m, 6) = 1;
    if (m.NMATS < 1 || m.NMATS > m.NELEM) error(m, 8) = 1;
    if (m.NGAUS < 1 || m.NGAUS > 3) error(m, 10) = 1;
    bool failed = false;
    for (int n = 1; n <= 12; ++n) {
        if (error(m, n) == 0) continue;
        plate_diagnosis("(/,/,' *** DIAGNOSIS BY CHECK1, ERROR',I3)", {n});
        failed = true;
    }
    if (failed) fail(status);
}

std::int32_t max_front_width(const PlateModel& m) {
    return running_maximum(scan_nodes(m), m.NELEM);
}

void CHECK2(PlateModel& m, std::int32_t& status) {
    m.front_capacity = FRONT_MIN_CAPACITY;
    error(m, 13) += coincident_pairs(m);
    for (int e = 1; e <= m.NELEM; ++e)
        if (m.element_material(e) < 1 || m.element_material(e) > m.NMATS) ++error(m, 14);
    for (int e = 1; e <= m.NELEM; ++e)
        for (int i = 1; i <= m.NNODE; ++i) {
            const std::int32_t v = m.element_nodes(i, e);
            if (v == 0) ++error(m, 15);
            else if (!valid_node(m, v)) ++error(m, 16);
        }
    // Each node's last occurrence carries its negative number while the
    // checks run, as the frontal solver marks it.
    const NodeScan scan = scan_nodes(m);
    for (const auto& [i, e] : scan.last) m.element_nodes(i, e) = -m.element_nodes(i, e);
    error(m, 17) += scan.repeats;
    unused_nodes(m, scan);
    const std::int32_t width = running_maximum(scan, m.NELEM);
    io::write(U_PLATE_LISTING, "(/,/,' MAXIMUM FRONTWIDTH ENCOUNTERED =',I5)", {width});
    if (width > FRONT_MIN_CAPACITY) m.front_capacity = width + 1;
    material_errors(m);
    restraint_errors(m);
    bool failed = false;
    for (int n = 13; n <= 24; ++n) {
        if (error(m, n) == 0) continue;
        io::write(U_PLATE_LISTING, "(/,/,' *** DIAGNOSIS BY CHECK2, ERROR',I3,6X,' ASSOCIATED NUMBER',I5)",
                  {n, error(m, n)});
        failed = true;
    }
    for (int e = 1; e <= m.NELEM; ++e)
        for (int i = 1; i <= m.NNODE; ++i) m.element_nodes(i, e) = std::abs(m.element_nodes(i, e));
    if (failed) fail(status);
}

void post_disaster_listing() {
    io::write(U_PLATE_LISTING, "(/,/,' NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS',/)");
    std::string line;
    while (io::read_fixed(U_PLATE_DECK, 80, line).ok()) io::write_line(U_PLATE_LISTING, "     " + line);
}

}  // namespace pilecap::fecap
