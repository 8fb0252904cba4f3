// Constants shared by every stage, set by the input reader at the start of
// each run.
#pragma once

#include "model/single_precision.h"
#include "model/layers.h"


namespace pilecap::model {

struct SharedConstants {
    // The shared pi cell: the reader stores the single-precision value of
    // 3.14159; the pile-table echo replaces it by the exact double value
    // before any formula reads it.
    double pi = 0.0;
    double tol_1e5 = 0.0;   // 1e-5
    double tol_1e6 = 0.0;   // 1e-6
    double tol_1e14 = 0.0;  // 1e-14
};

inline SharedConstants shared_constants{};

constexpr double PI_SINGLE_3_14159 = f32(3.14159f);  // float(3.14159) as a double

}  // namespace pilecap::model
