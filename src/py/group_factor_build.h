// The first computed group reduction factors of a run, from the option of
// the input, before the echo prints them.
#pragma once

#include "py/layers.h"

namespace pilecap::py {

// Group reduction option 1 (sense of the lateral load of load case 1) or 3
// (sense of the defined movement): p_mult and y_mult along y and, in 3D,
// p_mult_z and y_mult_z along z; in 3D the y pair is then kept in p_mult_y
// and y_mult_y and p_mult, y_mult become the pairs combined by the direction
// of that load (its moments when it has no lateral force) or movement. Other
// options leave the factors as the pile rows seeded them. No status.
void build_group_factors();

}  // namespace pilecap::py
