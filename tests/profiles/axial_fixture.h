// A pile on linear springs, written straight into the work arrays, for the
// closed-form checks of the load-transfer march and the axial solution.
#pragma once

#include <cmath>
#include <memory>

#include "model/pile_table.h"
#include "model/property_sets.h"
// The p-y frame sizes its records by the pile's node slots and must be read
// before the load-transfer header brings in its own count of the same name:
// a test program compiles several test files as one unit.
#include "py/py_frame.h"
#include "profiles/axial_transfer.h"
#include "run/stages.h"
#include "support/layers.h"

namespace pilecap::testing {

// Uniform elastic pile, vertical, head at depth 0, every node in the soil.
struct LinearPile {
    double L = 600.0;     // in
    int n = 100;          // increments
    double EA = 3.0e9;    // lb
    double P = 37.7;      // perimeter, in
    double ks = 100.0;    // side spring, psi per in of movement
    double kb = 1.0e6;    // tip spring, lb per in
    double z_span = 50.0; // movement reach of the curves (linear up to it)

    double lambda() const { return std::sqrt(ks * P / EA); }
    double omega() const { return kb / (EA * lambda()); }
    // Movement and force at distance y above the tip for tip movement w.
    double move_at(double y, double w) const {
        const double a = lambda() * y;
        return w * (std::cosh(a) + omega() * std::sinh(a));
    }
    double force_at(double y, double w) const {
        const double a = lambda() * y;
        return EA * lambda() * w * (std::sinh(a) + omega() * std::cosh(a));
    }

    // Fills the work arrays: linear t-z curves at every node and a linear tip curve.
    void fill(AxialWork& w) const {
        w.n_nodes = n + 1;
        for (int k = 1; k <= n + 1; ++k) {
            w.depth(k) = (k - 1) * (L / n);
            w.n_points(k) = TZ_TEMPLATE_POINTS;
            for (int j = 1; j <= TZ_TEMPLATE_POINTS; ++j) {
                w.Z(j, k) = (j - 1) * z_span / 9.0;
                w.T(j, k) = ks * w.Z(j, k);
            }
        }
        w.n_profile = 2;
        w.x(1) = 0.0;
        w.x(2) = L;
        w.EA(1) = w.EA(2) = EA;
        w.perimeter(1) = w.perimeter(2) = P;
        for (int j = 1; j <= QW_POINTS; ++j) {
            w.W(j) = (j - 1) * z_span / 9.0;
            w.Q(j) = kb * w.W(j);
        }
    }

    // Pile 1 with property set 1 in the tables, for the routines that read them.
    void register_pile() const {
        reset_tables();
        derived_tables.tables.property_sets.n_segments(1) = 1;
        derived_tables.tables.property_sets.n_increments(1) = n;
        derived_tables.tables.property_sets.length(1) = L;
        derived_tables.tables.property_sets.install_type(1) = 1;
        derived_tables.tables.pile_table.head_depth(1) = 0.0;
        derived_tables.tables.pile_table.slope(1) = 0.0;
    }
};

}  // namespace pilecap::testing
