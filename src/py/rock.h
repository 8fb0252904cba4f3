// Rock p-y curves.
//
// Vuggy limestone: a steep initial line Es1 = 2000 su up to y1 = 0.0004 D, a
// flatter line of slope 100 su up to y2, where it reaches D su, then that
// resistance. Weak rock: an initial line Kir y, then a quarter-power curve
// 0.5 pu (y / yrm)^0.25 up to the ultimate resistance pu, which depends on
// the rock quality designation and on the average strength over the layer.
// Both use the true depth below the ground (no equivalent depth).
#pragma once

#include <cstdint>
#include "py/layers.h"

namespace pilecap::py {

// Strength below which a rock node has none (half the compressive strength).
inline constexpr double ROCK_STRENGTH_MIN = 1e-10;

struct LimestoneCurve {
    double su = 0.0;   // qu / 2
    double D = 0.0;
    double y1 = 0.0;   // end of the initial line
    double es1 = 0.0;  // initial modulus 2000 su
    double p1 = 0.0;   // es1 y1
    double y2 = 0.0;   // where the second line reaches D su
};

// Curve constants from the compressive strength qu and the diameter D. A
// strength below ROCK_STRENGTH_MIN gives no resistance (p = 0, Es1 = 0); its
// y2 is then 6 y1, the value it takes for every positive strength, so that
// the default points keep their spacing.
LimestoneCurve limestone_curve(double qu, double D);
// Resistance at y: Es1 y, then p1 + 100 su (y - y1), then D su from y2.
double limestone_p(const LimestoneCurve& c, double y);
// Default deflection j (1..17): (j - 1) y2 / 15.
double limestone_default_y(const LimestoneCurve& c, int j);

struct WeakRockSoil {
    double s = 0.0;       // half the compressive strength at the node
    double s_avg = 0.0;   // average of s over the layer (from the ground in layer 1)
    double rqd = 0.0;     // rock quality designation, per cent
    double er = 0.0;      // rock modulus
    double krm = 0.0;     // strain factor of yrm = krm D
    double g = 0.0;       // average effective unit weight (printed only)
    double xr = 0.0;      // depth below the ground (plus about 1e-8)
    double D = 0.0;
};

struct WeakRockCurve {
    double s = 0.0, g = 0.0, krm = 0.0, D = 0.0;  // for the printed header
    double pu = 0.0;   // ultimate resistance
    double kir = 0.0;  // initial modulus
    double yrm = 0.0;  // krm D
    double ya = 0.0;   // end of the initial line
};

WeakRockCurve weak_rock_curve(const WeakRockSoil& s);
// Resistance at y: Kir y below yA, min(0.5 pu (y / yrm)^0.25, pu) from yA.
double weak_rock_p(const WeakRockCurve& c, double y);
// Deflection below which the initial line holds with Es = Kir (at least 1e-14).
double weak_rock_line_end(const WeakRockCurve& c);
// Default deflection j (1..17): yrm times the fraction of point j.
double weak_rock_default_y(const WeakRockCurve& c, int j);

}  // namespace pilecap::py
