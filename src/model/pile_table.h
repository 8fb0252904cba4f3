// The pile table: one row per pile of the analysis, copied from the pile-group
// rows of the input when the run's derived tables are built, plus one row
// after the last pile for the embedded pile cap treated as a short member.
//
// Every field is a 1-based column over PILE_SLOTS rows: field(i) is pile i,
// i = 1..n_piles (the pile count of input_foundation.h); row n_piles + 1 is
// the cap member. Lengths and coordinates
// are in internal units (inches or metres), angles in radians once the table
// is built, springs in internal force x length per radian.
#pragma once

#include <cstdint>

#include "model/input_foundation.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

// Rows of every per-pile table: the piles and the embedded-cap member.
inline constexpr int PILE_SLOTS = MAX_PILES + 1;

struct PileTable {
    Table1<std::int32_t, PILE_SLOTS> connection;       // bending about z (2D: the only one)
    Table1<std::int32_t, PILE_SLOTS> connection_y;     // bending about y (3D)
    Table1<double, PILE_SLOTS> n_in_group;             // identical piles the row stands for (2D), 1.0 in 3D
    Table1<std::int32_t, PILE_SLOTS> property_set;     // property set of the pile
    Table1<std::int32_t, PILE_SLOTS> py_set;           // user p-y curve set
    Table1<std::int32_t, PILE_SLOTS> ls_curve;         // > 0 user load-settlement curve, < 0 generated curve -g
    Table1<std::int32_t, PILE_SLOTS> tr_curve;         // torque-rotation curve, same convention (3D)
    Table1<std::int32_t, PILE_SLOTS> py_modifier_set;  // p- and y-reduction factors along depth
    Table1<std::int32_t, PILE_SLOTS> ls_gen_index;     // generated load-settlement curve when ls_curve is 0
    Table1<std::int32_t, PILE_SLOTS> tr_gen_index;     // generated torque-rotation curve when tr_curve is 0
    Table1<double, PILE_SLOTS> spring_z;               // rotational head spring, bending about z
    Table1<double, PILE_SLOTS> spring_y;               // rotational head spring, bending about y (3D)
    Table1<double, PILE_SLOTS> spacing;                // pile spacing of the row (2D)
    Table1<double, PILE_SLOTS> axial_load_factor;      // factor on the pile's axial force
    Table1<double, PILE_SLOTS> cor_x;                  // head coordinates: x vertical, growing downward
    Table1<double, PILE_SLOTS> cor_y;
    Table1<double, PILE_SLOTS> cor_z;                  // (3D)
    Table1<double, PILE_SLOTS> alpha;                  // 2D batter / 3D direction angles, radians
    Table1<double, PILE_SLOTS> beta;                   // (3D) pi/2 is a vertical pile
    Table1<double, PILE_SLOTS> theta;                  // (3D)
    Table1<double, PILE_SLOTS> stick_up;               // from the pile head down to the ground surface
    Table1<double, PILE_SLOTS> head_depth;             // vertical head coordinate, reference of distances along the pile
    Table1<double, PILE_SLOTS> head_x;                 // horizontal head coordinate of a 2D pile
    Table1<double, PILE_SLOTS> slope;                  // batter of the pile axis from the vertical, radians
    Table1<double, PILE_SLOTS> extra_angle;            // further orientation angle, always 0 (3D)
};

inline PileTable pile_table{};

// Sets n_piles and builds the pile table from the pile-group rows of the
// input (2D or 3D by the analysis type): angles converted to radians with the
// exact pi, which it stores in the shared cell first; the group factors
// seeded from the rows; row n_piles + 1 the cap member, its stick-up measured
// from x = 0 until the soil layers are built. No status.
void build_pile_table();

}  // namespace pilecap::model
