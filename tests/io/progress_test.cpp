// Progress messages and stop checks on the static library.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

#include "io/file_units.h"
#include "io/progress.h"
#include "run/run_fixture.h"
#include "run/stages.h"
#include "support/layers.h"

namespace {

using namespace runtest;
using namespace pilecap;

void use_names(const RunFolder& run) {
    reset_tables();
    for (int line = 5; line <= 28; ++line) file_names.name[line - 5] = (run.dir() / role(line)).string();
}

TEST(Progress, EachMessageReplacesTheLast) {
    RunFolder run;
    use_names(run);
    PROGRESSSTART();
    EXPECT_EQ(read_file(run.file(13)), " - ANALYSIS STARTED\r\n\r\n");
    PROGRESSWR("('- ANALYSIS FOR LOAD CASE ',I3,'/',I3,' STARTED',/,/)", {12, 100});
    EXPECT_EQ(read_file(run.file(13)), "- ANALYSIS FOR LOAD CASE  12/100 STARTED\r\n\r\n\r\n");
    PROGRESSWR("('- ANALYSIS FOR LOAD CASE ',I3,'/',I3,' FINISHED',/,/)", {3, 3});
    EXPECT_EQ(read_file(run.file(13)), "- ANALYSIS FOR LOAD CASE   3/  3 FINISHED\r\n\r\n\r\n");
}

TEST(Progress, UnreachableFilesAreIgnored) {
    RunFolder run;
    reset_tables();
    for (int line = 5; line <= 28; ++line) file_names.name[line - 5] = "no/such/folder/" + role(line);
    PROGRESSSTART();
    PROGRESSWR("('- ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' STARTED',/,/)", {1, 2});
    EXPECT_FALSE(STOPCHECK());
    EXPECT_FALSE(fs::exists(run.dir() / "no"));
}

TEST(StopCheck, OnlyTheValueOneStops) {
    const std::pair<const char*, bool> cases[] = {
        {"1", true},     {"1\n", true},  {"  1 , 5\n", true}, {"1\r\nx\r\n", true}, {"0\n", false},
        {"2\n", false},  {"-1\n", false}, {"11\n", false},   {"yes\n", false},    {"", false},
        {"\n\n", false}, {"1.0\n", false},
    };
    for (const auto& [text, stop] : cases) {
        RunFolder run;
        use_names(run);
        write_file(run.file(18), text);
        EXPECT_EQ(STOPCHECK(), stop) << '"' << text << '"';
        EXPECT_EQ(read_file(run.file(18)), text);  // never written by the engine
    }
}

// What happened to one file of a folder while `act` ran, as the kernel
// reports it (inotify): creations, opens, and closes after opening for
// writing or for reading only.
struct FileEvents {
    int created = 0, opened = 0, closed_written = 0, closed_read = 0;
};

FileEvents events_of(const fs::path& file, const std::function<void()>& act) {
    FileEvents e;
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        ADD_FAILURE() << "inotify unavailable";
        return e;
    }
    inotify_add_watch(fd, file.parent_path().c_str(), IN_CREATE | IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);
    act();
    alignas(inotify_event) char buf[1 << 16];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
        for (char* p = buf; p < buf + n;) {
            const auto* ev = reinterpret_cast<const inotify_event*>(p);
            if (ev->len > 0 && file.filename() == ev->name) {
                e.created += (ev->mask & IN_CREATE) != 0;
                e.opened += (ev->mask & IN_OPEN) != 0;
                e.closed_written += (ev->mask & IN_CLOSE_WRITE) != 0;
                e.closed_read += (ev->mask & IN_CLOSE_NOWRITE) != 0;
            }
            p += sizeof(inotify_event) + ev->len;
        }
    }
    ::close(fd);
    return e;
}

// The host may read or replace the protocol files between any two accesses
// of the engine: each message and each check opens its file exactly once,
// and a check never opens the stop request for writing.
TEST(ProtocolFiles, OneOpenPerMessageAndPerCheck) {
    RunFolder run;
    use_names(run);
    write_file(run.file(13), "an older message\r\n");
    const FileEvents msg = events_of(run.file(13), [] {
        PROGRESSWR("('- ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' STARTED',/,/)", {2, 7});
    });
    EXPECT_EQ(msg.opened, 1);
    EXPECT_EQ(msg.closed_written, 1);
    EXPECT_EQ(read_file(run.file(13)), "- ANALYSIS FOR LOAD COMB.   2/  7 STARTED\r\n\r\n\r\n");
    const FileEvents start = events_of(run.file(13), [] { PROGRESSSTART(); });
    EXPECT_EQ(start.opened, 1);
    EXPECT_EQ(read_file(run.file(13)), " - ANALYSIS STARTED\r\n\r\n");

    write_file(run.file(18), "1\n");
    bool stop = false;
    const FileEvents check = events_of(run.file(18), [&] { stop = STOPCHECK(); });
    EXPECT_TRUE(stop);
    EXPECT_EQ(check.opened, 1);
    EXPECT_EQ(check.closed_read, 1);
    EXPECT_EQ(check.closed_written, 0);
    fs::remove(run.file(18));
    const FileEvents first = events_of(run.file(18), [&] { stop = STOPCHECK(); });
    EXPECT_FALSE(stop);
    EXPECT_EQ(first.created, 1);
    EXPECT_EQ(first.opened, 1);
    EXPECT_EQ(first.closed_written, 0);
}

// A stop-request path that names a folder or a pipe is no request: the
// check returns at once (a pipe without a writer would otherwise block the
// run for good) and leaves it as it is.
TEST(StopCheck, FolderOrPipeIsNoRequest) {
    for (const bool pipe : {false, true}) {
        RunFolder run;
        use_names(run);
        if (pipe) ASSERT_EQ(::mkfifo(run.file(18).c_str(), 0644), 0);
        else fs::create_directory(run.file(18));
        auto check = std::async(std::launch::async, [] { return STOPCHECK(); });
        if (check.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Release a check blocked on the pipe before failing.
            const int rd = ::open(run.file(18).c_str(), O_RDONLY | O_NONBLOCK);
            const int wr = ::open(run.file(18).c_str(), O_WRONLY | O_NONBLOCK);
            check.wait();
            ::close(rd);
            ::close(wr);
            ADD_FAILURE() << "the stop check waited on the pipe";
            continue;
        }
        EXPECT_FALSE(check.get()) << (pipe ? "pipe" : "folder");
        EXPECT_EQ(pipe ? fs::is_fifo(run.file(18)) : fs::is_directory(run.file(18)), true);
    }
}

TEST(StopCheck, MissingFileIsCreatedEmpty) {
    RunFolder run;
    use_names(run);
    EXPECT_FALSE(STOPCHECK());
    ASSERT_TRUE(fs::exists(run.file(18)));
    EXPECT_EQ(fs::file_size(run.file(18)), 0u);
}

}  // namespace
