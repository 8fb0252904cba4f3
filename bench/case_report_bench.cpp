// The 3D pile results report of a large group: 2,500 piles of 200 increments,
// every pile printed with its distribution table at every node, written to
// scratch files (several hundred megabytes per report).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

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
#include "layers.h"

namespace {

using namespace pilecap;
namespace fs = std::filesystem;

// Times one ENVEWR call over synthetic results, with no deck read and no piles solved. large_group
// writes inputs, options and result arrays straight into the engine's shared tables and opens the
// output units, so it has to run before the timed loop. ENVEWR gets only two zero arguments, and
// closing and deleting the files stays outside the timing.
constexpr int PILES = 2500;
constexpr int INCREMENTS = 200;

void large_group(const fs::path& dir) {
    // Comes first, so that the reset cannot wipe the values set below.
    reset_tables();
    input_records.lists.run_control.units_system = 1;
    input_records.lists.run_control.force_in_kips = 1;
    input_records.lists.run_control.analysis_type = 3;
    UNITLABELSET(1, 1);
    COLHEADSET(3);
    input_records.lists.n_piles = PILES;
    input_records.lists.n_property_sets = 1;
    derived_tables.tables.property_sets.n_increments(1) = INCREMENTS;
    derived_tables.tables.property_sets.increment_length(1) = 6.0;
    for (int i = 1; i <= PILES; ++i) {
        // Every pile shares property set 1, so its 200 increments of 6.0 give each pile a length
        // of 1200.
        derived_tables.tables.pile_table.property_set(i) = 1;
        derived_tables.tables.pile_table.ls_curve(i) = -1;
    }
    size_pile_results(PILES + 1, INCREMENTS + 1);
    for (int i = 1; i <= PILES; ++i) {
        // Columns 1 to 12 come out negative and 13 to 25 positive; for pile 1, column 1 is -11.5 *
        // 37.25 + 0.001 = -428.374.
        for (int c = 1; c <= 25; ++c) pile_results_state.pile_top_results.value(c, i) = (c - 12.5) * 37.25 + i * 0.001;
        // Nodes run from 0 to INCREMENTS, 201 per pile. The last factor cycles through -1, 0, 1,
        // mixing signs and zeros: pile 1, column 1 starts -1000.1, 0, 985.0985.
        for (int c = 1; c <= RESULT_COLUMNS; ++c)
            for (int j = 0; j <= INCREMENTS; ++j)
                pile_results_state.pile_distribution.value(j, c, i) = (c * 1000.0 - j * 7.5) * (1.0 + i * 1e-4) * ((j % 3) - 1);
    }
    input_records.lists.n_load_cases = 1;
    input_records.tables.load_cases(1).column_flags.fill(1);
    case_state.case_control.analysis_index = 1;
    case_state.case_control.axial_load_variation = 1;
    case_state.case_control.n_threads = 2;
    report_state.report_print_option = 1;
    report_state.report_print_every_n = 1;
    file_names.name[static_cast<std::size_t>(L_PILE_RESULTS - 5)] = (dir / "work.txt").string();
    const int units[] = {U_RESULTS_REPORT, U_SUMMARY_REPORT, U_RESULTS_PLOT, U_CASE_SUMMARY, U_STATUS_FILE};
    // Files are named by unit number, so no two units share one.
    for (int u : units) io::open_replace(u, (dir / (std::to_string(u) + ".txt")).string(), true);
}

void BM_CaseReport3D(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / "pilecap_case_report_bench";
    fs::create_directories(dir);
    large_group(dir);
    for (auto _ : state) {
        std::int32_t kind = 0, envelope = 0;
        ENVEWR(kind, envelope);
    }
    io::close_all();
    fs::remove_all(dir);
}
// Fixed at one iteration, so the library does not repeat so large a report to reach its minimum
// time.
BENCHMARK(BM_CaseReport3D)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

