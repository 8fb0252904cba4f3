// The layers below pile/, reached from namespace pilecap::pile by their plain names.
#pragma once

#include "py/layers.h"

namespace pilecap::pile {
using namespace pilecap::io;
using namespace pilecap::model;
using namespace pilecap::parallel;
using namespace pilecap::input;
using namespace pilecap::profiles;
using namespace pilecap::py;
}  // namespace pilecap::pile
