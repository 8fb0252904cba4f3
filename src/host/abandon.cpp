// Abandoning a run: the engine cannot be asked to stop at once, so its
// threads are held in a signal handler before the host touches the run's
// files; nothing the engine does can then come after the host's last word.
#include "abandon.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <set>
#include <string>
#include <thread>

namespace pilecap::host {

namespace fs = std::filesystem;

namespace {

std::atomic<int> held_threads{0};

void hold_here(int) {
    held_threads.fetch_add(1);
    for (;;) ::pause();
}

// Sends every other thread of the process into hold_here, looking again for
// threads started meanwhile, and waits until they are held (at most about
// two seconds: a thread that ends instead never says so).
void hold_other_threads() {
    struct sigaction sa {};
    sa.sa_handler = hold_here;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGUSR2, &sa, nullptr);
    const pid_t self = static_cast<pid_t>(::syscall(SYS_gettid));
    std::set<pid_t> tried;
    int sent = 0;
    for (bool found = true; found;) {
        found = false;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator("/proc/self/task", ec)) {
            const pid_t tid = static_cast<pid_t>(std::atol(e.path().filename().c_str()));
            if (tid <= 0 || tid == self || !tried.insert(tid).second) continue;
            if (::syscall(SYS_tgkill, ::getpid(), tid, SIGUSR2) == 0) ++sent;
            found = true;
        }
    }
    for (int k = 0; k < 2000 && held_threads.load() < sent; ++k)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void append_record(const fs::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);  // never created
    if (fd < 0) return;
    const std::string record = text + "\r\n";
    [[maybe_unused]] const ssize_t n = ::write(fd, record.data(), record.size());
    ::close(fd);
}

}  // namespace

void abandon_run(const RunFiles& run, bool keep_work_files, int exit_code) {
    hold_other_threads();
    append_record(run.path(LINE_RUNTIME_LOG), "     *** RUN ABANDONED BY A SECOND CTRL-C: THE REPORTS ARE INCOMPLETE ***");
    std::error_code ec;
    if (!keep_work_files)
        for (const FileRole& r : file_roles())
            if (r.kind == FileKind::Work) fs::remove(run.path(r.line), ec);
    ::_exit(exit_code);
}

}  // namespace pilecap::host
