// The layers below run/, reached from namespace pilecap::run by their plain names.
#pragma once

#include "driver/layers.h"

namespace pilecap::run {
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
using namespace pilecap::driver;
}  // namespace pilecap::run
