// Small soil profiles for the lookup tests, written straight into the tables.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <initializer_list>
#include <string>

#include "support/test_files.h"
#include "model/soil_profile.h"
#include "model/input_records.h"
#include "run/stages.h"
#include "support/layers.h"

namespace pilecap::testing {

// The exact factors of an English value to SI, worked from their
// definitions (the inch 0.0254 m, the pound-force 4.4482216152605 N): a soil
// and its SI twin are built with them.
inline constexpr double INCH_M = 0.0254;
inline constexpr double PSI_KPA = 4.4482216152605e-3 / (INCH_M * INCH_M);
inline constexpr double PCI_KN_M3 = PSI_KPA / INCH_M;

// Values of one profile point (internal units, friction angle in radians).
struct PointValues {
    double unit_weight = 0.0, cohesion = 0.0, phi = 0.0, k = 0.0, er = 0.0, e50 = 0.0,
           j = 0.0, side = 0.0, tip = 0.0;
};

struct LayerSpec {
    std::int32_t criterion;
    double top, bottom;
    PointValues at_top, at_bottom;
};

inline void set_point(int k, double depth, const PointValues& v) {
    SoilProfile& s = derived_tables.tables.soil_profile;
    s.depth(k) = s.weight_depth(k) = depth;
    s.unit_weight(k) = v.unit_weight;
    s.cohesion(k) = v.cohesion;
    s.friction_angle(k) = v.phi;
    s.subgrade_modulus(k) = v.k;
    s.rock_modulus(k) = v.er;
    s.e50(k) = v.e50;
    s.j_factor(k) = v.j;
    s.side_friction(k) = v.side;
    s.tip_resistance(k) = v.tip;
}

// Clears every table and lays the layers into SoilLayers and SoilProfile.
inline void make_profile(std::initializer_list<LayerSpec> layers, std::int32_t units = 1) {
    reset_tables();
    input_records.lists.run_control.units_system = units;
    int l = 0;
    for (const LayerSpec& given : layers) {
        ++l;
        derived_tables.tables.soil_layer_table.criterion(l) = given.criterion;
        derived_tables.tables.soil_layer_table.top(l) = given.top;
        derived_tables.tables.soil_layer_table.bottom(l) = given.bottom;
        set_point(2 * l - 1, given.top, given.at_top);
        set_point(2 * l, given.bottom, given.at_bottom);
    }
    derived_tables.tables.soil_layer_table.n_layers = l;
    derived_tables.tables.soil_profile.n_points = derived_tables.tables.soil_profile.n_weight_points = 2 * l;
}

using testsupport::read_file;

}  // namespace pilecap::testing
