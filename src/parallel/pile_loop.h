// The parallel loop over the piles of the group: each pile's share goes into
// its own slot, warnings and failure codes are kept per pile and merged in
// pile order after the loop, so no result depends on the thread timing.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <utility>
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
    set_region_threads(case_control.n_threads, n, 0);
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

// What a pass of several rounds over the piles keeps per round: each
// pile's share (width values per pile, pile by pile), status, warnings,
// failure code and exception.
struct PileRound {
    std::vector<double> slots;
    std::vector<std::int32_t> codes;
    std::vector<PileWarningQueue> warnings;
    std::vector<std::int32_t> fails;
    std::vector<std::exception_ptr> failed;
};

// One parallel pass over the piles that makes `rounds` evaluations of each
// pile, one after another on the pile's thread: body(i, r, slot, st)
// computes pile i's share of round r (0-based) into its own slot of `width`
// values, with its own status cell st (entered as status_in). A pile's
// rounds run in round order, so each pile sees the sequence of evaluations
// that one pass per round gives it; what the piles raise is kept per round
// and pile. The caller then takes the rounds in order with
// take_pile_round, which writes a round's warnings and failure codes as a
// pass of its own writes them, and may drop the later rounds unwritten.
// The cells that every pile's node layout shares are set before the threads
// start, so no pile writes a cell that another pile reads.
// An exception may not leave an OpenMP region (it would end the process), so
// a pile whose evaluation throws (memory exhausted) keeps its exception, and
// its later rounds are not evaluated; the exception is raised again when
// its round is taken.
// The piles are handed out one at a time as threads come free (dynamic
// schedule): on a machine whose cores are shared, a thread that is held up
// does not hold up a whole block of piles with it; the results do not
// depend on the schedule (per-pile slots, taken in pile order).
template <class Body>
inline std::vector<PileRound> pile_rounds(std::int32_t n, int rounds, int width, std::int32_t status_in,
                                          Body body) {
    const auto piles = static_cast<std::size_t>(n);
    std::vector<PileRound> out(static_cast<std::size_t>(rounds));
    for (PileRound& r : out) {
        r.slots.assign(static_cast<std::size_t>(width) * piles, 0.0);
        r.codes.assign(piles, 0);
        r.warnings.resize(piles);
        r.fails.assign(piles, PF_NONE);
        r.failed.resize(piles);
    }
    set_shared_layout_cells(n);
#pragma omp parallel for schedule(dynamic)
    for (std::int32_t i = 1; i <= n; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        for (int r = 0; r < rounds; ++r) {
            PileRound& round = out[static_cast<std::size_t>(r)];
            try {
                PileWarningScope scope(round.warnings[k]);
                PileFailSlot fail_slot(round.fails[k]);
                std::int32_t st = status_in;
                body(i, r, &round.slots[k * static_cast<std::size_t>(width)], st);
                round.codes[k] = st;
            } catch (...) {
                round.failed[k] = std::current_exception();
                break;
            }
        }
    }
    return out;
}

// Writes the warnings of a round in pile order, merges its failure codes,
// and raises again the exception of its lowest-numbered pile that raised one.
inline void take_pile_round(PileRound& round) {
    flush_pile_warnings(round.warnings);
    merge_fail_codes(round.fails);
    rethrow_first(round.failed);
}

// One parallel pass over the piles: body(i, slot, st) computes pile i's
// share into its own slot of `width` values with its own status cell st
// (entered as status_in). Warnings and failure codes raised by a pile are
// kept per pile and merged in pile order after the loop, so nothing depends
// on the thread timing. Returns the slots; codes receives each pile's status.
// A pile whose evaluation throws (memory exhausted) keeps its exception, the
// loop finishes the other piles, and the lowest-numbered pile's exception is
// raised again after the merge, for the run to turn into a run status.
template <class Body>
inline std::vector<double> pile_loop(std::int32_t n, int width, std::int32_t status_in,
                              std::vector<std::int32_t>& codes, Body body) {
    std::vector<PileRound> one = pile_rounds(
        n, 1, width, status_in, [&](std::int32_t i, int, double* slot, std::int32_t& st) { body(i, slot, st); });
    PileRound& round = one.front();
    codes = std::move(round.codes);
    take_pile_round(round);
    return std::move(round.slots);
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
        charge_parallel_time(dt);
    else
        charge_print_time(dt);
}

// Slots that a caller of chunks_in_order provides: two chunks (one handed on
// while the next is prepared), never more than the items.
inline std::int32_t chunk_slots(std::int32_t n, std::int32_t chunk) {
    return std::max<std::int32_t>(0, std::min(n, 2 * chunk));
}

// Items 1..n prepared side by side and handed on in item order: chunk by
// chunk, prepare(item, k) fills the caller's slot k on `threads` threads,
// and emit(item, k) takes the slots in item order on the calling thread and
// returns false to stop after that item. Used where each item's output is
// captured and must be written in order; prepare keeps its own exceptions
// (none may leave the parallel region).
// The calling thread hands on one chunk while the other threads prepare the
// next, then joins them: chunks alternate between the slots 0 .. chunk - 1
// and chunk .. 2 chunk - 1 (chunk_slots(n, chunk) slots in all), and every
// thread waits at the end of each chunk, so a slot is never prepared while
// it is being handed on. Once emit stops (or raises, which is raised again
// on the calling thread after the region), no further item is prepared or
// handed on; items prepared meanwhile are dropped, so prepare must change
// nothing but its slot. With one thread the order is that of preparing each
// chunk, then handing it on.
template <class Prepare, class Emit>
void chunks_in_order(std::int32_t n, std::int32_t chunk, std::int32_t threads, Prepare prepare, Emit emit) {
    if (n <= 0) return;
    const std::int32_t n_chunks = (n - 1) / chunk + 1;
    auto first_of = [&](std::int32_t c) { return c * chunk + 1; };
    auto count_of = [&](std::int32_t c) { return std::min(chunk, n - c * chunk); };
    auto base_of = [&](std::int32_t c) { return (c % 2) * chunk; };
    std::atomic<bool> stopped{false};
    std::exception_ptr raised;
    auto hand_on = [&](std::int32_t c) {
        try {
            for (std::int32_t k = 0; k < count_of(c); ++k)
                if (!emit(first_of(c) + k, base_of(c) + k)) {
                    stopped = true;
                    return;
                }
        } catch (...) {
            raised = std::current_exception();
            stopped = true;
        }
    };
#pragma omp parallel num_threads(threads)
    for (std::int32_t c = 0; c <= n_chunks; ++c) {
        if (c > 0 && omp_get_thread_num() == 0 && !stopped) hand_on(c - 1);
        if (c < n_chunks) {
            const std::int32_t first = first_of(c), count = count_of(c), base = base_of(c);
#pragma omp for schedule(dynamic) nowait
            for (std::int32_t k = 0; k < count; ++k)
                if (!stopped.load(std::memory_order_relaxed)) prepare(first + k, base + k);
        }
#pragma omp barrier
    }
    if (raised) std::rethrow_exception(raised);
}

}  // namespace pilecap::parallel
