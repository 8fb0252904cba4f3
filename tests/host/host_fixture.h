// Runs of the built host program pilecap-run in temporary folders: start
// it with arguments in a folder, with its standard output and error caught
// in files, and decks made from the test decks.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "run/run_fixture.h"

namespace hosttest {

namespace fs = std::filesystem;
using runtest::read_file;
using runtest::write_file;

// Exit codes that pilecap-run documents in its --help and the README.
constexpr int EXIT_STOPPED = 4;
constexpr int EXIT_READ_ERROR = 42;
constexpr int EXIT_INCOMPLETE = 60;
constexpr int EXIT_OUTCOMES_UNKNOWN = 61;
constexpr int EXIT_USAGE = 64;
constexpr int EXIT_OVER_DECK = 65;
constexpr int EXIT_NO_INPUT = 66;
constexpr int EXIT_BUSY = 75;
constexpr int EXIT_ABANDONED = 130;

inline std::string host_exe() { return PILECAP_HOST_EXE; }

struct HostResult {
    int code = -1;  // exit status, or -1 when the host did not exit normally
    std::string out;
    std::string err;
};

// One started host: its process and the files that catch its output.
class Host {
public:
    // Starts pilecap-run with `args` in folder `dir`; standard input is
    // /dev/null, standard output and error go to files beside `dir`.
    // With `ignore_interrupt`, the host starts with SIGINT ignored, as a
    // background job of a script does.
    Host(const fs::path& dir, const std::vector<std::string>& args, bool ignore_interrupt = false)
        : Host(dir, args, ignore_interrupt ? std::vector<int>{SIGINT} : std::vector<int>{}) {}

    // Starts pilecap-run with the signals `ignored` ignored, as nohup or a
    // script's background job leaves them, and, when `file_size_limit` is
    // not negative, with that limit in bytes on the files it writes (ulimit -f).
    // `environment` ("NAME=value") replaces or adds those variables of the
    // environment the host starts with, whatever this program inherited.
    Host(const fs::path& dir, const std::vector<std::string>& args, const std::vector<int>& ignored,
         long long file_size_limit = -1, const std::vector<std::string>& environment = {}) {
        static int counter = 0;
        const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(counter++);
        out_ = fs::temp_directory_path() / ("pilecap-host-out-" + tag);
        err_ = fs::temp_directory_path() / ("pilecap-host-err-" + tag);
        std::vector<std::string> argv_text{host_exe()};
        argv_text.insert(argv_text.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argv_text) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string exe = host_exe();
        std::vector<std::string> env_text;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string v(*e);
            bool replaced = false;
            for (const std::string& set : environment)
                replaced = replaced || v.compare(0, set.find('=') + 1, set, 0, set.find('=') + 1) == 0;
            if (!replaced) env_text.push_back(v);
        }
        env_text.insert(env_text.end(), environment.begin(), environment.end());
        std::vector<char*> envp;
        for (std::string& e : env_text) envp.push_back(e.data());
        envp.push_back(nullptr);
        struct sigaction ignore {};
        struct sigaction by_default {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        by_default.sa_handler = SIG_DFL;
        sigemptyset(&by_default.sa_mask);
        sigset_t none;
        sigemptyset(&none);
        pid_ = ::fork();
        if (pid_ == 0) {  // only async-signal-safe calls until exec
            // The host starts as from an interactive shell, whatever this
            // test program inherited (a background job ignores SIGINT, a
            // caller may block signals): every signal unblocked and taken by
            // default, then those of `ignored` ignored.
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            for (int sig = 1; sig < NSIG; ++sig)
                if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &by_default, nullptr);
            for (int sig : ignored) ::sigaction(sig, &ignore, nullptr);
            if (file_size_limit >= 0) {
                const struct rlimit limit {static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(127);
            }
            const int in = ::open("/dev/null", O_RDONLY);
            const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (in < 0 || out < 0 || err < 0 || ::chdir(dir.c_str()) != 0) ::_exit(127);
            ::dup2(in, 0);
            ::dup2(out, 1);
            ::dup2(err, 2);
            ::execve(exe.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host() {
        if (pid_ > 0 && !waited_ && ended_ < 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        fs::remove(out_, ec);
        fs::remove(err_, ec);
    }

    void signal(int sig) const { ::kill(pid_, sig); }
    std::string err_so_far() const { return read_file(err_); }

    // Whether the host has ended, waiting for it at most `limit` (a limit
    // far above any run the tests make: only a host that never ends meets it).
    bool ends_within(std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            const pid_t p = ::waitpid(pid_, &status, WNOHANG);
            if (p == pid_) {
                ended_ = status;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    HostResult wait() {
        int status = ended_;
        if (ended_ < 0) ::waitpid(pid_, &status, 0);
        waited_ = true;
        HostResult r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read_file(out_);
        r.err = read_file(err_);
        return r;
    }

private:
    pid_t pid_ = -1;
    bool waited_ = false;
    int ended_ = -1;  // wait status once ends_within saw the end
    fs::path out_, err_;
};

inline HostResult run_host(const fs::path& dir, const std::vector<std::string>& args) {
    Host h(dir, args);
    return h.wait();
}

// Waits until `done` holds, checking every 10 ms, for at most `limit`.
template <class Done>
bool wait_for(Done done, std::chrono::seconds limit = std::chrono::seconds(120)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

inline bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

inline std::string test_deck(const std::string& name) {
    return read_file(fs::path(PILECAP_TEST_DIR) / "decks" / name);
}

inline std::vector<std::string> text_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t e = text.find('\n', pos);
        if (e == std::string::npos) e = text.size();
        std::string l = text.substr(pos, e - pos);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
        pos = e + 1;
    }
    return lines;
}

// The one-pile deck with its load case repeated `n` times; the cases
// listed in `failing` get no cap iteration beyond the first and no load
// step below the full load, so they end with "NO CONVERGENCE ON PILE CAP".
inline std::string single_pile_cases(int n, const std::vector<int>& failing = {}, const std::string& title = "") {
    const std::vector<std::string> lines = text_lines(test_deck("single_pile_generated_axial.dat"));
    std::size_t head = 0, next = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].rfind("* LOAD CASES", 0) == 0) head = k;
        if (lines[k].rfind("* LOAD COMBINATIONS", 0) == 0) next = k;
    }
    std::string deck;
    for (std::size_t k = 0; k < head; ++k) deck += (k == 0 && !title.empty() ? title : lines[k]) + "\n";
    deck += lines[head] + "\n" + std::to_string(n) + lines[head + 1].substr(1) + "\n";
    for (int c = 1; c <= n; ++c) {
        const bool fails = std::find(failing.begin(), failing.end(), c) != failing.end();
        for (std::size_t k = head + 2; k < next; ++k) {
            std::string l = lines[k];
            if (fails && k == head + 2) l = "1 0 0 1 0 1 100";          // no cap iteration beyond the first
            if (fails && k == head + 3) l = "1.0E-5 1.0E-5 1.0 1.0";    // one step, no halving
            deck += l + "\n";
        }
    }
    for (std::size_t k = next; k < lines.size(); ++k) deck += lines[k] + "\n";
    return deck;
}

// A report without its date-and-time line, which differs from run to run.
inline std::string without_date(const std::string& text) {
    std::string out;
    for (const std::string& l : text_lines(text))
        if (!contains(l, "Date:")) out += l + "\n";
    return out;
}

}  // namespace hosttest
