// Listings of the cap solver's stepping on the runtime log and the cap
// iteration dump.
#include "reports/cap_listings.h"

#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/case_state.h"
#include "reports/layers.h"

namespace pilecap::reports {

// Writes the cap solver's progress as fixed-format lines on two units: step and iteration lines go
// to the runtime log, labelled value rows to the cap iteration dump. The step line and the
// iteration number are flushed at once, so they are in the log while the solver works on. The six
// increment rows all pass through dump_row, which turns a span of doubles into the item list that
// io::write takes.
void log_step_line(std::int32_t step, double tcur, double dtcur) {
    io::write(U_RUNTIME_LOG, "(5X,'STEP ',I5,', TCUR ',F10.4,', DTCUR ',F10.4)", {step, tcur, dtcur});
    io::flush(U_RUNTIME_LOG);
}

void log_iteration_lines(std::int32_t iteration, const IterationNorms& n) {
    io::write(U_RUNTIME_LOG, "(5X,'ITERATION ',I4)", {iteration});
    io::flush(U_RUNTIME_LOG);
    // The norm lines from here on are not flushed by this function; they follow the flushed
    // iteration number.
    io::write(U_RUNTIME_LOG, "(5X,'          ',4X,'- ErrDsp ',E13.5,', IncDsp ',E13.5,', TotDsp ',E13.5)",
              {n.err_dsp, n.inc_dsp, n.tot_dsp});
    io::write(U_RUNTIME_LOG, "(5X,'          ',4X,'- ErrRot ',E13.5,', IncRot ',E13.5,', TotRot ',E13.5)",
              {n.err_rot, n.inc_rot, n.tot_rot});
    if (case_control.alt_tolerance_mode == 1)
        io::write(U_RUNTIME_LOG, "(5X,'          ',4X,'- MaxDsp ',E13.5,', MaxRot ',E13.5)", {n.max_dsp, n.max_rot});
}

void dump_row(std::string_view fmt, std::span<const double> v) {
    std::vector<io::Item> items(v.begin(), v.end());
    io::write(U_CAP_ITERATION_DUMP, fmt, std::span<const io::Item>(items));
}

void dump_increment_rows(std::span<const double> du, std::span<const double> r, std::span<const double> du_step,
                         std::span<const double> u, std::span<const double> load, std::span<const double> f,
                         bool two_d) {
    // LABEL and rows are matched by index, so a row added or moved in one must change in the
    // other. The quotes belong to the format: k = 0 in 3D gives ('DDV  ',7E13.5).
    static constexpr const char* LABEL[6] = {"'DDV  '", "'DFV  '", "'UDV  '", "'DV   '", "'FV   '", "'RV   '"};
    const std::span<const double> rows[6] = {du, r, du_step, u, load, f};
    // The 2D solver prints its rows with ten decimals.
    const std::string_view values = two_d ? ",7E18.10)" : ",7E13.5)";
    for (int k = 0; k < 6; ++k) dump_row(std::string("(") + LABEL[k] + std::string(values), rows[k]);
}

}  // namespace pilecap::reports
