// The plate's measures of balance, on the free variables of its nodes: the
// sizes of its unbalanced nodal forces and moments, their resultants about
// the plate's origin (the cap's origin), and the six rigid movements along
// which the group of piles under the plate is judged stable.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "cap/state_acceptance.h"
#include "fecap/plate_model.h"
#include "fecap/stiffness_assembly.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

struct Balance {
    std::vector<char> prescribed;  // one flag a nodal variable
    RigidModes modes;              // the plate's rigid movements (stiffness_assembly.h)
    double lever = 1.0;            // the plate's plan size: the larger side of its plan

    Balance(const PlateModel& m, std::size_t nv);
    // The 2-norms of the forces and of the moments of the free variables of v.
    std::array<double, 2> parts(const double* v) const;
    // The resultant of the free variables of v on each rigid movement: the
    // force along u, v, w, then the moments that do work on the rotations.
    std::array<double, 6> resultant(const double* v) const;
    // The unbalance of v that a state must keep within the bound of its
    // acceptance: its resultant force and moment about the origin, and no
    // node's unbalance larger in the 2-norm over the nodes (a resultant nil
    // by forces that cancel across the plate is no balance either).
    cap::Unbalance unbalance(const double* v) const;
    // The unbalance as one force for the search, by the measure the
    // acceptance reads (unbalance): its force and its moment over the
    // lever. A resultant spread over many nodes has a 2-norm over the nodes
    // many times smaller than itself; a search on the 2-norms alone kept a
    // correction that threw the plate off its load, the group's resultant
    // unbalance growing twelvefold while their norm grew six.
    double merit(const double* v) const;
    // A load as one force: its resultant force plus its resultant moment
    // over the lever (as the rigid cap measures its load).
    double load(const double* v) const;
    // How far the movement u carries the plate: the largest translation of
    // a node (the length the search's wander bound measures).
    double movement(const double* u) const;
    // The largest translation and the largest rotation of a node in the
    // movement u (each the 2-norm of the node's three components).
    std::array<double, 2> largest(const double* u) const;
    // u moved by h times the rigid movement q (six components, in the
    // order of the modes) on its free variables.
    void move_rigidly(double* u, const std::array<double, 6>& q, double h) const;
};

}  // namespace pilecap::fecap
