// p-y curve print and export that have no curves to give yet.
#include "py/curve_print.h"

namespace pilecap {

void PYCURVEWR(std::int32_t& status) {}
void PROFILEEXP(std::int32_t& pile, std::int32_t& status) {}
void PYCURVEEXP(std::int32_t& pile, std::int32_t& status) {}

}  // namespace pilecap
