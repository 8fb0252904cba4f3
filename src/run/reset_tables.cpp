// Clears every global table at the start of a run. Each subsystem adds the
// reset of its own tables here.
#include "run/stages.h"

#include "model/run_status.h"
#include "model/run_timing.h"
#include "run/file_units.h"

namespace pilecap {

void reset_tables() {
    run_timing = RunTiming{};
    file_names = FileNameTable{};
    status_details.clear();
}

}  // namespace pilecap
