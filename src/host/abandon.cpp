// Abandoning a run (a second Ctrl-C, SIGTERM, SIGHUP): the engine cannot
// be asked to stop at once, so its
// threads are held in a signal handler before the host touches the run's
// files; nothing the engine does can then come after the host's last word.
// A held thread may hold a lock of the memory allocator: from the first
// signal on, this code only calls the system (no allocation, no stream).
#include "abandon.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <string>
#include <vector>

#include "own_files.h"

namespace pilecap::host {

namespace {

std::atomic<int> held_threads{0};

void hold_here(int) {
    held_threads.fetch_add(1);
    for (;;) ::pause();
}

constexpr int MAX_HELD = 4096;  // threads of the process that are looked for

// Sends every other thread of the process into hold_here, looking again for
// threads started meanwhile, and waits until they are held (at most about
// two seconds: a thread that ends instead never says so).
void hold_other_threads() {
    struct sigaction sa {};
    sa.sa_handler = hold_here;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGUSR2, &sa, nullptr);
    const pid_t self = static_cast<pid_t>(::syscall(SYS_gettid));
    static pid_t tried[MAX_HELD];
    int n_tried = 0, sent = 0;
    for (bool found = true; found && n_tried < MAX_HELD;) {
        found = false;
        const int dir = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) break;
        alignas(8) char buf[4096];
        for (long n; (n = ::syscall(SYS_getdents64, dir, buf, sizeof buf)) > 0;) {
            for (long at = 0; at < n;) {
                const auto* e = reinterpret_cast<const struct dirent64*>(buf + at);
                at += e->d_reclen;
                pid_t tid = 0;
                for (const char* c = e->d_name; *c >= '0' && *c <= '9'; ++c) tid = tid * 10 + (*c - '0');
                if (tid <= 0 || tid == self) continue;
                bool seen = false;
                for (int k = 0; k < n_tried && !seen; ++k) seen = tried[k] == tid;
                if (seen || n_tried >= MAX_HELD) continue;
                tried[n_tried++] = tid;
                if (::syscall(SYS_tgkill, ::getpid(), tid, SIGUSR2) == 0) ++sent;
                found = true;
            }
        }
        ::close(dir);
    }
    for (int k = 0; k < 2000 && held_threads.load() < sent; ++k) {
        struct timespec ms {0, 1000000};
        ::nanosleep(&ms, nullptr);
    }
}

}  // namespace

const char* abandoning_signal_name(int sig) {
    switch (sig) {
        case SIGINT: return "a second Ctrl-C";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

void abandon_run(const RunFiles& run, bool keep_work_files, int sig) {
    // Every path and text is made before the engine's threads are held.
    const std::string log = run.path(LINE_RUNTIME_LOG).string();
    std::string by = abandoning_signal_name(sig);
    for (char& c : by) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string record = "     *** RUN ABANDONED BY " + by + ": THE REPORTS ARE INCOMPLETE ***\r\n";
    std::vector<std::string> work;
    if (!keep_work_files)
        for (const FileRole& r : file_roles())
            if (r.kind == FileKind::Work) work.push_back(run.path(r.line).string());
    hold_other_threads();
    const int fd = open_own(log.c_str(), O_WRONLY | O_APPEND);  // never created, never through a link
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t n = ::write(fd, record.data(), record.size());
        ::close(fd);
    }
    for (const std::string& w : work) ::unlink(w.c_str());
    ::_exit(128 + sig);
}

}  // namespace pilecap::host
