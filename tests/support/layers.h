// The tests reach the engine's routines and tables by their plain names: the
// namespace of every layer below the host is used in namespace pilecap.
#pragma once

#include "run/layers.h"

namespace pilecap {
// The run layer uses the one below it, and so on down to io.
using namespace pilecap::run;
}  // namespace pilecap
