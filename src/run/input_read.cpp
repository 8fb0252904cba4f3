// Input reader (placeholder until the reader lands).
#include "run/stages.h"

namespace pilecap {
void INPUTREAD(std::int32_t& status) { (void)status; }
void INPUTCONV(std::int32_t& status) { (void)status; }
}  // namespace pilecap
