// Opening of the run: file-name list, start-up files, start message and the
// first stop check.
#include "run/files_open.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "model/run_status.h"
#include "io/file_units.h"
#include "io/progress.h"
#include "io/record_io.h"
#include "run/stages.h"
#include "run/layers.h"

namespace pilecap::run {

namespace {

constexpr const char* NAMES_FILE = "Names.dat";
constexpr std::size_t SHORT_BANNER_WIDTH = 12;

// Why the last system call failed, as " (reason)"; empty when it did not say.
std::string failure_reason(int error) {
    return error != 0 ? " (" + std::string(std::strerror(error)) + ")" : std::string();
}

std::string fixed_width(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

struct StartupFile {
    int unit;
    int line;
    bool buffered;
};

// Opens one start-up file; on failure records the first failing path for the
// run-status message and goes on, so that the runtime log still receives it.
void open_startup(const StartupFile& f, bool& failed) {
    const std::string path = file_path(f.line);
    errno = 0;
    bool ok = !path.empty() && io::open_unknown(f.unit, path, f.buffered);
    if (!ok && !failed) {
        failed = true;
        add_status_detail("    CANNOT OPEN " + path + failure_reason(errno));
    }
}

// The input data file is only read: a mistyped path must not leave a new
// empty file behind.
void open_input(bool& failed) {
    const std::string path = file_path(L_INPUT_DATA);
    errno = 0;
    if (!path.empty() && io::open_read(U_INPUT_DATA, path)) return;
    const int error = errno;
    failed = true;
    add_status_detail("    CANNOT OPEN INPUT DATA FILE " + path + failure_reason(error));
}

// The moment-curvature report is produced outside the engine and only read
// by the echo. An absent one reads as empty and is never created: a file
// the engine made would be taken by every later run for another program's.
void open_moment_curvature(bool& failed) {
    const std::string path = file_path(L_MOMENT_CURVATURE_REPORT);
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(path, ec);
    if (!path.empty() && st.type() == std::filesystem::file_type::not_found) return;
    if (!path.empty() && io::open_read(U_MOMENT_CURVATURE_REPORT, path)) return;
    std::string why = io::open_failure();
    if (st.type() == std::filesystem::file_type::directory) why = failure_reason(EISDIR);
    else if (std::filesystem::exists(st) && !std::filesystem::is_regular_file(st)) why = " (not a regular file)";
    if (!failed) add_status_detail("    CANNOT OPEN " + path + why);
    failed = true;
}

}  // namespace

bool NAMESREAD() {
    if (!io::open_read(U_NAMES_LIST, NAMES_FILE)) return false;
    std::string line;
    for (int k = 1; k <= NAMES_LINES; ++k) {
        if (!io::read_line(U_NAMES_LIST, line).ok()) {
            io::close(U_NAMES_LIST);
            return false;
        }
        if (k <= 4) {
            const bool short_text = k == 1 || k == 4;
            file_names.banner[static_cast<std::size_t>(k - 1)] =
                fixed_width(line, short_text ? SHORT_BANNER_WIDTH : FILE_NAME_WIDTH);
        } else {
            file_names.name[static_cast<std::size_t>(k - 5)] = fixed_width(line, FILE_NAME_WIDTH);
        }
    }
    io::close(U_NAMES_LIST);
    return true;
}

// status: run-status cell. Sets ST_NAMES_MISSING (no file touched),
// ST_STARTUP_FILE (a start-up file cannot be opened; the others are open)
// or ST_STOPPED_BY_USER (stop request found; every file stays open).
void FILESOPEN(std::int32_t& status) {
    if (!NAMESREAD()) {
        status = ST_NAMES_MISSING;
        return;
    }
    bool failed = false;
    open_input(failed);
    static constexpr StartupFile FIRST[] = {
        {U_ECHO_REPORT, L_ECHO_REPORT, false},       {U_RESULTS_REPORT, L_RESULTS_REPORT, true},
        {U_SUMMARY_REPORT, L_SUMMARY_REPORT, false}, {U_PLOT_FILE, L_PLOT_FILE, false},
        {U_RUNTIME_LOG, L_RUNTIME_LOG, false},       {U_STATUS_FILE, L_STATUS_FILE, false},
        {U_RESULTS_PLOT, L_RESULTS_PLOT, true},      {U_LOAD_TRANSFER_REPORT, L_LOAD_TRANSFER_REPORT, false},
    };
    for (const StartupFile& f : FIRST) open_startup(f, failed);
    open_moment_curvature(failed);
    PROGRESSSTART();
    static constexpr StartupFile SECOND[] = {
        {U_CAP_ITERATION_DUMP, L_CAP_ITERATION_DUMP, false},
        {U_AXIAL_DISTRIBUTION, L_AXIAL_DISTRIBUTION, false},
        {U_STIFFNESS_MODEL_DUMP, L_STIFFNESS_MODEL_DUMP, false},
    };
    for (const StartupFile& f : SECOND) open_startup(f, failed);
    // The case summary is a work file of this run: emptied now, so an earlier
    // run's summary is never copied into this run's summary report.
    const std::string summary = file_path(L_CASE_SUMMARY);
    if ((summary.empty() || !io::open_replace(U_CASE_SUMMARY, summary)) && !failed) {
        failed = true;
        add_status_detail("    CANNOT OPEN " + summary + (summary.empty() ? std::string() : io::open_failure()));
    }
    if (failed) {
        status = ST_STARTUP_FILE;
        return;
    }
    if (STOPCHECK()) status = ST_STOPPED_BY_USER;
}

}  // namespace pilecap::run
