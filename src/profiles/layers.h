// The layers below profiles/, reached from namespace pilecap::profiles by their plain names.
#pragma once

#include "input/layers.h"

namespace pilecap::profiles {
using namespace pilecap::io;
using namespace pilecap::model;
using namespace pilecap::parallel;
using namespace pilecap::input;
}  // namespace pilecap::profiles
