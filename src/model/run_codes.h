// Codes of the run control and of the load cases that the code compares
// against: the unit system, the kind of analysis and the kind of loading.
#pragma once

#include <cstdint>
#include "model/layers.h"

namespace pilecap::model {

// RunControl.units_system (any other code: generic labels, English conversions).
constexpr std::int32_t UNITS_ENGLISH = 1;
constexpr std::int32_t UNITS_SI = 2;
// RunControl.analysis_type.
constexpr std::int32_t ANALYSIS_2D = 2;
constexpr std::int32_t ANALYSIS_3D = 3;
// static_loading of a load case or combination.
constexpr std::int32_t LOADING_CYCLIC = 0;
constexpr std::int32_t LOADING_STATIC = 1;

}  // namespace pilecap::model
