// Pile nodes and the soil layers along a pile.
#include "pile/pile_nodes.h"

#include <cassert>
#include <cmath>

namespace pilecap {

namespace {
constexpr double TIP_ALLOWANCE = 9.99999993922529e-09;  // tip accepted this far below the deepest bottom

// Step 8: points above a buried head, walked upward to the ground surface.
void walk_above_head(const NodeLayoutInput& in, double hv) {
    const int i = in.pile;
    const double x1 = pile_nodes.node_depth(1, i);
    const double* top = in.top;
    int layer = 1;
    for (int L = 1; L <= in.n_layers; ++L)
        if (top[L - 1] < x1) layer = L;
    // A zero vertical step would never reach the ground: nothing to walk.
    if (!(hv > 0.0)) return;
    for (int j = 0;; --j) {
        const double d = x1 + (j - 1) * hv;
        if (d < top[0] || layer < 1) break;
        if (d > top[layer - 1]) layer_node_map.first_node(layer, i) = j;
        else --layer;
    }
}

// Steps 9 to 11: last nodes, the tip layer and below, empty layers.
void close_layers(const NodeLayoutInput& in) {
    const int i = in.pile, N = in.n_layers, tip = in.n_increments + 1;
    auto& first = layer_node_map.first_node;
    auto& last = layer_node_map.last_node;
    for (int L = 1; L <= N; ++L) last(L, i) = first(L + 1, i) - 1;
    const double x_tip = pile_nodes.node_depth(tip, i);
    for (int L = 1; L <= N; ++L)
        if (in.bottom[L - 1] >= x_tip) last(L, i) = tip;
    last(N, i) = tip;
    for (int L = N; L >= 1; --L) {
        const int prev = L == 1 ? 0 : last(L - 1, i);
        if (first(L, i) == prev && last(L, i) == prev) {
            first(L, i) = 0;
            last(L, i) = 0;
        }
    }
}
}  // namespace

bool layout_pile_nodes(const NodeLayoutInput& in, double& increment_length) {
    const int i = in.pile, n = in.n_increments, N = in.n_layers;
    assert(n >= 1 && n + 1 <= MAX_NODES && N >= 0 && N < LAYER_SLOTS);
    auto& first = layer_node_map.first_node;
    for (int L = 1; L <= LAYER_SLOTS; ++L) {
        first(L, i) = 0;
        layer_node_map.last_node(L, i) = 0;
    }
    const double h = in.length / n;
    increment_length = h;
    const double hv = in.batter_depth_adjust == 1 ? h * std::cos(in.slope) : h;
    auto& depth = pile_nodes.node_depth;
    auto& axis = pile_nodes.node_axis;
    depth(1, i) = in.head_x;
    axis(1, i) = in.head_x;
    if (in.own_user_curves) {
        for (int k = 2; k <= n + 1; ++k) {
            axis(k, i) = axis(k - 1, i) + h;
            depth(k, i) = depth(k - 1, i) + hv;
        }
        return true;
    }
    // The deepest bottom stands in for the top of the layer after the last.
    auto top_of = [&](int L) { return L <= N ? in.top[L - 1] : in.bottom[N - 1]; };
    const double deepest = in.bottom[N - 1];
    int L = 1;
    for (int k = 1;; ++k) {
        if (L <= N && top_of(L) <= depth(k, i)) first(L++, i) = k;
        if (k == n + 1) {
            first(L, i) = n + 1;
            break;
        }
        axis(k + 1, i) = axis(k, i) + h;
        depth(k + 1, i) = depth(k, i) + hv;
        if (depth(k + 1, i) > deepest + TIP_ALLOWANCE) return false;
    }
    for (int LL = L + 1; LL <= N; ++LL) first(LL, i) = first(L, i);
    if (depth(1, i) > in.top[0]) walk_above_head(in, hv);
    close_layers(in);
    return true;
}

double NODEDEPTH(std::int32_t i, std::int32_t k) {
    if (k >= 1) return pile_nodes.node_depth(k, i);
    const double x1 = pile_nodes.node_depth(1, i), x2 = pile_nodes.node_depth(2, i);
    return x1 + (k - 1) * (x2 - x1);
}

double NODEAXPOS(std::int32_t i, std::int32_t k) {
    if (k >= 1) return pile_nodes.node_axis(k, i);
    const double x1 = pile_nodes.node_axis(1, i), x2 = pile_nodes.node_axis(2, i);
    return x1 + (k - 1) * (x2 - x1);
}

}  // namespace pilecap
