// The embedded pile cap as a short vertical member: its pile-table row and
// its property set.
#include "model/cap_member.h"

#include <cmath>

#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/layers.h"

namespace pilecap::model {

// CAPMEMBERROW(min_cor_x, thickness, ground_top, three_d): fills row
// n_piles + 1 of the pile table and the two cap-member cells. min_cor_x is
// the highest pile head (smallest x, 0 without piles). No status.
void CAPMEMBERROW(double min_cor_x, double thickness, double ground_top, bool three_d) {
    PileTable& t = derived_tables.tables.pile_table;
    const int i = n_piles + 1;
    derived_tables.tables.cap_member.cap_member_head = min_cor_x - thickness;
    derived_tables.tables.cap_member.cap_member_thickness = thickness;
    t.cor_x(i) = cap_member.cap_member_head;
    t.head_depth(i) = cap_member.cap_member_head;
    t.cor_y(i) = 0.0;
    t.alpha(i) = 0.0;
    t.n_in_group(i) = 1.0;
    if (three_d) {
        t.cor_z(i) = 0.0;
        t.beta(i) = 1.5707963267948966;  // vertical member
        t.theta(i) = 0.0;
        t.extra_angle(i) = 0.0;
    }
    CAPMEMBERGROUND(ground_top);
}

// CAPMEMBERGROUND(ground_top): stick-up of the cap member from the top of
// the cap down to the ground surface.
void CAPMEMBERGROUND(double ground_top) {
    derived_tables.tables.pile_table.stick_up(n_piles + 1) = ground_top - cap_member.cap_member_head;
}

// CAPMEMBERSET(pc, thickness, width, n_increments): property set pc of the
// cap member, with its sentinel top. Every section value other than the
// moments of inertia stays 0.
void CAPMEMBERSET(int pc, double thickness, double width, int n_increments) {
    PropertySet& s = derived_tables.tables.property_sets;
    PropertySegment& g = derived_tables.tables.property_segments;
    s.n_segments(pc) = 1;
    s.n_increments(pc) = n_increments;
    s.length(pc) = thickness;
    s.install_type(pc) = 0;
    g.top_x(pc, 1) = 0.0;
    g.bottom_x(pc, 1) = thickness;
    g.section(pc, 1) = 0;
    g.modulus(pc, 1) = TopBottom{};
    g.mphi_set_z(pc, 1) = 0;
    g.mphi_set_y(pc, 1) = 0;
    g.iz(pc, 1) = TopBottom{width, width};
    g.iy(pc, 1) = TopBottom{width, width};
    g.top_x(pc, 2) = SENTINEL_TOP_FACTOR * thickness;
}

// derive_cap_width: plan_width_zz keeps the width as read; width_zz becomes
// the plan diagonal in 3D, or the equivalent diameter of an embedded cap.
void derive_cap_width() {
    PileCap& cap = input_records.lists.pile_cap;
    cap.plan_width_zz = cap.width_zz;
    if (run_control.analysis_type == ANALYSIS_3D) {
        cap.width_zz = std::sqrt(cap.length_yy * cap.length_yy + cap.width_zz * cap.width_zz);
    }
    if (run_control.cap_passive_option > 0 && cap.eq_diameter > 0.0) cap.width_zz = cap.eq_diameter;
}

}  // namespace pilecap::model
