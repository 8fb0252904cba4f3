// SLABRUN: the flexible cap in place of the rigid-cap analysis of a point.
#include <cstdint>

#include "fecap/flexible_cap_entry.h"
#include "fecap/cap_model_decks.h"
#include "fecap/plate_driver.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "model/estimation_state.h"
#include "model/input_foundation.h"
#include "model/input_records.h"

// The cap solver reaches this entry through the hook the run installs
// (cap/cap_branches.h). The plate model's files are its own, in the
// working directory; their paths reach the plate program in memory, and
// "zslab.dat" lists them for the host.
namespace pilecap::fecap {

void SLABRUN(const CapVector& load, std::int32_t& status) {
    const SlabFiles files;
    if (run_control.flexible_cap_option == 2) {
        SLABDECKWR(load, files, status);
        return;
    }
    io::write_free(U_PLOT_FILE, {estimation.stiffness_mode});
    io::write_free(U_PLOT_FILE, {n_piles, 1, run_control.units_system});
    for (int unit : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
        io::write(unit, "(/,/,/,17X,'*****',5X,'COMPUTATION RESULTS',5X,'*****',/)");
        io::write(unit, "(/,/,/,5X,'* TABLE I *   COMPUTATION ON INDIVIDUAL PILE')");
    }
    SLABFILESWR(files, status);
    if (status == 0) SLABMAIN(files.plate(), status);
}

}  // namespace pilecap::fecap
