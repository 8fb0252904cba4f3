// Moment-curvature sets read by the nonlinear bending stiffness: the sets of
// TABLE J of the input, then one generated set per nonlinear cross section
// and bending axis, with the characteristic points of bilinear sets; built
// from the input before the echo, which prints them as TABLE J.
#pragma once

#include <cstdint>

#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

// One curve of a set: the moment against the curvature at one axial load.
struct MphiSetCurve {
    double axial_load = 0.0;
    std::int32_t n_points = 0;
    Vec1<double> moment;     // internal force x length
    Vec1<double> curvature;  // radians per length
    // Bilinear points (sets of kind 1): 3 (origin, yield, end) or 5
    // (negative end, negative yield, origin, positive yield, positive end).
    std::int32_t n_yield_points = 0;
    Table1<double, 5> yield_moment;
    Table1<double, 5> yield_curvature;
};

struct MphiSet {
    std::int32_t n_curves = 0;
    std::int32_t kind = 0;  // 1: every curve bilinear, its points in yield_*; 0: general curves
    Vec1<MphiSetCurve> curves;
};

// Sets 1..n_user_sets from the input, the generated sets after them
// (n_sets in all). The set list is sized from the input: every user set and
// two per cross section, so the sets of all sections always fit.
struct MomentCurvature {
    std::int32_t n_user_sets = 0;
    std::int32_t n_sets = 0;
    Vec1<MphiSet> sets;
    // A bilinear generated set whose characteristic-point index lies outside
    // its curve: cross section and curve (0 when none); the sets after it are
    // not built and n_sets stays n_user_sets.
    std::int32_t fault_section = 0;
    std::int32_t fault_curve = 0;
};

inline MomentCurvature moment_curvature{};

// Builds MomentCurvature: the user sets (with their bilinear points) when the
// input asks for nonlinear bending stiffness, then the generated sets of the
// nonlinear sections, z then y in 3D. Stops at the first characteristic-point
// index outside its curve and records it (fault_section, fault_curve). No
// status: the echo reports the fault.
void build_moment_curvature();

}  // namespace pilecap::model
