// Distributed loads and soil movements along the piles for the current
// analysis point, sampled at the nodes of every pile.
//
// Tables are column-major, node k of pile p at (k, p): storage
// [(p - 1) * PROFILE_NODES + (k - 1)], one column per pile of the run (sized
// from the pile count read, at most PROFILE_PILES; empty before the first
// analysis point). They are rebuilt for every analysis point by the analysis
// driver and read, unchanged, by the pile evaluations of the group analysis
// (in parallel, read only).
#pragma once

#include <cstdint>

#include "model/input_foundation_types.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

constexpr int PROFILE_NODES = 201;               // nodes of one pile
constexpr int PROFILE_PILES = MAX_PILES;   // piles of the analysis

struct DistLoadProfile {
    Vec1<std::int32_t> n_points;  // nodes with values, 0 = none
    Mat1<double> depth;           // distance of the node from the pile head
    Mat1<double> load_1;          // load per length, first lateral direction
    Mat1<double> load_2;          // second lateral direction (3D)
    Vec1<double> pile_total;      // axial share carried to the pile head
    std::int32_t totals_flag = 0; // 1 when any pile total was added to
    // Nodes with values of pile p; 0 for a pile without a column.
    std::int32_t points(int p) const { return p >= 1 && p <= n_points.size() ? n_points(p) : 0; }
};

struct SoilMoveProfile {
    Vec1<std::int32_t> n_points;
    Mat1<double> depth;
    Mat1<double> move_1;
    Mat1<double> move_2;
    std::int32_t points(int p) const { return p >= 1 && p <= n_points.size() ? n_points(p) : 0; }
};

// Gives both profiles PROFILE_NODES rows and one column per pile, `piles`
// kept within 0..PROFILE_PILES; every value 0. Does nothing when the
// profiles already have that many columns.
void size_pile_loads(int piles);

// Distributed loads of load case i (DLOADCASE), of combination c (DLOADCOMB),
// of case i times scale s added to the profile (DLOADADD).
void DLOADCASE(std::int32_t i);
void DLOADCOMB(std::int32_t c);
void DLOADADD(std::int32_t i, double s);
// Soil movements, the same way.
void SMOVECASE(std::int32_t i);
void SMOVECOMB(std::int32_t c);
void SMOVEADD(std::int32_t i, double s);
// Clear the profiles (a flexibility point takes neither).
void DLOADZERO();
void SMOVEZERO();
// Scale the profile values by f (a pushover point); pile totals unchanged.
void DLOADSCALE(double f);
void SMOVESCALE(double f);
// Value of distributed-load set s (soil-movement set s) at distance z from
// the pile head: 0 outside the set or for a set of fewer than two points
// (set_value_at with no increment: z as given).
void DLOADSETAT(std::int32_t s, double z, double& value);
void SMOVESETAT(std::int32_t s, double z, double& value);

// ---- pieces of the walk, exposed for the tests
// Value at distance z of a depth curve of n points (depth(k), value(k) at
// [k - 1]), z a node of a pile of increment h: a node on a point of the
// curve (model/node_points.h) is taken onto it. Within 1e-8 in of the first
// or last depth (converted exactly in SI) the end point's value; else 0
// outside the curve; else linear from the last point at or above z to the
// first point below it, so a node on a repeated depth takes the second of
// its points (the interval below it).
double set_value_at(int n, const double* depth, const double* value, double z, double h);
// Samples the curve at the nodes z = (k - 1) h, k = 1..n_nodes, in one merged
// walk along the pile and the curve, as set_value_at; out[k - 1] receives the
// value.
void sample_set_along_pile(int n, const double* depth, const double* value, int n_nodes, double h,
                           double* out);
// Piles of an entry's range in walking order: first, last (0: first only)
// and step (0: the two end piles). Calls visit(p) for each.
template <class F>
void walk_pile_range(int first_pile, int last_pile, int pile_step, F&& visit) {
    const int last = last_pile == 0 ? first_pile : last_pile;
    const int lo = first_pile < last ? first_pile : last;
    const int hi = first_pile < last ? last : first_pile;
    int step = pile_step;
    if (step == 0) step = hi - lo;
    if (step == 0) step = 1;
    // A negative step would never reach hi; such a range is walked with the
    // step's size, as the range is ordered from lo to hi anyway.
    if (step < 0) step = -step;
    for (int p = lo; p <= hi && p > 0; p += step) visit(p);
}

}  // namespace pilecap::model
