// Thread count of the parallel pile loops and report regions.
#include "parallel/thread_count.h"

#include <algorithm>

#include <omp.h>
#include "model/run_status_state.h"
#include "parallel/layers.h"

namespace pilecap::parallel {

// setting: requested count (0 = automatic); procs: processors; count: work
// items; region_flag: 1 report region. Result: thread count, at least 1.
std::int32_t thread_count(std::int32_t setting, std::int32_t procs, std::int32_t count,
                          std::int32_t region_flag) {
    std::int32_t n;
    if (setting == 0) {
        // Leave two processors to the machine when there are more than three, one otherwise.
        if (procs > 3) n = procs - 2;
        else if (procs > 1) n = procs - 1;
        else n = procs;
    } else {
        n = std::min(setting, procs);
    }
    n = std::min(n, count);
    if (region_flag == 1) n = std::min(n, REPORT_REGION_THREADS);
    // A negative setting, an empty group or a zero processor count would
    // otherwise ask OpenMP for no threads at all.
    return std::max(n, std::int32_t{1});
}

// The OpenMP maximum recorded at the start of the run (OMP_NUM_THREADS, or
// what the host set) bounds every team: a user who limits the threads on a
// shared machine gets no more, whatever the processor rule or the case asks.
std::int32_t machine_thread_count(std::int32_t setting, std::int32_t count, std::int32_t region_flag) {
    const std::int32_t n = thread_count(setting, omp_get_num_procs(), count, region_flag);
    const std::int32_t limit = model::run_timing.thread_limit;
    return limit >= 1 ? std::min(n, limit) : n;
}

void raise_thread_maxima(std::int32_t n, std::int32_t& step_threads, std::int32_t& run_threads) {
    if (n > step_threads) step_threads = n;
    if (n > run_threads) run_threads = n;
}

// n_threads: case setting; max_threads: unused; step_threads, run_threads:
// in and out; count: piles; region_flag: 1 report region. No failure.
void THREADSET(std::int32_t n_threads, std::int32_t /*max_threads*/,
               std::int32_t& step_threads, std::int32_t& run_threads,
               std::int32_t count, std::int32_t region_flag) {
    const std::int32_t n = machine_thread_count(n_threads, count, region_flag);
    raise_thread_maxima(n, step_threads, run_threads);
    omp_set_num_threads(n);
}

void set_region_threads(std::int32_t n_threads, std::int32_t count, std::int32_t region_flag) {
    const std::int32_t n = machine_thread_count(n_threads, count, region_flag);
    record_threads(n);
    omp_set_num_threads(n);
}

}  // namespace pilecap::parallel
