// Clears every global table at the start of a run. Each subsystem adds the
// reset of its own tables here.
#include "run/stages.h"

#include "model/solver_state.h"
#include "py/prepared_piles.h"
#include "echo/cap_member.h"
#include "echo/curve_tables.h"
#include "model/group_factors.h"
#include "model/moment_curvature.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/soil_profile.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "io/record_io.h"
#include "model/run_timing.h"
#include "model/unit_labels.h"
#include "io/file_units.h"
#include "model/equivalent_springs.h"
#include "model/pile_nodes.h"
#include "pile/pile_results.h"
#include "py/depth_modifiers.h"
#include "py/py_frame.h"
#include "model/global_soil_move.h"
#include "model/pile_loads.h"
#include "model/driver_state.h"
#include "reports/envelopes.h"

#include <memory>

namespace pilecap {

// Rebuilds a large table where it lives (no temporary copy on the stack).
template <class T>
static void renew(T& table) {
    std::destroy_at(&table);
    std::construct_at(&table);
}

void reset_tables() {
    run_timing = RunTiming{};
    file_names = FileNameTable{};
    renew(pile_table);
    renew(property_sets);
    renew(property_segments);
    renew(section_mphi_sets);
    renew(cap_member);
    group_factors_default();
    renew(soil_layer_table);
    renew(soil_profile);
    solver_state = SolverState{};
    reset_input_records();
    unit_labels = UnitLabels{};
    column_heads = ColumnHeads{};
    reset_pile_loads();
    reset_global_move_profile();
    reset_driver_state();
    status_details.clear();
    io::clear_write_failures();
    clear_pile_nodes();
    py::move_scale = 1.0;
    clear_py_eval_state();
    py::clear_prepared_piles();
    reset_curve_tables();
    renew(moment_curvature);
    reset_pile_results();
    renew(equivalent_springs);
    report_print_option = report_print_every_n = report_status = 0;
}

}  // namespace pilecap
