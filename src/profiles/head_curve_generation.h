// Generation of the pile-head curves the pile table asks for (a pile without
// a user curve): load-settlement curves and, in 3D, torque-rotation curves.
#pragma once

#include <cstdint>

#include "profiles/layers.h"

namespace pilecap::profiles {

// GENERATELSCURVES(status): when the soil has layers and a pile asks for a
// generated load-settlement curve, sizes the generated columns of
// load_settlement_curves from the generation list, points every such pile
// at its generated curve (the negated generation index) and generates the
// curves, writing their tables on the t-z curve file (opened and closed
// here), the load-transfer report and the axial distribution file in curve
// order and storing their load-transfer values. A generator that sets the
// status ends the family at once (the curves generated so far stay stored).
// A generation list entry naming no pile of the input, or a pile whose
// property set lies outside the sets, sets ST_INPUT_CAPACITY with a detail
// line. True when the family was generated to its end (to be echoed).
bool GENERATELSCURVES(std::int32_t& status);

// GENERATETRCURVES(status): the same for the torque-rotation curves
// (torque_rotation_curves), which write no table of their own.
bool GENERATETRCURVES(std::int32_t& status);

}  // namespace pilecap::profiles
