// pilecap-run: runs one analysis of the pilecap engine from the command line.
//
//   pilecap-run INPUT [-o OUTDIR]
//
// Writes "Names.dat" for the deck INPUT into OUTDIR (default: beside the
// deck), works in OUTDIR, empties the stop-request file, and calls IZORVA on
// a worker thread while it shows the engine's progress message. Ctrl-C asks
// the engine to stop (a second Ctrl-C ends the host at once). Prints the
// run's status message and where the reports are, and exits with the status.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "pilecap.h"
#include "run_files.h"

namespace {

namespace fs = std::filesystem;
using pilecap_host::RunFiles;

constexpr int EXIT_USAGE = 64;  // command line or file-name list not usable
constexpr auto POLL = std::chrono::milliseconds(100);

volatile sig_atomic_t interrupted = 0;

void on_interrupt(int) { interrupted = 1; }

void install_interrupt() {
    struct sigaction sa {};
    sa.sa_handler = on_interrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;  // the second Ctrl-C takes the default action
    sigaction(SIGINT, &sa, nullptr);
}

int usage() {
    std::cerr << "usage: pilecap-run INPUT [-o OUTDIR]\n";
    return EXIT_USAGE;
}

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
    return msg;
}

class ProgressView {
public:
    explicit ProgressView(fs::path path) : path_(std::move(path)), tty_(isatty(STDOUT_FILENO) == 1) {}
    void poll() {
        std::string msg = progress_message(path_);
        if (msg.empty() || msg == last_) return;
        last_ = msg;
        if (tty_)
            std::cout << '\r' << msg << "\x1b[K" << std::flush;  // rewrite the one progress line
        else
            std::cout << msg << '\n' << std::flush;
    }
    void finish() {
        poll();
        if (tty_ && !last_.empty()) std::cout << '\n';
    }

private:
    fs::path path_;
    bool tty_;
    std::string last_;
};

std::string host_message(int status, const RunFiles& run) {
    switch (status) {
        case 1:
        case 2:
            return "the engine library was built for another host (interface code mismatch)";
        case 40:
            return "Names.dat is missing or incomplete in " + run.outdir.string();
        default: {
            std::string m = pilecap_host::status_message_from_log((run.outdir / run.line(10)).string());
            return m.empty() ? "run ended with status " + std::to_string(status) : m;
        }
    }
}

void print_reports(const RunFiles& run) {
    static constexpr struct {
        const char* what;
        int line;
    } REPORTS[] = {{"echo report   ", 6}, {"results report", 7}, {"summary report", 8},
                   {"runtime log   ", 10}, {"status file   ", 11}};
    std::cout << "Reports in " << run.outdir.string() << ":\n";
    for (const auto& r : REPORTS) std::cout << "  " << r.what << "  " << run.line(r.line) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    fs::path input, outdir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc)
            outdir = argv[++i];
        else if (!a.empty() && a[0] != '-' && input.empty())
            input = a;
        else
            return usage();
    }
    if (input.empty()) return usage();
    RunFiles run;
    std::string error;
    if (!pilecap_host::plan_run(input, outdir, run, error)) {
        std::cerr << "pilecap-run: " << error << '\n';
        return EXIT_USAGE;
    }
    std::error_code ec;
    fs::create_directories(run.outdir, ec);
    fs::current_path(run.outdir, ec);
    if (ec || !pilecap_host::write_names(run)) {
        std::cerr << "pilecap-run: cannot write Names.dat in " << run.outdir.string() << '\n';
        return EXIT_USAGE;
    }
    // An old stop request must not stop this run.
    std::ofstream(run.line(18), std::ios::trunc);

    install_interrupt();
    std::atomic<bool> done{false};
    int status = 0;
    std::thread worker([&] {
        status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
        done.store(true);
    });
    ProgressView view(run.line(13));
    bool stop_sent = false;
    while (!done.load()) {
        if (interrupted && !stop_sent) {
            std::ofstream(run.line(18), std::ios::trunc) << "1\n";
            stop_sent = true;
        }
        view.poll();
        std::this_thread::sleep_for(POLL);
    }
    worker.join();
    view.finish();
    std::cout << host_message(status, run) << '\n';
    if (status != 1 && status != 2 && status != 40) print_reports(run);
    return status;
}
