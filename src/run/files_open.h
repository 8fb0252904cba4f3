// Opening of a run: the file-name list "Names.dat" and the files that stay
// open for the whole run (FILESOPEN is declared with the stages in
// run/stages.h).
#pragma once

#include <cstdint>
#include "run/layers.h"

namespace pilecap::run {

// Reads "Names.dat" from the working directory into file_names (lines 1 and
// 4 as 12 characters, the others as 256, blank-padded or cut). Returns false
// when the file is missing or holds fewer than 28 lines.
bool NAMESREAD();

}  // namespace pilecap::run
