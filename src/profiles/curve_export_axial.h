// Axial and torsional blocks of one pile on the curve-data file: the pile is
// divided into equal divisions, and every node bounding them gets the spring
// of the soil around it (half of each adjacent division), as a 19-point curve
// symmetric about the origin; the tip node adds the tip resistance to the
// axial compression side.
#pragma once

#include <cstdint>
#include "profiles/layers.h"

namespace pilecap::profiles {

// LSCURVEEXP(i, status): the axial block of pile i (block kind 2). Status
// in/out: a soil lookup beyond its curve, or a driven clay tip without e50
// or capacity (32, 33), ends the block at once; a status already set on
// entry ends it at the first lookup.
void LSCURVEEXP(std::int32_t i, std::int32_t& status);

// TRCURVEEXP(i, status): the torsion block of pile i (block kind 3), the
// torque of the side shear against the twist; no march along the pile and
// no tip. Status as LSCURVEEXP (lookups only).
void TRCURVEEXP(std::int32_t i, std::int32_t& status);

}  // namespace pilecap::profiles
