// State of the units of the record I/O layer (shared by its output and
// input halves; not for use outside them).
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "io/format_exec.h"
#include "io/record_capture.h"
#include "io/record_io.h"

namespace pilecap::io {

// The end of every text record on file.
inline constexpr std::string_view RECORD_END = "\r\n";

enum class UnitMode { Closed, TextOut, TextIn, BinOut, BinIn };

// A unit's failure mark. The thread that writes the unit's file sets it
// while other threads, whose records for the unit are being captured, read
// it for their writes' results.
class FailureMark {
public:
    FailureMark() = default;
    FailureMark(const FailureMark& o) : set_(bool(o)) {}
    FailureMark& operator=(const FailureMark& o) { return *this = bool(o); }
    FailureMark& operator=(bool v) {
        set_.store(v, std::memory_order_relaxed);
        return *this;
    }
    operator bool() const { return set_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> set_{false};
};

struct Unit {
    UnitMode mode = UnitMode::Closed;
    std::string path;
    std::FILE* fp = nullptr;
    // Opened "unknown": the file is emptied only when the first record is
    // written, so a file opened and never written keeps its content.
    bool replace_at_first_write = false;
    bool buffered = false;
    // Written record by record by the background record writer (a report
    // opened "unknown" without the large buffer): the writing thread hands
    // each record over, and the file pointer is the record writer's until
    // the unit's last job is done.
    bool background = false;
    // Ticket of the unit's last job handed to its lane (0: none pending).
    std::uint64_t last_job = 0;
    // Opened to write over the content: the close cuts the file after the
    // last byte written.
    bool cut_at_close = false;
    FailureMark failed;
    // Output: the open record and the bytes not yet on disk.
    OutRecord record;
    bool record_open = false;
    std::string outbuf;
    // Input: the whole file, the read position and the lines read so far.
    std::string data;
    std::size_t rpos = 0;
    int line = 0;
};

// The unit of a number, or nullptr outside 0..MAX_UNITS-1.
Unit* unit_at(int unit);

// The open record of a text output unit (a new one when none is open), with
// the blanks of any pending move already placed, so that a field can be
// appended to it directly; nullptr when the unit is not open for text output.
// The caller sets pos to rec.size() after appending.
OutRecord* record_for_append(int unit);

// The calling thread's innermost active capture, or nullptr.
CapturedRecords* active_capture();
// The capture's open record of a text unit (added when the unit has none yet).
CapturedRecords::OpenRecord& held_record(CapturedRecords& c, int unit);
// Keeps the characters of the held record as a text event (with its end when
// `ended`); an ended record starts over empty, continuing no earlier record.
void hold_text(CapturedRecords& c, CapturedRecords::OpenRecord& r, bool ended);
// Keeps a binary record (frames included) or a flush as an event.
void hold_binary(CapturedRecords& c, int unit, std::string_view framed);
void hold_flush(CapturedRecords& c, int unit);
// Places the characters of a held text event on the record r of its unit (or
// of an enclosing capture), as the captured writes placed them.
void place_held_text(OutRecord& r, bool lead, std::string_view chars, std::size_t move);

// Loads a whole file for reading; false when it cannot be read.
bool load_file(const std::string& path, std::string& data);

}  // namespace pilecap::io
