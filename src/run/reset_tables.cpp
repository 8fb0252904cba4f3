// Clears every global table at the start of a run. Each subsystem adds the
// reset of its own tables here.
#include "run/stages.h"

#include "model/input_records.h"
#include "model/run_status.h"
#include "model/run_timing.h"
#include "model/unit_labels.h"
#include "run/file_units.h"

namespace pilecap {

void reset_tables() {
    run_timing = RunTiming{};
    file_names = FileNameTable{};
    reset_input_records();
    unit_labels = UnitLabels{};
    column_heads = ColumnHeads{};
    status_details.clear();
}

}  // namespace pilecap
