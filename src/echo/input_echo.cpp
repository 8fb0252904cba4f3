// Input echo and preprocessing (placeholder until the echo lands).
#include "run/stages.h"

namespace pilecap {
void INPUTECHO(std::int32_t& status) { (void)status; }
}  // namespace pilecap
