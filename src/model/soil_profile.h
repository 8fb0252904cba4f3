// Soil layers and the soil profile (types in derived_table_types.h,
// instances among the derived tables), and their builder.
#pragma once

#include <cstdint>

#include "model/derived_tables.h"
#include "model/layers.h"

namespace pilecap::model {

// Builds SoilLayers and SoilProfile from the soil layers of the input (values
// already in internal units), keeping only the columns the criterion of each
// layer uses, and sets the embedded cap member's stick-up from the ground
// surface. Run status in/out: a layer count above the table capacity sets
// ST_INPUT_CAPACITY and builds nothing.
void SOILTABLES(std::int32_t& status);

// Stores the bottom of the deepest layer as the top of the layer after the
// last, the cell the layer search reads below the profile (n_layers >= 1).
void set_layer_sentinel();

}  // namespace pilecap::model
