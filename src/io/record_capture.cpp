// Capture of a thread's output records and their replay.
//
// A held text record stands for the part of a unit's record that the
// captured writes placed. The writes only ever act relative to the record's
// end and position: they place characters after the pending blanks, add
// pending blanks (nX) or end the record. So the first record a capture holds
// for a unit, which may continue a record the unit holds open at the replay,
// starts with one pending column that stands for that record's own pending
// blanks: when a write places characters, that column becomes one character
// standing for them, and the replay, instead of placing it, places the
// unit's pending blanks. A held record begun after an end of record in the
// capture continues nothing and is placed as it stands.
//
// Each ended record's characters are followed in the buffer by the end of
// record, so that the whole records of one unit that follow one another
// stand there exactly as on file.
#include <algorithm>

#include "io/record_capture.h"
#include "io/record_io_state.h"

namespace pilecap::io {

namespace {

thread_local CapturedRecords* innermost = nullptr;

void add_event(CapturedRecords& c, int unit, CapturedRecords::Kind kind, std::string_view chars) {
    CapturedRecords::Event e;
    e.unit = unit;
    e.kind = kind;
    e.first = c.bytes.size();
    c.bytes.append(chars);
    e.last = c.bytes.size();
    c.events.push_back(e);
}

}  // namespace

CapturedRecords* active_capture() { return innermost; }

bool capturing() { return innermost != nullptr; }

void begin_capture(CapturedRecords& c) {
    c.outer = innermost;
    c.open_records.clear();
    c.active = true;
    innermost = &c;
}

void end_capture(CapturedRecords& c) {
    // Records left open stay open in the buffer, in the order of their units' first writes.
    for (CapturedRecords::OpenRecord& r : c.open_records)
        if (r.open) hold_text(c, r, false);
    c.open_records.clear();
    c.active = false;
    innermost = c.outer;
    c.outer = nullptr;
}

CapturedRecords::OpenRecord& held_record(CapturedRecords& c, int unit) {
    auto it = std::find_if(c.open_records.begin(), c.open_records.end(),
                           [&](const CapturedRecords::OpenRecord& r) { return r.unit == unit; });
    if (it != c.open_records.end()) return *it;
    CapturedRecords::OpenRecord& r = c.open_records.emplace_back();
    r.unit = unit;
    return r;
}

void hold_text(CapturedRecords& c, CapturedRecords::OpenRecord& r, bool ended) {
    const OutRecord& rec = r.record;
    add_event(c, r.unit, CapturedRecords::Kind::Text, rec.rec);
    CapturedRecords::Event& e = c.events.back();
    e.lead = r.lead;
    e.ended = ended;
    e.move = rec.pos > rec.rec.size() ? rec.pos - rec.rec.size() : 0;
    if (!ended) return;
    r.lead = false;
    // The record's end follows its characters (outside the event's range):
    // whole records of a unit one after the other stand in the buffer as
    // they will stand on file, for the replay to place them at once.
    c.bytes.append(RECORD_END);
}

void discard(CapturedRecords& c) {
    if (c.active) return;
    c.events.clear();
    c.bytes.clear();
    c.open_records.clear();
}

void hold_binary(CapturedRecords& c, int unit, std::string_view framed) {
    add_event(c, unit, CapturedRecords::Kind::Binary, framed);
}

void hold_flush(CapturedRecords& c, int unit) { add_event(c, unit, CapturedRecords::Kind::Flush, {}); }

void place_held_text(OutRecord& r, bool lead, std::string_view chars, std::size_t move) {
    if (lead) {
        if (chars.empty()) {
            // Only pending blanks: the standing-in column is not the record's.
            r.pos += move - 1;
            return;
        }
        r.pad();
        chars.remove_prefix(1);
    }
    r.rec.append(chars);
    r.pos = r.rec.size() + move;
}

}  // namespace pilecap::io
