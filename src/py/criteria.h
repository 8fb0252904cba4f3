// Entries of the p-y criterion table, one per criterion routine. The table
// that maps layer codes to them is in py_criteria.cpp.
#pragma once

#include "py/py_frame.h"
#include "py/layers.h"

namespace pilecap::py {

extern const PyCriterion PYSOFTCLAY;    // code 1 (and codes outside 1..14, unnamed)
extern const PyCriterion PYSTCLAYFW;    // code 2
extern const PyCriterion PYSTCLAYNFW;   // code 3
extern const PyCriterion PYLIMESTONE;   // code 6
extern const PyCriterion PYWEAKROCK;    // code 9
extern const PyCriterion PYSTCLAYNFWK;  // code 10
extern const PyCriterion PYSOFTCLAYJ;   // code 13
extern const PyCriterion PYMODSOFTK;    // code 14
extern const PyCriterion PYLIQSAND;     // code 11
extern const PyCriterion PYELASTIC;     // code 12
extern const PyCriterion PYSAND;        // code 4
extern const PyCriterion PYSILT;        // code 7
extern const PyCriterion PYAPISAND;     // code 8

}  // namespace pilecap::py
