// Pile-top summary tables of a 3D result report.
#include "reports/pile_top_summary.h"

#include <array>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include <omp.h>

#include "model/run_codes.h"
#include "model/case_state.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/run_status_state.h"
#include "model/run_timing.h"
#include "model/unit_labels.h"
#include "reports/pile_results_file.h"
#include "io/file_units.h"
#include "io/record_capture.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "parallel/pile_loop.h"
#include "parallel/thread_count.h"
#include "reports/layers.h"

namespace pilecap::reports {

namespace {

// Heading of a pile-top table: title and column headings on SummaryReport
// and on CaseSummaryFile, and the record of the pile group it reads.
// The unit labels that a heading takes as its items.
enum class TopLabels { Disp, Force, Stress, Disp2D, Force2D };

struct TopLayout {
    const char* summary_title;   // nullptr: none
    const char* case_title;      // nullptr: none
    const char* summary_head;
    const char* case_head;       // nullptr: none (nor extreme rows there)
    TopLabels labels;
    int record;
    int first, last;             // the values printed, 1-based
};

constexpr const char* TOP_HEAD_DISP_GLOBAL =
    "(/,5X,' PILE GROUP  ',' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'DISP. Z,',A2,3X,'ROT. X,',A3,3X,'ROT. Y,',A3,3X,"
    "'ROT. Z,',A3,2X,/,6X,'**********',2X,'***********',2X,'***********',2X,'***********',2X,'***********',2X,"
    "'***********',2X,'***********')";
constexpr const char* CASE_DISP_GLOBAL =
    "(5X,'             ',' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'DISP. Z,',A2,3X,'ROT. X,',A3,3X,'ROT. Y,',A3,3X,"
    "'ROT. Z,',A3,2X,/,6X,'          ',2X,'***********',2X,'***********',2X,'***********',2X,'***********',2X,"
    "'***********',2X,'***********')";
constexpr const char* TOP_HEAD_FORCE_GLOBAL =
    "(/,5X,' PILE GROUP  ',' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'FOR. Z,',A3,1X,'MOM X,',A3,A1,A2,1X,'MOM Y,',A3,A1,"
    "A2,1X,'MOM Z,',A3,A1,A2,/,6X,'**********',2X,'***********',2X,'***********',2X,'***********',2X,"
    "'***********',2X,'***********',2X,'***********')";
constexpr const char* CASE_FORCE_GLOBAL =
    "(5X,'             ',' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'FOR. Z,',A3,1X,'MOM X,',A3,A1,A2,1X,'MOM Y,',A3,A1,"
    "A2,1X,'MOM Z,',A3,A1,A2,/,6X,'          ',2X,'***********',2X,'***********',2X,'***********',2X,"
    "'***********',2X,'***********',2X,'***********')";
constexpr const char* TOP_HEAD_DISP_LOCAL =
    "(/,5X,' PILE GROUP  ',' DISP. x,',A2,3X,'DISP. y,',A2,3X,'DISP. z,',A2,3X,'ROT. x,',A3,3X,'ROT. y,',A3,3X,"
    "'ROT. z,',A3,2X,/,6X,'**********',2X,'***********',2X,'***********',2X,'***********',2X,'***********',2X,"
    "'***********',2X,'***********')";
constexpr const char* CASE_DISP_LOCAL =
    "(5X,'             ',' DISP. x,',A2,3X,'DISP. y,',A2,3X,'DISP. z,',A2,3X,'ROT. x,',A3,3X,'ROT. y,',A3,3X,"
    "'ROT. z,',A3,2X,/,6X,'          ',2X,'***********',2X,'***********',2X,'***********',2X,'***********',2X,"
    "'***********',2X,'***********')";
constexpr const char* TOP_HEAD_FORCE_LOCAL =
    "(/,5X,' PILE GROUP ','  AXIAL,',A3,4X,'LAT. y,',A3,3X,'LAT. z,',A3,1X,'MOM x,',A3,A1,A2,1X,'MOM y,',A3,A1,"
    "A2,1X,'MOM z,',A3,A1,A2,/,6X,'**********',2X,'***********',2X,'***********',2X,'***********',2X,"
    "'***********',2X,'***********',2X,'***********')";
constexpr const char* CASE_FORCE_LOCAL =
    "(5X,'            ','  AXIAL,',A3,4X,'LAT. y,',A3,3X,'LAT. z,',A3,1X,'MOM x,',A3,A1,A2,1X,'MOM y,',A3,A1,"
    "A2,1X,'MOM z,',A3,A1,A2,/,6X,'          ',2X,'***********',2X,'***********',2X,'***********',2X,"
    "'***********',2X,'***********',2X,'***********')";
constexpr const char* TOP_HEAD_STRESS =
    "(/,5X,' PILE GROUP ',2X,'STRESS,',A3,A1,A2,A2,A1,/,6X,'**********',2X,'****************')";

constexpr const char* SUMMARY_TITLE_DISP = "(7X,'* PILE TOP DISPLACEMENTS *')";
constexpr const char* SUMMARY_TITLE_FORCE = "(/,7X,'* PILE TOP REACTIONS *')";

constexpr const char* CASE_TITLE_DISP_GLOBAL = "(/,7X,'* PILE TOP DISPLACEMENTS, GLOBAL *')";
constexpr const char* CASE_TITLE_FORCE_GLOBAL = "(/,7X,'* PILE TOP REACTIONS, GLOBAL *')";
constexpr const char* CASE_TITLE_DISP_LOCAL = "(/,7X,'* PILE TOP DISPLACEMENTS, LOCAL *')";
constexpr const char* CASE_TITLE_FORCE_LOCAL = "(/,7X,'* PILE TOP REACTIONS, LOCAL *')";

constexpr TopLayout LAYOUT_DISP_GLOBAL{SUMMARY_TITLE_DISP, CASE_TITLE_DISP_GLOBAL, TOP_HEAD_DISP_GLOBAL,
                                       CASE_DISP_GLOBAL, TopLabels::Disp, 1, 1, 6};
constexpr TopLayout LAYOUT_FORCE_GLOBAL{SUMMARY_TITLE_FORCE, CASE_TITLE_FORCE_GLOBAL, TOP_HEAD_FORCE_GLOBAL,
                                        CASE_FORCE_GLOBAL, TopLabels::Force, 2, 1, 6};
constexpr TopLayout LAYOUT_DISP_LOCAL{SUMMARY_TITLE_DISP, CASE_TITLE_DISP_LOCAL, TOP_HEAD_DISP_LOCAL,
                                      CASE_DISP_LOCAL, TopLabels::Disp, 3, 1, 6};
constexpr TopLayout LAYOUT_FORCE_LOCAL{SUMMARY_TITLE_FORCE, CASE_TITLE_FORCE_LOCAL, TOP_HEAD_FORCE_LOCAL,
                                       CASE_FORCE_LOCAL, TopLabels::Force, 4, 1, 6};
constexpr TopLayout LAYOUT_STRESS{nullptr, nullptr, TOP_HEAD_STRESS, nullptr, TopLabels::Stress, 4, 7, 7};

// The 2D tables: three displacements, or two forces, the moment and the stress.
constexpr TopLayout LAYOUT_DISP_GLOBAL_2D{
    SUMMARY_TITLE_DISP, CASE_TITLE_DISP_GLOBAL,
    "(/,6X,' PILE GROUP ',' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'ROT. Z,',A3,2X,"
    "/,7X,'**********',2X,'***********',2X,'***********',2X,'***********')",
    "(6X,'            ',' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'ROT. Z,',A3,2X,"
    "/,7X,'          ',2X,'***********',2X,'***********',2X,'***********')",
    TopLabels::Disp2D, 1, 1, 3};
constexpr TopLayout LAYOUT_FORCE_GLOBAL_2D{
    SUMMARY_TITLE_FORCE, CASE_TITLE_FORCE_GLOBAL,
    "(/,6X,' PILE GROUP ',' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'MOM Z,',A3,A1,A2,2X,'STRESS,',A3,A1,A2,A2,A1,"
    "/,7X,'**********',2X,'***********',2X,'***********',2X,'************',2X,'****************')",
    "(6X,'            ',' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'MOM Z,',A3,A1,A2,2X,'STRESS,',A3,A1,A2,A2,A1,"
    "/,7X,'          ',2X,'***********',2X,'***********',2X,'************',2X,'****************')",
    TopLabels::Force2D, 2, 1, 4};
constexpr TopLayout LAYOUT_DISP_LOCAL_2D{
    SUMMARY_TITLE_DISP, CASE_TITLE_DISP_LOCAL,
    "(/,6X,' PILE GROUP ',' DISP. x,',A2,3X,'DISP. y,',A2,3X,'ROT. z,',A3,2X,"
    "/,7X,'**********',2X,'***********',2X,'***********',2X,'***********')",
    "(6X,'            ',' DISP. x,',A2,3X,'DISP. y,',A2,3X,'ROT. z,',A3,2X,"
    "/,7X,'          ',2X,'***********',2X,'***********',2X,'***********')",
    TopLabels::Disp2D, 3, 1, 3};
constexpr TopLayout LAYOUT_FORCE_LOCAL_2D{
    SUMMARY_TITLE_FORCE, CASE_TITLE_FORCE_LOCAL,
    "(/,6X,' PILE GROUP ','  AXIAL,',A3,3X,'LAT. y,',A3,3X,'MOM z,',A3,A1,A2,2X,'STRESS,',A3,A1,A2,A2,A1,"
    "/,7X,'**********',2X,'***********',2X,'***********',2X,'************',2X,'****************')",
    "(6X,'            ','  AXIAL,',A3,3X,'LAT. y,',A3,3X,'MOM z,',A3,A1,A2,2X,'STRESS,',A3,A1,A2,A2,A1,"
    "/,7X,'          ',2X,'***********',2X,'***********',2X,'************',2X,'****************')",
    TopLabels::Force2D, 4, 1, 4};

const TopLayout& top_layout(std::int32_t axes, std::int32_t quantity, bool two_d) {
    if (two_d) {
        if (axes == AXES_GLOBAL) return quantity == 1 ? LAYOUT_DISP_GLOBAL_2D : LAYOUT_FORCE_GLOBAL_2D;
        return quantity == 1 ? LAYOUT_DISP_LOCAL_2D : LAYOUT_FORCE_LOCAL_2D;
    }
    if (axes == AXES_GLOBAL) return quantity == 1 ? LAYOUT_DISP_GLOBAL : LAYOUT_FORCE_GLOBAL;
    if (quantity == 1) return LAYOUT_DISP_LOCAL;
    return quantity == 2 ? LAYOUT_FORCE_LOCAL : LAYOUT_STRESS;
}

// The rows of a pile-top table: blanks before and after the pile number,
// then per value REALWR width/4 and blanks; the record after the rows; the
// pile that holds an extreme before the first pile is read.
struct TopRows {
    int lead, after_pile, width, gap;
    const char* end;
    std::int32_t no_pile;
};

constexpr TopRows ROWS_3D{5, 5, 13, 0, "(5X,I6,6X,6(E11.4,2X))", 0};
constexpr TopRows ROWS_2D{7, 6, 11, 2, "()", 1};

// The column headings of a pile-top table with its unit labels.
void top_heading(int unit, const char* fmt, TopLabels labels) {
    const UnitLabels& u = unit_labels;
    switch (labels) {
        case TopLabels::Stress:
            io::write(unit, fmt, {u.unit_force, u.sym_slash, u.unit_disp, u.sym_pow, u.sym_2});
            break;
        case TopLabels::Force:
            io::write(unit, fmt, {u.unit_force, u.unit_force, u.unit_force, u.unit_force, u.sym_dash, u.unit_disp,
                                  u.unit_force, u.sym_dash, u.unit_disp, u.unit_force, u.sym_dash, u.unit_disp});
            break;
        case TopLabels::Disp:
            io::write(unit, fmt, {u.unit_disp, u.unit_disp, u.unit_disp, u.unit_rad, u.unit_rad, u.unit_rad});
            break;
        case TopLabels::Disp2D: io::write(unit, fmt, {u.unit_disp, u.unit_disp, u.unit_rad}); break;
        case TopLabels::Force2D:
            io::write(unit, fmt,
                      {u.unit_force, u.unit_force, u.unit_force, u.sym_dash, u.unit_disp, u.unit_force, u.sym_slash,
                       u.unit_disp, u.sym_pow, u.sym_2});
            break;
    }
}

void read_failed(const std::string& message, std::int32_t& status) {
    status = ST_WORK_FILE;
    add_status_detail(message);
}

// One table of a report: the axes (global, pile, along the piles) and the
// quantity, as the axes and quantity arguments of TOPTABLE.
struct SummaryTable {
    std::int32_t axes, quantity;
};

// What a table's rows and extremes are written with.
struct TableContext {
    std::int32_t analysis_type;
    const ColumnFlags& flags;
    bool two_d() const { return analysis_type == ANALYSIS_2D; }
};

// The running extremes of a table over the piles taken so far.
struct TableExtremes {
    std::array<double, RESULT_COLUMNS> min{}, max{};
    std::array<std::int32_t, RESULT_COLUMNS> pile_min{}, pile_max{};
};

const TopLayout& layout_of(const SummaryTable& s, const TableContext& c) {
    return top_layout(s.axes, s.quantity, c.two_d());
}

// Values of a pile that enter the table's extremes.
int extreme_count(const SummaryTable& s, const TableContext& c) {
    return s.axes == AXES_ALONG ? RESULT_COLUMNS : layout_of(s, c).last;
}

// Heading of a group of tables in the same axes.
void section_heading(std::int32_t axes) {
    if (axes == AXES_GLOBAL)
        io::write(U_SUMMARY_REPORT,
                  "(/,/,7X,'THE GLOBAL STRUCTURAL COORDINATE SYSTEM',/,7X,"
                  "'---------------------------------------',/)");
    else if (axes == AXES_LOCAL)
        io::write(U_SUMMARY_REPORT,
                  "(/,/,7X,'THE PILE COORDINATE SYSTEM (LOCAL AXES)',/,7X,"
                  "'---------------------------------------',/)");
    else
        for (int unit : {U_SUMMARY_REPORT, U_CASE_SUMMARY})
            io::write(unit, "(/,7X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')");
}

// Title and column headings of a table, and its extremes before the first
// pile: a pile-top table names pile 0 in 3D and pile 1 in 2D until then.
void table_start(const SummaryTable& s, const TableContext& c, TableExtremes& e) {
    e = TableExtremes{};
    if (s.axes == AXES_ALONG) {
        const bool minima = s.quantity == 1;
        io::write(U_SUMMARY_REPORT, minima ? "(/,7X,'* MINIMUM VALUES AND LOCATIONS *')"
                                           : "(/,7X,'* MAXIMUM VALUES AND LOCATIONS *')");
        COLHEADWR(c.analysis_type, HEAD_SUMMARY, c.flags);
        if (minima) COLHEADWR(c.analysis_type, HEAD_CASE_SUMMARY, c.flags);
        return;
    }
    const TopLayout& t = layout_of(s, c);
    if (t.summary_title) io::write(U_SUMMARY_REPORT, t.summary_title);
    if (t.case_title) io::write(U_CASE_SUMMARY, t.case_title);
    top_heading(U_SUMMARY_REPORT, t.summary_head, t.labels);
    if (t.case_head) top_heading(U_CASE_SUMMARY, t.case_head, t.labels);
    const std::int32_t no_pile = c.two_d() ? ROWS_2D.no_pile : ROWS_3D.no_pile;
    e.pile_min.fill(no_pile);
    e.pile_max.fill(no_pile);
}

// The row of a pile-top table for the pile the reader stands at; v takes
// the values that enter the extremes.
void top_row(const TopLayout& t, const TopRows& r, PileResultsReader& reader, double* v) {
    std::int32_t pile = 0;
    reader.read_top(t.record, pile, t.last, v);
    if (!reader.ok()) return;
    BLANKWR(U_SUMMARY_REPORT, r.lead);
    INTWR(U_SUMMARY_REPORT, 6, pile);
    BLANKWR(U_SUMMARY_REPORT, r.after_pile);
    for (int k = t.first; k <= t.last; ++k) {
        REALWR(U_SUMMARY_REPORT, r.width, 4, v[k - 1]);
        if (r.gap > 0) BLANKWR(U_SUMMARY_REPORT, r.gap);
    }
    LINEENDWR(U_SUMMARY_REPORT);
}

// The two rows of a table along the piles (quantity 1 minima, 2 maxima):
// the pile's extremes of the flagged columns, then their depths.
void along_row(std::int32_t quantity, const ColumnFlags& flags, PileResultsReader& reader, double* v) {
    const int record = quantity == 1 ? 5 : 7;
    std::int32_t pile = 0;
    reader.read_extremes(record, pile, v);
    if (!reader.ok()) return;
    BLANKWR(U_SUMMARY_REPORT, 1);
    INTWR(U_SUMMARY_REPORT, 8, pile);
    BLANKWR(U_SUMMARY_REPORT, 1);
    for (int k = 1; k <= RESULT_COLUMNS; ++k)
        if (flags(k) > 0) REALWR(U_SUMMARY_REPORT, 12, 4, v[k - 1]);
    LINEENDWR(U_SUMMARY_REPORT);
    std::array<double, RESULT_COLUMNS> depth{};
    std::string label;
    reader.read_depths(record + 1, label, depth.data());
    if (!reader.ok()) return;
    io::write(U_SUMMARY_REPORT, "(5X,A5,\\)", {label});
    for (int k = 1; k <= RESULT_COLUMNS; ++k)
        if (flags(k) > 0) REALWR(U_SUMMARY_REPORT, 12, 4, depth[static_cast<std::size_t>(k - 1)]);
    LINEENDWR(U_SUMMARY_REPORT);
}

// The rows of a table for one pile, up to the first record that cannot be read.
void table_row(const SummaryTable& s, const TableContext& c, PileResultsReader& reader, double* v) {
    if (s.axes == AXES_ALONG)
        along_row(s.quantity, c.flags, reader, v);
    else
        top_row(layout_of(s, c), c.two_d() ? ROWS_2D : ROWS_3D, reader, v);
}

// What follows the rows of a table: the record after them and the extreme
// rows (of a table along the piles, the minima or the maxima alone, on both
// files).
void table_end(const SummaryTable& s, const TableContext& c, const TableExtremes& e) {
    if (s.axes == AXES_ALONG) {
        io::write(U_SUMMARY_REPORT, "(5X,I6,6X,6(E11.4,2X))");
        const bool minima = s.quantity == 1;
        const char* label_row = minima ? "(6X,'Min.',\\)" : "(6X,'Max.',\\)";
        const double* extreme = minima ? e.min.data() : e.max.data();
        const std::int32_t* piles = minima ? e.pile_min.data() : e.pile_max.data();
        for (int unit : {U_SUMMARY_REPORT, U_CASE_SUMMARY})
            along_extreme_rows(unit, label_row, "(3X,'Pile N.  ',\\)", c.flags, extreme, piles);
        return;
    }
    const TopLayout& t = layout_of(s, c);
    io::write(U_SUMMARY_REPORT, c.two_d() ? ROWS_2D.end : ROWS_3D.end);
    top_extreme_rows(U_SUMMARY_REPORT, c.analysis_type, t.first, t.last, e.pile_min.data(), e.pile_max.data(),
                     e.min.data(), e.max.data());
    if (t.case_head)
        top_extreme_rows(U_CASE_SUMMARY, c.analysis_type, t.first, t.last, e.pile_min.data(), e.pile_max.data(),
                         e.min.data(), e.max.data());
}

// Rows prepared at once, counted over (table, pile) pairs (the captured rows
// of one pair take up to a few kilobytes). The other threads prepare a chunk
// while the calling thread writes the one before, so the writing overlaps the
// preparing; the two chunks in hand stay small enough to be written back
// from the cache, and the memory stays the same for any number of piles.
constexpr std::int32_t ROW_CHUNK = 128;

// What the rows of one pile of one table leave for the calling thread: their
// records, the values that enter the extremes, and the failure of a read.
struct PileRows {
    io::CapturedRecords text;
    std::array<double, RESULT_COLUMNS> v{};
    std::string failure;  // the reader's message; empty when all was read
    std::exception_ptr raised;
};

// The slots of the rows, kept from one report to the next: a slot's
// captured rows keep the room they grew to, rather than every report
// allocating its slots and their text afresh (and bringing fresh pages into
// memory on the calling thread and the threads that fill them). Emptied
// before each pass, so nothing of an earlier report is written again.
std::vector<PileRows>& row_slots(std::size_t n) {
    static std::vector<PileRows> slots;
    if (slots.size() < n) slots.resize(n);
    for (PileRows& r : slots) io::discard(r.text);
    return slots;
}

// Prepares the rows of one pile of one table into its slot, with a reader
// standing at the pile's group; keeps the reader's failure and what the
// rows raise (nothing may leave the parallel region).
void prepare_rows(const PileResultsLines& lines, const SummaryTable& s, const TableContext& c, std::int32_t pile,
                  PileRows& r) {
    r.failure.clear();
    r.raised = nullptr;
    try {
        io::CaptureScope capture(r.text);
        PileResultsReader reader(lines, pile);
        table_row(s, c, reader, r.v.data());
        if (!reader.ok()) r.failure = reader.message();
    } catch (...) {
        r.raised = std::current_exception();
    }
}

// The tables in order over piles 1..n_piles, each under its section heading
// when `sections` (a heading before the first table of each group of axes).
// The rows of every pile of every table are prepared in one parallel pass,
// table by table and pile by pile, and written in that order on the calling
// thread, each table between its headings and its extreme rows, the
// extremes followed in pile order. The first pile whose records cannot be
// read ends its table after the rows it wrote, sets the status, and no
// later table is written, as one reader going through the file table by
// table would leave them.
void write_tables(const PileResultsLines& lines, std::span<const SummaryTable> tables, bool sections,
                  std::int32_t n_piles, const TableContext& c, std::int32_t& status) {
    if (tables.empty()) return;
    TableExtremes e;
    auto start = [&](std::size_t t) {
        if (sections && (t == 0 || tables[t - 1].axes != tables[t].axes)) section_heading(tables[t].axes);
        table_start(tables[t], c, e);
    };
    if (const PileResultsReader first(lines, 1); !first.ok()) {
        start(0);
        read_failed(first.message(), status);
        return;
    }
    const std::int32_t threads = parallel::machine_thread_count(case_control.n_threads, n_piles, 0);
    record_threads(threads);
    if (n_piles <= 0) {
        for (std::size_t t = 0; t < tables.size(); ++t) {
            start(t);
            table_end(tables[t], c, e);
        }
        return;
    }
    // Item m (1-based) is pile (m - 1) % n_piles + 1 of table (m - 1) / n_piles.
    auto table_of = [&](std::int32_t m) { return static_cast<std::size_t>((m - 1) / n_piles); };
    auto pile_of = [&](std::int32_t m) { return (m - 1) % n_piles + 1; };
    const auto n_items = static_cast<std::int32_t>(tables.size()) * n_piles;
    std::vector<PileRows>& slots = row_slots(static_cast<std::size_t>(parallel::chunk_slots(n_items, ROW_CHUNK)));
    auto prepare = [&](std::int32_t m, std::int32_t k) {
        prepare_rows(lines, tables[table_of(m)], c, pile_of(m), slots[static_cast<std::size_t>(k)]);
    };
    std::string failure;
    auto emit = [&](std::int32_t m, std::int32_t k) {
        const std::size_t t = table_of(m);
        const std::int32_t i = pile_of(m);
        if (i == 1) start(t);
        PileRows& r = slots[static_cast<std::size_t>(k)];
        io::replay(r.text);
        if (r.raised) std::rethrow_exception(r.raised);
        if (!r.failure.empty()) {
            failure = r.failure;
            return false;
        }
        PILEMINMAX(i, extreme_count(tables[t], c), e.pile_min.data(), e.pile_max.data(), r.v.data(), e.min.data(),
                   e.max.data());
        if (i == n_piles) table_end(tables[t], c, e);
        return true;
    };
    parallel::chunks_in_order(n_items, ROW_CHUNK, threads, prepare, emit);
    if (!failure.empty()) read_failed(failure, status);
}

// The extreme rows of a pile-top table: labels, the blanks before the
// values and after each, the value width, the pile row.
struct ExtremeRows {
    const char* min_label;
    const char* max_label;
    int lead, width, gap;
    const char* piles;
};

constexpr ExtremeRows EXTREMES_3D{"(5X,'  MINIMUM  ',\\)", "(5X,'  MAXIMUM  ',\\)", 0, 13, 0,
                                  "(5X,'  Pile N. ',4X,6(I6,7X),I7)"};
constexpr ExtremeRows EXTREMES_2D{"(7X,'  MINIMUM ',\\)", "(7X,'  MAXIMUM ',\\)", 2, 11, 2,
                                  "(7X,'  Pile G. ',2X,6(I6,7X),I8)"};

}  // namespace

void top_extreme_rows(int unit, std::int32_t analysis_type, int first, int last, const std::int32_t* pile_min,
                      const std::int32_t* pile_max, const double* min, const double* max) {
    const ExtremeRows& e = analysis_type == ANALYSIS_2D ? EXTREMES_2D : EXTREMES_3D;
    auto rows = [&](const char* label, const double* v, const std::int32_t* piles) {
        io::write(unit, label);
        if (e.lead > 0) BLANKWR(unit, e.lead);
        for (int k = first; k <= last; ++k) {
            REALWR(unit, e.width, 4, v[k - 1]);
            if (e.gap > 0) BLANKWR(unit, e.gap);
        }
        LINEENDWR(unit);
        std::vector<io::Item> items;
        for (int k = first; k <= last; ++k) items.emplace_back(piles[k - 1]);
        io::write(unit, e.piles, std::span<const io::Item>(items));
    };
    rows(e.min_label, min, pile_min);
    rows(e.max_label, max, pile_max);
}

void along_extreme_rows(int unit, const char* label, const char* pile_label, const ColumnFlags& flags,
                        const double* v, const std::int32_t* piles) {
    io::write(unit, label);
    for (int k = 1; k <= RESULT_COLUMNS; ++k)
        if (flags(k) > 0) REALWR(unit, 12, 4, v[k - 1]);
    LINEENDWR(unit);
    io::write(unit, pile_label);
    for (int k = 1; k <= RESULT_COLUMNS; ++k) {
        if (flags(k) <= 0) continue;
        INTWR(unit, 6, piles[k - 1]);
        BLANKWR(unit, 6);
    }
    LINEENDWR(unit);
}


void PILEMINMAX(std::int32_t pile, std::int32_t n, std::int32_t* pile_of_min,
                std::int32_t* pile_of_max, const double* values, double* minimum, double* maximum) {
    if (n < 1) return;
    if (pile == 1) {
        for (int k = 0; k < n; ++k) {
            minimum[k] = maximum[k] = values[k];
            pile_of_min[k] = pile_of_max[k] = 1;
        }
    }
    for (int k = 0; k < n; ++k) {
        if (values[k] > maximum[k]) {
            maximum[k] = values[k];
            pile_of_max[k] = pile;
        }
        if (minimum[k] > values[k]) {
            minimum[k] = values[k];
            pile_of_min[k] = pile;
        }
    }
}

void PILEMINMAXV(std::int32_t pile, std::int32_t n, std::int32_t* pile_min, std::int32_t* pile_max,
                 const double* values, double* min, double* max, const double* second, double* second_min,
                 double* second_max) {
    if (pile == 1) {
        for (int k = 0; k < n; ++k) {
            min[k] = max[k] = values[k];
            pile_min[k] = pile_max[k] = 1;
            second_min[k] = second_max[k] = second[k];
        }
        return;
    }
    for (int k = 0; k < n; ++k) {
        if (min[k] > values[k]) {
            min[k] = values[k];
            pile_min[k] = pile;
            second_min[k] = second[k];
        }
        if (values[k] > max[k]) {
            max[k] = values[k];
            pile_max[k] = pile;
            second_max[k] = second[k];
        }
    }
}

void TOPTABLE(std::int32_t axes, std::int32_t quantity, std::int32_t n_piles, std::int32_t analysis_type,
              const ColumnFlags& flags, std::int32_t& status) {
    const PileResultsLines lines;
    const std::array<SummaryTable, 1> table{{{axes, quantity}}};
    write_tables(lines, table, false, n_piles, {analysis_type, flags}, status);
}

void TOPTABLES(std::int32_t n_piles, std::int32_t analysis_type, const ColumnFlags& flags, std::int32_t& status) {
    // A 2D report has no stress table: its reaction tables carry the stress.
    constexpr std::array<SummaryTable, 7> tables_3d{
        {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 1}, {3, 2}}};
    constexpr std::array<SummaryTable, 6> tables_2d{{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}};
    // The work file is read once for all the tables.
    const PileResultsLines lines;
    if (status != ST_OK) return;
    const TableContext context{analysis_type, flags};
    if (analysis_type == ANALYSIS_2D)
        write_tables(lines, tables_2d, true, n_piles, context, status);
    else
        write_tables(lines, tables_3d, true, n_piles, context, status);
}

}  // namespace pilecap::reports
