// The pieces of the input echo, called in report order by the echo stage
// (run/input_echo_stage). Each writes on the echo report; the pile table, the
// property sets and the soil profile they print are built before the echo
// (model/).
#pragma once

#include <cstdint>
#include "echo/layers.h"

namespace pilecap::echo {

// Report head: title, analysis type, option lines and unit system.
void ECHOHEAD();
// Pile-cap table (written only for an embedded cap or given cap dimensions),
// with the cap width as read (plan_width_zz).
void TABLEB();
// Pile-group table, from the pile table.
void TABLED();
// Warns on the results report and the log of every pile whose ground (head
// plus stick-up) is not the top of the soil, with both depths.
void GROUNDWARN();
// Pile properties, cross sections and the property sets, then the segment
// faults of the property sets: any sets the status to ST_INPUT_INVALID (a
// section or segment that would give an undefined property along the pile).
void TABLEE(std::int32_t& status);
// Description block of cross section s (1-based position in the input).
void SECTIONDESCWR(int s);

// Writes TABLE F (soil layers, their properties at top and bottom, the values
// the program estimates and the note block) on the echo report. Run status
// in/out: a soil lookup beyond its curve during an estimate stops the table
// with that status.
void TABLEF(std::int32_t& status);

// TABLEJ(status): when the input asks for nonlinear bending stiffness,
// echoes the user sets of MomentCurvature; copies the moment-curvature report
// of the generated sets. The characteristic-point index outside its curve
// that the builder recorded sets ST_INPUT_CAPACITY instead.
void TABLEJ(std::int32_t& status);

// TABLES J1 (reduction factors along depth), J2 (global soil movement) and K
// (group reduction factors, as computed before the echo), each when the
// input asks for it.
void TABLEJK();

// The echo before the curve tables: head, pile cap, loads, pile groups, pile
// properties and soil data, in this order; returns at once when the status
// is not 0 on entry, and stops after the first table that sets it.
void INPUTTABLESWR(std::int32_t& status);
// The echo after the curve tables: the moment-curvature sets (TABLEJ), then
// TABLEJK unless TABLEJ set the status; returns at once when the status is
// not 0 on entry.
void DEPTHTABLESWR(std::int32_t& status);

}  // namespace pilecap::echo
