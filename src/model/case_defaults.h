// Default stiffness levels and pushover factors of the load cases that ask
// for a foundation-stiffness or pushover analysis without giving them.
#pragma once

#include "model/layers.h"

namespace pilecap::model {

// For every load case of the input: a stiffness analysis (stiffness_mode > 0)
// without levels gets the ten levels 0.1, log10 2 .. log10 10; a pushover
// analysis (pushover > 0) without factors gets the ten factors 0.1, 0.2 ..
// 1.0 (0.1 held in single precision in both). Cases that give their own
// keep them. No status.
void load_case_defaults();

}  // namespace pilecap::model
