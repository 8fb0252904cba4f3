// Parallel sums over the piles: force resultant and tangent stiffness of the
// group at the cap origin.
#include "cap/group_sums.h"

#include <array>
#include <cmath>
#include <vector>

#include <omp.h>

#include "model/small_linalg.h"
#include "model/solver_state.h"
#include "model/input_foundation.h"
#include "model/pile_table.h"
#include "model/run_status_state.h"
#include "model/pile_warnings.h"
#include "parallel/pile_loop.h"
#include "model/case_control.h"
#include "model/pile_transform.h"
#include "pile/axial_head.h"
#include "pile/lateral_repeat.h"
#include "pile/lateral_pile.h"
#include "py/py_state.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

// The size of a force of `count` components.
double size_of(const double* v, int count) {
    double s = 0.0;
    for (int k = 0; k < count; ++k) s += v[k] * v[k];
    return std::sqrt(s);
}

// Contribution of pile i of a 3D group: the cap displacement u (6) moved to
// the head, the head forces there, moved back to the origin into slot; the
// sizes of the head's force and moment at the head into sizes.
void pile_contribution_3d(const PileJob& job, PileResponseFn response, std::int32_t i, const double* u, double* slot,
                          double* sizes, std::int32_t& st) {
    double T[36], Tt[36], Rm[36], Rt[36];
    PILETRANSF<2>(i, T, Tt, Rm, Rt);
    double h[6], f[6] = {0, 0, 0, 0, 0, 0};
    MAT6MUL(h, Tt, u, 1);
    response(job, i, f, h, st);
    sizes[0] = size_of(f, 3);
    sizes[1] = size_of(f + 3, 3);
    if (st == 0) MAT6MUL(slot, T, f, 1);
}

// Contribution of a row of piles i of a 2D group: T R takes pile-axes
// forces to the origin, its transpose the cap displacement u (3) to the
// head in pile axes; the row counts n_in_group times.
void pile_contribution_2d(const PileJob& job, PileResponse2DFn response, std::int32_t i, const double* u,
                          double* slot, double* sizes, std::int32_t& st) {
    double T[9], Rm[9], Tt[9], Rt[9], TR[9];
    PILETRANSF<1>(i, T, Tt, Rm, Rt);
    MAT3MUL(TR, T, Rm, 3);
    double d[3];
    for (int c = 0; c < 3; ++c) d[c] = TR[3 * c] * u[0] + TR[3 * c + 1] * u[1] + TR[3 * c + 2] * u[2];
    double f[3] = {0.0, 0.0, 0.0};
    response(job, i, d, TR, f, st);
    const double m = pile_table.n_in_group(i);
    for (double& x : f) x *= m;
    sizes[0] = size_of(f, 2);
    sizes[1] = std::fabs(f[2]);
    if (st == 0) MAT3MUL(slot, TR, f, 1);
}

// The code of the lowest-numbered pile whose failure fails the step, taken
// off the round's codes (the caller decides what it means); 0 where none.
std::int32_t take_step_failure(std::vector<std::int32_t>& fails) {
    std::int32_t first = PF_NONE;
    for (std::int32_t& code : fails) {
        if (!fails_step(code)) continue;
        if (first == PF_NONE) first = code;
        code = PF_NONE;
    }
    return first;
}

}  // namespace

void pile_head_response_2d(const PileJob& job, std::int32_t i, const double* d, const double* T, double* force,
                           std::int32_t& status) {
    double axial_move[HEAD_NODE_SLOTS], axial_force[HEAD_NODE_SLOTS];
    double N = 0.0;
    AXIALRESP<1>(job, i, N, std::span<const double, 3>(d, 3), axial_move, axial_force, status);
    N *= pile_table.axial_load_factor(i);
    PILENODES<1>(i, status);
    // The kernel's fixed head holds the slope at minus its rotation argument;
    // the 2D head rotation is the slope itself.
    const double y_head[1] = {d[1]}, theta[1] = {-d[2]};
    double V[1] = {0.0}, M[1] = {0.0};
    LLPSOLVE<1>(job, i, y_head, theta, N, 0.0, V, M, status, std::span<const double, 3>(d, 3),
                std::span<const double, 9>(T, 9), axial_move, axial_force);
    force[0] = N;
    force[1] = V[0];
    force[2] = M[0];
}

void FVEC(const PileJob& job, double* R, const double* u, int n, std::int32_t& status) {
    FVECS(job, R, u, 1, n, status);
}

void FVEC(const PileJob& job, double* R, const double* u, int n, std::int32_t& status, double* head_sizes) {
    FVECS(job, R, u, 1, n, status, nullptr, nullptr, head_sizes);
}

void FVECS(const PileJob& job, double* R, const double* u, int m, int n, std::int32_t& status, double* cap_p,
           std::int32_t* round_failure, double* head_sizes, const double* cap_moves) {
    for (int k = 0; k < m * n; ++k) R[k] = 0.0;
    if (head_sizes != nullptr)
        for (int k = 0; k < 2 * m; ++k) head_sizes[k] = 0.0;
    const std::int32_t piles = n_piles;
    if (cap_p != nullptr)
        for (int k = 0; k < m; ++k) cap_p[k] = 0.0;
    if (piles < 1 || m < 1) return;
    set_pile_loop_threads(piles);
    const double t0 = omp_get_wtime();
    const PileResponseFn response = pile_response_seam.response;
    const PileResponse2DFn response_2d = pile_response_2d_seam;
    // The head stiffness that follows at the same displacement repeats some
    // of these lateral solves (pile/lateral_repeat.h).
    const bool remember = n == 6 && job.pass == PASS_ITERATION;
    const std::int32_t entry = status;
    // Cap-level resistance of pile i after resultant r, at [r piles + i - 1]:
    // the pile's own cell holds only its last evaluation's.
    std::vector<double> levels(cap_p != nullptr ? static_cast<std::size_t>(m) * static_cast<std::size_t>(piles) : 0);
    // Head force and moment sizes of pile i after resultant r, at 2 [r piles + i - 1].
    std::vector<double> sizes(2 * static_cast<std::size_t>(m) * static_cast<std::size_t>(piles), 0.0);
    std::vector<PileRound> rounds;
    {
        const RepeatScope repeats(remember ? RepeatMode::Remember : RepeatMode::Off, piles);
        rounds = pile_rounds(piles, m, n, entry, [&](std::int32_t i, int r, double* slot, std::int32_t& st) {
            std::array<double, 6> uc{};
            for (int k = 0; k < n; ++k) uc[static_cast<std::size_t>(k)] = u[n * r + k];
            double* own = sizes.data() + 2 * (static_cast<std::size_t>(r) * static_cast<std::size_t>(piles) +
                                              static_cast<std::size_t>(i - 1));
            PileJob own_job = job;
            if (cap_moves != nullptr) own_job.cap_move = cap_moves[r];
            if (n == 6) pile_contribution_3d(own_job, response, i, uc.data(), slot, own, st);
            else pile_contribution_2d(own_job, response_2d, i, uc.data(), slot, own, st);
            if (cap_p != nullptr)
                levels[static_cast<std::size_t>(r) * static_cast<std::size_t>(piles) + static_cast<std::size_t>(i - 1)] =
                    py_eval_state.cap_level_p(i);
        });
    }
    int r = 0;
    for (; r < m; ++r) {
        // A resultant that left a status: the later ones enter with it.
        if (status != entry) break;
        PileRound& round = rounds[static_cast<std::size_t>(r)];
        if (round_failure != nullptr) round_failure[r] = take_step_failure(round.fails);
        take_pile_round(round);
        sum_until_status(round.slots, round.codes, n, R + n * r);
        // In pile order, so that the sums do not depend on the threads.
        if (head_sizes != nullptr)
            for (std::size_t k = 0; k < 2 * static_cast<std::size_t>(piles); ++k)
                head_sizes[2 * r + static_cast<int>(k % 2)] +=
                    sizes[2 * static_cast<std::size_t>(r) * static_cast<std::size_t>(piles) + k];
        if (status == 0) status = first_status(round.codes);
        if (cap_p != nullptr) {
            // In pile order, as the cap's means sum them.
            double sum = 0.0;
            for (std::int32_t i = 1; i <= piles; ++i)
                sum += levels[static_cast<std::size_t>(r) * static_cast<std::size_t>(piles) + static_cast<std::size_t>(i - 1)];
            cap_p[r] = sum / piles;
        }
    }
    // The 3D resultant charges its loop to the parallel time on every pass.
    if (n == 6)
        charge_parallel_time(omp_get_wtime() - t0);
    else charge_loop_time(t0, job.pass);
    for (; r < m; ++r) {
        if (round_failure != nullptr) round_failure[r] = PF_NONE;
        FVEC(job, R + n * r, u + n * r, n, status, head_sizes != nullptr ? head_sizes + 2 * r : nullptr);
        if (cap_p == nullptr) continue;
        double sum = 0.0;
        for (std::int32_t i = 1; i <= piles; ++i) sum += py_eval_state.cap_level_p(i);
        cap_p[r] = sum / piles;
    }
}

void STIFF(const PileJob& job, double* K, const double* u, std::int32_t& status) {
    for (int k = 0; k < 36; ++k) K[k] = 0.0;
    const std::array<double, 6> uc{u[0], u[1], u[2], u[3], u[4], u[5]};
    const std::int32_t n = n_piles;
    if (n < 1) return;
    set_pile_loop_threads(n);
    const double t0 = omp_get_wtime();
    const std::int32_t status_in = status;
    const PileStiffnessFn stiffness = pile_response_seam.stiffness;
    std::vector<std::int32_t> codes;
    // The solves that repeat one of the resultant just taken at u take its outputs.
    std::vector<double> slots;
    {
        const RepeatScope repeats(RepeatMode::Reuse);
        slots = pile_loop(n, 36, status_in, codes, [&](std::int32_t i, double* slot, std::int32_t& st) {
            double T[36], Tt[36], Rm[36], Rt[36];
            PILETRANSF<2>(i, T, Tt, Rm, Rt);
            double h[6], kp[36] = {}, tk[36];
            MAT6MUL(h, Tt, uc.data(), 1);
            stiffness(job, i, kp, h, st);
            // Congruence to the origin: (T K_p) first, then times Tt.
            MAT6MUL(tk, T, kp, 6);
            for (int j = 0; j < 6; ++j)
                for (int r = 0; r < 6; ++r) {
                    double sum = 0.0;
                    for (int m = 0; m < 6; ++m) sum += tk[r + 6 * m] * Tt[m + 6 * j];
                    slot[r + 6 * j] = sum;
                }
        });
    }
    for (std::int32_t i = 1; i <= n; ++i)
        for (int k = 0; k < 36; ++k) K[k] += slots[static_cast<std::size_t>(36 * (i - 1) + k)];
    if (status == 0) status = first_status(codes);
    charge_loop_time(t0, job.pass);
}

}  // namespace pilecap::cap
