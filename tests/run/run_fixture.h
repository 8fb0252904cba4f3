// A run's working folder for the tests: a fresh temporary folder made the
// current directory, with a "Names.dat" naming one file per role inside it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

inline std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

// Records of a text file written by the engine (CR LF ends), without the ends.
inline std::vector<std::string> records(const fs::path& p) {
    std::string all = read_file(p);
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t e = all.find("\r\n", pos);
        if (e == std::string::npos) {
            out.push_back(all.substr(pos));
            break;
        }
        out.push_back(all.substr(pos, e - pos));
        pos = e + 2;
    }
    return out;
}

// Names of the files in a folder, sorted.
inline std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class RunFolder {
public:
    RunFolder() {
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string tag = info ? std::string(info->test_suite_name()) + "." + info->name() : "run";
        for (char& c : tag)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() /
               ("pilecap-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        old_ = fs::current_path();
        fs::current_path(dir_);
    }
    ~RunFolder() {
        fs::current_path(old_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }
    fs::path file(int line) const { return dir_ / role(line); }

    // Writes "Names.dat" with the four banner texts and the role files;
    // `lines` limits how many of the 28 lines are written.
    void write_names(int lines = 28, const std::string& eol = "\r\n",
                     std::array<std::string, 4> banner = {"pilecap-test", "Host line two", "Host line three",
                                                          "rel 7"}) const {
        std::string text;
        for (int k = 1; k <= lines; ++k) text += (k <= 4 ? banner[k - 1] : role(k)) + eol;
        write_file(dir_ / "Names.dat", text);
    }

private:
    fs::path dir_;
    fs::path old_;
};

}  // namespace runtest
