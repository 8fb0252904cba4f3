// One call of the engine on a worker thread, with its progress shown and
// Ctrl-C turned into a stop request.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "engine_library.h"

namespace pilecap::host {

struct ProgressSettings {
    bool show = false;      // show the progress messages on standard output
    bool terminal = false;  // rewrite one line in place rather than one line per message
    // Discard what the engine writes on standard error during the call (the
    // step trace of the flexible cap's plate model); the host's own messages
    // still go there.
    bool quiet_engine = false;
};

struct EngineResult {
    int status = 0;          // the run status that IZORVA returned
    bool abandoned = false;  // a second Ctrl-C, SIGTERM or SIGHUP came before the engine returned
    int signal = 0;          // the signal that abandoned the run (SIGINT for the second Ctrl-C)
};

// Calls the loaded engine's IZORVA in the current folder, after emptying
// the stop-request file and the progress file; shows the progress file's
// message as it changes.
// The first Ctrl-C writes the stop request and calls `on_first_interrupt`
// with whether it could be written; the second, or a SIGTERM or SIGHUP
// (unless it was ignored when the host started), returns at once with
// `abandoned` set, the engine still running.
EngineResult call_engine(const std::filesystem::path& progress_file, const std::filesystem::path& stop_file,
                         const ProgressSettings& progress, const std::function<void(bool)>& on_first_interrupt,
                         EngineEntry izorva);

// Period at which the progress file and the Ctrl-C count are looked at
// while the engine runs; the end of the run is seen at once.
constexpr std::chrono::milliseconds PROGRESS_REFRESH{50};

// The same with the engine call and the refresh period given: engine runs
// once on the worker thread and returns the run status (the host's own call
// is IZORVA; a test gives another).
EngineResult call_engine(const std::filesystem::path& progress_file, const std::filesystem::path& stop_file,
                         const ProgressSettings& progress, const std::function<void(bool)>& on_first_interrupt,
                         const std::function<int()>& engine, std::chrono::milliseconds refresh);

// Ends the line of the progress shown in place, if one is open.
void end_progress_line();

}  // namespace pilecap::host
