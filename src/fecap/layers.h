// The layers below fecap/, reached from namespace pilecap::fecap by their plain names.
#pragma once

#include "stiffness/layers.h"

namespace pilecap::fecap {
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
using namespace pilecap::stiffness;
}  // namespace pilecap::fecap
