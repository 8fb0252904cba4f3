// The parallel loop over the piles of the group: each pile's share goes into
// its own slot, warnings and failure codes are kept per pile and merged in
// pile order after the loop, so no result depends on the thread timing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include <omp.h>

#include "model/case_control.h"
#include "model/pile_nodes.h"
#include "model/pile_warnings.h"
#include "model/run_timing.h"
#include "model/solver_state.h"
#include "parallel/thread_count.h"
#include "parallel/layers.h"

namespace pilecap::parallel {

// Thread count of a pile loop: the case's setting with the processor rule,
// never more threads than piles.
inline void set_pile_loop_threads(std::int32_t n) {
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
inline std::int32_t first_status(const std::vector<std::int32_t>& codes) {
    for (std::int32_t c : codes)
        if (c != 0) return c;
    return 0;
}

// The exception of the lowest-numbered pile that raised one, raised again
// on the calling thread; nothing when no pile raised one.
inline void rethrow_first(const std::vector<std::exception_ptr>& failed) {
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
}

// One parallel pass over the piles: body(i, slot, st) computes pile i's
// share into its own slot of `width` values with its own status cell st
// (entered as status_in). Warnings and failure codes raised by a pile are
// kept per pile and merged in pile order after the loop, so nothing depends
// on the thread timing. Returns the slots; codes receives each pile's status.
// The cells that every pile's node layout shares are set before the threads
// start, so no pile writes a cell that another pile reads.
// An exception may not leave an OpenMP region (it would end the process), so
// a pile whose evaluation throws (memory exhausted) keeps its exception, the
// loop finishes the other piles, and the lowest-numbered pile's exception is
// raised again after the merge, for the run to turn into a run status.
// The piles are handed out one at a time as threads come free (dynamic
// schedule): on a machine whose cores are shared, a thread that is held up
// does not hold up a whole block of piles with it; the results do not
// depend on the schedule (per-pile slots, merged in pile order).
template <class Body>
inline std::vector<double> pile_loop(std::int32_t n, int width, std::int32_t status_in,
                              std::vector<std::int32_t>& codes, Body body) {
    std::vector<double> slots(static_cast<std::size_t>(width) * static_cast<std::size_t>(n), 0.0);
    codes.assign(static_cast<std::size_t>(n), 0);
    std::vector<PileWarningQueue> warnings(static_cast<std::size_t>(n));
    std::vector<std::int32_t> fails(static_cast<std::size_t>(n), PF_NONE);
    std::vector<std::exception_ptr> failed(static_cast<std::size_t>(n));
    set_shared_layout_cells(n);
#pragma omp parallel for schedule(dynamic)
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        try {
            PileWarningScope scope(warnings[k]);
            PileFailSlot fail_slot(fails[k]);
            std::int32_t st = status_in;
            body(i, &slots[k * static_cast<std::size_t>(width)], st);
            codes[k] = st;
        } catch (...) {
            failed[k] = std::current_exception();
        }
    }
    flush_pile_warnings(warnings);
    merge_fail_codes(fails);
    rethrow_first(failed);
    return slots;
}

// Adds the slots of piles 1..n (width values each) in pile order into out,
// up to the first pile that left a status: that pile and the later ones are
// left out, as a serial pass that stops at the first failure leaves them.
inline void sum_until_status(const std::vector<double>& slots, const std::vector<std::int32_t>& codes, int width,
                             double* out) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] != 0) break;
        for (int k = 0; k < width; ++k) out[k] += slots[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(k)];
    }
}

// Wall-clock time of a pile loop begun at t0: parallel time on iteration
// passes, printing time on the final and stiffness passes.
inline void charge_loop_time(double t0) {
    const double dt = omp_get_wtime() - t0;
    if (solver_state.pass_kind == PASS_ITERATION)
        run_timing.t_parallel += dt;
    else
        run_timing.t_print += dt;
}

// Items 1..n prepared side by side and handed on in item order: chunk by
// chunk, prepare(item, k) fills the caller's slot k (0 .. chunk - 1) on
// `threads` threads, then emit(item, k) takes the slots in item order on the
// calling thread and returns false to stop after that item. Used where each
// item's output is captured and must be written in order; prepare keeps its
// own exceptions (none may leave the parallel region).
template <class Prepare, class Emit>
void chunks_in_order(std::int32_t n, std::int32_t chunk, std::int32_t threads, Prepare prepare, Emit emit) {
    for (std::int32_t first = 1; first <= n; first += chunk) {
        const std::int32_t count = std::min(chunk, n - first + 1);
#pragma omp parallel for schedule(dynamic) num_threads(threads)
        for (std::int32_t k = 0; k < count; ++k) prepare(first + k, k);
        for (std::int32_t k = 0; k < count; ++k)
            if (!emit(first + k, k)) return;
    }
}

}  // namespace pilecap::parallel
