// The layers below driver/, reached from namespace pilecap::driver by their plain names.
#pragma once

#include "fecap/layers.h"

namespace pilecap::driver {
// The layer below uses the one below it in turn, so every lower layer is
// reached (using-directives are transitive for unqualified lookup).
using namespace pilecap::fecap;
}  // namespace pilecap::driver
