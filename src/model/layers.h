// The layers below model/, reached from namespace pilecap::model by their plain names.
#pragma once

#include "io/layers.h"

namespace pilecap::model {
// The layer below uses the one below it in turn, so every lower layer is
// reached (using-directives are transitive for unqualified lookup).
using namespace pilecap::io;
}  // namespace pilecap::model
