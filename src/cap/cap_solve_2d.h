// Working values of one call of the 2D group solver, shared by its stepping
// loop, its outcome and its listings; the embedded cap as an equivalent
// lateral load in 2D; loads and displacements given at a point other than
// the origin in 2D.
//
// 2D vectors are (X vertical, Y horizontal, rotation) and (vertical force,
// horizontal force, moment) at the cap origin; 3 x 3 matrices column by
// column, (i, j) at [(j - 1) * 3 + (i - 1)]; the 6 x 6 system of a point of
// definition likewise with 6 rows.
#pragma once

#include <array>
#include <cstdint>

#include "cap/cap_solve_work.h"
#include "model/cap_load.h"
#include "cap/layers.h"

namespace pilecap::cap {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<double, 9>;
using Vec6 = std::array<double, 6>;
using Mat6 = std::array<double, 36>;

struct CapSolveWork2D {
    std::int32_t mode = 0;          // 0 load case, 1 load combination
    bool point_conditions = false;  // a load case with cap conditions at a point
    Vec3 load{};                    // total cap load at the origin, as given
    Vec3 step_load{};               // load times the load factor of the iteration
    Vec3 u{};                       // trial cap displacement
    Vec3 u_step{};                  // displacement at the start of the step
    Vec3 f{};                       // pile resultant less the cap resistance at u
    Vec3 cap_force{};               // resistance of the embedded cap at u
    Vec3 r{};                       // unbalanced force step_load - f
    Vec3 du{};                      // increment of the latest iteration
    Vec3 du_step{};                 // sum of the increments of the step
    Mat3 k{};                       // tangent stiffness at u
    Mat3 k_last{};                  // k as assembled in the latest iteration, before symmetrising
    Mat3 cap_k{};                   // difference quotients of the cap resistance
    double tcur = 0.0, dtcur = 0.0, t_converged = 0.0;
    std::int32_t step = 0;
    std::int32_t iteration = 0;
    std::int32_t outcome = OUTCOME_NO_STEP;
    double h = 0.0, h_r = 0.0;      // difference steps: translations, rotation
    bool tight_steps = false;       // steps near zero of their component's size (after an alternation)
    double cap_force_y = 0.0;       // horizontal force of the embedded cap (table)
    double cap_lever = 0.0;         // position of the cap's resultant (table)
    IterationNorms norms{};
    // Point of definition: given displacements (unscaled), point, flags.
    Vec3 point_disp{};
    double point_x = 0.0, point_y = 0.0;
    std::array<std::int32_t, 3> dof_flags{};
    Mat6 pod_system{};              // the 6 x 6 system as built
    Vec6 pod_solution{}, pod_rhs{}, pod_companion{};
    Vec6 pod_step_sum{};            // 1-3 sums over the step, 4-6 the latest
    Vec6 pod_total{};               // 1-3 sums over the call, failed steps included, 4-6 the latest
};

// The equivalent lateral load of an embedded cap in 2D at a horizontal cap
// displacement u_y, from the mean ground coordinate G and the mean
// cap-level resistance Q of the piles, the reference level x_b and the cap
// thickness t; `resists` is false when the cap option gives no load.
//   force       (0, -R_s, M_s): subtracted from the pile resultant
//   signed_r    R_s, the signed horizontal force (table value)
//   lever       position of the resultant below the reference (table value)
struct EmbeddedLoad2D {
    Vec3 force{};
    double signed_r = 0.0;
    double lever = 0.0;
};
EmbeddedLoad2D embedded_cap_load_2d(double G, double Q, double x_b, double t, bool resists, double u_y);

// One iteration's solve with the conditions at the point (w.du and the
// point vectors) through the point-of-definition kernels with n = 3
// (cap_point.h); false when the 6 x 6 system is singular.
bool point_increment_2d(CapSolveWork2D& w);

// Rows of the cap iteration dump.
void dump_stiffness_2d(const CapSolveWork2D& w);
void dump_point_system_2d(const CapSolveWork2D& w);
void dump_increment_2d(const CapSolveWork2D& w);

// The outcome of the 2D stepping: warnings, case-status line, cap tables and
// final pass, from u, step_load, t_converged, the step and iteration
// counters, outcome, fail_code, k_last and the cap table values.
void cap_outcome_2d(CapSolveWork2D& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                    const CapVector& load, const CapVector& point_load, const CapVector& point_disp,
                    const CapVector& point_xy, const DofKinds& dof_flags);

}  // namespace pilecap::cap
