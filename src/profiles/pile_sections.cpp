// Bending stiffness of a pile at its node slots, kept per pile.
#include "profiles/profiles_state.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "model/bit_key.h"
#include "model/pile_table.h"
#include "model/soil_profile.h"
#include "profiles/pile_lookups.h"
#include "profiles/soil_lookups.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

namespace {

// The entry of pile i when it was kept for set p, n increments, the pile's
// present head and the nodes at `axis`; null otherwise. Nodes of the layout
// (`layout`, not 0) the entry was last found for are the same nodes.
const PileSections* kept_sections(std::int32_t i, std::int32_t p, int n, const double* axis, std::uint64_t layout) {
    PileSections* e = profiles_state.lists.pile_section_store.pile[static_cast<std::size_t>(i - 1)].get();
    if (e == nullptr || e->property_set != p || e->n != n || e->head != pile_table.head_depth(i)) return nullptr;
    if (layout != 0 && e->layout == layout) return e;
    for (int k = 0; k <= n; ++k)
        if (e->axis[static_cast<std::size_t>(k)] != axis[k]) return nullptr;
    e->layout = layout;
    return e;
}

// Looks the values up at the nodes and keeps them for pile i.
const PileSections& keep_sections(std::int32_t i, std::int32_t p, int n, const double* axis, std::uint64_t layout) {
    std::unique_ptr<PileSections>& slot = profiles_state.lists.pile_section_store.pile[static_cast<std::size_t>(i - 1)];
    if (!slot) slot = std::make_unique<PileSections>();
    PileSections& e = *slot;
    e.property_set = p;
    e.n = n;
    e.head = pile_table.head_depth(i);
    e.axis.assign(axis, axis + n + 1);
    e.layout = layout;
    e.about_z.resize(static_cast<std::size_t>(n + 4));
    e.about_y.resize(static_cast<std::size_t>(n + 4));
    for (int s = 3; s <= n + 6; ++s) {
        const double x = axis[std::clamp(s - 3, 1, n + 1) - 1];
        e.about_z[static_cast<std::size_t>(s - 3)] = PILEEIZAT(i, p, x);
        e.about_y[static_cast<std::size_t>(s - 3)] = PILEEIYAT(i, p, x);
    }
    return e;
}

}  // namespace

void clear_pile_sections() { renew(profiles_state.lists.pile_section_store); }

void PILEEINODES(std::int32_t i, std::int32_t p, int n, bool both, Table1<double, NODE_SLOTS>& about_z,
                 Table1<double, NODE_SLOTS>& about_y) {
    assert(n >= 1 && n + 6 <= NODE_SLOTS && n + 1 <= pile_nodes.node_axis.rows);
    const double* axis = &pile_nodes.node_axis(1, i);  // the pile's column, node k at [k - 1]
    if (i < 1 || i > PILE_SLOTS) {  // no entry of its own: looked up every time
        for (int s = 3; s <= n + 6; ++s) {
            const double x = axis[std::clamp(s - 3, 1, n + 1) - 1];
            about_z(s) = PILEEIZAT(i, p, x);
            if (both) about_y(s) = PILEEIYAT(i, p, x);
        }
        return;
    }
    const std::uint64_t layout = pile_layout_stamp(i);
    const PileSections* kept = kept_sections(i, p, n, axis, layout);
    const PileSections& e = kept != nullptr ? *kept : keep_sections(i, p, n, axis, layout);
    std::copy(e.about_z.begin(), e.about_z.end(), &about_z(3));
    if (both) std::copy(e.about_y.begin(), e.about_y.end(), &about_y(3));
}

namespace {

// What the moduli along pile i read besides its nodes: n, the ground, the
// layer count and the tops of the layers, as bit patterns.
model::BitKey<3 + LAYER_SLOTS> subgrade_key(std::int32_t i, int n) {
    const SoilLayers& sl = soil_layer_table;
    model::BitKey<3 + LAYER_SLOTS> key;
    key.add(static_cast<std::int32_t>(n));
    key.add(pile_table.head_depth(i) + pile_table.stick_up(i));
    key.add(sl.n_layers);
    for (int L = 1; L <= sl.n_layers; ++L) key.add(sl.top(L));
    return key;
}

void subgrade_moduli(std::int32_t i, int n, double* moduli) {
    const SoilLayers& sl = soil_layer_table;
    const double ground = pile_table.head_depth(i) + pile_table.stick_up(i);
    int L = 1;
    for (int k = 1; k <= n + 1; ++k) {
        const double x = pile_nodes.node_depth(k, i);
        if (L <= sl.n_layers && sl.top(L) <= x) ++L;
        moduli[k - 1] = L > 1 ? SOILKDEFAT(x) * (x - ground) : 0.0;
    }
}

}  // namespace

void PILEKDEFNODES(std::int32_t i, int n, double* moduli) {
    const std::uint64_t layout = pile_layout_stamp(i);
    if (i < 1 || i > PILE_SLOTS || layout == 0) {  // nodes of no known layout: computed every time
        subgrade_moduli(i, n, moduli);
        return;
    }
    std::unique_ptr<PileSubgrade>& slot = profiles_state.lists.pile_section_store.subgrade[static_cast<std::size_t>(i - 1)];
    if (!slot) slot = std::make_unique<PileSubgrade>();
    PileSubgrade& e = *slot;
    const auto key = subgrade_key(i, n);
    if (e.layout != layout || !key.held_by(e.key)) {
        e.moduli.resize(static_cast<std::size_t>(n + 1));
        subgrade_moduli(i, n, e.moduli.data());
        e.layout = layout;
        key.store_in(e.key);
    }
    std::copy(e.moduli.begin(), e.moduli.end(), moduli);
}

}  // namespace pilecap::profiles
