// Print flags, heading rows and distribution rows of the result columns.
#include "reports/result_columns.h"

#include <algorithm>
#include <string>

#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "model/case_state.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "reports/layers.h"

namespace pilecap::reports {

namespace {

// Columns that a 2D analysis does not have.
constexpr int COLUMNS_NOT_IN_2D[] = {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23};
// Axial and global-displacement columns, meaningless without axial load variation.
constexpr int AXIAL_COLUMNS[] = {1, 5, 6, 7, 8, 18};
// Demand over capacity: only combinations carry the capacity reduction factors.
constexpr int CAPACITY_COLUMNS[] = {24, 25};

// The 25 input flags of the report's source.
const std::array<std::int32_t, N_COLUMN_FLAGS>* source_flags(std::int32_t is_envelope) {
    // The envelope test comes before the range checks, so an envelope report never depends on
    // analysis_index. The result points into the live input tables, and nullptr means no source.
    const std::int32_t index = case_control.analysis_index;
    const bool combination = case_control.combination_index != 0;
    if (is_envelope != 0) return combination ? &combination_envelope.column_flags : &case_envelope.column_flags;
    // An index outside the tables names no analysis: nothing is printed.
    if (combination) {
        // The tables are numbered from 1, so index 0 is refused as well as an index past the last
        // combination.
        if (index < 1 || index > MAX_LOAD_COMBINATIONS) return nullptr;
        return &load_combinations(index).column_flags;
    }
    if (index < 1 || index > MAX_LOAD_CASES) return nullptr;
    return &load_cases(index).column_flags;
}

// Target 4 has no name in HeadingTarget. It shares the summary report with target 1, but
// heading_lead gives it the 7-blank lead and COLHEADWR gives it no stars.
int heading_unit(std::int32_t target) {
    if (target == HEAD_SUMMARY || target == 4) return U_SUMMARY_REPORT;
    if (target == HEAD_CASE_SUMMARY) return U_CASE_SUMMARY;
    return U_RESULTS_REPORT;
}

// Lead of one heading row: the depth column (target 0) or the pile column.
void heading_lead(int unit, std::int32_t target, const std::string& depth_text, const std::string& pile_text) {
    if (target == HEAD_RESULTS) {
        BLANKWR(unit, 2);
        TEXT10WR(unit, depth_text);
    } else if (target == HEAD_SUMMARY || target == HEAD_CASE_SUMMARY) {
        BLANKWR(unit, 3);
        TEXT6WR(unit, pile_text);
    } else {
        BLANKWR(unit, 7);
        TEXT6WR(unit, pile_text);
    }
}

// The caller passes both lead texts and heading_lead picks one by target. Columns count from 1 and
// texts from 0, hence k - 1. A flag of zero or below drops the column without leaving a gap.
void heading_row(int unit, std::int32_t target, const ColumnFlags& flags, const std::string& depth_text,
                 const std::string& pile_text, const std::array<std::string, N_RESULT_COLUMNS>& texts) {
    heading_lead(unit, target, depth_text, pile_text);
    for (int k = 1; k <= RESULT_COLUMNS; ++k)
        if (flags(k) > 0) TEXT10WR(unit, texts[static_cast<std::size_t>(k - 1)]);
    LINEENDWR(unit);
}

}  // namespace

// Starts from the input flags, then only clears, so no later step can turn on a column the input
// left off. With all 25 flags at 1, a 2D load case with axial load variation and no user axial
// curve loses the 12 columns absent in 2D and then 24 and 25, which leaves 11: 1, 2, 5, 6, 9, 12,
// 15, 18, 19, 20 and 22.
void COLFLAGSET(std::int32_t is_envelope, std::int32_t user_axial_curve,
                std::int32_t axial_load_variation, std::int32_t analysis_type,
                ColumnFlags& flags) {
    // Columns 26 to 29 get no input flag and rely on this clearing. It also leaves every flag at 0
    // when source_flags returns nullptr.
    flags.clear();
    if (const auto* src = source_flags(is_envelope))
        for (int k = 1; k <= N_INPUT_COLUMN_FLAGS; ++k) flags(k) = (*src)[static_cast<std::size_t>(k - 1)];
    if (analysis_type == ANALYSIS_2D)
        for (int k : COLUMNS_NOT_IN_2D) flags(k) = 0;
    if (user_axial_curve > 0 || axial_load_variation == 0)
        for (int k : AXIAL_COLUMNS) flags(k) = 0;
    // Applies to envelopes too: an envelope over load cases has combination_index 0 and loses
    // these columns.
    if (case_control.combination_index == 0)
        for (int k : CAPACITY_COLUMNS) flags(k) = 0;
}

void COLHEADWR(std::int32_t /*analysis_type*/, std::int32_t target, const ColumnFlags& flags) {
    const int unit = heading_unit(target);
    const ColumnHeads& h = column_heads;
    LINEENDWR(unit);
    heading_row(unit, target, flags, h.x_title, h.pile_title, h.head_name);
    // Only the first row names the pile column. The blank text of the same width keeps the later
    // rows aligned under it.
    heading_row(unit, target, flags, h.x_title2, h.blank6, h.head_dir);
    heading_row(unit, target, flags, h.x_unit, h.blank6, h.head_unit);
    if (target == HEAD_RESULTS || target == HEAD_SUMMARY || target == HEAD_CASE_SUMMARY) {
        const std::array<std::string, N_RESULT_COLUMNS> stars = [&] {
            std::array<std::string, N_RESULT_COLUMNS> s;
            s.fill(h.stars10);
            return s;
        }();
        heading_row(unit, target, flags, h.stars10, h.stars6, stars);
    }
}

void DISTROWSWR(const ColumnFlags& flags, std::int32_t n_slots, std::int32_t print_every_n,
                std::int32_t /*analysis_type*/, double increment_length, const PileRecord& record) {
    // A record holds at most RECORD_SLOTS slots; a longer pile cannot be in it.
    const int last = std::min<int>(n_slots, RECORD_SLOTS);
    // Capping the step at the head-to-tip distance makes a large interval print the head and the
    // tip. With n_slots 14, an interval of 50 becomes 10 and prints slots 4 and 14, while an
    // interval of 3 prints 4, 7, 10 and 13 and misses the tip.
    const int every = std::min<int>(print_every_n, n_slots - HEAD_SLOT);
    std::string line;
    line.reserve(500);
    int next = HEAD_SLOT;
    for (int i = HEAD_SLOT; i <= last; ++i) {
        if (i != next) continue;
        // With an interval of 0, next stays at the head slot, which the loop has passed, so only
        // the head row is printed.
        next += every;
        line.clear();
        std::int32_t pos = 0;
        BLANKPUT(line, 1, pos);
        // Slot 4 is node 0, so the head row has depth 0.
        REALPUT(line, 12, 4, INTOFT(static_cast<double>(i - HEAD_SLOT) * increment_length), pos);
        for (int k = 1; k <= RESULT_COLUMNS; ++k) {
            if (flags(k) <= 0) continue;
            const double v = record(i, k);
            // Only columns 9 to 23 pass through LBTOKIPS; the others print as stored.
            REALPUT(line, 12, 4, force_column(k) ? LBTOKIPS(v) : v, pos);
        }
        io::write_line(U_RESULTS_REPORT, std::string_view(line).substr(0, static_cast<std::size_t>(pos)));
    }
}

}  // namespace pilecap::reports
