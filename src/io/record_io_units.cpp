// Units of the record I/O layer: opening and closing files, the open record
// of each unit, formatted, free-format and binary output.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "io/file_units.h"
#include "io/format_edit.h"
#include "io/own_file.h"
#include "io/record_io_state.h"
#include "io/write_lane.h"

namespace pilecap::io {

namespace {

void run_job(const LaneJob& job, std::string_view bytes);

// The background lanes: the record writer of the units written record by
// record, and the emptier of buffered units, which empties their earlier
// content and then writes their blocks of records (an emptying of hundreds
// of megabytes must not hold up the records of the others). Defined before the units, so they outlive the closing of the
// units at library unload or process end.
WriteLane record_writer(run_job);
WriteLane emptier(run_job);

// Units whose output failed since the last clear, each once, in the order
// the failures were found; units of several threads may fail at once.
// Defined before the units: their closing at process end may still find a
// failure.
std::mutex failures_mutex;
std::vector<WriteFailure> failures;
// Format texts the writer could not parse since the last clear, each once.
std::vector<std::string> refused;

// The units of the process. Files still open when the library is unloaded
// or the process ends normally are closed then, so no buffered record is lost.
struct UnitTable {
    std::array<Unit, MAX_UNITS> u;
    ~UnitTable() { close_all(); }
};
UnitTable units;

// A write, flush or close of the unit failed: kept on the unit until it is
// opened again, and in the run's list even after the unit is closed, with
// the system's reason (every caller comes straight from the failed call,
// whose errno is still this thread's).
void mark_failed(Unit& u) {
    const int err = errno;
    u.failed = true;
    const int unit = static_cast<int>(&u - units.u.data());
    std::lock_guard<std::mutex> lock(failures_mutex);
    for (const WriteFailure& f : failures)
        if (f.unit == unit) return;
    failures.push_back({unit, u.path, err != 0 ? failure_reason(err) : std::string()});
}

// A format text the writer cannot parse: its record is dropped; the text is
// kept in the run's list.
void refuse_format(std::string_view fmt) {
    std::lock_guard<std::mutex> lock(failures_mutex);
    if (std::find(refused.begin(), refused.end(), fmt) == refused.end()) refused.emplace_back(fmt);
}

constexpr std::size_t BIG_BUFFER = 1u << 18;  // bytes held before a write to disk (buffered units)

// Room of a buffered unit's block of records: a block filled record by
// record from nothing would move to larger storage a dozen times on its way
// to BIG_BUFFER, copying its bytes and bringing fresh pages into memory at
// each move. A unit's first block is a spare of the emptier lane, whose
// pages the lane brought in ahead (SPARE_BLOCKS of them once a unit has
// handed it a block), or else takes its whole room at once; a block handed
// to the lane comes back with its room.
constexpr std::size_t BLOCK_ROOM = BIG_BUFFER + (BIG_BUFFER >> 2);
constexpr std::size_t SPARE_BLOCKS = 16;

bool file_exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Opens the file at `path` for writing from its start, emptied (created when
// missing), as fopen(path, "wb") does, but never through a link (own_file.h).
std::FILE* open_emptied(const std::string& path) {
    const int fd = open_own_emptied(path);
    if (fd < 0) return nullptr;
    std::FILE* fp = ::fdopen(fd, "wb");
    if (!fp) ::close(fd);
    return fp;
}

// Opens the file at `path` for writing from its start without emptying it
// (created when missing), never through a link. Opened for reading too, as
// "r+" opens: a pipe in its place is then never waited on.
std::FILE* open_kept(const std::string& path) {
    const int fd = open_own(path, O_RDWR | O_CREAT);
    if (fd < 0) return nullptr;
    std::FILE* fp = ::fdopen(fd, "wb");  // "w" of fdopen does not empty the file
    if (!fp) ::close(fd);
    return fp;
}

// The file of a unit written record by record takes each job of the record
// writer (one or more whole records) in one write call: through a stream
// buffer a job longer than the buffer would go out in pieces, and a reader
// following the file (a host showing the runtime log) could find it ending
// inside a record between them.
void write_whole_jobs(std::FILE* fp) { std::setvbuf(fp, nullptr, _IONBF, 0); }

// One job of a lane on its unit's file: the emptying at the first write of
// a unit opened "unknown" (which opens the file), the write of the job's
// bytes, the flush; a failure of any marks the unit failed, as the same
// steps on the writing thread would.
void run_job(const LaneJob& job, std::string_view bytes) {
    Unit& u = *job.unit;
    if (job.empty_first) {
        u.fp = open_emptied(u.path);
        if (!u.fp) mark_failed(u);
        else if (u.background) write_whole_jobs(u.fp);
    }
    if (!bytes.empty() && u.fp && std::fwrite(bytes.data(), 1, bytes.size(), u.fp) != bytes.size()) mark_failed(u);
    if (job.flush_after && u.fp && std::fflush(u.fp) != 0) mark_failed(u);
}

// Waits until the jobs the unit handed to its lane are done: its file
// pointer, its failure mark and its file are then as if the writing thread
// had done them itself.
void settle(Unit& u) {
    if (u.last_job != 0) (u.background ? record_writer : emptier).wait(u.last_job);
    u.last_job = 0;
}

// A buffered unit opened "unknown" has its earlier content emptied at its
// first record: the emptier lane does it while the run goes on (an emptying
// of hundreds of megabytes takes tenths of a second), and the unit's blocks
// of records follow it on the same lane, in order.
void begin_replacement(Unit& u) {
    if (!u.replace_at_first_write || !u.buffered || u.background) return;
    u.replace_at_first_write = false;
    LaneJob job;
    job.unit = &u;
    job.empty_first = true;
    const std::uint64_t ticket = emptier.post(job, {});
    if (ticket != 0) u.last_job = ticket;
}

// Hands the unit's pending bytes to the record writer, which empties the
// file first at the unit's first write; `flush` flushes the file after them.
void hand_over(Unit& u, bool flush) {
    if (u.outbuf.empty() && !flush) return;
    LaneJob job;
    job.unit = &u;
    job.empty_first = u.replace_at_first_write && !u.outbuf.empty();
    job.flush_after = flush;
    job.length = u.outbuf.size();
    if (job.empty_first) u.replace_at_first_write = false;
    const std::uint64_t ticket = record_writer.post(job, u.outbuf);
    if (ticket != 0) u.last_job = ticket;
    u.outbuf.clear();
}

// Writes the unit's pending bytes to its file (emptying the file first when
// it was opened "unknown" and this is its first write). A buffered unit hands
// its block of records to the emptier lane, behind its emptying, unless `now`
// (close, flush, rewind) asks for everything on the file.
void drain(Unit& u, bool now = false) {
    if (u.background) {
        hand_over(u, false);
        if (now) settle(u);
        return;
    }
    if (u.buffered && !now) {
        if (u.outbuf.empty()) return;
        begin_replacement(u);
        LaneJob job;
        job.unit = &u;
        // A unit that fills blocks is writing a report: the lane makes
        // spare blocks ahead for the blocks to come.
        emptier.keep_spares(SPARE_BLOCKS, BLOCK_ROOM);
        const std::uint64_t ticket = emptier.post_block(job, u.outbuf);
        if (ticket != 0) u.last_job = ticket;
        u.outbuf.clear();
        return;
    }
    settle(u);
    if (u.outbuf.empty()) return;
    if (u.replace_at_first_write) {
        u.replace_at_first_write = false;
        u.fp = open_emptied(u.path);
        if (!u.fp) mark_failed(u);
    }
    if (u.fp && std::fwrite(u.outbuf.data(), 1, u.outbuf.size(), u.fp) != u.outbuf.size()) mark_failed(u);
    u.outbuf.clear();
}

void make_block_room(Unit& u) {
    if (!u.buffered || u.outbuf.capacity() >= BLOCK_ROOM) return;
    if (!u.outbuf.empty() || !emptier.take_spare(u.outbuf)) u.outbuf.reserve(BLOCK_ROOM);
}

// The units written record by record whose records wait for the end of the
// replay running on this thread (nullptr: no replay runs). A replay writes
// the records of many piles at once; handed to the record writer one by one,
// each would take the lane's lock and often wake its thread, while together
// they go out in one job, still whole records, as soon as the replay ends.
thread_local std::vector<Unit*>* replay_waiting = nullptr;

// True when the unit's records wait for the end of the replay (the unit noted).
bool waits_for_replay(Unit& u) {
    if (replay_waiting == nullptr) return false;
    if (std::find(replay_waiting->begin(), replay_waiting->end(), &u) == replay_waiting->end())
        replay_waiting->push_back(&u);
    return true;
}

void emit_record(Unit& u, std::string_view rec) {
    begin_replacement(u);
    make_block_room(u);
    u.outbuf.append(rec);
    u.outbuf.append(RECORD_END);
    if (!u.buffered || u.outbuf.size() >= BIG_BUFFER) {
        if (u.background) {
            if (!waits_for_replay(u)) hand_over(u, true);
            return;
        }
        drain(u);
        if (!u.buffered && u.fp && std::fflush(u.fp) != 0) mark_failed(u);
    }
}


void join_callback(void* ctx, const std::string& rec) {
    auto& s = *static_cast<std::string*>(ctx);
    s.append(rec);
    s.push_back('\n');
}

// How open_writer treats the earlier content of the file.
enum class Earlier { KeepUntilFirstRecord, EmptyNow, WriteOver };

bool open_writer_once(int unit, const std::string& path, bool buffered, Earlier earlier, UnitMode mode) {
    Unit* u = unit_at(unit);
    if (!u) return false;
    close(unit);
    u->path = path;
    if (earlier == Earlier::WriteOver) {
        u->fp = open_kept(path);
        if (!u->fp) return false;
        u->cut_at_close = true;
    } else if (earlier == Earlier::EmptyNow) {
        u->fp = open_emptied(path);
        if (!u->fp) return false;
    } else if (!file_exists(path)) {
        // A missing file is created empty at once.
        u->fp = open_emptied(path);
        if (!u->fp) return false;
    } else {
        // An existing file keeps its content until the first record; check
        // now that it can be written at all (and is no link).
        const int probe = open_own(path, O_RDWR);
        if (probe < 0) return false;
        ::close(probe);
        u->replace_at_first_write = true;
    }
    u->mode = mode;
    u->buffered = buffered;
    // A report the host may follow during the run, written record by record:
    // the write calls are the record writer's, in order, one per record.
    u->background = earlier == Earlier::KeepUntilFirstRecord && !buffered && mode == UnitMode::TextOut;
    if (u->background && u->fp) write_whole_jobs(u->fp);
    u->failed = false;
    u->record = OutRecord{};
    u->record_open = false;
    return true;
}

// Why the last open of this thread failed, as errno said (0: it did not fail).
thread_local int last_open_errno = 0;

// Keeps the system's reason when `opened` is false (ENOENT when the call
// that failed left errno unset, as a missing file found by a check).
bool noted(bool opened) {
    if (!opened && last_open_errno == 0) last_open_errno = errno != 0 ? errno : ENOENT;
    return opened;
}

bool open_writer(int unit, const std::string& path, bool buffered, Earlier earlier, UnitMode mode) {
    last_open_errno = 0;
    errno = 0;
    return noted(open_writer_once(unit, path, buffered, earlier, mode));
}

Unit* text_writer(int unit) {
    Unit* u = unit_at(unit);
    return u && u->mode == UnitMode::TextOut ? u : nullptr;
}

// Where the calling thread's text records of a unit go: the unit's own
// record, or the record the thread's active capture holds for the unit.
struct TextTarget {
    Unit* u = nullptr;
    CapturedRecords* cap = nullptr;
    CapturedRecords::OpenRecord* held = nullptr;
};

// The target of a unit open for text output (u is nullptr otherwise).
TextTarget text_target(int unit) {
    TextTarget t;
    t.u = text_writer(unit);
    if (!t.u) return t;
    t.cap = active_capture();
    if (t.cap) t.held = &held_record(*t.cap, unit);
    return t;
}

// The target's record, continuing an open one. A held record that may
// continue the unit's own starts with one pending column standing for that
// record's pending blanks.
OutRecord& begin_record(TextTarget& t) {
    bool& open = t.held ? t.held->open : t.u->record_open;
    OutRecord& r = t.held ? t.held->record : t.u->record;
    if (!open) {
        r.rec.clear();
        r.pos = t.held && t.held->lead ? 1 : 0;
        open = true;
    }
    return r;
}

// The record of the target ends here (its characters are cleared after).
void record_ended(TextTarget& t, const std::string& rec) {
    if (t.held) hold_text(*t.cap, *t.held, true);
    else emit_record(*t.u, rec);
}

void end_callback(void* ctx, const std::string& rec) { record_ended(*static_cast<TextTarget*>(ctx), rec); }

void finish_record(TextTarget& t, bool leave_open) {
    if (leave_open) return;
    OutRecord& r = t.held ? t.held->record : t.u->record;
    record_ended(t, r.rec);
    r.rec.clear();
    r.pos = 0;
    (t.held ? t.held->open : t.u->record_open) = false;
}

}  // namespace

Unit* unit_at(int unit) {
    if (unit < 0 || unit >= MAX_UNITS) return nullptr;
    return &units.u[static_cast<std::size_t>(unit)];
}

std::string format(std::string_view fmt, std::span<const Item> items) {
    const Format& f = cached_format(fmt);
    std::string result;
    if (!f.ok) {
        refuse_format(fmt);
        return result;
    }
    OutRecord out;
    run_output(f, items, out, join_callback, &result);
    result.append(out.rec);
    return result;
}

std::string format_error(std::string_view fmt) {
    const Format& f = cached_format(fmt);
    return f.ok ? std::string() : f.error;
}

bool open_unknown(int unit, const std::string& path, bool buffered) {
    return open_writer(unit, path, buffered, Earlier::KeepUntilFirstRecord, UnitMode::TextOut);
}

bool open_replace(int unit, const std::string& path, bool buffered) {
    return open_writer(unit, path, buffered, Earlier::EmptyNow, UnitMode::TextOut);
}

bool open_overwrite(int unit, const std::string& path, bool buffered) {
    return open_writer(unit, path, buffered, Earlier::WriteOver, UnitMode::TextOut);
}

bool open_binary_write(int unit, const std::string& path) {
    return open_writer(unit, path, true, Earlier::KeepUntilFirstRecord, UnitMode::BinOut);
}

namespace {

// Loads a regular file whole, creating it empty when it is missing: one
// open (read only, never blocking on a pipe), one status query and the
// reads of its bytes. False when it cannot be opened or read, or is no
// regular file.
bool load_or_create(const std::string& path, std::string& data) {
    data.clear();
    // A link in the file's place is not followed: a missing target would be
    // created elsewhere.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        data.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < data.size()) {
            const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ok = n == 0;  // a file cut short since its size was taken reads as far as it goes
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        data.resize(got);
    }
    ::close(fd);
    return ok;
}

// A file that an open unit writes record by record, opened for reading by
// another unit (the engine reading back what it writes without closing the
// writer first): the records handed to the record writer so far are written
// before the file is read, so the reader finds every record ended before
// it, each whole, as after a close of the writer.
void settle_writers_of(const std::string& path) {
    for (const Unit& w : units.u)
        if (w.mode == UnitMode::TextOut && w.background && w.path == path) {
            record_writer.wait_all();
            return;
        }
}

void start_reading(Unit& u, const std::string& path, UnitMode mode) {
    u.path = path;
    u.mode = mode;
    u.rpos = 0;
    u.line = 0;
    u.failed = false;
}

bool open_reader(int unit, const std::string& path, UnitMode mode) {
    Unit* u = unit_at(unit);
    if (!u) return false;
    close(unit);
    settle_writers_of(path);
    last_open_errno = 0;
    errno = 0;
    if (!noted(file_exists(path)) || !noted(load_file(path, u->data))) return false;
    start_reading(*u, path, mode);
    return true;
}
}  // namespace

bool open_read(int unit, const std::string& path) { return open_reader(unit, path, UnitMode::TextIn); }

bool open_read_unknown(int unit, const std::string& path) {
    Unit* u = unit_at(unit);
    if (!u) return false;
    close(unit);
    settle_writers_of(path);
    last_open_errno = 0;
    errno = 0;
    if (!noted(load_or_create(path, u->data))) return false;
    start_reading(*u, path, UnitMode::TextIn);
    return true;
}
bool open_binary_read(int unit, const std::string& path) { return open_reader(unit, path, UnitMode::BinIn); }

std::string open_failure() {
    return last_open_errno != 0 ? " (" + failure_reason(last_open_errno) + ")" : std::string();
}

bool is_open(int unit) {
    Unit* u = unit_at(unit);
    return u && u->mode != UnitMode::Closed;
}

const std::string& path_of(int unit) {
    static const std::string none;
    Unit* u = unit_at(unit);
    return u ? u->path : none;
}

void flush(int unit) {
    Unit* u = unit_at(unit);
    if (!u || (u->mode != UnitMode::TextOut && u->mode != UnitMode::BinOut)) return;
    if (CapturedRecords* c = active_capture()) return hold_flush(*c, unit);
    if (u->background) {
        // The record writer writes and flushes each record of a unit written
        // record by record as soon as it comes to it: the flush hands over
        // what the unit still holds and does not wait (the runtime log is
        // flushed after every iteration line; a round trip to the record
        // writer's thread each time would hold up the cap solver).
        hand_over(*u, false);
        return;
    }
    drain(*u, true);
    if (u->fp && std::fflush(u->fp) != 0) mark_failed(*u);
}

void hold_records(int unit) {
    if (Unit* u = text_writer(unit)) u->buffered = true;
}

bool close(int unit) {
    Unit* u = unit_at(unit);
    if (!u || u->mode == UnitMode::Closed) return true;
    if (u->mode == UnitMode::TextOut && u->record_open) {
        TextTarget own{u};
        finish_record(own, false);
    }
    drain(*u, true);
    // What was written over stands alone: the rest of the earlier content goes.
    if (u->fp && u->cut_at_close) {
        const long end = std::fflush(u->fp) == 0 ? std::ftell(u->fp) : -1;
        if (end < 0 || ::ftruncate(::fileno(u->fp), static_cast<off_t>(end)) != 0) mark_failed(*u);
    }
    // The last buffered bytes reach the file only here: a failed close loses them.
    if (u->fp && std::fclose(u->fp) != 0) {
        u->fp = nullptr;
        mark_failed(*u);
    }
    const bool ok = !u->failed;
    *u = Unit{};
    return ok;
}

std::vector<WriteFailure> write_failures() {
    // Failures the record writer may still find are found first. The blocks
    // of a buffered unit on the emptier lane are like the records still in
    // its buffer: their failures are found when they reach the file, at the
    // latest when the unit is flushed or closed.
    record_writer.wait_all();
    std::lock_guard<std::mutex> lock(failures_mutex);
    return failures;
}

void clear_write_failures() {
    std::lock_guard<std::mutex> lock(failures_mutex);
    failures.clear();
    refused.clear();
}

std::vector<std::string> refused_formats() {
    std::lock_guard<std::mutex> lock(failures_mutex);
    return refused;
}

void reset_io_state() {
    file_names = FileNameTable{};
    clear_write_failures();
}

void close_all() {
    for (int i = 0; i < MAX_UNITS; ++i) close(i);
}

bool write_failed(int unit) {
    Unit* u = unit_at(unit);
    if (!u) return false;
    // A unit written record by record has each record on its file; a
    // buffered unit's blocks still on their way are not waited for.
    if (u->background) settle(*u);
    return u->failed;
}

bool write(int unit, std::string_view fmt, std::span<const Item> items) {
    TextTarget t = text_target(unit);
    if (!t.u) return false;
    const Format& f = cached_format(fmt);
    if (!f.ok) {
        refuse_format(fmt);
        return false;
    }
    OutRecord& out = begin_record(t);
    bool leave_open = run_output(f, items, out, end_callback, &t);
    finish_record(t, leave_open);
    return !t.u->failed;
}

bool write_free(int unit, std::span<const Item> items) {
    TextTarget t = text_target(unit);
    if (!t.u) return false;
    OutRecord& out = begin_record(t);
    if (!items.empty()) {
        out.put(" ");
        for (const Item& it : items) {
            switch (it.kind) {
                case Item::Kind::Int: edit_I(out.rec, 12, -1, it.i); break;
                case Item::Kind::Real: edit_E(out.rec, 24, 14, 3, 1, it.r); break;
                case Item::Kind::Text: out.rec.append(it.s); break;
            }
        }
        out.pos = out.rec.size();
    }
    finish_record(t, false);
    return !t.u->failed;
}

bool write_line(int unit, std::string_view text) {
    TextTarget t = text_target(unit);
    if (!t.u) return false;
    begin_record(t).put(text);
    finish_record(t, false);
    return !t.u->failed;
}

OutRecord* record_for_append(int unit) {
    TextTarget t = text_target(unit);
    if (!t.u) return nullptr;
    OutRecord& r = begin_record(t);
    r.pad();
    return &r;
}

bool write_raw(int unit, std::string_view chars) {
    TextTarget t = text_target(unit);
    if (!t.u) return false;
    begin_record(t).put(chars);
    return !t.u->failed;
}

bool end_record(int unit) {
    TextTarget t = text_target(unit);
    if (!t.u) return false;
    begin_record(t);
    finish_record(t, false);
    return !t.u->failed;
}

BinaryRecord& BinaryRecord::add(std::int32_t v) {
    auto x = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<unsigned char>(x >> (8 * b)));
    return *this;
}

BinaryRecord& BinaryRecord::add(double v) {
    std::uint64_t x;
    std::memcpy(&x, &v, sizeof x);
    for (int b = 0; b < 8; ++b) bytes.push_back(static_cast<unsigned char>(x >> (8 * b)));
    return *this;
}

namespace {
// Places a framed binary record on the unit, or into the thread's capture.
bool put_binary(int unit, std::string_view framed) {
    Unit* u = unit_at(unit);
    if (!u || u->mode != UnitMode::BinOut) return false;
    if (CapturedRecords* c = active_capture()) {
        hold_binary(*c, unit, framed);
        return !u->failed;
    }
    begin_replacement(*u);
    make_block_room(*u);
    u->outbuf.append(framed);
    if (u->outbuf.size() >= BIG_BUFFER) drain(*u);
    return !u->failed;
}
}  // namespace

bool write_binary(int unit, const BinaryRecord& record) {
    auto n = static_cast<std::uint32_t>(record.bytes.size());
    char frame[4];
    for (int b = 0; b < 4; ++b) frame[b] = static_cast<char>(n >> (8 * b));
    std::string framed;
    framed.reserve(record.bytes.size() + 8);
    framed.append(frame, 4);
    framed.append(reinterpret_cast<const char*>(record.bytes.data()), record.bytes.size());
    framed.append(frame, 4);
    return put_binary(unit, framed);
}

// ---------------------------------------------------------------- replay

namespace {

// Holds the records of units written record by record for the end of the
// replay on this thread (none held when a replay already holds them); a
// replay left by an exception leaves them on their units, to go out with
// the units' next records, flush or close.
class ReplayHold {
public:
    ReplayHold() : own_(replay_waiting == nullptr) {
        if (!own_) return;
        units_.clear();
        replay_waiting = &units_;
    }
    ~ReplayHold() {
        if (own_) replay_waiting = nullptr;
    }
    ReplayHold(const ReplayHold&) = delete;
    ReplayHold& operator=(const ReplayHold&) = delete;
    // Hands the held records of each unit over, flushed after them.
    void release() {
        if (!own_) return;
        replay_waiting = nullptr;
        for (Unit* u : units_)
            if (u->mode == UnitMode::TextOut) hand_over(*u, true);
        units_.clear();
    }

private:
    bool own_;
    static thread_local std::vector<Unit*> units_;
};

thread_local std::vector<Unit*> ReplayHold::units_;

// A whole record of the capture, continuing none, for the unit's own record.
bool whole_record(const CapturedRecords::Event& e) {
    return e.kind == CapturedRecords::Kind::Text && e.ended && !e.lead;
}

// The whole records of a buffered unit that follow one another in the
// capture from event k, placed on the unit at once: they stand in the
// capture's buffer each followed by its end, as on file. Returns the event
// after them.
std::size_t place_whole_records(const CapturedRecords& c, std::size_t k, Unit& u) {
    const std::vector<CapturedRecords::Event>& ev = c.events;
    std::size_t m = k + 1;
    while (m < ev.size() && whole_record(ev[m]) && ev[m].unit == ev[k].unit &&
           ev[m].first == ev[m - 1].last + RECORD_END.size())
        ++m;
    const std::size_t first = ev[k].first, end = ev[m - 1].last + RECORD_END.size();
    begin_replacement(u);
    make_block_room(u);
    u.outbuf.append(std::string_view(c.bytes).substr(first, end - first));
    if (u.outbuf.size() >= BIG_BUFFER) drain(u);
    return m;
}

}  // namespace

void replay(CapturedRecords& c) {
    if (c.active) return;  // its records would go into itself
    ReplayHold hold;
    for (std::size_t k = 0; k < c.events.size();) {
        const CapturedRecords::Event& e = c.events[k];
        if (whole_record(e)) {
            Unit* u = unit_at(e.unit);
            if (u && u->mode == UnitMode::TextOut && u->buffered && !u->background && !u->record_open &&
                !active_capture()) {
                k = place_whole_records(c, k, *u);
                continue;
            }
        }
        ++k;
        const std::string_view chars = std::string_view(c.bytes).substr(e.first, e.last - e.first);
        if (e.kind == CapturedRecords::Kind::Binary) {
            put_binary(e.unit, chars);
            continue;
        }
        if (e.kind == CapturedRecords::Kind::Flush) {
            flush(e.unit);
            continue;
        }
        TextTarget t = text_target(e.unit);
        if (!t.u) continue;  // the unit was closed since: the write would have found it so
        if (e.ended && !e.lead && !t.held && !t.u->record_open) {
            // A whole record, continuing none: its characters are the record.
            emit_record(*t.u, chars);
            continue;
        }
        OutRecord& r = begin_record(t);
        place_held_text(r, e.lead, chars, e.move);
        if (e.ended) finish_record(t, false);
    }
    hold.release();
    discard(c);
}

}  // namespace pilecap::io
