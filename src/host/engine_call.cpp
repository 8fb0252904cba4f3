// The engine on a worker thread; the main thread waits for it, looking at
// the progress file and the Ctrl-C count once per refresh period, and wakes
// as soon as the engine returns.
#include "engine_call.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <iterator>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <future>
#include <memory>
#include <iostream>
#include <string>
#include <thread>

#include "bounded_read.h"
#include "own_files.h"
#include "pilecap.h"
#include "terminal_text.h"

namespace pilecap::host {

namespace fs = std::filesystem;

namespace {


volatile sig_atomic_t interrupts = 0;

// The stop-request file's path, made before the handler is installed, and
// how the handler's write of the stop request went: -1 not yet written, 0
// written, else the system's reason.
char stop_request_path[PATH_MAX + 1] = {};
volatile sig_atomic_t stop_request_error = -1;

// Replaces the stop-request file's content with "1" (only system calls: it
// runs in the handler; never through a link). Returns 0 or the system's reason.
int write_stop_request() {
    const char text[] = "1\n";
    return replace_own(stop_request_path, text, sizeof text - 1);
}

// The first Ctrl-C writes the stop request at once, whatever comes next: a
// second one right behind it abandons the run, but the engine has been
// asked to stop and the stop-request file says so.
void on_interrupt(int) {
    const int saved = errno;
    if (interrupts == 0) stop_request_error = write_stop_request();
    if (interrupts < 2) interrupts = interrupts + 1;
    errno = saved;
}

// The disposition of SIGINT before the call, given back after it.
struct sigaction interrupt_before {};

// Takes Ctrl-C over for the call, unless SIGINT was ignored when the host
// started (a background job of a script): it then stays ignored.
void install_interrupt(const fs::path& stop_file) {
    const std::string path = stop_file.string();
    const std::size_t n = std::min(path.size(), sizeof stop_request_path - 1);
    path.copy(stop_request_path, n);
    stop_request_path[n] = '\0';
    stop_request_error = -1;
    interrupts = 0;
    sigaction(SIGINT, nullptr, &interrupt_before);
    if (interrupt_before.sa_handler == SIG_IGN) return;
    struct sigaction sa {};
    sa.sa_handler = on_interrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    sigaction(SIGINT, &sa, nullptr);
}

// SIGTERM and SIGHUP (what kill, timeout and schedulers send, and a
// terminal that closes) abandon the run as a second Ctrl-C does; the first
// of them is kept.
constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP};
volatile sig_atomic_t ending_signal = 0;
struct sigaction ending_before[std::size(ENDING_SIGNALS)] = {};

void on_ending(int sig) {
    if (ending_signal == 0) ending_signal = sig;
}

// Takes them over for the call; one inherited as ignored (SIGHUP under
// nohup) stays ignored.
void install_ending() {
    ending_signal = 0;
    for (std::size_t k = 0; k < std::size(ENDING_SIGNALS); ++k) {
        sigaction(ENDING_SIGNALS[k], nullptr, &ending_before[k]);
        if (ending_before[k].sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = on_ending;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = 0;
        sigaction(ENDING_SIGNALS[k], &sa, nullptr);
    }
}

void restore_interrupt() {
    sigaction(SIGINT, &interrupt_before, nullptr);
    for (std::size_t k = 0; k < std::size(ENDING_SIGNALS); ++k)
        sigaction(ENDING_SIGNALS[k], &ending_before[k], nullptr);
}

bool progress_line_open = false;

// The progress file's message on one line: its non-empty lines, trimmed.
std::string progress_message(const fs::path& path) {
    BoundedLines in(path, PROGRESS_BYTES);
    std::string msg;
    for (std::string s; in.next(s);) {
        while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
        s.erase(0, s.find_first_not_of(' '));
        if (s.empty()) continue;
        if (!msg.empty()) msg += "  ";
        msg += s;
    }
    return escaped(msg);
}

// Columns of the terminal on standard output (80 when it does not say).
std::size_t terminal_columns() {
    winsize w{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_col > 0) return w.ws_col;
    return 80;
}

class ProgressView {
public:
    ProgressView(fs::path path, const ProgressSettings& s) : path_(std::move(path)), settings_(s) {}
    void poll() {
        if (!settings_.show) return;
        std::string msg = progress_message(path_);
        if (msg.empty() || msg == last_) return;
        last_ = msg;
        if (settings_.terminal) {
            // A line longer than the terminal would wrap, and the carriage
            // return would then rewrite only its last part.
            const std::size_t width = terminal_columns() - 1;
            if (msg.size() > width) msg.resize(width);
            std::cout << '\r' << msg << "\x1b[K" << std::flush;  // rewrite the one progress line
            progress_line_open = true;
        } else {
            std::cout << msg << '\n' << std::flush;
        }
    }

private:
    fs::path path_;
    ProgressSettings settings_;
    std::string last_;
};

// Replaces the whole content of a protocol file (stop request, progress).
// Returns 0, or why it failed (errno; EIO when the system did not say).
int write_protocol_file(const fs::path& file, const char* text) {
    return replace_own(file.c_str(), text, std::strlen(text));
}

// ": reason" of a failure that errno `why` tells.
std::string reason(int why) { return std::string(": ") + std::strerror(why); }

// Standard error sent to /dev/null while the object lives (when asked
// for), with a way back for the host's own messages in between.
class EngineErrors {
public:
    explicit EngineErrors(bool discard) {
        if (!discard) return;
        std::cerr.flush();
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ < 0 || null < 0 || ::dup2(null, STDERR_FILENO) < 0) {
            if (saved_ >= 0) ::close(saved_);
            saved_ = -1;
        }
        if (null >= 0) ::close(null);
    }
    ~EngineErrors() { restore(); }
    EngineErrors(const EngineErrors&) = delete;
    EngineErrors& operator=(const EngineErrors&) = delete;

    // Runs `say` with standard error given back for its messages.
    template <class Say>
    void host_says(Say say) {
        if (saved_ < 0) return say();
        ::dup2(saved_, STDERR_FILENO);
        say();
        std::cerr.flush();
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, STDERR_FILENO);
            ::close(null);
        }
    }
    void restore() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

private:
    int saved_ = -1;
};

}  // namespace

void end_progress_line() {
    if (!progress_line_open) return;
    std::cout << '\n' << std::flush;
    progress_line_open = false;
}

EngineResult call_engine(const fs::path& progress_file, const fs::path& stop_file, const ProgressSettings& progress,
                         const std::function<void(bool)>& on_first_interrupt, EngineEntry izorva) {
    return call_engine(progress_file, stop_file, progress, on_first_interrupt,
                       [izorva] { return static_cast<int>(izorva(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2)); },
                       PROGRESS_REFRESH);
}

EngineResult call_engine(const fs::path& progress_file, const fs::path& stop_file, const ProgressSettings& progress,
                         const std::function<void(bool)>& on_first_interrupt, const std::function<int()>& engine,
                         std::chrono::milliseconds refresh) {
    // An old stop request must not stop this run, and the last message of
    // an earlier run must not be shown as this run's first.
    if (const int why = write_protocol_file(stop_file, ""); why != 0)
        std::cerr << "pilecap-run: warning: cannot empty the stop-request file " << escaped(stop_file.string())
                  << escaped(reason(why)) << "; Ctrl-C cannot stop the engine gently\n";
    if (const int why = write_protocol_file(progress_file, ""); why != 0 && progress.show)
        std::cerr << "pilecap-run: warning: cannot empty the progress file " << escaped(progress_file.string())
                  << escaped(reason(why)) << "; the first message shown may be an earlier run's\n";
    install_interrupt(stop_file);
    install_ending();
    // The engine's thread never takes these signals: the handlers run on
    // this one.
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    for (int sig : ENDING_SIGNALS) sigaddset(&block, sig);
    pthread_sigmask(SIG_BLOCK, &block, &old);
    // The status comes back through the future, whose shared state lives on
    // while the worker runs, even when the run is abandoned and this call
    // has returned. The worker takes its own copy of the engine call.
    EngineErrors engine_errors(progress.quiet_engine);
    std::promise<int> returned;
    std::future<int> status = returned.get_future();
    std::thread worker([engine, returned = std::move(returned)]() mutable { returned.set_value(engine()); });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ProgressView view(progress_file, progress);
    bool first_told = false;
    // The first Ctrl-C is told once, after the handler wrote the request.
    const auto tell_first = [&] {
        if (interrupts == 0 || first_told) return;
        first_told = true;
        end_progress_line();
        engine_errors.host_says([&] { on_first_interrupt(stop_request_error == 0); });
    };
    while (true) {
        tell_first();
        // A second Ctrl-C that comes as the engine returns abandons nothing:
        // its status is in and its reports are complete.
        const bool returned = status.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready;
        if (interrupts >= 2 && ending_signal == 0 && returned) break;
        if (interrupts >= 2 || ending_signal != 0) {
            worker.detach();  // the process ends without waiting for the engine
            engine_errors.restore();
            return {0, true, ending_signal != 0 ? static_cast<int>(ending_signal) : SIGINT};
        }
        view.poll();
        // Wakes at once when the engine returns: the reports are complete,
        // whatever came after.
        if (status.wait_for(refresh) == std::future_status::ready) break;
    }
    // The status is in and every file of the run is closed; what the
    // engine's thread still does as it ends (the OpenMP runtime letting its
    // threads go) concerns nothing the host reads, so the host goes on at
    // once and the thread ends on its own, or with the process.
    worker.detach();
    tell_first();  // a Ctrl-C that came as the engine returned
    engine_errors.restore();
    restore_interrupt();
    view.poll();
    end_progress_line();
    return {status.get(), false, 0};
}

}  // namespace pilecap::host
