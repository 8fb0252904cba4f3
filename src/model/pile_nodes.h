// Pile nodes and the soil layers along a pile.
//
// Every evaluation of a pile lays its nodes out again: equal increments of
// its property set, each node with a vertical coordinate (x, downward) and a
// coordinate along the pile axis, and for each soil layer the first and last
// node of the pile inside it. Node numbers of 0 or less stand for points
// above the head (one increment per step); they occur in the layer map when
// the head is buried and are never stored in the node tables: NODEDEPTH and
// NODEAXPOS extrapolate them from nodes 1 and 2.
#pragma once

#include <cstdint>

#include "model/node_points.h"
#include "model/node_tables.h"
#include "model/pile_table.h"
#include "model/soil_profile.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

inline constexpr int NODE_SLOTS = 207;        // slots of every array along a pile
inline constexpr int MAX_NODES = 201;         // nodes of a pile (200 increments)

// Gives both tables one column per pile row 1..piles (the piles of the run
// and the embedded-cap member; at most PILE_SLOTS), every cell 0. Called on
// the analysis thread once the pile count is read, before any layout.
void size_pile_nodes(int piles);

// What the layout of one pile needs.
struct NodeLayoutInput {
    std::int32_t pile = 1;
    double head_x = 0.0;         // vertical coordinate of the head
    double slope = 0.0;          // batter angle from the vertical, radians
    std::int32_t batter_depth_adjust = 0;  // 1: vertical steps are h cos(slope)
    double length = 0.0;         // pile length of the property set
    std::int32_t n_increments = 1;         // 1..200
    bool own_user_curves = false;          // the pile has its own user p-y set
    std::int32_t n_layers = 0;             // 1..20
    const double* top = nullptr;           // top[L - 1], L = 1..n_layers
    const double* bottom = nullptr;        // bottom[L - 1]
};

// The vertical step between nodes: the increment h, or h cos(slope) when the
// depths follow the batter (batter_depth_adjust 1).
double node_vertical_step(double h, double slope, std::int32_t batter_depth_adjust);

// x taken onto the top or bottom of one of the n layers (top[L - 1],
// bottom[L - 1]) that x lies on (on_table_point); x itself when none does.
// Every coordinate of a node is formed by the node's number and passed
// through here, so that the layer map, the soil lookups and the axial
// and torsional curves all see a node on a boundary exactly on it.
double onto_layer_boundary(double x, double h, std::int32_t n_layers, const double* top, const double* bottom);
// The same against the run's soil layers.
double onto_layer_boundary(double x, double h);

// The same with the increment of property set p (none without increments).
double onto_layer_boundary_of_set(double x, std::int32_t p);

// The vertical coordinate of node k (1 = head; below 1 above the head) of a
// pile with its head at head_x, vertical step hv and increment h:
// head_x + (k - 1) hv, never a running sum, taken onto a layer boundary.
double pile_node_depth(double head_x, double hv, double h, std::int32_t k);

// Lays out the nodes of one pile into pile_nodes and layer_node_map.
// Returns false when the tip lies more than 1e-8 below the deepest layer
// bottom (the nodes computed so far stay; the layer map is incomplete).
// `increment_length` receives length / n_increments. The columns of a pile
// whose last layout succeeded from inputs equal bit for bit to these (the
// pile, its head, slope, length, increments, the depth rule, the own-curves
// flag and the tops and bottoms of the layers) already hold this layout and
// are not written again; size_pile_nodes, a renewal of the node tables and
// forget_pile_layout make the next layout write them.
bool layout_pile_nodes(const NodeLayoutInput& in, double& increment_length);

// Tells the layout that the columns of pile i were written by other hands
// (the node of a printed curve, the embedded-cap member): its next layout
// writes them again.
void forget_pile_layout(std::int32_t i);

// A number naming the layout the columns of pile i hold: a new one at every
// write of the columns by layout_pile_nodes (no two writes in the process
// share one), kept while the columns are not written again; 0 when the
// columns hold no layout known to it (none yet, a failed one, written by
// other hands, the tables renewed or sized). Values kept along a pile's
// nodes may be keyed on it in place of the coordinates.
std::uint64_t pile_layout_stamp(std::int32_t i);

// Stores, on the calling thread before a parallel loop over piles 1..n, the
// cells that the node layout of every pile shares: the increment length of
// each pile's property set and the layer-table sentinel below the deepest
// layer. The layouts inside the loop then find them set and write nothing
// that another pile reads.
void set_shared_layout_cells(std::int32_t n);

// Vertical and axial coordinates of node k of pile i; nodes below 1 are
// extrapolated linearly from nodes 1 and 2.
double NODEDEPTH(std::int32_t i, std::int32_t k);
double NODEAXPOS(std::int32_t i, std::int32_t k);

}  // namespace pilecap::model

namespace pilecap::model {

// PILENODES<P>: lays out pile i of an analysis over P planes: 2D (P = 1,
// head at head_depth) or 3D (P = 2, head at cor_x). Run status in/out: left
// as it is, ST_PILE_BELOW_LAYERS_2D (2D) or ST_PILE_BELOW_LAYERS (3D) when
// the tip reaches below the deepest layer (after the fatal-error record on
// the results report and the log). A status that another stage or pile set
// is never cleared here.
template <int P>
void PILENODES(std::int32_t i, std::int32_t& status);
extern template void PILENODES<1>(std::int32_t, std::int32_t&);
extern template void PILENODES<2>(std::int32_t, std::int32_t&);
// The fatal-error record of a pile (or cap member) of the given length that
// reaches below the deepest soil layer, on the results report and the log.
void write_pile_below_layers(double length);

}  // namespace pilecap::model
