// SLABRUN: the flexible cap in place of the rigid-cap analysis of a point.
#include <cstdint>

#include "cap/cap_branches.h"
#include "fecap/cap_model_decks.h"
#include "fecap/plate_driver.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "model/estimation_state.h"
#include "model/input_foundation.h"
#include "model/input_records.h"

// The cap solver declares SLABRUN (cap/cap_branches.h) and calls it in place
// of the rigid-cap analysis; its plate model lies in this layer, above the
// cap solver, so the definition names the cap's routine.
// With flexible_cap_option 2 the cap model files are written; with any
// other positive value the plate program analyses the deck that the file
// list names (written by an earlier point with option 2, or by the host),
// under that deck's own loads. The plate model's files are its own, in the
// working directory; their paths reach the plate program in memory, and
// "zslab.dat" lists them for the host.
void pilecap::cap::SLABRUN(CapVector& load, std::int32_t& status) {
    const fecap::SlabFiles files;
    if (run_control.flexible_cap_option == 2) {
        fecap::SLABDECKWR(load, files, status);
        return;
    }
    io::write_free(U_PLOT_FILE, {estimation.stiffness_mode});
    io::write_free(U_PLOT_FILE, {n_piles, 1, run_control.units_system});
    for (int unit : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
        io::write(unit, "(/,/,/,17X,'*****',5X,'COMPUTATION RESULTS',5X,'*****',/)");
        io::write(unit, "(/,/,/,5X,'* TABLE I *   COMPUTATION ON INDIVIDUAL PILE')");
    }
    fecap::SLABFILESWR(files, status);
    if (status == 0) fecap::SLABMAIN(files.plate(), status);
}

