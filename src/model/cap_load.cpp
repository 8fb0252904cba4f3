// Cap load at the origin: resultants of combinations, specified cap
// conditions moved to the origin, the pile-head share of distributed loads,
// and two small helpers of the pile and cap solutions.
#include "model/cap_load.h"

#include <cmath>

#include "model/pile_table.h"
#include "model/input_records.h"
#include "model/pile_load_state.h"
#include "model/run_codes.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {
bool in_plane() { return run_control.analysis_type == ANALYSIS_2D; }
}  // namespace

// Resultant of the concentrated loads of case i at the origin (M + r x F),
// without the scale factor; out is overwritten. 2D reads no z component.
void conc_load_resultant(std::int32_t i, CapVector& out) {
    out.fill(0.0);
    if (i < 1 || i > MAX_LOAD_CASES) return;  // a term naming no case adds nothing
    const LoadCase& lc = load_cases(i);
    for (int k = 1; k <= lc.n_conc_loads && k <= MAX_CONC_LOADS; ++k) {
        const ConcentratedLoad& c = lc.conc_loads(k);
        if (in_plane()) {
            out[0] += c.vertical;
            out[1] += c.horizontal_y;
            out[5] += c.moment_z + c.x * c.horizontal_y - c.y * c.vertical;
        } else {
            out[0] += c.vertical;
            out[1] += c.horizontal_y;
            out[2] += c.horizontal_z;
            out[3] += c.moment_x + c.y * c.horizontal_z - c.z * c.horizontal_y;
            out[4] += c.moment_y + c.z * c.vertical - c.x * c.horizontal_z;
            out[5] += c.moment_z + c.x * c.horizontal_y - c.y * c.vertical;
        }
    }
}

// COMBRESULT: c combination index (1-based); out the factored resultant.
void COMBRESULT(std::int32_t c, CapVector& out) {
    out.fill(0.0);
    if (c < 1 || c > MAX_LOAD_COMBINATIONS) return;
    const LoadCombination& lc = load_combinations(c);
    for (int j = 1; j <= lc.n_terms && j <= MAX_COMB_TERMS; ++j) {
        const int i = lc.terms(j).load_case;
        // A term naming no load case of the input has nothing to add.
        if (i < 1 || i > n_load_cases) continue;
        if (load_cases(i).has_cap_conditions == 1) continue;
        CapVector r;
        conc_load_resultant(i, r);
        const double f = lc.terms(j).factor * load_cases(i).scale_factor;
        for (int k = 0; k < 6; ++k) out[k] += f * r[k];
    }
}

// LCCAPCOND: i load case; out: cap load at the origin, the specified point
// loads, displacements, location and kinds (see SpecifiedCapConditions).
void LCCAPCOND(std::int32_t i, CapVector& cap_load_out, CapVector& point_loads, CapVector& displacements,
               CapVector& location, DofKinds& dof_kinds) {
    location.fill(0.0);
    cap_load_out.fill(0.0);
    point_loads.fill(0.0);
    displacements.fill(0.0);
    if (i < 1 || i > MAX_LOAD_CASES) return;
    const LoadCase& lc = load_cases(i);
    if (lc.has_cap_conditions == 0) return;
    const CapCondition& cc = lc.cap_conditions;
    // Input order of the degrees of freedom: X, Y, rotation Z, Z, rotation Y, rotation X.
    double u[6], p[6];
    for (int d = 0; d < 6; ++d) {
        u[d] = cc.dof_kind[d] == 1 ? 0.0 : cc.displacement[d];
        p[d] = cc.dof_kind[d] == 0 ? 0.0 : cc.load[d];
    }
    const double x = cc.location[0], y = cc.location[1], z = cc.location[2];
    if (in_plane()) {
        dof_kinds[0] = cc.dof_kind[0];
        dof_kinds[1] = cc.dof_kind[1];
        dof_kinds[5] = cc.dof_kind[2];
        displacements[0] = u[0];
        displacements[1] = u[1];
        displacements[5] = u[2];
        point_loads[0] = p[0];
        point_loads[1] = p[1];
        point_loads[2] = p[2];
        location[0] = x;
        location[1] = y;
        cap_load_out[0] = p[0];
        cap_load_out[1] = p[1];
        cap_load_out[5] = p[2] + x * p[1] - y * p[0];
    } else {
        static constexpr int from[6] = {0, 1, 3, 5, 4, 2};  // (X, Y, Z, rot X, rot Y, rot Z) in input order
        for (int k = 0; k < 6; ++k) {
            dof_kinds[k] = cc.dof_kind[from[k]];
            displacements[k] = u[from[k]];
            point_loads[k] = p[from[k]];
        }
        location[0] = x;
        location[1] = y;
        location[2] = z;
        const double px = point_loads[0], py = point_loads[1], pz = point_loads[2];
        cap_load_out[0] = px;
        cap_load_out[1] = py;
        cap_load_out[2] = pz;
        cap_load_out[3] = point_loads[3] - z * py + y * pz;
        cap_load_out[4] = point_loads[4] + z * px - x * pz;
        cap_load_out[5] = point_loads[5] - y * px + x * py;
    }
    const double s = lc.scale_factor;
    for (int k = 0; k < 6; ++k) {
        cap_load_out[k] *= s;
        point_loads[k] *= s;
        displacements[k] *= s;
    }
}

// DLOADRESULT: cap_load_io in/out; adds the pile totals as forces along the
// pile axes at the pile heads, with their moments about the origin.
void DLOADRESULT(CapVector& cap_load_io) {
    const DistLoadProfile& d = dist_load_profile;
    const int n = n_piles < d.pile_total.size() ? n_piles : d.pile_total.size();
    if (d.totals_flag <= 0 || n <= 0) return;
    for (int p = 1; p <= n; ++p) {
        const double t = d.pile_total(p);
        const double x = pile_table.cor_x(p), y = pile_table.cor_y(p), z = pile_table.cor_z(p);
        if (in_plane()) {
            const double a = 1.5707963267948966 - pile_table.slope(p);
            const double f1 = t * std::sin(a), f2 = t * std::cos(a);
            cap_load_io[0] += f1;
            cap_load_io[1] += f2;
            cap_load_io[5] += x * f2 - y * f1;
        } else {
            const double al = pile_table.alpha(p), be = pile_table.beta(p);
            const double f1 = t * std::sin(be);
            const double f2 = t * std::cos(al) * std::cos(be);
            const double f3 = t * std::sin(al) * std::cos(be);
            cap_load_io[0] += f1;
            cap_load_io[1] += f2;
            cap_load_io[2] += f3;
            cap_load_io[3] += y * f3 - z * f2;
            cap_load_io[4] += z * f1 - x * f3;
            cap_load_io[5] += x * f2 - y * f1;
        }
    }
}

// RESULTANT2: sqrt(a^2 + b^2), components below 1e-24 in magnitude taken as 0.
double RESULTANT2(double a, double b) {
    if (std::fabs(a) < 1e-24) a = 0.0;
    if (std::fabs(b) < 1e-24) b = 0.0;
    return std::sqrt(a * a + b * b);
}

// PURETORSION: true when Mx exceeds 1e-14 in magnitude and every other
// component is at most 1e-14.
bool PURETORSION(const CapVector& v) {
    static constexpr int others[5] = {0, 1, 2, 4, 5};
    for (int k : others)
        if (std::fabs(v[k]) > 1e-14) return false;
    return std::fabs(v[3]) > 1e-14;
}

}  // namespace pilecap::model
