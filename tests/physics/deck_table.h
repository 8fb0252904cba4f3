// The decks of the physics layer: every deck of tests/decks, examples/ and
// tests/physics/decks, found when the test program starts (a deck added to
// one of these folders is checked with no new test code), and the group
// decks of bench/make_group_deck at small sizes.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/test_files.h"

namespace physics {

struct DeckSource {
    std::string name;          // test name and file stem of the run
    std::string path;          // a deck file, or empty for a generated deck
    std::string bench_args;    // arguments of bench/make_group_deck after N and OUTPUT
    int bench_n = 0;
};

// The deck's name in the test's messages.
inline void PrintTo(const DeckSource& d, std::ostream* os) { *os << d.name; }

inline std::string repo_root() { return std::filesystem::path(PILECAP_TEST_DIR).parent_path().string(); }

// Small groups of the bench's generator, one per kind of deck it writes.
inline const std::vector<DeckSource>& bench_decks() {
    static const std::vector<DeckSource> all = {
        {"bench_pipe_2x2", "", "", 2},
        {"bench_pipe_2x2_2d", "", "--2d", 2},
        {"bench_pipe_2x2_biaxial", "", "--biaxial", 2},
        {"bench_concrete_2x2", "", "--concrete", 2},
        {"bench_plate_2x2", "", "--plate", 2},
    };
    return all;
}

inline std::vector<DeckSource> all_decks() {
    std::vector<DeckSource> out;
    const std::string root = repo_root();
    for (const std::string& dir : std::vector<std::string>{root + "/tests/decks", root + "/examples", root + "/tests/physics/decks"}) {
        if (!std::filesystem::is_directory(dir)) continue;
        std::vector<std::string> names = testsupport::listing(dir);
        for (const std::string& n : names) {
            if (n.size() < 5 || n.substr(n.size() - 4) != ".dat") continue;
            out.push_back({n.substr(0, n.size() - 4), dir + "/" + n, "", 0});
        }
    }
    for (const DeckSource& b : bench_decks()) out.push_back(b);
    return out;
}

// The text of a deck: its file, or the bench generator's output.
inline std::string deck_text(const DeckSource& d, const std::filesystem::path& work) {
    if (!d.path.empty()) return testsupport::read_file(d.path);
    std::filesystem::create_directories(work);
    const std::filesystem::path out = work / "generated.dat";
    const std::string cmd = "python3 '" + repo_root() + "/bench/make_group_deck' " + std::to_string(d.bench_n) + " '" +
                            out.string() + "' 1 " + d.bench_args + " > /dev/null";
    if (std::system(cmd.c_str()) != 0) return {};
    // The concrete shaft's moment-curvature report is written beside the deck.
    const std::filesystem::path mphi = work / "generated.mphi";
    if (std::filesystem::exists(mphi)) std::filesystem::copy_file(mphi, work / (d.name + ".mphi"),
                                                                  std::filesystem::copy_options::overwrite_existing);
    return testsupport::read_file(out);
}

}  // namespace physics
