// The layers below cap/, reached from namespace pilecap::cap by their plain names.
#pragma once

#include "reports/layers.h"

namespace pilecap::cap {
// The layer below uses the one below it in turn, so every lower layer is
// reached (using-directives are transitive for unqualified lookup).
using namespace pilecap::reports;
}  // namespace pilecap::cap
