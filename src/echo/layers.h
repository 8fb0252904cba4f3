// The layers below echo/, reached from namespace pilecap::echo by their plain names.
#pragma once

#include "pile/layers.h"

namespace pilecap::echo {
using namespace pilecap::io;
using namespace pilecap::model;
using namespace pilecap::parallel;
using namespace pilecap::input;
using namespace pilecap::profiles;
using namespace pilecap::py;
using namespace pilecap::pile;
}  // namespace pilecap::echo
