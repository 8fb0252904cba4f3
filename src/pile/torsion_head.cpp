// Torsional response at a pile head.
#include "pile/torsion_head.h"

#include "model/solver_state.h"
#include "model/pile_table.h"
#include "model/input_records.h"
#include "model/pile_warnings.h"
#include "profiles/profiles_state.h"
#include "io/file_units.h"
#include "pile/layers.h"

namespace pilecap::pile {

namespace {

// Both texts take the same four items in the same order (pile, twist, end twist, torque), so one
// item list serves either; a change to one layout must be made in both.
constexpr const char* FMT_TORSION_FAIL =
    "(/,5X,'** WARNING **  ','APPARENT FAILURE IN TORSION     ',2X,'PILE GROUP',I5,/,"
    "20X,'ROTATION =',E12.4,' > ',E12.4,5X,'T. MOMENT=',E12.4)";
constexpr const char* FMT_TORSION_HELD =
    "(/,5X,'** WARNING **  ','MAXIMUM MOMENT REACHED IN TORSION ',2X,'PILE GROUP',I5,/,"
    "20X,'ROTATION =',E12.4,' > ',E12.4,5X,'T. MOMENT=',E12.4)";

}  // namespace

HeadCurve torsion_curve_of(std::int32_t i) {
    const auto& t = torque_rotation_curves;
    return head_curve_of(pile_table.tr_curve(i), t.n_points, t.rotation, t.torque, t.gen_n_points, t.gen_rotation,
                         t.gen_torque);
}

void TORSRESP(const PileJob& job, std::int32_t i, double& torque, const double* head_disp_local) {
    const double r = head_disp_local[3];
    const HeadCurve c = torsion_curve_of(i);
    const CurveRead read = read_head_curve(c, r);
    // Cleared first so that a twist off the curve leaves no torque unless the end value is held
    // below.
    torque = 0.0;
    if (read.inside) {
        torque = read.value;
        return;
    }
    const bool extend = run_control.extend_axial_curves == 1;
    // read.end counts points from 1, so end = 10 reads c.x[9]; a value below 1 means there is no
    // end point, and the limit and the held torque are then 0.
    const double end_x = read.end >= 1 ? c.x[read.end - 1] : 0.0;
    if (extend) torque = read.end >= 1 ? c.f[read.end - 1] : 0.0;
    // Comes after the torque is settled because the record prints it. The flag governs the record
    // and the count, never the torque returned.
    if (job.record_warnings) {
        const WarningValue items[4] = {WarningValue(i), WarningValue(r), WarningValue(end_x), WarningValue(torque)};
        warn_record(U_PILE_WARNING, extend ? FMT_TORSION_HELD : FMT_TORSION_FAIL, items);
        count_torsion_warning();
    }
}

void TORSSLOPE(std::int32_t i, double& slope) { slope = origin_slope(torsion_curve_of(i)); }

bool head_transmits_torque(std::int32_t i) {
    return pile_table.connection(i) != HEAD_PINNED && pile_table.connection_y(i) != HEAD_PINNED;
}

}  // namespace pilecap::pile
