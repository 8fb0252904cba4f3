// The input records with the records of the foundation (pile groups, pile properties, cross
// sections, soil layers): their types are in
// input_foundation_types.h, their instances among all the input records of the run
// in input_records.h.
#pragma once

#include "model/input_records.h"
