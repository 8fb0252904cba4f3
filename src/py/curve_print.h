// The printed p-y curves of the print requests (Table N) and the p-y and
// profile blocks of the curve-data file.
#pragma once

#include <cstdint>
#include "model/pile_job.h"
#include "py/layers.h"

namespace pilecap::py {

// PYCURVEWR(job, status): the curves of the print requests on the echo
// report, each after the reason it is not generated or after its heading,
// with an index on the plot file; job: the print switch of the input as the
// p-y print mode, points printed. Status in/out: handed to the p-y
// evaluation; a criterion that sets it does not stop the report.
void PYCURVEWR(const PileJob& job, std::int32_t& status);
// PROFILEEXP(pile, status): geometry and section block of the pile on the
// curve-data file (status unused; in/out like the status of the other
// curve-data exports, which share one slot shape in the analysis driver).
void PROFILEEXP(std::int32_t pile, std::int32_t& status);
// PYCURVEEXP(job, pile, status): p-y block of the pile on the curve-data
// file; job: p-y print mode 1, points stored.
// Status in/out: handed to the p-y evaluation and not tested, so every node
// is still written.
void PYCURVEEXP(const PileJob& job, std::int32_t pile, std::int32_t& status);

// Moves node 1 of pile i to the vertical coordinate x (node 2 keeps its
// distance) and rewrites the pile's layer map so that in curve output
// exactly the layer below x (the first whose bottom lies deeper) is
// evaluated, on node 1. The node's axial position is not moved: the curves
// take the pile diameter at the head.
void place_curve_node(std::int32_t i, double x);

// PYCURVE in curve output for pile i at its node 1 (scratch arrays of its own).
void curve_at_node1(const PileJob& job, std::int32_t i, std::int32_t& status);

}  // namespace pilecap::py
