// Result tables of the current analysis and their envelopes.
#include "pile/pile_results.h"

#include <algorithm>

#include "model/property_sets.h"
#include "model/input_foundation.h"
#include "model/case_state.h"
#include "pile/layers.h"

namespace pilecap::pile {

namespace {

bool first_of_series() { return case_control.series_counter == 1; }

// Envelope update: a NaN or a tie never replaces a stored extreme.
inline void fold(double& mx, double& mn, double v) {
    if (v > mx) mx = v;
    if (v < mn) mn = v;
}

// The first factor is widened before multiplying, so the product is not formed in int. 3 piles of
// 101 rows take 3 * 29 * 101 = 8787 values.
void size_node_table(NodeResultTable& t, int piles, int rows) {
    t.piles = piles;
    t.node_rows = rows;
    t.data.assign_zero(static_cast<std::size_t>(piles) * RESULT_COLUMNS * static_cast<std::size_t>(rows));
}

}  // namespace

void reset_pile_results_state() { renew(pile_results_state); }

void size_pile_heads(int piles) {
    piles = std::clamp(piles, 0, PILE_SLOTS);
    pile_results_state.pile_top_results.value.resize(TOP_COLUMNS, piles);
    pile_results_state.pile_top_envelope.max.resize(TOP_COLUMNS, piles);
    pile_results_state.pile_top_envelope.min.resize(TOP_COLUMNS, piles);
}

// The tables only grow, and they share one layout, so the size of pile_distribution speaks for all
// of them. Growing drops what every one of them held, so it must not happen between analyses whose
// envelopes are still being gathered.
bool size_pile_results(int piles, int node_rows) {
    piles = std::clamp(piles, 0, PILE_SLOTS);
    node_rows = std::clamp(node_rows, 0, RESULT_NODE_ROWS);
    PileResultsState& r = pile_results_state;
    if (r.pile_distribution.value.piles >= piles && r.pile_distribution.value.node_rows >= node_rows) return false;
    // Each dimension keeps its larger value: tables of 10 piles by 101 rows asked for 12 by 51
    // become 12 by 101.
    piles = std::max(piles, r.pile_distribution.value.piles);
    node_rows = std::max(node_rows, r.pile_distribution.value.node_rows);
    size_node_table(r.pile_distribution.value, piles, node_rows);
    size_node_table(r.node_envelope.max, piles, node_rows);
    size_node_table(r.node_envelope.min, piles, node_rows);
    auto& e = r.equivalent_spring_results;
    e.piles = piles;
    e.node_rows = node_rows;
    const std::size_t n = static_cast<std::size_t>(piles) * static_cast<std::size_t>(node_rows);
    e.distance.assign_zero(n);
    e.spring_y.assign_zero(n);
    e.spring_z.assign_zero(n);
    e.ei_y.assign_zero(n);
    e.ei_z.assign_zero(n);
    return true;
}

// A pile of n increments has n + 1 nodes, so the largest set decides: 100 increments give 101
// rows. The set after the last counted one is looked at too, as far as the table reaches, and the
// row count starts from 2, the nodes of a single increment.
bool ensure_pile_results() {
    int rows = 2;
    const int last_set = std::min(n_property_sets + 1, MAX_PROPERTY_SETS);
    for (int p = 1; p <= last_set; ++p) rows = std::max(rows, property_sets.n_increments(p) + 1);
    return size_pile_results(n_piles + 1, rows);
}

template <int P>
void TOPENV(std::int32_t i, double head_stress, std::span<const double, 3 * P> disp_structure,
            std::span<const double, 3 * P> disp_pile, std::span<const double, 3 * P> force_structure,
            std::span<const double, 3 * P> force_pile) {
    constexpr int m = 3 * P;
    constexpr int pile_block = 14;
    const bool first = first_of_series();
    // Stores one column in three places. The current value is overwritten by every analysis, while
    // the extremes last through the series. On the first analysis both extremes are set to x,
    // after which the fold changes nothing.
    auto put = [&](int c, double x) {
        double& mx = pile_results_state.pile_top_envelope.max(c, i);
        double& mn = pile_results_state.pile_top_envelope.min(c, i);
        if (first) mx = mn = x;
        fold(mx, mn, x);
        pile_results_state.pile_top_results.value(c, i) = x;
    };
    for (int k = 0; k < m; ++k) {
        put(1 + k, disp_structure[static_cast<std::size_t>(k)]);
        // In 3D (m = 6) the forces start at column 7 and, in the pile block, at 20; in 2D (m = 3)
        // at 4 and 17. The stress follows the forces, in columns 13 and 26 or 7 and 20.
        put(1 + m + k, force_structure[static_cast<std::size_t>(k)]);
        put(pile_block + k, disp_pile[static_cast<std::size_t>(k)]);
        put(pile_block + m + k, force_pile[static_cast<std::size_t>(k)]);
    }
    put(2 * m + 1, head_stress);
    put(pile_block + 2 * m, head_stress);
}

// The template bodies are in this file and the header declares these two instances extern, so
// another plane count would need its own line here.
template void TOPENV<1>(std::int32_t, double, std::span<const double, 3>, std::span<const double, 3>,
                        std::span<const double, 3>, std::span<const double, 3>);
template void TOPENV<2>(std::int32_t, double, std::span<const double, 6>, std::span<const double, 6>,
                        std::span<const double, 6>, std::span<const double, 6>);

// Gathers separate column arrays into one table. The entries of q for the two hinge columns are
// not read, so the caller need not point them at anything. All RECORD_SLOTS rows are copied,
// whatever the pile's node count, so every other array must be that long.
void PILEREC(PileRecord& record, std::span<const double* const, RESULT_COLUMNS> q,
             std::span<const std::int32_t, RECORD_SLOTS> hinge_y, std::span<const std::int32_t, RECORD_SLOTS> hinge_z) {
    for (int c = 1; c <= RESULT_COLUMNS; ++c) {
        for (int r = 1; r <= RECORD_SLOTS; ++r) {
            double x = 0.0;
            if (c == RC_HINGE_Y) x = static_cast<double>(hinge_y[static_cast<std::size_t>(r - 1)]);
            else if (c == RC_HINGE_Z) x = static_cast<double>(hinge_z[static_cast<std::size_t>(r - 1)]);
            else x = q[static_cast<std::size_t>(c - 1)][r - 1];
            record(r, c) = x;
        }
    }
}

// A last_slot of 104 covers nodes 0 to 100, and one below 4 stores nothing. Each pile writes only
// its own block of the tables, so calls for different piles touch different elements.
void NODEENV(std::int32_t i, std::int32_t last_slot, const PileRecord& record) {
    const bool first = first_of_series();
    auto& dist = pile_results_state.pile_distribution.value;
    for (int j = 0; j <= last_slot - 4; ++j) {
        // Node rows the tables were not laid out for are not stored (the
        // solver sizes them before every final pass).
        if (!dist.holds(j, i)) continue;
        for (int c = 1; c <= RESULT_COLUMNS; ++c) {
            const double x = record(j + 4, c);
            double& mx = pile_results_state.node_envelope.max(j, c, i);
            double& mn = pile_results_state.node_envelope.min(j, c, i);
            if (first) mx = mn = x;
            fold(mx, mn, x);
            dist(j, c, i) = x;
        }
    }
}

// A 2D call leaves the last three components of the envelope as they were.
template <int P>
void CAPENV(std::span<const double, 3 * P> loads, std::span<const double, 3 * P> disps) {
    auto& e = pile_results_state.cap_envelope;
    const bool first = first_of_series();
    for (std::size_t c = 0; c < 3 * P; ++c) {
        if (first) {
            e.load_max[c] = e.load_min[c] = loads[c];
            e.disp_max[c] = e.disp_min[c] = disps[c];
        }
        fold(e.load_max[c], e.load_min[c], loads[c]);
        fold(e.disp_max[c], e.disp_min[c], disps[c]);
    }
}

template void CAPENV<1>(std::span<const double, 3>, std::span<const double, 3>);
template void CAPENV<2>(std::span<const double, 6>, std::span<const double, 6>);

namespace {

// Piles 1..piles are the leading columns of a pile table: cleared as one
// range by whole pages, so that pages no analysis has written yet stay out
// of memory instead of being brought in to be written with zeros.
void clear_leading_piles(Mat1<double>& t, int piles) {
    // The table is column-major with one column per pile, so the first n piles are one unbroken
    // range: 10 piles of 26 rows are 260 doubles from the start. The limit to t.cols keeps the
    // range inside the storage.
    const int n = std::min(piles, t.cols);
    if (n > 0) zero_bytes(t.data.data(), static_cast<std::size_t>(n) * static_cast<std::size_t>(t.rows) * sizeof(double));
}

// The pile is the slowest index here as well, so the leading piles again form one range, each
// taking RESULT_COLUMNS * node_rows values.
void clear_leading_piles(NodeResultTable& t, int piles) {
    const int n = std::min(piles, t.piles);
    if (n > 0)
        zero_bytes(t.data.data(), static_cast<std::size_t>(n) * RESULT_COLUMNS * static_cast<std::size_t>(t.node_rows) *
                                      sizeof(double));
}

}  // namespace

void note_stopped_short(std::int32_t index, double percent) {
    pile_results_state.stopped_short.push_back(StoppedMember{index, percent});
}

// Only extremes are cleared: the current head values and, where the tables are kept, the
// distributions stay until the next analysis overwrites them. size_pile_heads must have run for
// the current pile count, since the 2D branch indexes the head envelopes directly.
template <int P>
void ENVEINIT() {
    PileResultsState& r = pile_results_state;
    r.stopped_short.clear();
    if constexpr (P == 2) {
        r.cap_envelope = CapEnvelope{};
        // Node tables laid out just now are already 0: they are not zeroed twice.
        const bool laid_out = ensure_pile_results();
        const int piles = std::min(n_piles, PILE_SLOTS);
        clear_leading_piles(r.pile_top_envelope.min, piles);
        clear_leading_piles(r.pile_top_envelope.max, piles);
        // The return has to follow the clearing of the head envelopes, which are sized separately
        // and gain no zeros from a new node layout.
        if (laid_out) return;
        clear_leading_piles(r.node_envelope.min, piles);
        clear_leading_piles(r.node_envelope.max, piles);
    } else {
        const bool laid_out = ensure_pile_results();
        if (!laid_out) {
            const int piles = std::min(n_piles, PILE_SLOTS);
            clear_leading_piles(r.node_envelope.min, piles);
            clear_leading_piles(r.node_envelope.max, piles);
        }
        // These are the columns TOPENV<1> writes, 1 to 7 and 14 to 20. The list must change
        // together with the column arithmetic there, or old extremes would stay in a column that
        // is in use.
        static constexpr int kColumns[14] = {1, 2, 3, 4, 5, 6, 7, 14, 15, 16, 17, 18, 19, 20};
        for (std::size_t c = 0; c < 3; ++c) {
            r.cap_envelope.load_max[c] = r.cap_envelope.disp_max[c] = 0.0;
            r.cap_envelope.load_min[c] = r.cap_envelope.disp_min[c] = 0.0;
        }
        for (int i = 1; i <= std::min(n_piles, PILE_SLOTS); ++i)
            for (int c : kColumns) r.pile_top_envelope.max(c, i) = r.pile_top_envelope.min(c, i) = 0.0;
    }
}

template void ENVEINIT<1>();
template void ENVEINIT<2>();

}  // namespace pilecap::pile
