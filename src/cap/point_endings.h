// Record kernels of the estimation and pushover endings of the group
// solvers, for n cap components (6 in 3D, 3 in 2D). The 3D endings that use
// them are declared in cap_branches.h.
#pragma once

#include <cstdint>
#include "model/pile_job.h"
#include "cap/layers.h"

namespace pilecap::cap {

// Failure records of flexibility level `level` loaded in `dof`: on the point
// work file -level with n + 1 zeros, then -level with n zeros; on the
// flexibility work file level with n values, 1.0 at `dof`, else 0.
void flexibility_failure_rows(int n, std::int32_t level, std::int32_t dof);
// Records of a converged flexibility level: on the point work file the level,
// the force p and u(1..n); then on both work files the level and u / p (u
// itself when p is practically zero).
void flexibility_point_rows(int n, std::int32_t level, double p, const double* u);
// The load factor of the current pushover point; 0 for a point outside
// the factor table.
double pushover_factor();
// Note of a pushover point whose first step failed, on the summary and
// results reports.
void pushover_failure_note();
// The target test of a target-deflection point at displacement u (n
// components) reached at load factor t_reached of the point's load: sets
// computed_disp and factor_reached; true when the stiffness pass follows
// (target reached, last iteration, the analysis at the best factor found, or
// a single run, which is not tested); false after the line "10 ANALYSIS
// COMPLETED" when another iteration follows, whether or not it carried its
// whole load (the part reached goes to the log). A point whose stepping
// stopped short of its load never passes the test: its displacement belongs
// to a smaller load than the one tried. Once the point has an analysis that
// carried its whole load, its last allowed analysis that stops short is
// such a trial too (state 2 again): the driver ends the point with one more
// analysis at the best factor found.
bool target_test(const double* u, std::int32_t n, double t_reached);
// The group stiffness as assembled in the last iteration (n x n, column by
// column), with its heading, on the equivalent stiffness file.
void stiffness_matrix_rows(const double* k, int n);
// Opens the pile results work file; status 44 with a detail line when it
// cannot be opened.
bool open_pile_results(std::int32_t& status);
// A pass of every pile at the cap displacement u (n components) with the
// pile results file open; false, without a
// pass, when the file cannot be opened.
bool pile_results_pass(const PileJob& job, const double* u, int n, std::int32_t& status);
// The load reached in the freedom of a flexibility point: the given load
// (n components) of that freedom times the load factor reached; 0 for a
// freedom outside 1..n.
double flexibility_load(const double* load, int n, double t_converged);
// The endings that come first in either solver: a pile without closure or
// a singular system, and a first load step that failed (each with the
// failure rows of a flexibility point), then a converged flexibility point
// (its rows with the load p reached and u, n components). Writes the
// case-status line; true when the analysis point ends here.
bool leading_point_ending(std::int32_t step, std::int32_t outcome, int n, double p, const double* u);

}  // namespace pilecap::cap
