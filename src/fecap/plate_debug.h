// The debug trace of the plate program ("fort.9" in the working directory):
// one process-wide file, created (or rewritten from its start) on its first
// write and left open until the run closes its files; writes from several
// threads go through one lock.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "io/record_io.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// Path of the trace file; takes effect when the file is next opened.
void set_plate_debug_path(const std::string& path);
// Path of the trace file.
std::string plate_debug_path();
// Closes the trace (the next write opens it again from its start).
void close_plate_debug();

void plate_debug(std::string_view fmt, std::span<const io::Item> items);
inline void plate_debug(std::string_view fmt, std::initializer_list<io::Item> items = {}) {
    plate_debug(fmt, std::span<const io::Item>(items.begin(), items.size()));
}
void plate_debug_free(std::initializer_list<io::Item> items);

}  // namespace pilecap::fecap
