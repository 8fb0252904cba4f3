// Capture of a thread's output records. While a capture is active on a
// thread, every record that thread writes to a unit (formatted, free-format,
// raw characters, record ends, binary records, flushes) goes, in order, into
// a buffer the caller owns instead of the unit; the text is made by the same
// format code as always. Replaying the buffer later on one thread writes
// exactly the same bytes to the same units in the same order, with the same
// failure handling, as the direct writes would have. Records of other threads
// are not affected; reads, opening and closing are never captured.
//
// Typical use: many threads each prepare the report text of their own piles
// into their own buffers, then the calling thread replays the buffers in pile
// order.
//
// A record the unit holds open when the capture starts may be continued by
// the captured writes: the buffer keeps which part of the record its writes
// placed, so the replay continues whatever record is open then, exactly as
// the writes would have. Captures nest: a capture begun while another is
// active on the thread takes the records until it ends, and replaying it
// while the outer one is active puts its records into the outer one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "io/format_exec.h"

namespace pilecap::io {

// The records of one capture, in the order they were written. Owned by the
// caller; reused after a replay (replay empties it). Callers keep one per
// item in arrays that several threads fill side by side, and every record
// written changes the sizes held here: each capture has its cache lines to
// itself, so that threads filling neighbouring items do not keep taking the
// same line from one another.
struct alignas(64) CapturedRecords {
    enum class Kind : std::uint8_t { Text, Binary, Flush };
    // One event on a unit. Text: characters `first`..`last` of `bytes` placed
    // on the unit's record, then `move` columns of pending blanks, then (when
    // `ended`) the record's end. `lead`: the part continues the record the
    // unit held when the capture started; its first character stands for
    // that record's pending blanks (see record_capture.cpp).
    struct Event {
        std::int32_t unit = 0;
        Kind kind = Kind::Text;
        bool lead = false;
        bool ended = false;
        std::size_t move = 0;
        std::size_t first = 0, last = 0;
    };
    // The record a unit has open inside the capture.
    struct OpenRecord {
        std::int32_t unit = 0;
        OutRecord record;
        bool open = false;
        bool lead = true;  // no record of the unit has ended in this capture yet
    };
    std::vector<Event> events;
    std::string bytes;
    std::vector<OpenRecord> open_records;  // while the capture is active
    CapturedRecords* outer = nullptr;      // the capture this one interrupts
    bool active = false;
};

// Starts capturing the calling thread's records into `c` (which must not be
// active already); an enclosing capture gets none of them until end_capture.
void begin_capture(CapturedRecords& c);
// Ends the calling thread's innermost capture, `c`: records it left open stay
// open in the buffer, to be continued by the unit's next writes after the
// replay.
void end_capture(CapturedRecords& c);
// True while a capture is active on the calling thread.
bool capturing();
// Writes the captured records, in order, to their units (or into the calling
// thread's active capture), then empties `c`; an active `c` is left as it is. A write failure marks the unit
// and the run's list of failures as the direct write would.
void replay(CapturedRecords& c);
// Empties an inactive capture without writing its records (a capture left
// over from an interrupted region); its room is kept for the next one.
void discard(CapturedRecords& c);
// Bytes of record text and binary payload the buffer holds.
inline std::size_t captured_bytes(const CapturedRecords& c) { return c.bytes.size(); }

// Captures the calling thread's records into `c` while it lives.
class CaptureScope {
public:
    explicit CaptureScope(CapturedRecords& c) : c_(c) { begin_capture(c_); }
    ~CaptureScope() { end_capture(c_); }
    CaptureScope(const CaptureScope&) = delete;
    CaptureScope& operator=(const CaptureScope&) = delete;

private:
    CapturedRecords& c_;
};

}  // namespace pilecap::io
