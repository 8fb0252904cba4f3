// A run's working folder for the tests: a fresh temporary folder made the
// current directory, with a "Names.dat" naming one file per role inside it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "support/test_files.h"

namespace runtest {

namespace fs = std::filesystem;

// File of each role, line 5 to 28 of "Names.dat".
inline const std::array<std::string, 24> ROLE_FILES = {
    "deck.dat",   "run.echo",  "run.out",    "run.sum",   "run.plot",   "run.log",
    "run.status", "run.rplot", "run.progress", "run.ltr", "flex.tmp",   "point.tmp",
    "pres.tmp",   "run.stop",  "eqsp.tmp",   "kmat.tmp",  "pwarn.tmp",  "run.capdump",
    "run.axial",  "run.curves", "run.kdump", "csum.tmp",  "run.mphi",   "run.tz",
};

inline std::string role(int line) { return ROLE_FILES[static_cast<std::size_t>(line - 5)]; }

using testsupport::listing;
using testsupport::read_file;
using testsupport::write_file;

// Records of a text file written by the engine (CR LF ends), without the ends.
inline std::vector<std::string> records(const fs::path& p) { return testsupport::file_records(p); }

// A fresh temporary folder named after the test, the current directory
// while it lives, removed at the end.
class RunFolder : public testsupport::WorkFolder {
public:
    const fs::path& dir() const { return path(); }
    fs::path file(int line) const { return dir() / role(line); }

    // Writes "Names.dat" with the four banner texts and the role files;
    // `lines` limits how many of the 28 lines are written.
    void write_names(int lines = 28, const std::string& eol = "\r\n",
                     std::array<std::string, 4> banner = {"pilecap-test", "Host line two", "Host line three",
                                                          "rel 7"}) const {
        std::string text;
        for (int k = 1; k <= lines; ++k) text += (k <= 4 ? banner[k - 1] : role(k)) + eol;
        write_file(dir() / "Names.dat", text);
    }

    // Writes "Names.dat" and the deck, then runs the engine in this folder:
    // the run status it returns.
    std::int32_t run_engine(std::string_view deck) const {
        write_names();
        write_file(file(pilecap::io::L_INPUT_DATA), deck);
        return IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    }
};

}  // namespace runtest
