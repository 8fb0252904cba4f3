// The plate program: reads a plate model deck, applies its loads in steps
// of a load factor with equilibrium iterations, reports every converged
// step and evaluates the piles once more at the end.
#pragma once

#include <cstdint>
#include <string>
#include "model/single_precision.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// Paths of the plate program's files.
struct PlatePaths {
    std::string deck;     // the fixed-format model deck, read
    std::string listing;  // deck echo, diagnoses, results of every converged step
    std::string step;     // step-data post file
    std::string log;      // step and iteration lines, end messages
};

// The plate program's fixed convergence tolerance (single-precision 1e-4,
// widened); the deck's own tolerance is read and not used.
constexpr double PLATE_TOLERANCE = f32(0.0001f);

// How a plate analysis ended.
struct PlateOutcome {
    bool converged_step = false;  // at least one load step converged
    bool completed = false;       // the load steps reached the end of the load
    double load_factor = 0.0;     // load factor of the last converged step
    bool singular = false;        // the last failed step met a zero or negligible pivot (the piles' capacity)
};

// SLABMAIN(paths, status, reported): the plate analysis of the deck. With
// `reported` the analysis is the run's analysis point: its outcome goes to
// the status file (and a partial load to the reports) and the final pass of
// the piles is the pass of the run's results report.
//   status  0 after a normal end and after an end below the minimum
//           increment (which also leaves a warning on the runtime log);
//           a zero or negligible pivot once the first iteration of the
//           first step has passed is the piles' capacity, not an error:
//           the step is retried with half the increment as one that does
//           not converge, and `singular` tells that the last failed step
//           met such a pivot;
//           ST_PLATE_FILE when the deck cannot be opened or an output file
//           cannot be created; ST_PLATE_DECK_READ, ST_INPUT_CAPACITY,
//           ST_PLATE_DECK_CHECK (also for an increment DT or a minimum
//           increment DTMIN that is not positive, and, with `reported`,
//           for more pile springs than the run has piles) from the deck;
//           ST_PLATE_NEGATIVE_AREA, ST_PLATE_ZERO_PIVOT (in the first
//           iteration of the first step, on the piles' initial springs:
//           the plate is not held), ST_PLATE_FRONT_FULL from the
//           iterations, or a pile's run status. A concentrated
//           load point in no element leaves the deck unanalysed: with
//           `reported` the point's error (status 0), else
//           ST_PLATE_DECK_CHECK. Every file of the
//           plate program except the debug trace is closed on return.
PlateOutcome SLABMAIN(const PlatePaths& paths, std::int32_t& status, bool reported = false);

}  // namespace pilecap::fecap
