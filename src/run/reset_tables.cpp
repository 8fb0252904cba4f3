// Renews every global table at the start of a run: each table gets a fresh
// value through renew() (model/table.h), so no field, whenever added, keeps
// a value of the previous run. Each subsystem adds the reset of its own
// tables here. Left out on purpose: the entry points of analysis_services
// (wiring of the engine that a test may redirect, no run data) and the
// switches FILESOPEN sets for every run (group_solver_mode, pile_head_frame).
#include "run/stages.h"

#include "model/solver_state.h"
#include "py/prepared_piles.h"
#include "profiles/pile_sections.h"
#include "profiles/user_head_curves.h"
#include "model/group_factors.h"
#include "model/derived_tables.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "io/record_io.h"
#include "model/run_timing.h"
#include "io/file_units.h"
#include "model/equivalent_springs.h"
#include "model/pile_nodes.h"
#include "pile/pile_results.h"
#include "py/depth_modifiers.h"
#include "py/group_reduction.h"
#include "py/py_frame.h"
#include "model/global_soil_move.h"
#include "model/pile_loads.h"
#include "model/driver_state.h"
#include "reports/envelopes.h"

#include "driver/analysis_driver.h"
#include "fecap/flexible_cap_entry.h"
#include "input/input_reader.h"
#include "run/layers.h"

namespace pilecap::run {

void reset_tables() {
    renew(run_timing);
    renew(file_names);
    group_factors_default();
    renew(solver_state);
    reset_input_records();
    reset_derived_tables();
    reset_pile_loads();
    reset_global_move_profile();
    reset_driver_state();
    renew(status_details);
    io::clear_write_failures();
    clear_pile_nodes();
    py::move_scale = 1.0;  // a number whose start value is not 0
    clear_py_eval_state();
    py::clear_prepared_piles();
    clear_pile_sections();
    clear_group_factor_sets();
    reset_curve_tables();
    reset_pile_results();
    renew(report_print_option);
    renew(report_print_every_n);
    renew(report_status);
    renew(driver::work);
    renew(input_error_message);
    renew(equivalent_springs);
    renew(fecap::slab_run_state);
}

}  // namespace pilecap::run
