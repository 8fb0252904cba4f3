// Unit conversions between the file's units, the internal units and the
// printed units. Each function decides from RunControl (units_system,
// force_in_kips) whether it converts; callers never test the units. Compound
// factors are applied as repeated steps (x * 12 * 12, never x * 144) so the
// results match the arithmetic of the reports bit for bit.
#pragma once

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

}  // namespace pilecap::model
