// The state of the result reports over a run: the print switches of the
// report of the current case or combination, the status of the last pile
// results report and the plastic hinges of the last reported point. One
// struct, renewed whole at the start of every run; each part keeps its plain
// name as a read-only reference into it; only this layer writes, through
// report_state itself (the print switches through set_report_switches).
//
// envelopes.h, whose reports read the switches and set the status, and
// plastic_hinges.h include this header.
#pragma once

#include <cstdint>
#include <vector>

#include "reports/layers.h"

namespace pilecap::reports {

// The hinges of one direction: per pile (1-based) the number of zones and
// the flag of every node j = 1 .. n_increments + 1 (head first), kept
// positive only at the first node of each zone.
struct HingeDirection {
    std::vector<std::int32_t> zones;
    std::vector<std::vector<double>> node;
};

// PileHinges: z direction (hinge_zones, hinge_node) and y direction of the
// last reported point; rewritten for every pile at every point.
struct PileHinges {
    HingeDirection z;
    HingeDirection y;
};

struct ReportState {
    // Print option and print interval of the report of the current load case
    // or combination: the group solvers (and the plate model) set them from
    // CaseControl.print_option and print_every_n through set_report_switches
    // right before they call ENVEWR (0, 0).
    std::int32_t report_print_option = 0;
    std::int32_t report_print_every_n = 0;
    // Run status of the last ENVEWR call: ST_OK, or ST_WORK_FILE when the pile
    // results work file could not be written or read back (a detail line
    // names the file). Callers that hold the run-status cell copy it there.
    std::int32_t report_status = 0;
    PileHinges pile_hinges;
};

inline ReportState report_state{};

// Renews the whole report state (start of a run).
void reset_report_state();

// Sets the print switches of the next pile results report: the group solvers
// and the plate model pass CaseControl.print_option and print_every_n of the
// case or combination they analyse, right before they call the report.
inline void set_report_switches(std::int32_t print_option, std::int32_t print_every_n) {
    report_state.report_print_option = print_option;
    report_state.report_print_every_n = print_every_n;
}

inline const std::int32_t& report_print_option = report_state.report_print_option;
inline const std::int32_t& report_print_every_n = report_state.report_print_every_n;
inline const std::int32_t& report_status = report_state.report_status;
inline const PileHinges& pile_hinges = report_state.pile_hinges;

}  // namespace pilecap::reports
