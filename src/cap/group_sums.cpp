// Parallel sums over the piles: force resultant and tangent stiffness of the
// group at the cap origin.
#include "cap/group_sums.h"

#include <array>
#include <vector>

#include <omp.h>

#include "cap/small_linalg.h"
#include "cap/solver_state.h"
#include "model/input_foundation.h"
#include "model/run_timing.h"
#include "profiles/pile_warnings.h"
#include "reports/thread_count.h"
#include "run/case_control.h"
#include "stiffness/pile_transform.h"

namespace pilecap {

namespace {

// Thread count of a pile loop: the case's setting with the processor rule,
// never more threads than piles.
void set_pile_loop_threads(std::int32_t n) {
    RunTiming& t = run_timing;
    THREADSET(case_control.n_threads, t.max_threads, t.step_threads, t.run_threads, n, 0);
}

// Routes the failure code of the pile being evaluated on this thread into
// its own slot while it lives.
class PileFailSlot {
public:
    explicit PileFailSlot(std::int32_t& slot) : previous_(pile_fail_slot) { pile_fail_slot = &slot; }
    ~PileFailSlot() { pile_fail_slot = previous_; }
    PileFailSlot(const PileFailSlot&) = delete;
    PileFailSlot& operator=(const PileFailSlot&) = delete;

private:
    std::int32_t* previous_;
};

// First non-zero status of the piles in pile order, or 0.
std::int32_t first_status(const std::vector<std::int32_t>& codes) {
    for (std::int32_t c : codes)
        if (c != 0) return c;
    return 0;
}

// One parallel pass over the piles: body(i, slot, st) computes pile i's
// share into its own slot of `width` values with its own status cell st
// (entered as status_in). Warnings and failure codes raised by a pile are
// kept per pile and merged in pile order after the loop, so nothing depends
// on the thread timing. Returns the slots; codes receives each pile's status.
template <class Body>
std::vector<double> pile_loop(std::int32_t n, int width, std::int32_t status_in,
                              std::vector<std::int32_t>& codes, Body body) {
    std::vector<double> slots(static_cast<std::size_t>(width) * static_cast<std::size_t>(n), 0.0);
    codes.assign(static_cast<std::size_t>(n), 0);
    std::vector<PileWarningQueue> warnings(static_cast<std::size_t>(n));
    std::vector<std::int32_t> fails(static_cast<std::size_t>(n), PF_NONE);
#pragma omp parallel for schedule(static)
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        PileWarningScope scope(warnings[k]);
        PileFailSlot fail_slot(fails[k]);
        std::int32_t st = status_in;
        body(i, &slots[k * static_cast<std::size_t>(width)], st);
        codes[k] = st;
    }
    flush_pile_warnings(warnings);
    merge_fail_codes(fails);
    return slots;
}

}  // namespace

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
            PILETRANSF(i, T, Tt, Rm, Rt);
            double h[6], f[6] = {0, 0, 0, 0, 0, 0};
            MAT6MUL(h, Tt, uc.data(), 1);
            response(i, f, h, st);
            if (st == 0) MAT6MUL(slot, T, f, 1);
        });
    // Ordered sum up to the first pile that failed: the piles after it are
    // left out, as a serial pass that stops at the first failure leaves them out.
    for (std::int32_t i = 1; i <= n; ++i) {
        if (codes[static_cast<std::size_t>(i - 1)] != 0) break;
        for (int k = 0; k < 6; ++k) R[k] += slots[static_cast<std::size_t>(6 * (i - 1) + k)];
    }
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
            PILETRANSF(i, T, Tt, Rm, Rt);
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
    const double dt = omp_get_wtime() - t0;
    if (solver_state.pass_kind == PASS_ITERATION)
        run_timing.t_parallel += dt;
    else
        run_timing.t_print += dt;
}

}  // namespace pilecap
