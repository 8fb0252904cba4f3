// The layers below profiles/, reached from namespace pilecap::profiles by their plain names.
#pragma once

#include "input/layers.h"

namespace pilecap::profiles {
// The layer below uses the one below it in turn, so every lower layer is
// reached (using-directives are transitive for unqualified lookup).
using namespace pilecap::input;
}  // namespace pilecap::profiles
