// Blocks of the equivalent stiffness file: the pile-head secant stiffnesses
// and the soil spring and bending stiffness of every node (per lateral
// plane) that the stiffness pass of a stiffness-estimation point left in the
// equivalent spring results.
#include "reports/point_reports.h"

#include <cstdint>

#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/run_codes.h"
#include "model/equivalent_springs.h"
#include "model/input_foundation.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "pile/pile_results.h"
#include "reports/layers.h"

namespace pilecap::reports {

namespace {

constexpr int U = U_EQUIVALENT_STIFFNESS;

void pile_block(std::int32_t i, bool three_d) {
    const EquivalentSpringResults& r = equivalent_spring_results;
    const int n = pile_increments(i);
    io::write(U, "('* PILE GROUP *',I6)", {i});
    io::write(U, "(7X,'* PILE TOP EQUIVALENT STIFFNESSES')");
    REALWR(U, 17, 8, r.head_axial_force(i));
    REALWR(U, 17, 8, r.axial_stiffness(i));
    if (three_d) REALWR(U, 17, 8, r.torsional_stiffness(i));
    LINEENDWR(U);
    io::write(U, "(7X,'* EQUIVALENT STIFFNESSES ALONG PILE')");
    BLANKWR(U, 6);
    REALWR(U, 16, 8, r.increment_length(i));
    LINEENDWR(U);
    for (int k = 0; k <= n; ++k) {
        // A node the pass did not keep is written with zeros.
        const bool kept = r.holds(k, i);
        BLANKWR(U, 6);
        REALWR(U, 16, 8, k * r.increment_length(i));
        REALWR(U, 17, 8, kept ? r.node_spring_y(k, i) : 0.0);
        if (three_d) REALWR(U, 17, 8, kept ? r.node_spring_z(k, i) : 0.0);
        // The bending stiffness of the node in the state of the point.
        REALWR(U, 17, 8, kept ? r.node_ei_y(k, i) : 0.0);
        if (three_d) REALWR(U, 17, 8, kept ? r.node_ei_z(k, i) : 0.0);
        LINEENDWR(U);
    }
}

}  // namespace

void EQVSTIFFWR(std::int32_t analysis_type) {
    for (std::int32_t i = 1; i <= n_piles; ++i) pile_block(i, analysis_type != ANALYSIS_2D);
}

}  // namespace pilecap::reports
