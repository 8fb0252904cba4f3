// The layers below input/, reached from namespace pilecap::input by their plain names.
#pragma once

#include "parallel/layers.h"

namespace pilecap::input {
// The layer below uses the one below it in turn, so every lower layer is
// reached (using-directives are transitive for unqualified lookup).
using namespace pilecap::parallel;
}  // namespace pilecap::input
