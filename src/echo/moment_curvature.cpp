// TABLE J: the moment-curvature sets, printed from MomentCurvature.
#include "echo/echo_tables.h"
#include "model/moment_curvature.h"

#include <string>

#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "echo/echo_report.h"
#include "echo/layers.h"

namespace pilecap::echo {

namespace {

// Prints the moment-curvature sets in two parts: user sets are formatted from the shared tables,
// while generated sets are copied as text from a report already written on another unit. TABLEJ
// drives both and checks between them for a fault recorded earlier. Such a fault sets the status
// and a detail text and leaves the generated part out, so a caller must test the status
// afterwards.
constexpr const char* FMT_J_TITLE = "(/,/,/,5X,'* TABLE J *   MOMENT CURVATURE SETS    ')";
constexpr const char* FMT_J_USER = "(/,/,5X,'  USER DEFINED MOMENT CURVATURE')";
constexpr const char* FMT_J_SETS = "(/,7X,'NUM OF SETS :',I3)";
constexpr const char* FMT_J_SET = "(/,/,7X,'CURVE SET',I3,10X,'NUM OF CURVES',I3,/)";
constexpr const char* FMT_J_CURVE = "(/,8X,'CURVE',I3,6X,'        AXIAL LOAD ',3X,E10.3,A4,/)";
constexpr const char* FMT_J_POINTS =
    "(12X,'POINT',14X,'MOMENT',13X,'CURVATURE',/,12X,'     ',13X,A4,'-',A2,13X,'RADIAN/',A2)";
constexpr const char* FMT_J_GENERATED = "(/,/,5X,'  INTERNALLY GENERATED MOMENT CURVATURE',/)";

void echo_user_sets() {
    const MomentCurvature& M = moment_curvature;
    const UnitLabels& lab = unit_labels;
    io::write(ECHO, FMT_J_USER);
    io::write(ECHO, FMT_J_SETS, {M.n_user_sets});
    for (int s = 1; s <= M.n_user_sets; ++s) {
        const MphiSet& set = M.sets(s);
        io::write(ECHO, FMT_J_SET, {s, set.n_curves});
        for (int c = 1; c <= set.n_curves; ++c) {
            const MphiSetCurve& cv = set.curves(c);
            // Axial load and moment pass through LBTOKIPS to suit the unit_force4 label; the
            // curvature below is printed as stored.
            io::write(ECHO, FMT_J_CURVE, {c, LBTOKIPS(cv.axial_load), lab.unit_force4});
            io::write(ECHO, FMT_J_POINTS, {lab.unit_force4, lab.unit_disp, lab.unit_disp});
            for (int k = 1; k <= cv.n_points; ++k) {
                BLANKWR(ECHO, 10);
                INTWR(ECHO, 5, k);
                BLANKWR(ECHO, 11);
                REALWR(ECHO, 12, 5, LBTOKIPS(cv.moment(k)));
                BLANKWR(ECHO, 9);
                REALWR(ECHO, 12, 5, cv.curvature(k));
                LINEENDWR(ECHO);
            }
        }
    }
}

void copy_report() {
    std::string line;
    for (;;) {
        // Reading starts where the unit stands, since nothing here rewinds it.
        const io::ReadStatus st = io::read_line(U_MOMENT_CURVATURE_REPORT, line);
        // Any status that is not ok ends the copy, whether end of file or a read error, and no run
        // status is set.
        if (!st.ok()) break;
        // Lines longer than 256 characters are cut to their first 256. The view points into line,
        // so it must be used before the next read overwrites it.
        TEXTTRIMWR(ECHO, line.size() > 256 ? std::string_view(line).substr(0, 256) : std::string_view(line));
        LINEENDWR(ECHO);
    }
}

}  // namespace

// TABLEJ: see the header.
void TABLEJ(std::int32_t& status) {
    if (status != ST_OK) return;
    const MomentCurvature& M = moment_curvature;
    // This option governs only the title and the user sets; the fault test and the generated sets
    // below do not depend on it.
    if (run_control.nonlinear_ei > 0) {
        io::write(ECHO, FMT_J_TITLE);
        if (M.n_user_sets > 0) echo_user_sets();
    }
    // Section 0 means no fault was recorded. Testing after the user sets are echoed keeps them in
    // the report even when the run stops here.
    if (M.fault_section != 0) {
        status = ST_INPUT_CAPACITY;
        add_status_detail("    SECTION CHARACTERISTIC POINTS, CROSS SECTION " + std::to_string(M.fault_section) +
                          ", CURVE " + std::to_string(M.fault_curve) + ": POINT INDEX OUTSIDE THE CURVE");
        return;
    }
    // Equal counts mean nothing was generated. With 5 sets of which 2 are user sets, the remaining
    // 3 come from the copied report.
    if (M.n_sets == M.n_user_sets) return;
    io::write(ECHO, FMT_J_GENERATED);
    copy_report();
}

}  // namespace pilecap::echo
