// Group reduction factors for closely spaced piles.
#include "py/group_reduction.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "model/node_tables.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/single_precision.h"
#include "model/run_codes.h"
#include "py/py_state.h"
#include "py/layers.h"

namespace pilecap::py {

namespace {
// Coefficients and exponents as single-precision values widened.
constexpr double SIDE_COEF = f32(0.64f), SIDE_EXP = f32(0.34f);
constexpr double LEAD_COEF = f32(0.7f), LEAD_EXP = f32(0.26f);
constexpr double TRAIL_COEF = f32(0.48f), TRAIL_EXP = f32(0.38f);
constexpr double SIDE_TOL = f32(1e-5f);             // |du| below: side by side
constexpr double LINE_TOL = f32(1e-6f);             // |dv| below: in line
constexpr double SIDE_LIMIT = 5.0;                  // side by side beyond: no reduction
constexpr double LINE_LIMIT = 8.0;                  // in line and skewed beyond: no reduction

// These three rise with spacing and reach 1 at about 3.7 (side), 3.9 (lead) and 6.9 (trail)
// diameters. The limits 5 and 8 lie beyond that, so cutting off there causes no jump. At 3
// diameters they give about 0.93, 0.93 and 0.73.
double side(double d) { return std::min(1.0, SIDE_COEF * std::pow(d, SIDE_EXP)); }
double lead(double d) { return std::min(1.0, LEAD_COEF * std::pow(d, LEAD_EXP)); }
double trail(double d) { return std::min(1.0, TRAIL_COEF * std::pow(d, TRAIL_EXP)); }

// Members a row stands for: the integer part of n_in_group, none below 1.
int members_of(double n_in_group) {
    // The negated test also sends NaN to 0.
    if (!(n_in_group >= 1.0)) return 0;
    // Converting a double too large for int is undefined, hence the cap before the cast.
    return n_in_group < static_cast<double>(INT_MAX) ? static_cast<int>(n_in_group) : INT_MAX;
}

// Offset of member j (1..m) across the row: 0, +s, -s, +2s, ... for odd m;
// +s/2, -s/2, +3s/2, ... for even m.
double member_offset(int j, int m, double s) {
    const int pair = j / 2;  // how far out, in steps
    const double sense = j % 2 == 0 ? 1.0 : -1.0;
    if (m % 2 == 1) return j == 1 ? 0.0 : sense * pair * s;
    const int k = (j + 1) / 2;  // 1, 1, 2, 2, ...
    return (j % 2 == 1 ? 1.0 : -1.0) * (k - 0.5) * s;
}
}  // namespace

// Factor on one member due to another, from its offset to that other in diameters. A positive du *
// sign means it stands ahead and takes the milder leading factor. At zero distance the power laws
// give 0, which floored_pair_factor prevents.
double pair_factor(double du, double dv, double sign) {
    const double adu = std::fabs(du), adv = std::fabs(dv);
    if (adu < SIDE_TOL) return adv > SIDE_LIMIT ? 1.0 : side(adv);
    if (adv < LINE_TOL) {
        if (adu > LINE_LIMIT) return 1.0;
        return du * sign > 0.0 ? lead(adu) : trail(adu);
    }
    const double r = std::sqrt(du * du + dv * dv);
    if (r > LINE_LIMIT) return 1.0;
    // Skewed pairs blend the side and in-line factors by angle. For du = -3, dv = 4 and sign 1, r
    // = 5, side is 1 and trail about 0.885, giving sqrt(0.8^2 + 0.531^2), about 0.96.
    const double theta = std::atan(adv / adu);
    const double fs = side(r);
    const double fi = du * sign >= 0.0 ? lead(r) : trail(r);
    const double a = fs * std::sin(theta), b = fi * std::cos(theta);
    return std::min(1.0, std::sqrt(a * a + b * b));
}

std::vector<FactorMember> factor_members(const GroupGeometry& g, bool along_z) {
    std::size_t count = 0;
    for (int i = 1; i <= g.n_rows; ++i) count += static_cast<std::size_t>(members_of(g.n_in_group[i - 1]));
    std::vector<FactorMember> out;
    out.reserve(count);  // sized from the rows themselves
    for (int i = 1; i <= g.n_rows; ++i) {
        const int m = members_of(g.n_in_group[i - 1]);
        for (int j = 1; j <= m; ++j) {
            // Only 2D spreads a row's members by its spacing; in 3D they take the row's cor_z.
            const double o = g.three_d ? g.cor_z[i - 1] : member_offset(j, m, g.spacing[i - 1]);
            FactorMember mb;
            mb.row = i;
            mb.u = along_z ? o : g.cor_y[i - 1];
            mb.v = along_z ? g.cor_y[i - 1] : o;
            out.push_back(mb);
        }
    }
    if (!out.empty()) {
        // Later code uses only differences of u, so this shift does not change which member leads.
        const double u0 = out.front().u;  // along coordinates from the first member
        for (FactorMember& mb : out) mb.u -= u0;
    }
    return out;
}

// Below one diameter the offset is stretched to length 1 in the same direction. Two members side
// by side at 0.5 would get about 0.51; the floor makes it 0.64.
double floored_pair_factor(double du, double dv, double sign) {
    const double r = std::sqrt(du * du + dv * dv);
    if (!(r < 1.0)) return pair_factor(du, dv, sign);
    // Heads at one point have no direction: the side-by-side rule.
    const double at_one = r > 0.0 ? pair_factor(du / r, dv / r, sign) : pair_factor(0.0, 1.0, sign);
    return std::max(at_one, pair_factor(du, dv, sign));
}

namespace {

// The diameter that measures the spacing of members a and b.
double pair_diameter(const GroupGeometry& g, const FactorMember& a, const FactorMember& b) {
    return g.average_diameter ? (g.diameter[a.row - 1] + g.diameter[b.row - 1]) / 2.0 : g.reference_diameter;
}

}  // namespace

// Members come in row order and b runs after a, so row_a never exceeds row_b and a pair of rows
// has only one key to look up. The choice of axis does not matter for distances.
std::vector<CloseHeads> close_head_pairs(const GroupGeometry& g) {
    const std::vector<FactorMember> m = factor_members(g, false);
    std::vector<CloseHeads> out;
    for (std::size_t a = 0; a < m.size(); ++a) {
        for (std::size_t b = a + 1; b < m.size(); ++b) {
            const double D = pair_diameter(g, m[a], m[b]);
            const double du = (m[a].u - m[b].u) / D, dv = (m[a].v - m[b].v) / D;
            const double r = std::sqrt(du * du + dv * dv);
            if (!(r < 1.0)) continue;
            // One entry per pair of rows: the closest of their members.
            auto same = [&](const CloseHeads& c) { return c.row_a == m[a].row && c.row_b == m[b].row; };
            const auto it = std::find_if(out.begin(), out.end(), same);
            if (it == out.end()) out.push_back(CloseHeads{m[a].row, m[b].row, r});
            else it->diameters = std::min(it->diameters, r);
        }
    }
    return out;
}

std::vector<double> group_row_factors(const GroupGeometry& g, bool along_z, double sign) {
    const std::vector<FactorMember> m = factor_members(g, along_z);
    std::vector<double> sum(static_cast<std::size_t>(std::max(g.n_rows, 0)), 0.0);
    std::vector<int> count(sum.size(), 0);
    for (std::size_t a = 0; a < m.size(); ++a) {
        double product = 1.0;
        for (std::size_t b = 0; b < m.size(); ++b) {
            if (b == a) continue;
            const double D = pair_diameter(g, m[a], m[b]);
            product *= floored_pair_factor((m[a].u - m[b].u) / D, (m[a].v - m[b].v) / D, sign);
        }
        const std::size_t row = static_cast<std::size_t>(m[a].row - 1);
        sum[row] += product;
        ++count[row];
    }
    std::vector<double> out(sum.size(), 1.0);  // a row without members keeps 1.0
    for (std::size_t r = 0; r < out.size(); ++r)
        if (count[r] > 0) out[r] = sum[r] / count[r];
    return out;
}

namespace {

// The top of the first segment stands for the whole pile. A set number outside the table gives 0.
double first_top_diameter(std::int32_t pset) {
    if (pset < 1 || pset > MAX_PROPERTY_SETS) return 0.0;
    return property_segments.diameter(pset, 1).top;
}

// The geometry of the run's pile rows; `diameter` holds the rows' diameters
// the geometry points to.
GroupGeometry run_geometry(std::vector<double>& diameter) {
    const int n = std::clamp(n_piles, 0, MAX_PILES);
    diameter.assign(static_cast<std::size_t>(n), 0.0);
    for (int i = 1; i <= n; ++i) diameter[static_cast<std::size_t>(i - 1)] = first_top_diameter(pile_table.property_set(i));
    GroupGeometry g;
    g.n_rows = n;
    g.three_d = run_control.analysis_type == ANALYSIS_3D;
    g.average_diameter = run_control.average_diameter == 1;
    g.n_in_group = pile_table.n_in_group.ptr();
    g.spacing = pile_table.spacing.ptr();
    g.cor_y = pile_table.cor_y.ptr();
    g.cor_z = pile_table.cor_z.ptr();
    // The geometry borrows this storage, so the caller must keep the vector alive and unresized
    // while using it.
    g.diameter = diameter.data();
    g.reference_diameter = n >= 1 ? diameter[0] : 0.0;
    return g;
}

// Results are kept per direction and sense: slots 0 and 1 for y with positive and negative sign, 2
// and 3 for z. A later call returns the stored rows without looking at the piles again.
const std::vector<double>& factor_set(bool along_z, double sign) {
    const int k = (along_z ? 2 : 0) + (sign < 0.0 ? 1 : 0);
    if (!group_factor_sets.valid[k]) {
        std::vector<double> diameter;
        const GroupGeometry g = run_geometry(diameter);
        py_state.group_factor_sets.rows[k] = py::group_row_factors(g, along_z, sign < 0.0 ? -1.0 : 1.0);
        py_state.group_factor_sets.valid[k] = true;
    }
    return group_factor_sets.rows[k];
}

void copy_rows(const std::vector<double>& rows, Table1<double, PILE_SLOTS>& p, Table1<double, PILE_SLOTS>& y) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int i = static_cast<int>(r) + 1;
        p(i) = rows[r];
        // Group action reduces p only; the y multiplier is reset to 1.
        y(i) = 1.0;
    }
}

}  // namespace

std::vector<CloseHeads> run_close_head_pairs() {
    std::vector<double> diameter;
    return close_head_pairs(run_geometry(diameter));
}

// Overwrites p_mult and y_mult, which in 3D also hold the combined pair. A caller in 3D must
// therefore follow with keep_y_factors and combine_group_factors.
void REDFACGRPY(double sign) {
    GroupFactors& g = node_tables.group_factors;
    copy_rows(factor_set(false, sign), g.p_mult, g.y_mult);
}

void REDFACGRPZ(double sign) {
    GroupFactors& g = node_tables.group_factors;
    copy_rows(factor_set(true, sign), g.p_mult_z, g.y_mult_z);
}

void keep_y_factors() {
    GroupFactors& g = node_tables.group_factors;
    for (int i = 1; i <= std::clamp(n_piles, 0, MAX_PILES); ++i) {
        g.p_mult_y(i) = g.p_mult(i);
        g.y_mult_y(i) = g.y_mult(i);
    }
}

// Weights a_y and a_z are scaled to a unit vector, so only their ratio counts; both zero would
// give NaN. With weights 3 and 4 and p factors 0.8 and 0.6, both products are 0.48 and the result
// is about 0.68. Reading the kept y pair, not p_mult, lets the step be repeated without
// compounding.
void combine_group_factors(double a_y, double a_z) {
    const double r = std::sqrt(a_y * a_y + a_z * a_z);
    const double cy = a_y / r, cz = a_z / r;
    GroupFactors& g = node_tables.group_factors;
    for (int i = 1; i <= std::clamp(n_piles, 0, MAX_PILES); ++i) {
        const double py = g.p_mult_y(i) * cy, pz = g.p_mult_z(i) * cz;
        const double yy = g.y_mult_y(i) * cy, yz = g.y_mult_z(i) * cz;
        g.p_mult(i) = std::sqrt(py * py + pz * pz);
        g.y_mult(i) = std::sqrt(yy * yy + yz * yz);
    }
}

// Needed whenever pile positions, diameters or the analysis type change, since factor_set does not
// notice such changes itself.
void clear_group_factor_sets() { renew(py_state.group_factor_sets); }

}  // namespace pilecap::py
