// The layers below fecap/, reached from namespace pilecap::fecap by their plain names.
#pragma once

#include "stiffness/layers.h"

namespace pilecap::fecap {
// The layer below uses the one below it in turn, so every lower layer is
// reached (using-directives are transitive for unqualified lookup).
using namespace pilecap::stiffness;
}  // namespace pilecap::fecap
