// Default soil moduli: the initial modulus of subgrade reaction k and the
// strain at 50 % of the maximum stress e50 that a soil point takes when its
// profile value is not positive, chosen by strength range per soil family.
//
// Units are internal: c in psi (English, units_system 1) or kPa (SI, 2);
// gamma in pci or kN/m3; k in pci or kN/m3; phi in radians. A unit system
// other than 1 and 2 leaves the output unchanged, except in E50SOFTDEF.
// None of these routines keeps state or writes anything but its outputs, so
// they are safe inside the parallel pile loops.
#pragma once

#include <cstdint>

#include "model/run_codes.h"  // LOADING_CYCLIC, LOADING_STATIC
#include "profiles/layers.h"

namespace pilecap::profiles {

// KCLAYDEF: k of clay by the range of the cohesion c against 1000 psf
// (below 1, 2, 4 times it, or above), its static or cyclic value by
// static_loading (LOADING_STATIC, LOADING_CYCLIC). k out; unchanged for
// another loading code.
void KCLAYDEF(double c, double& k, std::int32_t units_system, std::int32_t static_loading);
// KCPHIDEF: k of a c-phi soil (silt): the clay value of c (KCLAYDEF) plus a
// sand part by phi (up to 30, up to 36 degrees, or above) and by gamma, which
// tells soil above the water table from submerged soil. k in/out: another
// loading code adds the sand part to k as it came in.
void KCPHIDEF(double gamma, double c, double phi, double& k, std::int32_t units_system,
              std::int32_t static_loading);
// KAPISANDDEF: k of sand from phi and gamma (above the water table or
// submerged), a curve in phi up to 45 degrees and a constant above. k out.
void KAPISANDDEF(double phi, double gamma, double& k, std::int32_t units_system);
// E50SOFTDEF: e50 of soft clay by the range of c against 500 psf (from 0.02
// down to 0.004). e50 out; 0.001 for an unknown unit system.
void E50SOFTDEF(double c, double& e50, std::int32_t units_system);
// E50STIFFDEF: e50 of stiff clay by the range of c against 1000 psf (from
// 0.011 down to 0.004). e50 out.
void E50STIFFDEF(double c, double& e50, std::int32_t units_system);
// E50CRITDEF: e50 by the soil criterion code: the soft-clay rule for codes 1,
// 7, 13 and 14, the stiff-clay rule for 2, 3 and 10; other codes leave e50
// unchanged.
void E50CRITDEF(double c, double& e50, std::int32_t criterion, std::int32_t units_system);
// KUSED: the static and cyclic k of one soil profile point. A positive
// k_given is used for both (estimated 0); otherwise estimated is 1 and the
// criterion's defaults replace it: clay values for codes 2, 10 and 14, c-phi
// values for 7 (both with cyclic 1), the sand value as the static k for 4
// and 8; other codes keep k_given.
void KUSED(double c, double phi, double gamma, double k_given, double& k_static, double& k_cyclic,
           std::int32_t units_system, std::int32_t criterion, std::int32_t& estimated,
           std::int32_t& cyclic);
// E50USED: the e50 of one soil profile point. A positive e50_given is used
// as it is (estimated 0); otherwise estimated is 1 and E50CRITDEF gives the
// default from c.
void E50USED(double c, double e50_given, double& e50_used, std::int32_t units_system,
             std::int32_t criterion, std::int32_t& estimated);

}  // namespace pilecap::profiles
