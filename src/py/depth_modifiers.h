// Depth modifiers (p- and y-multipliers along depth) and the global soil
// movement at the nodes of a pile.
//
// Both tables are given along the vertical coordinate x and met by the
// pile's nodes under the one rule of model/node_points.h: a node within
// ON_BOUNDARY_FRACTION of the pile's increment of a table depth stands on it
// (an increment of 0 asks for the exact coordinate, for a point that is no
// product of the increment, such as the head as the deck gives it).
#pragma once

#include "py/layers.h"

namespace pilecap::py {

// p- and y-modifiers at the vertical coordinate x of a node of a pile of
// increment h, from one modifier set of n points (depth[0..n-1] increasing,
// with p_factor and y_factor per point): 1.0 and 1.0 outside the set's
// depth range, the point's factors at its first and last depth, linear in
// depth between points elsewhere; a node on a repeated depth takes the
// factors of its first point (the interval above it).
void modifiers_at(int n, const double* depth, const double* p_factor, const double* y_factor, double x, double h,
                  double& pm, double& ym);

// Movement of one lateral component at each of n_nodes nodes (node_x[0..]
// their vertical coordinates, growing downward, of a pile of increment h)
// from a movement profile of np points (depth[0..np-1], move[0..np-1]): 0
// above the ground, above the profile and below it; linear between profile
// points, the first of two points on a repeated depth, the mean of two
// points closer than 1e-5 in (converted exactly in SI), times scale.
// out[0..n_nodes-1].
void movement_at_nodes(int n_nodes, const double* node_x, double ground_x, int np, const double* depth,
                       const double* move, double scale, double* out, double h = 0.0);

}  // namespace pilecap::py
