// Unit labels and the heading lines of the result columns (types in
// derived_table_types.h, instances among the derived tables), and the
// routines that set them.
#pragma once

#include <cstdint>

#include "model/derived_tables.h"
#include "model/layers.h"

namespace pilecap::model {

// switch < 0 SI labels, 0 generic labels, > 0 English labels (kips force
// labels when force_in_kips is 1).
void UNITLABELSET(std::int32_t unit_switch, std::int32_t force_in_kips);
// analysis_type 3: the 3D headings, else the 2D ones; formats the unit lines
// from the current unit_labels, so it runs after UNITLABELSET.
void COLHEADSET(std::int32_t analysis_type);

}  // namespace pilecap::model
