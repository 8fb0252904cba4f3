// The pile table (PileTable in derived_table_types.h, one of the derived
// tables) and its builder.
#pragma once

#include <cstdint>

#include "model/derived_tables.h"
#include "model/input_foundation.h"
#include "model/layers.h"

namespace pilecap::model {

// Sets n_piles and builds the pile table from the pile-group rows of the
// input (2D or 3D by the analysis type): angles converted to radians with the
// exact pi, which it stores in the shared cell first; the group factors
// seeded from the rows; row n_piles + 1 the cap member, its stick-up measured
// from x = 0 until the soil layers are built. No status.
void build_pile_table();

// Points every pile without a head curve of its own to its generated curve:
// the load-settlement curve, or with `torsion` the torque-rotation curve,
// of a pile whose curve number is 0 becomes -g, g its generated curve.
void use_generated_head_curves(bool torsion);

}  // namespace pilecap::model
