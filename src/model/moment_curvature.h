// Moment-curvature sets (MomentCurvature in derived_table_types.h, one of
// the derived tables), and their builder.
#pragma once

#include "model/derived_tables.h"
#include "model/layers.h"

namespace pilecap::model {

// Builds MomentCurvature: the user sets (with their bilinear points) when the
// input asks for nonlinear bending stiffness, then the generated sets of the
// nonlinear sections, z then y in 3D. Stops at the first characteristic-point
// index outside its curve and records it (fault_section, fault_curve). No
// status: the echo reports the fault.
void build_moment_curvature();

}  // namespace pilecap::model
