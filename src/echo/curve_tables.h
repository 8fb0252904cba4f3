// Echo of the curves of the input and of the generated pile-head curves:
// the print list of generated p-y curves, TABLE G (user p-y curves), TABLE H
// (axial load-displacement curves) and, in 3D, TABLE I (torque-rotation
// curves), with the blocks of the generated curves on the plot file. The
// user curves are copied into their tables before the echo; the generated
// pile-head curves are generated here, with their records in report order,
// and stored in the load-settlement and torque-rotation curve tables.
#pragma once

#include <cstdint>

#include "echo/layers.h"

namespace pilecap::echo {

// TABLEGHI(status): the print list, TABLE G, TABLE H with the generated
// load-settlement curves and, in 3D, TABLE I with the generated
// torque-rotation curves. A curve generator that sets the status ends the
// echo of these tables at once (the curves generated so far stay stored).
// A generation list entry naming no pile of the input, or a pile whose
// property set lies outside the sets, sets ST_INPUT_CAPACITY.
void TABLEGHI(std::int32_t& status);

}  // namespace pilecap::echo
