// Record input and output of the engine: every text line the engine writes or
// reads goes through these routines.
//
// Formats are edit-descriptor texts such as "(1X,I5,1P3E13.5)" or
// "(1P,1E13.05,\)". They are parsed once and cached. Output follows the
// Fortran rules for formatted, list-directed (free) and unformatted
// sequential records, with GNU Fortran as the reference where the standard
// leaves a choice (see the project conventions). Records end with CR LF on
// disk; on input a trailing CR is dropped.
//
// Files are addressed by unit number, as the file-role table of the run does.
// Each unit has its own state (open record, pending position, buffer), so two
// threads may write two different units at the same time; opening and
// closing are done from one thread.
//
// Some file work leaves the writing thread (see write_lane.h): for a
// buffered unit, the emptying of its earlier content at its first record and
// then the writes of its blocks of records, in order, by the emptier lane;
// for a unit written record by record (opened "unknown" without the large
// buffer), every write call, in order, one per record, by the record writer.
// A close, a rewind and a new open of the unit wait for that work first, so
// they find the file and its failures as if the writing thread had done it;
// so does a flush, except of a unit written record by record, whose records
// the record writer writes and flushes as soon as it comes to them, each
// hand-over in one write call, so the file ends at the end of a record after
// every write (a reader following it takes the lines ended by CR LF). An
// open for reading of a file that a unit writes record by record (the same
// path) waits for the record writer too. The
// failure checks (write_failed, write_failures) wait for the record writer;
// a buffered unit's blocks still on their way are like the records in its
// buffer, their failures found when they reach the file.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pilecap::io {

constexpr int MAX_UNITS = 100;  // unit numbers 0..99

// One item of a formatted or free-format write.
struct Item {
    enum class Kind : std::uint8_t { Int, Real, Text };
    Kind kind;
    std::int32_t i = 0;
    double r = 0.0;
    std::string_view s{};
    Item(std::int32_t v) : kind(Kind::Int), i(v) {}
    Item(double v) : kind(Kind::Real), r(v) {}
    Item(std::string_view v) : kind(Kind::Text), s(v) {}
    Item(const char* v) : kind(Kind::Text), s(v) {}
    Item(const std::string& v) : kind(Kind::Text), s(v) {}
};

// ---------------------------------------------------------------- formatting
// Formats the items with an edit-descriptor format, in memory. Records are
// separated by '\n' in the result (no CR, no final newline); a format ending
// in '\' leaves the last record open, which only matters for unit writes.
std::string format(std::string_view fmt, std::span<const Item> items);
inline std::string format(std::string_view fmt, std::initializer_list<Item> items) {
    return format(fmt, std::span<const Item>(items.begin(), items.size()));
}

// Why a format text cannot be used; empty for a valid one.
std::string format_error(std::string_view fmt);

// The format texts that format or write could not use since the last
// clear_write_failures (each once, in the order they were met): the record
// is dropped, and the run ends with a status naming the text.
std::vector<std::string> refused_formats();

// ---------------------------------------------------------------- units
// No open for writing follows a symbolic link in the place of the file, nor
// writes a regular file that has more than one hard link (another name
// elsewhere): such an open fails, and open_failure or the write failure
// names the link as the reason. The check comes before any emptying.
// Opens a text file for writing with the status "unknown": a missing file is
// created empty; an existing file keeps its content until the first record
// is written to the unit, which replaces the whole earlier content.
// `buffered` selects a large output buffer (reports of many megabytes);
// otherwise every record is handed to the record writer when it ends, which
// writes it to the file at once (the host may follow the file).
// Returns false when the file cannot be created or opened.
bool open_unknown(int unit, const std::string& path, bool buffered = false);
// Opens a text file for writing and empties it now (work files of a run).
bool open_replace(int unit, const std::string& path, bool buffered = false);
// From now until the unit is closed, its records wait in the large buffer
// as those of a unit opened `buffered` (a report that receives many records
// just before it is closed); they reach the file, at the latest, when it is
// closed. Nothing for a unit not open for text output.
void hold_records(int unit);
// Opens a text file for writing over its content from the start, without
// emptying it (a missing file is created): the close cuts the file after the
// last byte written, so the records written replace the whole content. For a
// small file rewritten again and again: emptying a file whose bytes were
// just written makes the file system wait for the disk (some milliseconds),
// writing over them does not.
bool open_overwrite(int unit, const std::string& path, bool buffered = false);
// Opens an existing text file for reading only; false when it does not exist
// or cannot be read.
bool open_read(int unit, const std::string& path);
// Opens a text file for reading with the status "unknown": a missing file is
// created empty, and reads as empty (a symbolic link is not followed). One open of the file, never for
// writing. False when it cannot be opened or read, or is no regular file (a
// pipe or a device is never waited on nor read).
bool open_read_unknown(int unit, const std::string& path);
// Opens a file for unformatted sequential (binary) records: writing replaces
// the content at the first record, as open_unknown; reading needs the file.
bool open_binary_write(int unit, const std::string& path);
bool open_binary_read(int unit, const std::string& path);
// Why the last open of this thread that failed could not open its file, as
// " (reason)" in the system's words; empty when the last open succeeded.
std::string open_failure();

bool is_open(int unit);
const std::string& path_of(int unit);
// Flushes the unit's buffer to disk (the open record stays open); returns
// when the records the unit handed to the background are written.
void flush(int unit);
// Ends an open record (if any), flushes and closes. Closing a unit that is
// not open does nothing. Returns false when a write, flush or the close of
// the unit failed since it was opened (what it held is not all on disk).
bool close(int unit);
void close_all();
// True when a write on the unit failed since it was opened (for a unit
// written record by record, after its records are written).
bool write_failed(int unit);
// An output unit whose write, flush or close failed, with its path and the
// system's reason (empty when the system gave none).
struct WriteFailure {
    int unit = -1;
    std::string path;
    std::string reason;
};
// Units whose output failed since the last clear_write_failures (each once,
// in the order the failures were found), also those closed since; found
// after the record writer has written every record handed over so far.
std::vector<WriteFailure> write_failures();
void clear_write_failures();

// ---------------------------------------------------------------- output
// Formatted write: the record continues an open record left by a previous
// write ending in '\'. Returns false when the unit is not open for text
// output, the format text is invalid (nothing is written; format_error says
// why, refused_formats keeps the text) or the write failed. write_free, write_line and write_raw continue an
// open record in the same way.
bool write(int unit, std::string_view fmt, std::span<const Item> items);
inline bool write(int unit, std::string_view fmt, std::initializer_list<Item> items = {}) {
    return write(unit, fmt, std::span<const Item>(items.begin(), items.size()));
}
// Free-format (list-directed) record: one blank, then each item (I12 for
// integers, 1PE24.14E3 for reals, texts as they stand).
bool write_free(int unit, std::span<const Item> items);
inline bool write_free(int unit, std::initializer_list<Item> items) {
    return write_free(unit, std::span<const Item>(items.begin(), items.size()));
}
// Writes text as one whole record (the text must not hold a line end).
bool write_line(int unit, std::string_view text);
// Appends characters to the unit's open record (opening one if none is open)
// and leaves it open, as a write with a format ending in '\' does.
bool write_raw(int unit, std::string_view chars);
// Ends the unit's open record; with no record open, writes an empty record.
bool end_record(int unit);

// Unformatted record builder: 32-bit integers and 64-bit floats, little-endian.
struct BinaryRecord {
    std::vector<unsigned char> bytes;
    BinaryRecord& add(std::int32_t v);
    BinaryRecord& add(double v);
};
bool write_binary(int unit, const BinaryRecord& record);

// ---------------------------------------------------------------- input
// Where a read puts one value.
struct Target {
    enum class Kind : std::uint8_t { Int, Real, Text };
    Kind kind;
    std::int32_t* i = nullptr;
    double* r = nullptr;
    std::string* s = nullptr;
    int width = 0;  // for texts: the declared length (padded or cut)
    Target(std::int32_t& v) : kind(Kind::Int), i(&v) {}
    Target(double& v) : kind(Kind::Real), r(&v) {}
    Target(std::string& v, int w) : kind(Kind::Text), s(&v), width(w) {}
};

enum class ReadResult { Ok, End, Error };
struct ReadStatus {
    ReadResult result = ReadResult::Ok;
    int line = 0;          // line number (1-based) of the last line read
    std::string message;   // what went wrong, for a run-status message
    std::string token;     // the value that could not be read, as it stands
    bool ok() const { return result == ReadResult::Ok; }
};

// Reads the next line of a text unit, CR dropped. End at end of file.
ReadStatus read_line(int unit, std::string& line);
// Reads the next line as a fixed-format line of `width` characters: cut
// there, or blank-padded when shorter. End at end of file.
ReadStatus read_fixed(int unit, int width, std::string& line);
// List-directed read of one record into the targets (Fortran rules: blanks,
// commas or line ends separate values, r*value repeats, a null value leaves
// the target unchanged, '/' ends the record, the rest of the last line read
// is skipped).
ReadStatus read_free(int unit, std::span<const Target> targets);
inline ReadStatus read_free(int unit, std::initializer_list<Target> targets) {
    return read_free(unit, std::span<const Target>(targets.begin(), targets.size()));
}
// Formatted read of one record (I, F, E, G, A, X; a short record reads as
// blanks, that is zeros; "/" moves to the next line).
ReadStatus read_fmt(int unit, std::string_view fmt, std::span<const Target> targets);
inline ReadStatus read_fmt(int unit, std::string_view fmt, std::initializer_list<Target> targets) {
    return read_fmt(unit, fmt, std::span<const Target>(targets.begin(), targets.size()));
}
// Takes the unread rest of a text unit open for reading, its lines and line
// ends as they stand in the file, for parsing later with read_fmt_text; the
// unit then stands at the end of the file. False when the unit is not open
// for reading.
bool read_rest(int unit, std::string& text);
// Formatted read of one record from text held in memory (lines ended by
// LF or CR LF, as a file's): the same fields, values and failures as
// read_fmt on a unit whose next lines are `text`; no text at all is the end
// of the file. Touches no unit, so any thread may read at any time.
ReadStatus read_fmt_text(std::string_view text, std::string_view fmt, std::span<const Target> targets);
inline ReadStatus read_fmt_text(std::string_view text, std::string_view fmt, std::initializer_list<Target> targets) {
    return read_fmt_text(text, fmt, std::span<const Target>(targets.begin(), targets.size()));
}
// Reads the next unformatted record's payload. End at end of file, Error on a
// broken frame.
ReadStatus read_binary(int unit, std::vector<unsigned char>& payload);
// Rewinds a unit open for reading (or reopens a written file for reading).
bool rewind(int unit);
// Number of lines read so far from a text unit.
int line_number(int unit);

}  // namespace pilecap::io
