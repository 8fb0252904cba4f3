// Support of the fuzz harnesses: a private run folder laid out as the host
// lays it out, snapshots of the files a run wrote there, and the stop on a
// finding (an abort, which libFuzzer records as a crash with its input).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace pilecap_fuzz {

// Name of every file of the folder but the deck and "Names.dat" -> content.
using Files = std::map<std::string, std::string>;

// Prints the finding on stderr and aborts.
[[noreturn]] void fail(std::string_view what);

// Scratch folder of this process (removed at exit), with "Names.dat" naming
// deck.dat and every output beside it; the working folder while it lives.
class RunFolder {
public:
    RunFolder();
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    bool write_deck(const std::uint8_t* data, std::size_t size) const;
    // Removes every file but the deck and "Names.dat".
    void clear_outputs() const;
    // Reads, then removes, every file but the deck and "Names.dat".
    Files take_outputs() const;

private:
    std::filesystem::path dir_;
    std::filesystem::path deck_;
};

RunFolder& run_folder();

// Aborts with the first file that differs between two runs.
void expect_same_files(const Files& first, const Files& second);

}  // namespace pilecap_fuzz
