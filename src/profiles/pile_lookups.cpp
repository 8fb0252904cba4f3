// Pile property lookups along a pile.
#include "profiles/pile_lookups.h"

#include <algorithm>

#include "model/node_points.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/single_precision.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

namespace {

using ValueTable = SegmentTable<TopBottom>;

// A pile row without a property set (the cap member's row keeps set 0) has
// no section: its lookups give 0 instead of reading outside the set tables.
bool no_set(std::int32_t p) { return p < 1 || p > MAX_PROPERTY_SETS; }

// Segment count of set p, kept within the table: a set that was never built
// (n < 1) reads as one segment, as the step rule does.
int segments_of(std::int32_t p) {
    return std::clamp(property_sets.n_segments(p), 1, MAX_SEGMENTS);
}

// The distance d of a node of a pile of set p taken onto the top or bottom
// of a segment it lies on (model/node_points.h), so that a node on a shared
// boundary is on it in English and SI units alike.
double onto_segment_end(std::int32_t p, double d) {
    const std::int32_t increments = property_sets.n_increments(p);
    if (increments < 1) return d;
    const double h = property_sets.length(p) / increments;
    const PropertySegment& s = property_segments;
    const int n = segments_of(p);
    for (int j = 1; j <= n; ++j) {
        if (on_table_point(d, s.top_x(p, j), h)) return s.top_x(p, j);
        if (on_table_point(d, s.bottom_x(p, j), h)) return s.bottom_x(p, j);
    }
    return d;
}

// Segment of the interpolation rule and where d lies against it.
void pick_segment(PilePoint& at) {
    const PropertySegment& s = property_segments;
    const std::int32_t p = at.set;
    const double d = at.d;
    const int n = segments_of(p);
    at.where = PilePoint::Within;
    if (d < s.top_x(p, 1)) {
        at.value_segment = 1;
        at.where = PilePoint::Above;
        return;
    }
    if (d > s.bottom_x(p, n)) {
        at.value_segment = n;
        at.where = PilePoint::Below;
        return;
    }
    for (int j = 1; j <= n; ++j) {
        if (s.bottom_x(p, j) >= d) {
            at.value_segment = j;
            return;
        }
    }
    at.value_segment = n;  // an unordered d (NaN) finds no segment
    at.where = PilePoint::Below;
}

// Segment of the step rule.
int step_segment(std::int32_t p, double d) {
    const PropertySegment& s = property_segments;
    const int n = segments_of(p);
    for (int j = 1; j <= n; ++j) {
        if (s.top_x(p, j + 1) > d) return j;
    }
    // At or beyond the sentinel no segment is selected; the last one stands in.
    return n;
}

double interpolated(const ValueTable& v, const PilePoint& at) {
    if (no_set(at.set)) return 0.0;
    const TopBottom& tb = v(at.set, at.value_segment);
    if (at.where == PilePoint::Above) return tb.top;
    if (at.where == PilePoint::Below) return tb.bottom;
    // A segment of no length has no slope: its top value stands for it.
    if (at.width == 0.0) return tb.top;
    return tb.top + at.below_top * (tb.bottom - tb.top) / at.width;
}

template <class T>
T step_value(const SegmentTable<T>& t, const PilePoint& at) {
    if (no_set(at.set)) return T{};
    return t(at.set, at.step_segment);
}

template <class T>
T segment_value(const SegmentTable<T>& t, const PilePoint& at) {
    if (no_set(at.set)) return T{};
    return t(at.set, at.value_segment);
}

}  // namespace

PilePoint pile_point(std::int32_t i, std::int32_t p, double x) {
    PilePoint at;
    at.set = p;
    if (no_set(p)) return at;
    at.d = onto_segment_end(p, x - pile_table.head_depth(i));
    pick_segment(at);
    const PropertySegment& s = property_segments;
    at.width = s.bottom_x(p, at.value_segment) - s.top_x(p, at.value_segment);
    at.below_top = at.d - s.top_x(p, at.value_segment);
    at.step_segment = step_segment(p, at.d);
    return at;
}

// PILEDIAMAT: diameter by the interpolation rule; a value below 1e-5 (a pile
// tapering to a point) is replaced by the top diameter of the last segment.
double PILEDIAMAT(const PilePoint& at) {
    if (no_set(at.set)) return 0.0;
    const double d = interpolated(property_segments.diameter, at);
    if (d < f32(1e-5f)) return property_segments.diameter(at.set, segments_of(at.set)).top;
    return d;
}

double PILEIZAT(const PilePoint& at) { return interpolated(property_segments.iz, at); }
double PILEIYAT(const PilePoint& at) { return interpolated(property_segments.iy, at); }
double PILEAREAAT(const PilePoint& at) { return interpolated(property_segments.area, at); }
double PILEPERIMAT(const PilePoint& at) { return interpolated(property_segments.perimeter, at); }
double PILEGJAT(const PilePoint& at) { return interpolated(property_segments.gj, at); }
double PILEMNAT(const PilePoint& at) { return interpolated(property_segments.mn, at); }
double PILEVNAT(const PilePoint& at) { return interpolated(property_segments.vn, at); }
double PILEMNZAT(const PilePoint& at) { return interpolated(property_segments.mnz, at); }
double PILEVNYAT(const PilePoint& at) { return interpolated(property_segments.vny, at); }
double PILEMNYAT(const PilePoint& at) { return interpolated(property_segments.mny, at); }
double PILEVNZAT(const PilePoint& at) { return interpolated(property_segments.vnz, at); }
double PILEYCURVZAT(const PilePoint& at) { return interpolated(property_segments.yield_curv_z, at); }
double PILEYCURVYAT(const PilePoint& at) { return interpolated(property_segments.yield_curv_y, at); }
double PILEEIZAT(const PilePoint& at) { return interpolated(property_segments.eiz, at); }
double PILEEIYAT(const PilePoint& at) { return interpolated(property_segments.eiy, at); }

double PILEEMODAT(const PilePoint& at) { return step_value(property_segments.modulus, at).top; }
std::int32_t PILEMCSETZAT(const PilePoint& at) { return step_value(property_segments.mphi_set_z, at); }
std::int32_t PILEMCSETYAT(const PilePoint& at) { return step_value(property_segments.mphi_set_y, at); }
std::int32_t PILEMNFLAGAT(const PilePoint& at) { return step_value(property_segments.mn_flag, at); }
std::int32_t PILESECTIONAT(const PilePoint& at) { return step_value(property_segments.section, at); }

double PILEHZAT(const PilePoint& at) { return segment_value(property_segments.hz, at); }
double PILEHYAT(const PilePoint& at) { return segment_value(property_segments.hy, at); }
std::int32_t PILETAPERAT(const PilePoint& at) { return segment_value(property_segments.tapered, at); }
std::int32_t PILENONLINAT(const PilePoint& at) { return segment_value(property_segments.nonlinear, at); }

}  // namespace pilecap::profiles
