// Run driver: opens the run, reads, converts and echoes the input, analyses
// the load cases and combinations, and always ends the run.
#include "run/run_main.h"

#include <omp.h>

#include <exception>

#include "model/solver_state.h"
#include "model/input_records.h"
#include "model/run_status_state.h"
#include "model/run_status.h"
#include "model/run_timing.h"
#include "model/soil_reach.h"
#include "io/record_io.h"
#include "fecap/flexible_cap_entry.h"
#include "run/run_end.h"
#include "run/stages.h"
#include "run/layers.h"

namespace pilecap::run {

namespace {

// A run that stopped on a depth beyond the soil profile names the pile that
// reaches below it and the depths: the node layout compares the piles
// without their own p-y curves with the deepest layer, the soil lookups of
// the generated curves every pile. One whose generated curves found no
// soil at a tip names the pile that lies above the soil.
void name_piles_below_soil(std::int32_t status) {
    const bool nodes = status == ST_PILE_BELOW_LAYERS || status == ST_PILE_BELOW_LAYERS_2D;
    const bool lookups = status >= ST_BEYOND_UNIT_WEIGHT && status <= ST_BEYOND_STRENGTH_PHI;
    // A generated curve with no cohesion at the tip: the usual cause is a
    // pile that no soil layer reaches.
    if (status == ST_LS_COHESION_ZERO || status == ST_TR_COHESION_ZERO)
        for (const std::string& line : piles_above_soil()) add_status_detail(line);
    if (!nodes && !lookups) return;
    for (const std::string& line : piles_below_soil(lookups)) add_status_detail(line);
}

// The stages between the opening and the end of the run; each runs only
// while the status is still 0.
void run_stages(std::int32_t& status) {
    FILESOPEN(status);
    // A run of a deck leaves no plate file of that deck that it did not
    // write, whether its cap is rigid or a plate.
    if (status == 0) fecap::remove_earlier_plate_files();
    if (status == 0) INPUTREAD(status);
    run_status_state.run_timing.max_threads = omp_get_max_threads();
    run_status_state.run_timing.thread_limit = run_status_state.run_timing.max_threads;
    run_status_state.run_timing.step_threads = 1;
    run_status_state.run_timing.run_threads = 1;
    if (status == 0) INPUTCONV(status);
    if (status == 0) DERIVEDTABLES(status);
    if (status == 0) INPUTECHO(status);
    if (status == 0 && !analysis_refusal.empty()) {
        add_status_detail("    " + analysis_refusal);
        status = ST_INPUT_INVALID;
    }
    WRITECHECK(status);
    if (status == 0) {
        // The p-y routines solve during the whole analysis; the driver
        // prints the requested curves at its end.
        ANALYSISRUN(run_control.print_py_curves, status);
        WRITECHECK(status);
    }
    name_piles_below_soil(status);
}

}  // namespace

void RUNMAIN(std::int32_t& status) {
    status = 0;
    // The pile loops and report regions set the OpenMP thread count of the
    // calling thread; the host gets it back as it was, so a later call in
    // the same process reads the same processor count.
    const int host_threads = omp_get_max_threads();
    RunTiming& t = run_status_state.run_timing;
    t.t_step = wall_clock();
    t.t_start = wall_clock();
    t.t_mark = t.t_parallel = t.t_serial = t.t_print = 0.0;
    // Nothing may leave the engine by an exception: a failure that escapes a
    // stage (memory exhausted) becomes a run status, and the run still ends.
    try {
        run_stages(status);
    } catch (...) {
        status = ST_INTERNAL_ERROR;
    }
    t.t_start = wall_clock() - t.t_start;
    try {
        RUNEND(status);
    } catch (...) {
        if (status == 0) status = ST_INTERNAL_ERROR;
        io::close_all();
    }
    omp_set_num_threads(host_threads);
}

}  // namespace pilecap::run
