// End-to-end runs through the shared library's one exported function, in a
// temporary working folder.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <thread>

#include "pilecap.h"
#include "run/run_fixture.h"

namespace {

using namespace runtest;
using EntryFn = std::int32_t (*)(std::int32_t, std::int32_t);

// IZORVA of libpilecap.so, loaded once for the test program.
EntryFn entry() {
    static EntryFn fn = [] {
        void* h = dlopen(PILECAP_SHARED_LIB, RTLD_NOW | RTLD_LOCAL);
        if (!h) return EntryFn{nullptr};
        return reinterpret_cast<EntryFn>(dlsym(h, "IZORVA"));
    }();
    return fn;
}

std::int32_t run_engine() {
    EntryFn fn = entry();
    if (!fn) {
        ADD_FAILURE() << "IZORVA not found in " << PILECAP_SHARED_LIB;
        return -1;
    }
    return fn(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
}

// "     Execution Time    :" then "  nnn ms" (under a second) or "... sec ... ms".
bool is_exec_line(const std::string& s) {
    const std::string head = "     Execution Time    :";
    if (s.rfind(head, 0) != 0 || s.size() < head.size() + 3 || s.compare(s.size() - 3, 3, " ms") != 0) return false;
    const std::string rest = s.substr(head.size(), s.size() - head.size() - 3);
    if (rest.find(" sec") != std::string::npos) return true;
    return rest.size() == 5 && rest.find_first_not_of(" 0123456789") == std::string::npos &&
           std::isdigit(static_cast<unsigned char>(rest.back()));
}

// "     Number Processors :" then "nnn/nn" (I3, '/', I2).
bool is_proc_line(const std::string& s) {
    const std::string head = "     Number Processors :";
    if (s.rfind(head, 0) != 0 || s.size() != head.size() + 6) return false;
    const std::string rest = s.substr(head.size());
    return rest[3] == '/' && std::isdigit(static_cast<unsigned char>(rest[2])) &&
           std::isdigit(static_cast<unsigned char>(rest[5])) &&
           rest.find_first_not_of(" 0123456789/") == std::string::npos;
}

// The last records of the runtime log: the blank record, the message lines
// and the two timing lines of the whole run.
void expect_log_end(const std::vector<std::string>& log, const std::vector<std::string>& message) {
    ASSERT_GE(log.size(), message.size() + 3);
    const std::size_t first = log.size() - message.size() - 3;
    EXPECT_EQ(log[first], "     ");
    for (std::size_t k = 0; k < message.size(); ++k) EXPECT_EQ(log[first + 1 + k], message[k]);
    EXPECT_TRUE(is_exec_line(log[log.size() - 2])) << log[log.size() - 2];
    EXPECT_TRUE(is_proc_line(log.back())) << log.back();
}

void write_deck(const RunFolder& run) { write_file(run.file(5), read_file(PILECAP_TEST_DIR "/decks/minimal.dat")); }

TEST(Entry, WrongInterfaceCodesTouchNoFile) {
    RunFolder run;
    run.write_names();
    write_deck(run);
    const auto before = listing(run.dir());
    EntryFn fn = entry();
    ASSERT_NE(fn, nullptr);
    EXPECT_EQ(fn(PILECAP_INTERFACE_CODE_1 + 1, PILECAP_INTERFACE_CODE_2 + 1), 2);  // first code checked first
    EXPECT_EQ(fn(PILECAP_INTERFACE_CODE_1 + 1, PILECAP_INTERFACE_CODE_2), 2);
    EXPECT_EQ(fn(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2 - 1), 1);
    EXPECT_EQ(listing(run.dir()), before);
}

TEST(Entry, MissingOrShortNamesListReturnsItsCodeAndCreatesNothing) {
    for (int lines : {0, 27}) {
        RunFolder run;
        if (lines > 0) run.write_names(lines);
        const auto before = listing(run.dir());
        EXPECT_EQ(run_engine(), 40) << lines << " lines";
        EXPECT_EQ(listing(run.dir()), before) << lines << " lines";
    }
}

TEST(Entry, CompletedRunEndsLogWithMessageAndTiming) {
    RunFolder run;
    run.write_names();
    write_deck(run);
    ASSERT_EQ(run_engine(), 0);
    auto log = records(run.file(10));
    expect_log_end(log, {"     ANALYSIS COMPLETED"});
    for (const auto& line : log) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    // The progress file holds the start message and its empty record.
    EXPECT_EQ(read_file(run.file(13)), " - ANALYSIS STARTED\r\n\r\n");
    // The stop-request file did not exist: it exists now, empty.
    EXPECT_TRUE(fs::exists(run.file(18)));
    EXPECT_EQ(fs::file_size(run.file(18)), 0u);
    // The deck is only read.
    EXPECT_EQ(read_file(run.file(5)), read_file(PILECAP_TEST_DIR "/decks/minimal.dat"));
}

TEST(Entry, StopRequestAtStartUpEndsWithStatusFour) {
    RunFolder run;
    run.write_names();
    write_deck(run);
    write_file(run.file(18), "1\n");
    ASSERT_EQ(run_engine(), 4);
    auto log = records(run.file(10));
    expect_log_end(log, {"      *** ANALYSIS STOPPED BY USER ***"});
    for (const auto& line : log) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
    // No input was read: nothing but the end of the run reached the echo report.
    EXPECT_EQ(fs::file_size(run.file(6)), 0u);
    const std::string stop = "      \r\n      *** ANALYSIS STOPPED BY USER ***\r\n";
    const std::string banner =
        "\r\n\r\n\r\n\r\n                 *****     SUMMARY FOR LOAD CASES AND COMBINATIONS      *****\r\n";
    EXPECT_EQ(read_file(run.file(7)), stop);
    EXPECT_EQ(read_file(run.file(8)), stop + banner);
    // The engine never clears the request.
    EXPECT_EQ(read_file(run.file(18)), "1\n");
}

// Stop-request contents that are not a stop: the run completes.
TEST(Entry, OtherStopFileContentsDoNotStop) {
    for (const char* text : {"0\n", "2\n", "-1\n", "STOP\n", "", "1.0\n"}) {
        RunFolder run;
        run.write_names();
        write_deck(run);
        write_file(run.file(18), text);
        EXPECT_EQ(run_engine(), 0) << "stop file: '" << text << "'";
        EXPECT_EQ(read_file(run.file(18)), text);
    }
}

TEST(Entry, StopValueOneWithFurtherTextStops) {
    RunFolder run;
    run.write_names();
    write_deck(run);
    write_file(run.file(18), "1 please stop\r\nmore\r\n");
    EXPECT_EQ(run_engine(), 4);
}

TEST(Entry, UnopenableProgressFileChangesNothing) {
    RunFolder run;
    run.write_names();
    write_deck(run);
    fs::create_directory(run.file(13));  // a folder where the progress file should be
    ASSERT_EQ(run_engine(), 0);
    expect_log_end(records(run.file(10)), {"     ANALYSIS COMPLETED"});
}

TEST(Entry, MissingInputIsAnErrorAndIsNotCreated) {
    RunFolder run;
    run.write_names();
    ASSERT_EQ(run_engine(), 41);
    EXPECT_FALSE(fs::exists(run.file(5)));
    expect_log_end(records(run.file(10)), {"     * ERROR IN ANALYSIS *",
                                           "     A FILE OF THE RUN CANNOT BE OPENED OR WRITTEN",
                                           "     CANNOT OPEN INPUT DATA FILE deck.dat (No such file or directory)"});
}

TEST(Entry, UnopenableReportIsAnErrorAndTheLogStillTellsIt) {
    RunFolder run;
    run.write_names();
    write_deck(run);
    fs::create_directory(run.file(7));  // the results report cannot be opened
    ASSERT_EQ(run_engine(), 41);
    expect_log_end(records(run.file(10)), {"     * ERROR IN ANALYSIS *",
                                           "     A FILE OF THE RUN CANNOT BE OPENED OR WRITTEN",
                                           "     CANNOT OPEN run.out (Is a directory)"});
    // The stop check is not made after a failed start: the file is not created.
    EXPECT_FALSE(fs::exists(run.file(18)));
}

TEST(Entry, EarlierCaseSummaryIsNotCopiedIntoThisRun) {
    RunFolder run;
    run.write_names();
    write_deck(run);
    write_file(run.file(26), "OLD SUMMARY LINE\r\n");
    ASSERT_EQ(run_engine(), 0);
    EXPECT_EQ(read_file(run.file(26)), "");
    const std::string summary = read_file(run.file(8));
    EXPECT_EQ(summary.find("OLD SUMMARY"), std::string::npos);
    const std::string tail = "\r\n\r\n\r\n\r\n                 *****     SUMMARY FOR LOAD CASES AND COMBINATIONS      *****\r\n";
    ASSERT_GE(summary.size(), tail.size());
    EXPECT_EQ(summary.substr(summary.size() - tail.size()), tail);
}

TEST(Entry, NamesWithTrailingBlanksAndLineFeedsOnly) {
    RunFolder run;
    std::string text = "pilecap-test\nline 2\nline 3\nrel 7\n";
    for (int k = 5; k <= 28; ++k) text += role(k) + "      \n";
    write_file(run.dir() / "Names.dat", text);
    write_deck(run);
    ASSERT_EQ(run_engine(), 0);
    EXPECT_TRUE(fs::exists(run.file(10)));
    for (const auto& name : listing(run.dir())) EXPECT_EQ(name.find(' '), std::string::npos) << name;
}

// The records of the run's reports apart from the date and timing lines.
std::vector<std::string> report_records(const RunFolder& run) {
    std::vector<std::string> all;
    for (int line : {6, 7, 8, 9, 10, 11, 12, 13, 14, 22, 23, 25, 26}) {
        for (const auto& r : records(run.file(line))) {
            if (r.find("Date:  ") != std::string::npos || r.rfind("     Execution Time", 0) == 0 ||
                r.rfind("     Number Processors", 0) == 0)
                continue;
            all.push_back(role(line) + ": " + r);
        }
    }
    return all;
}

// Two runs in one process give the same files apart from the date and
// timing lines.
TEST(Entry, SecondRunInOneProcessRepeatsTheFirst) {
    RunFolder run;
    run.write_names();
    write_deck(run);
    ASSERT_EQ(run_engine(), 0);
    const auto first = report_records(run);
    ASSERT_EQ(run_engine(), 0);
    EXPECT_EQ(report_records(run), first);
}

// Everything the writers of a pipe send until the last of them closes it.
std::string drained(int pipe) {
    std::string text;
    char block[4096];
    for (ssize_t n; pipe >= 0 && (n = ::read(pipe, block, sizeof block)) != 0;)
        if (n > 0) text.append(block, static_cast<std::size_t>(n));
    if (pipe >= 0) ::close(pipe);
    return text;
}

// A call made while another runs in the same process is refused at once,
// with a status that no run returns and a line on standard error; the run
// in progress completes with the reports of a clean run (a second run let
// in would clear its tables and write over its files).
// The first call is held without any timing: its echo report and its
// results report are pipes, and an open of a pipe for writing waits until
// the pipe is opened for reading. The test's open of the echo returns only
// once the first call has opened it, so the first call is running; the
// first call, which opens its results report next, then waits in that open
// until the test opens the results pipe after the second call has
// returned. Both pipes are read to their ends, each on its own thread.
TEST(Entry, ACallWhileAnotherRunsIsRefusedAndTheRunGoesOn) {
    std::vector<std::string> clean;
    {
        RunFolder run;
        run.write_names();
        write_deck(run);
        ASSERT_EQ(run_engine(), 0);
        clean = report_records(run);
    }
    ASSERT_FALSE(clean.empty());
    RunFolder run;
    write_deck(run);
    run.write_names();
    const fs::path echo = run.file(6), results = run.file(7);
    ASSERT_EQ(::mkfifo(echo.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(results.c_str(), 0600), 0);
    std::int32_t first = -2;
    std::thread held([&] { first = run_engine(); });
    const int echo_pipe = ::open(echo.c_str(), O_RDONLY);  // returns once the first call opens its echo
    std::string echoed;
    std::thread echo_reader([&] { echoed = drained(echo_pipe); });
    ::testing::internal::CaptureStderr();
    const std::int32_t second = run_engine();
    const std::string said = ::testing::internal::GetCapturedStderr();
    const int results_pipe = ::open(results.c_str(), O_RDONLY);  // lets the first call go on
    const std::string reported = drained(results_pipe);
    echo_reader.join();
    held.join();
    ASSERT_GE(echo_pipe, 0);
    ASSERT_GE(results_pipe, 0);
    EXPECT_EQ(second, PILECAP_CALL_IN_PROGRESS);
    EXPECT_NE(said.find("IZORVA refused: another call is running in this process"), std::string::npos) << said;
    EXPECT_EQ(first, 0);
    fs::remove(echo);
    fs::remove(results);
    write_file(echo, echoed);
    write_file(results, reported);
    EXPECT_EQ(report_records(run), clean);
    // Once the run has ended, the next call runs.
    EXPECT_EQ(run_engine(), 0);
    EXPECT_EQ(report_records(run), clean);
}

}  // namespace
