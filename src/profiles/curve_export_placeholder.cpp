// Axial and torsional curve export that has no curves to give yet.
#include "profiles/curve_export.h"

namespace pilecap {

void LSCURVEEXP(std::int32_t& pile, std::int32_t& status) {}
void TRCURVEEXP(std::int32_t& pile, std::int32_t& status) {}

}  // namespace pilecap
