// End of every run: message of the run status, timing of the whole run, the
// stop note, the copy of the case summary into the summary report and the
// closing of the run's files.
#include "run/run_end.h"

#include "driver/timing_lines.h"

#include <cstdio>
#include <string>

#include "model/run_status_state.h"
#include "model/run_timing.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "run/stages.h"
#include "io/writers.h"
#include "run/layers.h"

namespace pilecap::run {

namespace {


constexpr int SUMMARY_LINE_WIDTH = 120;


// Message of the status on the runtime log (steps 1 to 3 of the end).
void status_message_wr(std::int32_t status) {
    const int u = U_RUNTIME_LOG;
    io::write_free(u, {"    "});
    const StatusMessage m = status_message(status);
    if (m.error_header) io::write_free(u, {"    * ERROR IN ANALYSIS *"});
    if (m.lines.empty()) io::write_free(u, {"    ", status, ", UNKNOWN CODE"});
    for (std::string_view line : m.lines) io::write_free(u, {line});
    for (const std::string& line : status_details) io::write_free(u, {line});
    io::flush(u);
}

// Appends the case summary collected during the analysis to the summary
// report, each line without its trailing blanks and ended by one blank.
void summary_copy() {
    const int u = U_SUMMARY_REPORT;
    io::write(u, "(/,/,/,/,17X,'*****',5X,'SUMMARY FOR LOAD CASES AND COMBINATIONS ',5X,'*****')");
    const std::string path = file_path(L_CASE_SUMMARY);
    // Without its path (no file list) or without the summary report there is
    // nothing to copy into: no file is created.
    if (path.empty() || !io::is_open(u)) return;
    // Opened with the status "unknown": an absent file is created, empty
    // (never through a link); one that cannot be read back copies nothing.
    if (!io::open_read_unknown(U_CASE_SUMMARY, path)) return;
    // The summary report is closed right after the copy: its lines go to
    // the file together rather than one write each.
    io::hold_records(u);
    std::string line;
    while (io::read_line(U_CASE_SUMMARY, line).ok()) {
        if (line.size() > SUMMARY_LINE_WIDTH) line.resize(SUMMARY_LINE_WIDTH);
        std::int32_t n = 1;
        LASTNONBLANK(line, n);
        std::string_view text = std::string_view(line).substr(0, static_cast<std::size_t>(n));
        // A blank or empty line copies as its first character, a blank.
        io::write(u, "(A,\\)", {text.empty() ? std::string_view(" ") : text});
        LINEENDWR(u);
    }
}

}  // namespace

void LASTNONBLANK(std::string_view line, std::int32_t& n) {
    std::size_t k = line.find_last_not_of(' ');
    n = k == std::string_view::npos ? 1 : static_cast<std::int32_t>(k + 1);
}


// status: the run-status cell. Writes the end of the run on the files that
// are open and closes every file of the run. The reports and work files are
// closed before the runtime log is written: a file that could not be
// written, flushed or closed (a full disk) sets the status first
// (WRITECHECK), so the log and the entry function report it. A failure of
// the runtime log itself sets the status after the log is closed.
void RUNEND(std::int32_t& status) {
    if (status == ST_STOPPED_BY_USER) {
        for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
            io::write_free(u, {"     "});
            io::write_free(u, {"     *** ANALYSIS STOPPED BY USER ***"});
        }
    }
    io::close(U_CASE_SUMMARY);
    summary_copy();
    static constexpr int CLOSE_ORDER[] = {
        U_INPUT_DATA,         U_RESULTS_REPORT,     U_ECHO_REPORT,        U_SUMMARY_REPORT,
        U_PLOT_FILE,          U_STATUS_FILE,        U_RESULTS_PLOT,
        U_FLEXIBILITY_SCRATCH, U_LOAD_TRANSFER_REPORT, U_CAP_ITERATION_DUMP, U_AXIAL_DISTRIBUTION,
        U_CURVE_DATA,         U_STIFFNESS_MODEL_DUMP, U_CASE_SUMMARY,      U_MOMENT_CURVATURE_REPORT,
    };
    for (int u : CLOSE_ORDER) io::close(u);
    // A stage that ended on an error may have left a work file open; the
    // next run in this process must find every unit closed.
    for (int u = 0; u < io::MAX_UNITS; ++u)
        if (u != U_RUNTIME_LOG) io::close(u);
    io::flush(U_RUNTIME_LOG);
    WRITECHECK(status);

    status_message_wr(status);
    std::int32_t whole_run = 1;
    TIMINGWR(whole_run);
    io::close(U_RUNTIME_LOG);
    WRITECHECK(status);
}

}  // namespace pilecap::run
