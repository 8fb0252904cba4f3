// The layers below reports/, reached from namespace pilecap::reports by their plain names.
#pragma once

#include "echo/layers.h"

namespace pilecap::reports {
// The layer below uses the one below it in turn, so every lower layer is
// reached (using-directives are transitive for unqualified lookup).
using namespace pilecap::echo;
}  // namespace pilecap::reports
