// Renews the state of the engine at the start of a run, so that no field,
// whenever added, keeps a value of the previous run. The state of each
// subsystem is one struct renewed whole by one call of its layer (each
// through renew() or, for its large plain tables, renew_zeroed(); see
// model/table.h); a new table goes into the struct of its subsystem, and the
// architecture tests refuse a mutable global that is not one of them.
//
// Left out on purpose: the entry points of analysis_services and the seams
// of the group sums (wiring of the engine that a test may redirect, no run
// data), the entries of the p-y criteria, the switches FILESOPEN sets for
// every run (group_solver_mode, pile_head_frame) and the failure slot a
// parallel pile loop gives each of its threads (pile_fail_slot).
#include "run/stages.h"

#include "model/cap_member.h"
#include "model/user_py_curves.h"
#include "model/group_factors.h"
#include "model/moment_curvature.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/soil_profile.h"
#include "model/input_records.h"
#include "model/unit_labels.h"
#include "model/pile_nodes.h"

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
#include "fecap/plate_state.h"
#include "driver/analysis_driver.h"
#include "run/layers.h"

namespace pilecap::run {

namespace {

// The input records and the tables derived from them.
void reset_model_tables() {
    reset_input_records();
    renew_zeroed(pile_table);
    renew(property_sets);
    renew_zeroed(property_segments);
    renew(section_mphi_sets);
    renew(cap_member);
    renew(segment_faults);
    group_factors_default();
    renew(soil_layer_table);
    renew(soil_profile);
    renew(unit_labels);
    renew(column_heads);
    clear_pile_nodes();
    renew(pile_ground);
    renew_zeroed(user_py_curves);
    renew(moment_curvature);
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
    fecap::reset_plate_state();
    driver::reset_driver_state();
}

}  // namespace pilecap::run
