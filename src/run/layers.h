// The layers below run/, reached from namespace pilecap::run by their plain names.
#pragma once

#include "driver/layers.h"

namespace pilecap::run {
// The layer below uses the one below it in turn, so every lower layer is
// reached (using-directives are transitive for unqualified lookup).
using namespace pilecap::driver;
}  // namespace pilecap::run
