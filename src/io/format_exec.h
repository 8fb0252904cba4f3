// Execution of a parsed format against a list of output items.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "io/format_parse.h"
#include "io/record_io.h"

namespace pilecap::io {

// The record being built: its characters and the position where the next
// character goes (columns between rec.size() and pos are filled with blanks
// only when something is written there).
struct OutRecord {
    std::string rec;
    std::size_t pos = 0;

    // Places characters at the position (after the blanks of any pending move).
    void pad() {
        if (pos > rec.size()) rec.append(pos - rec.size(), ' ');
    }
    void put(std::string_view s) {
        pad();
        rec.append(s);
        pos = rec.size();
    }
};

// Called at every record end with the finished record; the callee takes the
// characters (the record is cleared after the call).
using RecordEnd = void (*)(void* ctx, const std::string& rec);

// Runs an output format: every "/" and every reversion end the record through
// `end`. Returns true when the format leaves the last record open (a '\'),
// false when the caller is to end it. The final record stays in `out`.
bool run_output(const Format& f, std::span<const Item> items, OutRecord& out, RecordEnd end, void* ctx);

}  // namespace pilecap::io
