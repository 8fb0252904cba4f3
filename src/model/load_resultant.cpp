// Resultant of a load case's concentrated loads at the cap origin.
#include "model/load_resultant.h"

#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/layers.h"

namespace pilecap::model {

// LCRESULT(load_case, r): r := the scaled resultant at the origin of the
// case's concentrated loads, (Fx, Fy, Fz, Mx, My, Mz); zeros for a case whose
// cap conditions are specified. load_case in 1..n_load_cases.
void LCRESULT(std::int32_t load_case, std::array<double, 6>& r) {
    r.fill(0.0);
    const LoadCase& c = load_cases(load_case);
    if (c.has_cap_conditions == 1) return;  // its cap load comes from the specified conditions
    const bool three_d = run_control.analysis_type == ANALYSIS_3D;
    for (int k = 1; k <= c.n_conc_loads; ++k) {
        const ConcentratedLoad& q = c.conc_loads(k);
        r[0] += q.vertical;
        r[1] += q.horizontal_y;
        if (three_d) {
            r[2] += q.horizontal_z;
            r[3] += q.moment_x + q.horizontal_z * q.y - q.horizontal_y * q.z;
            r[4] += q.moment_y + q.vertical * q.z - q.horizontal_z * q.x;
        }
        r[5] += q.moment_z + q.horizontal_y * q.x - q.vertical * q.y;
    }
    for (double& v : r) v *= c.scale_factor;
}

}  // namespace pilecap::model
