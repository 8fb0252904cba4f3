// The generated pile group of the benchmarks, read and echoed in a scratch
// folder so that every table stands as the analysis finds it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../src/host/run_files.h"
#include "model/case_control.h"
#include "model/solver_state.h"
#include "run/stages.h"
#include "layers.h"

namespace pilecap_bench {

// Thread setting of the generated deck: OMP_NUM_THREADS when it is set to a
// positive count, as bench/run.sh sets each run's count, else 0 (the
// engine's rule from the processor count). The engine sets the thread count
// of its parallel regions from the deck, so the environment alone would
// not reach them.
inline int deck_threads() {
    const char* env = std::getenv("OMP_NUM_THREADS");
    if (env == nullptr) return 0;
    const int n = std::atoi(env);
    return n > 0 ? n : 0;
}

// Writes the side x side group deck into dir (emptied first), makes dir the
// working directory, reads, converts and echoes the deck and takes the
// control values of load case `load_case`. Returns the run status (-1 when
// the deck or "Names.dat" cannot be written).
inline std::int32_t load_group(const std::filesystem::path& dir, int side, int load_case) {
    namespace fs = std::filesystem;
    using namespace pilecap;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path deck = dir / "group.dat";
    const std::string make = std::string("python3 '") + PILECAP_SOURCE_DIR + "/bench/make_group_deck' " +
                             std::to_string(side) + " '" + deck.string() + "' " + std::to_string(deck_threads());
    if (std::system(make.c_str()) != 0) return -1;
    pilecap::host::RunFiles run;
    std::string error;
    if (!pilecap::host::plan_run(deck, dir, run, error) || !pilecap::host::write_names(run)) return -1;
    fs::current_path(dir);
    reset_tables();
    std::int32_t status = 0;
    FILESOPEN(status);
    INPUTREAD(status);
    INPUTCONV(status);
    DERIVEDTABLES(status);
    INPUTECHO(status);
    if (status != 0) return status;
    case_control_from_case(load_case);
    return status;
}

}  // namespace pilecap_bench
