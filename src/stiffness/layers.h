// The layers below stiffness/, reached from namespace pilecap::stiffness by their plain names.
#pragma once

#include "cap/layers.h"

namespace pilecap::stiffness {
using namespace pilecap::io;
using namespace pilecap::model;
using namespace pilecap::parallel;
using namespace pilecap::input;
using namespace pilecap::profiles;
using namespace pilecap::py;
using namespace pilecap::pile;
using namespace pilecap::echo;
using namespace pilecap::reports;
using namespace pilecap::cap;
}  // namespace pilecap::stiffness
