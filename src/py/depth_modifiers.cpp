// Depth modifiers and the global soil movement at the nodes of a pile.
#include "py/depth_modifiers.h"

#include "model/input_records.h"
#include "model/node_points.h"
#include "model/single_precision.h"
#include "model/units.h"
#include "py/layers.h"

namespace pilecap::py {

namespace {
// Two movement points closer than this are one step: their mean is taken.
constexpr double SAME_POINT_INCHES = f32(1e-5f);
}  // namespace

void modifiers_at(int n, const double* depth, const double* p_factor, const double* y_factor, double x, double h,
                  double& pm, double& ym) {
    pm = 1.0;
    ym = 1.0;
    if (n < 1) return;
    x = model::onto_table_point(x, h, n, depth);
    const double d1 = depth[0], dn = depth[n - 1];
    if (x < d1 || x > dn) return;
    if (x == d1) {
        pm = p_factor[0];
        ym = y_factor[0];
        return;
    }
    if (x == dn) {
        pm = p_factor[n - 1];
        ym = y_factor[n - 1];
        return;
    }
    int k = 1;  // 0-based index of the upper end of the interval
    while (k < n - 1 && depth[k] < x) ++k;
    const double span = depth[k] - depth[k - 1];
    pm = p_factor[k - 1] + (p_factor[k] - p_factor[k - 1]) / span * (x - depth[k - 1]);
    ym = y_factor[k - 1] + (y_factor[k] - y_factor[k - 1]) / span * (x - depth[k - 1]);
}

void movement_at_nodes(int n_nodes, const double* node_x, double ground_x, int np, const double* depth,
                       const double* move, double scale, double* out, double h) {
    const double same_point = model::length_from_inches(SAME_POINT_INCHES, model::run_control.units_system);
    int p = 1;  // 0-based upper end of the interval; nodes come from the head downward
    for (int k = 0; k < n_nodes; ++k) {
        const double xk = np < 1 ? node_x[k] : model::onto_table_point(node_x[k], h, np, depth);
        if (np < 1 || xk < ground_x || xk < depth[0] || xk > depth[np - 1]) {
            out[k] = 0.0;
            continue;
        }
        // A one-point profile has no interval: the node at its depth takes its movement.
        if (np == 1) {
            out[k] = move[0] * scale;
            continue;
        }
        while (p < np - 1 && depth[p] < xk) ++p;
        const double d0 = depth[p - 1], d1 = depth[p];
        const double m0 = move[p - 1], m1 = move[p];
        const double span = d1 - d0;
        if ((span < 0 ? -span : span) < same_point) out[k] = (m0 + m1) * 0.5 * scale;
        else out[k] = (m0 + (xk - d0) * (m1 - m0) / span) * scale;
    }
}

}  // namespace pilecap::py
