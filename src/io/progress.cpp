// Progress write and stop check of the protocol with the host.
#include "io/progress.h"

#include <cstdint>
#include <string>

#include "io/file_units.h"

namespace pilecap::io {

namespace {

// Opens the progress file for one message; false when it cannot be opened
// (the host may hold it locked): the message is then lost. The message is
// held until the close, which writes it whole in one piece over the earlier
// one and cuts what is left of that: the file is opened once per message,
// never emptied first (emptying a file just written waits for the disk, some
// milliseconds per message on the analysis thread), and the host finds the
// earlier message until the new one is written.
bool open_progress() {
    const std::string path = file_path(L_PROGRESS_FILE);
    if (path.empty()) return false;
    return io::open_overwrite(U_PROGRESS_FILE, path, /*buffered=*/true);
}

}  // namespace

// fmt, items: the message as one formatted write. No status: errors are absorbed.
void PROGRESSWR(std::string_view fmt, std::span<const io::Item> items) {
    if (!open_progress()) return;
    io::write(U_PROGRESS_FILE, fmt, items);
    io::close(U_PROGRESS_FILE);
}

// The start line of the run. No status: errors are absorbed.
void PROGRESSSTART() {
    if (!open_progress()) return;
    if (io::write_free(U_PROGRESS_FILE, {"- ANALYSIS STARTED"}))
        io::write_free(U_PROGRESS_FILE, {});
    io::close(U_PROGRESS_FILE);
}

// Returns true only when the stop-request file's first value is the integer 1.
bool STOPCHECK() {
    std::int32_t value = 0;
    const std::string path = file_path(L_STOP_REQUEST);
    if (path.empty()) return false;
    // Opening with the status "unknown" creates a missing file, empty; an
    // existing one is only read, left exactly as the host wrote it.
    if (!io::open_read_unknown(U_STOP_REQUEST, path)) return false;
    // A read error or an empty file leaves the value at 0: no stop.
    if (!io::read_free(U_STOP_REQUEST, {io::Target(value)}).ok()) value = 0;
    io::close(U_STOP_REQUEST);
    return value == 1;
}

}  // namespace pilecap::io
