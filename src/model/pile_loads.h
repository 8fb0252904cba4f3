// Distributed loads and soil movements along the piles for the current
// analysis point, sampled at the nodes of every pile.
//
// Tables are column-major, node k of pile p at (k, p): storage
// [(p - 1) * PROFILE_NODES + (k - 1)]. They are rebuilt for every analysis
// point by the analysis driver and read, unchanged, by the pile evaluations
// of the group analysis (in parallel, read only).
#pragma once

#include <cstdint>

#include "model/pile_table.h"
#include "model/table.h"

namespace pilecap {

constexpr int PROFILE_NODES = 201;               // nodes of one pile
constexpr int PROFILE_PILES = MAX_PILES;   // piles of the analysis

struct DistLoadProfile {
    Table1<std::int32_t, PROFILE_PILES> n_points;            // nodes with values, 0 = none
    Table2<double, PROFILE_NODES, PROFILE_PILES> depth;      // distance of the node from the pile head
    Table2<double, PROFILE_NODES, PROFILE_PILES> load_1;     // load per length, first lateral direction
    Table2<double, PROFILE_NODES, PROFILE_PILES> load_2;     // second lateral direction (3D)
    Table1<double, PROFILE_PILES> pile_total;                // axial share carried to the pile head
    std::int32_t totals_flag = 0;                            // 1 when any pile total was added to
};

struct SoilMoveProfile {
    Table1<std::int32_t, PROFILE_PILES> n_points;
    Table2<double, PROFILE_NODES, PROFILE_PILES> depth;
    Table2<double, PROFILE_NODES, PROFILE_PILES> move_1;
    Table2<double, PROFILE_NODES, PROFILE_PILES> move_2;
};

inline DistLoadProfile dist_load_profile{};
inline SoilMoveProfile soil_move_profile{};

// Clears both profiles in place (the tables are too large for a temporary).
void reset_pile_loads();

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
// the pile head: 0 outside the set or for a set of fewer than two points.
void DLOADSETAT(std::int32_t s, double z, double& value);
void SMOVESETAT(std::int32_t s, double z, double& value);

// ---- pieces of the walk, exposed for the tests
// Value at z of a depth curve of n points (depth(k), value(k) at [k - 1]).
double set_value_at(int n, const double* depth, const double* value, double z);
// Samples the curve at the nodes z = (k - 1) h, k = 1..n_nodes, in one merged
// walk along the pile and the curve; out[k - 1] receives the value.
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

}  // namespace pilecap
