// Bending stiffness of a pile at its node slots, kept per pile.
//
// A group analysis solves every pile many times over the same nodes: the
// force resultant and each perturbation of the head stiffness, cap
// iteration after cap iteration. The bending stiffness of both planes at the
// nodes, read from the segment tables of the pile's property set, is the same
// each time; it is kept per pile with what it was read for (the property set,
// the increments, the head and the nodes' coordinates along the axis) and
// read again while those are the same. The lookups give no warning and no status, so a
// kept value stands for the lookup exactly.
//
// Each pile's entry is touched only by the thread solving that pile; it is
// laid out when the pile's stiffness is first kept, sized by its nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/pile_nodes.h"
#include "model/table.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

struct PileSections {
    std::int32_t property_set = 0;
    int n = 0;                     // increments
    double head = 0.0;             // head_depth(i), from which the segments are measured
    std::vector<double> axis;      // node_axis(k, i) at [k - 1], k = 1..n + 1
    std::uint64_t layout = 0;      // pile_layout_stamp(i) of the nodes at `axis`; 0 unknown
    std::vector<double> about_z;   // PILEEIZAT at slot s at [s - 3], s = 3..n + 6
    std::vector<double> about_y;   // PILEEIYAT likewise
};

// The initial soil moduli of a pile along its nodes (PILEKDEFNODES), with
// what they were computed from.
struct PileSubgrade {
    std::uint64_t layout = 0;          // pile_layout_stamp(i) of the nodes
    std::vector<std::uint64_t> key;    // n, ground, layer count and tops, bit for bit
    std::vector<double> moduli;        // node j (0 head .. n tip) at [j]
};

struct PileSectionStore {
    std::vector<std::unique_ptr<PileSections>> pile =
        std::vector<std::unique_ptr<PileSections>>(PILE_SLOTS);  // [i - 1], empty until kept
    std::vector<std::unique_ptr<PileSubgrade>> subgrade =
        std::vector<std::unique_ptr<PileSubgrade>>(PILE_SLOTS);  // [i - 1], empty until kept
};

// Forgets every pile's values (the start of a run renews them with the
// whole state of the profiles).
void clear_pile_sections();

// PILEEINODES(i, p, n, both, about_z, about_y): the bending stiffness of pile
// i (property set p, n increments, nodes laid out) at the slots s = 3..n + 6
// of a node array, slot s holding node k = s - 3 kept within 1..n + 1: EI
// about z (PILEEIZAT) into about_z(s) and, with both, EI about y (PILEEIYAT)
// into about_y(s) (left as it is without). The values of an earlier call for
// the same pile, set, increments, head and node coordinates are copied; the
// coordinates are not compared again while the pile's columns hold the
// layout they were compared on (pile_layout_stamp).
void PILEEINODES(std::int32_t i, std::int32_t p, int n, bool both, Table1<double, NODE_SLOTS>& about_z,
                 Table1<double, NODE_SLOTS>& about_y);

// PILEKDEFNODES(i, n, moduli): the initial soil moduli of pile i (n
// increments, nodes laid out) at its nodes j = 0..n into moduli[j]: the
// subgrade modulus (SOILKDEFAT) times the depth below the ground
// (head_depth + stick_up) from the node where the walk down the nodes has
// reached the top of the first soil layer, 0 above it. The values of an
// earlier call for the same pile, nodes (the same pile_layout_stamp, not 0),
// increments, ground and layer tops, all bit for bit, are copied; the soil
// profile is read as the section tables are, once per run.
void PILEKDEFNODES(std::int32_t i, int n, double* moduli);

}  // namespace pilecap::profiles
