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

void KCLAYDEF(double c, double& k, std::int32_t units_system, std::int32_t static_loading);
void KCPHIDEF(double gamma, double c, double phi, double& k, std::int32_t units_system,
              std::int32_t static_loading);
void KAPISANDDEF(double phi, double gamma, double& k, std::int32_t units_system);
void E50SOFTDEF(double c, double& e50, std::int32_t units_system);
void E50STIFFDEF(double c, double& e50, std::int32_t units_system);
void E50CRITDEF(double c, double& e50, std::int32_t criterion, std::int32_t units_system);
void KUSED(double c, double phi, double gamma, double k_given, double& k_static, double& k_cyclic,
           std::int32_t units_system, std::int32_t criterion, std::int32_t& estimated,
           std::int32_t& cyclic);
void E50USED(double c, double e50_given, double& e50_used, std::int32_t units_system,
             std::int32_t criterion, std::int32_t& estimated);

}  // namespace pilecap::profiles
