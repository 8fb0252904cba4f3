// Force resultant of a 2D pile group at the cap origin, summed over the piles
// in the parallel pile loop.
#include <array>
#include <vector>

#include <omp.h>

#include "cap/group_sums.h"
#include "model/input_foundation.h"
#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/pile_transform.h"
#include "model/run_timing.h"
#include "model/small_linalg.h"
#include "model/solver_state.h"
#include "parallel/pile_loop.h"
#include "pile/axial_head.h"
#include "pile/lateral_pile.h"
#include "cap/layers.h"

namespace pilecap::cap {

void pile_head_response_2d(std::int32_t i, const double* d, const double* T, double* force, std::int32_t& status) {
    double axial_move[HEAD_NODE_SLOTS], axial_force[HEAD_NODE_SLOTS];
    double N = 0.0;
    AXIALRESP<1>(i, N, std::span<const double, 3>(d, 3), axial_move, axial_force, status);
    N *= pile_table.axial_load_factor(i);
    PILENODES<1>(i, status);
    // The kernel's fixed head holds the slope at minus its rotation argument;
    // the 2D head rotation is the slope itself.
    const double y_head[1] = {d[1]}, theta[1] = {-d[2]};
    double V[1] = {0.0}, M[1] = {0.0};
    LLPSOLVE<1>(i, y_head, theta, N, 0.0, V, M, status, std::span<const double, 3>(d, 3),
                std::span<const double, 9>(T, 9), axial_move, axial_force);
    force[0] = N;
    force[1] = V[0];
    force[2] = M[0];
}

void FVEC2D(double* R, const double* u, std::int32_t& status) {
    for (int k = 0; k < 3; ++k) R[k] = 0.0;
    const std::array<double, 3> uc{u[0], u[1], u[2]};
    const std::int32_t n = n_piles;
    if (n < 1) return;
    set_pile_loop_threads(n);
    const double t0 = omp_get_wtime();
    const PileResponse2DFn response = pile_response_2d_seam;
    std::vector<std::int32_t> codes;
    const std::vector<double> slots =
        pile_loop(n, 3, status, codes, [&](std::int32_t i, double* slot, std::int32_t& st) {
            // T R: pile-axes forces to the origin; its transpose takes the cap
            // displacement to the head in pile axes.
            double T[9], Rm[9], Tt[9], Rt[9], TR[9];
            PILETRANSF<1>(i, T, Tt, Rm, Rt);
            MAT3MUL(TR, T, Rm, 3);
            double d[3];
            for (int c = 0; c < 3; ++c) d[c] = TR[3 * c] * uc[0] + TR[3 * c + 1] * uc[1] + TR[3 * c + 2] * uc[2];
            double f[3] = {0.0, 0.0, 0.0};
            response(i, d, TR, f, st);
            const double m = pile_table.n_in_group(i);
            for (double& x : f) x *= m;
            if (st == 0) MAT3MUL(slot, TR, f, 1);
        });
    sum_until_status(slots, codes, 3, R);
    if (status == 0) status = first_status(codes);
    charge_loop_time(t0);
}

}  // namespace pilecap::cap
