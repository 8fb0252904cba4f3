// Load-settlement and torque-rotation blocks of one pile on the curve-data file.
#pragma once

#include <cstdint>

namespace pilecap {

void LSCURVEEXP(std::int32_t& pile, std::int32_t& status);
void TRCURVEEXP(std::int32_t& pile, std::int32_t& status);

}  // namespace pilecap
