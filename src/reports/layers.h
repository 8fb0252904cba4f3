// The layers below reports/, reached from namespace pilecap::reports by their plain names.
#pragma once

#include "echo/layers.h"

namespace pilecap::reports {
using namespace pilecap::io;
using namespace pilecap::model;
using namespace pilecap::parallel;
using namespace pilecap::input;
using namespace pilecap::profiles;
using namespace pilecap::py;
using namespace pilecap::pile;
using namespace pilecap::echo;
}  // namespace pilecap::reports
