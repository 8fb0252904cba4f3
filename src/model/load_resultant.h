// Resultant of a load case's concentrated loads at the cap origin.
#pragma once

#include <array>
#include <cstdint>
#include "model/layers.h"

namespace pilecap::model {

// LCRESULT: resultant at the origin of the concentrated loads of load case
// `load_case` (1-based), times the case's scale factor, in the order
// (Fx, Fy, Fz, Mx, My, Mz). A case whose cap conditions are specified gets
// six zeros (its cap load comes from those conditions). In 2D only Fx, Fy
// and Mz are formed. No other effect.
void LCRESULT(std::int32_t load_case, std::array<double, 6>& r);

}  // namespace pilecap::model
