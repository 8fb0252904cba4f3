// Envelope reports that have nothing to report yet.
#include "reports/envelopes.h"

namespace pilecap {

void ENVEWR(std::int32_t& kind, std::int32_t& envelope) {}
void ENVEWR2D(std::int32_t& kind, std::int32_t& envelope) {}
void ENVEINIT() {}

}  // namespace pilecap
