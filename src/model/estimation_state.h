// Analysis points of the load case in progress: stiffness estimation,
// pushover and the target-deflection iteration.
//
// Rewritten at the start of every load case by the analysis driver; the
// group solvers read the point and target fields and write `computed_disp`
// and `target_state`. The history of (displacement, factor) pairs is sized
// per case from the iteration limit, so it never overflows.
#pragma once

#include <cstdint>

#include <string>

#include "model/input_records.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

constexpr int N_PUSH_KEEP = N_PUSHOVER_FIXED;  // keep flags: six components, distributed load, soil movement
constexpr int MAX_TARGET_ITERATIONS = 1000; // iterations of one target-deflection point the input may ask for

// Kinds of analysis point.
enum PointKind : std::int32_t {
    POINT_TOTAL_LOAD = 0,   // total load, stiffness level or pushover factor
    POINT_FLEXIBILITY = 2,  // one degree of freedom of a flexibility estimation
};

// States of the target-deflection iteration handed to and back from the solver.
enum TargetState : std::int32_t {
    TARGET_FAILED = -1,       // the analysis of the point failed (solver)
    TARGET_DONE = 0,          // target reached or single run finished; before the solve: no target test
    TARGET_LAST = 1,          // the last allowed iteration
    TARGET_MORE = 2,          // more iterations follow this one
    TARGET_SINGLE_NO_TEST = 3, // single run without a target (method 0)
    TARGET_BEST = 4            // the last analysis, at the best factor found, when no
                               // new factor can bring the target nearer
};

struct EstimationState {
    // Points of the case.
    std::int32_t n_points = 1;
    std::int32_t point_index = 0;
    std::int32_t point_kind = POINT_TOTAL_LOAD;
    std::int32_t level_index = 0;
    std::int32_t stiffness_mode = 0;
    // Levels (and parameter block) of a stiffness estimation.
    std::int32_t n_levels = 0;
    Table1<double, MAX_STIFFNESS_LEVELS> levels{};
    // Pushover.
    std::int32_t pushover_flag = 0;
    std::int32_t pushover_count = 0;
    Table1<double, MAX_PUSHOVER_FACTORS> push_factor{};
    Table1<std::int32_t, N_PUSH_KEEP> push_keep{};
    std::int32_t pushover_active = 0;
    // Target-deflection iteration.
    std::int32_t target_mode = 0;
    std::int32_t target_state = 0;
    std::int32_t target_dof = 0;
    double target = 0.0;
    double tolerance_pct = 0.0;
    std::int32_t scale_all = 0;
    double load_factor = 0.0;
    double computed_disp = 0.0;
    // Out: the fraction of the point's load that the solver reached (below 1
    // when the load stepping stopped short); computed_disp belongs to it.
    double factor_reached = 1.0;
    // History of (displacement, factor) pairs in the order of rising factor;
    // sized for the iteration limit of the case plus the carried first pair.
    // history_tried is the factor the analysis of the pair was asked to
    // carry (history_factor is the one it reached: less when its stepping
    // stopped short), so that no factor is tried twice.
    std::int32_t history_count = 0;
    Vec1<double> history_disp;
    Vec1<double> history_factor;
    Vec1<double> history_tried;
    double first_pair_disp = 0.0;
    double first_pair_factor = 0.0;
    // Factors whose analysis stopped short of its load, with or without a
    // converged step: no factor at or beyond one of them (in magnitude, on
    // its side of 0) is proposed again.
    std::int32_t stopped_count = 0;
    Vec1<double> stopped_factor;
    // Analyses of the current point that carried their whole load: while
    // there are none, a failed analysis ends the point; once there are, an
    // analysis that stops short is a trial of the search and never the
    // point's result.
    std::int32_t converged_analyses = 0;
    // The end of the bracket that the last steps of the search kept (the
    // end not replaced by the analysis just run) and for how many steps in
    // a row it has been kept: from two on, the next step halves the bracket.
    double kept_end = 0.0;
    std::int32_t kept_steps = 0;
};

// Sizes the target history for a point that may run `iterations` analyses
// (an iteration limit below 1 counts as 1) after one carried pair; the
// pairs already held are kept.
void size_target_history(EstimationState& e, int iterations);

// Number of load levels m of a stiffness estimation by levels: a parameter
// block of twelve values follows the levels only when there are more than
// twelve values.
int stiffness_level_count(int n_values);

// A stored parameter value as a code or count, truncated toward zero; values
// far outside the integers come back as +-2e9, which no code or count is.
int truncated(double v);

// Checks the analysis points that load case i asks for; false with the reason
// in `why` when they cannot run (estimation and pushover together, a target
// degree of freedom or iteration limit out of range).
bool check_case_points(int i, std::string& why);

}  // namespace pilecap::model
