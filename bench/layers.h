// The benchmarks reach the engine's routines and tables by their plain names: the
// namespace of every layer below the host is used in namespace pilecap.
#pragma once

#include "run/layers.h"

namespace pilecap {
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
using namespace pilecap::run;
}  // namespace pilecap
