// Which p-y criterion codes give soil resistance in this build, and the
// refusal of an input whose soil layers use a code that does not.
//
// A layer whose criterion has no resistance would give zero soil reaction
// and the analysis would fail as singular, or worse, complete on piles held
// by nothing. Until a criterion is built its code is refused when the input
// is read. When a criterion lands, its code's entry in
// CRITERION_HAS_RESISTANCE becomes true (and the table goes when all are).
#pragma once

#include <array>
#include <cstdint>
#include "py/layers.h"

namespace pilecap::py {

// Entry c (1..14): true when criterion code c gives soil resistance.
// Entry 0 is unused; codes outside 1..14 are evaluated as soft clay.
inline constexpr std::array<bool, 15> CRITERION_HAS_RESISTANCE = {
    false,  // 0  (unused)
    true,   // 1  soft clay
    true,   // 2  stiff clay with free water
    true,   // 3  stiff clay without free water
    true,   // 4  sand
    false,  // 5  user-defined p-y curves of the layer
    true,   // 6  vuggy limestone
    true,   // 7  silt
    true,   // 8  API sand
    true,   // 9  weak rock
    true,   // 10 stiff clay without free water, with initial k
    true,   // 11 liquefied sand
    true,   // 12 elastic subgrade
    true,   // 13 soft clay with J
    true,   // 14 modified soft clay with k
};

// True when layers of criterion code `code` give soil resistance.
constexpr bool criterion_has_resistance(std::int32_t code) {
    if (code < 1 || code > 14) return true;  // soft clay without a name
    return CRITERION_HAS_RESISTANCE[static_cast<std::size_t>(code)];
}

// Refuses an input whose soil layers use a criterion without resistance:
// status ST_INPUT_INVALID and a line naming the first such layer and its
// code, on the runtime log now and below the end-of-run message. Does
// nothing when the status is already set.
void PYCRITERIACHECK(std::int32_t& status);

}  // namespace pilecap::py
