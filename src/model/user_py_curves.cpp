// Working copy of the user p-y curve sets.
#include "model/user_py_curves.h"

#include "model/input_records.h"
#include "model/layers.h"

namespace pilecap::model {

// Copies the input's curve sets into the derived tables, set by set and curve by curve, with
// 1-based indices. Only entries within the input's counts are written, so readers must stop at
// n_sets, n_curves and n_points.
void build_user_py_curves() {
    if (run_control.user_py_curves != 1) return;
    UserPyCurves& U = derived_tables.tables.user_py_curves;
    U.n_sets = n_user_py_sets;
    for (int s = 1; s <= U.n_sets; ++s) {
        const UserPyCurveSet& in = user_py_sets(s);
        U.n_curves(s) = in.n_curves;
        for (int c = 1; c <= in.n_curves; ++c) {
            U.x(c, s) = in.curves(c).x;
            U.n_points(c, s) = in.curves(c).n_points;
            for (int k = 1; k <= in.curves(c).n_points; ++k) {
                // Points lie in one flat index computed from point, curve and set; p and y share
                // it.
                U.p(UserPyCurves::at(k, c, s)) = in.curves(c).p(k);
                U.y(UserPyCurves::at(k, c, s)) = in.curves(c).y(k);
            }
        }
    }
}

}  // namespace pilecap::model
