// Ordered background writer of the record I/O layer.
#include "io/write_lane.h"

#include <pthread.h>

#include <system_error>

namespace pilecap::io {

namespace {

// Set in a child process made by fork: the lanes' threads are not there, and
// their locks may have been held when the process was copied; the child
// carries out its jobs at once and never touches a lane's lock.
bool in_forked_child = false;

void mark_forked_child() { in_forked_child = true; }

void watch_fork() {
    static const int registered = ::pthread_atfork(nullptr, nullptr, mark_forked_child);
    (void)registered;
}

}  // namespace

WriteLane::WriteLane(LaneRun run) : run_(run) { watch_fork(); }

WriteLane::~WriteLane() { stop(); }

std::uint64_t WriteLane::post(const LaneJob& job, std::string_view bytes) {
    if (in_forked_child) {
        run_(job, bytes);
        return 0;
    }
    std::unique_lock<std::mutex> lock(m_);
    if (worker_ == nullptr && !no_thread_) {
        try {
            worker_ = new std::thread([this] { work(); });
        } catch (const std::exception&) {
            no_thread_ = true;  // out of threads or memory: the files are written at once
        }
    }
    if (no_thread_) {
        lock.unlock();
        run_(job, bytes);
        return 0;
    }
    while (bytes_.size() > LANE_BACKLOG) {
        ++waiting_;
        settled_.wait(lock);
        --waiting_;
    }
    jobs_.push_back(job);
    bytes_.append(bytes);
    const std::uint64_t ticket = ++posted_;
    const bool wake = idle_;
    lock.unlock();
    if (wake) wake_.notify_one();
    return ticket;
}

bool WriteLane::done(std::uint64_t ticket) const {
    return in_forked_child || done_.load(std::memory_order_acquire) >= ticket;
}

void WriteLane::wait(std::uint64_t ticket) {
    if (done(ticket)) return;
    std::unique_lock<std::mutex> lock(m_);
    ++waiting_;
    settled_.wait(lock, [&] { return done_.load(std::memory_order_acquire) >= ticket; });
    --waiting_;
}

void WriteLane::wait_all() {
    if (in_forked_child) return;
    std::uint64_t last = 0;
    {
        std::lock_guard<std::mutex> lock(m_);
        last = posted_;
    }
    wait(last);
}

// The lane's thread: takes everything handed over at once, carries it out in
// order without the lock, then counts it done.
void WriteLane::work() {
    std::vector<LaneJob> jobs;
    std::string bytes;
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        idle_ = true;
        wake_.wait(lock, [&] { return !jobs_.empty() || stopping_; });
        idle_ = false;
        if (jobs_.empty()) return;  // stopping, and nothing is left
        jobs.swap(jobs_);
        bytes.swap(bytes_);
        lock.unlock();
        std::size_t at = 0;
        for (const LaneJob& job : jobs) {
            // Nothing may end the process from here: a job that cannot even
            // record its failure (memory exhausted) has marked its unit failed.
            try {
                run_(job, std::string_view(bytes).substr(at, job.length));
            } catch (...) {
            }
            at += job.length;
        }
        const std::uint64_t n = jobs.size();
        jobs.clear();
        bytes.clear();
        lock.lock();
        done_.store(done_.load(std::memory_order_relaxed) + n, std::memory_order_release);
        if (waiting_ > 0) settled_.notify_all();
    }
}

void WriteLane::stop() {
    // In a forked child the thread is the parent's: nothing to end or join.
    if (in_forked_child || worker_ == nullptr) return;
    {
        std::lock_guard<std::mutex> lock(m_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_->join();
    delete worker_;
    worker_ = nullptr;
}

}  // namespace pilecap::io
