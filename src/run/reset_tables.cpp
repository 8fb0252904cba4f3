// Clears every global table at the start of a run. Each subsystem adds the
// reset of its own tables here.
#include "run/stages.h"

#include "model/run_timing.h"
#include "run/file_units.h"
#include "pile/pile_nodes.h"
#include "py/depth_modifiers.h"

namespace pilecap {

void reset_tables() {
    run_timing = RunTiming{};
    file_names = FileNameTable{};
    pile_nodes = PileNodes{};
    layer_node_map = LayerNodeMap{};
    py::move_scale = 1.0;
}

}  // namespace pilecap
