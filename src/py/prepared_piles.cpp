// Per-pile store of prepared p-y records.
#include "py/prepared_piles.h"
#include "py/py_state.h"
#include "py/layers.h"

namespace pilecap::py {

namespace {

// The slot of pile i; nullptr outside the table.
std::unique_ptr<PreparedPile>* slot(std::int32_t i) {
    if (i < 1 || i > PILE_SLOTS) return nullptr;
    return &py_state.prepared_piles.pile[static_cast<std::size_t>(i - 1)];
}

// The layer count is compared first, so the loop never reads past the stored depths. The
// comparison is exact: a depth differing in its last bit means a new preparation.
bool same_eq_depths(const PreparedPile& e, const PyPileView& v) {
    if (static_cast<std::int32_t>(e.eq_depth.size()) != v.n_layers) return false;
    for (int L = 1; L <= v.n_layers; ++L)
        if (e.eq_depth[static_cast<std::size_t>(L - 1)] != py_eval_state.layer_eq_depth(L, v.pile)) return false;
    return true;
}

}  // namespace

void clear_prepared_piles() { renew(py_state.prepared_piles); }

bool prepared_records(const PyPileView& v, std::int32_t pset, std::span<const PyNodeRecord>& out) {
    const std::unique_ptr<PreparedPile>* s = slot(v.pile);
    const PreparedPile* e = s != nullptr ? s->get() : nullptr;
    // Only solution mode (0) reuses records; whole-curve output is prepared anew.
    if (e == nullptr || !e->valid || v.mode != 0) return false;
    if (e->property_set != pset || e->static_loading != v.static_loading || e->n_cycles != v.n_cycles ||
        e->cap_member != v.cap_member || !same_eq_depths(*e, v))
        return false;
    // The span views the entry's own vector without copying, so it is valid only until this pile's
    // records are next kept or cleared. On false, `out` is left untouched.
    out = e->records;
    return true;
}

void keep_prepared_records(const PyPileView& v, std::int32_t pset, std::span<const PyNodeRecord> records) {
    std::unique_ptr<PreparedPile>* s = slot(v.pile);
    if (s == nullptr || v.mode != 0 || v.n_layers < 0 || v.n_layers > LAYER_SLOTS) return;
    if (!*s) *s = std::make_unique<PreparedPile>();
    PreparedPile* e = s->get();
    e->valid = true;
    e->property_set = pset;
    e->static_loading = v.static_loading;
    e->n_cycles = v.n_cycles;
    e->cap_member = v.cap_member;
    e->eq_depth.resize(static_cast<std::size_t>(v.n_layers));
    // frame_zeq may fill these depths in during the preparation, so the values after it are
    // stored; the next solve then finds them equal.
    for (int L = 1; L <= v.n_layers; ++L)
        e->eq_depth[static_cast<std::size_t>(L - 1)] = py_eval_state.layer_eq_depth(L, v.pile);
    // `records` must not view this same vector, since assign overwrites it.
    e->records.assign(records.begin(), records.end());
}

}  // namespace pilecap::py
