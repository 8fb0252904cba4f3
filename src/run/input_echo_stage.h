// The echo stage: the echo report of the input, with the generation of the
// pile-head curves between the heading of their table and their blocks.
#pragma once

#include <cstdint>

#include "run/layers.h"

namespace pilecap::run {

// TABLEGHI(status): the print list, TABLE G, TABLE H with the generated
// load-settlement curves and, in 3D, TABLE I with the generated
// torque-rotation curves (profiles/head_curve_generation). A generator that
// sets the status ends these tables at once (the curves generated so far
// stay stored). Returns at once when the status is not 0 on entry.
void TABLEGHI(std::int32_t& status);

// INPUTECHO(status): head, pile cap, loads, pile groups, pile properties,
// soil data, input and generated axial and torsional curves and
// moment-curvature sets, the reduction factors along depth, the soil
// movement and the group reduction factors, in this order; returns at once
// when the status is not 0 on entry, and stops after the first table that
// sets it.
void INPUTECHO(std::int32_t& status);

}  // namespace pilecap::run
