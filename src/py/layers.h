// The layers below py/, reached from namespace pilecap::py by their plain names.
#pragma once

#include "profiles/layers.h"

namespace pilecap::py {
using namespace pilecap::io;
using namespace pilecap::model;
using namespace pilecap::parallel;
using namespace pilecap::input;
using namespace pilecap::profiles;
}  // namespace pilecap::py
