// Frontal solution of the plate equations of one equilibrium iteration.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fecap/plate_model.h"
#include "fecap/plate_state.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// SLABFRONT(m, s, reached, status)
//   m        the model: element_nodes (marked with the negative number at
//            each node's last appearance during the call, restored before
//            it returns), the restraints fixed_nodes, fixed_codes (0 free,
//            1 prescribed, 2 free with the reaction reported as value x
//            displacement) and fixed_values, front_capacity
//   s        in: element_matrices (NEVAB x NEVAB per element, row by row:
//            (r, c) at (e - 1) NEVAB^2 + (r - 1) NEVAB + c - 1; the
//            whole matrix enters: the piles' difference tangents are not
//            symmetric, and the correction is the Newton step of the
//            tangent as assembled) and element_rhs;
//            out: DSDIS, the correction of every variable some element
//            names (others are left alone), and nodal_rhs: the reaction of
//            every prescribed variable, value x displacement for code 2,
//            the restraint value for the other DOFs of restrained nodes,
//            0 elsewhere. Global variable of DOF d of node n: 6 (n - 1) + d.
//   reached  NDOFN x NPOIN total displacement already reached (ASDIS +
//            TSDIS) or nullptr for none: a prescribed variable's correction
//            is its value less the value reached, so that the total stays
//            at the value over the iterations
//   status   ST_PLATE_ZERO_PIVOT when a pivot is exactly 0 or not a number
//            (after the message with the variable and the pivot on the
//            listing); ST_PLATE_FRONT_FULL when a variable finds no free
//            front slot. DSDIS is then incomplete.
// Variables are assembled element by element into the front (a square,
// row by row: the equation of each front variable whole) and eliminated
// after the element of their node's last appearance, without pivoting
// (each on its own diagonal, in element order, so the result does not
// depend on the number of threads); the eliminated equations (their rows)
// are kept in elimination order (in memory up to
// front_store_memory coefficients, beyond that on an anonymous scratch
// file) and back-substituted in reverse order. Negative pivots are
// accepted; a free variable whose pivot is negligible against the largest
// diagonal term of its kind (translations, rotations) is a singular model
// (ST_PLATE_ZERO_PIVOT, with a detail line). A scratch file that cannot be
// written or read back gives ST_PLATE_FRONT_FULL with a detail line.
void SLABFRONT(PlateModel& m, PlateSolution& s, const double* reached, std::int32_t& status);

}  // namespace pilecap::fecap
