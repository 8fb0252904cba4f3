// The layers below py/, reached from namespace pilecap::py by their plain names.
#pragma once

#include "profiles/layers.h"

namespace pilecap::py {
// The layer below uses the one below it in turn, so every lower layer is
// reached (using-directives are transitive for unqualified lookup).
using namespace pilecap::profiles;
}  // namespace pilecap::py
