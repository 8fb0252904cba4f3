// One call of the engine on a worker thread, with its progress shown and
// Ctrl-C turned into a stop request.
#pragma once

#include <filesystem>
#include <functional>

namespace pilecap::host {

struct ProgressSettings {
    bool show = false;      // show the progress messages on standard output
    bool terminal = false;  // rewrite one line in place rather than one line per message
};

struct EngineResult {
    int status = 0;          // the run status that IZORVA returned
    bool abandoned = false;  // a second Ctrl-C came before the engine returned
};

// Calls IZORVA in the current folder, after emptying the stop-request
// file; shows the progress file's message as it changes. The first
// Ctrl-C writes the stop request and calls `on_first_interrupt` with
// whether it could be written; the second returns at once with
// `abandoned` set, the engine still running.
EngineResult call_engine(const std::filesystem::path& progress_file, const std::filesystem::path& stop_file,
                         const ProgressSettings& progress, const std::function<void(bool)>& on_first_interrupt);

// Ends the line of the progress shown in place, if one is open.
void end_progress_line();

}  // namespace pilecap::host
