// Results of a converged load step of the plate program: displacements and
// reactions of every node, stress resultants at every Gauss point with
// their extremes, and the step-data block of nodal displacements and
// smoothed stress resultants; and the final pass of the piles at the
// converged displacements.
#pragma once

#include <cstdint>
#include <vector>

#include "fecap/plate_model.h"
#include "fecap/stiffness_assembly.h"
#include "model/pile_job.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// SLABDISPWR: the step heading, the total displacements (ASDIS) and the
// reactions (nodal_rhs) of every node on the plate listing.
void SLABDISPWR(const PlateModel& m, const PlateSolution& s);

// SLABSTRESWR: the eight stress resultants (membrane forces, moments,
// shear forces) at every Gauss point from the element's stress record and
// ASDIS, per element on the listing, their maxima and minima over the
// plate with the element label and Gauss point of each, and on the step
// file (its header at step 1) the step's block: per node its label, its
// displacements and the Gauss-point values smoothed to it with weights of
// the inverse square distance (kept in s.stress_sums).
void SLABSTRESWR(const PlateModel& m, PlateSolution& s, const std::vector<StressRecord>& stresses);

// SLABPILEFIN: evaluates every located pile once more at the plate
// displacement of its point (ASDIS through the point's PilePoint: the
// mean over the elements that hold the point, the in-plane rotation in
// place of the drilling freedom, turned into group axes) through the pile seam's response, when pile_coupling > 0; the
// forces are not kept. The job says what the piles' evaluation is for (the
// reported final pass stores and reports the piles).
//   status  the first non-zero run status of the piles in pile order, or
//           ST_PLATE_NEGATIVE_AREA at a pile's point
void SLABPILEFIN(const PileJob& job, const PlateModel& m, const PlateSolution& s, std::int32_t& status);

}  // namespace pilecap::fecap
