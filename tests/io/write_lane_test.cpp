// The ordered background writer: small jobs (their bytes copied) and blocks
// (taken over whole) are carried out in the order they were handed over,
// each with its own bytes; records of one unit waiting one after the other go
// out together; a block handed over comes back empty, and once the lane has
// written blocks their storage comes back for the next one; spare blocks
// are made ahead when asked for.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "io/write_lane.h"
#include "support/layers.h"

namespace io = pilecap::io;

namespace {

std::mutex seen_mutex;
std::string seen;  // the bytes of every job, in the order carried out
std::size_t seen_length = 0;  // the lengths the jobs gave, summed

void record_job(const io::LaneJob& job, std::string_view bytes) {
    std::lock_guard<std::mutex> lock(seen_mutex);
    seen.append(bytes);
    seen_length += job.length;
}

TEST(WriteLane, SmallJobsAndBlocksKeepTheirOrderAndBytes) {
    seen.clear();
    seen_length = 0;
    std::string expected;
    {
        io::WriteLane lane(record_job);
        for (int i = 0; i < 200; ++i) {
            io::LaneJob job;
            if (i % 3 == 0) {
                // A block of 1,000 + i characters, all the letter of its job.
                std::string block(static_cast<std::size_t>(1000 + i), static_cast<char>('a' + i % 26));
                expected += block;
                lane.post_block(job, block);
                EXPECT_TRUE(block.empty()) << i;
            } else {
                const std::string bytes = "job " + std::to_string(i) + ";";
                job.length = bytes.size();
                expected += bytes;
                lane.post(job, bytes);
            }
        }
        lane.wait_all();
        std::lock_guard<std::mutex> lock(seen_mutex);
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(seen_length, expected.size());
    }
}

// The lane is held at a gate by a first job until all the others are handed
// over; the calls it then makes are listed as "<unit><e|-><f|->:<bytes>"
// (e: emptying first, f: flushed after).
std::mutex gate;
std::atomic<bool> at_gate{false};
std::vector<std::string> calls;
const io::Unit* unit_a = nullptr;

void gated_job(const io::LaneJob& job, std::string_view bytes) {
    at_gate = true;
    std::lock_guard<std::mutex> wait_for_the_gate(gate);
    calls.push_back(std::string(job.unit == unit_a ? "A" : "B") + (job.empty_first ? "e" : "-") +
                    (job.flush_after ? "f" : "-") + ":" + std::string(bytes));
}

TEST(WriteLane, WaitingRecordsOfOneUnitGoOutTogether) {
    calls.clear();
    at_gate = false;
    alignas(8) static char storage[2][8];
    auto* a = reinterpret_cast<io::Unit*>(&storage[0]);
    auto* b = reinterpret_cast<io::Unit*>(&storage[1]);
    unit_a = a;
    io::WriteLane lane(gated_job);
    auto small = [&](io::Unit* u, const std::string& text, bool flush, bool empty = false) {
        io::LaneJob job;
        job.unit = u;
        job.length = text.size();
        job.flush_after = flush;
        job.empty_first = empty;
        lane.post(job, text);
    };
    {
        std::unique_lock<std::mutex> hold(gate);
        small(a, "0", false);
        while (!at_gate) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        small(a, "1", false);
        small(a, "2", true);
        small(a, "3", false);
        small(b, "4", true);
        small(b, "5", true);
        small(a, "6", false, true);
        small(a, "7", false);
        io::LaneJob block_job;
        block_job.unit = a;
        std::string block = "8";
        lane.post_block(block_job, block);
        small(a, "9", true);
    }
    lane.wait_all();
    const std::vector<std::string> expected{"A--:0", "A-f:123", "B-f:45", "Ae-:67", "A--:8", "A-f:9"};
    EXPECT_EQ(calls, expected);
}

TEST(WriteLane, AWrittenBlockLendsItsStorageToTheNext) {
    seen.clear();
    io::WriteLane lane(record_job);
    io::LaneJob job;
    std::string block(1u << 20, 'x');
    lane.post_block(job, block);
    lane.wait_all();
    // The next block handed over takes the written one's place: the string
    // that comes back holds its storage, empty.
    std::string next(10, 'y');
    lane.post_block(job, next);
    EXPECT_TRUE(next.empty());
    EXPECT_GE(next.capacity(), std::size_t{1} << 20);
    lane.wait_all();
    std::lock_guard<std::mutex> lock(seen_mutex);
    EXPECT_EQ(seen, std::string(1u << 20, 'x') + "yyyyyyyyyy");
}

TEST(WriteLane, SparesAreMadeAheadOnlyWhenAsked) {
    io::WriteLane lane(record_job);
    std::string block = "kept";
    // Nothing written and nothing asked: no spare, the block stays as it is.
    EXPECT_FALSE(lane.take_spare(block));
    EXPECT_EQ(block, "kept");
    // Asked for two of 64 KiB: the lane makes them while it has no job, and
    // makes more as they are taken; each comes empty with its room.
    lane.keep_spares(2, std::size_t{1} << 16);
    for (int k = 0; k < 5; ++k) {
        std::string spare;
        while (!lane.take_spare(spare)) std::this_thread::yield();
        EXPECT_TRUE(spare.empty()) << k;
        EXPECT_GE(spare.capacity(), std::size_t{1} << 16) << k;
    }
    // Jobs handed over meanwhile are carried out as ever.
    seen.clear();
    io::LaneJob job;
    job.length = 3;
    lane.post(job, "abc");
    lane.wait_all();
    std::lock_guard<std::mutex> lock(seen_mutex);
    EXPECT_EQ(seen, "abc");
}

}  // namespace
