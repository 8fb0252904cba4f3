// Distributed loads and soil movements at the pile nodes.
#include "pile/node_loads.h"

#include <algorithm>
#include <cmath>

#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/node_points.h"
#include "model/pile_nodes.h"
#include "model/pile_load_state.h"
#include "pile/layers.h"

namespace pilecap::pile {

namespace {

constexpr double SAME_DEPTH_TOL = 1e-5;

using Column = Mat1<double>;

void nodes_of_profile(std::int32_t i, std::int32_t np, const Column& depth, const Column& value, double* out) {
    const int n_nodes = std::clamp(property_sets.n_increments(pile_table.property_set(i)) + 1, 0, MAX_NODES);
    // The driver lays profiles on the piles of the group only.
    if (i < 1 || i > depth.cols) {
        std::fill(out, out + n_nodes, 0.0);
        return;
    }
    double d[MAX_NODES];
    for (int k = 1; k <= n_nodes; ++k) d[k - 1] = pile_nodes.node_axis(k, i) - pile_table.head_depth(i);
    const double h = n_nodes >= 2 ? property_sets.length(pile_table.property_set(i)) / (n_nodes - 1) : 0.0;
    profile_at_nodes(n_nodes, d, std::clamp(np, 0, PROFILE_NODES), &depth(1, i), &value(1, i), out, h);
}

}  // namespace

void profile_at_nodes(int n_nodes, const double* d, int np, const double* depth, const double* value,
                      double* out, double h) {
    int on = 0;  // the first profile point not above the previous node
    int p = 2;   // the search goes on from the point of the previous node
    for (int k = 0; k < n_nodes; ++k) {
        out[k] = 0.0;
        if (np < 1) continue;
        const double x = onto_rising_point(d[k], h, np, depth, on);
        if (x < depth[0] || x > depth[np - 1]) continue;
        if (np == 1) {  // a single point: only a node right at it takes its value
            out[k] = value[0];
            continue;
        }
        while (p < np && depth[p - 1] < x) ++p;
        const double d0 = depth[p - 2], d1 = depth[p - 1];
        const double v0 = value[p - 2], v1 = value[p - 1];
        if (std::fabs(d1 - d0) < SAME_DEPTH_TOL) out[k] = 0.5 * (v0 + v1);
        else out[k] = v0 + (x - d0) * (v1 - v0) / (d1 - d0);
    }
}

void DLOADNODEY(double, std::int32_t i, double* out) {
    const auto& t = dist_load_profile;
    nodes_of_profile(i, t.points(i), t.depth, t.load_1, out);
}
void DLOADNODEZ(double, std::int32_t i, double* out) {
    const auto& t = dist_load_profile;
    nodes_of_profile(i, t.points(i), t.depth, t.load_2, out);
}
void SMOVENODEY(double, std::int32_t i, double* out) {
    const auto& t = soil_move_profile;
    nodes_of_profile(i, t.points(i), t.depth, t.move_1, out);
}
void SMOVENODEZ(double, std::int32_t i, double* out) {
    const auto& t = soil_move_profile;
    nodes_of_profile(i, t.points(i), t.depth, t.move_2, out);
}

}  // namespace pilecap::pile
