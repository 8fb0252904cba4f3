// The state of the p-y evaluations over a run: the scale of the nodal soil
// movements, the evaluation state (curve output, the per-pile equivalent
// depths and layer sums), the prepared records kept per pile and the group
// factor sets computed once per run. One struct, renewed whole at the start
// of every run; each part keeps its plain name as a read-only reference
// into it. This layer and the group solver (cap/: the embedded-cap member,
// the movement scale) write through py_state itself.
//
// The type of the evaluation state is declared in py_frame.h, that of the
// group factor sets in group_reduction.h and those of the prepared records
// here; a file that uses the instances includes this header.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/pile_nodes.h"
#include "py/group_reduction.h"
#include "py/py_frame.h"
#include "py/layers.h"

namespace pilecap::py {

// The deflection-independent p-y records of one pile as last prepared, with
// what they were prepared for (see prepared_piles.h).
struct PreparedPile {
    bool valid = false;
    std::int32_t property_set = 0;
    std::int32_t static_loading = 0;
    double n_cycles = 0.0;  // the cyclic stiff clays reach further with more cycles
    bool cap_member = false;
    std::vector<double> eq_depth;  // the pile's layer equivalent depths after the preparation
    std::vector<PyNodeRecord> records;
};

struct PreparedPiles {
    std::vector<std::unique_ptr<PreparedPile>> pile =
        std::vector<std::unique_ptr<PreparedPile>>(PILE_SLOTS);  // [i - 1], empty until kept
};

struct PyState {
    PyEvalState py_eval_state;
    PreparedPiles prepared_piles;
    GroupFactorSets group_factor_sets;
};

inline PyState py_state{};

// Renews the whole p-y state (start of a run).
void reset_py_state();

inline const PyEvalState& py_eval_state = py_state.py_eval_state;
inline const PreparedPiles& prepared_piles = py_state.prepared_piles;
inline const GroupFactorSets& group_factor_sets = py_state.group_factor_sets;

// With curve output on: 1 stores the points of the curves for the curve
// export, 0 prints them (the driver's closing outputs).

}  // namespace pilecap::py
