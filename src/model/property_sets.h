// Pile property sets and their length segments, built from the input pile
// properties and cross sections before the input is echoed, and read by every
// pile-property lookup along a pile.
//
// Sets 1..n_property_sets come from the input; set n_property_sets + 1 is the
// embedded pile cap as a short member. Segment tables are 1-based and indexed
// (p, j): set p, segment j = 1..n_segments(p), stored column-major.
// top_x has one slot more per set: top_x(p, n_segments(p) + 1) holds
// 1.2000000476837158 x length(p), the top of the segment after the last, which
// the step lookups read; it is stored once, when the set is built.
#pragma once

#include <cstdint>
#include <vector>

#include "model/input_foundation.h"
#include "model/input_optional.h"
#include "model/single_precision.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

inline constexpr int MAX_PROPERTY_SETS = 102;    // input sets, the cap member and spare
inline constexpr int MAX_SEGMENT_ROWS = MAX_SEGMENTS;            // length segments per set
inline constexpr int SEGMENT_TOP_SLOTS = MAX_SEGMENTS + 1;  // segments and the sentinel top

// Factor of the sentinel top below the last segment (1.2 held in single precision).
inline constexpr double SENTINEL_TOP_FACTOR = f32(1.2f);

// A section value at the top and at the bottom of a segment; the lookups
// interpolate linearly between them along the segment.
struct TopBottom {
    double top = 0.0;
    double bottom = 0.0;
};

struct PropertySet {
    Table1<std::int32_t, MAX_PROPERTY_SETS> n_segments;
    Table1<std::int32_t, MAX_PROPERTY_SETS> n_increments;  // elements of a pile of this set
    Table1<double, MAX_PROPERTY_SETS> length;              // pile length
    Table1<std::int32_t, MAX_PROPERTY_SETS> install_type;  // 1 driven pile, 2 drilled shaft, 0 cap member
    Table1<double, MAX_PROPERTY_SETS> increment_length;    // set by the pile discretisation
};

template <class T>
using SegmentTable = Table2<T, MAX_PROPERTY_SETS, MAX_SEGMENTS>;

struct PropertySegment {
    Table2<double, MAX_PROPERTY_SETS, SEGMENT_TOP_SLOTS> top_x;  // distance of the segment top from the pile head
    SegmentTable<double> bottom_x;                               // distance of the segment bottom from the pile head
    SegmentTable<std::int32_t> section;                          // cross section (0 for the cap member)

    SegmentTable<TopBottom> diameter;
    SegmentTable<TopBottom> area;
    SegmentTable<TopBottom> perimeter;
    SegmentTable<TopBottom> iz;
    SegmentTable<TopBottom> iy;
    SegmentTable<TopBottom> gj;
    SegmentTable<TopBottom> eiz;
    SegmentTable<TopBottom> eiy;
    SegmentTable<TopBottom> mn;            // moment capacity (3D: resultant of both axes)
    SegmentTable<TopBottom> vn;            // shear capacity (3D: resultant of both axes)
    SegmentTable<TopBottom> mnz;
    SegmentTable<TopBottom> mny;           // (3D)
    SegmentTable<TopBottom> vnz;           // not filled from the input; reads as 0
    SegmentTable<TopBottom> vny;           // not filled from the input; reads as 0
    SegmentTable<TopBottom> yield_curv_z;  // mnz / eiz, sections with a specified moment capacity
    SegmentTable<TopBottom> yield_curv_y;  // mny / eiy (3D)
    SegmentTable<TopBottom> modulus;       // Young's modulus
    SegmentTable<double> hz;               // section depths; not filled from the input, read as 0
    SegmentTable<double> hy;

    SegmentTable<std::int32_t> mphi_set_z;  // moment-curvature set, bending about z (0 = elastic)
    SegmentTable<std::int32_t> mphi_set_y;
    SegmentTable<std::int32_t> mn_flag;     // specified-moment-capacity flag of the section
    SegmentTable<std::int32_t> tapered;
    SegmentTable<std::int32_t> nonlinear;
};

inline PropertySet property_sets{};
inline PropertySegment property_segments{};

}  // namespace pilecap::model

namespace pilecap::model {

// Moment-curvature set numbers of each cross section (bending about z and
// about y), derived from the section list: generated sets follow the sets
// given in the input, one per nonlinear section in 2D and two in 3D; a
// section with user-defined bending stiffness keeps the numbers of its input.
// Moment-curvature sets the analysis can number: every set of the input and
// two generated sets (z and y) for every cross section, so that any valid
// input fits.
inline constexpr int MAX_MPHI_TABLE_SETS = MAX_MPHI_SETS + 2 * MAX_CROSS_SECTIONS;

struct SectionMphiSets {
    Table1<std::int32_t, MAX_CROSS_SECTIONS> mphi_set_z;
    Table1<std::int32_t, MAX_CROSS_SECTIONS> mphi_set_y;
    std::int32_t n_sets = 0;  // last set number used (input sets plus generated ones)
};

inline SectionMphiSets section_mphi_sets{};

}  // namespace pilecap::model

namespace pilecap::model {

// Segment data that would leave a property along the pile undefined.
enum class SegmentFaultKind : std::int8_t {
    BottomNotBelowTop,          // a segment of zero or negative length
    ZeroStiffnessWithCapacity,  // a specified moment capacity over EI = 0
};

struct SegmentFault {
    std::int32_t set = 0;      // property set
    std::int32_t segment = 0;  // segment of the set
    SegmentFaultKind kind = SegmentFaultKind::BottomNotBelowTop;
};

// The faults the property-set builder found, in set and segment order; the
// section values of the segments are built only when there is none.
struct SegmentFaults {
    std::vector<SegmentFault> rows;
};

inline SegmentFaults segment_faults{};

// Builds PropertySet and PropertySegment for the input sets and the cap
// member (set n_property_sets + 1), numbers the moment-curvature sets of the
// nonlinear sections (SectionMphiSets) and lists the segment faults; the
// section values of the segments (diameter .. yield curvature) are built
// only when no fault is listed. No status: the echo reports the faults.
void build_property_sets();

}  // namespace pilecap::model
