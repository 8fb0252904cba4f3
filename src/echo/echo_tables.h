// The pieces of the input echo, called in report order by INPUTECHO. Each
// writes on the echo report and builds the derived tables that go with it.
#pragma once

#include <cstdint>
#include "echo/layers.h"

namespace pilecap::echo {

// Lays out the tables with one column per pile row 1..piles: the pile nodes
// and their layer map, the laid-on soil movement, the per-pile state of the
// p-y evaluation and the pile-head results; every value 0. INPUTECHO calls it
// first, before anything writes those tables, with the pile-group rows read
// and the embedded-cap member.
void size_pile_tables(int piles);
// Report head: title, analysis type, option lines and unit system.
void ECHOHEAD();
// Pile-cap table (written only for an embedded cap or given cap dimensions),
// then the cap width that the embedded-cap routines use.
void TABLEB();
// Pile-group table: fills the pile table, seeds the group factors, stores the
// exact pi and appends the cap member row.
void TABLED();
// Pile properties, cross sections and the property sets (with the cap
// member's set). Sets the status to ST_INPUT_INVALID for a section or segment
// that would give an undefined property along the pile.
void TABLEE(std::int32_t& status);
// Description block of cross section s (1-based position in the input).
void SECTIONDESCWR(int s);

// Builds SoilLayers and SoilProfile from the soil layers of the input (values
// already in internal units), keeping only the columns the criterion of each
// layer uses, and sets the embedded cap member's stick-up from the ground
// surface. Run status in/out: a layer count above the table capacity sets
// ST_INPUT_CAPACITY and builds nothing.
void SOILTABLES(std::int32_t& status);

// Writes TABLE F (soil layers, their properties at top and bottom, the values
// the program estimates and the note block) on the echo report. Run status
// in/out: a soil lookup beyond its curve during an estimate stops the table
// with that status.
void TABLEF(std::int32_t& status);

// TABLEJ(status): builds MomentCurvature and, when the input asks for
// nonlinear bending stiffness, echoes the user sets; copies the moment-
// curvature report of the generated sets. A characteristic-point index
// outside its curve sets ST_INPUT_CAPACITY.
void TABLEJ(std::int32_t& status);

// TABLES J1 (reduction factors along depth), J2 (global soil movement) and K
// (group reduction factors), each when the input asks for it; TABLE K gives
// GroupFactors their first computed values and, in 3D, combines the y and z
// factors by the direction of the load of case 1 or of the defined movement.
void TABLEJK();

// The echo stage: writes the echo report and builds the derived tables.
void INPUTECHO(std::int32_t& status);

}  // namespace pilecap::echo
