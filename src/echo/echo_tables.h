// The pieces of the input echo, called in report order by INPUTECHO. Each
// writes on the echo report and builds the derived tables that go with it.
#pragma once

#include <cstdint>

namespace pilecap {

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

}  // namespace pilecap
