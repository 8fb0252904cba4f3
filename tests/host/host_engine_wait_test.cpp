// The host's wait for the engine: it returns as soon as the engine call
// returns, whatever the refresh period of the progress view, and it still
// shows each new progress message while the engine runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

#include "host/engine_call.h"
#include "run/run_fixture.h"

namespace {

using namespace std::chrono_literals;
using pilecap::host::call_engine;
using pilecap::host::EngineResult;
using runtest::RunFolder;
using testsupport::read_file;
using testsupport::write_file;

// A refresh period far longer than the test's time limit: a host that
// waited for the next refresh would never return within it, so returning
// at all shows that the host woke when the engine returned.
constexpr auto LONG_REFRESH = std::chrono::milliseconds(std::chrono::hours(24));

struct WaitCase {
    const char* name;
    std::chrono::milliseconds engine_time;
    int status;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class HostEngineWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(HostEngineWait, ReturnsWhenTheEngineReturnsNotAtTheNextRefresh) {
    RunFolder dir;
    write_file(dir.dir() / "run.stop", "1\n");  // left over from an earlier run
    const WaitCase c = GetParam();
    std::string stop_seen;
    const auto t0 = std::chrono::steady_clock::now();
    const EngineResult r = call_engine(
        dir.dir() / "run.progress", dir.dir() / "run.stop", {}, [](bool) {},
        [&] {
            stop_seen = read_file(dir.dir() / "run.stop");
            std::this_thread::sleep_for(c.engine_time);
            return c.status;
        },
        LONG_REFRESH);
    const auto waited = std::chrono::steady_clock::now() - t0;
    EXPECT_EQ(r.status, c.status);
    EXPECT_FALSE(r.abandoned);
    EXPECT_EQ(stop_seen, "") << "the engine must find the stop request emptied";
    EXPECT_GE(waited, c.engine_time);
}

INSTANTIATE_TEST_SUITE_P(Engines, HostEngineWait,
                         ::testing::Values(WaitCase{"AtOnce", 0ms, 0}, WaitCase{"Short", 30ms, 0},
                                           WaitCase{"Failing", 200ms, 46}),
                         [](const auto& info) { return std::string(info.param.name); });

// Standard output goes to a file while the object lives, so that the
// engine of a test can see what the host has shown so far.
class OutputToFile {
public:
    explicit OutputToFile(const std::filesystem::path& file) {
        std::cout.flush();
        std::fflush(stdout);
        saved_ = ::dup(STDOUT_FILENO);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    ~OutputToFile() {
        std::cout.flush();
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }
    OutputToFile(const OutputToFile&) = delete;
    OutputToFile& operator=(const OutputToFile&) = delete;

private:
    int saved_ = -1;
};

// Waits until the file holds `part` (a host that never shows it fails the
// test after two minutes).
bool wait_until_shown(const std::filesystem::path& file, const std::string& part) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (read_file(file).find(part) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Each message is replaced only after the host has shown it, so the test
// holds however slowly the host's thread is scheduled.
TEST(HostEngineWaitProgress, ShowsEachNewMessageWhileTheEngineRuns) {
    RunFolder dir;
    const auto progress = dir.dir() / "run.progress";
    const auto shown_file = dir.dir() / "shown.txt";
    bool first_shown = false, second_shown = false;
    EngineResult r;
    {
        OutputToFile to_file(shown_file);
        r = call_engine(
            progress, dir.dir() / "run.stop", {true, false}, [](bool) {},
            [&] {
                write_file(progress, " - FIRST\r\n\r\n");
                first_shown = wait_until_shown(shown_file, "- FIRST\n");
                write_file(progress, " - SECOND\r\n\r\n");
                second_shown = wait_until_shown(shown_file, "- SECOND\n");
                write_file(progress, " - LAST\r\n\r\n");
                return 0;
            },
            10ms);
    }
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(first_shown);
    EXPECT_TRUE(second_shown);
    // The last message is shown by the final look after the engine returned.
    EXPECT_EQ(read_file(shown_file), "- FIRST\n- SECOND\n- LAST\n");
}

// The progress file still holds the last message of an earlier run: it is
// emptied before the call, so the engine finds it empty and the host never
// shows the old message as this run's.
TEST(HostEngineWaitProgress, AnEarlierRunsMessageIsNeverShown) {
    RunFolder dir;
    const auto progress = dir.dir() / "run.progress";
    write_file(progress, " - ANALYSIS COMPLETED FOR LOAD CASE   7\r\n\r\n");
    const auto shown_file = dir.dir() / "shown.txt";
    std::string found = "?";
    EngineResult r;
    {
        OutputToFile to_file(shown_file);
        r = call_engine(
            progress, dir.dir() / "run.stop", {true, false}, [](bool) {},
            [&] {
                found = read_file(progress);
                return 0;
            },
            10ms);
    }
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(found, "");
    EXPECT_EQ(read_file(shown_file), "");
}

}  // namespace
