// Constants that the formulas of the engine hold in single precision, used
// as doubles: f32(0.72f) is the double value of the float nearest 0.72,
// 0.7200000286102295. Each such constant is written once through this helper
// rather than as a 17-digit literal.
#pragma once

#include "model/layers.h"

namespace pilecap::model {

constexpr double f32(float x) { return static_cast<double>(x); }

}  // namespace pilecap::model
