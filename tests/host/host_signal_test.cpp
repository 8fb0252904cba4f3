// Signals during a run of pilecap-run: the first Ctrl-C asks the engine to
// stop at its next check, the second abandons the run, and so do SIGTERM
// and SIGHUP; a file-size limit ends the run with the failed write's status.
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>

#include "host/host_fixture.h"

namespace {

using namespace hosttest;
using runtest::RunFolder;

// The start of the message with which the engine begins each load case.
const std::string CASE_STARTS = "- ANALYSIS FOR LOAD CASE";

// The fewest bytes of progress messages the engine writes for one load case
// of a deck of 100 cases or fewer: the characters of the messages that open
// and close it, "- ANALYSIS FOR LOAD CASE   1/100 STARTED" and its FINISHED
// twin, without their line ends or the messages of its load steps.
constexpr int CASE_PROGRESS_BYTES = 40 + 41;

// The run's progress file made a pipe that the test holds open for reading
// (the host refuses links in the run's places, not pipes). The engine writes
// every progress message into the pipe; once the pipe is full, its next
// message waits in the write until the test reads. So while the test does
// not read, the engine can get no further than the pipe's capacity of
// messages past what the test has read: a signal sent then finds the run
// going on, provably, whatever the machine's load, and the run goes on
// once the test reads again.
class ProgressPipe {
public:
    explicit ProgressPipe(fs::path path) : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0600) != 0) return;
        // Not blocking: the open returns before the engine opens the pipe.
        fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return;
        ::fcntl(fd_, F_SETPIPE_SZ, static_cast<int>(::sysconf(_SC_PAGESIZE)));  // the smallest pipe there is
        capacity_ = ::fcntl(fd_, F_GETPIPE_SZ);
    }
    ProgressPipe(const ProgressPipe&) = delete;
    ProgressPipe& operator=(const ProgressPipe&) = delete;
    ~ProgressPipe() { remove(); }

    bool open() const { return fd_ >= 0 && capacity_ > 0; }
    // Bytes the pipe holds at most: what the engine can write unread.
    int capacity() const { return capacity_; }
    // Everything read from the pipe so far.
    const std::string& text() const { return text_; }

    // Reads one byte at a time until the text read ends with `part`, so
    // that nothing past it is taken out of the pipe; false when it has not
    // come within `limit` (a limit no run of the tests reaches).
    bool read_until(const std::string& part, std::chrono::seconds limit = std::chrono::seconds(120)) {
        return wait_for(
            [&] {
                for (char c; !text_.ends_with(part) && ::read(fd_, &c, 1) == 1;) text_ += c;
                return text_.ends_with(part);
            },
            limit);
    }

    // Reads the pipe while the host runs to its end, and then what the pipe
    // still holds: the engine goes on and the run ends.
    HostResult read_while_waiting(Host& host) {
        std::atomic<bool> ended{false};
        std::thread reader([&] {
            for (bool last = false; !last;) {
                last = ended.load();
                read_available();
                if (!last) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        HostResult r = host.wait();
        ended = true;
        reader.join();
        return r;
    }

    // Closes the pipe and removes it, so that the folder's next run writes
    // its progress into a file.
    void remove() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        std::error_code ec;
        fs::remove(path_, ec);
    }

private:
    void read_available() {
        char block[4096];
        for (ssize_t n; (n = ::read(fd_, block, sizeof block)) > 0;) text_.append(block, static_cast<std::size_t>(n));
    }

    fs::path path_;
    int fd_ = -1;
    int capacity_ = -1;
    std::string text_;
};

TEST(HostSignal, OneCtrlCStopsAtTheNextCheckWithCompleteReports) {
    RunFolder dir;
    constexpr int CASES = 100;  // the capacity of the load-case table
    write_file(dir.dir() / "pier.dat", single_pile_cases(CASES));
    // Held in its first case until the stop request is written, the engine
    // cannot have begun the last case then: the cases in between write more
    // progress than the pipe holds.
    ProgressPipe progress(dir.dir() / "pier.progress");
    ASSERT_TRUE(progress.open());
    ASSERT_LT(progress.capacity(), (CASES - 2) * CASE_PROGRESS_BYTES);
    Host host(dir.dir(), {"pier.dat"});
    ASSERT_TRUE(progress.read_until(CASE_STARTS));
    host.signal(SIGINT);
    // The stop request is written before the engine is let go.
    ASSERT_TRUE(wait_for([&] { return contains(host.err_so_far(), "Ctrl-C: the engine stops at its next check"); }))
        << host.err_so_far();
    const HostResult r = progress.read_while_waiting(host);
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

// The engine is held in its first case until the run is abandoned. The
// stop-request file is a folder here, so the first Ctrl-C is told that
// the engine cannot stop gently.
TEST(HostSignal, SecondCtrlCAbandonsTheRun) {
    RunFolder dir;
    constexpr int CASES = 100;  // the capacity of the load-case table
    write_file(dir.dir() / "pier.dat", single_pile_cases(CASES));
    fs::create_directory(dir.dir() / "pier.stop");
    ProgressPipe progress(dir.dir() / "pier.progress");
    ASSERT_TRUE(progress.open());
    ASSERT_LT(progress.capacity(), (CASES - 1) * CASE_PROGRESS_BYTES);
    Host host(dir.dir(), {"pier.dat"});
    ASSERT_TRUE(progress.read_until(CASE_STARTS));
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
    ProgressPipe progress(dir.dir() / "pier.progress");
    ASSERT_TRUE(progress.open());
    Host host(dir.dir(), {"pier.dat"}, /*ignore_interrupt=*/true);
    ASSERT_TRUE(progress.read_until(CASE_STARTS));
    const std::size_t held_at = progress.text().size();
    host.signal(SIGINT);
    host.signal(SIGINT);
    const HostResult r = progress.read_while_waiting(host);
    // The engine wrote more after the test stopped reading than the pipe
    // holds: it was held, running, when the signals came.
    EXPECT_GT(progress.text().size() - held_at, static_cast<std::size_t>(progress.capacity()));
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
    constexpr int CASES = 100;  // the capacity of the load-case table
    write_file(dir.dir() / "pier.dat", single_pile_cases(CASES));
    // The engine is held in its first case until the run is abandoned.
    ProgressPipe progress(dir.dir() / "pier.progress");
    ASSERT_TRUE(progress.open());
    ASSERT_LT(progress.capacity(), (CASES - 1) * CASE_PROGRESS_BYTES);
    Host host(dir.dir(), {"pier.dat"});
    ASSERT_TRUE(progress.read_until(CASE_STARTS));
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
    progress.remove();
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
    ProgressPipe progress(dir.dir() / "pier.progress");
    ASSERT_TRUE(progress.open());
    Host host(dir.dir(), {"pier.dat"}, std::vector<int>{SIGHUP});
    ASSERT_TRUE(progress.read_until(CASE_STARTS));
    const std::size_t held_at = progress.text().size();
    host.signal(SIGHUP);
    const HostResult r = progress.read_while_waiting(host);
    // The engine was held, running, when the signal came (see above).
    EXPECT_GT(progress.text().size() - held_at, static_cast<std::size_t>(progress.capacity()));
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
