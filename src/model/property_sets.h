// Pile property sets, their segments, the moment-curvature set numbers of
// the cross sections and the segment faults (types in derived_table_types.h,
// instances among the derived tables), and their builder.
#pragma once

#include "model/derived_tables.h"
#include "model/input_foundation.h"
#include "model/input_optional.h"
#include "model/layers.h"

namespace pilecap::model {

// Builds PropertySet and PropertySegment for the input sets and the cap
// member (set n_property_sets + 1), numbers the moment-curvature sets of the
// nonlinear sections (SectionMphiSets) and lists the segment faults; the
// section values of the segments (diameter .. yield curvature) are built
// only when no fault is listed. No status: the echo reports the faults.
void build_property_sets();

// Inertia of a section end as the analysis uses it: the given one, or, when
// none is given (0), that of a solid round section of its diameter.
double inertia_or_round(double inertia, double diameter);
// Whether a given inertia counts as none, so that inertia_or_round computes it.
bool inertia_not_given(double inertia);

}  // namespace pilecap::model
