// Pile nodes and the soil layers along a pile.
#include "model/pile_nodes.h"

#include <cassert>
#include <cmath>
#include <algorithm>
#include <atomic>
#include <vector>
#include <string_view>
#include "model/bit_key.h"
#include "model/property_sets.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "model/pile_warnings.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "model/layers.h"
#include "model/single_precision.h"

namespace pilecap::model {

double node_vertical_step(double h, double slope, std::int32_t batter_depth_adjust) {
    return batter_depth_adjust == 1 ? h * std::cos(slope) : h;
}

double onto_layer_boundary(double x, double h, std::int32_t n_layers, const double* top, const double* bottom) {
    for (int L = 0; L < n_layers; ++L) {
        if (on_table_point(x, top[L], h)) return top[L];
        if (on_table_point(x, bottom[L], h)) return bottom[L];
    }
    return x;
}

double onto_layer_boundary(double x, double h) {
    const SoilLayers& sl = derived_tables.tables.soil_layer_table;
    const std::int32_t n = std::clamp<std::int32_t>(sl.n_layers, 0, LAYER_SLOTS);
    return onto_layer_boundary(x, h, n, sl.top.ptr(), sl.bottom.ptr());
}

double onto_layer_boundary_of_set(double x, std::int32_t p) {
    if (p < 1 || p > MAX_PROPERTY_SETS) return x;
    const std::int32_t n = property_sets.n_increments(p);
    return n >= 1 ? onto_layer_boundary(x, property_sets.length(p) / n) : x;
}

double pile_node_depth(double head_x, double hv, double h, std::int32_t k) {
    return onto_layer_boundary(head_x + (k - 1) * hv, h);
}

namespace {
constexpr double TIP_ALLOWANCE = f32(1e-8f);  // tip accepted this far below the deepest bottom

// The layer map of one pile while it is laid out: first[L], last[L] for
// L = 1..LAYER_SLOTS (first[N + 1] holds the node after the last layer's).
struct LayerCells {
    std::int32_t first[LAYER_SLOTS + 1] = {};
    std::int32_t last[LAYER_SLOTS + 1] = {};
};

// Points above a buried head, walked upward to the ground surface: each point
// strictly inside a layer becomes that layer's first node (the highest wins);
// a point at or above the layer top moves the walk to the layer above.
void walk_above_head(const NodeLayoutInput& in, double hv, LayerCells& cells) {
    const int i = in.pile;
    const double x1 = node_tables.pile_nodes.node_depth(1, i);
    const double* top = in.top;
    int layer = 1;
    for (int L = 1; L <= in.n_layers; ++L)
        if (top[L - 1] < x1) layer = L;
    // A zero vertical step would never reach the ground: nothing to walk.
    if (!(hv > 0.0)) return;
    for (int j = 0;; --j) {
        const double d = onto_layer_boundary(in.head_x + (j - 1) * hv, in.length / in.n_increments, in.n_layers,
                                             top, in.bottom);
        if (d < top[0] || layer < 1) break;
        if (d > top[layer - 1]) cells.first[layer] = j;
        else --layer;
    }
}

// Last nodes from the next layer's first, the tip layer and those below it
// closed at the tip, and layers that repeat the previous last node emptied.
void close_layers(const NodeLayoutInput& in, LayerCells& cells) {
    const int i = in.pile, N = in.n_layers, tip = in.n_increments + 1;
    std::int32_t* first = cells.first;
    std::int32_t* last = cells.last;
    for (int L = 1; L <= N; ++L) last[L] = first[L + 1] - 1;
    const double x_tip = node_tables.pile_nodes.node_depth(tip, i);
    for (int L = 1; L <= N; ++L)
        if (in.bottom[L - 1] >= x_tip) last[L] = tip;
    last[N] = tip;
    for (int L = N; L >= 1; --L) {
        const int prev = L == 1 ? 0 : last[L - 1];
        if (first[L] == prev && last[L] == prev) {
            first[L] = 0;
            last[L] = 0;
        }
    }
}

// Stores the layer map of pile i where it differs from the table. A pile is
// laid out again at every solve, almost always with the same map; and the
// columns of neighbouring piles share cache lines, which a store from every
// solve would pull away from the threads solving those piles.
void store_layer_cells(int i, const LayerCells& cells) {
    LayerNodeMap& map = node_tables.layer_node_map;
    for (int L = 1; L <= LAYER_SLOTS; ++L) {
        if (map.first_node(L, i) != cells.first[L]) map.first_node(L, i) = cells.first[L];
        if (map.last_node(L, i) != cells.last[L]) map.last_node(L, i) = cells.last[L];
    }
}

// The layout of a pile into its node columns and, through a local copy, its
// layer map; false as layout_pile_nodes.
bool lay_out(const NodeLayoutInput& in, LayerCells& cells) {
    const int i = in.pile, n = in.n_increments, N = in.n_layers;
    const double h = in.length / n;
    const double hv = node_vertical_step(h, in.slope, in.batter_depth_adjust);
    auto& depth = node_tables.pile_nodes.node_depth;
    auto& axis = node_tables.pile_nodes.node_axis;
    // Node k from its number, not summed step by step; on a layer boundary
    // when it lies within a tiny fraction of the increment of one.
    auto place = [&](int k) {
        axis(k, i) = in.head_x + (k - 1) * h;
        depth(k, i) = in.head_x + (k - 1) * hv;
        if (!in.own_user_curves) depth(k, i) = onto_layer_boundary(depth(k, i), h, N, in.top, in.bottom);
    };
    place(1);
    axis(1, i) = in.head_x;
    if (in.own_user_curves) {
        for (int k = 2; k <= n + 1; ++k) place(k);
        return true;
    }
    std::int32_t* first = cells.first;
    // The deepest bottom stands in for the top of the layer after the last.
    auto top_of = [&](int L) { return L <= N ? in.top[L - 1] : in.bottom[N - 1]; };
    const double deepest = in.bottom[N - 1];
    int L = 1;
    for (int k = 1;; ++k) {
        if (L <= N && top_of(L) <= depth(k, i)) first[L++] = k;
        if (k == n + 1) {
            first[L] = n + 1;
            break;
        }
        place(k + 1);
        if (depth(k + 1, i) > deepest + TIP_ALLOWANCE) return false;
    }
    for (int LL = L + 1; LL <= N; ++LL) first[LL] = first[L];
    if (depth(1, i) > in.top[0]) walk_above_head(in, hv, cells);
    close_layers(in, cells);
    return true;
}
}  // namespace

namespace {

// Every input the layout of a pile reads, as bit patterns: the scalars, then
// the tops and bottoms of the layers.
BitKey<7 + 2 * LAYER_SLOTS> layout_key(const NodeLayoutInput& in) {
    BitKey<7 + 2 * LAYER_SLOTS> key;
    for (double x : {in.head_x, in.slope, in.length}) key.add(x);
    for (std::int32_t v :
         {in.batter_depth_adjust, in.n_increments, in.n_layers, static_cast<std::int32_t>(in.own_user_curves)})
        key.add(v);
    for (int L = 0; L < in.n_layers; ++L) {
        key.add(in.top[L]);
        key.add(in.bottom[L]);
    }
    return key;
}

// The last stamp given to a layout of the process.
std::atomic<std::uint64_t> next_stamp{0};

// The key entry of pile i; null for a pile without a column.
std::vector<std::uint64_t>* laid_out_entry(std::int32_t i) {
    auto& laid_out = node_tables.pile_nodes.laid_out;
    if (i < 1 || static_cast<std::size_t>(i) > laid_out.size()) return nullptr;
    return &laid_out[static_cast<std::size_t>(i - 1)];
}

}  // namespace

bool layout_pile_nodes(const NodeLayoutInput& in, double& increment_length) {
    const int n = in.n_increments, N = in.n_layers;
    assert(n >= 1 && n + 1 <= MAX_NODES && N >= 0 && N < LAYER_SLOTS);
    increment_length = in.length / n;
    // Without soil layers there is nothing to hold the pile: as below the deepest layer.
    if (N < 1 && !in.own_user_curves) return false;
    // The columns already hold the layout of these very inputs: each solve of
    // a pile lays it out again, almost always from the same inputs.
    const auto key = layout_key(in);
    std::vector<std::uint64_t>* entry = laid_out_entry(in.pile);
    if (entry != nullptr && key.held_by(*entry)) return true;
    LayerCells cells;
    const bool ok = lay_out(in, cells);
    store_layer_cells(in.pile, cells);
    if (entry == nullptr) return ok;
    std::uint64_t& stamp = node_tables.pile_nodes.stamp[static_cast<std::size_t>(in.pile - 1)];
    if (ok) {
        key.store_in(*entry);
        stamp = next_stamp.fetch_add(1, std::memory_order_relaxed) + 1;
    } else {
        entry->clear();
        stamp = 0;
    }
    return ok;
}

void forget_pile_layout(std::int32_t i) {
    if (std::vector<std::uint64_t>* entry = laid_out_entry(i)) {
        entry->clear();
        node_tables.pile_nodes.stamp[static_cast<std::size_t>(i - 1)] = 0;
    }
}

std::uint64_t pile_layout_stamp(std::int32_t i) {
    return laid_out_entry(i) != nullptr ? node_tables.pile_nodes.stamp[static_cast<std::size_t>(i - 1)] : 0;
}

void size_pile_nodes(int piles) {
    piles = piles < 0 ? 0 : piles > PILE_SLOTS ? PILE_SLOTS : piles;
    node_tables.pile_nodes.node_depth.resize(NODE_SLOTS, piles);
    node_tables.pile_nodes.node_axis.resize(NODE_SLOTS, piles);
    node_tables.layer_node_map.first_node.resize(LAYER_SLOTS, piles);
    node_tables.layer_node_map.last_node.resize(LAYER_SLOTS, piles);
    node_tables.pile_nodes.laid_out.assign(static_cast<std::size_t>(piles), {});
    node_tables.pile_nodes.stamp.assign(static_cast<std::size_t>(piles), 0);
}

double NODEDEPTH(std::int32_t i, std::int32_t k) {
    if (k >= 1) return node_tables.pile_nodes.node_depth(k, i);
    const double x1 = node_tables.pile_nodes.node_depth(1, i), x2 = node_tables.pile_nodes.node_depth(2, i);
    // A point above a buried head meets the layer boundaries as the nodes do.
    return onto_layer_boundary(x1 + (k - 1) * (x2 - x1), x2 - x1);
}

double NODEAXPOS(std::int32_t i, std::int32_t k) {
    if (k >= 1) return node_tables.pile_nodes.node_axis(k, i);
    const double x1 = node_tables.pile_nodes.node_axis(1, i), x2 = node_tables.pile_nodes.node_axis(2, i);
    return x1 + (k - 1) * (x2 - x1);
}

}  // namespace pilecap::model

// ---------------------------------------------------------------- table wiring

namespace pilecap::model {

namespace {
// The fatal-error record with the length label written into the format, so
// that it can wait in a pile's warning queue like any other record.
constexpr std::string_view FATAL_IN =
    "(/,/,/,5X,'**** FATAL ERROR ****',/,5X,'THE PILE LENGTH, ',E10.2,'(',' IN',')',', EXTENDS BELOW THE',/,5X,"
    "'BOTTOM OF THE DEEPEST LAYER.')";
constexpr std::string_view FATAL_M =
    "(/,/,/,5X,'**** FATAL ERROR ****',/,5X,'THE PILE LENGTH, ',E10.2,'(','  M',')',', EXTENDS BELOW THE',/,5X,"
    "'BOTTOM OF THE DEEPEST LAYER.')";
constexpr std::string_view FATAL_L =
    "(/,/,/,5X,'**** FATAL ERROR ****',/,5X,'THE PILE LENGTH, ',E10.2,'(','  L',')',', EXTENDS BELOW THE',/,5X,"
    "'BOTTOM OF THE DEEPEST LAYER.')";
constexpr std::string_view FATAL_A3 =
    "(/,/,/,5X,'**** FATAL ERROR ****',/,5X,'THE PILE LENGTH, ',E10.2,'(',A3,')',', EXTENDS BELOW THE',/,5X,"
    "'BOTTOM OF THE DEEPEST LAYER.')";

}  // namespace

void write_pile_below_layers(double length) {
    const std::string& label = unit_labels.unit_disp3;
    std::string_view fmt = label == " IN" ? FATAL_IN : label == "  M" ? FATAL_M : label == "  L" ? FATAL_L : "";
    const WarningValue v[] = {WarningValue(length)};
    for (int unit : {U_RESULTS_REPORT, U_RUNTIME_LOG}) {
        if (!fmt.empty()) warn_record(unit, fmt, v);
        else io::write(unit, FATAL_A3, {length, label});
    }
}

namespace {

// Shared cells that every layout of a set stores with the same value. The
// store is skipped when the cell already holds it: a write from every pile
// solve would pull the cache line away from every other thread reading it.
void store_shared(double& cell, double value) {
    std::atomic_ref<double> ref(cell);
    if (ref.load(std::memory_order_relaxed) != value) ref.store(value, std::memory_order_relaxed);
}

bool layout_from_tables(std::int32_t i, double head_x) {
    const int p = pile_table.property_set(i);
    NodeLayoutInput in;
    in.pile = i;
    in.head_x = head_x;
    in.slope = pile_table.slope(i);
    in.batter_depth_adjust = run_control.batter_depth_adjust;
    in.length = property_sets.length(p);
    in.n_increments = property_sets.n_increments(p);
    in.own_user_curves = run_control.user_py_curves == 1 && pile_table.py_set(i) > 0;
    SoilLayers& sl = derived_tables.tables.soil_layer_table;
    in.n_layers = sl.n_layers;
    in.top = sl.top.ptr();
    in.bottom = sl.bottom.ptr();
    // The layer search reads the deepest bottom as the top after the last layer.
    if (!in.own_user_curves && sl.n_layers >= 1) store_shared(sl.top(sl.n_layers + 1), sl.bottom(sl.n_layers));
    double h = 0.0;
    const bool ok = layout_pile_nodes(in, h);
    store_shared(derived_tables.tables.property_sets.increment_length(p), h);
    if (!ok) write_pile_below_layers(in.length);
    return ok;
}
}  // namespace

void set_shared_layout_cells(std::int32_t n) {
    SoilLayers& sl = derived_tables.tables.soil_layer_table;
    PropertySet& ps = derived_tables.tables.property_sets;
    bool sentinel = false;
    for (std::int32_t i = 1; i <= n && i <= PILE_SLOTS; ++i) {
        const int p = pile_table.property_set(i);
        if (p < 1 || p > MAX_PROPERTY_SETS || ps.n_increments(p) < 1) continue;
        store_shared(ps.increment_length(p), ps.length(p) / ps.n_increments(p));
        sentinel = sentinel || !(run_control.user_py_curves == 1 && pile_table.py_set(i) > 0);
    }
    if (sentinel && sl.n_layers >= 1 && sl.n_layers < LAYER_SLOTS) store_shared(sl.top(sl.n_layers + 1), sl.bottom(sl.n_layers));
}

template <int P>
void PILENODES(std::int32_t i, std::int32_t& status) {
    const double head_x = P == 2 ? pile_table.cor_x(i) : pile_table.head_depth(i);
    if (!layout_from_tables(i, head_x)) status = P == 2 ? ST_PILE_BELOW_LAYERS : ST_PILE_BELOW_LAYERS_2D;
}

template void PILENODES<1>(std::int32_t, std::int32_t&);
template void PILENODES<2>(std::int32_t, std::int32_t&);

}  // namespace pilecap::model
