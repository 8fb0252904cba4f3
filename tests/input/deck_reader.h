// Reads an input deck in-process: a fresh temporary folder, the input file
// open on its unit, the runtime log and curve-data file named, then
// INPUTREAD and (when it succeeds) INPUTCONV.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/input_records.h"
#include "io/file_units.h"
#include "input/input_reader.h"
#include "io/record_io.h"
#include "run/stages.h"
#include "support/layers.h"
#include "support/test_files.h"

namespace inputtest {

namespace fs = std::filesystem;

inline std::string deck_text(const std::string& name) {
    return testsupport::read_file(fs::path(PILECAP_TEST_DIR) / "decks" / name);
}

// 1-based line number of the first line equal to `line` (0 when absent).
inline int line_of(const std::string& text, const std::string& line) {
    const auto all = testsupport::lines_of(text);
    for (std::size_t k = 0; k < all.size(); ++k)
        if (all[k] == line) return static_cast<int>(k) + 1;
    return 0;
}

// Replaces the first line equal to `from` by `to` (which may hold several lines).
inline std::string replace_line(const std::string& text, const std::string& from, const std::string& to) {
    const auto all = testsupport::lines_of(text);
    std::string out;
    bool done = false;
    for (const auto& l : all) {
        out += (!done && l == from) ? to : l;
        if (l == from) done = true;
        out += "\n";
    }
    EXPECT_TRUE(done) << "line not in deck: " << from;
    return out;
}

// The first n lines of a text.
inline std::string head_lines(const std::string& text, int n) {
    const auto all = testsupport::lines_of(text);
    std::string out;
    for (int k = 0; k < n && k < static_cast<int>(all.size()); ++k) out += all[static_cast<std::size_t>(k)] + "\n";
    return out;
}

class DeckRun {
public:
    DeckRun() {
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("pilecap-input-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~DeckRun() {
        pilecap::io::close_all();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    DeckRun(const DeckRun&) = delete;
    DeckRun& operator=(const DeckRun&) = delete;

    // Reads the deck text; returns the run status.
    std::int32_t read(const std::string& deck, bool convert = true) {
        using namespace pilecap;
        reset_tables();
        const fs::path input = dir_ / "deck.dat";
        std::ofstream(input, std::ios::binary) << deck;
        file_names.name[L_INPUT_DATA - 5] = input.string();
        file_names.name[L_CURVE_DATA - 5] = (dir_ / "run.curves").string();
        file_names.name[L_RUNTIME_LOG - 5] = log_path().string();
        // The t-z curves that an echo of the deck generates.
        file_names.name[L_TZ_CURVE - 5] = (dir_ / "run.tz").string();
        EXPECT_TRUE(io::open_read(U_INPUT_DATA, input.string()));
        EXPECT_TRUE(io::open_unknown(U_RUNTIME_LOG, log_path().string()));
        std::int32_t status = 0;
        INPUTREAD(status);
        if (status == 0 && convert) INPUTCONV(status);
        io::close_all();
        return status;
    }
    fs::path log_path() const { return dir_ / "run.log"; }
    fs::path curve_path() const { return dir_ / "run.curves"; }
    std::string log() const { return testsupport::read_file(log_path()); }

private:
    fs::path dir_;
};

inline std::string pad80(const std::string& s) {
    std::string t = s;
    t.resize(80, ' ');
    return t;
}

}  // namespace inputtest
