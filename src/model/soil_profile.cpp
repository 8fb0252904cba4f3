// Soil layers and the soil profile built from the input layers.
#include "model/soil_profile.h"

#include <numbers>

#include "model/cap_member.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/single_precision.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

// Strain at 50 % stress that a vuggy limestone layer always takes (0.0005 in
// single precision).
constexpr double VUGGY_LIMESTONE_E50 = f32(0.0005f);

// Which of the six criterion-dependent columns a layer keeps from its input.
struct KeptColumns {
    bool cohesion, friction, subgrade, rock, e50, j;
};

KeptColumns kept_columns(std::int32_t code) {
    switch (code) {
        case 1:  return {true, false, false, false, true, false};
        case 2:  return {true, false, true, false, true, false};
        case 3:  return {true, false, false, false, true, false};
        case 4:  return {false, true, true, false, false, false};
        case 5:  return {false, false, false, false, false, false};
        case 6:  return {true, false, false, false, false, false};
        case 7:  return {true, true, true, false, true, false};
        case 8:  return {false, true, true, false, false, false};
        case 9:  return {true, false, false, true, true, true};
        case 10: return {true, false, true, false, true, false};
        case 11: return {false, false, false, false, false, false};
        case 13: return {true, false, false, false, true, true};
        case 14: return {true, false, true, false, true, true};
        default: return {true, true, true, true, true, true};  // 12 and unknown codes
    }
}

void store_point(int k, std::int32_t code, const SoilValueRow& v) {
    SoilProfile& s = derived_tables.tables.soil_profile;
    const KeptColumns keep = kept_columns(code);
    s.unit_weight(k) = v.unit_weight;
    s.side_friction(k) = v.side_friction;
    s.tip_resistance(k) = v.tip_resistance;
    s.cohesion(k) = keep.cohesion ? v.cohesion : 0.0;
    s.friction_angle(k) = keep.friction ? v.friction_angle * std::numbers::pi / 180.0 : 0.0;
    s.subgrade_modulus(k) = keep.subgrade ? v.subgrade_modulus : 0.0;
    s.rock_modulus(k) = keep.rock ? v.rock_modulus : 0.0;
    s.e50(k) = keep.e50 ? v.e50 : 0.0;
    if (code == 6) s.e50(k) = VUGGY_LIMESTONE_E50;
    s.j_factor(k) = keep.j ? v.j_factor : 0.0;
}

}  // namespace

// SOILTABLES(status): SoilLayers and SoilProfile from the input layers, then
// the embedded cap member's ground line.
void SOILTABLES(std::int32_t& status) {
    // The profile holds two points per layer; more layers than that do not fit.
    if (n_soil_layers < 0 || n_soil_layers > LAYER_SLOTS || n_soil_layers > MAX_INPUT_SOIL_LAYERS) {
        status = ST_INPUT_CAPACITY;
        return;
    }
    SoilLayers& L = derived_tables.tables.soil_layer_table;
    SoilProfile& s = derived_tables.tables.soil_profile;
    L.n_layers = n_soil_layers;
    for (int l = 1; l <= L.n_layers; ++l) {
        const SoilLayerInput& in = soil_layers(l);
        L.criterion(l) = in.criterion;
        L.top(l) = in.x_top;
        L.bottom(l) = in.x_bottom;
    }
    s.n_points = s.n_weight_points = 2 * L.n_layers;
    CAPMEMBERGROUND(L.top(1));
    for (int l = 1; l <= L.n_layers; ++l) {
        s.depth(2 * l - 1) = s.weight_depth(2 * l - 1) = L.top(l);
        s.depth(2 * l) = s.weight_depth(2 * l) = L.bottom(l);
        for (int r = 1; r <= 2; ++r) store_point(2 * l - 2 + r, L.criterion(l), soil_layers(l).rows(r));
    }
}

void set_layer_sentinel() {
    SoilLayers& sl = derived_tables.tables.soil_layer_table;
    sl.top(sl.n_layers + 1) = sl.bottom(sl.n_layers);
}

}  // namespace pilecap::model
