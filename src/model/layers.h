// The layers below model/, reached from namespace pilecap::model by their plain names.
#pragma once

#include "io/layers.h"

namespace pilecap::model {
using namespace pilecap::io;
}  // namespace pilecap::model
