// The two protocol files shared with the host while a run is in progress:
// the progress file, which always holds the last message only, and the
// stop-request file, in which the host writes 1 to ask the run to stop.
// Each is held open only for one write or one check, and no error on either
// ever changes the run status. Called from the run's thread only (the run
// driver and the group solvers between their parallel pile loops).
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "io/record_io.h"

namespace pilecap::io {

// Replaces the content of the progress file by one formatted write of
// `items` with the edit-descriptor format `fmt` (for example
// "('- ANALYSIS FOR LOAD CASE ',I3,'/',I3,' STARTED',/,/)"). A failed open or
// write loses the message silently.
void PROGRESSWR(std::string_view fmt, std::span<const io::Item> items);
inline void PROGRESSWR(std::string_view fmt, std::initializer_list<io::Item> items = {}) {
    PROGRESSWR(fmt, std::span<const io::Item>(items.begin(), items.size()));
}

// Replaces the content of the progress file by the start message: the
// free-format record " - ANALYSIS STARTED", then an empty free-format record
// when the first one was written.
void PROGRESSSTART();

// Looks into the stop-request file: true when its first value, read free
// format as an integer, is 1. A missing file is created empty; an empty,
// unreadable or locked file, or any other value, means no stop. The file is
// never written.
bool STOPCHECK();

}  // namespace pilecap::io
