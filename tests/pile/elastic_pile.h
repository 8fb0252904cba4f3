// One vertical pile of a 3D group in a single layer of elastic subgrade,
// written straight into the model tables, for the closed-form checks of the
// laterally loaded pile against the beam on elastic foundation.
#pragma once

#include <cmath>
#include <numbers>

#include "model/solver_state.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/soil_profile.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "profiles/profiles_state.h"
#include "profiles/torque_rotation.h"
#include "model/case_state.h"
#include "run/stages.h"
#include "support/layers.h"
#include "echo/echo_tables.h"
#include "run/derived_tables.h"

namespace pilecap::testing {

// Relative difference of a from b.
inline double rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

inline constexpr int ELASTIC_SUBGRADE = 12;  // soil criterion code of the elastic subgrade

struct ElasticPile {
    double EI = 1.0e10;    // lb in^2
    double D = 24.0;       // in
    double ES = 100.0;     // subgrade modulus, lb / in^3
    double L = 800.0;      // in
    int n = 100;
    double head = 1.0e-3;  // head this far below the ground surface (x = 0)
    double axial_k = 1.0e6;    // lb / in, linear load-settlement curve
    double torsion_k = 1.0e8;  // lb in / rad, linear torque-rotation curve
    int connection = HEAD_PINNED;
    int connection_y = HEAD_PINNED;
    double spring = 0.0;

    double k() const { return D * ES; }
    double beta() const { return std::pow(k() / (4.0 * EI), 0.25); }

    void install() const {
        reset_tables();
        pilecap::run::size_pile_tables(pilecap::model::PILE_SLOTS);
        input_records.lists.run_control.analysis_type = 3;
        input_records.lists.run_control.units_system = 1;
        input_records.lists.n_piles = 1;
        input_records.lists.n_property_sets = 1;

        derived_tables.tables.property_sets.n_segments(1) = 1;
        derived_tables.tables.property_sets.n_increments(1) = n;
        derived_tables.tables.property_sets.length(1) = L;
        derived_tables.tables.property_sets.install_type(1) = 1;
        auto& g = derived_tables.tables.property_segments;
        g.top_x(1, 1) = 0.0;
        g.top_x(1, 2) = SENTINEL_TOP_FACTOR * L;
        g.bottom_x(1, 1) = L;
        g.diameter(1, 1) = {D, D};
        g.area(1, 1) = {100.0, 100.0};
        g.iz(1, 1) = g.iy(1, 1) = {EI / 29.0e6, EI / 29.0e6};
        g.eiz(1, 1) = g.eiy(1, 1) = {EI, EI};
        g.gj(1, 1) = {1.0e9, 1.0e9};
        g.modulus(1, 1) = {29.0e6, 29.0e6};

        auto& t = derived_tables.tables.pile_table;
        t.property_set(1) = 1;
        t.connection(1) = connection;
        t.connection_y(1) = connection_y;
        t.spring_z(1) = t.spring_y(1) = spring;
        t.n_in_group(1) = 1.0;
        t.axial_load_factor(1) = 1.0;
        t.ls_curve(1) = 1;
        t.tr_curve(1) = 1;
        t.cor_x(1) = head;
        t.head_depth(1) = head;
        t.stick_up(1) = -head;
        t.beta(1) = std::numbers::pi / 2.0;

        auto& ls = profiles_state.lists.load_settlement_curves;
        ls.n_user = 1;
        ls.n_points(1) = 2;
        ls.displacement(1, 1) = -1.0;
        ls.displacement(2, 1) = 1.0;
        ls.load(1, 1) = -axial_k;
        ls.load(2, 1) = axial_k;
        auto& tr = profiles_state.lists.torque_rotation_curves;
        tr.n_user = 1;
        tr.n_points(1) = 2;
        tr.rotation(1, 1) = -1.0;
        tr.rotation(2, 1) = 1.0;
        tr.torque(1, 1) = -torsion_k;
        tr.torque(2, 1) = torsion_k;

        auto& sl = derived_tables.tables.soil_layer_table;
        sl.n_layers = 1;
        sl.criterion(1) = ELASTIC_SUBGRADE;
        sl.top(1) = 0.0;
        sl.bottom(1) = 2.0 * L;
        auto& sp = derived_tables.tables.soil_profile;
        sp.n_points = 2;
        sp.depth(1) = 0.0;
        sp.depth(2) = 2.0 * L;
        sp.subgrade_modulus(1) = sp.subgrade_modulus(2) = ES;
        sp.n_weight_points = 2;
        sp.weight_depth(1) = 0.0;
        sp.weight_depth(2) = 2.0 * L;
        sp.unit_weight(1) = sp.unit_weight(2) = 0.04;

        case_state.case_control.pile_tolerance = 1.0e-11;
        case_state.case_control.max_pile_iterations = 100;
        case_state.case_control.static_loading = 1;
    }
};

}  // namespace pilecap::testing
