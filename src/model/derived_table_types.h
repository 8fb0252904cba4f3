// Types of the derived tables: the tables built from the input records (in
// internal units) before the input is echoed, which every later stage reads.
// Their instances are the members of one struct, DerivedTables
// (derived_tables.h), renewed whole at the start of every run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/input_foundation_types.h"
#include "model/input_optional_types.h"
#include "model/single_precision.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

// ------------------------------------------------------------ pile table

// The pile table: one row per pile of the analysis, copied from the pile-group
// rows of the input when the run's derived tables are built, plus one row
// after the last pile for the embedded pile cap treated as a short member.
//
// Every field is a 1-based column over PILE_SLOTS rows: field(i) is pile i,
// i = 1..n_piles (the pile count of the input records); row n_piles + 1 is
// the cap member. Lengths and coordinates
// are in internal units (inches or metres), angles in radians once the table
// is built, springs in internal force x length per radian.

// Rows of every per-pile table: the piles and the embedded-cap member.
inline constexpr int PILE_SLOTS = MAX_PILES + 1;

struct PileTable {
    Table1<std::int32_t, PILE_SLOTS> connection;       // bending about z (2D: the only one)
    Table1<std::int32_t, PILE_SLOTS> connection_y;     // bending about y (3D)
    Table1<double, PILE_SLOTS> n_in_group;             // identical piles the row stands for (2D), 1.0 in 3D
    Table1<std::int32_t, PILE_SLOTS> property_set;     // property set of the pile
    Table1<std::int32_t, PILE_SLOTS> py_set;           // user p-y curve set
    Table1<std::int32_t, PILE_SLOTS> ls_curve;         // > 0 user load-settlement curve, < 0 generated curve -g
    Table1<std::int32_t, PILE_SLOTS> tr_curve;         // torque-rotation curve, same convention (3D)
    Table1<std::int32_t, PILE_SLOTS> py_modifier_set;  // p- and y-reduction factors along depth
    Table1<std::int32_t, PILE_SLOTS> ls_gen_index;     // generated load-settlement curve when ls_curve is 0
    Table1<std::int32_t, PILE_SLOTS> tr_gen_index;     // generated torque-rotation curve when tr_curve is 0
    Table1<double, PILE_SLOTS> spring_z;               // rotational head spring, bending about z
    Table1<double, PILE_SLOTS> spring_y;               // rotational head spring, bending about y (3D)
    Table1<double, PILE_SLOTS> spacing;                // pile spacing of the row (2D)
    Table1<double, PILE_SLOTS> axial_load_factor;      // factor on the pile's axial force
    Table1<double, PILE_SLOTS> cor_x;                  // head coordinates: x vertical, growing downward
    Table1<double, PILE_SLOTS> cor_y;
    Table1<double, PILE_SLOTS> cor_z;                  // (3D)
    Table1<double, PILE_SLOTS> alpha;                  // 2D batter / 3D direction angles, radians
    Table1<double, PILE_SLOTS> beta;                   // (3D) pi/2 is a vertical pile
    Table1<double, PILE_SLOTS> theta;                  // (3D)
    Table1<double, PILE_SLOTS> stick_up;               // from the pile head down to the ground surface
    Table1<double, PILE_SLOTS> head_depth;             // vertical head coordinate, reference of distances along the pile
    Table1<double, PILE_SLOTS> head_x;                 // horizontal head coordinate of a 2D pile
    Table1<double, PILE_SLOTS> slope;                  // batter of the pile axis from the vertical, radians
    Table1<double, PILE_SLOTS> extra_angle;            // further orientation angle, always 0 (3D)
};

// ------------------------------------------------------------ cap member

// The embedded pile cap as a short vertical member: row n_piles + 1 of the
// pile table and property set n_property_sets + 1, prepared in every run
// whatever the cap options are; the cap-member routines of the group solver
// read them when the cap is embedded.
struct CapMember {
    double cap_member_head = 0.0;       // vertical coordinate of the top of the cap
    double cap_member_thickness = 0.0;  // thickness of the cap
};

// ------------------------------------------------------------ property sets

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
    SegmentTable<TopBottom> vnz;           // shear capacity along z (3D): the section's capacity about y
    SegmentTable<TopBottom> vny;           // shear capacity along y (3D): the section's first shear capacity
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

// ------------------------------------------------------------ soil layers and profile

// Soil layers and the soil profile: the layer list of the input and the soil
// properties as depth curves with two points per layer, built from the input
// layers before the echo and read by every soil lookup.
//
// SoilLayers: layer L = 1..n_layers with its criterion code and the depths of
// its top and bottom; top(1) is the ground surface.
// SoilProfile: point k = 2L-1 is the top and k = 2L the bottom of layer L, so
// a boundary between two layers is a pair of consecutive points at the same
// depth. The unit-weight curve has its own depth column and count. Depths in
// internal length units, strengths in psi or kPa, unit weights and k in pci or
// kN/m3, friction angles in radians.

inline constexpr int LAYER_SLOTS = 40;       // layers of the soil profile
inline constexpr int SOIL_POINT_SLOTS = 80;  // points of one profile column

struct SoilLayers {
    std::int32_t n_layers = 0;
    Table1<std::int32_t, LAYER_SLOTS> criterion;  // soil criterion code 1..14
    Table1<double, LAYER_SLOTS> top;
    Table1<double, LAYER_SLOTS> bottom;
};

struct SoilProfile {
    std::int32_t n_points = 0;
    std::int32_t n_weight_points = 0;
    Table1<double, SOIL_POINT_SLOTS> depth;
    Table1<double, SOIL_POINT_SLOTS> weight_depth;
    Table1<double, SOIL_POINT_SLOTS> unit_weight;
    Table1<double, SOIL_POINT_SLOTS> cohesion;          // rock: uniaxial compressive strength
    Table1<double, SOIL_POINT_SLOTS> friction_angle;    // radians
    Table1<double, SOIL_POINT_SLOTS> subgrade_modulus;  // p-y modulus k
    Table1<double, SOIL_POINT_SLOTS> rock_modulus;      // Er
    Table1<double, SOIL_POINT_SLOTS> e50;               // rock: krm
    Table1<double, SOIL_POINT_SLOTS> j_factor;          // rock: RQD in percent
    Table1<double, SOIL_POINT_SLOTS> side_friction;     // ultimate unit side friction
    Table1<double, SOIL_POINT_SLOTS> tip_resistance;    // ultimate unit tip resistance
};

// ------------------------------------------------------------ user p-y curves

// Working copy of the user p-y curve sets of the input, built before the echo
// (which prints it as TABLE G).

// Set s, curve c, point k. Values in internal units, copied unchanged from
// the input.
struct UserPyCurves {
    std::int32_t n_sets = 0;
    Table1<std::int32_t, MAX_USER_PY_SETS> n_curves;
    Table2<double, MAX_USER_PY_CURVES, MAX_USER_PY_SETS> x;  // depth coordinate of curve (c, s)
    Table2<std::int32_t, MAX_USER_PY_CURVES, MAX_USER_PY_SETS> n_points;
    // Points (k, c, s) at index k + MAX_USER_PY_POINTS (c - 1 + MAX_USER_PY_CURVES (s - 1)).
    Table1<double, MAX_USER_PY_POINTS * MAX_USER_PY_CURVES * MAX_USER_PY_SETS> p;
    Table1<double, MAX_USER_PY_POINTS * MAX_USER_PY_CURVES * MAX_USER_PY_SETS> y;

    static int at(int k, int c, int s) {
        return k + MAX_USER_PY_POINTS * ((c - 1) + MAX_USER_PY_CURVES * (s - 1));
    }
};

// ------------------------------------------------------------ moment-curvature sets

// Moment-curvature sets read by the nonlinear bending stiffness: the sets of
// TABLE J of the input, then one generated set per nonlinear cross section
// and bending axis, with the characteristic points of bilinear sets; built
// from the input before the echo, which prints them as TABLE J.

// One curve of a set: the moment against the curvature at one axial load.
struct MphiSetCurve {
    double axial_load = 0.0;
    std::int32_t n_points = 0;
    Vec1<double> moment;     // internal force x length
    Vec1<double> curvature;  // radians per length
    // Bilinear points (sets of kind 1): 3 (origin, yield, end) or 5
    // (negative end, negative yield, origin, positive yield, positive end).
    std::int32_t n_yield_points = 0;
    Table1<double, 5> yield_moment;
    Table1<double, 5> yield_curvature;
};

struct MphiSet {
    std::int32_t n_curves = 0;
    std::int32_t kind = 0;  // 1: every curve bilinear, its points in yield_*; 0: general curves
    Vec1<MphiSetCurve> curves;
};

// Sets 1..n_user_sets from the input, the generated sets after them
// (n_sets in all). The set list is sized from the input: every user set and
// two per cross section, so the sets of all sections always fit.
struct MomentCurvature {
    std::int32_t n_user_sets = 0;
    std::int32_t n_sets = 0;
    Vec1<MphiSet> sets;
    // A bilinear generated set whose characteristic-point index lies outside
    // its curve: cross section and curve (0 when none); the sets after it are
    // not built and n_sets stays n_user_sets.
    std::int32_t fault_section = 0;
    std::int32_t fault_curve = 0;
};

// ------------------------------------------------------------ unit labels and column heads

// Unit labels printed beside numbers in every report, and the three heading
// lines of the 29 result columns of the pile-response tables. Both are set
// once per run, right after the control line is read.

constexpr int N_RESULT_COLUMNS = 29;

// Fixed-width label texts (each string holds exactly its width).
struct UnitLabels {
    std::string unit_disp3;     // 3: internal length, right-aligned
    std::string unit_forcein4;  // 4: force as stored
    std::string unit_disp;      // 2: internal length (displacements, moment arm)
    std::string unit_forcein;   // 3: force as stored
    std::string sym_slash;      // "/"
    std::string sym_dash;       // "-"
    std::string sym_pow;        // "**"
    std::string sym_2;          // "2"
    std::string sym_3;          // "3"
    std::string sym_blank_a;    // blank
    std::string sym_blank_b;    // blank
    std::string sym_4;          // "4"
    std::string unit_rad;       // "RAD"
    std::string unit_deg;       // "DEG"
    std::string sym_caret;      // "^"
    std::string unit_stress;    // 5: stress
    std::string sym_blank;      // blank
    std::string sym_star;       // "*"
    std::string unit_len3;      // 3: printed depth/coordinate length
    std::string unit_dim3;      // 3: section dimension
    std::string unit_len;       // 2: printed depth/coordinate length
    std::string unit_dim;       // 2: section dimension
    std::string unit_force4;    // 4: printed force
    std::string unit_force;     // 3: printed force
};

struct ColumnHeads {
    std::array<std::string, N_RESULT_COLUMNS> head_name;  // column c at [c - 1], 10 characters each
    std::array<std::string, N_RESULT_COLUMNS> head_dir;
    std::array<std::string, N_RESULT_COLUMNS> head_unit;
    std::string x_title;     // 10 characters
    std::string x_title2;
    std::string x_unit;
    std::string stars10;
    std::string pile_title;  // 6 characters
    std::string blank6;
    std::string x_unit6;
    std::string stars6;
};

}  // namespace pilecap::model
