// The layers below parallel/, reached from namespace pilecap::parallel by their plain names.
#pragma once

#include "model/layers.h"

namespace pilecap::parallel {
using namespace pilecap::io;
using namespace pilecap::model;
}  // namespace pilecap::parallel
