// The engine on a worker thread; the main thread polls the progress file
// and the Ctrl-C count.
#include "engine_call.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <iostream>
#include <string>
#include <thread>

#include "pilecap.h"
#include "terminal_text.h"

namespace pilecap::host {

namespace fs = std::filesystem;

namespace {

constexpr auto POLL = std::chrono::milliseconds(50);

volatile sig_atomic_t interrupts = 0;

void on_interrupt(int) {
    if (interrupts < 2) interrupts = interrupts + 1;
}

void install_interrupt() {
    struct sigaction sa {};
    sa.sa_handler = on_interrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;
    sigaction(SIGINT, &sa, nullptr);
}

bool progress_line_open = false;

// The progress file's message on one line: its non-empty lines, trimmed.
std::string progress_message(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string msg;
    for (std::string s; std::getline(in, s);) {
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

bool write_stop_request(const fs::path& stop_file, const char* text) {
    std::ofstream out(stop_file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return !out.fail();
}

}  // namespace

void end_progress_line() {
    if (!progress_line_open) return;
    std::cout << '\n' << std::flush;
    progress_line_open = false;
}

EngineResult call_engine(const fs::path& progress_file, const fs::path& stop_file, const ProgressSettings& progress,
                         const std::function<void(bool)>& on_first_interrupt) {
    // An old stop request must not stop this run.
    if (!write_stop_request(stop_file, ""))
        std::cerr << "pilecap-run: warning: cannot empty the stop-request file " << escaped(stop_file.string())
                  << "; Ctrl-C cannot stop the engine gently\n";
    install_interrupt();
    // The engine's thread never takes Ctrl-C: the handler runs on this one.
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    pthread_sigmask(SIG_BLOCK, &block, &old);
    // Shared with the worker, which may outlive this call when the run is abandoned.
    struct Call {
        std::atomic<bool> done{false};
        std::atomic<int> status{0};
    };
    auto call = std::make_shared<Call>();
    std::thread worker([call] {
        call->status.store(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2));
        call->done.store(true);
    });
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ProgressView view(progress_file, progress);
    bool stop_sent = false;
    while (true) {
        if (call->done.load()) break;  // the reports are complete, whatever came after
        if (interrupts >= 2) {
            worker.detach();  // the process ends without waiting for the engine
            return {0, true};
        }
        if (interrupts == 1 && !stop_sent) {
            const bool written = write_stop_request(stop_file, "1\n");
            stop_sent = true;
            end_progress_line();
            on_first_interrupt(written);
        }
        view.poll();
        std::this_thread::sleep_for(POLL);
    }
    worker.join();
    signal(SIGINT, SIG_DFL);
    view.poll();
    end_progress_line();
    return {call->status.load(), false};
}

}  // namespace pilecap::host
