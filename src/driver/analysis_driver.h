// Pieces of the analysis driver shared by its files: the load-case loop and
// the plain point (analysis_run.cpp), the estimation and pushover points
// (estimation_points.cpp), the combination loop and the closing outputs
// (combinations.cpp).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "model/cap_load.h"
#include "io/record_io.h"
#include "driver/layers.h"

namespace pilecap::driver {

// PUSHTITLEWR: heading of the pushover points on the reports and the log.
void PUSHTITLEWR();

// Checks that the points load case i asks for can be analysed; false with
// the reason in `why` when the case asks for a stiffness estimation and a
// pushover at once, names a target degree of freedom that the analysis does

// The analysis stage: every load case, then every combination.
void ANALYSISRUN(std::int32_t print_flag, std::int32_t& status);

// Work vectors of the analysis point in progress.
struct PointWork {
    int ndof = 6;
    CapVector case_base{};   // base load of the case, without distributed loads (flexibility points)
    CapVector base{};        // base load of the point (ndof components)
    CapVector disp_copy{};   // unscaled specified displacements
    CapVector load_out{};    // cap load at the origin returned by the solver
    CapVector disp_out{};    // cap displacement at the origin returned by the solver
    std::int32_t scratch_open = 0;   // the point work file is open
    int analysed_in_series = 0;      // analyses of the current series that ran
};

inline PointWork work{};

// Renews the driver's state, the work vectors of the point (start of a run).
void reset_driver_state();

// True in a 2D analysis (3 cap components), false in 3D (6).
bool two_d();
// Writes one record on several units.
void write_on(std::initializer_list<int> units, std::string_view fmt, std::initializer_list<io::Item> items = {});
void flush_log();
// Base load from cap_load (2D: places 1, 2, 6) and the copy of the specified displacements.
void take_base_load(CapVector& base);
// cap_load places 1..ndof := v (the applied load of a level).
void set_applied(const CapVector& v);
// Loads of a load-case point: LCRESULT, LCCAPCOND when the case has cap
// conditions, distributed loads with their share at the cap, soil movements.
void assemble_case_loads(int i);
// One group analysis of load case i (kind 0) or combination c (kind 1) under
// cap_load; false when the status is not 0 afterwards (the driver returns).
bool group_analysis(std::int32_t kind, int index, std::int32_t& status);
// Closes the point work file when an estimation point left it open.
void close_point_scratch();

// The plain point of load case i, the p-th and last of the case.
bool total_load_point(int i, int p, std::int32_t& status);
// Headings and files before the points of a stiffness estimation.
// Headings of the case's estimation; the flexibility work file is opened
// empty. False with status ST_WORK_FILE when it cannot be opened.
bool estimation_headings(int i, std::int32_t& status);
// A work file of the estimation that cannot be opened: status
// ST_WORK_FILE with a line naming it and the system's reason, the
// estimation's files closed.
bool work_file_failed(const char* what, int names_line, std::int32_t& status);
// Closes the estimation's work files and the stiffness matrix file; false.
bool close_estimation_files();
// The p-th point of a case when it is not the total-load point.
bool estimation_point(int i, int p, std::int32_t& status);
// Copies the estimation and pushover data of load case i into the
// estimation state and counts its points.
void estimation_from_case(int i);

// Clears the envelopes of the analysis type.
void clear_envelopes();
// Timing block of the analysed case or combination.
void timing_step();
// Envelopes of a series (1 load cases, 2 combinations) when asked for.
void series_envelopes(std::int32_t series);
// The combination loop; false when the driver must return.
bool combination_loop(std::int32_t& status);
// Printed p-y curves and the curve export.
void closing_outputs(std::int32_t print_flag, std::int32_t& status);

}  // namespace pilecap::driver
