// Equivalent depth of the top of a lower soil layer.
//
// In layered soil the ultimate resistance of a layer below the first is
// measured from an equivalent depth: the depth at which a uniform soil of
// that layer's criterion would have accumulated, integrated over depth, the
// same ultimate resistance S that the layers above actually accumulate on the
// pile. Closed forms serve the clays; the stiff clay with free water, the
// sands and the silt integrate in 40 or 50 steps down to their transition
// depth and continue linearly beyond it.
#pragma once

#include <cstdint>
#include "py/layers.h"

namespace pilecap::py {

// Chart values the stepped branches need at a vertical coordinate xk.
struct EqDepthCharts {
    // Stiff clay with free water: static and cyclic factors As, Ac at xk.
    virtual double clay_as(double xk) const = 0;
    virtual double clay_ac(double xk) const = 0;
    // Chart factor at xk through the ten chart values and the ten depth
    // ratios z/D at which they apply.
    virtual double chart(double xk, const double values[10], const double ratios[10]) const = 0;
    virtual ~EqDepthCharts() = default;
};

// Values of the calling criterion (placeholders where a criterion has none).
struct EqDepthInputs {
    std::int32_t criterion = 1;      // code of the layer whose top is sought
    std::int32_t static_loading = 1; // 1 static, 0 cyclic, other: neither
    double S = 0.0;        // integrated ultimate resistance of the layers above
    double ground_x = 0.0; // vertical coordinate of the ground surface at the pile
    double D = 0.0, c = 0.0, ca = 0.0, g = 0.0;
    double phi = 0.0, alpha = 0.0, beta = 0.0;  // radians
    double K0 = 0.0, Ka = 0.0, T = 0.0;
    double z = 0.0;        // true depth of the node that asks
    double J = 0.5;
    double ratios[10] = {};
};

// Equivalent depth of the layer top. `charts` may be null for the
// closed-form codes (1, 3, 10, 13, 14 and codes outside 1..14). A layer
// without strength (a zero denominator) gets 0, which is recomputed later.
double eq_depth(const EqDepthInputs& in, const EqDepthCharts* charts);

}  // namespace pilecap::py
