// The input stages of a run: reading the input data file and converting it
// to internal units.
#pragma once

#include <cstdint>
#include "input/layers.h"

namespace pilecap::input {

// INPUTREAD: writes the report heads (REPORTHEADS), then reads the input data
// file section by section into the input records. Returns at once when
// status is not 0 on entry; else status is 0 after the last section, or
// ST_STARTUP_FILE (a head could not be written), ST_INPUT_READ_ERROR,
// ST_INPUT_CAPACITY or ST_INPUT_INVALID, each with a message for the log.
void INPUTREAD(std::int32_t& status);
// INPUTCONV: converts lengths, soil values per area and volume and section
// dimensions to internal units, each field once, and sets the pile count.
// Returns at once when status is not 0 on entry; a value that is no longer
// finite sets ST_INPUT_INVALID with a message naming section and item.
void INPUTCONV(std::int32_t& status);

}  // namespace pilecap::input
