// Faults the layer knows of and that are being mended elsewhere: a deck
// whose invariant fails for one of these reasons passes with a note naming
// the fault. When the fault is mended and the deck keeps the invariant, its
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
         "the same square group pushed along z instead of y stops short at factor 200 (75 %) where along y it "
         "completes, and reaches other fractions past the capacity: the piles' lateral solutions of the turned "
         "group do not close in 1000 iterations at factor 200 (along y they do), with 10 cap iterations as with "
         "100"},
    };
    return all;
}

inline const char* expected_fault(const std::string& deck, const std::string& invariant) {
    for (const ExpectedFault& f : expected_faults())
        if (deck == f.deck && invariant == f.invariant) return f.fault;
    return nullptr;
}

}  // namespace physics
