// Response and head stiffness of one pile of a 3D group.
#include "pile/pile_response.h"

#include <algorithm>
#include <cmath>

#include "model/pile_table.h"
#include "model/input_records.h"
#include "pile/axial_head.h"
#include "pile/lateral_pile.h"
#include "model/pile_nodes.h"
#include "pile/torsion_head.h"
#include "model/pile_transform.h"
#include "model/run_codes.h"
#include "model/single_precision.h"
#include "model/small_linalg.h"
#include "model/solver_state.h"
#include "pile/layers.h"

namespace pilecap::pile {

// The translation step comes from the length of the translation vector and the rotation step from
// that of the rotation vector, so components of one kind share a step. In inch units a translation
// of length 2 gives 2e-5, above the floor of 1e-5. In SI a length of 0.005 gives 5e-8, so the
// floor of about 2.54e-7 holds.
void stiffness_steps(std::int32_t units_system, const double* state, bool tight, double* step) {
    const double translation = std::sqrt(state[0] * state[0] + state[1] * state[1] + state[2] * state[2]);
    const double rotation = std::sqrt(state[3] * state[3] + state[4] * state[4] + state[5] * state[5]);
    const double floor_t = units_system == UNITS_SI ? DIFFERENCE_STEP_M : DIFFERENCE_STEP_IN;
    const double h_t = std::max(floor_t, DIFFERENCE_STEP_RELATIVE * translation);
    const double h_r = std::max(DIFFERENCE_STEP_RAD, DIFFERENCE_STEP_RELATIVE * rotation);
    for (int j = 0; j < 6; ++j) {
        const double h = j < 3 ? h_t : h_r, size = std::fabs(state[j]);
        // With h = 1e-5, a component of 4e-6 is stepped by 4e-6 and a component of 0 by 1e-11. The
        // lower bound keeps the step above zero, which PILESTIFF needs because it divides by it.
        step[j] = !tight || size >= h ? h : std::max(size, ROUNDING * h);
    }
}

void PILERESP(const PileJob& job, std::int32_t i, double* forces, const double* head_disp, std::int32_t& status) {
    for (int c = 0; c < 6; ++c) forces[c] = 0.0;
    double T[36], Tt[36], R[36], Rt[36];
    PILETRANSF<2>(i, T, Tt, R, Rt);  // R: pile axes to global, Rt: global to pile axes
    double v[6];
    MAT6MUL(v, Rt, head_disp, 1);

    double axial_move[HEAD_NODE_SLOTS], axial_force[HEAD_NODE_SLOTS];
    double N = 0.0;
    AXIALRESP<2>(job, i, N, v, axial_move, axial_force, status);
    // The factor goes on after the axial solution and before the lateral one, so LLPSOLVE and the
    // head force both work with the factored N.
    N *= pile_table.axial_load_factor(i);

    double torque = 0.0;
    TORSRESP(job, i, torque, v);
    // The warnings of a pinned head's curve stay queued.
    if (!head_transmits_torque(i)) torque = 0.0;

    PILENODES<2>(i, status);

    // Head outputs of a solve that does not close stay 0.
    const double y_head[2] = {v[1], v[2]}, theta[2] = {-v[5], v[4]};
    double shear[2] = {0.0, 0.0}, moment[2] = {0.0, 0.0};
    LLPSOLVE<2>(job, i, y_head, theta, N, torque, shear, moment, status, v, R, axial_move, axial_force);
    // The zeros set on entry are what the caller gets here.
    if (status != 0) return;
    const double shear_y = shear[0], shear_z = shear[1], moment_y = moment[0], moment_z = moment[1];

    const double m = pile_table.n_in_group(i);
    // One solved pile stands for m piles: with m = 3 and N = 100 the axial term is -300. The
    // moment of plane z goes to the slot about y and that of plane y to the slot about z, the same
    // crossing as in theta.
    const double f[6] = {-m * N, -m * shear_y, -m * shear_z, -m * torque, m * moment_z, -m * moment_y};
    MAT6MUL(forces, R, f, 1);
}

void PILESTIFF(const PileJob& job, std::int32_t i, double* K, const double* head_disp, std::int32_t& status) {
    double step[6];
    stiffness_steps(run_control.units_system, head_disp, job.tight_steps, step);
    double copy[6];
    for (int c = 0; c < 6; ++c) copy[c] = head_disp[c];
    double plus[6][6], minus[6][6];
    std::int32_t plus_failed[6], minus_failed[6];
    for (int j = 0; j < 6; ++j) {
        copy[j] = head_disp[j] + step[j];
        plus_failed[j] = step_failure_in([&] { PILERESP(job, i, plus[j], copy, status); });
        // Restored from head_disp, not by taking the step off again, so no rounding carries over
        // into the next column's state.
        copy[j] = head_disp[j];
    }
    for (int j = 0; j < 6; ++j) {
        copy[j] = head_disp[j] - step[j];
        minus_failed[j] = step_failure_in([&] { PILERESP(job, i, minus[j], copy, status); });
        copy[j] = head_disp[j];
    }
    // A side whose solution failed: the quotient from the other side and the
    // state itself, evaluated once where a column needs it.
    double at[6] = {};
    bool have_at = false;
    std::int32_t at_failed = PF_NONE;
    for (int j = 0; j < 6; ++j) {
        if (plus_failed[j] == PF_NONE && minus_failed[j] == PF_NONE) {
            // A force of 10.2 on the plus side and 9.8 on the minus side over a step of 0.001
            // gives 0.4 / 0.001 * 0.5 = 200.
            for (int r = 0; r < 6; ++r) K[j * 6 + r] = (plus[j][r] - minus[j][r]) / step[j] * 0.5;
            continue;
        }
        if (!have_at) at_failed = step_failure_in([&] { PILERESP(job, i, at, head_disp, status); });
        have_at = true;
        // A one-sided quotient needs the force at the state itself. If that evaluation failed, a
        // side that did evaluate is of no use, so both are marked failed: the column becomes 0 and
        // this code is the one stored.
        if (at_failed != PF_NONE) plus_failed[j] = minus_failed[j] = at_failed;
        for (int r = 0; r < 6; ++r)
            K[j * 6 + r] = one_sided_quotient(plus[j][r], minus[j][r], at[r], step[j], plus_failed[j] == PF_NONE,
                                              minus_failed[j] == PF_NONE);
        // Neither side evaluates: the failure stands and fails the step.
        if (plus_failed[j] != PF_NONE && minus_failed[j] != PF_NONE) store_fail_code(plus_failed[j]);
    }
}

}  // namespace pilecap::pile
