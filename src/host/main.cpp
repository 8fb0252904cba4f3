// pilecap-run: runs one analysis of the pilecap engine from the command line.
//
//   pilecap-run [OPTIONS] INPUT      (pilecap-run --help tells the options)
//
// Checks the deck, lays out the run's files in the output folder (refusing
// any layout that would write over the deck), loads the engine library,
// holds the folder against other runs, writes "Names.dat", calls IZORVA on
// a worker thread while it shows the engine's progress, and then tells the
// outcome of every analysis, the run's status message and the reports that
// hold something.
#include <malloc.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <iostream>
#include <string>

#include "abandon.h"
#include "engine_call.h"
#include "engine_library.h"
#include "folder_lock.h"
#include "options.h"
#include "outcomes.h"
#include "own_files.h"
#include "run_files.h"
#include "run_report.h"
#include "status_texts.h"
#include "terminal_text.h"

namespace {

namespace fs = std::filesystem;
using namespace pilecap::host;

int fail(int code, const std::string& message) {
    std::cerr << "pilecap-run: " << escaped(message) << '\n';
    return code;
}

std::string shown(const fs::path& p) { return "\"" + p.string() + "\""; }

// The deck must be a readable regular file before anything is created.
bool deck_usable(const fs::path& deck, std::string& error) {
    std::error_code ec;
    const fs::file_status s = fs::status(deck, ec);
    if (!fs::exists(s)) error = "input deck " + shown(deck) + " does not exist";
    else if (!fs::is_regular_file(s)) error = "input deck " + shown(deck) + " is not a regular file";
    else if (::access(deck.c_str(), R_OK) != 0)
        error = "input deck " + shown(deck) + " cannot be read: " + std::strerror(errno);
    return error.empty();
}

// "Names.dat" gives the engine one path per line, and the engine drops the
// blanks at the end of a line. A deck or folder path holding a line end
// (or any other control byte) would split into lines naming other files,
// and a deck path ending in a blank would name another deck: such a path is
// refused before anything is written.
bool paths_fit_names(const Options& o, std::string& error) {
    std::error_code ec;
    const fs::path deck = fs::absolute(o.input, ec).lexically_normal();
    const fs::path folder = o.outdir.empty() ? deck.parent_path() : fs::absolute(o.outdir, ec).lexically_normal();
    const std::string why = "; \"Names.dat\" gives the engine one path per line: rename or move it";
    if (holds_control_byte(deck.string()))
        error = "the input deck path " + shown(deck) + " holds a control character" + why;
    else if (holds_control_byte(folder.string()))
        error = "the output folder " + shown(folder) + " holds a control character" + why;
    else if (deck.string().back() == ' ')
        error = "the input deck path " + shown(deck) + " ends in a blank, which the engine drops" + why;
    return error.empty();
}

// The refusal of a run that would write `p`, which `why` tells is a link.
std::string refused_link(const fs::path& p, const std::string& why) {
    return "refused: the run would write " + shown(p) + ", which " + (why.empty() ? "is a link" : why) +
           "; no run writes through a link: remove it or give another output folder";
}

// Makes the output folder, holds it and writes "Names.dat"; 0 or an exit code.
int prepare_folder(const RunFiles& run, const Options& o, FolderLock& lock) {
    std::error_code ec;
    fs::create_directories(run.outdir, ec);
    if (!ec && !fs::is_directory(run.outdir, ec) && !ec) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) return fail(EXIT_CANT_CREATE, "cannot make the output folder " + shown(run.outdir) + ": " + ec.message());
    const auto waiting = [&] {
        if (!o.quiet)
            std::cerr << "pilecap-run: waiting for the run that holds " << escaped(shown(run.outdir)) << '\n';
    };
    switch (lock.acquire(run.outdir / NAMES_FILE, !o.no_wait, waiting)) {
        case FolderLock::Result::Held: break;
        case FolderLock::Result::Busy:
            return fail(EXIT_BUSY, "the output folder " + shown(run.outdir) + " is in use by another run");
        case FolderLock::Result::Refused:
            return fail(EXIT_REFUSED, refused_link(run.outdir / NAMES_FILE, link_refusal(run.outdir / NAMES_FILE)));
        case FolderLock::Result::Failed: {
            const int why = errno;
            return fail(EXIT_CANT_CREATE, "cannot open " + shown(run.outdir / NAMES_FILE) + ": " + std::strerror(why));
        }
    }
    fs::current_path(run.outdir, ec);
    if (ec)
        return fail(EXIT_CANT_CREATE, "cannot enter the output folder " + shown(run.outdir) + ": " + ec.message());
    errno = 0;
    if (!write_names(run)) {
        const int why = errno;
        return fail(EXIT_CANT_CREATE, "cannot write " + shown(run.outdir / NAMES_FILE) +
                                          (why != 0 ? std::string(": ") + std::strerror(why) : std::string()));
    }
    return 0;
}

// An abandoned run exits as the signal would have ended it: 128 + its number.
static_assert(EXIT_ABANDONED == 128 + SIGINT);

[[noreturn]] void abandon(const RunFiles& run, bool keep_work_files, int sig) {
    const std::string by = sig == SIGINT ? "second Ctrl-C" : abandoning_signal_name(sig);
    std::cerr << "pilecap-run: " << by << ": run abandoned; the reports in " << escaped(shown(run.outdir))
              << " are incomplete\n";
    std::cout.flush();
    std::cerr.flush();
    // The engine is still running: no static destructors may run under it.
    abandon_run(run, keep_work_files, sig);
}

int run_analysis(const Options& o) {
    std::string error;
    if (!paths_fit_names(o, error)) return fail(EXIT_USAGE, error);
    if (!deck_usable(o.input, error)) return fail(EXIT_NO_INPUT, error);
    RunFiles run;
    if (!plan_run(o.input, o.outdir, run, error)) return fail(EXIT_CANT_CREATE, error);
    if (const fs::path p = path_over_deck(run); !p.empty())
        return fail(EXIT_REFUSED, "refused: the run would write " + shown(p) + ", which is the input deck " +
                                      shown(run.input) + "; rename the deck or give another output folder");
    // Nothing is written yet: a report, a work file or a protocol file in
    // a link's place would have the run write, or empty, the file elsewhere
    // that the link leads to.
    std::string why;
    if (const fs::path p = path_through_link(run, why); !p.empty()) return fail(EXIT_REFUSED, refused_link(p, why));
    const EngineEntry izorva = load_engine(error);
    if (izorva == nullptr) return fail(EXIT_NO_ENGINE, error);
    FolderLock lock;
    if (const int rc = prepare_folder(run, o, lock); rc != 0) return rc;
    const ProgressSettings progress{!o.quiet && (o.progress || isatty(STDOUT_FILENO) == 1),
                                    isatty(STDOUT_FILENO) == 1, o.quiet};
    std::vector<fs::path> outputs = written_paths(run);
    for (const fs::path& p : plate_files_in(run)) outputs.push_back(p);
    const FileTimes before = snapshot(outputs);
    // Reports of an earlier run would otherwise keep their content until
    // this run's first record, and a run that ends before it writes them
    // would leave, and the host tell, the earlier run's results.
    const std::array<bool, N_ROLES> fresh = empty_reports(run);
    const auto is_fresh = [&](int line) { return fresh[static_cast<std::size_t>(line - 5)]; };
    const EngineResult result =
        call_engine(run.path(LINE_PROGRESS), run.path(LINE_STOP_REQUEST), progress, [&](bool written) {
            if (written)
                std::cerr << "pilecap-run: Ctrl-C: the engine stops at its next check; "
                             "a second Ctrl-C abandons the run at once\n";
            else
                std::cerr << "pilecap-run: Ctrl-C: cannot write the stop request "
                          << escaped(shown(run.path(LINE_STOP_REQUEST)))
                          << ", so the engine cannot stop gently; a second Ctrl-C abandons the run at once\n";
        }, izorva);
    if (result.abandoned) abandon(run, o.keep_work_files, result.signal);
    clean_up(run, o.keep_work_files);
    // A status file that is no regular file (a pipe another program reads)
    // or that cannot be read tells nothing: no outcome is told as never
    // started, nor counted.
    const fs::path status_file = run.path(LINE_STATUS_FILE);
    if (const std::string unreadable = status_file_unreadable(status_file); !unreadable.empty()) {
        std::cerr << "pilecap-run: the status file " << escaped(shown(status_file)) << " " << escaped(unreadable)
                  << ": the outcomes of the load cases and combinations are unknown\n";
        if (result.status != 0) print_status(run, result.status, false, o.quiet, is_fresh(LINE_RUNTIME_LOG));
        print_files(run, before, o.keep_work_files, o.quiet);
        return result.status != 0 ? result.status : EXIT_OUTCOMES_UNKNOWN;
    }
    // Only what this run wrote is read: a report that could not be emptied
    // before the call may hold an earlier run's outcomes.
    std::vector<Outcome> outcomes;
    if (is_fresh(LINE_STATUS_FILE)) outcomes = read_outcomes(status_file);
    // Against the deck's own list, so that the analyses a stop or an error
    // kept from starting are told and counted too; a run that ended before
    // any analysis is told by its status message alone.
    if ((!outcomes.empty() || result.status == 0 || result.status == ST_STOPPED_BY_USER) &&
        is_fresh(LINE_ECHO_REPORT))
        outcomes = with_deck_analyses(outcomes, deck_analyses(run.path(LINE_ECHO_REPORT)));
    const bool all = print_outcomes(outcomes, result.status, o.quiet);
    print_status(run, result.status, all, o.quiet, is_fresh(LINE_RUNTIME_LOG));
    print_files(run, before, o.keep_work_files, o.quiet);
    if (result.status != 0) return result.status;
    return all ? 0 : EXIT_INCOMPLETE;
}

}  // namespace

// The engine's pile loops run on an OpenMP thread team. Between two loops
// the idle threads of the team spin for a while by default, which on a
// machine whose cores are shared with other work takes the cores that the
// loops' own threads and the calling thread need (measured: the loops three
// times slower at 8 threads). The runtime reads its wait policy from the
// environment only when it is loaded; the host links no OpenMP and loads
// the engine library, which brings the runtime, only after this has run.
// So when the user has set neither the policy nor the spin count, the
// passive policy (the threads sleep at once) is set here; the user's own
// settings stand.
void prefer_passive_waiting() {
    if (std::getenv("OMP_WAIT_POLICY") != nullptr || std::getenv("GOMP_SPINCOUNT") != nullptr) return;
    setenv("OMP_WAIT_POLICY", "PASSIVE", 0);
}

// Storage the engine frees (report blocks, per-loop tables, files read
// back) is taken again by its next allocations. By default the allocator
// gives large blocks back to the system when they are freed and the top of
// its heaps as it shrinks, so that every later allocation of the kind starts
// on fresh pages, each brought into memory on first touch, and the heaps of
// the threads grow page by page with a system call each time. On a virtual
// machine a page brought in costs some microseconds, which the engine's
// calling thread pays while the loop threads wait for it. So the allocator
// keeps what is freed (up to the largest size it allows for heap blocks),
// and grows its heaps in steps of megabytes, unless the user has tuned it.
void keep_freed_memory() {
    if (std::getenv("GLIBC_TUNABLES") != nullptr) return;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 16 << 20);
}

int main(int argc, char** argv) {
    // A file-size limit (ulimit -f) would end the process at the write that
    // passes it, with no word said; ignored, the write fails instead, and
    // the engine ends the run with the status of a failed write naming the
    // file.
    signal(SIGXFSZ, SIG_IGN);
    prefer_passive_waiting();
    keep_freed_memory();
    Options o;
    std::string error;
    if (!parse_options(argc, argv, o, error)) {
        std::cerr << "pilecap-run: " << escaped(error) << '\n'
                  << usage_line() << "Try 'pilecap-run --help' for more.\n";
        return EXIT_USAGE;
    }
    switch (o.action) {
        case Options::Action::Help: std::cout << help_text(); return 0;
        case Options::Action::Version: std::cout << "pilecap-run " << HOST_VERSION << '\n'; return 0;
        case Options::Action::Run: break;
    }
    const int rc = run_analysis(o);
    // The run's files are closed and its folder released; what the host and
    // the engine library still hold is memory, which the system takes back
    // at once. Ending here, with the output flushed, skips the destructors of
    // static storage, which would free it piece by piece (tens of megabytes
    // after a large group).
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(rc);
}
