// The node tables of the piles: the tables that every evaluation of a pile
// lays out again (its nodes, the soil layers along it, its ground coordinate)
// and the group factors, which the 3D solver recombines by the direction of
// movement before the piles are evaluated. Unlike the derived tables they
// change while the run goes on; they are held in one struct, NodeTables,
// renewed whole at the start of every run, and each keeps its plain name as
// a read-only reference into it. This layer (the layout and the seeding of
// the factors), the p-y layer (the factors by direction, the node of a
// printed curve) and the group solver (the embedded-cap member) write
// through node_tables itself.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "model/pile_table.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

// Group reduction multipliers for closely spaced piles, per pile (rows
// 1..n_piles and the embedded-cap member). p_mult and y_mult are the pair the
// p-y curves apply; the _y and _z pairs are the factors for movement along y
// and along z that the 3D solver recombines by the direction of movement.
// Every factor is 1.0 until the pile rows of the input seed them.
struct GroupFactors {
    Table1<double, PILE_SLOTS> p_mult;
    Table1<double, PILE_SLOTS> y_mult;
    Table1<double, PILE_SLOTS> p_mult_y;
    Table1<double, PILE_SLOTS> y_mult_y;
    Table1<double, PILE_SLOTS> p_mult_z;
    Table1<double, PILE_SLOTS> y_mult_z;
};

// node_depth(k, i), node_axis(k, i): node k (1 = head) of pile i; NODE_SLOTS
// rows, one column per pile row of the run (size_pile_nodes).
// laid_out[i - 1]: the inputs the layout of pile i read when it last stored
// the pile's columns (node and layer map), bit for bit, and stamp[i - 1] a
// number naming that layout (see pile_layout_stamp); empty and 0 when the
// columns hold no layout (none yet, a failed one, or written by other hands
// since).
struct PileNodes {
    Mat1<double> node_depth;
    Mat1<double> node_axis;
    std::vector<std::vector<std::uint64_t>> laid_out;
    std::vector<std::uint64_t> stamp;
};

// first_node(L, i), last_node(L, i): nodes of pile i in layer L; both 0 when
// the layer holds none; 0 or below for points above a buried head.
// LAYER_SLOTS rows, one column per pile row of the run.
struct LayerNodeMap {
    Mat1<std::int32_t> first_node;
    Mat1<std::int32_t> last_node;
};

// Ground coordinate of every pile as the last p-y evaluation of the pile laid
// it out (x of the ground surface at pile i), kept for the soil lookups that
// work in depth below the ground.
struct PileGround {
    Table1<double, PILE_SLOTS> ground_x;
};

// Every node table of the run.
struct NodeTables {
    GroupFactors group_factors;
    PileNodes pile_nodes;
    LayerNodeMap layer_node_map;
    PileGround pile_ground;
};

inline NodeTables node_tables{};

// Renews every node table (start of a run): no pile has a column of nodes or
// of layers, no ground coordinate is kept, and all six group factors of
// every pile slot are 1.0 (no reduction).
void reset_node_tables();

// The tables by their plain names, read-only.
inline const GroupFactors& group_factors = node_tables.group_factors;
inline const PileNodes& pile_nodes = node_tables.pile_nodes;
inline const LayerNodeMap& layer_node_map = node_tables.layer_node_map;
inline const PileGround& pile_ground = node_tables.pile_ground;

// Keeps x as the ground coordinate of pile i. The store is skipped when the
// cell already holds x bit for bit: the cells of neighbouring piles share a
// cache line, and a store from every p-y evaluation would pull that line
// away from the threads evaluating those piles at the same time.
inline void keep_ground_x(std::int32_t i, double x) {
    double& cell = node_tables.pile_ground.ground_x(i);
    if (std::bit_cast<std::uint64_t>(cell) != std::bit_cast<std::uint64_t>(x)) cell = x;
}

}  // namespace pilecap::model
