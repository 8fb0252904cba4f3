// The input stages of a run: reading the input data file and converting it
// to internal units.
#pragma once

#include <cstdint>
#include "input/layers.h"

namespace pilecap::input {

void INPUTREAD(std::int32_t& status);
void INPUTCONV(std::int32_t& status);

}  // namespace pilecap::input
