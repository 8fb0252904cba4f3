// Moment-curvature sets built from the user sets and the section blocks of
// the input.
#include "model/moment_curvature.h"

#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

// Both arrays are sized before the 1-based copy. The yield points of the target are not touched
// here; the callers fill them once they know the set is bilinear.
void copy_curve(MphiSetCurve& to, const MphiCurve& from) {
    to.axial_load = from.axial_load;
    to.n_points = from.n_points;
    to.moment.resize(from.n_points);
    to.curvature.resize(from.n_points);
    for (int k = 1; k <= from.n_points; ++k) {
        to.moment(k) = from.moment(k);
        to.curvature(k) = from.curvature(k);
    }
}

// Bilinear shape: 3 points from the origin with a flat second branch, or
// (non-symmetric sections) 5 points through the origin with two flat ends.
bool bilinear(const MphiSetCurve& c, bool nonsymmetric) {
    if (!nonsymmetric)
        return c.n_points == 3 && c.moment(1) == 0.0 && c.curvature(1) == 0.0 && c.moment(2) == c.moment(3);
    // The comparisons are exact: moments -80, -80, 0, 100, 100 with zero curvature at point 3
    // pass, while 100 followed by 100.001 fails.
    return c.n_points == 5 && c.moment(3) == 0.0 && c.curvature(3) == 0.0 && c.moment(1) == c.moment(2) &&
           c.moment(4) == c.moment(5);
}

void user_sets() {
    MomentCurvature& M = derived_tables.lists.moment_curvature;
    const bool nonsym = run_control.nonsymmetric_sections != 0;
    for (int s = 1; s <= M.n_user_sets; ++s) {
        const MomentCurvatureInput& in = mphi_sets(s);
        MphiSet& set = M.sets(s);
        set.n_curves = in.n_curves;
        set.curves.resize(in.n_curves);
        for (int c = 1; c <= in.n_curves; ++c) copy_curve(set.curves(c), in.curves(c));
        // Kind 1 holds only if every curve passes the shape test; a single failing curve turns the
        // whole set to 0, and its yield points are then not filled.
        set.kind = 1;
        for (int c = 1; c <= set.n_curves; ++c)
            if (!bilinear(set.curves(c), nonsym)) set.kind = 0;
        if (set.kind != 1) continue;
        for (int c = 1; c <= set.n_curves; ++c) {
            MphiSetCurve& cv = set.curves(c);
            // The shape test has already fixed n_points at 3 or 5, so the curve's own points serve
            // directly as its yield points.
            cv.n_yield_points = cv.n_points;
            for (int j = 1; j <= cv.n_points; ++j) {
                cv.yield_moment(j) = cv.moment(j);
                cv.yield_curvature(j) = cv.curvature(j);
            }
        }
    }
}

// Point `index` of a characteristic list, counted from 0 (point 0 is the
// list's first record). False when the index lies outside the list.
bool list_point(const SectionPointCurve& pc, int index, double& moment, double& curvature) {
    // The characteristic lists come from outside and are not checked by the reader.
    if (index < 0 || index >= pc.n_points) return false;
    // The index counts from 0 and the arrays from 1: in a list of 6 points, index 5 reads element
    // 6 and index 6 is refused.
    moment = pc.moment(index + 1);
    curvature = pc.curvature(index + 1);
    return true;
}

// One generated set from a section block, bilinear points from its list.
bool generated_set(MphiSet& set, const SectionMphiBlock& block, const SectionPointBlock* points,
                   bool bilinear_flag, int section) {
    set.n_curves = block.n_curves;
    set.curves.resize(block.n_curves);
    for (int c = 1; c <= block.n_curves; ++c) copy_curve(set.curves(c), block.curves(c));
    // Here the kind follows the section's flag; the curve's shape is not tested as it is for user
    // sets.
    set.kind = bilinear_flag ? 1 : 0;
    if (!bilinear_flag) return true;
    const bool nonsym = run_control.nonsymmetric_sections != 0;
    for (int c = 1; c <= set.n_curves; ++c) {
        MphiSetCurve& cv = set.curves(c);
        // A missing point block, or one with fewer curves than the section block, counts as a
        // fault, but only for a bilinear set.
        const bool have = points && c <= points->n_curves;
        const SectionPointCurve* pc = have ? &points->curves(c) : nullptr;
        cv.n_yield_points = nonsym ? 5 : 3;
        bool ok = pc != nullptr;
        // The first bad index clears ok, and later calls then store zeros without reading the
        // list. pc is dereferenced here, so calls belong inside the check on ok below.
        auto put = [&](int j, int index) {
            double m = 0.0, k = 0.0;
            ok = ok && list_point(*pc, index, m, k);
            cv.yield_moment(j) = m;
            cv.yield_curvature(j) = k;
        };
        if (ok) {
            put(1, 0);
            put(2, pc->point_index);
            if (nonsym) {
                cv.yield_moment(3) = cv.yield_curvature(3) = 0.0;
                put(4, pc->point_index_2);
                // The last point of a list counted from 0 is n_points - 1.
                put(5, pc->n_points - 1);
            } else {
                put(3, pc->n_points - 1);
            }
        }
        if (!ok) {
            derived_tables.lists.moment_curvature.fault_section = section;
            derived_tables.lists.moment_curvature.fault_curve = c;
            return false;
        }
    }
    return true;
}

}  // namespace

void build_moment_curvature() {
    MomentCurvature& M = derived_tables.lists.moment_curvature;
    M.n_user_sets = n_mphi_sets;
    const int blocks = n_cross_sections > 0 ? n_section_mphi_blocks : 0;
    // This is an upper bound, a z and a y set per block: 2 user sets and 3 blocks give 8 places.
    // n_sets tells how many count.
    M.sets.resize(M.n_user_sets + 2 * blocks);
    // Set before any generation, so that a return on a fault leaves only the user sets counted.
    M.n_sets = M.n_user_sets;
    M.fault_section = M.fault_curve = 0;
    if (run_control.nonlinear_ei > 0 && M.n_user_sets > 0) user_sets();
    if (blocks < 1) return;
    const bool three_d = run_control.analysis_type == ANALYSIS_3D;
    int m = M.n_user_sets;
    for (int s = 1; s <= blocks && s <= n_cross_sections; ++s) {
        const CrossSection& cs = cross_sections(s);
        // A skipped section does not advance m, so generated sets are packed and a set's position
        // does not give its section number.
        if (cs.nonlinear != 1 || cs.nl.nl_type == 10) continue;
        const bool bil = cs.nl.bilinear == 1;
        const SectionPointBlock* pz = s <= n_section_point_blocks ? &section_points_z(s) : nullptr;
        if (!generated_set(M.sets(++m), section_mphi_z(s), pz, bil, s)) return;
        if (three_d) {
            const SectionPointBlock* py = s <= n_section_point_blocks ? &section_points_y(s) : nullptr;
            if (!generated_set(M.sets(++m), section_mphi_y(s), py, bil, s)) return;
        }
    }
    M.n_sets = m;
}

}  // namespace pilecap::model
