// Files of one run as the host lays them out: every output beside the other
// in the output folder, named after the input deck.
#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace pilecap_host {

constexpr int N_ROLES = 24;  // paths on lines 5 to 28 of "Names.dat"

struct RunFiles {
    std::filesystem::path input;                // absolute path of the input deck
    std::filesystem::path outdir;               // absolute output folder (working folder of the run)
    std::array<std::string, N_ROLES> paths;     // line 5 + k at [k]
    std::array<std::string, 4> banner;          // lines 1 to 4

    const std::string& line(int n) const { return paths[static_cast<std::size_t>(n - 5)]; }
};

// Lays out the run of input deck `input` in `outdir` (empty: beside the
// deck). Fills `error` and returns false when a path is too long for
// "Names.dat".
bool plan_run(const std::filesystem::path& input, const std::filesystem::path& outdir, RunFiles& run,
              std::string& error);

// Writes "Names.dat" into the output folder; false when it cannot.
bool write_names(const RunFiles& run);

// The status message of the run as the engine left it at the end of the
// runtime log (the lines between the last blank record and the timing
// block); empty when the log holds none.
std::string status_message_from_log(const std::string& log_path);

}  // namespace pilecap_host
