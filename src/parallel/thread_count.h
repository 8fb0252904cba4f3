// Thread count of the parallel pile loops and of the per-pile report regions.
#pragma once

#include <cstdint>
#include "parallel/layers.h"

namespace pilecap::parallel {

// Largest thread count of a report region (it has exactly two sections).
constexpr std::int32_t REPORT_REGION_THREADS = 2;

// The rule, without side effects: setting is the case's thread setting
// (0 = chosen from the processor count), procs the processor count, count the
// number of work items (piles), region_flag 1 for a report region. Never
// below 1.
std::int32_t thread_count(std::int32_t setting, std::int32_t procs, std::int32_t count,
                          std::int32_t region_flag);

// The rule with the machine's processor count, bounded by the OpenMP
// maximum thread count recorded at the start of the run (run_timing's
// thread_limit; none before a run records it).
std::int32_t machine_thread_count(std::int32_t setting, std::int32_t count, std::int32_t region_flag);

// Raises the largest counts of the analysis and of the run to n (strictly
// larger values only).
void raise_thread_maxima(std::int32_t n, std::int32_t& step_threads, std::int32_t& run_threads);

// Chooses the thread count of the next parallel region with the machine's
// processor count, raises step_threads and run_threads to it and sets it as
// the OpenMP thread count of the next region. max_threads is not used.
void THREADSET(std::int32_t n_threads, std::int32_t max_threads,
               std::int32_t& step_threads, std::int32_t& run_threads,
               std::int32_t count, std::int32_t region_flag);

// THREADSET for the counts of the run: the case's setting n_threads over
// count items, recorded as the largest team of the analysis and of the run
// (model::record_threads) and set for the next region.
void set_region_threads(std::int32_t n_threads, std::int32_t count, std::int32_t region_flag);

}  // namespace pilecap::parallel
