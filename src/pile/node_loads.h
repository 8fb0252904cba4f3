// Distributed loads and soil movements of the current analysis read at the
// nodes of one pile, from the pile's profiles over the distance from its
// head (DistLoadProfile, SoilMoveProfile).
#pragma once

#include <cstdint>
#include "pile/layers.h"

namespace pilecap::pile {

// Each routine (unused, pile i, out): out[k - 1] for node k = 1 (head) to
// n + 1 (tip) receives the profile's value at the node: 0 before the first
// and beyond the last profile point, linear between points, the mean of two
// points closer than 1e-5. The first argument is not read.
void DLOADNODEY(double unused, std::int32_t i, double* out);  // distributed load, local y
void DLOADNODEZ(double unused, std::int32_t i, double* out);  // distributed load, local z
void SMOVENODEY(double unused, std::int32_t i, double* out);  // soil movement, local y
void SMOVENODEZ(double unused, std::int32_t i, double* out);  // soil movement, local z

// The walk itself: n_nodes distances d[k - 1] in increasing order of the
// nodes of a pile of increment h, a profile of np points (depth, value) in
// increasing order; out[k - 1] as above. A node on a profile point
// (model/node_points.h) is taken onto it; h = 0 takes the distances as given.
void profile_at_nodes(int n_nodes, const double* d, int np, const double* depth, const double* value,
                      double* out, double h = 0.0);

}  // namespace pilecap::pile
