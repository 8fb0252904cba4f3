// File work off the writing thread: the emptying of a buffered unit's
// earlier content at its first write to the file, and the record-by-record
// writes of the units opened "unknown" without the large buffer. Whatever
// the background still has to do, a close, a flush, a rewind, a new open and
// the failure checks find the file as the writing thread would have left it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "io/record_io.h"
#include "support/layers.h"
#include "support/test_files.h"

namespace io = pilecap::io;
namespace fs = std::filesystem;

namespace {

using testsupport::read_file;
using testsupport::write_file;

// How a unit is opened: written record by record, buffered text, binary.
enum class Kind { RecordByRecord, Buffered, Binary };

const char* kind_name(Kind k) {
    switch (k) {
        case Kind::RecordByRecord: return "record by record";
        case Kind::Buffered: return "buffered";
        case Kind::Binary: return "binary";
    }
    return "?";
}

bool open_kind(int unit, const std::string& path, Kind k) {
    switch (k) {
        case Kind::RecordByRecord: return io::open_unknown(unit, path);
        case Kind::Buffered: return io::open_unknown(unit, path, true);
        case Kind::Binary: return io::open_binary_write(unit, path);
    }
    return false;
}

// Record i of a unit: 100 characters of text (a binary record holds the same
// characters as 25 integers), so that the bytes on file are known by hand.
std::string record_text(int i) {
    std::string s = "R" + std::to_string(i) + ":";
    while (s.size() < 100) s += static_cast<char>('a' + (s.size() + static_cast<std::size_t>(i)) % 26);
    return s;
}

// The bytes on file of records first .. last-1: a text record ends with
// CR LF; a binary record's 100 bytes stand between two byte counts (100,
// 4 bytes little-endian).
std::string record_bytes(Kind k, int first, int last) {
    std::string bytes;
    const char frame[4] = {100, 0, 0, 0};
    for (int i = first; i < last; ++i) {
        if (k == Kind::Binary) bytes.append(frame, 4).append(record_text(i)).append(frame, 4);
        else bytes += record_text(i) + "\r\n";
    }
    return bytes;
}

// Writes records first .. last-1 to the unit; returns their bytes on file.
std::string write_records(int unit, Kind k, int first, int last) {
    for (int i = first; i < last; ++i) {
        const std::string text = record_text(i);
        if (k == Kind::Binary) {
            io::BinaryRecord r;
            for (std::size_t b = 0; b < text.size(); b += 4) {
                std::uint32_t v = 0;
                for (std::size_t j = 0; j < 4; ++j) v |= std::uint32_t{static_cast<unsigned char>(text[b + j])} << (8 * j);
                r.add(static_cast<std::int32_t>(v));
            }
            io::write_binary(unit, r);
        } else {
            io::write_line(unit, text);
        }
    }
    return record_bytes(k, first, last);
}

// Records whose bytes pass the large buffer of a buffered unit (256 KiB):
// the unit then writes to its file for the first time, and its emptying
// starts in the background.
constexpr int PAST_THE_BUFFER = 2700;  // 2,700 x 102 bytes = 275,400 bytes

// How the test ends the unit's work right after its first write: each must
// wait for the emptying still under way.
enum class End { Close, Flush, Rewind, Reopen };

const char* end_name(End e) {
    switch (e) {
        case End::Close: return "close";
        case End::Flush: return "flush";
        case End::Rewind: return "rewind";
        case End::Reopen: return "reopen";
    }
    return "?";
}

// Ends the unit's work at once, in the way `e` says.
void end_unit(int unit, const std::string& path, Kind k, End e) {
    switch (e) {
        case End::Close: EXPECT_TRUE(io::close(unit)); break;
        case End::Flush:
            io::flush(unit);
            // A flush of a unit written record by record does not wait for
            // the record writer; the failure checks do.
            if (k == Kind::RecordByRecord) io::write_failures();
            break;
        case End::Rewind: ASSERT_TRUE(io::rewind(unit)); break;
        case End::Reopen: ASSERT_TRUE(open_kind(unit, path, k)); break;
    }
}

class BackgroundWrites : public ::testing::Test {
protected:
    void TearDown() override {
        io::close_all();
        io::clear_write_failures();
    }
};

// A unit opened and never written keeps the earlier content, however its
// work ends.
TEST_F(BackgroundWrites, AUnitNeverWrittenKeepsTheEarlierContent) {
    testsupport::TempFolder dir;
    const std::string earlier = std::string(300000, 'x') + "\r\n";
    for (Kind k : {Kind::RecordByRecord, Kind::Buffered, Kind::Binary}) {
        for (End e : {End::Close, End::Flush, End::Rewind, End::Reopen}) {
            const std::string p = (dir / "kept.txt").string();
            write_file(p, earlier);
            ASSERT_TRUE(open_kind(60, p, k));
            end_unit(60, p, k, e);
            io::close(60);
            EXPECT_EQ(read_file(p), earlier) << kind_name(k) << ", " << end_name(e);
        }
    }
}

// After the first write the file holds this run's records only, whether the
// earlier content was much longer or shorter, and whether the emptying is
// still under way when the unit is closed, flushed, rewound or opened again;
// the file is the same one (identity and permissions kept).
TEST_F(BackgroundWrites, AWrittenFileHoldsOnlyTheNewRecords) {
    testsupport::TempFolder dir;
    struct Earlier {
        const char* what;
        std::size_t bytes;
    };
    const Earlier earlier_cases[] = {{"much longer", 4u << 20}, {"shorter", 10}, {"empty", 0}};
    int n = 0;
    for (Kind k : {Kind::RecordByRecord, Kind::Buffered, Kind::Binary}) {
        for (const Earlier& earlier : earlier_cases) {
            for (End e : {End::Close, End::Flush, End::Rewind, End::Reopen}) {
                for (int records : {1, PAST_THE_BUFFER}) {
                    const std::string tag = std::string(kind_name(k)) + ", earlier " + earlier.what + ", " +
                                            end_name(e) + ", " + std::to_string(records) + " records";
                    const std::string p = (dir / ("target" + std::to_string(++n) + ".txt")).string();
                    write_file(p, std::string(earlier.bytes, 'o'));
                    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
                    struct stat before {};
                    ASSERT_EQ(::stat(p.c_str(), &before), 0);
                    ASSERT_TRUE(open_kind(61, p, k)) << tag;
                    std::string expected = write_records(61, k, 0, records);
                    end_unit(61, p, k, e);
                    if (e == End::Flush || e == End::Rewind || e == End::Reopen) {
                        EXPECT_EQ(read_file(p), expected) << tag << ": on file before the close";
                    }
                    if (e == End::Rewind && k != Kind::Binary) {
                        std::string line;
                        ASSERT_TRUE(io::read_line(61, line).ok()) << tag;
                        EXPECT_EQ(line, record_text(0)) << tag;
                    }
                    if (e == End::Flush) expected += write_records(61, k, records, records + 3);
                    io::close(61);
                    EXPECT_EQ(read_file(p), expected) << tag;
                    struct stat after {};
                    ASSERT_EQ(::stat(p.c_str(), &after), 0);
                    EXPECT_EQ(after.st_ino, before.st_ino) << tag;
                    EXPECT_EQ(after.st_mode, before.st_mode) << tag;
                    fs::remove(p);
                }
            }
        }
    }
    EXPECT_TRUE(io::write_failures().empty());
}

// An emptying that fails (the file and its folder gone between the open and
// the first record: the file cannot be made again) marks the unit failed:
// the failure checks find it before the unit is closed (a buffered unit's
// once it is flushed), the close reports it, and nothing is created.
TEST_F(BackgroundWrites, AFailedEmptyingMarksTheUnitFailed) {
    for (Kind k : {Kind::RecordByRecord, Kind::Buffered, Kind::Binary}) {
        for (int records : {1, PAST_THE_BUFFER}) {
            const std::string tag = std::string(kind_name(k)) + ", " + std::to_string(records) + " records";
            testsupport::TempFolder dir;
            const fs::path folder = dir / "gone";
            fs::create_directories(folder);
            const std::string p = (folder / "report.txt").string();
            write_file(p, "earlier\r\n");
            ASSERT_TRUE(open_kind(62, p, k)) << tag;
            fs::remove_all(folder);
            write_records(62, k, 0, records);
            // The emptying begins at the first record. A buffered unit's
            // failure is found once its work is on the file: a flush waits
            // for it; a unit written record by record has it found at once.
            if (k != Kind::RecordByRecord) io::flush(62);
            EXPECT_TRUE(io::write_failed(62)) << tag;
            const auto failures = io::write_failures();
            ASSERT_EQ(failures.size(), 1u) << tag;
            EXPECT_EQ(failures[0].unit, 62) << tag;
            EXPECT_EQ(failures[0].path, p) << tag;
            EXPECT_FALSE(io::close(62)) << tag;
            ASSERT_EQ(io::write_failures().size(), 1u) << tag;
            EXPECT_FALSE(fs::exists(folder)) << tag;
            io::clear_write_failures();
        }
    }
}

// A write that the record writer finds failing (a full device) reaches the
// failure checks before anything is closed or flushed; a sound unit written
// at the same time is not listed and keeps all its records.
TEST_F(BackgroundWrites, AFailedRecordWriteIsFoundByTheFailureChecks) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    testsupport::TempFolder dir;
    const std::string good = (dir / "good.txt").string();
    ASSERT_TRUE(io::open_unknown(63, good));
    ASSERT_TRUE(io::open_unknown(64, "/dev/full"));
    std::string expected;
    for (int i = 0; i < 50; ++i) {
        expected += write_records(63, Kind::RecordByRecord, i, i + 1);
        write_records(64, Kind::RecordByRecord, i, i + 1);
    }
    const auto failures = io::write_failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].unit, 64);
    EXPECT_EQ(failures[0].path, "/dev/full");
    EXPECT_TRUE(io::write_failed(64));
    EXPECT_FALSE(io::write_failed(63));
    EXPECT_FALSE(io::write(64, "(A)", {"after the failure"}));
    EXPECT_FALSE(io::close(64));
    EXPECT_TRUE(io::close(63));
    EXPECT_EQ(read_file(good), expected);
}

// Records written record by record reach the file without a flush or a
// close: the record writer's own work puts them there (the failure check
// only waits for it), as the host following the file expects.
TEST_F(BackgroundWrites, RecordsReachTheFileWithoutAFlush) {
    testsupport::TempFolder dir;
    const std::string p = (dir / "followed.txt").string();
    write_file(p, std::string(100000, 'o'));
    ASSERT_TRUE(io::open_unknown(65, p));
    const std::string expected = write_records(65, Kind::RecordByRecord, 0, 3);
    EXPECT_TRUE(io::write_failures().empty());
    EXPECT_EQ(read_file(p), expected);
    EXPECT_TRUE(io::is_open(65));
}

// A file read while the unit that writes it stays open (no close, no
// rewind), as the engine reads back what it writes: every record written
// before the read is there, whole. A work file (emptied at its opening) is
// written at each record; a buffered one at the flush; a file written
// record by record is written by the record writer, which an open for
// reading of the same file waits for.
TEST_F(BackgroundWrites, AReaderOfAFileStillOpenForWritingFindsEveryRecordWhole) {
    testsupport::TempFolder dir;
    struct Case {
        const char* what;
        bool (*open)(int, const std::string&);
        bool flush;  // the writer is flushed before the read
    };
    const Case cases[] = {
        {"record by record", [](int u, const std::string& p) { return io::open_unknown(u, p); }, false},
        {"work file", [](int u, const std::string& p) { return io::open_replace(u, p); }, false},
        {"buffered work file", [](int u, const std::string& p) { return io::open_replace(u, p, true); }, true},
    };
    constexpr int RECORDS = 10000;
    for (const Case& c : cases) {
        for (bool create_if_missing : {false, true}) {
            const std::string tag = std::string(c.what) + (create_if_missing ? ", read unknown" : ", read");
            const std::string p = (dir / "read_back.txt").string();
            write_file(p, std::string(50000, 'o'));
            ASSERT_TRUE(c.open(70, p)) << tag;
            const std::string expected = write_records(70, Kind::RecordByRecord, 0, RECORDS);
            if (c.flush) io::flush(70);
            ASSERT_TRUE(create_if_missing ? io::open_read_unknown(71, p) : io::open_read(71, p)) << tag;
            std::string text;
            ASSERT_TRUE(io::read_rest(71, text)) << tag;
            EXPECT_EQ(text.size(), expected.size()) << tag;
            EXPECT_TRUE(text == expected) << tag;
            io::close(71);
            EXPECT_TRUE(io::close(70)) << tag;
        }
    }
}

// A reader following a file written record by record while the records are
// written (a host showing the runtime log) finds the records in order and
// never a byte that is not its record's: every look at the file is the
// beginning of the records, and the lines it holds ended by CR LF are whole
// records. After the close the file holds them all.
TEST_F(BackgroundWrites, AReaderFollowingAFileFindsTheRecordsInOrder) {
    testsupport::TempFolder dir;
    const std::string p = (dir / "log.txt").string();
    ASSERT_TRUE(io::open_unknown(72, p));
    constexpr int RECORDS = 20000;
    const std::string expected = record_bytes(Kind::RecordByRecord, 0, RECORDS);
    std::atomic<bool> done{false};
    int looks = 0, bad_looks = 0;
    // At least one look, however the threads are scheduled: on a busy
    // machine the writer may be done before the follower first runs.
    std::thread follower([&] {
        do {
            const std::string seen = read_file(p);
            ++looks;
            if (seen.size() > expected.size() || expected.compare(0, seen.size(), seen) != 0) ++bad_looks;
        } while (!done.load());
    });
    write_records(72, Kind::RecordByRecord, 0, RECORDS);
    EXPECT_TRUE(io::close(72));
    done = true;
    follower.join();
    EXPECT_GT(looks, 0);
    EXPECT_EQ(bad_looks, 0);
    EXPECT_TRUE(read_file(p) == expected);
}

// Many records of two units, whole ones, records built from pieces and
// records longer than the writer's backlog allows in one go, all reach their
// files in order; a flush in between finds all records written before it.
TEST_F(BackgroundWrites, ManyRecordsKeepTheirOrder) {
    testsupport::TempFolder dir;
    const std::string a = (dir / "a.txt").string(), b = (dir / "b.txt").string();
    ASSERT_TRUE(io::open_unknown(66, a));
    ASSERT_TRUE(io::open_unknown(67, b));
    std::string ea, eb;
    for (int i = 0; i < 20000; ++i) {
        ea += write_records(66, Kind::RecordByRecord, i, i + 1);
        // Three pieces of one record: "<i>", ":", "<i * 2>" in I6 and I8.
        io::write(67, "(I6,\\)", {i});
        io::write_raw(67, ":");
        io::write(67, "(I8)", {2 * i});
        const std::string num = std::to_string(i), twice = std::to_string(2 * i);
        eb += std::string(6 - num.size(), ' ') + num + ":" + std::string(8 - twice.size(), ' ') + twice + "\r\n";
        if (i == 10000) {
            // A flush of a unit written record by record hands its records
            // over without waiting for them; the failure check waits.
            io::flush(66);
            io::write_failures();
            EXPECT_EQ(read_file(a), ea);
        }
    }
    // 300 records of 100,000 characters: 30 MB handed over at once.
    for (int i = 0; i < 300; ++i) {
        const std::string big(100000, static_cast<char>('A' + i % 26));
        io::write_line(66, big);
        ea += big + "\r\n";
    }
    EXPECT_TRUE(io::close(66));
    EXPECT_TRUE(io::close(67));
    EXPECT_EQ(read_file(a), ea);
    EXPECT_EQ(read_file(b), eb);
}

// Threads writing their own units record by record at the same time: each
// file holds its thread's records in order (the lanes are shared).
TEST_F(BackgroundWrites, ThreadsWriteTheirOwnUnits) {
    testsupport::TempFolder dir;
    constexpr int N_THREADS = 4, N_RECORDS = 3000;
    std::vector<std::string> paths, expected(N_THREADS);
    for (int t = 0; t < N_THREADS; ++t) {
        paths.push_back((dir / ("thread" + std::to_string(t) + ".txt")).string());
        write_file(paths.back(), std::string(static_cast<std::size_t>(1000 * t), 'o'));
        ASSERT_TRUE(io::open_unknown(70 + t, paths.back(), t % 2 == 1));
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < N_THREADS; ++t)
        threads.emplace_back([t, &expected] {
            expected[static_cast<std::size_t>(t)] = write_records(70 + t, Kind::RecordByRecord, 0, N_RECORDS);
        });
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < N_THREADS; ++t) {
        EXPECT_FALSE(io::write_failed(70 + t));
        EXPECT_TRUE(io::close(70 + t));
        EXPECT_EQ(read_file(paths[static_cast<std::size_t>(t)]), expected[static_cast<std::size_t>(t)]) << t;
    }
}

// Waits for a child process, at most 60 s; its exit status, or -1 when it
// did not end by exit (killed, or ended here after the 60 s).
int wait_child(pid_t pid) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > give_up) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child process made by fork after the lanes were busy writes its units
// itself and ends normally: its records are on file, nothing waits for the
// parent's lanes.
TEST_F(BackgroundWrites, AForkedChildWritesItsOwnUnits) {
    testsupport::TempFolder dir;
    const std::string parent = (dir / "parent.txt").string(), child = (dir / "child.txt").string();
    write_file(parent, "old\r\n");
    ASSERT_TRUE(io::open_unknown(68, parent));
    std::string expected = write_records(68, Kind::RecordByRecord, 0, 100);
    write_file(child, std::string(500000, 'o'));
    write_file(child + ".buffered", std::string(500000, 'o'));
    // Nothing of the parent's unit is under way when the process is copied.
    io::flush(68);
    (void)io::write_failures();  // waits for records handed to the writer
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        io::open_unknown(69, child);
        io::open_unknown(75, child + ".buffered", true);
        write_records(69, Kind::RecordByRecord, 0, 10);
        write_records(75, Kind::Buffered, 0, PAST_THE_BUFFER);
        std::exit(io::write_failed(69) ? 3 : 0);  // no close: the unit table closes the files
    }
    EXPECT_EQ(wait_child(pid), 0);
    EXPECT_EQ(read_file(child), record_bytes(Kind::RecordByRecord, 0, 10));
    EXPECT_EQ(read_file(child + ".buffered"), record_bytes(Kind::Buffered, 0, PAST_THE_BUFFER));
    expected += write_records(68, Kind::RecordByRecord, 100, 200);
    EXPECT_TRUE(io::close(68));
    EXPECT_EQ(read_file(parent), expected);
}

// A unit that fails when the process ends normally (its last records on a
// full device, closed by the unit table) is marked failed while the list of
// failures still stands: the process ends cleanly.
TEST_F(BackgroundWrites, AFailureAtProcessEndEndsCleanly) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // An earlier failure gives the list of failures storage of its own.
        io::open_unknown(78, "/dev/full");
        write_records(78, Kind::RecordByRecord, 0, 1);
        io::close(78);
        io::open_replace(79, "/dev/full", true);
        write_records(79, Kind::Buffered, 0, 10);
        std::exit(io::write_failures().size() == 1 ? 0 : 3);  // unit 79 fails at its close, after this
    }
    EXPECT_EQ(wait_child(pid), 0);
}

// Records handed to the background and never closed reach the file when the
// process ends normally (the unit table closes its files before the lanes
// end). The test runs itself as a new process for that.
TEST_F(BackgroundWrites, HandedRecordsReachTheFileAtProcessEnd) {
    const char* target = std::getenv("PILECAP_LANE_EXIT_FILE");
    if (target != nullptr) {
        io::open_unknown(76, target);
        io::open_unknown(77, std::string(target) + ".buffered", true);
        write_records(76, Kind::RecordByRecord, 0, 2000);
        write_records(77, Kind::Buffered, 0, PAST_THE_BUFFER);
        io::write_raw(76, "open");
        std::exit(0);
    }
    testsupport::TempFolder dir;
    const std::string p = (dir / "at_exit.txt").string();
    write_file(p, std::string(4u << 20, 'o'));
    write_file(p + ".buffered", std::string(4u << 20, 'o'));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("PILECAP_LANE_EXIT_FILE", p.c_str(), 1);
        ::execl("/proc/self/exe", "test_io", "--gtest_filter=BackgroundWrites.HandedRecordsReachTheFileAtProcessEnd",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    EXPECT_EQ(wait_child(pid), 0);
    EXPECT_EQ(read_file(p), record_bytes(Kind::RecordByRecord, 0, 2000) + "open\r\n");
    EXPECT_EQ(read_file(p + ".buffered"), record_bytes(Kind::Buffered, 0, PAST_THE_BUFFER));
}

}  // namespace
