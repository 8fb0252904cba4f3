// Items prepared side by side in chunks and handed on in item order: the
// calling thread hands on one chunk while the other threads prepare the
// next. Whatever the thread count, every item is handed on once, in order,
// on the calling thread, from the slot its preparation filled; a slot is
// never prepared again while it is handed on; a stop or an exception of the
// hand-on ends the items there, and no item two chunks later is prepared.
// Items of uneven cost finish out of order and are still handed on in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "parallel/pile_loop.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct ChunkCase {
    const char* name;
    std::int32_t n, chunk, threads;
    std::int32_t stop_at = 0;   // emit returns false at this item (0: never)
    std::int32_t throw_at = 0;  // emit raises at this item, before taking it (0: never)
};

// Expected hand-on of a case, worked from the rule: items 1 .. last, in
// order, where last is the stopping item, the item before the raising one,
// or n.
std::vector<std::int32_t> expected_items(const ChunkCase& c) {
    std::int32_t last = c.n;
    if (c.stop_at > 0) last = c.stop_at;
    if (c.throw_at > 0) last = c.throw_at - 1;
    std::vector<std::int32_t> items;
    for (std::int32_t i = 1; i <= last; ++i) items.push_back(i);
    return items;
}

void PrintTo(const ChunkCase& c, std::ostream* os) { *os << c.name; }

class ChunksInOrder : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(ChunksInOrder, HandsOnEveryItemOnceInOrderFromItsOwnSlot) {
    const ChunkCase& c = GetParam();
    const auto n_slots = static_cast<std::size_t>(chunk_slots(c.n, c.chunk));
    ASSERT_EQ(n_slots, static_cast<std::size_t>(std::min(c.n, 2 * c.chunk)));
    std::vector<std::atomic<std::int32_t>> slot(n_slots);
    std::vector<std::atomic<int>> prepared(static_cast<std::size_t>(c.n) + 1);
    std::atomic<int> bad_slot{0};
    std::vector<std::int32_t> handed;
    bool off_thread = false, overwritten = false;
    const std::thread::id caller = std::this_thread::get_id();
    auto prepare = [&](std::int32_t i, std::int32_t k) {
        if (k < 0 || static_cast<std::size_t>(k) >= n_slots) {
            ++bad_slot;
            return;
        }
        ++prepared[static_cast<std::size_t>(i)];
        slot[static_cast<std::size_t>(k)] = i;
    };
    auto emit = [&](std::int32_t i, std::int32_t k) {
        off_thread = off_thread || std::this_thread::get_id() != caller;
        if (i == c.throw_at) throw std::runtime_error("item " + std::to_string(i));
        // The slot holds the item while it is handed on, however long that takes.
        const std::int32_t seen = slot[static_cast<std::size_t>(k)];
        for (int spin = 0; spin < 2000; ++spin) std::this_thread::yield();
        overwritten = overwritten || seen != i || slot[static_cast<std::size_t>(k)] != i;
        handed.push_back(i);
        return i != c.stop_at;
    };
    if (c.throw_at > 0)
        EXPECT_THROW(parallel::chunks_in_order(c.n, c.chunk, c.threads, prepare, emit), std::runtime_error);
    else
        parallel::chunks_in_order(c.n, c.chunk, c.threads, prepare, emit);
    EXPECT_EQ(bad_slot, 0);
    EXPECT_FALSE(off_thread);
    EXPECT_FALSE(overwritten);
    EXPECT_EQ(handed, expected_items(c));
    // Each item is prepared at most once; every item handed on was prepared.
    // After the chunk of the last item handed on, at most the next chunk was
    // begun; with one thread not even that.
    const std::int32_t last = handed.empty() ? 0 : handed.back();
    const std::int32_t stop_item = c.throw_at > 0 ? c.throw_at : last;
    const std::int32_t chunk_end = ((stop_item - 1) / c.chunk + 1) * c.chunk;
    const std::int32_t limit = c.threads == 1 ? chunk_end : chunk_end + c.chunk;
    for (std::int32_t i = 1; i <= c.n; ++i) {
        const int times = prepared[static_cast<std::size_t>(i)];
        EXPECT_LE(times, 1) << "item " << i;
        if (i <= last) {
            EXPECT_EQ(times, 1) << "item " << i;
        }
        if (i > limit) {
            EXPECT_EQ(times, 0) << "item " << i;
        }
    }
}

const ChunkCase CASES[] = {
    {"none", 0, 4, 3},
    {"fewer_than_a_chunk", 3, 4, 3},
    {"one_full_chunk", 4, 4, 3},
    {"one_thread", 11, 4, 1},
    {"one_thread_stop", 11, 4, 1, 6},
    {"last_chunk_short", 11, 4, 3},
    {"more_threads_than_a_chunk", 23, 4, 8},
    {"many_chunks", 100, 7, 4},
    {"stop_mid_chunk", 40, 8, 4, 13},
    {"stop_at_chunk_end", 40, 8, 4, 16},
    {"stop_at_last_item", 40, 8, 4, 40},
    {"raise_mid_chunk", 40, 8, 4, 0, 13},
    {"raise_at_first_item", 40, 8, 4, 0, 1},
    {"raise_in_last_chunk", 40, 8, 4, 0, 38},
};

INSTANTIATE_TEST_SUITE_P(Cases, ChunksInOrder, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ChunkCase>& info) { return std::string(info.param.name); });


// Slot bookkeeping kept by a test's own prepare and emit: which item each
// slot last handed on, and whether a slot is being prepared or handed on
// right now. Every breach of the slot rules counts one fault.
struct SlotLedger {
    SlotLedger(std::int32_t n, std::int32_t chunk_size)
        : chunk(chunk_size), handed(slots(n, chunk_size)), preparing(slots(n, chunk_size)),
          emitting(slots(n, chunk_size)) {}
    static std::size_t slots(std::int32_t n, std::int32_t chunk_size) {
        return static_cast<std::size_t>(parallel::chunk_slots(n, chunk_size));
    }
    // Item i may be prepared in slot k when k is its own slot, the item two
    // chunks before it (none for the first two chunks) was handed on from
    // that slot, and the slot is not being handed on.
    void begin_prepare(std::int32_t i, std::int32_t k) {
        if (k != (i - 1) % (2 * chunk) || static_cast<std::size_t>(k) >= handed.size()) {
            ++faults;
            return;
        }
        const auto s = static_cast<std::size_t>(k);
        ++preparing[s];
        if (emitting[s] != 0) ++faults;
        if (handed[s] != std::max(0, i - 2 * chunk)) ++faults;
    }
    void end_prepare(std::int32_t k) { --preparing[static_cast<std::size_t>(k)]; }
    // Item i is handed on from slot k: no preparation of the slot may run
    // while it is, however long the hand-on takes.
    void begin_emit(std::int32_t, std::int32_t k) {
        const auto s = static_cast<std::size_t>(k);
        emitting[s] = 1;
        if (preparing[s] != 0) ++faults;
    }
    void end_emit(std::int32_t i, std::int32_t k) {
        const auto s = static_cast<std::size_t>(k);
        for (int spin = 0; spin < 500; ++spin) std::this_thread::yield();
        if (preparing[s] != 0) ++faults;
        handed[s] = i;
        emitting[s] = 0;
    }
    std::int32_t chunk;
    std::vector<std::atomic<std::int32_t>> handed;
    std::vector<std::atomic<int>> preparing, emitting;
    std::atomic<int> faults{0};
};

TEST_P(ChunksInOrder, NeverPreparesASlotBeforeItsPreviousItemIsHandedOn) {
    const ChunkCase& c = GetParam();
    SlotLedger ledger(c.n, c.chunk);
    auto prepare = [&](std::int32_t i, std::int32_t k) {
        ledger.begin_prepare(i, k);
        for (int spin = 0; spin < 50 * (i % 5); ++spin) std::this_thread::yield();
        ledger.end_prepare(k);
    };
    auto emit = [&](std::int32_t i, std::int32_t k) {
        if (i == c.throw_at) throw std::runtime_error("item " + std::to_string(i));
        ledger.begin_emit(i, k);
        ledger.end_emit(i, k);
        return i != c.stop_at;
    };
    if (c.throw_at > 0)
        EXPECT_THROW(parallel::chunks_in_order(c.n, c.chunk, c.threads, prepare, emit), std::runtime_error);
    else
        parallel::chunks_in_order(c.n, c.chunk, c.threads, prepare, emit);
    EXPECT_EQ(ledger.faults, 0);
}

// Single items, a chunk of one item, two chunks and one item, stops at the
// first item and at the end of a chunk, on one thread and on many.
const ChunkCase EDGE_CASES[] = {
    {"one_item", 1, 4, 3},
    {"one_item_one_thread", 1, 4, 1},
    {"one_item_stop", 1, 4, 3, 1},
    {"two_chunks_and_one", 9, 4, 3},
    {"two_chunks_and_one_eight_threads", 17, 8, 8},
    {"two_chunks_and_one_stop_at_last", 17, 8, 8, 17},
    {"fewer_than_a_chunk_eight_threads", 5, 8, 8},
    {"chunk_of_one", 10, 1, 4},
    {"chunk_of_one_stop", 10, 1, 4, 5},
    {"chunk_of_one_raise", 10, 1, 4, 0, 6},
    {"stop_at_first_item", 40, 8, 4, 1},
    {"one_thread_stop_at_chunk_end", 12, 4, 1, 8},
    {"one_thread_raise", 11, 4, 1, 0, 6},
    {"two_threads_stop_late", 33, 4, 2, 30},
};

INSTANTIATE_TEST_SUITE_P(Edges, ChunksInOrder, ::testing::ValuesIn(EDGE_CASES),
                         [](const ::testing::TestParamInfo<ChunkCase>& info) { return std::string(info.param.name); });

// On one thread each chunk is prepared in full, then handed on, and a stop
// or an exception of the hand-on leaves the later chunks unprepared. The
// expected orders are written out from that rule (P: prepared, E: handed
// on; the item that raises counts as handed on).
struct OrderCase {
    const char* name;
    std::int32_t n, chunk, stop_at, throw_at;
    const char* order;
};

const OrderCase ONE_THREAD_ORDERS[] = {
    {"two_and_a_half_chunks", 5, 2, 0, 0, "P1 P2 E1 E2 P3 P4 E3 E4 P5 E5"},
    {"stop_first_of_chunk", 5, 2, 3, 0, "P1 P2 E1 E2 P3 P4 E3"},
    {"stop_at_chunk_end", 6, 3, 3, 0, "P1 P2 P3 E1 E2 E3"},
    {"raise_in_second_chunk", 7, 3, 0, 5, "P1 P2 P3 E1 E2 E3 P4 P5 P6 E4 E5"},
    {"fewer_than_a_chunk", 2, 4, 0, 0, "P1 P2 E1 E2"},
    {"chunk_of_one", 3, 1, 0, 0, "P1 E1 P2 E2 P3 E3"},
};

TEST(OneThreadChunksInOrder, PreparesEachChunkThenHandsItOn) {
    for (const OrderCase& c : ONE_THREAD_ORDERS) {
        std::string order;
        auto note = [&](char what, std::int32_t i) { order += (order.empty() ? "" : " ") + std::string(1, what) + std::to_string(i); };
        auto prepare = [&](std::int32_t i, std::int32_t) { note('P', i); };
        auto emit = [&](std::int32_t i, std::int32_t) {
            note('E', i);
            if (i == c.throw_at) throw std::runtime_error("item " + std::to_string(i));
            return i != c.stop_at;
        };
        if (c.throw_at > 0)
            EXPECT_THROW(parallel::chunks_in_order(c.n, c.chunk, 1, prepare, emit), std::runtime_error) << c.name;
        else
            parallel::chunks_in_order(c.n, c.chunk, 1, prepare, emit);
        EXPECT_EQ(order, c.order) << c.name;
    }
}

// A preparation that fails keeps its exception in its slot, and the hand-on
// raises it in item order: the items before it are handed on, none after,
// and the exception reaches the caller of chunks_in_order.
struct PrepareFailCase {
    std::int32_t n, chunk, threads, fail_at;
};

const PrepareFailCase PREPARE_FAILS[] = {
    {40, 8, 4, 13}, {40, 8, 4, 1}, {40, 8, 4, 40}, {40, 8, 1, 13}, {9, 4, 8, 9}, {50, 1, 4, 20},
};

TEST(FailingPrepareChunksInOrder, RaisesTheKeptExceptionInItemOrder) {
    for (const PrepareFailCase& c : PREPARE_FAILS) {
        const std::string label = "n " + std::to_string(c.n) + ", chunk " + std::to_string(c.chunk) + ", threads " +
                                  std::to_string(c.threads) + ", failing item " + std::to_string(c.fail_at);
        std::vector<std::exception_ptr> kept(static_cast<std::size_t>(parallel::chunk_slots(c.n, c.chunk)));
        std::vector<std::atomic<int>> prepared(static_cast<std::size_t>(c.n) + 1);
        std::vector<std::int32_t> handed;
        auto prepare = [&](std::int32_t i, std::int32_t k) {
            ++prepared[static_cast<std::size_t>(i)];
            try {
                kept[static_cast<std::size_t>(k)] = nullptr;
                if (i == c.fail_at) throw std::out_of_range("item " + std::to_string(i));
            } catch (...) {
                kept[static_cast<std::size_t>(k)] = std::current_exception();
            }
        };
        auto emit = [&](std::int32_t i, std::int32_t k) {
            if (kept[static_cast<std::size_t>(k)]) std::rethrow_exception(kept[static_cast<std::size_t>(k)]);
            handed.push_back(i);
            return true;
        };
        std::string message;
        try {
            parallel::chunks_in_order(c.n, c.chunk, c.threads, prepare, emit);
        } catch (const std::out_of_range& e) {
            message = e.what();
        }
        EXPECT_EQ(message, "item " + std::to_string(c.fail_at)) << label;
        std::vector<std::int32_t> before;
        for (std::int32_t i = 1; i < c.fail_at; ++i) before.push_back(i);
        EXPECT_EQ(handed, before) << label;
        // Nothing beyond the chunk after that of the failing item is begun.
        const std::int32_t limit = ((c.fail_at - 1) / c.chunk + 2) * c.chunk;
        for (std::int32_t i = limit + 1; i <= c.n; ++i) EXPECT_EQ(prepared[static_cast<std::size_t>(i)], 0) << label << ", item " << i;
    }
}

// Deterministic work of uneven length: item i takes cost(i) rounds of an
// integer recurrence, from a few to some thousands, so threads finish out of
// item order; its result tells whether the right item filled the slot.
std::int32_t cost(std::int32_t i) { return (i % 17 == 0) ? 40000 : 50 + (i * 7919) % 13 * 400; }

std::uint64_t busy_work(std::int32_t i) {
    std::uint64_t x = static_cast<std::uint64_t>(i);
    for (std::int32_t r = 0; r < cost(i); ++r) x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    return x;
}

struct UnevenCase {
    std::int32_t n, chunk, threads;
};

const UnevenCase UNEVEN[] = {{300, 8, 8}, {257, 32, 8}, {64, 1, 8}, {100, 3, 5}, {70, 4, 16}};

TEST(UnevenItemsChunksInOrder, HandsOnEveryResultInOrderFromItsSlot) {
    for (const UnevenCase& c : UNEVEN) {
        const std::string label = "n " + std::to_string(c.n) + ", chunk " + std::to_string(c.chunk) + ", threads " +
                                  std::to_string(c.threads);
        std::vector<std::uint64_t> expected(static_cast<std::size_t>(c.n) + 1);
        for (std::int32_t i = 1; i <= c.n; ++i) expected[static_cast<std::size_t>(i)] = busy_work(i);
        SlotLedger ledger(c.n, c.chunk);
        std::vector<std::pair<std::int32_t, std::uint64_t>> slot(SlotLedger::slots(c.n, c.chunk));
        std::vector<std::int32_t> handed;
        int wrong = 0;
        const std::thread::id caller = std::this_thread::get_id();
        auto prepare = [&](std::int32_t i, std::int32_t k) {
            ledger.begin_prepare(i, k);
            slot[static_cast<std::size_t>(k)] = {i, busy_work(i)};
            ledger.end_prepare(k);
        };
        auto emit = [&](std::int32_t i, std::int32_t k) {
            ledger.begin_emit(i, k);
            const auto& [item, result] = slot[static_cast<std::size_t>(k)];
            if (item != i || result != expected[static_cast<std::size_t>(i)] || std::this_thread::get_id() != caller)
                ++wrong;
            handed.push_back(i);
            ledger.end_emit(i, k);
            return true;
        };
        parallel::chunks_in_order(c.n, c.chunk, c.threads, prepare, emit);
        EXPECT_EQ(wrong, 0) << label;
        EXPECT_EQ(ledger.faults, 0) << label;
        ASSERT_EQ(handed.size(), static_cast<std::size_t>(c.n)) << label;
        for (std::int32_t i = 1; i <= c.n; ++i) EXPECT_EQ(handed[static_cast<std::size_t>(i - 1)], i) << label;
    }
}

}  // namespace
}  // namespace pilecap
