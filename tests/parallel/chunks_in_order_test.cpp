// Items prepared side by side in chunks and handed on in item order: the
// calling thread hands on one chunk while the other threads prepare the
// next. Whatever the thread count, every item is handed on once, in order,
// on the calling thread, from the slot its preparation filled; a slot is
// never prepared again while it is handed on; a stop or an exception of the
// hand-on ends the items there, and no item two chunks later is prepared.
#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
}  // namespace pilecap
