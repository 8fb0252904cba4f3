// Signals during a run of pilecap-run: the first Ctrl-C asks the engine to
// stop at its next check, the second abandons the run, and so do SIGTERM
// and SIGHUP; a file-size limit ends the run with the failed write's status.
#include "host/host_fixture.h"

namespace {

using namespace hosttest;
using runtest::RunFolder;

bool analysing(const fs::path& progress) {
    return contains(read_file(progress), "- ANALYSIS FOR LOAD CASE");
}

TEST(HostSignal, OneCtrlCStopsAtTheNextCheckWithCompleteReports) {
    RunFolder dir;
    // The capacity of the load-case table: far more than can run between the
    // Ctrl-C and the next check, even on a loaded machine.
    constexpr int CASES = 100;
    write_file(dir.dir() / "pier.dat", single_pile_cases(CASES));
    Host host(dir.dir(), {"pier.dat"});
    ASSERT_TRUE(wait_for([&] { return analysing(dir.dir() / "pier.progress"); }));
    host.signal(SIGINT);
    const HostResult r = host.wait();
    EXPECT_EQ(r.code, EXIT_STOPPED) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "Ctrl-C: the engine stops at its next check")) << r.err;
    EXPECT_TRUE(contains(r.err, "*** ANALYSIS STOPPED BY USER ***")) << r.err;
    // The deck's cases in order: those before the stop completed, one may
    // have been stopped inside its analysis, and the rest never started;
    // every case of the deck is listed and counted.
    std::vector<std::string> listed;
    for (const std::string& l : text_lines(r.out))
        if (l.rfind("load case ", 0) == 0) listed.push_back(l);
    ASSERT_EQ(listed.size(), static_cast<std::size_t>(CASES)) << r.out;
    int completed = 0, stopped = 0, never = 0;
    for (std::size_t k = 0; k < listed.size(); ++k) {
        const std::string name = "load case " + std::to_string(k + 1) + ": ";
        if (listed[k] == name + "completed") {
            EXPECT_EQ(stopped + never, 0) << listed[k];
            ++completed;
        } else if (listed[k] == name + "stopped before it finished") {
            EXPECT_EQ(stopped + never, 0) << listed[k];
            ++stopped;
        } else {
            EXPECT_EQ(listed[k], name + "never started (the run was stopped before it)");
            ++never;
        }
    }
    EXPECT_GT(never, 0);
    EXPECT_TRUE(contains(r.out, std::to_string(completed) + " of " + std::to_string(CASES) + " load cases completed\n"))
        << r.out;
    // The reports end with whole records and the stop message.
    for (const char* f : {"pier.out", "pier.log", "pier.status", "pier.sum"}) {
        const std::string text = read_file(dir.dir() / f);
        EXPECT_TRUE(text.ends_with("\r\n")) << f;
    }
    const std::vector<std::string> results = runtest::records(dir.dir() / "pier.out");
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.back(), "      *** ANALYSIS STOPPED BY USER ***");
    EXPECT_TRUE(contains(read_file(dir.dir() / "pier.log"), "*** ANALYSIS STOPPED BY USER ***"));
}

// The stop-request file is a folder here, so the engine cannot see the
// stop request and is surely still running when the second Ctrl-C comes
// (with a writable file it may stop in between, and the host then exits
// with the stop status).
TEST(HostSignal, SecondCtrlCAbandonsTheRun) {
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", single_pile_cases(100));  // the capacity of the load-case table
    fs::create_directory(dir.dir() / "pier.stop");
    Host host(dir.dir(), {"pier.dat"});
    ASSERT_TRUE(wait_for([&] { return analysing(dir.dir() / "pier.progress"); }));
    host.signal(SIGINT);
    ASSERT_TRUE(wait_for([&] { return contains(host.err_so_far(), "a second Ctrl-C abandons the run"); }));
    EXPECT_TRUE(contains(host.err_so_far(), "cannot write the stop request")) << host.err_so_far();
    host.signal(SIGINT);
    const HostResult r = host.wait();
    EXPECT_EQ(r.code, EXIT_ABANDONED) << r.err;
    EXPECT_TRUE(contains(r.err, "second Ctrl-C: run abandoned; the reports in \"" + dir.dir().string() +
                                    "\" are incomplete"))
        << r.err;
    EXPECT_FALSE(contains(r.out, "load cases completed"));
    // The log says so after the engine's last whole record, and the work
    // files of the run are gone.
    const std::vector<std::string> log = runtest::records(dir.dir() / "pier.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "     *** RUN ABANDONED BY A SECOND CTRL-C: THE REPORTS ARE INCOMPLETE ***");
    EXPECT_TRUE(read_file(dir.dir() / "pier.log").ends_with("INCOMPLETE ***\r\n"));
    for (const std::string& f : runtest::listing(dir.dir())) EXPECT_FALSE(f.ends_with(".tmp")) << f;
}

// A host started with SIGINT ignored (a background job of a script) keeps
// it ignored: a Ctrl-C meant for the foreground neither stops nor abandons
// its run.
TEST(HostSignal, AnIgnoredCtrlCStaysIgnored) {
    RunFolder dir;
    constexpr int CASES = 40;
    write_file(dir.dir() / "pier.dat", single_pile_cases(CASES));
    Host host(dir.dir(), {"pier.dat"}, /*ignore_interrupt=*/true);
    ASSERT_TRUE(wait_for([&] { return analysing(dir.dir() / "pier.progress"); }));
    host.signal(SIGINT);
    host.signal(SIGINT);
    const HostResult r = host.wait();
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "40 of 40 load cases completed")) << r.out;
    EXPECT_FALSE(contains(r.err, "Ctrl-C")) << r.err;
}

// SIGTERM and SIGHUP (kill, timeout, a scheduler, a closed terminal) abandon
// the run as a second Ctrl-C does: a note naming the signal ends the log, the
// work files are gone, no moment-curvature report is left behind, and the
// host exits as the signal would have ended it (128 + its number).
class HostEndingSignal : public ::testing::TestWithParam<int> {};

TEST_P(HostEndingSignal, AbandonsTheRunWithANoteAndNoWorkFiles) {
    const int sig = GetParam();
    const std::string name = sig == SIGTERM ? "SIGTERM" : "SIGHUP";
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", single_pile_cases(100));  // the capacity of the load-case table
    Host host(dir.dir(), {"pier.dat"});
    ASSERT_TRUE(wait_for([&] { return analysing(dir.dir() / "pier.progress"); }));
    host.signal(sig);
    const HostResult r = host.wait();
    EXPECT_EQ(r.code, 128 + sig) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, name + ": run abandoned; the reports in \"" + dir.dir().string() +
                                    "\" are incomplete"))
        << r.err;
    EXPECT_FALSE(contains(r.out, "load cases completed"));
    const std::vector<std::string> log = runtest::records(dir.dir() / "pier.log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "     *** RUN ABANDONED BY " + name + ": THE REPORTS ARE INCOMPLETE ***");
    for (const std::string& f : runtest::listing(dir.dir())) {
        EXPECT_FALSE(f.ends_with(".tmp")) << f;
        EXPECT_FALSE(f.ends_with(".mphi")) << f;
    }
    // The next run in the folder is a whole one, with no file of the
    // abandoned run taken for its own input.
    write_file(dir.dir() / "pier.dat", single_pile_cases(2));
    const HostResult again = run_host(dir.dir(), {"pier.dat"});
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_TRUE(contains(again.out, "2 of 2 load cases completed")) << again.out;
    EXPECT_FALSE(fs::exists(dir.dir() / "pier.mphi"));
}

INSTANTIATE_TEST_SUITE_P(Signals, HostEndingSignal, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return info.param == SIGTERM ? "Term" : "Hangup"; });

// A host started with SIGHUP ignored (under nohup) keeps it ignored.
TEST(HostSignal, AnIgnoredHangupStaysIgnored) {
    RunFolder dir;
    constexpr int CASES = 40;
    write_file(dir.dir() / "pier.dat", single_pile_cases(CASES));
    Host host(dir.dir(), {"pier.dat"}, std::vector<int>{SIGHUP});
    ASSERT_TRUE(wait_for([&] { return analysing(dir.dir() / "pier.progress"); }));
    host.signal(SIGHUP);
    const HostResult r = host.wait();
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "40 of 40 load cases completed")) << r.out;
    EXPECT_FALSE(contains(r.err, "abandoned")) << r.err;
}

// Under a file-size limit (ulimit -f) far below the results report, the
// write that passes it fails, and the run ends with the status of a failed
// write naming the file instead of the process being killed.
TEST(HostSignal, AFileSizeLimitEndsTheRunWithTheFailedWrite) {
    RunFolder dir;
    write_file(dir.dir() / "ex.dat", read_file(fs::path(PILECAP_TEST_DIR) / ".." / "examples" / "example.dat"));
    Host host(dir.dir(), {"ex.dat"}, std::vector<int>{}, 64 << 10);
    const HostResult r = host.wait();
    EXPECT_EQ(r.code, 41) << r.out << r.err;
    EXPECT_TRUE(contains(r.err, "WRITE FAILED ON ex.")) << r.err;
    for (const std::string& f : runtest::listing(dir.dir())) {
        EXPECT_FALSE(f.ends_with(".tmp")) << f;
        if (f != "ex.dat") {
            EXPECT_LE(fs::file_size(dir.dir() / f), 64u << 10) << f;
        }
    }
}

}  // namespace
