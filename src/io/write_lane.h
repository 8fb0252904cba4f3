// An ordered background writer of the record I/O layer (not for use outside
// it). The threads that write units hand jobs over to a lane; the lane's own
// thread carries them out one after the other, in the order they were handed
// over, so the file work (emptying an earlier content, write and flush calls)
// leaves the engine's calling thread while the records reach each file in
// order. Jobs of one unit without a block that wait one after the other are
// carried out as one (their bytes written together, flushed once after
// them when any asked for it). Each job returns a ticket: waiting for a unit's last ticket makes
// everything it handed over done, and the unit's file is then the waiting
// thread's again.
//
// The lane's thread starts with the first job. In a child process made by
// fork, which has no such thread, every job is carried out at once by the
// thread that hands it over; so too when no thread can be started.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace pilecap::io {

struct Unit;

// One job on a unit: `empty_first` empties the unit's file (opening it), then
// the job's bytes are written, then (`flush_after`) the file is flushed.
struct LaneJob {
    Unit* unit = nullptr;
    bool empty_first = false;
    bool flush_after = false;
    std::size_t length = 0;  // bytes of the job, kept by the lane
    bool block = false;      // its bytes are a block taken over whole (post_block)
};

// What the lane does for one job: the job and its bytes.
using LaneRun = void (*)(const LaneJob& job, std::string_view bytes);

class WriteLane {
public:
    explicit WriteLane(LaneRun run);
    // Carries out what is still handed over, then ends the thread.
    ~WriteLane();
    WriteLane(const WriteLane&) = delete;
    WriteLane& operator=(const WriteLane&) = delete;

    // Hands a job and its bytes (job.length of them) over. Returns its
    // ticket, 0 for a job already carried out. Waits while the bytes handed
    // over and not yet taken exceed LANE_BACKLOG.
    std::uint64_t post(const LaneJob& job, std::string_view bytes);
    // The same for a large block of bytes, taken over without a copy: the
    // block's string goes to the lane, and `block` comes back empty, with the
    // storage of a block the lane has written when one is spare (its pages
    // already in memory), so the writing thread fills it again at once.
    std::uint64_t post_block(const LaneJob& job, std::string& block);
    // Keeps `count` (at most MAX_SPARE_BLOCKS) spare blocks of `room` bytes
    // ready: the lane's thread, whenever it has no job, makes the missing
    // ones and brings their pages into memory, so that a writing thread
    // filling a block does not pay for fresh pages while it writes. Starts
    // the lane's thread. Nothing happens where jobs run at once.
    void keep_spares(std::size_t count, std::size_t room);
    // Swaps a spare block into the empty `block` when the lane has one;
    // false (block left as it is) otherwise.
    bool take_spare(std::string& block);
    // True once the job of the ticket is carried out (never waits).
    bool done(std::uint64_t ticket) const;
    // Waits until the job of the ticket is carried out.
    void wait(std::uint64_t ticket);
    // Waits until every job handed over so far is carried out.
    void wait_all();

    // Bytes handed over and not yet taken by the lane's thread beyond which
    // the handing thread waits (a file system slower than the engine).
    static constexpr std::size_t LANE_BACKLOG = std::size_t{16} << 20;
    // Written blocks whose storage the lane keeps for the writing threads.
    static constexpr std::size_t MAX_SPARE_BLOCKS = 32;

private:
    // The lane's thread and what it shares with the handing threads. Kept
    // apart so that a forked child, in which the thread is missing and whose
    // lock and condition variables may hold the parent's waiters, leaves it
    // alone (destroying a condition variable waits for its waiters).
    struct Shared {
        std::mutex m;
        std::condition_variable wake;     // the lane's thread waits for jobs
        std::condition_variable settled;  // handing threads wait for jobs done
        std::vector<LaneJob> jobs;        // handed over, not yet taken
        std::string bytes;                // their bytes, one after the other
        std::vector<std::string> blocks;  // the blocks of block jobs, in order
        std::size_t block_bytes = 0;      // bytes of those blocks
        std::vector<std::string> spare;   // emptied blocks kept for reuse
        std::size_t spare_target = 0;     // spare blocks made ahead (keep_spares)
        std::size_t spare_room = 0;       // and their room
        std::uint64_t posted = 0;
        std::atomic<std::uint64_t> done{0};
        int waiting = 0;
        bool idle = false;       // the lane's thread waits for jobs
        bool stopping = false;
        bool no_thread = false;  // no thread could be started: jobs run at once
        std::thread worker;
    };

    void work();
    // Makes one spare block of the lane's room, its pages in memory, without
    // the lock (taken again before it returns).
    void make_spare(std::unique_lock<std::mutex>& lock);
    // Takes the lane's lock when its thread runs (or could be started);
    // false, without the lock, when the jobs are to be carried out at once.
    bool take_lock(std::unique_lock<std::mutex>& lock);
    // Starts the lane's thread when none runs yet; false when none can run
    // (a forked child, or no thread could be started): jobs run at once.
    bool has_thread(std::unique_lock<std::mutex>& lock);
    // Waits while the bytes handed over and not yet taken exceed LANE_BACKLOG.
    void hold_back(std::unique_lock<std::mutex>& lock);
    // Adds a job and returns its ticket, waking the lane's thread.
    std::uint64_t queue(std::unique_lock<std::mutex>& lock, const LaneJob& job);

    LaneRun run_;
    Shared* s_;
};

}  // namespace pilecap::io
