// Analysis driver (placeholder until the driver lands).
#include "run/stages.h"

namespace pilecap {
void ANALYSISRUN(std::int32_t& print_flag, std::int32_t& status) { (void)print_flag; (void)status; }
}  // namespace pilecap
