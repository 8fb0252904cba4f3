// Plastic-hinge zones along the piles and the rows of the hinge table.
#include "reports/plastic_hinges.h"

#include "model/table.h"

#include <algorithm>

#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/case_state.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/units.h"
#include "reports/result_columns.h"
#include "reports/layers.h"

namespace pilecap::reports {

namespace {

// Increment length of pile p's property set (0 for a pile without one).
double pile_increment_length(std::int32_t p) {
    const int set = pile_table.property_set(p);
    return set >= 1 && set <= MAX_PROPERTY_SETS ? property_sets.increment_length(set) : 0.0;
}

void reset_direction(HingeDirection& d, std::int32_t n_piles) {
    // Entry 0 is padding so that a pile number indexes directly: 3 piles give 4 entries. A
    // negative count is raised to 0 first, as its conversion to size_t would ask for a huge
    // vector.
    const auto n = static_cast<std::size_t>(std::max(n_piles, 0) + 1);
    d.zones.assign(n, 0);
    d.node.assign(n, {});
}

}  // namespace

// The point report calls this before its pile regions run at once, so each region only fills its
// own pile's entries and no vector is resized while others write to it.
void pile_hinges_reset(std::int32_t n_piles) {
    reset_direction(report_state.pile_hinges.z, n_piles);
    reset_direction(report_state.pile_hinges.y, n_piles);
}

std::int32_t find_hinge_zones(const PileRecord& record, int column, std::int32_t n_slots, std::vector<double>& node) {
    node.clear();
    if (n_slots < HEAD_SLOT) return 0;
    // A slot count beyond the record is cut to RECORD_SLOTS, which keeps the reads inside it.
    const int last = std::min<int>(n_slots, RECORD_SLOTS);
    // node[0] holds slot HEAD_SLOT, so an index in node counts increments from there.
    for (int k = HEAD_SLOT; k <= last; ++k) node.push_back(record(k, column));
    // Each node is judged by its predecessor's flag as copied: a positive
    // flag right after a positive one continues the zone and is cleared.
    std::int32_t zones = 0;
    // Flags 0, 1, 1, 0, 1 become 0, 1, 0, 0, 1 and two zones are returned.
    bool previous = false;
    for (double& flag : node) {
        const bool flagged = flag > 0.0;
        if (flagged && previous) flag = 0.0;
        else if (flagged) ++zones;
        // Takes the flag as it was before clearing; with the cleared value, a run 1, 1, 1 would
        // become 1, 0, 1 and count as two zones.
        previous = flagged;
    }
    return zones;
}

void HINGEFIND2D(std::int32_t pile, std::int32_t& counter, std::int32_t n_slots,
                 const PileRecord& record) {
    HingeDirection& d = report_state.pile_hinges.z;
    const auto p = static_cast<std::size_t>(pile);
    // Resizing also clears the zones of the piles stored before.
    if (p >= d.zones.size()) reset_direction(d, pile);
    d.zones[p] = find_hinge_zones(record, HINGE_COLUMN_Z, n_slots, d.node[p]);
    if (d.zones[p] > 0) ++counter;
}

void hinge_rows(const HingeDirection& d, const char* direction, std::int32_t print_option) {
    for (std::size_t p = 1; p < d.zones.size(); ++p) {
        if (d.zones[p] <= 0) continue;
        const double dx = pile_increment_length(static_cast<std::int32_t>(p));
        const std::vector<double>& node = d.node[p];
        for (std::size_t j = 0; j < node.size(); ++j) {
            // Only the first node of a zone is still positive here, so each zone gives one row.
            if (node[j] <= 0.0) continue;
            const double depth = static_cast<double>(j) * dx;
            for (int u : {U_SUMMARY_REPORT, U_RESULTS_REPORT}) {
                if (u == U_RESULTS_REPORT && print_option <= 1) continue;
                BLANKWR(u, 5);
                INTWR(u, 6, static_cast<std::int32_t>(p));
                BLANKWR(u, 5);
                // The backslash edit leaves the record open, so the depth goes on the same line
                // until LINEENDWR ends it.
                io::write(u, "(A5,\\)", {direction});
                BLANKWR(u, 5);
                REALWR(u, 13, 4, INTOFT(depth));
                LINEENDWR(u);
            }
        }
    }
}

// Five blanks fill the direction field, which keeps the depth in the same column as in the 3D
// table.
void HINGEWRZ() { hinge_rows(pile_hinges.z, "     ", case_control.print_option); }

void hinge_heading(bool with_direction, std::int32_t print_option) {
    const bool english = run_control.units_system == 1;
    const char* columns = with_direction
                              ? (english ? "(/,7X,' PILE     DIR          DEPTH  (FT)         ')"
                                         : "(/,7X,' PILE     DIR          DEPTH  (M)          ')")
                              : (english ? "(/,7X,' PILE                  DEPTH  (FT)         ')"
                                         : "(/,7X,' PILE                  DEPTH  (M)          ')");
    for (int u : {U_SUMMARY_REPORT, U_RESULTS_REPORT}) {
        // Same condition as in hinge_rows, so that heading and rows reach the same reports.
        if (u == U_RESULTS_REPORT && print_option <= 1) continue;
        io::write(u, "(/,7X,'* FORMATION OF PLASTIC HINGES IN PILES *   ')");
        io::write(u, columns);
    }
}

}  // namespace pilecap::reports
