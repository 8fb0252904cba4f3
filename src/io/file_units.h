// The files of a run: their roles, the line of "Names.dat" that gives each
// path, and the fixed unit number by which the engine writes and reads them.
#pragma once

#include <array>
#include <string>

namespace pilecap::io {

// Unit numbers of the file roles.
enum FileUnit : int {
    U_RUNTIME_LOG = 10,
    U_FLEXIBILITY_SCRATCH = 11,
    U_POINT_SCRATCH = 12,
    U_PILE_RESULTS = 13,
    U_RESULTS_PLOT = 14,
    U_INPUT_DATA = 15,
    U_RESULTS_REPORT = 16,
    U_PLOT_FILE = 17,
    U_SUMMARY_REPORT = 18,
    U_STATUS_FILE = 19,
    U_LOAD_TRANSFER_REPORT = 20,
    U_PROGRESS_FILE = 21,
    U_STOP_REQUEST = 22,
    U_EQUIVALENT_STIFFNESS = 23,
    U_STIFFNESS_MATRIX = 24,
    U_PILE_WARNING = 25,
    U_CAP_ITERATION_DUMP = 26,
    U_AXIAL_DISTRIBUTION = 27,
    U_CURVE_DATA = 28,
    U_STIFFNESS_MODEL_DUMP = 29,
    U_CASE_SUMMARY = 30,
    U_NAMES_LIST = 31,
    U_ECHO_REPORT = 32,
    U_MOMENT_CURVATURE_REPORT = 33,
    U_TZ_CURVE = 34,
};

constexpr int NAMES_LINES = 28;     // lines of "Names.dat"
constexpr int N_FILE_ROLES = 24;    // file names, lines 5 to 28
constexpr int FILE_NAME_WIDTH = 256;

// Line of "Names.dat" (5..28) that gives the path of each file role.
enum FileLine : int {
    L_INPUT_DATA = 5, L_ECHO_REPORT = 6, L_RESULTS_REPORT = 7, L_SUMMARY_REPORT = 8,
    L_PLOT_FILE = 9, L_RUNTIME_LOG = 10, L_STATUS_FILE = 11, L_RESULTS_PLOT = 12,
    L_PROGRESS_FILE = 13, L_LOAD_TRANSFER_REPORT = 14, L_FLEXIBILITY_SCRATCH = 15,
    L_POINT_SCRATCH = 16, L_PILE_RESULTS = 17, L_STOP_REQUEST = 18,
    L_EQUIVALENT_STIFFNESS = 19, L_STIFFNESS_MATRIX = 20, L_PILE_WARNING = 21,
    L_CAP_ITERATION_DUMP = 22, L_AXIAL_DISTRIBUTION = 23, L_CURVE_DATA = 24,
    L_STIFFNESS_MODEL_DUMP = 25, L_CASE_SUMMARY = 26, L_MOMENT_CURVATURE_REPORT = 27,
    L_TZ_CURVE = 28,
};

// The contents of "Names.dat": four banner texts (12, 256, 256 and 12
// characters, blank-padded), then the path of each file role.
struct FileNameTable {
    std::array<std::string, 4> banner;           // banner(1..4) at [0..3]
    std::array<std::string, N_FILE_ROLES> name;  // line L at [L - 5], 256 characters, blank-padded
};

inline FileNameTable file_names{};

// The state of the file units over a run, renewed at its start: the file
// names (empty until "Names.dat" is read) and the list of units whose output
// failed (see write_failures).
void reset_io_state();

// Banner text k (1..4) of "Names.dat", blank-padded.
inline const std::string& file_banner(int k) { return file_names.banner[static_cast<std::size_t>(k - 1)]; }

// Path of the file given on line `line` of "Names.dat", trailing blanks dropped.
inline std::string file_path(int line) {
    const std::string& s = file_names.name[static_cast<std::size_t>(line - 5)];
    std::size_t n = s.find_last_not_of(' ');
    return n == std::string::npos ? std::string() : s.substr(0, n + 1);
}

}  // namespace pilecap::io
