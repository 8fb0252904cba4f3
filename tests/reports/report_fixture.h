// A small 3D group for the result reports: two piles of 2 and 3 increments,
// English units with forces in kips, the report files open in a scratch
// directory, and result tables filled with values chosen so that every one is
// exact in binary (the same values as the gfortran reference program in
// tests/reports/fortran, which wrote the expected texts).
#pragma once

#include <ostream>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_files.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/input_records.h"
#include "model/unit_labels.h"
#include "pile/pile_results.h"
#include "reports/envelopes.h"
#include "model/case_state.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "run/stages.h"
#include "support/layers.h"
#include "echo/echo_tables.h"
#include "run/derived_tables.h"

namespace pilecap::testing {

namespace fs = std::filesystem;

// Distribution value at node j of column c of pile i.
inline double node_value(int j, int c, int i) {
    double sc;
    if (c <= 8) sc = 1.0 / 128.0;
    else if (c <= 11 || c == 18) sc = 1000.0;
    else if (c <= 14) sc = 250.0;
    else if (c <= 17) sc = 8.0;
    else if (c == 19) sc = 16.0;
    else if (c <= 21) sc = 1048576.0;
    else if (c <= 23) sc = 2.0;
    else if (c <= 25) sc = 1.0 / 64.0;
    else sc = 1.0 / 1024.0;
    double v = static_cast<double>(c * 16 + j * 4 + i) * sc;
    if ((c + j) % 3 == 0) v = -v;
    if (c >= 28) v = static_cast<double>((j + i) % 2);
    if (i == 2 && j == 1 && c == 2) v = 1e-60;
    return v;
}

// Pile-top value of column c of pile i.
inline double top_value(int c, int i) {
    double sc;
    if (c <= 3 || (c >= 14 && c <= 16)) sc = 1.0 / 256.0;
    else if (c <= 6 || (c >= 17 && c <= 19)) sc = 1.0 / 4096.0;
    else if (c == 13) sc = 100.0;
    else sc = 1000.0;
    double v = static_cast<double>(c * 8 + i) * sc;
    if ((c + i) % 4 == 0) v = -v;
    return v;
}

using testsupport::read_file;

// An expected text (LF line ends) with the CR LF line ends of the engine.
inline std::string with_crlf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 40);
    for (char ch : text) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
    return out;
}

inline std::string expected_text(const std::string& name) {
    return with_crlf(read_file(fs::path(PILECAP_TEST_DIR) / "expected" / name));
}

// The report files of a run in a scratch directory.
struct ReportFiles {
    fs::path dir;
    static constexpr int UNITS[] = {U_RESULTS_REPORT, U_SUMMARY_REPORT, U_RESULTS_PLOT, U_CASE_SUMMARY,
                                    U_STATUS_FILE};
    static constexpr const char* NAMES[] = {"results", "summary", "plot", "casesum", "status"};

    explicit ReportFiles(const std::string& tag) {
        dir = fs::temp_directory_path() /
              ("pilecap_reports_" + tag + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file_names.name[static_cast<std::size_t>(L_PILE_RESULTS - 5)] = (dir / "work.txt").string();
        for (std::size_t k = 0; k < std::size(UNITS); ++k)
            io::open_replace(UNITS[k], (dir / (std::string(NAMES[k]) + ".txt")).string(), true);
    }
    void close() {
        for (int u : UNITS) io::close(u);
    }
    std::string text(const std::string& name) const { return read_file(dir / (name + ".txt")); }
    ~ReportFiles() {
        close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The two-pile group: tables cleared, then filled; current results, minimum
// side (value - 1) and maximum side (2 x value) of the envelopes.
inline void small_group() {
    reset_tables();
    pilecap::run::size_pile_tables(pilecap::model::PILE_SLOTS);
    input_records.lists.run_control.units_system = 1;
    input_records.lists.run_control.force_in_kips = 1;
    input_records.lists.run_control.analysis_type = 3;
    UNITLABELSET(1, 1);
    COLHEADSET(3);
    input_records.lists.n_piles = 2;
    input_records.lists.n_property_sets = 2;
    const int incs[] = {2, 3};
    const double dx[] = {12.0, 24.0};
    const int ls[] = {-1, 2};
    for (int i = 1; i <= 2; ++i) {
        derived_tables.tables.pile_table.property_set(i) = i;
        derived_tables.tables.pile_table.ls_curve(i) = ls[i - 1];
        derived_tables.tables.property_sets.n_increments(i) = incs[i - 1];
        derived_tables.tables.property_sets.increment_length(i) = dx[i - 1];
    }
    size_pile_results(3, 4);
    for (int i = 1; i <= 2; ++i) {
        for (int c = 1; c <= TOP_COLUMNS - 1; ++c) {
            const double v = top_value(c, i);
            pile_results_state.pile_top_results.value(c, i) = v;
            pile_results_state.pile_top_envelope.min(c, i) = v - 1.0;
            pile_results_state.pile_top_envelope.max(c, i) = 2.0 * v;
        }
        for (int j = 0; j <= incs[i - 1]; ++j)
            for (int c = 1; c <= RESULT_COLUMNS; ++c) {
                const double v = node_value(j, c, i);
                pile_results_state.pile_distribution.value(j, c, i) = v;
                pile_results_state.node_envelope.min(j, c, i) = v - 1.0;
                pile_results_state.node_envelope.max(j, c, i) = 2.0 * v;
            }
    }
    for (int k = 0; k < 6; ++k) {
        pile_results_state.cap_envelope.load_min[static_cast<std::size_t>(k)] = -(k + 1) * 2500.0;
        pile_results_state.cap_envelope.disp_min[static_cast<std::size_t>(k)] = -(k + 1) / 1024.0;
        pile_results_state.cap_envelope.load_max[static_cast<std::size_t>(k)] = (k + 1) * 1500.0;
        pile_results_state.cap_envelope.disp_max[static_cast<std::size_t>(k)] = (k + 1) / 512.0;
    }
}

// Report scenarios of the reference program.
struct Scenario {
    const char* name;
    std::int32_t kind, envelope;
};
inline void PrintTo(const Scenario& c, std::ostream* os) { *os << c.name; }

// Sets the case control, the print options and the column flags of a scenario.
inline void set_scenario(const std::string& name) {
    input_records.lists.n_load_cases = 1;
    input_records.lists.n_combinations = 1;
    case_state.case_control.analysis_index = 1;
    case_state.case_control.n_threads = 2;
    auto& lc = input_records.tables.load_cases(1).column_flags;
    lc.fill(1);
    if (name == "case") {
        case_state.case_control.combination_index = 0;
        case_state.case_control.axial_load_variation = 1;
        report_state.report_print_option = 1;
        report_state.report_print_every_n = 2;
        lc[2] = lc[20] = 0;  // columns 3 and 21
    } else if (name == "combmax") {
        case_state.case_control.combination_index = 1;
        case_state.case_control.axial_load_variation = 1;
        input_records.lists.combination_envelope.envelope = 1;
        input_records.lists.combination_envelope.print_option = 1;
        input_records.lists.combination_envelope.print_every_n = 1;
        input_records.lists.combination_envelope.column_flags.fill(1);
        auto& flags = input_records.lists.combination_envelope.column_flags;
        for (int k = 5; k <= 8; ++k) flags[static_cast<std::size_t>(k - 1)] = 0;
    } else if (name == "casemin") {
        case_state.case_control.combination_index = 0;
        case_state.case_control.axial_load_variation = 0;
        input_records.lists.case_envelope.envelope = 1;
        input_records.lists.case_envelope.print_option = 1;
        input_records.lists.case_envelope.print_every_n = 1;
        input_records.lists.case_envelope.column_flags.fill(1);
    }
}

}  // namespace pilecap::testing
