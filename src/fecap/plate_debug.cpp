// The plate program's debug trace file.
#include "fecap/plate_debug.h"

#include <mutex>

#include "fecap/plate_model.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

namespace {

std::mutex debug_mutex;
std::string debug_path = "fort.9";

// The end of a run closes every unit; the next write opens the trace again
// (from its start, as at the first write of the process).
bool ensure_open() { return io::is_open(U_PLATE_DEBUG) || io::open_unknown(U_PLATE_DEBUG, debug_path, true); }

}  // namespace

void set_plate_debug_path(const std::string& path) {
    std::lock_guard<std::mutex> lock(debug_mutex);
    debug_path = path;
}

std::string plate_debug_path() {
    std::lock_guard<std::mutex> lock(debug_mutex);
    return debug_path;
}

void close_plate_debug() {
    std::lock_guard<std::mutex> lock(debug_mutex);
    io::close(U_PLATE_DEBUG);
}

void plate_debug(std::string_view fmt, std::span<const io::Item> items) {
    std::lock_guard<std::mutex> lock(debug_mutex);
    if (ensure_open()) io::write(U_PLATE_DEBUG, fmt, items);
}

void plate_debug_free(std::initializer_list<io::Item> items) {
    std::lock_guard<std::mutex> lock(debug_mutex);
    if (ensure_open()) io::write_free(U_PLATE_DEBUG, items);
}

}  // namespace pilecap::fecap
