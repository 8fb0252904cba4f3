// The input records with the optional input tables (curves, moment-curvature data, factors
// along depth, soil movement, curve export): their types are in
// input_optional_types.h, their instances among all the input records of the run
// in input_records.h.
#pragma once

#include "model/input_records.h"
