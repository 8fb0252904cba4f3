// Reader of the fixed-format plate model deck (the PlateDeck, open on unit
// U_PLATE_DECK): title, two control records, then the element, node,
// restraint and material records and the optional load and spring blocks,
// each echoed on the plate listing. Every record after the title is read in
// free format: a record may continue on the next line, and values beyond
// those it needs are ignored.
#pragma once

#include <cstdint>

#include "fecap/plate_model.h"
#include "fecap/shell_element.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// Reads the title ("(12A6)", 72 characters) and writes it as the first
// record of the listing, reads the two control records, sets the fixed
// counts and creates the tables of the model.
//   status  ST_PLATE_DECK_READ when a record cannot be read, holds a number
//           that is not finite or is missing; ST_INPUT_CAPACITY when a count
//           exceeds its capacity (no table is created then)
void read_plate_controls(PlateModel& m, std::int32_t& status);

// SLABINPUT: reads deck records 4 to 16 into the model's tables, echoes
// them on the listing, runs CHECK1 after the echo of the controls, locates
// the concentrated loads, concentrated springs and pile points in the mesh
// (their point tables then hold natural coordinates), sets the Gauss rule
// in w and runs CHECK2 last. A load or spring point that no element holds
// gets a warning line and is left out; a pile point that no element holds
// ends the analysis.
//   status  ST_PLATE_DECK_READ (a record cannot be read or the deck ends
//           early), ST_INPUT_CAPACITY (an element, node, material, element
//           side or degree-of-freedom number outside its table),
//           ST_PLATE_DECK_CHECK (a check fails, a pile point lies outside
//           the mesh); each after its diagnosis. The tables are never
//           written outside their extents.
void SLABINPUT(PlateModel& m, ElementWork& w, std::int32_t& status);

}  // namespace pilecap::fecap
