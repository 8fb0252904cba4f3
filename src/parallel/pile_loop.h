// The parallel loop over the piles of the group: each pile's share goes into
// its own slot, warnings and failure codes are kept per pile and merged in
// pile order after the loop, so no result depends on the thread timing.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include <omp.h>

#include "model/case_state.h"
#include "model/pile_nodes.h"
#include "model/pile_warnings.h"
#include "model/run_status_state.h"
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
inline void charge_loop_time(double t0, PassKind pass) {
    const double dt = omp_get_wtime() - t0;
    if (pass == PASS_ITERATION) charge_parallel_time(dt);
    else
        charge_print_time(dt);
}

// Slots that a caller of chunks_in_order provides: two chunks (one handed on
// while the next is prepared), never more than the items.
inline std::int32_t chunk_slots(std::int32_t n, std::int32_t chunk) {
    return std::max<std::int32_t>(0, std::min(n, 2 * chunk));
}

// Where item i (1-based) of chunks_in_order is prepared: slot
// (i - 1) mod (2 chunk), the half of the slots that its chunk takes.
inline std::int32_t ring_slot(std::int32_t i, std::int32_t chunk) { return (i - 1) % (2 * chunk); }

// Lets the processor run the other hardware thread of its core while this
// one waits for a cell written by another thread.
inline void relax_cpu() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Polls before a waiting thread goes to sleep: a few tens of microseconds,
// about as long as the end of an item that is nearly prepared.
inline constexpr int AWAIT_SPINS = 1024;

// Waits while cell still holds seen: spins briefly (the awaited item is
// often nearly done), then sleeps until the cell changes, so a waiting
// thread does not hold a core of a shared machine.
inline void await_change(const std::atomic<std::int32_t>& cell, std::int32_t seen) {
    for (int spin = 0; spin < AWAIT_SPINS; ++spin) {
        if (cell.load(std::memory_order_acquire) != seen) return;
        relax_cpu();
    }
    cell.wait(seen, std::memory_order_acquire);
}

// The cells that the threads of chunks_in_order share. released counts the
// chunks handed on in full (RING_STOPPED once the hand-on stopped) and is
// written by the calling thread only; ready[k] is the last item whose
// preparation in slot k is complete.
inline constexpr std::int32_t RING_STOPPED = -1;

struct OrderedRing {
    OrderedRing(std::int32_t items, std::int32_t chunk_size)
        : n(items), chunk(chunk_size), ready(static_cast<std::size_t>(chunk_slots(items, chunk_size))) {}
    std::int32_t n, chunk;
    std::atomic<std::int32_t> next{1};
    std::atomic<std::int32_t> released{0};
    std::vector<std::atomic<std::int32_t>> ready;
};

// Whether item i may be begun once `released` chunks are handed on: the
// chunk that used its slots before, two chunks back, is handed on in full
// (so the item before it in its slot is too).
inline bool may_begin(const OrderedRing& r, std::int32_t i, std::int32_t released) {
    return released != RING_STOPPED && released >= (i - 1) / r.chunk - 1;
}

// Prepares item i in its slot, unless the hand-on has stopped since it was
// taken, and marks the slot ready.
template <class Prepare>
void prepare_item(OrderedRing& r, std::int32_t i, Prepare& prepare) {
    if (r.released.load(std::memory_order_acquire) == RING_STOPPED) return;
    const std::int32_t k = ring_slot(i, r.chunk);
    prepare(i, k);
    std::atomic<std::int32_t>& cell = r.ready[static_cast<std::size_t>(k)];
    cell.store(i, std::memory_order_release);
    cell.notify_all();
}

// Takes the next item and prepares it when it may be begun. Returns false
// when there is none to take (all taken, the hand-on stopped, or the next
// item's slots not yet handed on); `released` is then the count it saw.
template <class Prepare>
bool prepare_next(OrderedRing& r, Prepare& prepare, std::int32_t& released) {
    released = r.released.load(std::memory_order_acquire);
    std::int32_t i = r.next.load(std::memory_order_relaxed);
    if (i > r.n || !may_begin(r, i, released)) return false;
    if (r.next.compare_exchange_weak(i, i + 1, std::memory_order_relaxed)) prepare_item(r, i, prepare);
    return true;
}

// A helping thread: prepares items as their slots come free, sleeping while
// the hand-on lags two chunks behind, until every item is taken or the
// hand-on stops.
template <class Prepare>
void prepare_ahead(OrderedRing& r, Prepare& prepare) {
    std::int32_t released = 0;
    for (;;) {
        if (prepare_next(r, prepare, released)) continue;
        if (released == RING_STOPPED || r.next.load(std::memory_order_relaxed) > r.n) return;
        await_change(r.released, released);
    }
}

// Ends the ring: no item is begun after this, and the helping threads that
// sleep wake up to leave.
inline void stop_ring(OrderedRing& r) {
    r.released.store(RING_STOPPED, std::memory_order_release);
    r.released.notify_all();
}

// The calling thread: hands the items on in item order, each as soon as it
// is ready, and prepares the next items itself while it waits; frees the
// slots of a chunk once the chunk is handed on in full. A false emit or its
// exception (kept in raised) stops the ring.
template <class Prepare, class Emit>
void hand_on_in_order(OrderedRing& r, Prepare& prepare, Emit& emit, std::exception_ptr& raised) {
    for (std::int32_t i = 1; i <= r.n; ++i) {
        std::atomic<std::int32_t>& cell = r.ready[static_cast<std::size_t>(ring_slot(i, r.chunk))];
        for (std::int32_t seen; (seen = cell.load(std::memory_order_acquire)) != i;) {
            std::int32_t released = 0;
            // Nothing to take: item i was taken by another thread, and
            // nothing else comes free before it is handed on.
            if (!prepare_next(r, prepare, released)) await_change(cell, seen);
        }
        bool more = false;
        try {
            more = emit(i, ring_slot(i, r.chunk));
        } catch (...) {
            raised = std::current_exception();
        }
        if (!more) {
            stop_ring(r);
            return;
        }
        if (i % r.chunk == 0) {
            r.released.store(i / r.chunk, std::memory_order_release);
            r.released.notify_all();
        }
    }
}

// One thread: each chunk prepared, then handed on.
template <class Prepare, class Emit>
void chunks_one_by_one(std::int32_t n, std::int32_t chunk, Prepare& prepare, Emit& emit, std::exception_ptr& raised) {
    try {
        for (std::int32_t first = 1; first <= n; first += chunk) {
            const std::int32_t last = std::min(n, first + chunk - 1);
            for (std::int32_t i = first; i <= last; ++i) prepare(i, ring_slot(i, chunk));
            for (std::int32_t i = first; i <= last; ++i)
                if (!emit(i, ring_slot(i, chunk))) return;
        }
    } catch (...) {
        raised = std::current_exception();
    }
}

// Items 1..n prepared side by side and handed on in item order:
// prepare(item, k) fills the caller's slot k on `threads` threads, and
// emit(item, k) takes the slots in item order on the calling thread and
// returns false to stop after that item. Used where each item's output is
// captured and must be written in order; prepare keeps its own exceptions
// (none may leave the parallel region).
// Item i goes into slot (i - 1) mod (2 chunk) (chunk_slots(n, chunk) slots
// in all): the items of a chunk fill one half of the slots while those of
// the chunk before are handed on from the other. The threads take the items
// one at a time in item order, and an item is begun only once the chunk that
// used its slots before is handed on in full, so a slot is never prepared
// while it is being handed on, nor before its previous item was handed on.
// The calling thread hands on each item as soon as it is ready, with no
// wait for the rest of its chunk, and prepares items itself while the next
// one is not ready; a thread with nothing to take waits (briefly spinning,
// then asleep) until a chunk is handed on. Once emit stops (or raises, which
// is raised again on the calling thread after the region), no further item
// is handed on or begun; items prepared meanwhile (at most the chunk after
// that of the stopping item) are dropped, so prepare must change nothing
// but its slot. With one thread the order is that of preparing each chunk,
// then handing it on.
template <class Prepare, class Emit>
void chunks_in_order(std::int32_t n, std::int32_t chunk, std::int32_t threads, Prepare prepare, Emit emit) {
    if (n <= 0) return;
    OrderedRing ring(n, chunk);
    std::exception_ptr raised;
#pragma omp parallel num_threads(threads)
    {
        if (omp_get_num_threads() == 1)
            chunks_one_by_one(n, chunk, prepare, emit, raised);
        else if (omp_get_thread_num() == 0)
            hand_on_in_order(ring, prepare, emit, raised);
        else
            prepare_ahead(ring, prepare);
    }
    if (raised) std::rethrow_exception(raised);
}

}  // namespace pilecap::parallel
