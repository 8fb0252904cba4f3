// Sand p-y curves: the sand criterion (wedge and flow resistances scaled by
// the A and B charts, a curve of an initial line, a parabola, a straight
// line and the ultimate plateau) and the API sand criterion (a hyperbolic
// tangent of the initial modulus line towards A pu).
//
// Everything that does not depend on the deflection is worked out once per
// node in a SandCurve or an ApiSandCurve.
#pragma once

#include <cstdint>

#include "model/single_precision.h"
#include "py/eq_depth.h"
#include "py/py_frame.h"
#include "py/layers.h"

namespace pilecap::py {

inline constexpr double PI = 3.141592653589793;
inline constexpr double SAND_K0 = f32(0.4f);  // at-rest coefficient of sand and silt
inline constexpr double API_SAND_K0 = 0.4;
inline constexpr double PHI_MIN = 1e-10;  // friction angle counted as zero below this

// Depth ratios z / D of the charts and the four charts of the sand
// criterion, as listed (single-precision values widened).
extern const double SAND_CHART_RATIO[10];
extern const double SAND_A_STATIC_CHART[10];
extern const double SAND_B_STATIC_CHART[10];
extern const double SAND_A_CYCLIC_CHART[10];
extern const double SAND_B_CYCLIC_CHART[10];

// Angles of a cohesionless soil and the wedge and flow resistances.
struct SandAngles {
    double phi = 0.0, alpha = 0.0, beta = 0.0;
    double Ka = 0.0;  // active coefficient tan(pi/4 - phi/2)^2
    double T = 0.0;   // tan(beta)^2
};
SandAngles sand_angles(double phi);

// Wedge resistance PCT at the depth used zeq, with the leading depth factor
// `lead` (zeq in sand, z in silt); flow resistance PCD with the leading depth z.
double sand_wedge(const SandAngles& a, double K0, double g, double D, double zeq, double lead);
double sand_flow(const SandAngles& a, double K0, double g, double D, double z);

// Values the equivalent depth of a sand or silt layer top needs (c is 0 in sand).
EqDepthInputs granular_eq_inputs(const SandAngles& a, double K0, double D, double c, double g);

// A soil lookup that set the status (st) ends the layer: true, with the
// code kept in the run status.
inline bool lookup_failed(std::int32_t st, std::int32_t& status) {
    if (st == 0) return false;
    status = st;
    return true;
}

// Soil at a node of a sand, API sand or silt layer, read in this order:
// average unit weight, cohesion (not in sand), friction angle, then the
// friction test of the criterion, the subgrade modulus (its default when the
// profile gives none), the depth used (the equivalent depth of a lower
// layer's top computed where due) and the A and B charts of the loading at it.
enum class Granular { sand, api_sand, silt };
// Soil and pile values at one node of a sand, API sand or silt layer.
struct GranularSoil {
    double g = 0.0;    // average effective unit weight from the ground to the node
    double c = 0.0;    // cohesion (silt; 0 in sand)
    double phi = 0.0;  // friction angle, radians
    double k = 0.0;    // subgrade modulus (default already applied)
    double D = 0.0;    // diameter
    double z = 0.0;    // depth below the ground
    double zeq = 0.0;  // depth used in the formulas
    double A = 0.0, B = 0.0;  // chart factors at zeq (sand and silt)
    std::int32_t static_loading = 1;  // API sand's loading factor: 1 static
};
using SandSoil = GranularSoil;
using ApiSandSoil = GranularSoil;
// The criterion's friction test: true, with a warning and the status set,
// when the angle ends the run.
using FrictionTest = bool (*)(const PyNodeSite& site, double phi, std::int32_t& status);
// False when a lookup or the friction test set the status.
bool granular_node(const PyNodeSite& site, Granular kind, FrictionTest refuse, GranularSoil& n, std::int32_t& status);

struct SandCurve {
    double kz = 0.0;            // initial modulus k zeq
    double pu = 0.0, pm = 0.0;  // ultimate resistance A ps and the value B ps at ym
    double m = 0.0, n = 0.0, C = 0.0;  // straight-line slope, parabola exponent and factor
    double yk = 0.0, ym = 0.0, yu = 0.0;
    bool dead = false;          // no resistance at any deflection (zero depth or friction)
    double D = 0.0, phi = 0.0, g = 0.0, A = 0.0, B = 0.0, pct = 0.0, pcd = 0.0;  // printed
};

SandCurve sand_curve(const SandSoil& s);

// What the sand and silt curves share at a node: the printed soil values,
// the initial modulus k zeq and the deflections ym = D / 60, yu = 3 D / 80.
template <class Curve>
void granular_common(const GranularSoil& s, Curve& c) {
    c.D = s.D;
    c.phi = s.phi;
    c.g = s.g;
    c.A = s.A;
    c.B = s.B;
    c.kz = s.k * s.zeq;
    c.yu = 3.0 * s.D / 80.0;
    c.ym = s.D / 60.0;
}

// Below the minimum deflection the sand, API sand and silt curves follow
// their initial line: Es = k zeq, p = y k zeq.
template <class Curve>
void initial_line_small(const PyCurveParams& curve, double y, double& p, double& es) {
    es = curve.get<Curve>().kz;
    p = y * es;
}

// The closing records of a printed node header: the depth used and the
// column heads of the criterion's layout.
void print_depth_used_and_heads(double zeq, const char* heads_format);
// Column heads of the API sand and silt layouts.
inline constexpr const char* GRANULAR_HEADS_37 = "(/,37X,'Y',19X,'P',/,37X,A2,16X,A3,A1,A2)";
// Resistance at a deflection y >= 1e-14 (never above kz y).
double sand_p(const SandCurve& c, double y);
// Default deflection j = 1..17 of a printed or stored curve.
double sand_default_y(const SandCurve& c, int j);

struct ApiSandCurve {
    double kz = 0.0;   // initial modulus k zeq
    double A = 0.0;    // loading factor
    double pu = 0.0;   // ultimate resistance
    double yr = 0.0;   // reference deflection A pu / kz
    bool dead = false; // no resistance at any deflection
    double D = 0.0, phi = 0.0, g = 0.0, pct = 0.0, pcd = 0.0;  // printed
};

ApiSandCurve api_sand_curve(const ApiSandSoil& s);
double api_sand_p(const ApiSandCurve& c, double y);
double api_sand_default_y(const ApiSandCurve& c, int j);

}  // namespace pilecap::py
