// Working values of one call of the group solver, 3D or 2D, shared by its
// stepping loop, its outcome and its diagnostic listings.
//
// A 3D cap has n = 6 displacements at the origin (ux, uy, uz, rx, ry, rz)
// and forces (Fx, Fy, Fz, Mx, My, Mz); a 2D cap n = 3: (X vertical, Y
// horizontal, rotation) and (vertical force, horizontal force, moment).
// Vectors hold their n values first; n x n matrices lie column by column
// with leading dimension n: (i, j) at [(j - 1) n + (i - 1)]; the 2n x 2n
// point-of-definition system likewise with leading dimension 2n.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/cap_load.h"
#include "model/single_precision.h"
#include "reports/cap_listings.h"
#include "cap/line_search.h"
#include "cap/state_acceptance.h"
#include "cap/layers.h"

namespace pilecap::cap {

using CapMatrix = std::array<double, 36>;    // n x n, column by column, leading dimension n
using PointVector = std::array<double, 12>;  // the 2n unknowns of the point-of-definition system
using PointSystem = std::array<double, 144>; // its 2n x 2n matrix

inline constexpr double FULL_LOAD_TOL = 1.0 - 1e-14;  // a load factor this close to 1 is the full load

// How the load stepping ended.
enum StepOutcome : std::int32_t {
    OUTCOME_STOPPED = -1,    // stopped without the full load
    OUTCOME_NO_STEP = 0,     // no step run
    OUTCOME_CONVERGED = 1,   // the last step converged
};

// What the stepping learnt of the group's resistance where a step failed:
// nothing, a peak (the resistance along the step's correction falls back
// and no state along it carries the load) or a plateau (a singular tangent,
// or a resistance along the correction that never reaches the load).
enum class GroupLimit { None, Peak, Plateau };
// How a step's iterations ended where no pile failed and no state was
// refused: out of iterations, no correction lowered the unbalanced load
// (going round at a least unbalance, or along plateaus), or the corrections
// carried the cap far from the step's load.
enum class StepEnding { Limit, NotLowered, Wandered };

struct CapSolveWork {
    int n = 6;                    // cap displacements: 6 (3D) or 3 (2D)
    // The sign of the load in the unbalanced force r = load_sign load - f:
    // -1 in 3D, where f is the force of the piles (and cap) on the cap's
    // supports; +1 in 2D, where f is the resultant that balances the load.
    double load_sign = -1.0;
    std::int32_t mode = 0;        // 0 load case, 1 load combination
    bool point_conditions = false;  // a load case with specified cap conditions
    CapVector point_xyz{};        // point of definition (X, Y, Z); 2D (X, Y, 0)
    DofKinds dof_flags{};         // per degree of freedom: 0 displacement given, else load given
    CapVector point_disp{};       // displacements given at the point: 3D times the load factor, 2D as given
    CapVector load_ref{};         // total load at the origin, as given
    CapVector disp_ref{};         // displacements given at the point, as given
    CapVector step_load{};        // load_ref times the load factor of the iteration
    CapVector u{};                // trial cap displacement at the origin
    CapVector u_step{};           // displacement at the start of the step
    CapVector f{};                // resultant of the pile-head forces (and cap) at u
    double head_forces = 0.0;     // sum over the piles of the size of each head's force at u
    double head_moments = 0.0;    // sum over the piles of the size of each head's moment at u
    CapVector r{};                // unbalanced force
    CapVector du{};               // increment of the latest iteration
    CapVector du_step{};          // sum of the increments of the step
    CapVector du_first{};         // the first correction of the step
    CapVector cap_force{};        // force of the embedded cap
    CapMatrix k{};                // tangent stiffness (3D: inverted in place)
    CapMatrix k_last{};           // stiffness as assembled in the latest iteration
    CapMatrix cap_k{};            // 2D: difference quotients of the embedded cap's resistance
    CapMatrix k_initial{};        // tangent as assembled in the first iteration of the point
    bool have_initial = false;    // k_initial holds a tangent
    bool plateau_tangent = false; // a correction of the step came from a singular tangent with a share of k_initial
    bool flat_correction = false; // the step failed on a correction along which no pile's force changed
    bool plateau_correction = false;  // the latest correction did
    bool stalled = false;         // the step failed going round at a least unbalance
    StepEnding step_ending = StepEnding::Limit;  // how the latest step's iterations ended
    GroupLimit group_limit = GroupLimit::None;  // of the latest step that failed
    double tcur = 0.0;            // load factor of the current step
    double dtcur = 0.0;           // load-factor increment
    double t_converged = 0.0;     // load factor of the last converged step
    std::int32_t step = 0;
    std::int32_t iteration = 0;
    std::int32_t step_iterations = 0;  // iterations of the last accepted step
    std::int32_t outcome = OUTCOME_NO_STEP;
    std::int32_t pure_torsion = 0;
    double h = 0.0, h_r = 0.0;    // 2D difference steps: translations, rotation
    bool tight_steps = false;     // steps near zero of their component's size (cap/alternation.h)
    double cap_lever = 0.0;       // position of the cap's passive resultant
    double cap_force_y = 0.0;     // |Fy| of the cap force (signed for the 2D equivalent lateral load)
    double cap_force_z = 0.0;     // |Fz| of the cap force
    // Point-of-definition system of the latest iteration as built, its
    // solution s (increments 1..n, forces at the point n+1..2n), right-hand
    // side b and companion vector c (the force resultant f in 1..n, the
    // given displacements in n+1..2n); the step sums and totals of s for the
    // dump (3D totals over the accepted steps, 2D over the call, failed
    // steps included).
    PointSystem pod_system{};
    PointVector pod_solution{};
    PointVector pod_rhs{};
    PointVector pod_companion{};
    PointVector pod_step_sum{};
    PointVector pod_total{};
    PointVector pod_saved{};
    // Norms of the latest iteration.
    double inc_dsp = 0.0, inc_rot = 0.0, tot_dsp = 0.0, tot_rot = 0.0;
    double max_dsp = 0.0, max_rot = 0.0, err_dsp = 0.0, err_rot = 0.0;
};

// Convergence of one group (translations or rotations) in an iteration of a
// step: the relative error within the cap tolerance, or an increment or
// total that is practically zero, or the largest component within the
// alternative tolerance when that mode is on. A component nil by symmetry,
// whose relative error has no measure, passes on a relieved step (relieved,
// below) once its increment lies within the pile tolerance.
//
// An increment or total this small is nothing (single-precision 1e-12,
// widened): one bound for the 2D and the 3D cap and the plate, so that a 2D
// deck and its 3D twin, and a rigid cap and its plate twin, end their
// iterations alike. For a translation it is inches, converted into the
// run's length unit. The plate reads it for the norms of its unbalance too.
inline constexpr double NOTHING_MOVED = f32(1e-12f);
bool group_converged(double err, double inc, double tot, double largest,
                     std::int32_t alt_mode, double alt_tol, double cap_tol, double nothing = NOTHING_MOVED);
// Each group (translations, rotations) converged, with the case's tolerances.
std::array<bool, 2> parts_converged(const IterationNorms& n);
// The share of the point's first tangent kept in a singular tangent.
inline constexpr double PLATEAU_SHARE = 1e-2;
// The measures of a state's balance, each as one force: the unbalanced
// force r of the latest evaluation (its force and its moment over the
// cap's lever, root of the sum of squares) and the step's load (its force
// plus its moment over the lever).
double unbalanced_measure(const CapSolveWork& w);
double load_measure(const CapSolveWork& w);
// The unbalanced force and moment of the latest evaluation, free components
// only, as the acceptance test reads them.
Unbalance unbalance_of(const CapSolveWork& w);
// The step's force scale F at the latest evaluation: the larger of the
// step's load (load_measure) and the sum of the piles' head force sizes plus
// their moment sizes over the cap's lever. A step driven by soil movement
// or loads along the piles alone has one: what its piles carry.
double force_scale(const CapSolveWork& w);
// Elimination of the symmetric or unsymmetric n x n k (n = 6 or 3, column
// by column, leading dimension n) on its diagonal, each pivot taken in turn
// as the largest of those left against the largest diagonal term of its
// kind (translations, rotations; scale), so that each keeps the units of its
// diagonal term. It stops at a pivot at or below NEGLIGIBLE_PIVOT of its
// kind (negligible), or where only kinds with no diagonal at all are left.
// relative holds the signed pivots over their kind's scale in the order
// taken, order the movements in that order, done the movements eliminated
// and rest the matrix left after them (the rows of the movements eliminated
// are the rows of the upper factor).
inline constexpr double NEGLIGIBLE_PIVOT = 1e-8;
struct OrderedPivots {
    std::array<double, 6> relative{};
    std::array<int, 6> order{};
    std::array<bool, 6> done{};
    std::array<double, 2> scale{};
    CapMatrix rest{};
    int taken = 0;
    bool negligible = false;
};
OrderedPivots ordered_pivots(const CapMatrix& k, int n);
// The lever that turns a force into a moment, and a translation into a
// rotation: the cap's plan size (its larger side), or where the cap has no
// plan the extent of the pile heads in plan, or where the heads stand at one
// point the width of the first pile's head.
double cap_lever();
// A step whose displacement test is relieved, on every cap: one that has
// run as many iterations as the line search gives a step to beat its
// lowest unbalance (LineSearch::STALL) without passing the relative test,
// or one retried with a smaller increment after a halving. Its total may
// have shrunk so far, or a component nil but for rounding may stay so
// small, that the relative test asks for more than the pile solutions can
// give: they close only within the pile tolerance.
inline bool relieved(int iteration, double increment, double case_increment) {
    return iteration > LineSearch::STALL || increment < case_increment;
}
// The displacement test of a correction, on every cap: each part
// (translations, rotations) passes its own test (converged) or, on a
// relieved step, its increment lies within what the pile tolerance allows
// (translations within it, rotations within it over the lever).
inline bool displacement_passes(const std::array<bool, 2>& converged, bool relieved, double translation,
                                double rotation, double pile_tolerance, double lever) {
    return (converged[0] || (relieved && translation <= pile_tolerance)) &&
           (converged[1] || (relieved && rotation <= pile_tolerance / lever));
}
bool relieved_step(const CapSolveWork& w);
// The relative error of an increment against the step total; with no total
// yet the increment itself.
inline double relative_error(double inc, double tot) { return tot == 0.0 ? inc : inc / tot; }

// Listings of the stepping: progress lines, runtime-log lines, dump rows
// (the lines and rows themselves: reports/cap_listings.h).
enum class ProgressKind { Iteration, StepDone, Finished };
// Progress record of either solver: t is the load factor of the iteration
// (Iteration) or of the converged step (StepDone); two_d keeps the F10.4
// load factor in the DOF record of a stiffness point.
void progress_record(std::int32_t mode, ProgressKind kind, std::int32_t step, double t, std::int32_t iteration,
                     bool two_d);
void cap_progress(const CapSolveWork& w, ProgressKind kind);
void log_step_start(const CapSolveWork& w);
void log_iteration(const CapSolveWork& w);
// The blank row and the iteration number that open an iteration's rows on
// the cap iteration dump.
void dump_iteration_head(std::int32_t iteration);
// The rows "SS" of the stiffness as assembled (k_last), n x n.
void dump_stiffness(const CapSolveWork& w);
// The increment rows of an iteration: those of the point-of-definition
// system when the case gives conditions at a point, else "DDV" to "RV" of
// du, r, du_step, u, step_load and f.
void dump_increment(const CapSolveWork& w);
// Opens the pile-warning work file for one evaluation of all piles (a job
// that records warnings) after setting the global soil movements to the load
// factor tcur; false with a status when the file cannot be opened.
bool begin_warned_evaluation(double tcur, std::int32_t& status);
// Closes it after the evaluation.
void end_warned_evaluation();
// Warning that the stepping stopped, by fail_code (none for a singular
// matrix), or that the last step found only states that are not stable
// (unstable).
void stepping_stopped_warning(bool unstable = false, StepEnding ending = StepEnding::Limit);
// Warning that a step passed a peak of the group's resistance, naming the
// share of the load carried before it (t_before, that of the last converged
// step); on the results report (not while an estimation runs) and the
// runtime log.
void peak_passed_warning(double t_before);
// The ending of a run stopped short at a peak or a plateau of the group's
// resistance: the largest load carried (load factor t) named as such.
void group_limit_warning(GroupLimit limit, double t);
// Warning of a singular stiffness matrix (results report whatever the
// estimation state, runtime log); sets fail_code to PF_ZERO_DETERMINANT.
void singular_matrix_warning();
// False, with a status, when the load increments would never end the stepping.
bool stepping_bounded(std::int32_t& status);

// Pieces of the outcome that the 2D ending shares (analysis_type 2 or 3):
// the summary of the pile warnings queued in the last evaluation of all
// piles with the copies of the records (false with a status when the
// warning file cannot be read back), the group-reduction factor table of
// n = 3 or 6 components, and the partial-load warning with the status line
// of the load reached (that of a target not reached when target_missed).
bool pile_warning_summary(std::int32_t& status, std::int32_t analysis_type);
void group_reduction_table(int n);
void load_reached(double t_converged, bool target_missed = false);
// TABLE L of an analysis point of n = load.size() components (3 or 6) on
// the reports, with the iteration count on the runtime log; folds the cap
// values into the envelope and sets computed_disp of a target point. With
// cap conditions (point not null) load becomes their origin load, moved by
// the given loads, and the point block is printed when the point is not the
// origin.
struct PointConditions;
void table_l(std::span<double> load, std::span<const double> u, std::int32_t iteration,
             const PointConditions* point);

// The outcome of the stepping, 3D (w.n 6) or 2D (w.n 3): warnings,
// case-status line, the endings of estimation, pushover and target points,
// cap tables and final pass. load receives the n components of the load in
// equilibrium at u (2D: the working step_load); with cap conditions the
// displacements given at the point times the load factor reached go to
// point_disp when it is not null (3D).
void cap_outcome(CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                 CapVector& load, const CapVector& point_load, CapVector* point_disp);

// True while a stiffness estimation or a pushover runs: warnings then reach
// the runtime log only.
bool estimation_active();

}  // namespace pilecap::cap
