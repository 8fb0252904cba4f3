// Renewal of the p-y state at the start of a run.
#include "py/py_state.h"

#include "model/table.h"
#include "py/layers.h"

namespace pilecap::py {

void reset_py_state() { renew(py_state); }

}  // namespace pilecap::py
