// The host's wait for the engine: it returns as soon as the engine call
// returns, whatever the refresh period of the progress view, and it still
// shows each new progress message while the engine runs.
#include <gtest/gtest.h>

#include <chrono>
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

// A refresh period far longer than any engine call below: a host that
// waited for the next refresh would take this long.
constexpr auto LONG_REFRESH = std::chrono::milliseconds(60000);

struct WaitCase {
    const char* name;
    std::chrono::milliseconds engine_time;
    int status;
};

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
    // Generous against a loaded machine, yet far below the refresh period.
    EXPECT_LT(waited, LONG_REFRESH / 6);
    EXPECT_GE(waited, c.engine_time);
}

INSTANTIATE_TEST_SUITE_P(Engines, HostEngineWait,
                         ::testing::Values(WaitCase{"AtOnce", 0ms, 0}, WaitCase{"Short", 30ms, 0},
                                           WaitCase{"Failing", 200ms, 46}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HostEngineWaitProgress, ShowsEachNewMessageWhileTheEngineRuns) {
    RunFolder dir;
    const auto progress = dir.dir() / "run.progress";
    write_file(progress, "");
    ::testing::internal::CaptureStdout();
    const EngineResult r = call_engine(
        progress, dir.dir() / "run.stop", {true, false}, [](bool) {},
        [&] {
            // Each message stays far longer than the refresh period.
            write_file(progress, " - FIRST\r\n\r\n");
            std::this_thread::sleep_for(300ms);
            write_file(progress, " - SECOND\r\n\r\n");
            std::this_thread::sleep_for(300ms);
            write_file(progress, " - LAST\r\n\r\n");
            return 0;
        },
        10ms);
    const std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(r.status, 0);
    // The last message is shown by the final look after the engine returned.
    EXPECT_EQ(shown, "- FIRST\n- SECOND\n- LAST\n");
}

}  // namespace
