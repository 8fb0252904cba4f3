// The wall clock of the timing cells; renewal of the run status state.
#include "model/run_timing.h"

#include <omp.h>

#include <atomic>

#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

std::atomic<WallClock> wall_clock_source{nullptr};

}  // namespace

void reset_run_status_state() { renew(run_status_state); }

void set_wall_clock(WallClock clock) { wall_clock_source.store(clock); }

double wall_clock() {
    WallClock f = wall_clock_source.load();
    return f ? f() : omp_get_wtime();
}

}  // namespace pilecap::model
