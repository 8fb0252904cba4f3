// The layers below input/, reached from namespace pilecap::input by their plain names.
#pragma once

#include "parallel/layers.h"

namespace pilecap::input {
using namespace pilecap::io;
using namespace pilecap::model;
using namespace pilecap::parallel;
}  // namespace pilecap::input
