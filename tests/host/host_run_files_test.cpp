// The files a run of pilecap-run meets in its output folder: devices in a
// report's place, and the reports an earlier run left there.
#include "host/host_fixture.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cctype>
#include <thread>

namespace {

using namespace hosttest;
using runtest::RunFolder;

std::string example_deck() { return read_file(fs::path(PILECAP_TEST_DIR) / ".." / "examples" / "example.dat"); }

// The deck with line `n` (1 = the first) replaced by `text`.
std::string with_line(const std::string& deck, std::size_t n, const std::string& text) {
    std::vector<std::string> lines = text_lines(deck);
    lines.at(n - 1) = text;
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// Every file the run writes, in the output folder: the reports, the work
// files, the protocol files and "Names.dat".
const char* const WRITTEN[] = {".echo",     ".out",      ".sum",      ".plot",     ".log",      ".status",
                               ".rplot",    ".progress", ".ltr",      ".flex.tmp", ".point.tmp", ".pres.tmp",
                               ".stop",     ".eqsp.tmp", ".kmat.tmp", ".pwarn.tmp", ".capdump",  ".axial",
                               ".curves",   ".kdump",    ".csum.tmp", ".tz",       "Names.dat"};

std::string written_name(const std::string& role) { return role == "Names.dat" ? role : "ex" + role; }

// Each file the run writes, as a symbolic link or a second hard link to a
// file outside the output folder, on a run whose deck completes and on one
// whose deck fails at its reading: the run is refused before anything is
// written (exit status 65) with a message naming the file; the file outside
// keeps its bytes and the link stays.
class HostLinkedFile : public ::testing::TestWithParam<const char*> {};

TEST_P(HostLinkedFile, IsRefusedAndTheFileOutsideKeepsItsBytes) {
    const std::string role = GetParam();
    const std::string bad_deck = with_line(example_deck(), 4, "x" + text_lines(example_deck()).at(3).substr(1));
    for (const bool symbolic : {true, false}) {
        for (const bool completes : {true, false}) {
            const std::string tag = role + (symbolic ? " symbolic" : " hard") + (completes ? ", good deck" : ", bad deck");
            runtest::RunFolder outside;
            RunFolder dir;
            write_file(dir.dir() / "ex.dat", completes ? example_deck() : bad_deck);
            const fs::path target = outside.dir() / "elsewhere.txt";
            const std::string bytes = "a file of the user's, elsewhere\n";
            write_file(target, bytes);
            const fs::path link = dir.dir() / written_name(role);
            if (symbolic) fs::create_symlink(target, link);
            else fs::create_hard_link(target, link);
            const HostResult r = run_host(dir.dir(), {"ex.dat", "-q"});
            EXPECT_EQ(r.code, EXIT_OVER_DECK) << tag << "\n" << r.err;
            EXPECT_TRUE(contains(r.err, "refused: the run would write \"" + link.string() + "\", which " +
                                            (symbolic ? "is a symbolic link to \"" + target.string() + "\""
                                                      : std::string("has 2 hard links"))))
                << tag << "\n" << r.err;
            EXPECT_EQ(read_file(target), bytes) << tag;
            EXPECT_EQ(fs::is_symlink(link), symbolic) << tag;
            // Nothing was written: no report, no "Names.dat" made.
            for (const char* other : WRITTEN)
                if (other != role) {
                    EXPECT_FALSE(fs::exists(dir.dir() / written_name(other))) << tag << ": " << other;
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Roles, HostLinkedFile, ::testing::ValuesIn(WRITTEN), [](const auto& info) {
    std::string n;
    for (const char* c = info.param; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
    return n;
});

// The deck itself may be a link: it is only read.
TEST(HostLinkedDeck, ADeckReachedThroughALinkRuns) {
    runtest::RunFolder outside;
    RunFolder dir;
    write_file(outside.dir() / "kept.dat", example_deck());
    fs::create_symlink(outside.dir() / "kept.dat", dir.dir() / "ex.dat");
    const HostResult r = run_host(dir.dir(), {"ex.dat", "-q"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(read_file(outside.dir() / "kept.dat"), example_deck());
    EXPECT_EQ(runtest::listing(outside.dir()).size(), 1u);
}

// A status file that is no regular file -- a pipe that another program
// reads -- holds the outcomes where the host cannot read them: the host
// says so and that the outcomes are unknown, tells no analysis as never
// started, and exits with a status of its own (not 0, not 60).
TEST(HostStatusFile, AnUnreadableStatusFileLeavesTheOutcomesUnknown) {
    RunFolder dir;
    write_file(dir.dir() / "ex.dat", example_deck());
    const fs::path status = dir.dir() / "ex.status";
    ASSERT_EQ(::mkfifo(status.c_str(), 0600), 0);
    // The reader takes what the engine writes into the pipe, to its end.
    std::string taken;
    std::thread reader([&] {
        const int fd = ::open(status.c_str(), O_RDONLY);
        char block[4096];
        for (ssize_t n; fd >= 0 && (n = ::read(fd, block, sizeof block)) != 0;)
            if (n > 0) taken.append(block, static_cast<std::size_t>(n));
        if (fd >= 0) ::close(fd);
    });
    const HostResult r = run_host(dir.dir(), {"ex.dat"});
    // A reader still waiting (the engine never opened the pipe) is let go.
    if (const int fd = ::open(status.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
    reader.join();
    EXPECT_EQ(r.code, EXIT_OUTCOMES_UNKNOWN) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "the status file \"" + status.string() + "\" is not a regular file: the outcomes "
                                "of the load cases and combinations are unknown"))
        << r.err;
    EXPECT_FALSE(contains(r.out, "never started")) << r.out;
    EXPECT_FALSE(contains(r.out, " of 3 ")) << r.out;
    // The engine wrote the outcomes, into the pipe.
    EXPECT_TRUE(contains(taken, "LOAD CASES RESULTS")) << taken;
}

// The reports that the engine opens at the start of a run but writes only
// once the analysis begins.
const char* const LATE_REPORTS[] = {".status", ".axial", ".capdump", ".plot", ".ltr", ".tz"};

// A good run, then a rerun in the same folder that fails before its
// analysis: the host tells none of the earlier run's outcomes, and the
// reports hold none of its results.
class HostRerun : public ::testing::TestWithParam<int> {};

TEST_P(HostRerun, AFailingRerunShowsNothingOfTheEarlierRun) {
    RunFolder dir;
    write_file(dir.dir() / "ex.dat", example_deck());
    const HostResult first = run_host(dir.dir(), {"ex.dat"});
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_TRUE(contains(first.out, "3 of 3 load cases and combinations completed")) << first.out;
    for (const char* s : LATE_REPORTS) ASSERT_GT(fs::file_size(dir.dir() / (std::string("ex") + s)), 0u) << s;
    // A letter where the reader wants a number, on the control line or in
    // the pile table: status 42 before any analysis.
    const std::size_t line = static_cast<std::size_t>(GetParam());
    const std::string original = text_lines(example_deck()).at(line - 1);
    write_file(dir.dir() / "ex.dat", with_line(example_deck(), line, "x" + original.substr(1)));
    const HostResult again = run_host(dir.dir(), {"ex.dat"});
    EXPECT_EQ(again.code, EXIT_READ_ERROR) << again.err;
    EXPECT_TRUE(contains(again.err, "LINE " + std::to_string(line))) << again.err;
    for (const std::string& l : text_lines(again.out)) {
        EXPECT_FALSE(l.rfind("load case", 0) == 0 || l.rfind("load combination", 0) == 0) << l;
        EXPECT_FALSE(contains(l, " completed")) << l;
    }
    for (const char* s : LATE_REPORTS) {
        const fs::path p = dir.dir() / (std::string("ex") + s);
        EXPECT_TRUE(!fs::exists(p) || fs::file_size(p) == 0) << s;
        EXPECT_FALSE(contains(again.out, std::string("ex") + s)) << again.out;
    }
    // The deck itself is the rerun's, untouched.
    EXPECT_EQ(read_file(dir.dir() / "ex.dat"), with_line(example_deck(), line, "x" + original.substr(1)));
}

// Line 4: the control line; line 60: a record of the pile table.
INSTANTIATE_TEST_SUITE_P(ReadErrors, HostRerun, ::testing::Values(4, 60));

// A rerun that analyses nothing (no load case, no combination) ends well
// and leaves none of the earlier run's analysis reports.
TEST(HostRerunNothing, ARunWithoutAnalysesKeepsNoEarlierResults) {
    RunFolder dir;
    write_file(dir.dir() / "ex.dat", example_deck());
    ASSERT_EQ(run_host(dir.dir(), {"ex.dat"}).code, 0);
    std::string deck = example_deck();
    // The counts of load cases and of combinations set to 0; their records
    // are gone with them.
    std::vector<std::string> lines = text_lines(deck);
    std::string kept;
    bool skipping = false;
    for (const std::string& l : lines) {
        if (l.rfind("* LOAD CASES", 0) == 0 || l.rfind("* LOAD COMBINATIONS", 0) == 0) {
            kept += l + "\n0 0 1 1 0\n";
            skipping = true;
            continue;
        }
        if (skipping && l.rfind("*", 0) == 0) skipping = false;
        if (!skipping) kept += l + "\n";
    }
    write_file(dir.dir() / "ex.dat", kept);
    const HostResult r = run_host(dir.dir(), {"ex.dat"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "no load case or combination to analyse")) << r.out;
    EXPECT_FALSE(contains(r.out, "completed\n3 of")) << r.out;
    for (const char* s : {".status", ".capdump", ".axial"}) {
        const fs::path p = dir.dir() / (std::string("ex") + s);
        EXPECT_TRUE(!fs::exists(p) || !contains(read_file(p), "LOAD CASE")) << s;
    }
}

// A folder in the place of a file that the engine opens while it runs: the
// run ends with the status of the file (41 for a report, 44 for a work
// file) and a message naming it with the system's reason, instead of the
// file being left unwritten without a word.
struct BlockedFile {
    const char* suffix;
    int status;
    const char* message;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const BlockedFile& c, std::ostream* os) { *os << c.suffix; }

class HostBlockedFile : public ::testing::TestWithParam<BlockedFile> {};

TEST_P(HostBlockedFile, TheRunEndsNamingTheFile) {
    const BlockedFile c = GetParam();
    RunFolder dir;
    write_file(dir.dir() / "ex.dat", example_deck());
    const fs::path blocked = dir.dir() / (std::string("ex") + c.suffix);
    fs::create_directory(blocked);
    write_file(blocked / "kept", "a file of the user's\n");  // the folder is not emptied away
    const HostResult r = run_host(dir.dir(), {"ex.dat"});
    EXPECT_EQ(r.code, c.status) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, c.message + std::string(" (Is a directory)"))) << r.err;
    EXPECT_FALSE(contains(r.out, "3 of 3")) << r.out;
    EXPECT_EQ(read_file(blocked / "kept"), "a file of the user's\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostBlockedFile,
    ::testing::Values(BlockedFile{".tz", 41, "CANNOT OPEN ex.tz"},
                      BlockedFile{".eqsp.tmp", 44, "the equivalent springs work file cannot be opened: ex.eqsp.tmp"},
                      BlockedFile{".kmat.tmp", 44, "the stiffness matrix work file cannot be opened: ex.kmat.tmp"}),
    [](const auto& info) {
        std::string n = info.param.suffix + 1;
        return n.substr(0, n.find('.'));
    });

// A runtime log that cannot hold the engine's message: the host names the
// log and tells what keeps it from holding one, and says nothing of free
// space, which is not what failed.
struct UnusableLog {
    const char* name;
    void (*make)(const fs::path& log);
    const char* says;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const UnusableLog& c, std::ostream* os) { *os << c.name; }

class HostUnusableLog : public ::testing::TestWithParam<UnusableLog> {};

// A socket file at `p` (no link, nor a file the engine can open): bound
// by its name in the current folder, which is p's, as a socket's path is short.
void make_socket(const fs::path& p) {
    ASSERT_EQ(fs::current_path(), p.parent_path());
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    const std::string name = p.filename().string();
    name.copy(a.sun_path, sizeof a.sun_path - 1);
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
    ::close(s);
}

TEST_P(HostUnusableLog, TheHostNamesTheLogAndWhy) {
    const UnusableLog c = GetParam();
    RunFolder dir;
    write_file(dir.dir() / "ex.dat", example_deck());
    const fs::path log = dir.dir() / "ex.log";
    c.make(log);
    const HostResult r = run_host(dir.dir(), {"ex.dat"});
    EXPECT_EQ(r.code, 41) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "(no message: the runtime log " + log.string() + " " + c.says + ")")) << r.err;
    EXPECT_FALSE(contains(r.err, " free")) << r.err;
    EXPECT_FALSE(contains(r.err, "the message is in")) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Logs, HostUnusableLog,
    ::testing::Values(UnusableLog{"folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder"},
                      UnusableLog{"socket", [](const fs::path& p) { make_socket(p); }, "is not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

// A status file the engine cannot even open (a socket in its place): the
// run ends with the engine's status for it, and the host says that the
// outcomes are unknown rather than telling analyses as never started.
TEST(HostStatusFile, AStatusFileTheEngineCannotOpenLeavesTheOutcomesUnknown) {
    RunFolder dir;
    write_file(dir.dir() / "ex.dat", example_deck());
    const fs::path status = dir.dir() / "ex.status";
    make_socket(status);
    const HostResult r = run_host(dir.dir(), {"ex.dat"});
    EXPECT_EQ(r.code, 41) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "CANNOT OPEN ex.status")) << r.err;
    EXPECT_TRUE(contains(r.err, "the status file \"" + status.string() + "\" is not a regular file: the outcomes "
                                "of the load cases and combinations are unknown"))
        << r.err;
    EXPECT_FALSE(contains(r.out, "never started")) << r.out;
}

// Under a file-size limit that the log passes before the end of the run,
// the log holds no message though it is a writable file: the host names it,
// says a write to it failed, and gives the folder's free space.
TEST(HostUnusableLogs, ALogCutShortIsNamedWithTheFailedWrite) {
    RunFolder dir;
    write_file(dir.dir() / "ex.dat", example_deck());
    Host host(dir.dir(), {"ex.dat"}, std::vector<int>{}, 2000);
    const HostResult r = host.wait();
    EXPECT_EQ(r.code, 41) << r.out << r.err;
    const fs::path log = dir.dir() / "ex.log";
    EXPECT_TRUE(contains(r.err, "(no message: the runtime log " + log.string() + " holds none, so a write to it failed)"))
        << r.err;
    EXPECT_TRUE(contains(r.err, "the output folder \"" + dir.dir().string() + "\" has ")) << r.err;
}

// A pile longer than the soil profile (the example's lower layer cut from
// 80 ft to 50 ft under 60 ft piles): the host's words for the engine's
// status point at the soil layers, which the user gave, not at an "input
// curve", which the user never gave.
TEST(HostStatusWords, APileBelowTheSoilLayersIsToldSo) {
    RunFolder dir;
    write_file(dir.dir() / "ex.dat", with_line(example_deck(), 102, "20.0 50.0"));
    ASSERT_EQ(text_lines(example_deck()).at(101), "20.0 80.0");
    const HostResult r = run_host(dir.dir(), {"ex.dat", "-q"});
    EXPECT_EQ(r.code, 25) << r.err;
    EXPECT_TRUE(contains(r.err, "the soil layers may end above the pile tip")) << r.err;
}

}  // namespace
