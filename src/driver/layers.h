// The layers below driver/, reached from namespace pilecap::driver by their plain names.
#pragma once

#include "fecap/layers.h"

namespace pilecap::driver {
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
using namespace pilecap::fecap;
}  // namespace pilecap::driver
