// What the host tells after the engine returned: the outcome of every
// analysis, the run's status message and the files that hold something.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "outcomes.h"
#include "run_files.h"

namespace pilecap::host {

// Last-write times of the files a run writes, taken just before the call,
// so that files the run did not touch are told apart from its own.
using FileTimes = std::map<std::filesystem::path, std::filesystem::file_time_type>;
FileTimes snapshot(const std::vector<std::filesystem::path>& files);

// Removes the work files of the run (unless `keep`).
void clean_up(const RunFiles& run, bool keep_work_files);

// Prints the analyses and the summary line; returns true when every
// analysis that was to be analysed completed.
bool print_outcomes(const std::vector<Outcome>& outcomes, int status, bool quiet);

// Prints the engine's status message: on standard output when the run
// completed, else on standard error with the file that holds it. The
// message is read from the runtime log only when `log_fresh` (the log is
// this run's: absent or emptied before the call); when the log holds none,
// the host says what it can tell of the log itself (a folder, not a regular
// file, not writable) or that a write to it failed.
void print_status(const RunFiles& run, int status, bool all_completed, bool quiet, bool log_fresh = true);

// Lists the reports that this run wrote and that are not empty.
void print_files(const RunFiles& run, const FileTimes& before, bool keep_work_files, bool quiet);

}  // namespace pilecap::host
