// Ctrl-C during the host's call of the engine, delivered to the process
// from the engine's own thread: the first one writes the stop request at
// once, whatever comes after it.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>

#include "host/engine_call.h"
#include "run/run_fixture.h"

namespace {

using pilecap::host::call_engine;
using pilecap::host::EngineResult;
using runtest::RunFolder;
using testsupport::read_file;

// A refresh period that no test reaches: the host looks at the Ctrl-C count
// only when the engine returns.
constexpr auto UNREACHED_REFRESH = std::chrono::milliseconds(std::chrono::hours(24));

// Sends SIGINT to this process and waits until a thread has taken it. The
// engine's thread, which sends it, blocks SIGINT, so the signal waits in
// the process's pending set until the host's thread takes it; two signals
// sent this way are two deliveries, never merged into one.
void interrupt_delivered() {
    ::kill(::getpid(), SIGINT);
    for (;;) {
        sigset_t pending;
        sigpending(&pending);
        if (!sigismember(&pending, SIGINT)) return;
        sched_yield();
    }
}

struct Told {
    int times = 0;
    bool written = false;
};

// The host takes Ctrl-C over only where SIGINT is not ignored, and the
// signal reaches this thread only where it is not blocked: each test starts
// with SIGINT taken by default and unblocked here, whatever the test
// program inherited (a script's background job ignores it), and gives the
// inherited disposition and mask back after (the host leaves its handler
// installed when it abandons a run).
class HostInterrupt : public ::testing::Test {
protected:
    void SetUp() override {
        struct sigaction by_default {};
        by_default.sa_handler = SIG_DFL;
        sigemptyset(&by_default.sa_mask);
        ASSERT_EQ(::sigaction(SIGINT, &by_default, &inherited_), 0);
        sigset_t interrupt;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, SIGINT);
        ASSERT_EQ(::pthread_sigmask(SIG_UNBLOCK, &interrupt, &mask_), 0);
    }
    void TearDown() override {
        ::sigaction(SIGINT, &inherited_, nullptr);
        ::pthread_sigmask(SIG_SETMASK, &mask_, nullptr);
    }

private:
    struct sigaction inherited_ {};
    sigset_t mask_{};
};

// Two Ctrl-C together, both before the host looks at its count: the stop
// request is in the file and the first Ctrl-C is told.
TEST_F(HostInterrupt, TwoCtrlCTogetherLeaveTheStopRequestWritten) {
    RunFolder dir;
    const fs::path stop = dir.dir() / "run.stop";
    testsupport::write_file(stop, "0\n");  // an earlier run's value, emptied before the call
    Told told;
    const EngineResult r = call_engine(
        dir.dir() / "run.progress", stop, {}, [&](bool w) { ++told.times, told.written = w; },
        [] {
            interrupt_delivered();
            interrupt_delivered();
            return 4;
        },
        UNREACHED_REFRESH);
    EXPECT_EQ(read_file(stop), "1\n");
    EXPECT_EQ(told.times, 1);
    EXPECT_TRUE(told.written);
    // The engine had returned when the host looked: its status stands.
    EXPECT_FALSE(r.abandoned);
    EXPECT_EQ(r.status, 4);
}

// The same with a folder in the stop file's place: the first Ctrl-C is told
// with the request not written.
TEST_F(HostInterrupt, AStopRequestThatCannotBeWrittenIsToldSo) {
    RunFolder dir;
    const fs::path stop = dir.dir() / "run.stop";
    fs::create_directory(stop);
    Told told;
    call_engine(
        dir.dir() / "run.progress", stop, {}, [&](bool w) { ++told.times, told.written = w; },
        [] {
            interrupt_delivered();
            interrupt_delivered();
            return 4;
        },
        UNREACHED_REFRESH);
    EXPECT_TRUE(fs::is_directory(stop));
    EXPECT_EQ(told.times, 1);
    EXPECT_FALSE(told.written);
}

// Two Ctrl-C while the engine is still running: the host returns abandoned
// at its next look, with the stop request written and the first Ctrl-C told.
TEST_F(HostInterrupt, TwoCtrlCWhileTheEngineRunsAbandonWithTheRequestWritten) {
    RunFolder dir;
    const fs::path stop = dir.dir() / "run.stop";
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    Told told;
    const EngineResult r = call_engine(
        dir.dir() / "run.progress", stop, {}, [&](bool w) { ++told.times, told.written = w; },
        [released] {
            interrupt_delivered();
            interrupt_delivered();
            released.wait();  // runs on after the host has given the run up
            return 0;
        },
        std::chrono::milliseconds(1));
    release->set_value();
    EXPECT_TRUE(r.abandoned);
    EXPECT_EQ(read_file(stop), "1\n");
    EXPECT_EQ(told.times, 1);
    EXPECT_TRUE(told.written);
}

}  // namespace
