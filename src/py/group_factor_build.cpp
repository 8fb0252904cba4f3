// The first computed group reduction factors of a run.
#include "py/group_factor_build.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "model/input_records.h"
#include "model/load_resultant.h"
#include "model/run_codes.h"
#include "py/group_reduction.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "py/layers.h"

namespace pilecap::py {

namespace {

// Computes the run's first group factors from the direction of load case 1 or of the defined
// movement. build_group_factors first reports heads that are too close, then branches on the
// analysis type. In 2D one call fills the y factors. In 3D the y and z factors are both filled,
// the y pair is set aside, and the two are combined by the size of each component. A zero
// component counts as positive sense.
double load_sense(double x) { return x < 0.0 ? -1.0 : 1.0; }

std::array<double, 6> first_case_resultant() {
    // Without a load case the resultant stays zero, which gives positive senses and, in 3D, equal
    // weights.
    std::array<double, 6> r{};
    if (n_load_cases >= 1) LCRESULT(1, r);
    return r;
}

void group_factors_2d(std::int32_t option) {
    if (option == 1) REDFACGRPY(load_sense(first_case_resultant()[1]));
    if (option == 3) REDFACGRPY(load_sense(run_control.predefined_move_y));
}

void group_factors_3d(std::int32_t option) {
    const RunControl& rc = run_control;
    double a = 1.0, b = 1.0;
    if (option == 1) {
        const std::array<double, 6> r = first_case_resultant();
        // The signs choose leading or trailing, the magnitudes below only weigh the directions.
        // Components 3 and -4 give senses +1 and -1 and weights 3 and 4.
        REDFACGRPY(load_sense(r[1]));
        REDFACGRPZ(load_sense(r[2]));
        a = std::fabs(r[1]);
        b = std::fabs(r[2]);
        // Without lateral force the moments supply the weights, r[5] for y and r[4] for z; the
        // senses stay positive.
        if (a == 0.0 && b == 0.0) {
            a = std::fabs(r[5]);
            b = std::fabs(r[4]);
        }
        // combine_group_factors divides by the length of (a, b), so both must not be zero.
        if (a == 0.0 && b == 0.0) a = b = 1.0;
    } else if (option == 3) {
        REDFACGRPY(load_sense(rc.predefined_move_y));
        REDFACGRPZ(load_sense(rc.predefined_move_z));
        a = std::fabs(rc.predefined_move_y);
        b = std::fabs(rc.predefined_move_z);
        if (a == 0.0 && b == 0.0) a = b = 1.0;
    } else {
        return;
    }
    // Must come before the combination, which reads the kept y pair and overwrites p_mult and
    // y_mult.
    keep_y_factors();
    combine_group_factors(a, b);
}

// One warning for the members whose heads are closer than one diameter:
// their factors are taken at one diameter.
void warn_close_heads() {
    const std::vector<CloseHeads> close = run_close_head_pairs();
    if (close.empty()) return;
    for (int unit : {U_RESULTS_REPORT, U_RUNTIME_LOG}) {
        io::write(unit, "(/,29X,'**** WARNING ****')");
        for (const CloseHeads& c : close) {
            const std::string rows = c.row_a == c.row_b ? "PILES OF PILE GROUP " + std::to_string(c.row_a)
                                                        : "PILE GROUPS " + std::to_string(c.row_a) + " AND " +
                                                              std::to_string(c.row_b);
            io::write(unit, "(5X,A,': HEADS',F8.3,' PILE DIAMETERS APART')", {rows, c.diameters});
        }
        io::write(unit,
                  "(5X,'CLOSER THAN ONE DIAMETER AT THEIR HEADS: THEIR GROUP FACTORS ARE TAKEN',/,"
                  "5X,'AT ONE DIAMETER (THE SPACING IS READ AT THE HEADS).')");
    }
}

}  // namespace

void build_group_factors() {
    const std::int32_t option = run_control.group_reduction_option;
    if (option != 1 && option != 3) return;
    warn_close_heads();
    if (run_control.analysis_type == ANALYSIS_2D) group_factors_2d(option);
    else group_factors_3d(option);
}

}  // namespace pilecap::py
