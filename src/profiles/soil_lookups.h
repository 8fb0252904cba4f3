// Soil property lookups: one property of the soil profile at a depth z
// (internal length units), read from SoilLayers and SoilProfile.
//
// The lookups differ in how they treat a layer boundary (two profile points at
// one depth), the ground surface and a depth beyond the last point. Those that
// take `status` write a warning (ResultsReport, RuntimeLog) and store their
// run-status code when z lies beyond their curve, then return 0; they never
// clear the status. Inside a parallel pile loop the warnings go to the pile's
// warning queue (profiles/pile_warnings.h). The lookups only read shared
// tables and allocate nothing on the normal path.
#pragma once

#include <cstdint>
#include "profiles/layers.h"

namespace pilecap::profiles {

std::int32_t SOILTYPEAT(double z);                       // criterion code of the layer at z, 0 outside
double SOILGAMAVGAT(double z, std::int32_t& status);     // average unit weight from the ground to z (22)
double SOILKAT(double z);                                // subgrade modulus k
double SOILKDEFAT(double z);                             // k, or a default from the cohesion
double SOILCOHAT(double z, std::int32_t& status);        // cohesion (23)
double SOILERAT(double z);                               // rock modulus Er
double SOILE50AT(double z);                              // e50 (rock: krm)
double SOILJRQDAT(double z);                             // J factor or RQD
double SOILCOHAVGAT(double z, std::int32_t& status);     // average cohesion from the ground to z
double SOILPHIAT(double z, std::int32_t& status);        // friction angle, radians (24)
double SOILSKINAT(double z, std::int32_t& status);       // ultimate unit side friction (25)
double SOILTIPAT(double z, std::int32_t& status);        // ultimate unit tip resistance (26)
double SOILBPHIAT(double z, std::int32_t& status);       // friction angle by intervals, radians (27)

// Chart lookups of the stiff-clay and sand criteria at the depth coordinate x
// of pile i (property set p): the chart is read at r = (x - ground) / D, with D
// the pile diameter at x and ground the pile's ground surface as the p-y
// evaluation keeps it (ground_x of PileGround, model/pile_nodes.h).
double CLAYASAT(std::int32_t i, std::int32_t p, double x);  // coefficient As
double CLAYACAT(std::int32_t i, std::int32_t p, double x);  // coefficient Ac
// values(1..10) at ratios(1..10), supplied by the caller.
double CHARTFACAT(std::int32_t i, std::int32_t p, double x, const double* values,
                  const double* ratios);

// Chart reading: the value at r on the polyline (X(1..n), Y(1..n)) given as
// X[0..n-1], Y[0..n-1], extrapolated along the first or the last interval.
double chart_value(double r, const double* X, const double* Y, int n);

}  // namespace pilecap::profiles
