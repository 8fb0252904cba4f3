// The 2D envelope report, which has nothing to report yet.
#include "reports/envelopes.h"

namespace pilecap {

void ENVEWR2D(std::int32_t& kind, std::int32_t& envelope) {}

}  // namespace pilecap
