// The user pile-head curves of the input copied into the curve tables the
// axial and torsional pile responses read, before the echo prints them.
#pragma once

#include "profiles/layers.h"

namespace pilecap::profiles {

// Copies the user load-settlement curves into load_settlement_curves when the
// input has its user axial curve section, and, in a 3D analysis, the user
// torque-rotation curves into torque_rotation_curves when it has that section.
// The generated columns are left to the curve generation. No status.
void build_user_head_curves();

}  // namespace pilecap::profiles
