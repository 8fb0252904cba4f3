// Listings of the cap solver's stepping on the runtime log and the cap
// iteration dump: the step and iteration lines and the labelled value rows.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "reports/layers.h"

namespace pilecap::reports {

// Displacement norms of one iteration for the convergence test.
struct IterationNorms {
    double inc_dsp = 0.0, inc_rot = 0.0, tot_dsp = 0.0, tot_rot = 0.0;
    double max_dsp = 0.0, max_rot = 0.0, err_dsp = 0.0, err_rot = 0.0;
};

// The line of a step on the runtime log: its number, load factor and load
// factor increment.
void log_step_line(std::int32_t step, double tcur, double dtcur);
// The lines of an iteration on the runtime log: its number, the errors,
// increments and totals of the translations and the rotations, and the
// largest components when the alternative tolerance is on
// (CaseControl.alt_tolerance_mode 1).
void log_iteration_lines(std::int32_t iteration, const IterationNorms& n);
// One labelled row of values on the cap iteration dump.
void dump_row(std::string_view fmt, std::span<const double> v);
// The six increment rows "DDV" to "RV" of either solver (two_d: 3 values
// as E18.10, else 6 as E13.5).
void dump_increment_rows(std::span<const double> du, std::span<const double> r, std::span<const double> du_step,
                         std::span<const double> u, std::span<const double> load, std::span<const double> f,
                         bool two_d);

}  // namespace pilecap::reports
