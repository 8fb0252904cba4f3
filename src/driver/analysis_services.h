// The routines of later subsystems that the analysis driver calls, gathered
// in one table of entry points. The driver always calls through this table;
// it holds the real routines, and a test may point an entry at a recorder to
// watch the driver's calls without running a real group analysis.
#pragma once

#include <cstdint>

#include "cap/cap_solve.h"
#include "fecap/flexible_cap_entry.h"
#include "pile/pile_results.h"
#include "profiles/curve_export_axial.h"
#include "py/curve_print.h"
#include "reports/envelopes.h"
#include "stiffness/estimation.h"
#include "driver/layers.h"

namespace pilecap::driver {

// ENVEINIT over the planes of the analysis: 1 in 2D, 2 in 3D.
inline void envelope_init_planes(std::int32_t planes) {
    if (planes == 1)
        ENVEINIT<1>();
    else
        ENVEINIT<2>();
}

struct AnalysisServices {
    decltype(&CAPSOLVE) cap_solve = &CAPSOLVE;
    decltype(&SLABRUN) flexible_cap = &SLABRUN;
    decltype(&envelope_init_planes) envelope_init = &envelope_init_planes;
    decltype(&ENVEWR) envelope_write = &ENVEWR;
    decltype(&STFESTHEAD) estimation_head = &STFESTHEAD;
    decltype(&STFESTDOF) estimation_dof = &STFESTDOF;
    decltype(&STFESTTABWR) estimation_point_tables = &STFESTTABWR;
    decltype(&STFESTWR) estimation_tables = &STFESTWR;
    decltype(&EQVSTIFFREAD) equivalent_springs_read = &EQVSTIFFREAD;
    decltype(&CAPTSTF) equivalent_stiffness = &CAPTSTF;
    decltype(&PYCURVEWR) py_curve_print = &PYCURVEWR;
    decltype(&PROFILEEXP) profile_export = &PROFILEEXP;
    decltype(&PYCURVEEXP) py_curve_export = &PYCURVEEXP;
    decltype(&LSCURVEEXP) ls_curve_export = &LSCURVEEXP;
    decltype(&TRCURVEEXP) tr_curve_export = &TRCURVEEXP;
};

inline AnalysisServices analysis_services{};

}  // namespace pilecap::driver
