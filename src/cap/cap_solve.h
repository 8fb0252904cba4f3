// The 2D and 3D group solvers as the analysis driver calls them.
#pragma once

#include <cstdint>

#include "model/cap_load.h"
#include "cap/layers.h"

namespace pilecap::cap {

// Analysis kinds of the group solvers.
enum AnalysisKind : std::int32_t { KIND_LOAD_CASE = 0, KIND_COMBINATION = 1 };

// CAPSOLVE (3D) and CAPSOLVE2D: the rigid-cap analysis of one load case or
// combination under `applied` (2D: Fx, Fy, Mz in places 1 to 3).
//   kind        in   KIND_LOAD_CASE or KIND_COMBINATION
//   print_cell  -    the driver's p-y print flag; 3D: not used; 2D: out,
//                    := the run's p-y print switch, which is then cleared
//   status      io   run-status cell; 4 on a stop request; the solver
//                    returns at once when a routine it calls sets it
//   load_out    out  load at the origin of a pushover or target-deflection
//                    point (untouched otherwise)
//   disp_out    out  cap displacement at the origin of such a point
//   applied     3D io: the load at the origin; out: the load at the origin
//                    of the state reached (the applied load times the load
//                    factor reached); 2D in only
//   point_loads, displacements, location, dof_kinds  in: the specified cap
//                    conditions, used for a load case that has them; the 3D
//                    solver leaves displacements multiplied by the load
//                    factor reached, the 2D one uses them unscaled
// Writes the case-status line, the reports and the envelopes; advances
// CaseControl.series_counter; in a stiffness point sets computed_disp and
// target_state of the estimation state.
void CAPSOLVE(std::int32_t kind, std::int32_t print_cell, std::int32_t& status, CapVector& load_out,
              CapVector& disp_out, CapVector& applied, const CapVector& point_loads, CapVector& displacements,
              const CapVector& location, const DofKinds& dof_kinds);
void CAPSOLVE2D(std::int32_t kind, std::int32_t& print_cell, std::int32_t& status, CapVector& load_out,
                CapVector& disp_out, const CapVector& applied, const CapVector& point_loads,
                const CapVector& displacements, const CapVector& location, const DofKinds& dof_kinds);

}  // namespace pilecap::cap
