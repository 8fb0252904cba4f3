// Equivalent springs of the last stiffness-estimation point, read back from
// the equivalent stiffness file: per pile the head's axial force and its
// axial and torsional secant stiffnesses, and per node the soil spring of the
// node (the read-back spring per unit length times the length of pile the
// node stands for). Read by the beam-on-springs pile models of the
// equivalent stiffness at the cap origin.
//
// spring(k, i): node k = 0 (head) .. n of pile i, stored column by column,
// (k, i) at [(i - 1) * NODE_SLOTS + k]; sized for the piles of the run when
// the first point is read.
#pragma once

#include <cstddef>
#include <vector>

#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

struct EquivalentSprings {
    Table1<double, PILE_SLOTS> head_value;           // axial force at the pile head
    Table1<double, PILE_SLOTS> axial_stiffness;      // axial secant stiffness of the head
    Table1<double, PILE_SLOTS> torsional_stiffness;  // torsional secant stiffness of the head (3D)
    int piles = 0;
    std::vector<double> springs;
    // Bending stiffness of each node in the state of the point (plane y,
    // and plane z in 3D), as the pile was solved.
    std::vector<double> ei_y, ei_z;

    void size_for(int n_piles) {
        if (n_piles <= piles) return;
        springs.resize(static_cast<std::size_t>(n_piles) * NODE_SLOTS, 0.0);
        ei_y.resize(springs.size(), 0.0);
        ei_z.resize(springs.size(), 0.0);
        piles = n_piles;
    }
    bool holds(int k, int i) const { return k >= 0 && k < NODE_SLOTS && i >= 1 && i <= piles; }
    double& spring(int k, int i) { return springs[at(k, i)]; }
    double spring(int k, int i) const { return springs[at(k, i)]; }
    double& node_ei_y(int k, int i) { return ei_y[at(k, i)]; }
    double node_ei_y(int k, int i) const { return ei_y[at(k, i)]; }
    double& node_ei_z(int k, int i) { return ei_z[at(k, i)]; }
    double node_ei_z(int k, int i) const { return ei_z[at(k, i)]; }

private:
    std::size_t at(int k, int i) const {
        return static_cast<std::size_t>(i - 1) * NODE_SLOTS + static_cast<std::size_t>(k);
    }
};

// Increments of pile i's property set; 0 for a pile without a valid set
// (such a pile has one node, its head).
inline int pile_increments(int i) {
    const int set = pile_table.property_set(i);
    return set >= 1 && set <= MAX_PROPERTY_SETS ? property_sets.n_increments(set) : 0;
}

}  // namespace pilecap::model
