// Banner, file-name header and date stamp at the head of the reports.
#include "input/report_heads.h"

#include <atomic>
#include <ctime>

#include "model/run_status.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "input/layers.h"

namespace pilecap::input {

namespace {

// Null selects the system clock. set_date_source stores here and local_date_time reads it for
// DATETIMEWR, so a replaced source changes the stamp on the reports and nothing else in their
// heads.
std::atomic<DateSource> date_source{nullptr};

LocalDateTime system_date_time() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);  // reentrant: no shared static buffer
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1, which is the
    // month range MONTHNAME expects.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Drops trailing blanks only. The result is a view into the argument, so the string behind it must
// outlive the write that uses it.
std::string_view trimmed(std::string_view s) {
    std::size_t n = s.find_last_not_of(' ');
    // A text of blanks only has no last character to keep and gives an empty view.
    return n == std::string_view::npos ? std::string_view() : s.substr(0, n + 1);
}

const std::string& banner(int k) { return io::file_banner(k); }

// substr stops at the end of a shorter text, so width is an upper limit and nothing is padded.
std::string cut(std::string_view s, std::size_t width) { return std::string(s.substr(0, width)); }

}  // namespace

void set_date_source(DateSource source) { date_source.store(source); }

LocalDateTime local_date_time() {
    // One load serves both the test and the call, so a null stored in between cannot be called.
    DateSource f = date_source.load();
    return f ? f() : system_date_time();
}

// path: a file path as "Names.dat" gives it (trailing blanks already dropped).
// The directory is everything up to and including the last '/', the
// extension the name's text from its last point on.
PathParts PATHSPLIT(std::string_view path) {
    PathParts p;
    std::size_t slash = path.find_last_of('/');
    std::string_view dir = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The point is sought in the file part alone, so one in a directory name does not count:
    // "/runs/a.b/cap.dat" gives "/runs/a.b/", "cap" and ".dat".
    std::size_t dot = file.find_last_of('.');
    std::string_view stem = dot == std::string_view::npos ? file : file.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : file.substr(dot);
    p.directory = cut(dir, 256);
    p.name = cut(stem, 256);
    // The six characters include the point, so ".results" becomes ".resul".
    p.extension = cut(ext, 6);
    return p;
}

std::string_view MONTHNAME(int month) {
    static constexpr std::string_view NAMES[12] = {"January", "February", "March",     "April",
                                                   "May",     "June",     "July",      "August",
                                                   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? NAMES[month - 1] : std::string_view();
}

void BANNERWR(int unit) {
    // The closing slash ends the ruled line, and the empty record after it becomes a blank line.
    io::write(unit, "(5X,73('='),/)");
    // The text goes out with its padding, because A12 right-justifies a shorter text and a trimmed
    // one would shift to the right.
    io::write(unit, "(20X,'Program : ',A12,/)", {banner(1)});
    io::write(unit, "(20X,'Release : ',A12,/)", {banner(4)});
    io::write(unit, "(20X,'Analysis of groups of piles joined by a pile cap')");
    io::write(unit, "(20X,'with nonlinear soil resistance along every pile',/)");
    io::write(unit, "(5X,73('='),/,/)");
}

void SHORTBANNERWR(int unit) {
    io::write(unit, "(/,10X,'Program : ',A12,/)", {banner(1)});
}

void HOSTTEXTWR(int unit) {
    io::write(unit, "(5X,'Run described by the host program:',/)");
    // A without a width takes the text's full length, so the padding is trimmed here to keep it
    // out of the report.
    io::write(unit, "(5X,A)", {trimmed(banner(2))});
    io::write(unit, "(5X,A)", {trimmed(banner(3))});
    io::write_line(unit, "");
}

void FILEHEADERWR(int unit) {
    PathParts in = PATHSPLIT(file_path(L_INPUT_DATA));
    io::write(unit, "(5X,A,A,A)", {"Path to file locations      : ", trimmed(in.drive), trimmed(in.directory)});
    io::write(unit, "(5X,A,A,A)", {"Name of input data file     : ", trimmed(in.name), trimmed(in.extension)});
    static constexpr struct {
        const char* label;
        int line;
    } OUTPUTS[] = {
        {"Name of output echo file    : ", L_ECHO_REPORT},
        {"Name of output results file : ", L_RESULTS_REPORT},
        {"Name of output summary file : ", L_SUMMARY_REPORT},
        {"Name of plot output file    : ", L_PLOT_FILE},
        {"Name of runtime file        : ", L_RUNTIME_LOG},
    };
    for (const auto& o : OUTPUTS) {
        PathParts p = PATHSPLIT(file_path(o.line));
        // The directory is left out here; only the input file's directory is printed.
        io::write(unit, "(5X,A,A,A)", {o.label, trimmed(p.name), trimmed(p.extension)});
    }
    io::write(unit, "(/)");
}

// Reads the date and time once and writes the same block on the five files.
void DATETIMEWR() {
    const LocalDateTime t = local_date_time();
    static constexpr int UNITS[] = {U_RUNTIME_LOG, U_RESULTS_PLOT, U_RESULTS_REPORT, U_SUMMARY_REPORT,
                                    U_ECHO_REPORT};
    for (int unit : UNITS) {
        io::write(unit, "(5X,73('-'),/,26X,'Time and Date of Analysis',/,5X,73('-'),/)");
        // I2.2 keeps a leading zero, so five past nine prints as 09:05:00.
        io::write(unit, "(15X,'Date:  ',A,' ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
                  {MONTHNAME(t.month), t.day, t.year, t.hour, t.minute, t.second});
    }
}

// status: run-status cell; set to ST_STARTUP_FILE when a head line could not
// be written on one of the five files.
void REPORTHEADS(std::int32_t& status) {
    BANNERWR(U_SUMMARY_REPORT);
    SHORTBANNERWR(U_RUNTIME_LOG);
    io::flush(U_RUNTIME_LOG);
    for (int unit : {U_RESULTS_REPORT, U_RESULTS_PLOT, U_ECHO_REPORT}) {
        BANNERWR(unit);
        HOSTTEXTWR(unit);
        FILEHEADERWR(unit);
    }
    DATETIMEWR();
    io::write_line(U_RESULTS_PLOT, "");
    // Failures are looked up only after every head has been attempted. The first failed unit in
    // this order supplies the status detail, and later ones are not reported.
    for (int unit : {U_SUMMARY_REPORT, U_RUNTIME_LOG, U_RESULTS_REPORT, U_RESULTS_PLOT, U_ECHO_REPORT}) {
        if (io::write_failed(unit)) {
            status = ST_STARTUP_FILE;
            add_status_detail(write_failed_detail(unit));
            return;
        }
    }
}

}  // namespace pilecap::input
