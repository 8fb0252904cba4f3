// t-z curve templates: the ten-point side-resistance curve (unit side
// friction t against relative movement z of pile and soil) of one point along
// a pile, from its ultimate unit side friction tmax.
//
// Each template writes points 1..10 of one curve into the caller's arrays:
// T[0..9] and Z[0..9] (for a column-major T(50, k) table pass &T(1, k)); point
// 1 is (0, 0). T has the units of tmax (psi or kPa), Z is a length (in or m).
// units_system is 1 for English and 2 for SI units. No state, no output.
#pragma once

#include <cstdint>
#include <span>
#include "profiles/layers.h"

namespace pilecap::profiles {

inline constexpr int TZ_TEMPLATE_POINTS = 10;

// Drilled shaft in cohesive and rock-like layers: T/tmax and Z/D fixed.
void TZDRILLCLAY(std::span<double> T, std::span<double> Z, double tmax, double D);
// Drilled shaft in sand-like layers: T/tmax fixed, Z/D as TZDRILLCLAY.
void TZDRILLSAND(std::span<double> T, std::span<double> Z, double tmax, double D);
// Driven pile in user-curve and elastic-subgrade layers: T/tmax and Z/D fixed.
void TZDRIVENORM(std::span<double> T, std::span<double> Z, double tmax, double D);
// Driven pile in cohesive and rock layers: T/tmax fixed, Z fixed in inches
// (converted exactly in SI).
void TZDRIVECLAY(std::span<double> T, std::span<double> Z, double tmax, std::int32_t units_system);
// Driven pile in sand-like layers: a hyperbola through fixed movements with an
// initial stiffness from the friction angle phi_deg (degrees), given in English
// units and converted exactly in SI. A vanishing tmax is replaced by 0.001 psi,
// in the caller's cell too.
void TZDRIVESAND(std::span<double> T, std::span<double> Z, double& tmax, double phi_deg,
                 std::int32_t units_system);

}  // namespace pilecap::profiles
