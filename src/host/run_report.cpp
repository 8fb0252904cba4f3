// The host's account of a finished run.
#include "run_report.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>

#include "status_texts.h"
#include "terminal_text.h"

namespace pilecap::host {

namespace fs = std::filesystem;

namespace {

// Written by this run: new since the snapshot, or rewritten.
bool written_now(const fs::path& p, const FileTimes& before) {
    std::error_code ec;
    const auto t = fs::last_write_time(p, ec);
    if (ec) return false;
    const auto it = before.find(p);
    return it == before.end() || it->second != t;
}

bool holds_something(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec) && fs::file_size(p, ec) > 0 && !ec;
}

// The run's status message: the host's own words for the codes that come
// without a runtime log, else the engine's message at the end of the log
// (when the log is this run's).
std::string host_message(int status, const RunFiles& run, bool log_fresh) {
    switch (status) {
        case 1:
        case 2: return "the engine library was built for another host (interface code mismatch)";
        case ST_NAMES_MISSING: return "Names.dat is missing or incomplete in " + run.outdir.string();
        default: return log_fresh ? status_message_from_log(run.path(LINE_RUNTIME_LOG).string()) : std::string();
    }
}

// What keeps the runtime log from holding the run's message, as far as the
// file itself tells; empty for a regular file that this process may read
// and write (a write to it failed: a full disk, a file-size limit).
std::string log_unusable(const fs::path& log) {
    struct stat st {};
    if (::stat(log.c_str(), &st) != 0) return std::string("cannot be found: ") + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "is a folder";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    if (::access(log.c_str(), W_OK) != 0) return std::string("cannot be written: ") + std::strerror(errno);
    if (::access(log.c_str(), R_OK) != 0) return std::string("cannot be read: ") + std::strerror(errno);
    return {};
}

// Space left to this user on the file system of `folder`, in the largest
// unit that keeps the number at 1 or more; empty when it cannot be found.
std::string free_space(const fs::path& folder) {
    struct statvfs st {};
    if (::statvfs(folder.c_str(), &st) != 0) return {};
    const unsigned long long bytes = static_cast<unsigned long long>(st.f_bavail) * st.f_frsize;
    const char* units[] = {"bytes", "KiB", "MiB", "GiB", "TiB"};
    unsigned long long n = bytes;
    int u = 0;
    while (n >= 1024 && u < 4) {
        n /= 1024;
        ++u;
    }
    return std::to_string(n) + " " + units[u];
}

void list_file(const std::string& name, const std::string& what) {
    std::cout << "  " << escaped(name) << std::string(name.size() < 20 ? 20 - name.size() : 1, ' ') << what << '\n';
}

std::string plate_file_text(const std::string& name) {
    auto ends = [&](const std::string& tail) {
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (name == "zslab.dat") return "file list of the plate model of the flexible cap";
    if (name == "fort.9") return "trace of the plate model's load steps and iterations";
    if (ends("model.dat")) return "plate model deck of the flexible cap, in the plate's axes";
    if (ends("model.key")) return "plate model deck in named blocks, in the group's axes";
    if (ends("listing.txt")) return "plate model listing: deck echo, displacements, reactions, stresses";
    if (ends("steps.txt")) return "plate model step data for plotting";
    if (ends("log.txt")) return "plate model log: load steps and iterations";
    return "file of the flexible cap's plate model";
}

}  // namespace

FileTimes snapshot(const std::vector<fs::path>& files) {
    FileTimes t;
    for (const fs::path& p : files) {
        std::error_code ec;
        const auto time = fs::last_write_time(p, ec);
        if (!ec) t[p] = time;
    }
    return t;
}

void clean_up(const RunFiles& run, bool keep_work_files) {
    std::error_code ec;
    if (!keep_work_files)
        for (const FileRole& r : file_roles())
            if (r.kind == FileKind::Work) fs::remove(run.path(r.line), ec);
}

namespace {

// What the count of the outcome line counts: load cases, load combinations
// or both (the points of a stiffness estimation or pushover are part of
// their case, which completes only when every point does).
std::string counted_analyses(const std::vector<Outcome>& outcomes, int analysed) {
    bool cases = false, combinations = false;
    for (const Outcome& o : outcomes) {
        if (o.kind == Outcome::Kind::NotAnalysed) continue;
        (o.combination ? combinations : cases) = true;
    }
    if (cases && combinations) return "load cases and combinations";
    const std::string noun = combinations ? "load combination" : "load case";
    return analysed == 1 ? noun : noun + "s";
}

}  // namespace

bool print_outcomes(const std::vector<Outcome>& outcomes, int status, bool quiet) {
    const OutcomeCounts n = count_outcomes(outcomes);
    const bool all = n.completed == n.analysed;
    if (quiet) return all;
    for (const Outcome& o : outcomes)
        std::cout << analysis_name(o) << ": " << escaped(outcome_text(o, status == ST_STOPPED_BY_USER)) << '\n';
    if (outcomes.empty()) {
        if (status == 0) std::cout << "no load case or combination to analyse\n";
        return all;
    }
    // Flexible-cap option 2 writes the plate decks of every point and
    // analyses none: nothing failed, and nothing completed.
    if (n.analysed == 0 && n.decks_written > 0)
        std::cout << "plate decks of " << n.decks_written << ' ' << counted_analyses(outcomes, n.decks_written)
                  << " written, not analysed";
    else
        std::cout << n.completed << " of " << n.analysed << ' ' << counted_analyses(outcomes, n.analysed)
                  << " completed";
    if (n.analysed > 0 && n.decks_written > 0)
        std::cout << " (" << n.decks_written << " more with their plate decks written, not analysed)";
    if (n.not_analysed > 0) std::cout << " (" << n.not_analysed << " more marked not to be analysed)";
    std::cout << '\n';
    return all;
}

void print_status(const RunFiles& run, int status, bool all_completed, bool quiet, bool log_fresh) {
    const std::string message = host_message(status, run, log_fresh);
    if (status == 0) {
        if (all_completed) {
            if (!quiet) std::cout << escaped(message.empty() ? "ANALYSIS COMPLETED" : message) << '\n';
        } else {
            std::cerr << "pilecap-run: the run ended, but not every analysis completed (see "
                      << escaped(run.path(LINE_STATUS_FILE).string()) << ")\n";
        }
        return;
    }
    std::cerr << "pilecap-run: the run ended with status " << status << ": " << status_text(status) << '\n';
    const bool from_log = status != 1 && status != 2 && status != ST_NAMES_MISSING;
    const std::string log = run.path(LINE_RUNTIME_LOG).string();
    // When the log cannot hold the message, the file that failed may be the
    // log itself: it is named, with what the host can tell of it.
    const std::string unusable = from_log && message.empty() ? log_unusable(log) : std::string();
    std::string missing = "(the runtime log holds no message)";
    if (from_log && message.empty())
        missing = "(no message: the runtime log " + log + " " +
                  (!unusable.empty() ? unusable : std::string("holds none, so a write to it failed")) + ")";
    std::istringstream lines(message.empty() ? missing : message);
    for (std::string line; std::getline(lines, line);) std::cerr << "  " << escaped(line) << '\n';
    if (from_log && !message.empty())
        std::cerr << "pilecap-run: the message is in " << escaped(log) << '\n';
    // The free space tells a full disk apart; a log that is a folder or
    // read-only is no matter of space.
    if (status_of_a_failed_write(status) && unusable.empty()) {
        std::cerr << "pilecap-run: the output folder " << escaped("\"" + run.outdir.string() + "\"");
        if (const std::string free = free_space(run.outdir); !free.empty()) std::cerr << " has " << free << " free\n";
        else std::cerr << ": its free space cannot be found\n";
    }
}

void print_files(const RunFiles& run, const FileTimes& before, bool keep_work_files, bool quiet) {
    if (quiet) return;
    bool heading = false;
    for (const FileRole& r : file_roles()) {
        const bool listed = r.kind == FileKind::Report || (r.kind == FileKind::Work && keep_work_files);
        const fs::path p = run.path(r.line);
        if (!listed || !holds_something(p) || !written_now(p, before)) continue;
        if (!heading) std::cout << "Reports in " << escaped(run.outdir.string()) << ":\n";
        heading = true;
        list_file(run.line(r.line), r.what);
    }
    // The files of the flexible cap's plate model, where the run wrote them.
    for (const fs::path& p : plate_files_in(run)) {
        if (!holds_something(p) || !written_now(p, before)) continue;
        if (!heading) std::cout << "Reports in " << escaped(run.outdir.string()) << ":\n";
        heading = true;
        list_file(p.filename().string(), plate_file_text(p.filename().string()));
    }
    if (!heading) std::cout << "No report holds anything.\n";
}

}  // namespace pilecap::host
