// The wall clock of the timing cells.
#include "model/run_timing.h"

#include <omp.h>

#include <atomic>
#include "model/layers.h"

namespace pilecap::model {

namespace {

std::atomic<WallClock> wall_clock_source{nullptr};

}  // namespace

void set_wall_clock(WallClock clock) { wall_clock_source.store(clock); }

double wall_clock() {
    WallClock f = wall_clock_source.load();
    return f ? f() : omp_get_wtime();
}

}  // namespace pilecap::model
