// Record kernels of the estimation and pushover endings of the group
// solvers, for n cap components (6 in 3D, 3 in 2D). The 3D endings that use
// them are declared in cap_branches.h.
#pragma once

#include <cstdint>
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
// Note of a pushover point whose first step failed, on the summary and
// results reports.
void pushover_failure_note();
// The target test of a target-deflection point at displacement u (n
// components): sets computed_disp; true when the stiffness pass follows
// (target reached, last iteration, or a single run, which is not tested);
// false after the CS_ESTIMATION_COMPLETED line when another iteration follows.
bool target_test(const double* u, std::int32_t n);
// The group stiffness as assembled in the last iteration (n x n, column by
// column), with its heading, on the equivalent stiffness file.
void stiffness_matrix_rows(const double* k, int n);
// Opens the pile results work file; status 44 with a detail line when it
// cannot be opened.
bool open_pile_results(std::int32_t& status);

}  // namespace pilecap::cap
