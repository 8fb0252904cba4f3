// Capture of a thread's records and their replay: interleaved text and
// binary units, records the capture continues or leaves open, a unit whose
// writes fail, other threads, nested and empty captures.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "support/test_files.h"
#include "io/record_capture.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "support/layers.h"

namespace io = pilecap::io;
namespace fs = std::filesystem;

namespace {

using testsupport::read_file;

class Capture : public ::testing::Test {
protected:
    void SetUp() override { io::clear_write_failures(); }
    void TearDown() override {
        io::close_all();
        io::clear_write_failures();
    }
    // The files of one test, in its own temporary folder removed afterwards.
    std::string capture_file(const std::string& name) const { return (folder_ / name).string(); }

private:
    testsupport::TempFolder folder_{"capture"};
};

TEST_F(Capture, InterleavedUnitsReachTheirFilesOnlyAtTheReplay) {
    const std::string a = capture_file("a.txt"), b = capture_file("b.txt"), c = capture_file("c.bin");
    ASSERT_TRUE(io::open_replace(40, a));
    ASSERT_TRUE(io::open_replace(41, b));
    ASSERT_TRUE(io::open_binary_write(42, c));
    io::CapturedRecords buffer;
    {
        io::CaptureScope capture(buffer);
        EXPECT_TRUE(io::capturing());
        EXPECT_TRUE(io::write(40, "(A)", {"a1"}));
        EXPECT_TRUE(io::write_raw(41, "b"));
        io::INTWR(40, 5, 42);
        io::LINEENDWR(40);
        EXPECT_TRUE(io::write_binary(42, io::BinaryRecord{}.add(std::int32_t{1}).add(1.0)));
        EXPECT_TRUE(io::write_free(41, {std::int32_t{7}}));
        EXPECT_TRUE(io::write_line(40, "last"));
    }
    EXPECT_FALSE(io::capturing());
    // Unbuffered units put each record on disk at its end: nothing has come.
    EXPECT_EQ(read_file(a), "");
    EXPECT_EQ(read_file(b), "");
    EXPECT_GT(io::captured_bytes(buffer), 0u);
    io::replay(buffer);
    EXPECT_EQ(io::captured_bytes(buffer), 0u);
    EXPECT_TRUE(buffer.events.empty());
    io::close_all();
    EXPECT_EQ(read_file(a), "a1\r\n   42 \r\nlast\r\n");
    // The raw "b" opens the record that the free-format record continues: a
    // blank and 7 in I12.
    EXPECT_EQ(read_file(b), "b            7\r\n");
    // Frame of 12 bytes, the integer 1, the double 1.0 (0x3FF0000000000000), frame.
    const std::string bin = read_file(c);
    const std::string expected("\x0c\0\0\0\x01\0\0\0\0\0\0\0\0\0\xf0\x3f\x0c\0\0\0", 20);
    EXPECT_EQ(bin, expected);
}

// A record the unit holds when the capture starts, continued by the
// captured writes, then by direct writes after the replay.
struct Continuation {
    const char* name;
    void (*before)(int);
    void (*captured)(int);
    void (*after)(int);
    const char* file;
};

void nothing(int) {}
// "abc" and three pending blanks.
void abc_pending(int u) { io::write(u, "(A,3X,\\)", {"abc"}); }

const Continuation CONTINUATIONS[] = {
    {"characters after the pending blanks", abc_pending, [](int u) { io::write(u, "(A)", {"d"}); }, nothing,
     "abc   d\r\n"},
    {"pending blanks add to the unit's", abc_pending, [](int u) { io::write(u, "(2X,\\)"); },
     [](int u) { io::write(u, "(A)", {"e"}); }, "abc     e\r\n"},
    {"an end leaves pending blanks out", abc_pending, [](int u) { io::end_record(u); }, nothing, "abc\r\n"},
    {"an empty placement sets the pending blanks", abc_pending, [](int u) { io::write_raw(u, ""); },
     [](int u) { io::end_record(u); }, "abc   \r\n"},
    {"records ended inside the capture", nothing, [](int u) { io::write(u, "(A,/,A)", {"x", "y"}); }, nothing,
     "x\r\ny\r\n"},
    {"a slash record after a continued one", [](int u) { io::write_raw(u, "p"); },
     [](int u) { io::write(u, "(1X,A,/,2X,A,\\)", {"q", "r"}); }, [](int u) { io::write(u, "(A)", {"s"}); },
     "p q\r\n  rs\r\n"},
    {"an empty capture", [](int u) { io::write_raw(u, "z"); }, nothing, [](int u) { io::end_record(u); },
     "z\r\n"},
    {"a record left open by the capture", nothing, [](int u) { io::write_raw(u, "m"); },
     [](int u) { io::write(u, "(A)", {"n"}); }, "mn\r\n"},
    {"report writers on a continued record", [](int u) { io::BLANKWR(u, 2); },
     [](int u) {
         io::INTWR(u, 3, 5);
         io::TEXT6WR(u, "ab");
     },
     [](int u) { io::LINEENDWR(u); }, "    5 ab      \r\n"},
};

TEST_F(Capture, ReplayContinuesTheRecordTheUnitHolds) {
    for (const Continuation& c : CONTINUATIONS) {
        SCOPED_TRACE(c.name);
        const std::string p = capture_file("continued.txt");
        ASSERT_TRUE(io::open_replace(43, p));
        c.before(43);
        io::CapturedRecords buffer;
        io::begin_capture(buffer);
        c.captured(43);
        io::end_capture(buffer);
        io::replay(buffer);
        c.after(43);
        io::close(43);
        EXPECT_EQ(read_file(p), c.file);
    }
}

TEST_F(Capture, AFailingUnitFailsAtTheReplayAndOthersKeepTheirRecords) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string good = capture_file("good.txt");
    ASSERT_TRUE(io::open_replace(44, good));
    ASSERT_TRUE(io::open_unknown(45, "/dev/full"));
    io::CapturedRecords buffer;
    {
        io::CaptureScope capture(buffer);
        EXPECT_TRUE(io::write(45, "(A)", {"lost"}));
        EXPECT_TRUE(io::write(44, "(A)", {"kept"}));
    }
    // Nothing was written yet: no failure so far.
    EXPECT_FALSE(io::write_failed(45));
    EXPECT_TRUE(io::write_failures().empty());
    io::replay(buffer);
    EXPECT_TRUE(io::write_failed(45));
    const auto failures = io::write_failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].unit, 45);
    EXPECT_EQ(failures[0].path, "/dev/full");
    EXPECT_FALSE(io::close(45));
    EXPECT_TRUE(io::close(44));
    EXPECT_EQ(read_file(good), "kept\r\n");
}

TEST_F(Capture, OtherThreadsWriteDirectly) {
    const std::string mine = capture_file("mine.txt"), theirs = capture_file("theirs.txt");
    ASSERT_TRUE(io::open_replace(46, mine));
    ASSERT_TRUE(io::open_replace(47, theirs));
    io::CapturedRecords buffer;
    {
        io::CaptureScope capture(buffer);
        io::write(46, "(A)", {"held"});
        std::thread other([] {
            EXPECT_FALSE(io::capturing());
            io::write(47, "(A)", {"direct"});
        });
        other.join();
        EXPECT_EQ(read_file(theirs), "direct\r\n");
        EXPECT_EQ(read_file(mine), "");
    }
    io::replay(buffer);
    EXPECT_EQ(read_file(mine), "held\r\n");
}

TEST_F(Capture, NestedCaptureGoesIntoTheOuterOneWhenReplayed) {
    const std::string p = capture_file("nested.txt");
    ASSERT_TRUE(io::open_replace(48, p));
    io::CapturedRecords outer, inner;
    io::begin_capture(outer);
    io::write(48, "(A)", {"1"});
    io::write_raw(48, "open");
    io::begin_capture(inner);
    io::write(48, "(A)", {"2"});
    io::end_capture(inner);
    io::write(48, "(A)", {"3"});
    io::replay(inner);  // into the outer capture, after "open3"
    io::end_capture(outer);
    EXPECT_EQ(read_file(p), "");
    io::replay(outer);
    io::close(48);
    // Replayed after "open3" ended, the inner record "2" starts a record of
    // its own.
    EXPECT_EQ(read_file(p), "1\r\nopen3\r\n2\r\n");
}

TEST_F(Capture, FlushIsReplayedAndReadsAreNotCaptured) {
    const std::string out = capture_file("flushed.txt"), in = capture_file("read.txt");
    testsupport::write_file(in, "line one\r\n");
    ASSERT_TRUE(io::open_replace(49, out, true));
    io::write(49, "(A)", {"buffered"});
    EXPECT_EQ(read_file(out), "");  // a buffered unit holds its records
    io::CapturedRecords buffer;
    {
        io::CaptureScope capture(buffer);
        io::flush(49);
        (void)io::write_failures();  // waits for records handed to the writer
        ASSERT_TRUE(io::open_read(50, in));
        std::string line;
        EXPECT_TRUE(io::read_line(50, line).ok());
        EXPECT_EQ(line, "line one");
    }
    EXPECT_EQ(read_file(out), "");
    io::replay(buffer);
    EXPECT_EQ(read_file(out), "buffered\r\n");
}

// A unit written record by record (a report the host may follow): the
// records of a replay reach the file whole and in order with the direct
// writes around them, the earlier content emptied at the first record, a
// record the replay leaves open continued by the next direct write.
TEST_F(Capture, ReplayedRecordsOfAUnitWrittenRecordByRecordReachItsFile) {
    const std::string p = capture_file("followed.txt");
    testsupport::write_file(p, "earlier content\r\n");
    ASSERT_TRUE(io::open_unknown(53, p));
    io::CapturedRecords buffer;
    {
        io::CaptureScope capture(buffer);
        io::write(53, "(A,/,A)", {"one", "two"});
        io::INTWR(53, 4, 3);
        io::LINEENDWR(53);  // ends the record after one blank
        io::write_raw(53, "open");
    }
    io::write(53, "(A)", {"direct"});
    (void)io::write_failures();  // waits for records handed to the writer
    EXPECT_EQ(read_file(p), "direct\r\n");
    io::replay(buffer);
    (void)io::write_failures();
    EXPECT_EQ(read_file(p), "direct\r\none\r\ntwo\r\n   3 \r\n");
    io::write(53, "(A)", {" end"});
    EXPECT_TRUE(io::write_failures().empty());
    EXPECT_EQ(read_file(p), "direct\r\none\r\ntwo\r\n   3 \r\nopen end\r\n");
    EXPECT_TRUE(io::is_open(53));
}

// Buffered units: many whole records of two units, one after the other and
// interleaved, past the size at which a unit hands its records on, between
// a record the capture continues and one it leaves open. Each file holds
// its records in order, each once, with its end.
TEST_F(Capture, ManyRecordsOfBufferedUnitsReachTheirFilesInOrder) {
    const std::string a = capture_file("many_a.txt"), b = capture_file("many_b.txt");
    ASSERT_TRUE(io::open_replace(54, a, true));
    ASSERT_TRUE(io::open_replace(55, b, true));
    io::write_raw(54, "head");
    std::string expected_a = "head+\r\n", expected_b;
    io::CapturedRecords buffer;
    {
        io::CaptureScope capture(buffer);
        io::write(54, "(A)", {"+"});
        for (int i = 0; i < 4000; ++i) {
            // 90 characters: "r", the number in I9, 80 letters of the number.
            const std::string text(80, static_cast<char>('a' + i % 26));
            const int unit = i % 7 == 3 ? 55 : 54;
            io::write(unit, "(A,I9,A)", {"r", i, text});
            char number[16];
            std::snprintf(number, sizeof number, "%9d", i);
            (unit == 54 ? expected_a : expected_b) += "r" + std::string(number) + text + "\r\n";
        }
        io::write_raw(54, "tail");
    }
    io::replay(buffer);
    io::write(54, "(A)", {"!"});
    expected_a += "tail!\r\n";
    io::close_all();
    EXPECT_TRUE(io::write_failures().empty());
    EXPECT_EQ(read_file(a), expected_a);
    EXPECT_EQ(read_file(b), expected_b);
    EXPECT_GT(expected_a.size(), std::size_t{1} << 18);
}

TEST_F(Capture, UnitsNotOpenForTheWriteAreRefusedAsWithoutCapture) {
    const std::string p = capture_file("text_only.txt");
    ASSERT_TRUE(io::open_replace(51, p));
    io::CapturedRecords buffer;
    {
        io::CaptureScope capture(buffer);
        EXPECT_FALSE(io::write(52, "(A)", {"closed unit"}));
        EXPECT_FALSE(io::write_binary(51, io::BinaryRecord{}.add(std::int32_t{1})));
        EXPECT_FALSE(io::write(51, "(Q)", {"bad format"}));
    }
    EXPECT_TRUE(buffer.events.empty());
    io::replay(buffer);
    io::close(51);
    EXPECT_EQ(read_file(p), "");
}

}  // namespace
