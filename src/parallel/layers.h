// The layers below parallel/, reached from namespace pilecap::parallel by their plain names.
#pragma once

#include "model/layers.h"

namespace pilecap::parallel {
// The layer below uses the one below it in turn, so every lower layer is
// reached (using-directives are transitive for unqualified lookup).
using namespace pilecap::model;
}  // namespace pilecap::parallel
