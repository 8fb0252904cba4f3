// The input stages of a run: reading the input data file and converting it
// to internal units.
#pragma once

#include <cstdint>

namespace pilecap {

void INPUTREAD(std::int32_t& status);
void INPUTCONV(std::int32_t& status);

}  // namespace pilecap
