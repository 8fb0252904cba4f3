/*
 * Gives a fuzz harness one scratch folder per process and compares the files of two runs. The
 * first call of run_folder() builds the folder, writes the names file and enters it; from then on
 * a harness writes a deck, runs, and takes the outputs as a map. Taking them also empties the
 * folder, so the next run starts with just the deck and the names file. Failures of the setup and
 * differences between runs end in fail().
 */
#include "fuzz_support.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "../../src/host/run_files.h"

namespace pilecap_fuzz {

namespace fs = std::filesystem;

void fail(std::string_view what) {
    std::fprintf(stderr, "FUZZ FINDING: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

namespace {

constexpr std::string_view FOLDER_PREFIX = "pilecap_fuzz_";

// Folders that harness processes left behind when a finding aborted them.
void remove_orphan_folders() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(FOLDER_PREFIX, 0) != 0) continue;
        const std::string digits = name.substr(FOLDER_PREFIX.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        // Signal 0 only probes: ESRCH means no such process, while EPERM would mean a live one of
        // another user, whose folder stays. "pilecap_fuzz_4711" goes only if process 4711 is gone.
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(e.path(), ec);
    }
}

}  // namespace

RunFolder::RunFolder() {
    remove_orphan_folders();
    dir_ = fs::temp_directory_path() / (std::string(FOLDER_PREFIX) + std::to_string(::getpid()));
    deck_ = dir_ / "deck.dat";
    std::error_code ec;
    // A process number can be reused, so an ended process may have left a folder of this name.
    fs::remove_all(dir_, ec);
    fs::create_directories(dir_, ec);
    if (ec) fail("the scratch folder cannot be made");
    pilecap::host::RunFiles run;
    std::string error;
    if (!pilecap::host::plan_run(deck_, dir_, run, error) || !pilecap::host::write_names(run))
        fail("the run files cannot be laid out");
    fs::current_path(dir_, ec);
    if (ec) fail("the scratch folder cannot be entered");
}

RunFolder::~RunFolder() {
    std::error_code ec;
    // Step out first, so that the working folder is not the one being removed.
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(dir_, ec);
}

bool RunFolder::write_deck(const std::uint8_t* data, std::size_t size) const {
    std::FILE* f = std::fopen(deck_.c_str(), "wb");
    if (!f) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    // fclose comes first in the test so that the file is closed even after a short write; it also
    // reports a failed flush.
    return std::fclose(f) == 0 && ok;
}

namespace {

bool kept(const fs::path& p) {
    const std::string name = p.filename().string();
    return name == "deck.dat" || name == pilecap::host::NAMES_FILE;
}

}  // namespace

void RunFolder::clear_outputs() const {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_, ec))
        if (!kept(e.path())) fs::remove_all(e.path(), ec);
}

Files RunFolder::take_outputs() const {
    Files files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_, ec)) {
        if (kept(e.path()) || !e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[e.path().filename().string()] = text.str();
    }
    clear_outputs();
    return files;
}

RunFolder& run_folder() {
    // Destroyed at normal exit; abort() skips the destructor, which is why orphans are swept at
    // construction.
    static RunFolder folder;
    return folder;
}

void expect_same_files(const Files& first, const Files& second) {
    for (const auto& [name, text] : first) {
        auto it = second.find(name);
        if (it == second.end()) fail("a second run does not write " + name);
        if (it->second != text) fail("a second run writes another " + name);
    }
    // The first loop cannot see names that only the second run has.
    for (const auto& [name, text] : second)
        if (!first.count(name)) fail("only the second run writes " + name);
}

}  // namespace pilecap_fuzz
