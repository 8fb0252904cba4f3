// Foundation stiffness estimation as the analysis driver calls it: headings,
// flexibility tables, the equivalent stiffness matrix at the origin.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/case_state.h"
#include "model/cap_load.h"
#include "stiffness/layers.h"

namespace pilecap::stiffness {

using Matrix6 = std::array<double, 36>;  // 6 x 6, column-major: (i, j) at [(j - 1) * 6 + (i - 1)]

// Heading of a stiffness estimation (method 0: total applied load, else target deflection).
void STFESTHEAD(std::int32_t method, std::int32_t analysis_type);
// Heading of one degree of freedom of a flexibility estimation; skip := 1
// when the base load has no force in it (|force| below 1e-12 in single
// precision), with the notes and one case-status line 5 per level.
//   base_load  in  ndof components (2D: Fx, Fy, Mz)
void STFESTDOF(std::int32_t point_kind, std::int32_t point_index, std::int32_t analysis_type,
               std::int32_t n_levels, std::int32_t ndof, const double* base_load, std::int32_t& skip);
// Load-displacement tables of a flexibility point from the point work file;
// leaves that file closed and scratch_open 0. Does nothing for other points.
// A file that cannot be read back in full sets status ST_WORK_FILE.
void STFESTTABWR(std::int32_t point_kind, std::int32_t point_index, std::int32_t n_levels,
                 std::int32_t analysis_type, std::int32_t ndof, std::int32_t& scratch_open, std::int32_t& status);
// Final flexibility and stiffness tables, before the total-load point; the
// flexibility work file is closed on return.
void STFESTWR(std::int32_t stiffness_print, std::int32_t stiffness_print2, std::int32_t n_levels,
              std::int32_t ndof, std::int32_t six, const double* levels, std::int32_t& status);
// Report of a stiffness point (called by CAPTSTF): levels holds the case's
// levels and parameter block, load and disp 3 (2D) or 6 (3D) values.
void STFESTPTWR(std::int32_t m, std::int32_t dof_dim, std::int32_t point, double factor, double computed,
                double target, const double* levels, const double* load, const double* disp);
// The target line of a stiffness point on one report; dof := the target
// degree of freedom.
void STFESTTGTWR(int unit, std::int32_t m, std::int32_t dof_dim, std::int32_t& dof, double computed, double target,
                 const double* levels);
// Reads the equivalent-spring file back into the equivalent springs;
// status := ST_WORK_FILE when the file is missing, short or malformed.
void EQVSTIFFREAD(std::int32_t& status);
// Pile-head stiffness in pile axes of the beam-on-springs model of a pile:
// 3 x 3 (2D) or 6 x 6 (3D), column by column. status is not used.
// P = 1 in 2D, 2 in 3D.
template <int P>
void PILEKBEAM(std::int32_t pile, std::int32_t axial_force_switch, std::int32_t status,
               std::span<double, 9 * P * P> k_head);
extern template void PILEKBEAM<1>(std::int32_t, std::int32_t, std::int32_t, std::span<double, 9>);
extern template void PILEKBEAM<2>(std::int32_t, std::int32_t, std::int32_t, std::span<double, 36>);
// Equivalent stiffness matrix of the group at the origin for one point.
void CAPTSTF(std::int32_t status, std::int32_t axial_flag, std::int32_t m, std::int32_t point_index, double level,
             const CapVector& cap_load, const CapVector& cap_disp, Matrix6& k_out);

}  // namespace pilecap::stiffness
