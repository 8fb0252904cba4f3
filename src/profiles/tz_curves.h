// Side-resistance curves along a pile and the tip curve: the t-z curve of a
// point (ultimate unit side friction, friction angle and template), the
// ultimate tip capacity and the ten-point q-w curve of the tip, and the two
// routines that build them for the axial solution of one pile (TZCURVES,
// QWCURVE).
//
// The point and tip helpers are shared by every builder of axial and
// torsional curves (the node curves of the analysis, the generated
// load-settlement and torque-rotation curves, the curve export); the rules in
// which those builders differ are explicit arguments.
#pragma once

#include <cstdint>

#include "model/single_precision.h"
#include "model/table.h"
#include "profiles/tz_templates.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

// Nodes of one pile in the axial solution (N increments, N <= 200).
inline constexpr int MAX_AXIAL_NODES = 201;
// Points of a q-w curve.
inline constexpr int QW_POINTS = 10;
// Section profile entries: two per segment.
inline constexpr int PROFILE_SLOTS = 40;

// Thresholds held in single precision, at their widened values.
inline constexpr double SIDE_GIVEN = f32(1e-10f);    // a side friction or tip value counts as given
inline constexpr double SURFACE_TMAX_PSI = f32(1e-6f);     // side friction at the ground point of a curve
inline constexpr double TINY_TIP_AREA_SQ_IN = f32(0.0001f);  // tip area on the pull-out side
inline constexpr double TIP_ZERO = f32(1e-14f);        // e50 or capacity counted as zero
inline constexpr double PI_DEGREES = f32(3.1416f);       // pi of the degree conversions

// The two above in the internal units of units_system (converted exactly for SI).
double surface_tmax(std::int32_t units_system);
double tiny_tip_area(std::int32_t units_system);

// Work arrays of the axial solution of one pile. Curves of node k are
// T(j, k), Z(j, k), j = 1..10; profile entry i = 2j-1 is the top and 2j the
// bottom of segment j (distance x from the head). About 60 KB: the caller
// keeps one per thread on the heap, never on a thread stack.
struct AxialWork {
    std::int32_t n_nodes = 0;    // N + 1
    std::int32_t n_profile = 0;  // 2 x segments
    Table1<double, MAX_AXIAL_NODES> depth;
    Table1<double, MAX_AXIAL_NODES> tmax;
    Table1<double, MAX_AXIAL_NODES> phi_deg;
    Table1<std::int32_t, MAX_AXIAL_NODES> code;
    Table1<std::int32_t, MAX_AXIAL_NODES> n_points;
    Table2<double, TZ_TEMPLATE_POINTS, MAX_AXIAL_NODES> T;
    Table2<double, TZ_TEMPLATE_POINTS, MAX_AXIAL_NODES> Z;
    Table1<double, PROFILE_SLOTS> x;
    Table1<double, PROFILE_SLOTS> EA;
    Table1<double, PROFILE_SLOTS> perimeter;
    Table1<double, PROFILE_SLOTS> diameter;
    Table1<double, QW_POINTS> Q;
    Table1<double, QW_POINTS> W;
};

// How the side friction of a point is found. Builders differ in the depth
// from which the drilled-shaft factor beta is measured, and in whether a
// point above the pile's ground surface loses its soil.
struct SideFrictionRule {
    std::int32_t install_type = 1;  // 1 driven pile, 2 drilled shaft
    std::int32_t units_system = 1;
    double ground = 0.0;            // depth coordinate of the pile's ground surface
    double beta_origin = 0.0;       // depth from which the drilled-shaft beta depth is measured
    double slope = 0.0;             // batter of the pile axis, radians
    std::int32_t batter_adjust = 0; // 1: sand friction of driven piles projected on the batter
    bool zero_above_ground = true;  // a point above the ground gets code 0 and no friction
    double D1 = 0.0;                // diameter of the normalised templates
};

// True when set `set` fits the work arrays (1..200 increments, 1..20
// segments); otherwise stores ST_INPUT_CAPACITY in the status.
bool axial_sizes_ok(std::int32_t set, std::int32_t& status);

// Rule of the nodes of pile `pile` with set `set`: the pile's ground, the
// beta depth measured from the head, the top diameter of segment 1.
SideFrictionRule pile_side_rule(std::int32_t pile, std::int32_t set);

// Estimated ultimate unit side friction at depth z (d below the ground, the
// beta depth z - beta_origin) for soil code `code`; tau is the profile value,
// returned unchanged for codes without an estimate (5, 12). Status in/out:
// a lookup beyond its curve stores its code and 0 is returned.
double ESTSKIN(std::int32_t code, double z, double tau, const SideFrictionRule& rule,
               std::int32_t& status);

// Curve of one point at depth z: code in/out (becomes 0 above the ground when
// the rule says so), tmax and phi_deg out, T[0..9], Z[0..9] out. fixed_tmax
// >= 0 replaces the side friction of a point in the soil (the ground points
// of the generated curves). Returns false when a lookup set the status.
bool POINTCURVE(double z, std::int32_t& code, double& tmax, double& phi_deg, double* T, double* Z,
                const SideFrictionRule& rule, double fixed_tmax, std::int32_t& status);

// Which tip-capacity estimates a builder applies where the profile gives no
// tip resistance.
struct TipRule {
    bool silt_cohesion_term = false;  // code 7 adds 9 c A to the sand estimate
    bool code12_keeps_input = false;  // code 12 keeps the profile value (no sand estimate)
};

// Ultimate tip capacity at depth z_t of a tip of area A: code_t in/out (a
// cohesive tip without friction becomes code 3), e50 out (the default of the
// code where the profile gives none), embedded the embedded length for the
// driven-pile sand estimate. Status in/out as the lookups.
double TIPCAPACITY(std::int32_t install_type, std::int32_t& code_t, double z_t, double embedded,
                   double A, std::int32_t units_system, const TipRule& rule, double& e50,
                   std::int32_t& status);

// Criterion of the first layer whose bottom lies below z, else of the last layer.
std::int32_t TIPCODE(double z);

// Ten-point q-w curve of the tip, Q[0..9] and W[0..9]. D1 sets the movements
// of the normalised families, Dt the diameter of the driven clay family,
// phi_deg the friction angle that chooses the driven sand exponent. A driven
// clay tip (code other than 5) with zero e50 or capacity writes its warning,
// stores e50_status or cohesion_status and leaves the curve unfinished.
void QWFAMILY(std::int32_t install_type, std::int32_t code_t, double Qult, double e50, double D1,
              double Dt, double phi_deg, std::int32_t units_system, double* Q, double* W,
              std::int32_t e50_status, std::int32_t cohesion_status, std::int32_t& status);

// Warnings of a driven clay tip: LS (load-settlement) or TR (torque-rotation) text.
void warn_tip_e50(bool torsion);
void warn_tip_cohesion(bool torsion);

// Section profile of property set `set` into work.x, EA, perimeter and
// diameter: two entries per segment, the segments taken as contiguous from
// the head; EA of both entries uses the segment's top modulus.
void SECTIONPROFILE(std::int32_t set, AxialWork& work);

// Nodes, node curves and section profile of pile `pile` (set `set`);
// head_tmax >= 0 replaces the side friction of the head node when it lies in
// the soil (the torque-rotation curves), -1 keeps it.
void NODECURVES(std::int32_t pile, std::int32_t set, double head_tmax, std::int32_t& status,
                AxialWork& work);

// TZCURVES(pile, set, status, work): node depths, node t-z curves and the
// section profile of pile `pile` (property set `set`) for the axial solution.
// Returns at once when a soil lookup sets the status.
void TZCURVES(std::int32_t pile, std::int32_t set, std::int32_t& status, AxialWork& work);

// QWCURVE(pile, set, u_head, status, work): the q-w curve of the tip into
// work.Q, work.W, from the nodes TZCURVES built; u_head < 0 (pull-out) takes
// a tip of no area. Status 32 or 33 for a driven clay tip without e50 or
// capacity, after the warning.
void QWCURVE(std::int32_t pile, std::int32_t set, double u_head, std::int32_t& status,
             AxialWork& work);

}  // namespace pilecap::profiles
