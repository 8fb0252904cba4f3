// The equivalent springs of every pile on the equivalent stiffness file, one
// block per pile, for the equivalent stiffness at the cap origin to read back.
#pragma once

namespace pilecap {

// 2D: head axial force and axial stiffness, node spacing, then per node its
// distance from the head and its spring.
void EQVSTIFFWR2D();
// 3D: as in 2D with the torsional stiffness after the axial one and the
// spring of the second lateral plane after the first on every node line.
void EQVSTIFFWR();

}  // namespace pilecap
