// Soil layers and the soil profile: the layer list of the input and the soil
// properties as depth curves with two points per layer, built from the input
// layers before the echo and read by every soil lookup.
//
// SoilLayers: layer L = 1..n_layers with its criterion code and the depths of
// its top and bottom; top(1) is the ground surface.
// SoilProfile: point k = 2L-1 is the top and k = 2L the bottom of layer L, so
// a boundary between two layers is a pair of consecutive points at the same
// depth. The unit-weight curve has its own depth column and count. Depths in
// internal length units, strengths in psi or kPa, unit weights and k in pci or
// kN/m3, friction angles in radians.
#pragma once

#include <cstdint>

#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

inline constexpr int LAYER_SLOTS = 40;       // layers of the soil profile
inline constexpr int SOIL_POINT_SLOTS = 80;  // points of one profile column

struct SoilLayers {
    std::int32_t n_layers = 0;
    Table1<std::int32_t, LAYER_SLOTS> criterion;  // soil criterion code 1..14
    Table1<double, LAYER_SLOTS> top;
    Table1<double, LAYER_SLOTS> bottom;
};

struct SoilProfile {
    std::int32_t n_points = 0;
    std::int32_t n_weight_points = 0;
    Table1<double, SOIL_POINT_SLOTS> depth;
    Table1<double, SOIL_POINT_SLOTS> weight_depth;
    Table1<double, SOIL_POINT_SLOTS> unit_weight;
    Table1<double, SOIL_POINT_SLOTS> cohesion;          // rock: uniaxial compressive strength
    Table1<double, SOIL_POINT_SLOTS> friction_angle;    // radians
    Table1<double, SOIL_POINT_SLOTS> subgrade_modulus;  // p-y modulus k
    Table1<double, SOIL_POINT_SLOTS> rock_modulus;      // Er
    Table1<double, SOIL_POINT_SLOTS> e50;               // rock: krm
    Table1<double, SOIL_POINT_SLOTS> j_factor;          // rock: RQD in percent
    Table1<double, SOIL_POINT_SLOTS> side_friction;     // ultimate unit side friction
    Table1<double, SOIL_POINT_SLOTS> tip_resistance;    // ultimate unit tip resistance
};

inline SoilLayers soil_layer_table{};
inline SoilProfile soil_profile{};

// Builds SoilLayers and SoilProfile from the soil layers of the input (values
// already in internal units), keeping only the columns the criterion of each
// layer uses, and sets the embedded cap member's stick-up from the ground
// surface. Run status in/out: a layer count above the table capacity sets
// ST_INPUT_CAPACITY and builds nothing.
void SOILTABLES(std::int32_t& status);

}  // namespace pilecap::model
