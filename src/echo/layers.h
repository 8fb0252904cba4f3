// The layers below echo/, reached from namespace pilecap::echo by their plain names.
#pragma once

#include "pile/layers.h"

namespace pilecap::echo {
// The layer below uses the one below it in turn, so every lower layer is
// reached (using-directives are transitive for unqualified lookup).
using namespace pilecap::pile;
}  // namespace pilecap::echo
