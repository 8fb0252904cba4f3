// Pile-head load-settlement curves: the user and generated families read by
// the axial pile response, the 19-point load-transfer table of every property
// set from which the axial solution starts, and the generator LSCURVEGEN.
#pragma once

#include <cstdint>

#include "model/property_sets.h"
#include "model/input_optional.h"
#include "model/table.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

// Points of the generated pile-head tables: 9 pull-out, the origin, 9 compression.
inline constexpr std::int32_t LS_POINTS = 19;
// Head points of one side of a generated curve.
inline constexpr int LS_SIDE_POINTS = 9;

// Per property set p, points k = 1..LS_POINTS, stored (k, p): points 1..9 the
// pull-out side negated (1 the largest pull-out), 10 zero, 11..19 compression.
// A later generated curve of the same set replaces the earlier one.
struct LoadTransferTable {
    Table2<double, LS_POINTS, MAX_PROPERTY_SETS> top_load;
    Table2<double, LS_POINTS, MAX_PROPERTY_SETS> top_movement;
    Table2<double, LS_POINTS, MAX_PROPERTY_SETS> tip_movement;
    Table2<double, LS_POINTS, MAX_PROPERTY_SETS> tip_load;
};

// Axial force against axial head displacement (positive in bearing); point 1
// is the pull-out end. User curve c: (k, c) up to MAX_USER_CURVES; generated
// curve g: (k, g), the generated columns sized from the generation list.
struct LoadSettlementCurves {
    std::int32_t n_user = 0;
    Table1<std::int32_t, MAX_USER_CURVES> n_points;
    Table2<double, MAX_CURVE_POINTS, MAX_USER_CURVES> displacement;
    Table2<double, MAX_CURVE_POINTS, MAX_USER_CURVES> load;

    std::int32_t n_generated = 0;
    Vec1<std::int32_t> gen_pile;        // pile whose set and position generate curve g
    Vec1<std::int32_t> gen_n_points;
    Mat1<double> gen_displacement;      // (MAX_CURVE_POINTS, n_generated)
    Mat1<double> gen_load;
};

// LSCURVEGEN(p, side, g, i, status, n, loads, movements): one side (1
// pull-out, 2 compression) of the generated load-settlement curve g of pile
// i with property set p. n := 9; loads and movements (9 each) receive the head
// load and movement of the nine prescribed tip movements, positive on both
// sides. Writes its tables on the load-transfer report, the axial
// distribution file and (side 1) the t-z curve file, and stores the side in
// the set's load-transfer table. Status in/out: a soil lookup beyond its
// curve, a driven clay tip without e50 or capacity (32, 33), a section
// without a positive axial stiffness EA or diameter (ST_INPUT_INVALID), or an increment
// that does not settle (ST_ITERATION_LIMIT) ends it at once.
void LSCURVEGEN(std::int32_t p, std::int32_t side, std::int32_t g, std::int32_t i,
                std::int32_t& status, std::int32_t& n, double* loads, double* movements);

// What one generated side stores in its set's load-transfer table: head load
// and movement, tip movement and load of each of its nine points (signed as
// stored); filled only when the side was generated to its end.
struct LoadTransferSide {
    bool filled = false;
    double top_load[LS_SIDE_POINTS]{};
    double top_movement[LS_SIDE_POINTS]{};
    double tip_movement[LS_SIDE_POINTS]{};
    double tip_load[LS_SIDE_POINTS]{};
};
// LSCURVEGEN that keeps the side's load-transfer values in `kept` instead of
// storing them, for curves generated side by side: the caller stores them
// with store_ls_side in curve order, so a later curve of a set still
// replaces an earlier one.
void generate_ls_side(std::int32_t p, std::int32_t side, std::int32_t g, std::int32_t i, std::int32_t& status,
                      std::int32_t& n, double* loads, double* movements, LoadTransferSide& kept);
// Stores a filled side in the load-transfer table of set p (nothing otherwise).
void store_ls_side(std::int32_t p, std::int32_t side, const LoadTransferSide& kept);

}  // namespace pilecap::profiles
