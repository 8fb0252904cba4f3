// Response and head stiffness of one pile of a 3D group.
#include "pile/pile_response.h"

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
#include "model/units.h"
#include "pile/layers.h"

namespace pilecap::pile {

namespace {

// Step constants (single-precision literals held in double).
constexpr double STEP_T_INCHES = f32(1e-7f);  // converted exactly for SI
constexpr double STEP_R = STEP_T_INCHES * f32(0.0001f);
constexpr double STEP_R_SMALL = 9.999999640722308e-14;
constexpr double STEP_REDUCTION = f32(0.0001f);
constexpr double SMALL_ROTATION_INCREMENT = 9.999999864239723e-10;

}  // namespace

void stiffness_steps(std::int32_t units_system, std::int32_t method, std::int32_t iteration, const double* d,
                     double& h_t, double& h_r) {
    h_t = length_from_inches(STEP_T_INCHES, units_system);
    h_r = STEP_R;
    if (method == 1) return;
    if (iteration <= 2) {
        h_t *= STEP_REDUCTION;
        return;
    }
    const double td = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    const double rd = std::sqrt(d[3] * d[3] + d[4] * d[4] + d[5] * d[5]);
    if (100.0 * h_t > td) h_t *= STEP_REDUCTION;
    h_r = rd < SMALL_ROTATION_INCREMENT ? STEP_R_SMALL : STEP_R;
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
    if (status != 0) return;
    const double shear_y = shear[0], shear_z = shear[1], moment_y = moment[0], moment_z = moment[1];

    const double m = pile_table.n_in_group(i);
    const double f[6] = {-m * N, -m * shear_y, -m * shear_z, -m * torque, m * moment_z, -m * moment_y};
    MAT6MUL(forces, R, f, 1);
}

void PILESTIFF(const PileJob& job, std::int32_t i, double* K, const double* head_disp, const double* step_disp,
               std::int32_t iteration, std::int32_t method, std::int32_t& status) {
    double h_t = 0.0, h_r = 0.0;
    stiffness_steps(run_control.units_system, method, iteration, step_disp, h_t, h_r);
    const double step[6] = {h_t, h_t, h_t, h_r, h_r, h_r};
    double copy[6];
    for (int c = 0; c < 6; ++c) copy[c] = head_disp[c];
    double plus[6][6], minus[6][6];
    for (int j = 0; j < 6; ++j) {
        copy[j] = head_disp[j] + step[j];
        PILERESP(job, i, plus[j], copy, status);
        copy[j] = head_disp[j];
    }
    for (int j = 0; j < 6; ++j) {
        copy[j] = head_disp[j] - step[j];
        PILERESP(job, i, minus[j], copy, status);
        copy[j] = head_disp[j];
    }
    for (int j = 0; j < 6; ++j)
        for (int r = 0; r < 6; ++r) K[j * 6 + r] = (plus[j][r] - minus[j][r]) / step[j] * 0.5;
}

}  // namespace pilecap::pile
