// The deflection-independent p-y records of every pile, kept between the
// pile's solves.
//
// The preparation of a pile (depths, diameters, soil lookups, equivalent
// depths, ultimate resistances and curve constants of every node) depends on
// the tables of the run, the pile's property set, the loading of the
// analysis and its number of cycles, whether the embedded-cap member is being evaluated, and the
// equivalent depths already stored for the pile's layers. A group analysis
// solves each pile many times with all of these unchanged (the force
// resultant and every perturbation of the tangent stiffness, iteration after
// iteration), so the records of a silent, successful preparation are kept
// per pile and reused while every one of those inputs is the same. A
// preparation that warned or set the status is never kept: it runs again
// each time, so its warnings and status reach the reports as before.
//
// Each pile's entry is touched only by the thread solving that pile; the
// entries are sized by the actual node count of the pile, and an entry is
// laid out only when its pile's records are first kept, so a run pays for
// the piles it has, not for every pile slot.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "model/pile_nodes.h"
#include "py/py_frame.h"
#include "py/py_state.h"
#include "py/layers.h"

namespace pilecap::py {

// The kept records (PreparedPiles) are part of the p-y state (py_state.h).

// Forgets every pile's records (the start of a run renews them with the
// whole p-y state).
void clear_prepared_piles();

// True, with the records in `out`, when records of pile v.pile prepared with
// property set pset are kept and no input of the preparation has changed.
bool prepared_records(const PyPileView& v, std::int32_t pset, std::span<const PyNodeRecord>& out);

// Keeps the records of a successful, silent preparation of pile v.pile.
void keep_prepared_records(const PyPileView& v, std::int32_t pset, std::span<const PyNodeRecord> records);

}  // namespace pilecap::py
