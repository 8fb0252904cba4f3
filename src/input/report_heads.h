// Opening lines of the reports: the banner around the host's banner texts,
// the file-name header and the date-and-time block of the analysis.
//
// How the input stage uses them: first thing in INPUTREAD, call
//     REPORTHEADS(status);  if (status != 0) return;
// which writes, in order, the full banner on the summary report, the short
// banner on the runtime log, banner + host text block + file-name header on
// the results report, the results plot file and the echo report, then
// DATETIMEWR, then one empty line on the results plot file. The single
// routines are exported as well for a caller that needs one piece.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include "input/layers.h"

namespace pilecap::input {

// Local date and time of the analysis.
struct LocalDateTime {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Source of the local date and time; nullptr restores the system clock.
// Tests install a fixed date. Set it only while no run is in progress.
using DateSource = LocalDateTime (*)();
void set_date_source(DateSource source);
LocalDateTime local_date_time();

// A path split into its parts, each cut at its width: drive (3, always empty
// on this platform), directory with its leading and trailing separator (256),
// file name (256) and extension with its point (6).
struct PathParts {
    std::string drive, directory, name, extension;
};
PathParts PATHSPLIT(std::string_view path);

// English name of month 1..12 ("January" .. "December"); "" outside.
std::string_view MONTHNAME(int month);

void BANNERWR(int unit);       // full banner
void SHORTBANNERWR(int unit);  // short banner (runtime log)
void HOSTTEXTWR(int unit);     // banner texts 2 and 3 of the host
void FILEHEADERWR(int unit);   // input path and the names of the main output files
void DATETIMEWR();             // date and time block on the five report files
// REPORTHEADS: every head on its files, in the order told at the top of this
// header; status := ST_STARTUP_FILE when a write on one of the five files
// failed, else unchanged.
void REPORTHEADS(std::int32_t& status);

}  // namespace pilecap::input
