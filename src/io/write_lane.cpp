// Ordered background writer of the record I/O layer.
#include "io/write_lane.h"

#include <pthread.h>

#include <algorithm>
#include <exception>

namespace pilecap::io {

namespace {

// Set in a child process made by fork: the lanes' threads are not there, and
// their locks may have been held when the process was copied; the child
// carries out its jobs at once and never touches a lane's shared state.
bool in_forked_child = false;

void mark_forked_child() { in_forked_child = true; }

void watch_fork() {
    static const int registered = ::pthread_atfork(nullptr, nullptr, mark_forked_child);
    (void)registered;
}

}  // namespace

WriteLane::WriteLane(LaneRun run) : run_(run), s_(new Shared) { watch_fork(); }

WriteLane::~WriteLane() {
    // In a forked child the thread and the waiters are the parent's: the
    // shared state is left as it is.
    if (in_forked_child) return;
    {
        std::lock_guard<std::mutex> lock(s_->m);
        s_->stopping = true;
    }
    s_->wake.notify_one();
    if (s_->worker.joinable()) s_->worker.join();
    delete s_;
}

bool WriteLane::has_thread(std::unique_lock<std::mutex>& lock) {
    Shared& s = *s_;
    (void)lock;
    if (!s.worker.joinable() && !s.no_thread) {
        try {
            s.worker = std::thread([this] { work(); });
        } catch (const std::exception&) {
            s.no_thread = true;  // out of threads or memory: the files are written at once
        }
    }
    return !s.no_thread;
}

void WriteLane::hold_back(std::unique_lock<std::mutex>& lock) {
    Shared& s = *s_;
    while (s.bytes.size() + s.block_bytes > LANE_BACKLOG) {
        ++s.waiting;
        s.settled.wait(lock);
        --s.waiting;
    }
}

std::uint64_t WriteLane::queue(std::unique_lock<std::mutex>& lock, const LaneJob& job) {
    Shared& s = *s_;
    s.jobs.push_back(job);
    const std::uint64_t ticket = ++s.posted;
    const bool wake = s.idle;
    lock.unlock();
    if (wake) s.wake.notify_one();
    return ticket;
}

bool WriteLane::take_lock(std::unique_lock<std::mutex>& lock) {
    if (in_forked_child) return false;
    lock = std::unique_lock<std::mutex>(s_->m);
    if (has_thread(lock)) return true;
    lock.unlock();
    return false;
}

std::uint64_t WriteLane::post(const LaneJob& job, std::string_view bytes) {
    std::unique_lock<std::mutex> lock;
    if (!take_lock(lock)) {
        run_(job, bytes);
        return 0;
    }
    hold_back(lock);
    s_->bytes.append(bytes);
    LaneJob j = job;
    j.block = false;
    return queue(lock, j);
}

std::uint64_t WriteLane::post_block(const LaneJob& job, std::string& block) {
    LaneJob j = job;
    j.length = block.size();
    j.block = true;
    std::unique_lock<std::mutex> lock;
    if (!take_lock(lock)) {
        run_(j, block);
        block.clear();
        return 0;
    }
    hold_back(lock);
    Shared& s = *s_;
    s.block_bytes += block.size();
    s.blocks.emplace_back();
    s.blocks.back().swap(block);
    if (!s.spare.empty()) {
        block.swap(s.spare.back());
        s.spare.pop_back();
    }
    return queue(lock, j);
}

void WriteLane::keep_spares(std::size_t count, std::size_t room) {
    std::unique_lock<std::mutex> lock;
    if (!take_lock(lock)) return;
    Shared& s = *s_;
    s.spare_target = std::min(count, MAX_SPARE_BLOCKS);
    s.spare_room = room;
    const bool wake = s.idle && s.spare.size() < s.spare_target;
    lock.unlock();
    if (wake) s.wake.notify_one();
}

bool WriteLane::take_spare(std::string& block) {
    if (in_forked_child) return false;
    Shared& s = *s_;
    std::unique_lock<std::mutex> lock(s.m);
    if (s.spare.empty()) return false;
    block.swap(s.spare.back());
    s.spare.pop_back();
    const bool wake = s.idle && s.spare.size() < s.spare_target;
    lock.unlock();
    if (wake) s.wake.notify_one();
    return true;
}

void WriteLane::make_spare(std::unique_lock<std::mutex>& lock) {
    const std::size_t room = s_->spare_room;
    lock.unlock();
    std::string block;
    try {
        // Writing every byte once brings every page in; emptied, the block
        // keeps its room.
        block.resize(room);
        block.clear();
    } catch (const std::exception&) {
        block = std::string();  // out of memory: no spare now
    }
    lock.lock();
    Shared& s = *s_;
    if (block.capacity() >= room && s.spare.size() < MAX_SPARE_BLOCKS) s.spare.push_back(std::move(block));
    else s.spare_target = s.spare.size();  // none could be made: make no more
}

bool WriteLane::done(std::uint64_t ticket) const {
    return in_forked_child || s_->done.load(std::memory_order_acquire) >= ticket;
}

void WriteLane::wait(std::uint64_t ticket) {
    if (done(ticket)) return;
    Shared& s = *s_;
    std::unique_lock<std::mutex> lock(s.m);
    ++s.waiting;
    s.settled.wait(lock, [&] { return s.done.load(std::memory_order_acquire) >= ticket; });
    --s.waiting;
}

void WriteLane::wait_all() {
    if (in_forked_child) return;
    std::uint64_t last = 0;
    {
        std::lock_guard<std::mutex> lock(s_->m);
        last = s_->posted;
    }
    wait(last);
}

// The lane's thread: takes everything handed over at once, carries it out in
// order without the lock, then counts it done.
void WriteLane::work() {
    Shared& s = *s_;
    std::vector<LaneJob> jobs;
    std::string bytes;
    std::vector<std::string> blocks;
    std::unique_lock<std::mutex> lock(s.m);
    for (;;) {
        s.idle = true;
        s.wake.wait(lock, [&] { return !s.jobs.empty() || s.stopping || s.spare.size() < s.spare_target; });
        s.idle = false;
        if (s.jobs.empty() && s.stopping) return;  // nothing is left
        if (s.jobs.empty()) {
            // Nothing to write: a spare block made ahead, then a look for jobs again.
            make_spare(lock);
            continue;
        }
        jobs.swap(s.jobs);
        bytes.swap(s.bytes);
        blocks.swap(s.blocks);
        s.block_bytes = 0;
        lock.unlock();
        std::size_t at = 0;
        std::size_t next_block = 0;
        for (std::size_t k = 0; k < jobs.size();) {
            LaneJob job = jobs[k];
            std::string_view view;
            std::size_t next = k + 1;
            if (job.block) {
                view = blocks[next_block++];
            } else {
                // Records of one unit that wait here one after the other go
                // out in one write call (flushed after it when any asked):
                // each still reaches the file as soon as the lane comes to it.
                while (next < jobs.size() && !jobs[next].block && jobs[next].unit == job.unit &&
                       !jobs[next].empty_first) {
                    job.length += jobs[next].length;
                    job.flush_after = job.flush_after || jobs[next].flush_after;
                    ++next;
                }
                view = std::string_view(bytes).substr(at, job.length);
                at += job.length;
            }
            // Nothing may end the process from here: a job that cannot even
            // record its failure (memory exhausted) has marked its unit failed.
            try {
                run_(job, view);
            } catch (...) {
            }
            k = next;
        }
        const std::uint64_t n = jobs.size();
        jobs.clear();
        bytes.clear();
        lock.lock();
        // The written blocks' storage goes back to the writing threads.
        for (std::string& b : blocks) {
            if (s.spare.size() >= MAX_SPARE_BLOCKS) break;
            b.clear();
            s.spare.push_back(std::move(b));
        }
        blocks.clear();
        s.done.store(s.done.load(std::memory_order_relaxed) + n, std::memory_order_release);
        if (s.waiting > 0) s.settled.notify_all();
    }
}

}  // namespace pilecap::io
