// Stiff clay p-y curves: with free water (four static or three cyclic
// segments scaled by the empirical factors As and Ac), and without free water
// (a quarter-power parabola whose reach grows with the number of load
// cycles), plain or capped by an initial modulus line k z.
//
// Everything that does not depend on the deflection is worked out once per
// node in a StiffClayCurve.
#pragma once

#include <cstdint>
#include "py/layers.h"

namespace pilecap::py {

// Which of the three stiff-clay routines the curve belongs to (layer code).
enum class StiffClayKind : std::int32_t { free_water = 2, no_free_water = 3, no_free_water_k = 10 };

// Soil and pile values at one node, as the stiff-clay routines see them.
struct StiffClaySoil {
    StiffClayKind kind = StiffClayKind::free_water;
    double c = 0.0;     // undrained cohesion at the node (force / length^2)
    double ca = 0.0;    // average cohesion (from the ground in layer 1, over the layer below it)
    double g = 0.0;     // average effective unit weight from the ground to the node
    double e50 = 0.0;   // strain at half the peak deviator stress (default already applied)
    double k = 0.0;     // initial modulus (free water and no_free_water_k; default already applied)
    double As = 0.0, Ac = 0.0;  // static and cyclic factors (free water)
    double D = 0.0;     // pile diameter
    double zeq = 0.0;   // depth used in the formulas
    std::int32_t static_loading = 1;  // free water: 1 static, other cyclic; without: 0 cyclic, other static
    double n_cycles = 1.0;            // load cycles (at least 1)
    // Minimum deflection of the curve, below which the small-deflection rule
    // holds: 1e-14 in, in the run's length unit (py::min_deflection).
    double y_min = 1e-14;
};

// Deflection-independent constants of the curve at one node (fits the
// frame's 160-byte curve record).
struct StiffClayCurve {
    StiffClayKind kind = StiffClayKind::free_water;
    std::int32_t static_loading = 1;
    double y50 = 0.0;   // free water: e50 D; without free water: 2.5 e50 D
    double pu = 0.0;    // ultimate resistance, force per length
    double kz = 0.0;    // initial line slope k zeq (free water, no_free_water_k)
    double es0 = 0.0;   // secant modulus at the minimum deflection y_min (no_free_water)
    double y_min = 1e-14;  // minimum deflection (StiffClaySoil::y_min)
    double yr = 0.0;    // without free water: deflection at which p reaches pu
    double y_ref = 0.0; // without free water, cyclic: (1 + 0.6 log10 N) y50
    double yp = 0.0;    // free water, cyclic: 4.1 Ac y50
    double As = 0.0, Ac = 0.0;
    double c = 0.0, ca = 0.0, g = 0.0, e50 = 0.0, D = 0.0;  // for the printed header
};

// Builds the curve constants at one node from its soil values.
StiffClayCurve stiff_clay_curve(const StiffClaySoil& s);

// Resistance p at deflection y: the criterion's curve, capped by k zeq y for
// the free-water and initial-k criteria.
double stiff_clay_p(const StiffClayCurve& c, double y);

// Small-deflection rule (y < 1e-14): the unfactored p and the modulus Es.
// Free water: Es = k zeq, p = y k zeq; without free water: Es = Es0 and p the
// curve; initial k: Es = k zeq and p the capped curve.
void stiff_clay_small(const StiffClayCurve& c, double y, double& p, double& es);

// Default deflection j (1..17) of a printed or exported curve.
double stiff_clay_default_y(const StiffClayCurve& c, int j);

// Weight F of the free-water criterion's layer integration: static
// (static_loading 1) 1.225 As^0.5 - 0.411 - 0.75 As, cyclic (0)
// 0.936 Ac - 0.418 As, 0 for any other loading value.
double stiff_clay_fw_weight(double As, double Ac, std::int32_t static_loading);

}  // namespace pilecap::py
