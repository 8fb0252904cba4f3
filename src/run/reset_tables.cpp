// Renews the state of the engine at the start of a run, so that no field,
// whenever added, keeps a value of the previous run. The state of each
// subsystem is one struct renewed whole by one call of its layer (each
// through renew() or, for its large plain tables, renew_zeroed(); see
// model/table.h); a new table goes into the struct of its subsystem, and the
// architecture tests refuse a mutable global that is not one of them.
//
// Left out on purpose: the entry points of analysis_services and the seams
// of the group sums (wiring of the engine that a test may redirect, no run
// data), the entries of the p-y criteria and the failure slot a parallel
// pile loop gives each of its threads (pile_fail_slot).
#include "run/stages.h"

#include "model/derived_tables.h"
#include "model/input_records.h"
#include "model/node_tables.h"

#include "io/file_units.h"
#include "model/case_state.h"
#include "model/estimation_run.h"
#include "model/pile_load_state.h"
#include "model/run_status_state.h"
#include "model/solver_state.h"
#include "profiles/profiles_state.h"
#include "py/py_state.h"
#include "pile/pile_results.h"
#include "reports/report_state.h"
#include "cap/cap_state.h"
#include "fecap/plate_state.h"
#include "driver/analysis_driver.h"
#include "run/layers.h"

namespace pilecap::run {

namespace {

// The input records, the tables derived from them and the node tables of
// the piles.
void reset_model_tables() {
    reset_input_records();
    reset_derived_tables();
    reset_node_tables();
}

}  // namespace

void reset_tables() {
    io::reset_io_state();
    reset_run_status_state();
    reset_model_tables();
    reset_case_state();
    reset_pile_load_state();
    reset_estimation_state();
    reset_solver_state();
    profiles::reset_profiles_state();
    py::reset_py_state();
    pile::reset_pile_results_state();
    reports::reset_report_state();
    cap::reset_cap_state();
    fecap::reset_plate_state();
    driver::reset_driver_state();
}

}  // namespace pilecap::run
