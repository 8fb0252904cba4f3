// The layers below cap/, reached from namespace pilecap::cap by their plain names.
#pragma once

#include "reports/layers.h"

namespace pilecap::cap {
using namespace pilecap::io;
using namespace pilecap::model;
using namespace pilecap::parallel;
using namespace pilecap::input;
using namespace pilecap::profiles;
using namespace pilecap::py;
using namespace pilecap::pile;
using namespace pilecap::echo;
using namespace pilecap::reports;
}  // namespace pilecap::cap
