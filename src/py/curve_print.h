// The printed p-y curves of the print requests and the per-pile curve export.
#pragma once

#include <cstdint>

namespace pilecap {

// Prints the p-y curves of the print requests on the echo report.
void PYCURVEWR(std::int32_t& status);
// Geometry and section block of pile i on the curve-data file.
void PROFILEEXP(std::int32_t& pile, std::int32_t& status);
// p-y curve block of pile i on the curve-data file.
void PYCURVEEXP(std::int32_t& pile, std::int32_t& status);

}  // namespace pilecap
