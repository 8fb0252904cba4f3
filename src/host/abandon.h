// The end of a run that a second Ctrl-C abandons while the engine still
// runs in the process.
#pragma once

#include "run_files.h"

namespace pilecap::host {

// Stops the engine's threads where they are, appends a line saying that
// the run was abandoned to the runtime log (whose last record is then the
// engine's last whole one), removes the run's work files unless they are
// to be kept, and ends the process with `exit_code`.
[[noreturn]] void abandon_run(const RunFiles& run, bool keep_work_files, int exit_code);

}  // namespace pilecap::host
