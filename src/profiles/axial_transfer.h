// Load transfer along one pile: the march from the tip to the head over the
// increments of the pile, each increment solved for the side resistance at
// its mid-point, and the axial solution TZSOLVE that iterates the tip movement
// of the march until the head movement matches a given one.
//
// The march serves the axial curves (side friction t against movement) and
// the torsional ones (side shear against rim displacement, read with the pile
// radius as lever arm); what differs is described by TransferColumn.
#pragma once

#include <cstdint>

#include "model/pile_nodes.h"
#include "profiles/tz_curves.h"

#include "model/single_precision.h"
#include "profiles/layers.h"


namespace pilecap::profiles {

// Slots of the node arrays of TZSOLVE: node j (0 head .. N tip) in slot j + 4,
// those of every array along a pile.
using model::NODE_SLOTS;
// Repetitions of one increment before its solution is given up.
inline constexpr int MAX_INCREMENT_REPEATS = 500;
// Tolerance of the increment solution: a movement of 0.0001 in (converted
// exactly for SI) or a twist of 0.0001 radians.
inline constexpr double INCREMENT_TOL = f32(0.0001f);

// One pile as the march sees it. Node k = 1..n+1 from the head lies at
// node_depth(k); its curve is T(j, k), Z(j, k), j = 1..n_points(k) (stride
// TZ_TEMPLATE_POINTS). The section profile has n_profile entries of distance
// from the head x, rigidity (EA or GJ) and perimeter.
struct TransferColumn {
    double length = 0.0;           // along the axis
    std::int32_t n = 0;            // increments
    double head_depth = 0.0;
    double vertical_length = 0.0;  // depth extent of the pile
    const double* node_depth = nullptr;  // node_depth[k - 1]
    const double* T = nullptr;
    const double* Z = nullptr;
    const std::int32_t* n_points = nullptr;  // n_points[k - 1]; nullptr: 10 for every node
    std::int32_t n_profile = 0;
    const double* x = nullptr;
    const double* rigidity = nullptr;
    const double* perimeter = nullptr;
    double lever = 1.0;  // torsion: the radius turns twist into rim displacement and shear into torque
    // Side value in the increment at the tip: false interpolates in depth
    // between the last two nodes (the axial rule); true takes the tip node's
    // curve alone (the torsional rule: the first node at or below the
    // mid-point, alone when it is the last node).
    bool tip_node_alone = false;
    double tolerance = INCREMENT_TOL;  // of the mid-point movement (or twist) of an increment
};

// Column of the axial solution of pile `pile` (set `set`) from the work arrays.
TransferColumn axial_column(std::int32_t pile, std::int32_t set, const AxialWork& work);

// Value of a curve (Z[0..n-1], T[0..n-1]) at u: linear between its points,
// the last value beyond its last point.
double curve_at(const double* Z, const double* T, int n, double u);
// Value of a profile column at distance s from the head: linear within the
// entry pair that holds s, the last entry beyond the last one.
double profile_at(const double* x, const double* v, int n, double s);
// True when the profile column v is above `floor` at the mid-point of every
// increment of the march: the values the march divides by. A section that
// tapers to nothing at a segment end passes, as only the mid-points are read.
bool midpoints_above(const TransferColumn& col, const double* v, double floor);
// Load of the tip curve at movement m (0 at m <= W[0]; last segment extended).
double tip_load_at(const double* W, const double* Q, int n, double m);

// MARCH(column, tip_force, tip_move, force, move): the march of one tip
// state up to the head. force[i - 1], move[i - 1] (optional, n + 1 each)
// receive the force and movement of node i counted from the tip (i = 1 the
// tip, n + 1 the head). head_force and head_move return the head state.
// Returns false when an increment needed more than MAX_INCREMENT_REPEATS
// repetitions (the values then hold the last repetition).
bool MARCH(const TransferColumn& col, double tip_force, double tip_move, double* force, double* move,
           double& head_force, double& head_move);

// TZSOLVE(pile, set, u_head, node_move, node_force, work): axial movement and
// force of every node of the pile for the head movement u_head (positive into
// the soil), on the curves of `work` (TZCURVES, QWCURVE), starting from the
// set's generated load-transfer table. node_move and node_force have
// NODE_SLOTS slots; node j (0 head .. N tip) goes to slot j + 4 (1-based).
// Failure: more than 25 updates of the tip movement, or an increment that
// does not settle, stores PF_AXIAL_TRANSFER in the solver state (the arrays
// then hold the last march). Returns true on success.
bool TZSOLVE(std::int32_t pile, std::int32_t set, double u_head, double* node_move,
             double* node_force, const AxialWork& work);

}  // namespace pilecap::profiles
