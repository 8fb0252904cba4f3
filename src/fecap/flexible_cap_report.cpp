// The outcome and the pile results of a flexible-cap analysis point.
#include "fecap/flexible_cap_report.h"

#include "cap/cap_solve_work.h"
#include "cap/point_endings.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "model/case_state.h"
#include "model/estimation_run.h"
#include "model/solver_state.h"
#include "reports/envelopes.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

void plate_outcome_lines(const PlateOutcome& o) {
    // A singular pivot in the last failed step: the piles have reached
    // their capacity, named on the reports and the log. As on a rigid cap,
    // the point reports the part of the load it carried, or the cause when
    // no step converged.
    if (o.singular) {
        const char* fmt =
            "(/,5X,'** WARNING **  ','  SINGULAR STIFFNESS MATRIX: THE PILES HAVE REACHED THEIR CAPACITY',/)";
        for (int unit : {U_RESULTS_REPORT, U_SUMMARY_REPORT, U_RUNTIME_LOG}) io::write(unit, fmt);
    }
    if (!o.converged_step) {
        STATUSWR(o.singular ? CS_SINGULAR_MATRIX : CS_NO_CAP_CONVERGENCE);
        return;
    }
    cap::load_reached(o.completed ? 1.0 : o.load_factor);
}

void decks_written_lines(const SlabFiles& files) {
    STATUSWR(CS_DECKS_WRITTEN);
    io::write(U_RESULTS_REPORT,
              "(/,5X,'NOTE: FLEXIBLE CAP OPTION   2: THE PLATE DECKS ',A,' AND ',A,' WERE WRITTEN,',/,5X,"
              "'NOT ANALYSED: THIS LOAD CASE OR COMBINATION HAS NO RESULTS',/)",
              {files.deck, files.keyword_deck});
}

void load_point_error(std::int32_t k) {
    io::write(U_STATUS_FILE, "('    8 A LOAD POINT LIES IN NO ELEMENT OF THE PLATE')");
    const char* fmt = "(/,/,5X,'** ERROR **  ','FLEXIBLE CAP: CONCENTRATED LOAD POINT',I5,' OF THE PLATE DECK',/,"
                      "5X,'LIES IN NO ELEMENT OF THE MESH: THIS POINT IS NOT ANALYSED',/)";
    for (int unit : {U_RESULTS_REPORT, U_RUNTIME_LOG}) io::write(unit, fmt, {k});
    io::flush(U_RUNTIME_LOG);
}

bool begin_reported_pile_pass(std::int32_t& status) {
    if (case_control.print_option > 0) {
        io::write(U_RESULTS_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
        io::write(U_SUMMARY_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
        io::write(U_CASE_SUMMARY, "(/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    }
    return cap::open_pile_results(status);
}

void end_reported_pile_pass(std::int32_t& status) {
    io::close(U_PILE_RESULTS);
    if (status != 0) return;
    set_report_switches(case_control.print_option, case_control.print_every_n);
    ENVEWR(ENVELOPE_CURRENT, ENVELOPE_CURRENT);
    status = report_status;
    if (estimation.point_kind == POINT_TOTAL_LOAD) advance_series_counter();
}

}  // namespace pilecap::fecap
