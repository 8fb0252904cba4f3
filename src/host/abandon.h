// The end of a run that a second Ctrl-C, a SIGTERM or a SIGHUP abandons
// while the engine still runs in the process.
#pragma once

#include "run_files.h"

namespace pilecap::host {

// The name the host gives signal `sig` in its messages: "a second Ctrl-C",
// "SIGTERM", "SIGHUP".
const char* abandoning_signal_name(int sig);

// Stops the engine's threads where they are, appends a line saying that
// the run was abandoned by signal `sig` to the runtime log (whose last
// record is then the engine's last whole one), removes the run's work files
// unless they are to be kept, and ends the process with 128 + `sig`, as a
// process that the signal ended.
[[noreturn]] void abandon_run(const RunFiles& run, bool keep_work_files, int sig);

}  // namespace pilecap::host
