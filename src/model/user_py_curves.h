// Working copy of the user p-y curve sets of the input (UserPyCurves in
// derived_table_types.h, one of the derived tables), and its builder.
#pragma once

#include "model/derived_tables.h"
#include "model/input_optional.h"
#include "model/layers.h"

namespace pilecap::model {

// Copies the user p-y curve sets of the input into user_py_curves when the
// input has its user p-y curve section; without it the copy stays empty.
void build_user_py_curves();

}  // namespace pilecap::model
