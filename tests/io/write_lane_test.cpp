// The ordered background writer: small jobs (their bytes copied) and blocks
// (taken over whole) are carried out in the order they were handed over,
// each with its own bytes; a block handed over comes back empty, and once
// the lane has written blocks their storage comes back for the next one.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "io/write_lane.h"
#include "support/layers.h"

namespace io = pilecap::io;

namespace {

std::mutex seen_mutex;
std::vector<std::string> seen;  // "<length>:<bytes>" of every job, in the order carried out

void record_job(const io::LaneJob& job, std::string_view bytes) {
    std::lock_guard<std::mutex> lock(seen_mutex);
    seen.push_back(std::to_string(job.length) + ":" + std::string(bytes));
}

TEST(WriteLane, SmallJobsAndBlocksKeepTheirOrderAndBytes) {
    seen.clear();
    std::vector<std::string> expected;
    {
        io::WriteLane lane(record_job);
        for (int i = 0; i < 200; ++i) {
            io::LaneJob job;
            if (i % 3 == 0) {
                // A block of 1,000 + i characters, all the letter of its job.
                std::string block(static_cast<std::size_t>(1000 + i), static_cast<char>('a' + i % 26));
                expected.push_back(std::to_string(block.size()) + ":" + block);
                lane.post_block(job, block);
                EXPECT_TRUE(block.empty()) << i;
            } else {
                const std::string bytes = "job " + std::to_string(i);
                job.length = bytes.size();
                expected.push_back(std::to_string(bytes.size()) + ":" + bytes);
                lane.post(job, bytes);
            }
        }
        lane.wait_all();
        std::lock_guard<std::mutex> lock(seen_mutex);
        EXPECT_EQ(seen, expected);
    }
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
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], "10:yyyyyyyyyy");
}

}  // namespace
