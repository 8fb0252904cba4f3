// Clears every global table at the start of a run. Each subsystem adds the
// reset of its own tables here.
#include "run/stages.h"

#include "model/run_timing.h"
#include "run/file_units.h"
#include "pile/pile_nodes.h"
#include "py/depth_modifiers.h"
#include "py/py_frame.h"

namespace pilecap {

void reset_tables() {
    run_timing = RunTiming{};
    file_names = FileNameTable{};
    clear_pile_nodes();
    py::move_scale = 1.0;
    clear_py_eval_state();
}

}  // namespace pilecap
