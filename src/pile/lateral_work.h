// Work arrays of one solve of a laterally loaded pile, shared by the
// iteration and the results along the pile. A 3D pile bends in two planes
// (y and z), a 2D pile in plane y only; plane z is then neither solved nor
// read (its deflections stay zero). One instance per thread, reused from
// call to call; every call zeroes the pile's slots of the arrays it reads
// before it writes them, and writes the others over every slot it reads
// (lateral_pile.cpp, zero_slots).
#pragma once

#include <cstdint>
#include <span>

#include "model/single_precision.h"
#include "pile/lateral_fd.h"
#include "pile/layers.h"

namespace pilecap::pile {

// Displacements and capacities at or below this magnitude are not divided by
// in the results (a single-precision 1e-14).
inline constexpr double RESULT_GUARD = f32(1e-14f);

// a / b, or 0 where a section gives no value to divide by.
inline double ratio_or_zero(double a, double b) { return b == 0.0 ? 0.0 : a / b; }

struct LateralWork {
    int planes = 2;   // 2: 3D pile (planes y and z); 1: 2D pile (plane y)
    bool user_pile = false;  // soil resistance from the pile's own user p-y set
    int n = 0;        // increments
    double h = 0.0;   // increment length
    std::int32_t p = 0;  // property set
    bool soil_movement = false;
    FdPlane plane_y, plane_z;
    SlotArray EI_y, EI_z;      // stiffness of the next solve
    SlotArray EI2_y, EI2_z;    // secant stiffness of the last deflections
    SlotArray Q, Es;
    SlotArray w_y, w_z;        // distributed loads
    SlotArray f_y, f_z;        // load terms
    SlotArray prev_y, prev_z;  // deflections before the last solve
    SlotArray axial_disp, axial_force;
    SlotFlags flag_y, flag_z;
    // Node order, node j at [j] (j = 0..n).
    double s_y[MAX_NODES], s_z[MAX_NODES];  // soil movement
    double p_node[MAX_NODES];               // soil resistance of the last p-y evaluation
    double r[MAX_NODES], es_node[MAX_NODES];
    // Slot-order copies for the user p-y curves (node j in slot j + 4).
    SlotArray r_slot, p_slot;
    // Results along the pile.
    SlotArray theta_y, theta_z, m_y, m_z, V_y, V_z, p_y, p_z;
    // Stiffness pass: the spring of node j where it does not deflect.
    double small_spring[MAX_NODES];
};

// Distributions along the converged pile (slopes, moments EI y'', shears,
// soil reactions) and the head outputs of its planes (plane z: 0 in 2D).
// With `whole` false (a solve whose distributions nobody reads) only what
// the head outputs take: the soil reactions and the head moments.
void lateral_distributions(LateralWork& w, bool whole, double& shear_y, double& shear_z, double& moment_y,
                           double& moment_z);

// Final pass of pile i over P planes: pile-top results (head shears of the
// planes, head displacement and to_structure as LLPSOLVE takes them), the
// packed record and the distribution and envelope tables.
template <int P>
void lateral_final_pass(std::int32_t i, const LateralWork& w, double axial_force, double torque,
                        std::span<const double, P> shear, std::span<const double, 3 * P> head_disp_local,
                        std::span<const double, 9 * P * P> to_structure);

// Stiffness pass of pile i over P planes: EquivalentSpringResults (the
// springs and stiffness of plane z and the torsional stiffness in 3D only).
template <int P>
void lateral_stiffness_pass(std::int32_t i, const LateralWork& w, double axial_force, double torque,
                            std::span<const double, 3 * P> head_disp_local);

extern template void lateral_final_pass<1>(std::int32_t, const LateralWork&, double, double,
                                           std::span<const double, 1>, std::span<const double, 3>,
                                           std::span<const double, 9>);
extern template void lateral_final_pass<2>(std::int32_t, const LateralWork&, double, double,
                                           std::span<const double, 2>, std::span<const double, 6>,
                                           std::span<const double, 36>);
extern template void lateral_stiffness_pass<1>(std::int32_t, const LateralWork&, double, double,
                                               std::span<const double, 3>);
extern template void lateral_stiffness_pass<2>(std::int32_t, const LateralWork&, double, double,
                                               std::span<const double, 6>);

// Zeroes the current-analysis rows of pile i for the pass kind (1: pile-top
// results and distributions; 2: equivalent springs): a pile that failed
// shows no values of an earlier solve.
void lateral_clear_results(std::int32_t i, std::int32_t pass_kind);

}  // namespace pilecap::pile
