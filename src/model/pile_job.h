// What an evaluation of the piles is for, handed by the group solver to every
// pile it evaluates, as an argument: the pile response, the lateral solve,
// the axial and torsional heads and the p-y evaluation read it, none of them
// a global mode. The printed and exported p-y curves take one of their own.
#pragma once

#include <cstdint>
#include "model/layers.h"

namespace pilecap::model {

// The kinds of pass over the piles.
enum PassKind : std::int32_t {
    PASS_ITERATION = 0,  // piles only return forces and stiffness
    PASS_FINAL = 1,      // converged: piles store results, report, update envelopes
    PASS_STIFFNESS = 2,  // final pass of a stiffness-estimation point: also equivalent springs
};

// One evaluation's purpose, built by the caller of the group sums and passed
// down by const reference.
struct PileJob {
    PassKind pass = PASS_ITERATION;
    // The axial and torsional heads queue and count their warnings (bearing,
    // pull-out, torsion) on the open pile-warning file.
    bool record_warnings = false;
    // How the p-y evaluations treat the print list: 0 while the analysis
    // solves (whole curves are not produced then); the print switch of the
    // input while the requested curves are printed after the analyses, 1
    // while the curves are exported.
    std::int32_t py_print_mode = 0;
    // While whole curves are produced: 1 their points are stored for the
    // curve-data file, 0 they are printed.
    std::int32_t store_points = 0;
    // The p-y evaluation is of the embedded cap's member (which takes the cap
    // width and no user curves).
    bool cap_member = false;
    // Factor applied to every nodal value of the global soil movement.
    double move_scale = 1.0;
    // Lateral movement of the embedded cap relative to the soil at the cap
    // level at which a pile's own user p-y curves give the cap-level
    // resistance (the group solver's last evaluation of the cap's load).
    double cap_move = 0.0;
    // The cap iterations alternated between two states or carried a
    // component past zero (cap/alternation.h): a head
    // component nearer zero than its difference step takes a step of its
    // own size (see pile::stiffness_steps).
    bool tight_steps = false;
};

// A solver's iteration: forces and stiffness only, no warnings recorded.
constexpr PileJob ITERATION_JOB{};

}  // namespace pilecap::model
