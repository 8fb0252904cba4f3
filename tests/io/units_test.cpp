// Files addressed by unit number: the "unknown" open rule, record ends,
// non-advancing records, free-format output, and reading back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_files.h"
#include "io/record_io.h"
#include "support/layers.h"

namespace io = pilecap::io;
namespace fs = std::filesystem;

namespace {

std::string tmp_path(const std::string& name) {
    fs::path dir = fs::path(PILECAP_BINARY_DIR) / "io_files";
    fs::create_directories(dir);
    return (dir / name).string();
}

using testsupport::read_file;

using testsupport::write_file;

class Units : public ::testing::Test {
protected:
    void TearDown() override { io::close_all(); }
};

TEST_F(Units, UnknownOpenKeepsContentUntilFirstRecord) {
    std::string p = tmp_path("unknown_keep.txt");
    write_file(p, "old line\r\n");
    ASSERT_TRUE(io::open_unknown(10, p));
    io::close(10);
    EXPECT_EQ(read_file(p), "old line\r\n");

    ASSERT_TRUE(io::open_unknown(10, p));
    ASSERT_TRUE(io::write(10, "(A)", {"new"}));
    io::close(10);
    EXPECT_EQ(read_file(p), "new\r\n");
}

TEST_F(Units, MissingFileIsCreatedAndReplaceEmpties) {
    std::string p = tmp_path("created.txt");
    fs::remove(p);
    ASSERT_TRUE(io::open_unknown(11, p));
    EXPECT_TRUE(fs::exists(p));
    io::close(11);
    EXPECT_EQ(read_file(p), "");

    write_file(p, "old\n");
    ASSERT_TRUE(io::open_replace(11, p));
    EXPECT_EQ(read_file(p), "");
    io::close(11);
    EXPECT_FALSE(io::open_unknown(11, tmp_path("no/such/dir/x.txt")));
    EXPECT_FALSE(io::open_read(11, tmp_path("no_such_file.txt")));
}

// A report written over an earlier one is the same file, emptied: its
// permissions and its identity kept, and holding nothing of the longer
// earlier content; both ways of opening.
TEST_F(Units, ReplacedFileKeepsItsIdentityAndHoldsOnlyTheNewRecords) {
    for (const bool at_once : {true, false}) {
        const std::string p = tmp_path(at_once ? "replaced_target_1.txt" : "replaced_target_2.txt");
        write_file(p, std::string(10000, 'x') + "\r\n");
        fs::permissions(p, fs::perms::owner_write | fs::perms::owner_read | fs::perms::group_read);
        struct stat before {};
        ASSERT_EQ(::stat(p.c_str(), &before), 0);
        ASSERT_TRUE(at_once ? io::open_replace(20, p) : io::open_unknown(20, p));
        ASSERT_TRUE(io::write(20, "(A)", {"new"}));
        io::close(20);
        struct stat after {};
        ASSERT_EQ(::stat(p.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << at_once;
        EXPECT_EQ(after.st_mode, before.st_mode) << at_once;
        EXPECT_EQ(read_file(p), "new\r\n") << at_once;
    }
}

// A file to be written that is a symbolic link (to a file, or dangling) or
// a regular file with a second name: every way of opening for writing
// refuses it and names why, and the file the link leads to keeps its bytes
// (nothing is emptied, nothing is made where a dangling link points). The
// stop-request read, which creates a missing file, makes nothing through a
// dangling link either.
TEST_F(Units, NoOpenWritesThroughALink) {
    enum class Way { Unknown, Replace, Overwrite, BinaryWrite, BufferedUnknown, ReadUnknown };
    const Way ways[] = {Way::Unknown, Way::Replace, Way::Overwrite, Way::BinaryWrite, Way::BufferedUnknown,
                        Way::ReadUnknown};
    enum class Link { ToFile, Dangling, Hard };
    int n = 0;
    for (const Way way : ways) {
        for (const Link link : {Link::ToFile, Link::Dangling, Link::Hard}) {
            const std::string tag = std::to_string(static_cast<int>(way)) + "/" + std::to_string(static_cast<int>(link));
            const std::string target = tmp_path("link_target_" + std::to_string(++n) + ".txt");
            const std::string name = tmp_path("link_name_" + std::to_string(n) + ".txt");
            fs::remove(target);
            fs::remove(name);
            if (link != Link::Dangling) write_file(target, "the user's own bytes\n");
            if (link == Link::Hard) fs::create_hard_link(target, name);
            else fs::create_symlink(target, name);
            bool opened = false;
            switch (way) {
                case Way::Unknown: opened = io::open_unknown(22, name); break;
                case Way::Replace: opened = io::open_replace(22, name); break;
                case Way::Overwrite: opened = io::open_overwrite(22, name); break;
                case Way::BinaryWrite: opened = io::open_binary_write(22, name); break;
                case Way::BufferedUnknown: opened = io::open_unknown(22, name, true); break;
                case Way::ReadUnknown: opened = io::open_read_unknown(22, name); break;
            }
            if (way == Way::ReadUnknown && link != Link::Dangling) {
                // Reading a hard-linked stop request is harmless; a symbolic
                // link is not followed.
                EXPECT_EQ(opened, link == Link::Hard) << tag;
            } else {
                EXPECT_FALSE(opened) << tag;
                const std::string why = io::open_failure();
                if (way != Way::ReadUnknown) {
                    EXPECT_EQ(why, link == Link::Hard ? " (a file with more than one hard link, not written)"
                                                      : " (a symbolic link, not followed)")
                        << tag;
                }
            }
            io::close(22);
            if (link == Link::Dangling) EXPECT_FALSE(fs::exists(target)) << tag;
            else EXPECT_EQ(read_file(target), "the user's own bytes\n") << tag;
            fs::remove(name);
            fs::remove(target);
        }
    }
}

// A file opened "unknown" is written only at its first record: a link put in
// its place in between is not followed then either. The write fails naming
// the link, and the file it leads to keeps its bytes.
TEST_F(Units, ALinkPutInPlaceBeforeTheFirstRecordIsNotFollowed) {
    for (const bool buffered : {false, true}) {
        const std::string p = tmp_path(buffered ? "late_link_1.txt" : "late_link_2.txt");
        const std::string target = tmp_path(buffered ? "late_target_1.txt" : "late_target_2.txt");
        write_file(p, "earlier report\r\n");
        write_file(target, "the user's own bytes\n");
        io::clear_write_failures();
        ASSERT_TRUE(io::open_unknown(23, p, buffered));
        fs::remove(p);
        fs::create_symlink(target, p);
        io::write(23, "(A)", {"new"});
        EXPECT_FALSE(io::close(23)) << buffered;
        const std::vector<io::WriteFailure> failures = io::write_failures();
        ASSERT_EQ(failures.size(), 1u) << buffered;
        EXPECT_EQ(failures[0].path, p);
        EXPECT_EQ(failures[0].reason, "a symbolic link, not followed");
        EXPECT_EQ(read_file(target), "the user's own bytes\n") << buffered;
        io::clear_write_failures();
        fs::remove(p);
        fs::remove(target);
    }
}

// Records of a unit held from some point on reach the file together when it
// is closed, after those written before, in order; a unit not open is left.
TEST_F(Units, HeldRecordsReachTheFileAtClose) {
    const std::string p = tmp_path("held_records.txt");
    ASSERT_TRUE(io::open_replace(21, p));
    ASSERT_TRUE(io::write(21, "(A)", {"first"}));
    EXPECT_EQ(read_file(p), "first\r\n");
    io::hold_records(21);
    ASSERT_TRUE(io::write(21, "(A)", {"second"}));
    ASSERT_TRUE(io::write(21, "(I3,\\)", {7}));
    ASSERT_TRUE(io::write(21, "(I3)", {8}));
    EXPECT_EQ(read_file(p), "first\r\n");
    EXPECT_TRUE(io::close(21));
    EXPECT_EQ(read_file(p), "first\r\nsecond\r\n  7  8\r\n");
    io::hold_records(22);
    EXPECT_FALSE(io::is_open(22));
}

// Writing over a file: the earlier content stays whole until the records
// reach the file, and the close leaves exactly the records written, whether
// they are shorter or longer than what stood there; a missing file is made.
TEST_F(Units, OverwriteReplacesTheContentWithoutEmptyingTheFileFirst) {
    struct Case {
        const char* earlier;
        const char* record;
        const char* after;
    };
    const Case cases[] = {
        {"- A LONGER EARLIER MESSAGE OF THREE LINES\r\nSTEP 1\r\n\r\n", "SHORT", "SHORT\r\n"},
        {"old\r\n", "A LONGER MESSAGE", "A LONGER MESSAGE\r\n"},
        {"same\r\n", "SAME", "SAME\r\n"},
        {"", "NEW", "NEW\r\n"},
    };
    const std::string p = tmp_path("overwrite.txt");
    for (const Case& c : cases) {
        write_file(p, c.earlier);
        ASSERT_TRUE(io::open_overwrite(12, p, /*buffered=*/true));
        EXPECT_EQ(read_file(p), c.earlier) << "emptied at the open";
        ASSERT_TRUE(io::write(12, "(A)", {c.record}));
        EXPECT_EQ(read_file(p), c.earlier) << "buffered records reach the file at the close";
        EXPECT_TRUE(io::close(12));
        EXPECT_EQ(read_file(p), c.after) << c.record;
    }
    fs::remove(p);
    ASSERT_TRUE(io::open_overwrite(12, p));
    EXPECT_TRUE(fs::exists(p));
    ASSERT_TRUE(io::write(12, "(A)", {"MADE"}));
    EXPECT_TRUE(io::close(12));
    EXPECT_EQ(read_file(p), "MADE\r\n");
    // Nothing written: the close leaves the file empty, as a message of no record.
    write_file(p, "old\r\n");
    ASSERT_TRUE(io::open_overwrite(12, p));
    EXPECT_TRUE(io::close(12));
    EXPECT_EQ(read_file(p), "");
    EXPECT_FALSE(io::open_overwrite(12, tmp_path("no/such/dir/x.txt")));
}

TEST_F(Units, NonAdvancingWritesBuildOneLine) {
    std::string p = tmp_path("open_record.txt");
    ASSERT_TRUE(io::open_replace(12, p));
    io::write(12, "(I3,\\)", {7});
    io::write(12, "(5X,\\)");
    io::write(12, "(A,\\)", {"x"});
    io::write(12, "('|',2X,\\)");  // pending blanks at the end of a record are dropped
    io::end_record(12);
    io::write(12, "(/,/)");
    io::write(12, "(A,\\)", {"open"});
    io::close(12);  // closing ends the open record
    EXPECT_EQ(read_file(p), "  7     x|\r\n\r\n\r\n\r\nopen\r\n");
}

TEST_F(Units, FreeFormatRecords) {
    std::string p = tmp_path("free.txt");
    ASSERT_TRUE(io::open_replace(13, p));
    // Hand-worked: one blank, I12, 1PE24.14E3, texts as they stand.
    io::write_free(13, {1.5, 42, "ab", -2.0e-100});
    io::write_free(13, {});
    io::write_line(13, "plain");
    io::close(13);
    EXPECT_EQ(read_file(p),
              "    1.50000000000000E+000          42ab  -2.00000000000000E-100\r\n"
              "\r\n"
              "plain\r\n");
}

TEST_F(Units, BufferedUnitFlushesOnRequest) {
    std::string p = tmp_path("buffered.txt");
    ASSERT_TRUE(io::open_replace(14, p, true));
    io::write(14, "(A)", {"one"});
    io::write(14, "(A,\\)", {"two"});
    io::flush(14);
    (void)io::write_failures();  // waits for records handed to the writer
    EXPECT_EQ(read_file(p), "one\r\n");
    io::close(14);
    EXPECT_EQ(read_file(p), "one\r\ntwo\r\n");
}

TEST_F(Units, BufferedRecordsReachTheFileAtNormalProcessEnd) {
    std::string p = tmp_path("at_exit.txt");
    fs::remove(p);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        io::open_replace(18, p, true);
        io::write(18, "(A)", {"kept"});
        io::write(18, "(A,\\)", {"open"});
        std::exit(0);  // no close: the unit table closes its files
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(read_file(p), "kept\r\nopen\r\n");
}

TEST_F(Units, WritesOnClosedOrReadUnitsFail) {
    EXPECT_FALSE(io::write(15, "(A)", {"x"}));
    EXPECT_FALSE(io::write(-1, "(A)", {"x"}));
    EXPECT_FALSE(io::write(io::MAX_UNITS, "(A)", {"x"}));
    std::string p = tmp_path("readonly.txt");
    write_file(p, "a\n");
    ASSERT_TRUE(io::open_read(15, p));
    EXPECT_FALSE(io::write(15, "(A)", {"x"}));
    io::close(15);
    EXPECT_EQ(read_file(p), "a\n");
}

TEST_F(Units, TwoThreadsWriteTwoFiles) {
    std::string a = tmp_path("thread_a.txt"), b = tmp_path("thread_b.txt");
    ASSERT_TRUE(io::open_replace(16, a, true));
    ASSERT_TRUE(io::open_replace(17, b, true));
    auto work = [](int unit) {
        for (int i = 0; i < 2000; ++i) io::write(unit, "(I5,1PE13.5)", {i, i * 0.5});
    };
    std::thread ta(work, 16), tb(work, 17);
    ta.join();
    tb.join();
    io::close(16);
    io::close(17);
    std::string expected;
    for (int i = 0; i < 2000; ++i) expected += io::format("(I5,1PE13.5)", {i, i * 0.5}) + "\r\n";
    EXPECT_EQ(read_file(a), expected);
    EXPECT_EQ(read_file(b), expected);
}

TEST_F(Units, ReadLinesDropCarriageReturns) {
    std::string p = tmp_path("lines.txt");
    write_file(p, "first\r\nsecond\n\nlast");
    ASSERT_TRUE(io::open_read(20, p));
    std::string s;
    EXPECT_TRUE(io::read_line(20, s).ok());
    EXPECT_EQ(s, "first");
    EXPECT_TRUE(io::read_line(20, s).ok());
    EXPECT_EQ(s, "second");
    EXPECT_TRUE(io::read_line(20, s).ok());
    EXPECT_EQ(s, "");
    auto st = io::read_line(20, s);
    EXPECT_TRUE(st.ok());
    EXPECT_EQ(s, "last");
    EXPECT_EQ(st.line, 4);
    EXPECT_EQ(io::read_line(20, s).result, io::ReadResult::End);
    ASSERT_TRUE(io::rewind(20));
    EXPECT_TRUE(io::read_line(20, s).ok());
    EXPECT_EQ(s, "first");
    EXPECT_EQ(io::line_number(20), 1);
}

TEST_F(Units, WrittenFileRewindsForReading) {
    std::string p = tmp_path("work.txt");
    ASSERT_TRUE(io::open_replace(21, p));
    io::write(21, "(5X,I6,4X,2E14.4)", {3, 1.25, -2.0e5});
    ASSERT_TRUE(io::rewind(21));
    std::int32_t n = 0;
    double a = 0, b = 0;
    auto st = io::read_fmt(21, "(5X,I6,4X,7E14.4)", {n, a, b});
    EXPECT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(n, 3);
    EXPECT_EQ(a, 1.25);
    EXPECT_EQ(b, -2.0e5);
}

TEST_F(Units, BinaryRecordsRoundTrip) {
    std::string p = tmp_path("curves.bin");
    ASSERT_TRUE(io::open_binary_write(22, p));
    io::BinaryRecord r;
    r.add(std::int32_t{7}).add(2.5);
    ASSERT_TRUE(io::write_binary(22, r));
    ASSERT_TRUE(io::write_binary(22, io::BinaryRecord{}));
    io::close(22);
    std::string bytes = read_file(p);
    // 4-byte count 12, payload, count again; then an empty record.
    const unsigned char expected[] = {12, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0x40, 12, 0, 0, 0,
                                      0,  0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(bytes.size(), sizeof expected);
    for (std::size_t i = 0; i < sizeof expected; ++i)
        EXPECT_EQ(static_cast<unsigned char>(bytes[i]), expected[i]) << "byte " << i;
    ASSERT_TRUE(io::open_binary_read(22, p));
    std::vector<unsigned char> payload;
    EXPECT_TRUE(io::read_binary(22, payload).ok());
    EXPECT_EQ(payload.size(), 12u);
    EXPECT_TRUE(io::read_binary(22, payload).ok());
    EXPECT_TRUE(payload.empty());
    EXPECT_EQ(io::read_binary(22, payload).result, io::ReadResult::End);
    // A truncated frame is an error, not a crash.
    write_file(p, std::string("\x10\0\0\0abc", 7));
    ASSERT_TRUE(io::open_binary_read(22, p));
    EXPECT_EQ(io::read_binary(22, payload).result, io::ReadResult::Error);
}

}  // namespace
