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
        // The stiffness pass keeps the small-deflection spring of a plane
        // that does not deflect, and the springs read back keep the larger
        // plane: under a lateral load the 3D matrix is far too stiff.
        {"soft_clay_pile_stiffness_3d", "stiffness_against_load",
         "3D equivalent stiffness ignores the soil's softening under a lateral load"},
        {"soft_clay_pile_stiffness_3d", "twins_agree",
         "3D equivalent stiffness ignores the soil's softening under a lateral load"},
        // The beam model averages EI per element where the solve uses node
        // values: past yield the matrix is too stiff (6 % at 1.2, 19 % at 1.5).
        {"yielding_pair_levels_2d", "stiffness_against_load", "bending stiffness of the beam model past yield"},
        {"yielding_pair_levels_3d", "stiffness_against_load", "bending stiffness of the beam model past yield"},
        // The target iteration keeps a far point as one end of its secant
        // and creeps; at its iteration limit the point still says it
        // completed.
        {"soft_clay_target_creep_2d", "targets_reached", "a target iteration that does not converge says it completed"},
        // A case past the piles' capacity ends the whole run on the small
        // pivot of the plate instead of ending alone.
        {"plate_capacity_3d", "completes_as_declared", "a plate case at the piles' capacity ends the run"},
    };
    return all;
}

inline const char* expected_fault(const std::string& deck, const std::string& invariant) {
    for (const ExpectedFault& f : expected_faults())
        if (deck == f.deck && invariant == f.invariant) return f.fault;
    return nullptr;
}

}  // namespace physics
