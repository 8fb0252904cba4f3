// The layers below pile/, reached from namespace pilecap::pile by their plain names.
#pragma once

#include "py/layers.h"

namespace pilecap::pile {
// The layer below uses the one below it in turn, so every lower layer is
// reached (using-directives are transitive for unqualified lookup).
using namespace pilecap::py;
}  // namespace pilecap::pile
