// The group solver as the analysis driver calls it, for 2D and 3D.
#pragma once

#include <cstdint>

#include "model/cap_load.h"
#include "cap/layers.h"

namespace pilecap::cap {

// Analysis kinds of the group solvers.
enum AnalysisKind : std::int32_t { KIND_LOAD_CASE = 0, KIND_COMBINATION = 1 };

// CAPSOLVE: the rigid-cap analysis of one load case or combination under
// `applied`, over n = 6 cap displacements at the origin (3D) or n = 3 (2D:
// Fx, Fy, Mz in places 1 to 3); the 2D analysis' CAPSOLVE2D is CAPSOLVE
// with n = 3.
//   n           in   6 (3D) or 3 (2D)
//   kind        in   KIND_LOAD_CASE or KIND_COMBINATION
//   print_cell  -    the driver's p-y print flag; 3D: not used; 2D: out,
//                    := 0 (the p-y evaluations of an analysis print no curve)
//   status      io   run-status cell; 4 on a stop request; the solver
//                    returns at once when a routine it calls sets it
//   load_out    out  load at the origin of a pushover or target-deflection
//                    point (untouched otherwise)
//   disp_out    out  cap displacement at the origin of such a point
//   applied     3D io: the load at the origin; out: the load at the origin
//                    of the state reached (the applied load times the load
//                    factor reached); 2D in only
//   point_loads, displacements, location, dof_kinds  in: the specified cap
//                    conditions, used for a load case that has them; 3D
//                    leaves displacements multiplied by the load factor
//                    reached, 2D uses them unscaled and leaves them as given
// Writes the case-status line, the reports and the envelopes; advances
// CaseControl.series_counter; in a stiffness point sets computed_disp and
// target_state of the estimation state.
void CAPSOLVE(int n, std::int32_t kind, std::int32_t& print_cell, std::int32_t& status, CapVector& load_out,
              CapVector& disp_out, CapVector& applied, const CapVector& point_loads, CapVector& displacements,
              const CapVector& location, const DofKinds& dof_kinds);

}  // namespace pilecap::cap
