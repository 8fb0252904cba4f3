// The layers below stiffness/, reached from namespace pilecap::stiffness by their plain names.
#pragma once

#include "cap/layers.h"

namespace pilecap::stiffness {
// The layer below uses the one below it in turn, so every lower layer is
// reached (using-directives are transitive for unqualified lookup).
using namespace pilecap::cap;
}  // namespace pilecap::stiffness
