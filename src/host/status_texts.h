// The host's one line for every run status the engine returns, so that no
// status reaches the user as a bare number, even when the runtime log holds
// no message (a log that could not be opened or written).
#pragma once

#include <string>

namespace pilecap::host {

constexpr int ST_STOPPED_BY_USER = 4;
constexpr int ST_NAMES_MISSING = 40;
constexpr int ST_STARTUP_FILE = 41;  // also: a report or work file whose write failed
constexpr int ST_WORK_FILE = 44;
constexpr int ST_PLATE_FILE = 54;

// What the status means, in one line; "a status this host does not know"
// for any other code.
std::string status_text(int status);

// True for the statuses that a failed write (a full disk) ends a run with.
bool status_of_a_failed_write(int status);

}  // namespace pilecap::host
