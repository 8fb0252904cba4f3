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

// Segment chosen by the interpolation rule and where d lies against it.
enum class Where { Above, Below, Within };
struct Pick {
    int j;
    Where where;
};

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

Pick pick_segment(std::int32_t p, double d) {
    const PropertySegment& s = property_segments;
    const int n = segments_of(p);
    if (d < s.top_x(p, 1)) return {1, Where::Above};
    if (d > s.bottom_x(p, n)) return {n, Where::Below};
    for (int j = 1; j <= n; ++j) {
        if (s.bottom_x(p, j) >= d) return {j, Where::Within};
    }
    return {n, Where::Below};  // an unordered d (NaN) finds no segment
}

double interpolated(const ValueTable& v, std::int32_t i, std::int32_t p, double x) {
    if (no_set(p)) return 0.0;
    const PropertySegment& s = property_segments;
    const double d = onto_segment_end(p, x - pile_table.head_depth(i));
    const Pick at = pick_segment(p, d);
    const TopBottom& tb = v(p, at.j);
    if (at.where == Where::Above) return tb.top;
    if (at.where == Where::Below) return tb.bottom;
    const double w = s.bottom_x(p, at.j) - s.top_x(p, at.j);
    // A segment of no length has no slope: its top value stands for it.
    if (w == 0.0) return tb.top;
    return tb.top + (d - s.top_x(p, at.j)) * (tb.bottom - tb.top) / w;
}

// Segment of the step rule.
int step_segment(std::int32_t i, std::int32_t p, double x) {
    const PropertySegment& s = property_segments;
    const double d = onto_segment_end(p, x - pile_table.head_depth(i));
    const int n = segments_of(p);
    for (int j = 1; j <= n; ++j) {
        if (s.top_x(p, j + 1) > d) return j;
    }
    // At or beyond the sentinel no segment is selected; the last one stands in.
    return n;
}

int value_segment(std::int32_t i, std::int32_t p, double x) {
    return pick_segment(p, onto_segment_end(p, x - pile_table.head_depth(i))).j;
}

template <class T>
T step_value(const SegmentTable<T>& t, std::int32_t i, std::int32_t p, double x) {
    if (no_set(p)) return T{};
    return t(p, step_segment(i, p, x));
}

template <class T>
T segment_value(const SegmentTable<T>& t, std::int32_t i, std::int32_t p, double x) {
    if (no_set(p)) return T{};
    return t(p, value_segment(i, p, x));
}

}  // namespace

// PILEDIAMAT: diameter by the interpolation rule; a value below 1e-5 (a pile
// tapering to a point) is replaced by the top diameter of the last segment.
double PILEDIAMAT(std::int32_t i, std::int32_t p, double x) {
    const double d = interpolated(property_segments.diameter, i, p, x);
    if (no_set(p)) return 0.0;
    if (d < f32(1e-5f)) return property_segments.diameter(p, segments_of(p)).top;
    return d;
}

double PILEIZAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.iz, i, p, x); }
double PILEIYAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.iy, i, p, x); }
double PILEAREAAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.area, i, p, x); }
double PILEPERIMAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.perimeter, i, p, x); }
double PILEGJAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.gj, i, p, x); }
double PILEMNAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.mn, i, p, x); }
double PILEVNAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.vn, i, p, x); }
double PILEMNZAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.mnz, i, p, x); }
double PILEVNYAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.vny, i, p, x); }
double PILEMNYAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.mny, i, p, x); }
double PILEVNZAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.vnz, i, p, x); }
double PILEYCURVZAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.yield_curv_z, i, p, x); }
double PILEYCURVYAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.yield_curv_y, i, p, x); }
double PILEEIZAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.eiz, i, p, x); }
double PILEEIYAT(std::int32_t i, std::int32_t p, double x) { return interpolated(property_segments.eiy, i, p, x); }

double PILEEMODAT(std::int32_t i, std::int32_t p, double x) {
    return step_value(property_segments.modulus, i, p, x).top;
}
std::int32_t PILEMCSETZAT(std::int32_t i, std::int32_t p, double x) {
    return step_value(property_segments.mphi_set_z, i, p, x);
}
std::int32_t PILEMCSETYAT(std::int32_t i, std::int32_t p, double x) {
    return step_value(property_segments.mphi_set_y, i, p, x);
}
std::int32_t PILEMNFLAGAT(std::int32_t i, std::int32_t p, double x) {
    return step_value(property_segments.mn_flag, i, p, x);
}
std::int32_t PILESECTIONAT(std::int32_t i, std::int32_t p, double x) {
    return step_value(property_segments.section, i, p, x);
}

double PILEHZAT(std::int32_t i, std::int32_t p, double x) { return segment_value(property_segments.hz, i, p, x); }
double PILEHYAT(std::int32_t i, std::int32_t p, double x) { return segment_value(property_segments.hy, i, p, x); }
std::int32_t PILETAPERAT(std::int32_t i, std::int32_t p, double x) {
    return segment_value(property_segments.tapered, i, p, x);
}
std::int32_t PILENONLINAT(std::int32_t i, std::int32_t p, double x) {
    return segment_value(property_segments.nonlinear, i, p, x);
}

}  // namespace pilecap::profiles
