// The state of the flexible cap's plate model over a run: whether the plate
// files of an earlier run are gone, and the memory the frontal solver keeps
// eliminated equations in. One struct, renewed whole at the start of every
// run; its parts keep their plain names as read-only references into it,
// and only this layer writes, through slab_run_state itself.
#pragma once

#include <cstddef>

#include "fecap/layers.h"

namespace pilecap::fecap {

struct SlabRunState {
    bool earlier_files_removed = false;  // the plate files of an earlier run are gone
    // Coefficients of eliminated equations kept in memory (16 M values,
    // 128 MB); the rest go to the scratch file. A test may lower it.
    std::size_t front_store_memory = std::size_t{16} << 20;
};

inline SlabRunState slab_run_state{};

// Renews the plate model's state (start of a run).
void reset_plate_state();

inline const std::size_t& front_store_memory = slab_run_state.front_store_memory;

}  // namespace pilecap::fecap
