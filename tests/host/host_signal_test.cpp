// Ctrl-C during a run of pilecap-run: the first asks the engine to stop at
// its next check, the second abandons the run.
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

}  // namespace
