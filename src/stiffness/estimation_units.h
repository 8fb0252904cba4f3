// Pieces shared by the stiffness-estimation tables.
#pragma once

#include <cstdint>
#include <string>
#include "stiffness/layers.h"

namespace pilecap::stiffness {

// "DOF" row and the unit rows of the stiffness terms K(i, j), force (or
// moment) i per displacement (or rotation) j, on unit u: 3 rows in 2D, 6 in 3D.
void estimation_stiffness_units(int u, bool two_d);

// A scratch file of the estimation that cannot be opened or read back in
// full: status := ST_WORK_FILE with a line naming the file.
void estimation_work_file_failed(std::int32_t& status, const std::string& what, int names_line);

}  // namespace pilecap::stiffness
