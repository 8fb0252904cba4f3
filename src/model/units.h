// Unit conversions between the file's units, the internal units and the
// printed units. Each function decides from RunControl (units_system,
// force_in_kips) whether it converts; callers never test the units. Compound
// factors are applied as repeated steps (x * 12 * 12, never x * 144) so the
// results match the arithmetic of the reports bit for bit.
#pragma once

#include <cstdint>

#include "model/layers.h"

namespace pilecap::model {

// Printing: internal to printed units.
double LBTOKIPS(double x);  // English with kips: x / 1000
double KIPSTOLB(double x);  // English with kips: x * 1000
double INTOFT(double x);    // not SI: x / 12
double PSITOPSF(double x);  // not SI: x * 12 * 12
double PCITOPCF(double x);  // not SI: x * 12 * 12 * 12
double MTOMM(double x);     // SI: x * 1000
double M2TOMM2(double x);   // SI: x * 1000 * 1000
double M4TOMM4(double x);   // SI: x * 1000 * 1000 * 1000 * 1000

// Input: file units to internal units.
double FTTOIN(double x);    // not SI: x * 12
double PSFTOPSI(double x);  // not SI: x / 12 / 12
double PCFTOPCI(double x);  // not SI: x / 12 / 12 / 12
double MMTOM(double x);     // SI: x / 1000
double MM2TOM2(double x);   // SI: x / 1000 / 1000
double MM4TOM4(double x);   // SI: x / 1000 / 1000 / 1000 / 1000

// Constants of the soil and pile rules are given once, in English internal
// units (inches, pounds), and converted exactly for an SI run (metres,
// kilonewtons): the inch is 0.0254 m and the pound-force 0.45359237 kg times
// 9.80665 m/s2, so a deck and its SI twin build the same curves. Each
// function returns its argument unchanged unless units_system is SI, so an
// English run keeps its arithmetic bit for bit.
inline constexpr double INCH_METRES = 0.0254;
inline constexpr double POUND_KILONEWTONS = 0.45359237 * 9.80665 / 1000.0;
double length_from_inches(double inches, std::int32_t units_system);
double area_from_square_inches(double square_inches, std::int32_t units_system);
double force_from_pounds(double pounds, std::int32_t units_system);
double stress_from_psi(double psi, std::int32_t units_system);
double unit_weight_from_pci(double pci, std::int32_t units_system);        // also a subgrade modulus
double line_load_from_pounds_per_inch(double lb_in, std::int32_t units_system);

}  // namespace pilecap::model
