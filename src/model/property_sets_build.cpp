// The property sets and segments every lookup along a pile reads, built from
// the pile properties and cross sections of the input: the sets and their
// length segments, the cap member's set after them, the moment-curvature set
// numbers of the nonlinear sections, and the section values of every segment
// end once the segments are found sound.
#include "model/property_sets.h"

#include <cassert>
#include <cmath>

#include "model/cap_member.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/single_precision.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

// Inertias below this count as not given (1e-10 held in single precision).
constexpr double INERTIA_EPS = f32(1e-10f);
// Inertia of a solid round section per D^4 (0.0491 held in single precision).
constexpr double ROUND_INERTIA = f32(0.0491f);
constexpr int USER_EI_TYPE = 10;

bool sets_in_3d() { return run_control.analysis_type == ANALYSIS_3D; }

// The input sets with their sentinel tops, then the cap member's set.
void sets_from_input() {
    PropertySet& ps = derived_tables.tables.property_sets;
    PropertySegment& sg = derived_tables.tables.property_segments;
    for (int p = 1; p <= n_property_sets; ++p) {
        const PileProperty& in = pile_properties(p);
        ps.n_segments(p) = in.n_sections;
        ps.n_increments(p) = in.n_increments;
        ps.length(p) = in.length;
        ps.install_type(p) = in.install_type;
        for (int j = 1; j <= in.n_sections; ++j) {
            sg.top_x(p, j) = in.sections(j).from;
            sg.bottom_x(p, j) = in.sections(j).to;
            sg.section(p, j) = in.sections(j).cross_section;
            sg.modulus(p, j) = TopBottom{};
            sg.mphi_set_z(p, j) = 0;
            sg.mphi_set_y(p, j) = 0;
        }
        sg.top_x(p, in.n_sections + 1) = SENTINEL_TOP_FACTOR * in.length;
    }
    CAPMEMBERSET(n_property_sets + 1, pile_cap.thickness_xx, pile_cap.width_zz, cap_passive_model.increments);
}

// Moment-curvature sets of the nonlinear sections follow the sets of the
// input, one per section in 2D and two (z, then y) in 3D.
void number_mphi_sets() {
    SectionMphiSets& ms = derived_tables.tables.section_mphi_sets;
    std::int32_t m = n_mphi_sets;
    for (int s = 1; s <= n_cross_sections; ++s) {
        const CrossSection& cs = cross_sections(s);
        ms.mphi_set_z(s) = 0;
        ms.mphi_set_y(s) = 0;
        if (cs.nonlinear == 0) continue;
        if (cs.nl.nl_type == USER_EI_TYPE) {  // user-defined bending stiffness: sets as given
            ms.mphi_set_z(s) = cs.nl.mphi_set_z;
            ms.mphi_set_y(s) = cs.nl.mphi_set_y;
            continue;
        }
        if (cs.nonlinear != 1) continue;
        ms.mphi_set_z(s) = ++m;
        if (sets_in_3d()) ms.mphi_set_y(s) = ++m;
    }
    assert(m <= MAX_MPHI_TABLE_SETS);
    ms.n_sets = m;
}

// Modulus and moment-curvature sets of every segment.
void segment_moduli() {
    PropertySegment& sg = derived_tables.tables.property_segments;
    for (int p = 1; p <= n_property_sets; ++p) {
        for (int j = 1; j <= property_sets.n_segments(p); ++j) {
            const int s = sg.section(p, j);
            const CrossSection& cs = cross_sections(s);
            sg.modulus(p, j) = TopBottom{cs.top.modulus, cs.bottom.modulus};
            if (cs.nonlinear != 0) {
                sg.mphi_set_z(p, j) = section_mphi_sets.mphi_set_z(s);
                sg.mphi_set_y(p, j) = section_mphi_sets.mphi_set_y(s);
            }
        }
    }
}

// Fills the top (end 0) or bottom (end 1) values of segment (p, j).
void segment_end_values(int p, int j, const CrossSection& cs, int end) {
    PropertySegment& sg = derived_tables.tables.property_segments;
    const SectionEnd& e = end == 0 ? cs.top : cs.bottom;
    auto put = [end](TopBottom& cell, double v) { (end == 0 ? cell.top : cell.bottom) = v; };
    put(sg.diameter(p, j), e.diameter);
    put(sg.area(p, j), e.area);
    put(sg.perimeter(p, j), e.perimeter);
    put(sg.gj(p, j), e.gj);
    put(sg.mnz(p, j), e.moment_capacity);
    if (sets_in_3d()) {
        put(sg.mny(p, j), e.moment_capacity_y);
        put(sg.mn(p, j), std::sqrt(e.moment_capacity * e.moment_capacity + e.moment_capacity_y * e.moment_capacity_y));
        put(sg.vn(p, j), std::sqrt(e.shear_capacity * e.shear_capacity + e.shear_capacity_y * e.shear_capacity_y));
        // Shear along y (the plane of the moment about z) against the
        // section's first shear capacity, shear along z against its shear
        // capacity about y, as the moments pair with their capacities.
        put(sg.vny(p, j), e.shear_capacity);
        put(sg.vnz(p, j), e.shear_capacity_y);
    } else {
        put(sg.mn(p, j), e.moment_capacity);
        put(sg.vn(p, j), e.shear_capacity);
    }
    const double iz = inertia_or_round(e.iz, e.diameter);
    const double iy = inertia_or_round(e.iy, e.diameter);
    const double modulus = end == 0 ? sg.modulus(p, j).top : sg.modulus(p, j).bottom;
    put(sg.iz(p, j), iz);
    put(sg.iy(p, j), iy);
    put(sg.eiz(p, j), modulus * iz);
    put(sg.eiy(p, j), modulus * iy);
    if (cs.mn_flag > 0) {
        // A zero bending stiffness has been refused before (find_segment_faults).
        put(sg.yield_curv_z(p, j), e.moment_capacity / (modulus * iz));
        if (sets_in_3d()) put(sg.yield_curv_y(p, j), e.moment_capacity_y / (modulus * iy));
    }
}

// Section values of every segment of the input sets.
void segment_values() {
    PropertySegment& sg = derived_tables.tables.property_segments;
    for (int p = 1; p <= n_property_sets; ++p) {
        for (int j = 1; j <= property_sets.n_segments(p); ++j) {
            const CrossSection& cs = cross_sections(sg.section(p, j));
            sg.tapered(p, j) = cs.tapered;
            sg.nonlinear(p, j) = cs.nonlinear;
            sg.mn_flag(p, j) = cs.mn_flag;
            segment_end_values(p, j, cs, 0);
            segment_end_values(p, j, cs, 1);
        }
    }
}

// Segment data that would make a property along the pile undefined: a
// section of zero or negative length (the lookups interpolate over it), and a
// specified moment capacity over a zero bending stiffness (its yield
// curvature). Each is listed in set and segment order.
void find_segment_faults() {
    const PropertySegment& sg = property_segments;
    std::vector<SegmentFault>& faults = derived_tables.lists.segment_faults.rows;
    for (int p = 1; p <= n_property_sets; ++p) {
        for (int j = 1; j <= property_sets.n_segments(p); ++j) {
            if (!(sg.bottom_x(p, j) > sg.top_x(p, j))) faults.push_back({p, j, SegmentFaultKind::BottomNotBelowTop});
            const CrossSection& cs = cross_sections(sg.section(p, j));
            if (cs.mn_flag <= 0) continue;
            for (const SectionEnd* e : {&cs.top, &cs.bottom}) {
                const bool zero_z = !(e->modulus * inertia_or_round(e->iz, e->diameter) != 0.0);
                const bool zero_y = sets_in_3d() && !(e->modulus * inertia_or_round(e->iy, e->diameter) != 0.0);
                if (zero_z || zero_y) {
                    faults.push_back({p, j, SegmentFaultKind::ZeroStiffnessWithCapacity});
                    break;
                }
            }
        }
    }
}

}  // namespace

bool inertia_not_given(double inertia) { return inertia < INERTIA_EPS; }

double inertia_or_round(double inertia, double diameter) {
    if (inertia_not_given(inertia)) return ROUND_INERTIA * (diameter * diameter) * (diameter * diameter);
    return inertia;
}

// build_property_sets: PropertySet and PropertySegment for the input sets and
// the cap member, and the moment-curvature set numbers of the sections; the
// section values of the segments only when no segment fault is found.
void build_property_sets() {
    sets_from_input();
    number_mphi_sets();
    segment_moduli();
    derived_tables.lists.segment_faults.rows.clear();
    find_segment_faults();
    if (segment_faults.rows.empty()) segment_values();
}

}  // namespace pilecap::model
