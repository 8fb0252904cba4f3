// Parallel sums over the piles: force resultant and tangent stiffness of the
// group at the cap origin.
#include "cap/group_sums.h"

#include <array>
#include <vector>

#include <omp.h>

#include "model/small_linalg.h"
#include "model/solver_state.h"
#include "model/input_foundation.h"
#include "model/run_timing.h"
#include "model/pile_warnings.h"
#include "parallel/pile_loop.h"
#include "model/case_control.h"
#include "model/pile_transform.h"
#include "cap/layers.h"

namespace pilecap::cap {

void FVEC(double* R, const double* u, std::int32_t& status) {
    for (int k = 0; k < 6; ++k) R[k] = 0.0;
    const std::array<double, 6> uc{u[0], u[1], u[2], u[3], u[4], u[5]};
    const std::int32_t n = n_piles;
    if (n < 1) return;
    set_pile_loop_threads(n);
    const double t0 = omp_get_wtime();
    const std::int32_t status_in = status;
    const PileResponseFn response = pile_response_seam.response;
    std::vector<std::int32_t> codes;
    const std::vector<double> slots =
        pile_loop(n, 6, status_in, codes, [&](std::int32_t i, double* slot, std::int32_t& st) {
            double T[36], Tt[36], Rm[36], Rt[36];
            PILETRANSF<2>(i, T, Tt, Rm, Rt);
            double h[6], f[6] = {0, 0, 0, 0, 0, 0};
            MAT6MUL(h, Tt, uc.data(), 1);
            response(i, f, h, st);
            if (st == 0) MAT6MUL(slot, T, f, 1);
        });
    sum_until_status(slots, codes, 6, R);
    if (status == 0) status = first_status(codes);
    run_timing.t_parallel += omp_get_wtime() - t0;
}

void STIFF(double* K, const double* u, const double* d, std::int32_t iteration, std::int32_t method,
           std::int32_t& status) {
    for (int k = 0; k < 36; ++k) K[k] = 0.0;
    const std::array<double, 6> uc{u[0], u[1], u[2], u[3], u[4], u[5]};
    const std::array<double, 6> dc{d[0], d[1], d[2], d[3], d[4], d[5]};
    const std::int32_t n = n_piles;
    if (n < 1) return;
    set_pile_loop_threads(n);
    const double t0 = omp_get_wtime();
    const std::int32_t status_in = status;
    const PileStiffnessFn stiffness = pile_response_seam.stiffness;
    std::vector<std::int32_t> codes;
    const std::vector<double> slots =
        pile_loop(n, 36, status_in, codes, [&](std::int32_t i, double* slot, std::int32_t& st) {
            double T[36], Tt[36], Rm[36], Rt[36];
            PILETRANSF<2>(i, T, Tt, Rm, Rt);
            double h[6], kp[36] = {}, tk[36];
            MAT6MUL(h, Tt, uc.data(), 1);
            stiffness(i, kp, h, dc.data(), iteration, method, st);
            // Congruence to the origin: (T K_p) first, then times Tt.
            MAT6MUL(tk, T, kp, 6);
            for (int j = 0; j < 6; ++j)
                for (int r = 0; r < 6; ++r) {
                    double sum = 0.0;
                    for (int m = 0; m < 6; ++m) sum += tk[r + 6 * m] * Tt[m + 6 * j];
                    slot[r + 6 * j] = sum;
                }
        });
    for (std::int32_t i = 1; i <= n; ++i)
        for (int k = 0; k < 36; ++k) K[k] += slots[static_cast<std::size_t>(36 * (i - 1) + k)];
    if (status == 0) status = first_status(codes);
    charge_loop_time(t0);
}

}  // namespace pilecap::cap
