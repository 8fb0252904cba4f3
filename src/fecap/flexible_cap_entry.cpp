// SLABRUN: the flexible cap in place of the rigid-cap analysis of a point.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "fecap/flexible_cap_entry.h"
#include "fecap/cap_model_decks.h"
#include "fecap/flexible_cap_report.h"
#include "fecap/plate_debug.h"
#include "fecap/plate_driver.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "model/case_state.h"
#include "model/estimation_run.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/solver_state.h"
#include "model/table.h"

// The analysis driver calls this entry for a 3D point in place of the
// rigid-cap solver. The plate model's files are its own, in the working
// directory, named after the run's deck; their paths reach the plate
// program in memory, and "zslab.dat" lists them for the host.
namespace pilecap::fecap {

namespace {

// Removes `path` when it is a file (never a folder) and not one of the run's.
void remove_file(const std::filesystem::path& path) {
    std::error_code kind;
    if (std::filesystem::is_directory(path, kind) || is_run_file(path.string())) return;
    std::error_code rm;
    std::filesystem::remove(path, rm);
}

}  // namespace

void remove_earlier_plate_files() {
    namespace fs = std::filesystem;
    const std::string stem = deck_stem();
    if (file_list_names_deck_files(stem)) {
        close_plate_debug();
        remove_file(plate_debug_path());
        remove_file("zslab.dat");
    }
    std::error_code ec;
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec))
        if (plate_file_name(stem, it->path().filename().string())) remove_file(it->path());
}

namespace {

std::string point_name() {
    const CaseControl& c = case_control;
    return c.combination_index > 0 ? "comb_" + std::to_string(c.combination_index)
                                   : "case_" + std::to_string(c.analysis_index);
}

// The analysis points of the run: the load cases and combinations to be
// analysed (a flexible cap has one point each).
int analysed_points() {
    int n = 0;
    for (int i = 1; i <= n_load_cases; ++i) n += load_cases(i).not_analysed == 1 ? 0 : 1;
    for (int c = 1; c <= n_combinations; ++c) n += load_combinations(c).not_analysed == 1 ? 0 : 1;
    return n;
}

}  // namespace

void SLABRUN(const CapVector& load, std::int32_t& status) {
    const std::int32_t option = run_control.flexible_cap_option;
    if (!slab_run_state.earlier_files_removed) {
        // The plate files of this deck's earlier runs, and the trace of the
        // plate program when this run analyses a plate (it writes the
        // trace afresh).
        remove_earlier_plate_files();
        if (option != 2) {
            close_plate_debug();
            remove_file(plate_debug_path());
        }
        slab_run_state.earlier_files_removed = true;
    }
    if (option == 2) {
        // A run of one point writes the deck's pair of decks; several
        // points write one pair each, under the point's names.
        const SlabFiles files = point_slab_files(analysed_points() > 1 ? point_name() : std::string());
        SLABDECKWR(load, files, status);
        if (status == 0) decks_written_lines(files);
        return;
    }
    io::write_free(U_PLOT_FILE, {estimation.stiffness_mode});
    io::write_free(U_PLOT_FILE, {n_piles, 1, run_control.units_system});
    for (int unit : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
        io::write(unit, "(/,/,/,17X,'*****',5X,'COMPUTATION RESULTS',5X,'*****',/)");
        io::write(unit, "(/,/,/,5X,'* TABLE I *   COMPUTATION ON INDIVIDUAL PILE')");
    }
    const SlabFiles files = option == 1 ? point_slab_files(point_name()) : given_deck_files();
    if (option == 1)
        SLABDECKWR(load, files, status);
    else
        SLABFILESWR(files, status);
    if (option > 2 && status == 0)
        io::write(U_RESULTS_REPORT,
                  "(/,5X,'NOTE: FLEXIBLE CAP OPTION ',I3,': THE PLATE DECK ',A,' WAS ANALYSED AS IT STANDS,',/,5X,"
                  "'WITH ITS OWN LOADS, NOT THE LOADS OF THIS LOAD CASE OR COMBINATION',/)",
                  {option, files.deck});
    if (status == 0) SLABMAIN(files.plate(), status, true);
}

}  // namespace pilecap::fecap
