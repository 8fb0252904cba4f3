// The flexible cap's entry for the cap solver.
#pragma once

#include <cstdint>

#include "model/cap_load.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// SLABRUN(load, status): the plate model of the cap in place of the
// rigid-cap analysis of a point. With flexible_cap_option 2 the cap model
// files are written; with any other positive value the plate program
// analyses the deck that the file list names, under that deck's own loads.
// status: a file or deck error of the plate model, or a pile's run status.
void SLABRUN(const CapVector& load, std::int32_t& status);

}  // namespace pilecap::fecap
