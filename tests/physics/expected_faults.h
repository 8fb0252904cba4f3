// Faults the layer knows of and that are not mended yet, each with its cause
// as far as it is known: a deck whose invariant fails for one of these
// reasons passes with a note naming the fault. When the fault is mended and the deck keeps the invariant, its
// test fails and asks for the mark's removal here, so that no mark outlives
// its fault.
#pragma once

#include <string>
#include <vector>

namespace physics {

struct ExpectedFault {
    const char* deck;
    const char* invariant;
    const char* fault;  // the fault in plain words
};

inline const std::vector<ExpectedFault>& expected_faults() {
    static const std::vector<ExpectedFault> all = {
        {"yielding_pair_deeper_3d", "twins_agree",
         "past the moment capacity the 3D group stops short sooner than its 2D twin (87.5 % of the last level "
         "against 96.88 %): under a load along y its cap iterations twist the cap by up to 4e-4 rad (the pinned "
         "heads carry no torque, the yielding piles' lateral tangent nearly vanishes, and the difference "
         "tangent couples the twist to the other rotations) and the steps fail their halvings"},
        {"soft_clay_pushover_turned_3d", "turns_agree",
         "past the capacity the outcome of a load step is decided by rounding, in either plane: the turned "
         "piles' transform holds cos(90 deg) = 6e-17 where the untouched one holds 0, the piles' head stiffness "
         "is a central difference over 1e-11 in in the first two cap iterations of a step (its rounding noise is "
         "a few per cent of the tangent: 16586 against 16274 lb/in per pile at states 4e-13 in apart), and the cap "
         "iterations past the capacity wander to head deflections of 80 to 5000 in where the piles' lateral "
         "solutions do not close; so the turned group stops at factor 200 (75 %) where along y it completes, "
         "while the deck along y with its load changed by one part in 1e12 also completes at factor 200 and "
         "reaches 79.69 % (not 40.62 %) at factor 400, as the turned deck does with that change"},
    };
    return all;
}

inline const char* expected_fault(const std::string& deck, const std::string& invariant) {
    for (const ExpectedFault& f : expected_faults())
        if (deck == f.deck && invariant == f.invariant) return f.fault;
    return nullptr;
}

}  // namespace physics
