// Constants shared by every stage, set by the input reader at the start of
// each run: SharedConstants (in input_records.h) is one of the input records.
#pragma once

#include "model/input_records.h"
#include "model/single_precision.h"
#include "model/layers.h"

namespace pilecap::model {

constexpr double PI_SINGLE_3_14159 = f32(3.14159f);  // float(3.14159) as a double

}  // namespace pilecap::model
