// Tables of the pile cap: TABLE L of an analysis point and of an envelope,
// the passive resistance of an embedded cap and the group-reduction factors.
// The 2D and the 3D tables are one writer over a table of two layouts.
#include "reports/cap_tables.h"

#include <string>
#include <string_view>
#include <vector>

#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/node_tables.h"
#include "model/input_foundation.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "reports/layers.h"

namespace pilecap::reports {

namespace {

// The unit labels and markers that a heading takes as its items.
enum class Label : std::uint8_t { Force4, Force, Dash, Disp, Rad, LoadMark, DispMark };

// One item of a heading; mark: the component whose marker it is.
struct Slot {
    Label label;
    // Zero-based index into the marker string of the load or displacement components;
    // heading_items uses it for the two marker labels alone.
    int mark = 0;
};

// A heading over three values, values first..first+2 of its vector. plain
// is the heading without markers (origin block, unmarked point block),
// marked the one with a marker after every unit.
struct HeadRow {
    // Both formats are fed from the same slots. The plain one needs one A field for each unit
    // label, the marked one a further A1 for each marker slot: three and six items for the first
    // 3D load row.
    const char* plain;
    const char* marked;
    std::span<const Slot> slots;
    // Zero-based: the 3D moment and rotation rows start at 3 and so print values 3 to 5.
    int first;
};

// A value line: blanks, then REALWR width/digits per value.
struct ValueStyle {
    // A line is blanks + 3 * width columns wide: 5 + 57 = 62 for the 3D style {5, 19, 5}, 10 + 54
    // = 64 for the 2D style {10, 18, 5}.
    int blanks, width, digits;
};

// Everything in which the 2D and 3D cap tables differ, so that the writers need few branches of
// their own. Both layouts are initialised by position, and several neighbouring fields are plain
// format strings: a field inserted or swapped here without the same change in both layouts can
// still compile and print the wrong heading.
struct CapLayout {
    std::span<const HeadRow> load_rows;
    std::span<const HeadRow> disp_rows;
    // Separate from disp_rows because of the 2D spacing; the 3D layout names the same rows in both
    // fields.
    std::span<const HeadRow> envelope_disp_rows;
    ValueStyle values;             // origin and point blocks
    // Takes one length label per coordinate, so its A fields must number n_coords.
    const char* coord_head;        // point block, its coordinates
    int n_coords;
    const char* iteration_line;    // results report
    // Null in 2D, where write_table_l then puts no TABLE L title on the case summary.
    const char* case_table_head;   // case summary, or none
    const char* case_load_head;
    std::span<const Slot> case_load_slots;
    const char* case_disp_head;
    std::span<const Slot> case_disp_slots;
    // Takes a force label for each horizontal force, then the labels of the lever and of the
    // width: three items in 2D, four in 3D.
    const char* passive_head;
    // Ends with the closing quote of a literal that reduction_factor_table opens, so the text must
    // keep that single quote at its end.
    const char* reduction_groups;  // wording of the reduction-factor heading
};

// The slots stand in the order of the A fields of the heading. Force4 goes with an A4 field and
// Force with an A3 field, so the two are not interchangeable.
constexpr Slot LOAD_3D[] = {{Label::Force4}, {Label::LoadMark, 0}, {Label::Force4}, {Label::LoadMark, 1},
                            {Label::Force4}, {Label::LoadMark, 2}};
// A moment unit is put together from three labels, force, dash and length, which fill A3,A1,A2;
// the marker comes after the whole unit. The marks 3 to 5 continue the component count of LOAD_3D.
constexpr Slot MOMENT_3D[] = {{Label::Force}, {Label::Dash}, {Label::Disp}, {Label::LoadMark, 3},
                              {Label::Force}, {Label::Dash}, {Label::Disp}, {Label::LoadMark, 4},
                              {Label::Force}, {Label::Dash}, {Label::Disp}, {Label::LoadMark, 5}};
constexpr Slot DISP_3D[] = {{Label::Disp}, {Label::DispMark, 0}, {Label::Disp}, {Label::DispMark, 1},
                            {Label::Disp}, {Label::DispMark, 2}};
constexpr Slot ROTATION_3D[] = {{Label::Rad}, {Label::DispMark, 3}, {Label::Rad}, {Label::DispMark, 4},
                                {Label::Rad}, {Label::DispMark, 5}};
// One row holds all three 2D components, so the third slot group switches to the composed moment
// unit and its marker is component 2.
constexpr Slot LOAD_2D[] = {{Label::Force4}, {Label::LoadMark, 0}, {Label::Force4}, {Label::LoadMark, 1},
                            {Label::Force},  {Label::Dash},        {Label::Disp},   {Label::LoadMark, 2}};
// The third component is the rotation, hence the angle label beside two length labels.
constexpr Slot DISP_2D[] = {{Label::Disp}, {Label::DispMark, 0}, {Label::Disp}, {Label::DispMark, 1},
                            {Label::Rad}, {Label::DispMark, 2}};

// Each marked format takes the marker's column out of the gap that follows it: A4,4X becomes
// A4,A1,3X. Marked and plain headings therefore keep the same columns over the values, and a
// change of spacing has to be made in both.
constexpr HeadRow LOAD_ROWS_3D[] = {
    {"(/,/,11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)",
     "(/,/,11X,'VERT. LOAD,',A4,A1,3X,'HOR. LOAD Y,',A4,A1,2X,'HOR. LOAD Z,',A4,A1)", LOAD_3D, 0},
    {"(/,10X,'MOMENT X ,',A3,A1,A2,4X,'MOMENT Y,',A3,A1,A2,4X,'MOMENT Z,',A3,A1,A2)",
     "(/,10X,'MOMENT X ,',A3,A1,A2,A1,3X,'MOMENT Y,',A3,A1,A2,A1,3X,'MOMENT Z,',A3,A1,A2,A1)", MOMENT_3D, 3}};
constexpr HeadRow DISP_ROWS_3D[] = {
    {"(/,/,10X,'  VERTICAL ,',A2,6X,'HORIZONTAL Y,',A2,5X,'HORIZONTAL Z,',A2)",
     "(/,/,10X,'  VERTICAL ,',A2,A1,5X,'HORIZONTAL Y,',A2,A1,4X,'HORIZONTAL Z,',A2,A1)", DISP_3D, 0},
    {"(/,10X,'ANGLE ROT. X,',A3,4X,'ANGLE ROT. Y,',A3,4X,'ANGLE ROT. Z,',A3)",
     "(/,10X,'ANGLE ROT. X,',A3,A1,3X,'ANGLE ROT. Y,',A3,A1,3X,'ANGLE ROT. Z,',A3,A1)", ROTATION_3D, 3}};
constexpr HeadRow LOAD_ROWS_2D[] = {{"(/,13X,'VERT. LOAD,',A4,4X,'HORI. LOAD,',A4,4X,'MOMENT,',A3,A1,A2)",
                                     "(/,13X,'VERT. LOAD,',A4,A1,3X,'HORI. LOAD,',A4,A1,3X,'MOMENT,',A3,A1,A2,A1)",
                                     LOAD_2D, 0}};
constexpr HeadRow DISP_ROWS_2D[] = {{"(/,16X,'VERTICAL,',A2,6X,'HORIZONTAL,',A2,5X,'ROTATION,',A3)",
                                     "(/,16X,'VERTICAL,',A2,A1,5X,'HORIZONTAL,',A2,A1,4X,'ROTATION,',A3,A1)",
                                     DISP_2D, 0}};
// The envelope's 2D displacement heading puts one blank less before the rotation.
constexpr HeadRow ENVELOPE_DISP_ROWS_2D[] = {
    {"(/,16X,'VERTICAL,',A2,6X,'HORIZONTAL,',A2,4X,'ROTATION,',A3)", nullptr, DISP_2D, 0}};

// Twelve items for one line of six components: three forces with one label each, then three
// moments with three labels each. No markers appear in the case summary.
constexpr Slot CASE_LOAD_3D[] = {{Label::Force}, {Label::Force}, {Label::Force}, {Label::Force},
                                 {Label::Dash},  {Label::Disp},  {Label::Force}, {Label::Dash},
                                 {Label::Disp},  {Label::Force}, {Label::Dash},  {Label::Disp}};
constexpr Slot CASE_DISP_3D[] = {{Label::Disp}, {Label::Disp}, {Label::Disp},
                                 {Label::Rad},  {Label::Rad},  {Label::Rad}};
constexpr Slot CASE_LOAD_2D[] = {{Label::Force}, {Label::Force}, {Label::Force}, {Label::Dash}, {Label::Disp}};
constexpr Slot CASE_DISP_2D[] = {{Label::Disp}, {Label::Disp}, {Label::Rad}};

// Values follow the field order of CapLayout. In the case headings each cell before the last is 15
// columns wide, as 3 + 7 + 3 + 2 for LOAD X, to match the 15-column values of case_values.
constexpr CapLayout LAYOUT_3D{
    LOAD_ROWS_3D,
    DISP_ROWS_3D,
    DISP_ROWS_3D,
    {5, 19, 5},
    "(/,/,10X,'  COORD. X ,',A2,6X,'   COORD. Y ,',A2,5X,'   COORD. Z ,',A2)",
    3,
    "(/,/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4)",
    "(/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')",
    "(8X,3X,'LOAD X,',A3,2X,3X,'LOAD Y,',A3,2X,3X,'LOAD Z,',A3,2X,1X,' MOM X,',A3,A1,A2,1X,1X,' MOM Y,',"
    "A3,A1,A2,1X,1X,' MOM Z,',A3,A1,A2)",
    CASE_LOAD_3D,
    "(8X,4X,'DISP X,',A2,2X,4X,'DISP Y,',A2,2X,4X,'DISP Z,',A2,2X,3X,' ROT X,',A3,2X,3X,' ROT Y,',A3,2X,"
    "3X,' ROT Z,',A3)",
    CASE_DISP_3D,
    "(/,5X,8X,'HOR. LOAD Y,',A3,4X,'HOR. LOAD Z,',A3,6X,'POSITION,',A3,6X,'EQ. DIAM,',A3)",
    "GROUPS, COMBINED Y AND Z DIRECTIONS'"};

// The nullptr stands in the place of case_table_head; the string before it is the iteration line,
// with a three-digit count here against four in 3D.
constexpr CapLayout LAYOUT_2D{
    LOAD_ROWS_2D,
    DISP_ROWS_2D,
    ENVELOPE_DISP_ROWS_2D,
    {10, 18, 5},
    "(/,/,10X,'  COORD. X ,',A2,6X,'   COORD. Y ,',A2)",
    2,
    "(/,/,10X,'NUMBER OF ITERATIONS = ',I3)",
    nullptr,
    "(8X,3X,'LOAD X,',A3,2X,3X,'LOAD Y,',A3,2X,1X,' MOM Z,',A3,A1,A2)",
    CASE_LOAD_2D,
    "(8X,4X,'DISP X,',A2,2X,4X,'DISP Y,',A2,2X,3X,' ROT Z,',A3)",
    CASE_DISP_2D,
    "(/,5X,9X,'HORI. LOAD,',A3,6X,'POSITION,',A3,6X,'EQ. DIAM,',A3)",
    "GROUPS'"};

// The layout of n values per vector: 3 in 2D, else 3D.
const CapLayout& layout_of(std::size_t n) { return n == 3 ? LAYOUT_2D : LAYOUT_3D; }

// The items of a heading; the markers are left out unless marked.
std::vector<io::Item> heading_items(std::span<const Slot> slots, bool marked, std::string_view load_marks = {},
                                    std::string_view disp_marks = {}) {
    const UnitLabels& l = unit_labels;
    // Items are appended in slot order, which is the order in which the format's A fields consume
    // them. With marked false the marker slots add nothing, not even a blank, so the list fits
    // only the plain format.
    std::vector<io::Item> items;
    for (const Slot& s : slots) {
        const auto at = static_cast<std::size_t>(s.mark);
        switch (s.label) {
            case Label::Force4: items.emplace_back(l.unit_force4); break;
            case Label::Force: items.emplace_back(l.unit_force); break;
            case Label::Dash: items.emplace_back(l.sym_dash); break;
            case Label::Disp: items.emplace_back(l.unit_disp); break;
            case Label::Rad: items.emplace_back(l.unit_rad); break;
            case Label::LoadMark:
                // The marker string must reach index at: substr throws when at lies beyond its
                // end, and gives an empty item when at equals its length. Unmarked calls never
                // read the strings, so their empty defaults do no harm.
                if (marked) items.emplace_back(load_marks.substr(at, 1));
                break;
            case Label::DispMark:
                if (marked) items.emplace_back(disp_marks.substr(at, 1));
                break;
        }
    }
    return items;
}

void write_items(int unit, std::string_view fmt, const std::vector<io::Item>& items) {
    io::write(unit, fmt, std::span<const io::Item>(items));
}

// Three values v[first..first+2] in the style, forces through the printed unit.
void value_line(int unit, const ValueStyle& st, std::span<const double> v, int first, bool force) {
    // v must hold at least first + 3 values; the index is not checked.
    BLANKWR(unit, st.blanks);
    for (int k = first; k < first + 3; ++k) {
        const double x = v[static_cast<std::size_t>(k)];
        // The conversion goes by the row and not by the component, so moments, which stand in the
        // load rows, pass through LBTOKIPS as well. Displacements and rotations are printed as
        // given.
        REALWR(unit, st.width, st.digits, force ? LBTOKIPS(x) : x);
    }
    LINEENDWR(unit);
}

// The headed value lines of one vector, without markers.
void plain_rows(int unit, std::span<const HeadRow> rows, const ValueStyle& st, std::span<const double> v,
                bool force) {
    for (const HeadRow& r : rows) {
        // Uses the plain format together with marked = false; the two must agree, or the item
        // count no longer fits the A fields. The marked format is not touched, which lets
        // ENVELOPE_DISP_ROWS_2D leave it null.
        write_items(unit, r.plain, heading_items(r.slots, false));
        value_line(unit, st, v, r.first, force);
    }
}

// n values on one plot line, each followed by 5 blanks.
void plot_values(std::span<const double> v) {
    // Values go out unconverted. The 5 blanks also follow the last value, so a line is 23 columns
    // per value: 69 in 2D, 138 in 3D.
    for (double x : v) {
        REALWR(U_RESULTS_PLOT, 18, 8, x);
        BLANKWR(U_RESULTS_PLOT, 5);
    }
    LINEENDWR(U_RESULTS_PLOT);
}

// n values in REALWR 15/5 after 7 blanks (the case summary).
void case_values(std::span<const double> v, bool force) {
    const int s = U_CASE_SUMMARY;
    // No blanks are put between the values; the width of 15 separates them. The line takes 7 + 3 *
    // 15 = 52 columns in 2D and 97 in 3D.
    BLANKWR(s, 7);
    for (double x : v) REALWR(s, 15, 5, force ? LBTOKIPS(x) : x);
    LINEENDWR(s);
}

// Unlike the reports, which break a 3D vector into two headed rows, the case summary puts all
// components of a vector on one line. The layout is taken from load alone, so u must have the same
// length.
void case_summary_block(std::span<const double> load, std::span<const double> u) {
    const CapLayout& c = layout_of(load.size());
    const int s = U_CASE_SUMMARY;
    io::write(s, "(/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    write_items(s, c.case_load_head, heading_items(c.case_load_slots, false));
    case_values(load, true);
    io::write(s, "(/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    write_items(s, c.case_disp_head, heading_items(c.case_disp_slots, false));
    case_values(u, false);
}

}  // namespace

// n has to be passed because the arrays of CapPointValues have six elements in either case and
// cannot tell 2D from 3D.
void cap_point_block(int unit, const CapPointValues& p, int n, bool marked) {
    const CapLayout& c = layout_of(static_cast<std::size_t>(n));
    const UnitLabels& l = unit_labels;
    io::write(unit, "(/,/,5X,'* POINT OF DEFINITION',' DISPLACEMENT/LOADS *')");
    std::vector<io::Item> coord_labels(static_cast<std::size_t>(c.n_coords), io::Item(l.unit_len));
    write_items(unit, c.coord_head, coord_labels);
    BLANKWR(unit, 5);
    // Coordinates are printed in 19/5 after 5 blanks in both layouts, not in the layout's value
    // style; in 2D the loop stops before xyz[2].
    for (int k = 0; k < c.n_coords; ++k) REALWR(unit, 19, 5, INTOFT(p.xyz[k]));
    LINEENDWR(unit);
    // Cuts the six-element arrays to the n values in use.
    const std::span<const double> loads(p.loads, static_cast<std::size_t>(n));
    const std::span<const double> disps(p.disps, static_cast<std::size_t>(n));
    // Counterpart of plain_rows that can also print markers. Both marker strings are handed over
    // for every row, and the slots decide which one is read. A marked call needs a non-null marked
    // format, which the load_rows and disp_rows of both layouts have.
    auto rows = [&](std::span<const HeadRow> heads, std::span<const double> v, bool force) {
        for (const HeadRow& r : heads) {
            write_items(unit, marked ? r.marked : r.plain, heading_items(r.slots, marked, p.load_marks, p.disp_marks));
            value_line(unit, c.values, v, r.first, force);
        }
    };
    io::write(unit, "(/,/,5X,'* CONCENTRATED LOAD',' AT SPECIFIED POINT *')");
    rows(c.load_rows, loads, true);
    io::write(unit, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT SPECIFIED POINT *')");
    rows(c.disp_rows, disps, false);
}

// The markers belong to the point of definition, so the origin block uses the plain headings on
// every report. The layout follows load.size(), and u must match it in length.
void cap_origin_block(int unit, std::span<const double> load, std::span<const double> u) {
    const CapLayout& c = layout_of(load.size());
    io::write(unit, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    plain_rows(unit, c.load_rows, c.values, load, true);
    io::write(unit, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    plain_rows(unit, c.disp_rows, c.values, u, false);
}

// Loads and displacements skip the conversion of the reports and carry 8 decimals, so the plotted
// loads differ from the printed ones by the LBTOKIPS conversion.
void cap_plot_block(std::span<const double> load, std::span<const double> u) {
    io::write(U_RESULTS_PLOT, "(5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    io::write(U_RESULTS_PLOT, "('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    plot_values(load);
    io::write(U_RESULTS_PLOT, "('* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
    plot_values(u);
}

// Each unit receives its blocks in the order of the calls here, so moving a call reorders that
// report. The size of t.load selects the layout for the whole table; t.u must have as many values.
void write_table_l(const CapTableL& t) {
    const CapLayout& c = layout_of(t.load.size());
    const int n = static_cast<int>(t.load.size());
    const bool two_d = n == 3;
    if (c.case_table_head != nullptr) io::write(U_CASE_SUMMARY, c.case_table_head);
    io::write(U_RESULTS_REPORT, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    // A null point leaves out the point block on both reports, and the origin block then follows
    // the title directly.
    if (t.point != nullptr) {
        // The summary report gets the unmarked 3D headings.
        cap_point_block(U_RESULTS_REPORT, *t.point, n, true);
        cap_point_block(U_SUMMARY_REPORT, *t.point, n, two_d);
    }
    cap_origin_block(U_RESULTS_REPORT, t.load, t.u);
    io::write(U_RESULTS_REPORT, c.iteration_line, {t.iteration});
    // The log uses this one wording with a four-digit field for 2D and 3D alike, not the layout's
    // iteration line.
    io::write(U_RUNTIME_LOG, "(/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4,/)", {t.iteration});
    io::flush(U_RUNTIME_LOG);
    case_summary_block(t.load, t.u);
    io::write(U_SUMMARY_REPORT, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    cap_origin_block(U_SUMMARY_REPORT, t.load, t.u);
    cap_plot_block(t.load, t.u);
}

// Shares the load rows with TABLE L but brings its own value style and displacement heading, so a
// change to CapLayout::values does not reach the envelope.
void envelope_cap_tables(std::span<const double> loads, std::span<const double> disps) {
    const CapLayout& c = layout_of(loads.size());
    const bool two_d = loads.size() == 3;
    for (int unit : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
        // 8 blanks and REALWR 18/5, but 5 blanks and 19/4 on the 3D summary report.
        const ValueStyle st = two_d || unit == U_RESULTS_REPORT ? ValueStyle{8, 18, 5} : ValueStyle{5, 19, 4};
        io::write(unit, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
        io::write(unit, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
        plain_rows(unit, c.load_rows, st, loads, true);
        io::write(unit, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
        plain_rows(unit, c.envelope_disp_rows, st, disps, false);
    }
    // Only the TABLE M titles are written here, after both TABLE L blocks are complete. The case
    // summary gets this title although no cap values of the envelope are put on it.
    io::write(U_RESULTS_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    io::write(U_SUMMARY_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    io::write(U_CASE_SUMMARY, "(/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    cap_plot_block(loads, disps);
}

void passive_resistance_table(std::span<const double> forces, double lever, double width, std::int32_t print_option) {
    // One force in 2D, two in 3D.
    const bool two_d = forces.size() == 1;
    // Chosen directly and not through layout_of, which expects 3 or 6 values: a count of 1 would
    // give the 3D layout there.
    const CapLayout& c = two_d ? LAYOUT_2D : LAYOUT_3D;
    // A negative option suppresses the two printed tables alone; the plot line below is written
    // either way.
    if (print_option >= 0) {
        const UnitLabels& l = unit_labels;
        // The labels are built in the order in which the values are printed below: the forces, the
        // lever, the width. Two forces give four labels for the four A3 fields of the 3D heading.
        std::vector<io::Item> labels(forces.size(), io::Item(l.unit_force));
        labels.emplace_back(l.unit_len3);
        labels.emplace_back(l.unit_len);
        for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
            io::write(u, "(/,/,5X,'* PASSIVE RESISTANCE IN PILE CAP *')");
            write_items(u, c.passive_head, labels);
            BLANKWR(u, 5);
            for (double f : forces) REALWR(u, 19, 5, LBTOKIPS(f));
            REALWR(u, 19, 5, INTOFT(lever));
            REALWR(u, 19, 5, INTOFT(width));
            LINEENDWR(u);
        }
    }
    // The plot line: the forces and the lever, each followed by 5 blanks in
    // 3D; in 2D the lever ends the line.
    const int p = U_RESULTS_PLOT;
    io::write(p, "('* PASSIVE RESISTANCE IN PILE CAP *')");
    for (double f : forces) {
        // Forces and lever keep their internal units on the plot file, where the reports convert
        // them with LBTOKIPS and INTOFT. The width is not part of this line.
        REALWR(p, 18, 8, f);
        BLANKWR(p, 5);
    }
    REALWR(p, 18, 8, lever);
    if (!two_d) BLANKWR(p, 5);
    LINEENDWR(p);
}

// Builds its heading format at run time from the layout's wording and the text on the movement
// used. n affects the wording and not the factors, which are read from group_factors as they stand
// at the call.
void reduction_factor_table(int n, std::int32_t option) {
    const CapLayout& c = layout_of(static_cast<std::size_t>(n));
    const bool predefined = option == 3 || option == 4;
    // The 2D factors computed from the load are set once, by the sense of
    // the load of case 1, and kept for every case (3D follows each case's
    // movement).
    const char* direction =
        predefined ? "'USING A PREDEFINED MOVEMENT',7X,"
        : n == 3 && option == 1
            ? "'ESTIMATED USING MOVEMENT IN',1X,'THE DIRECTION OF THE LOAD OF LOAD CASE 1',/,7X,"
              "'FOR EVERY CASE: ANALYSE A LOAD IN THE OTHER SENSE IN A SEPARATE RUN',/,7X,"
            : "'ESTIMATED USING MOVEMENT IN',1X,'THE DIRECTION OF PILE CAP DISPLACEMENTS',/,7X,";
    // The pieces join into one format, so quotes and commas must meet at the seams: the literal
    // opened at the end of the first piece is closed by reduction_groups, and each direction text
    // ends with 7X and a comma, ready for the next literal. In 2D the first seam reads
    // 'GROUPS',/,7X,.
    const std::string head = std::string("(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE',1X,'") +
                             c.reduction_groups + ",/,7X," + direction +
                             "'                                 ',/,7X,'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)";
    io::write(U_RESULTS_REPORT, head);
    io::write(U_SUMMARY_REPORT, head);
    io::write(U_RESULTS_PLOT, "(7X,'*REDUCTION FACTORS FOR CLOSELY-SPACED PILE*')");
    // Piles are numbered from 1, and that number fills the GROUP NO column. With n_piles at 0 the
    // headings stand alone.
    for (std::int32_t i = 1; i <= n_piles; ++i) {
        for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
            BLANKWR(u, 12);
            INTWR(u, 5, i);
            BLANKWR(u, 5);
            REALWR(u, 12, 4, group_factors.p_mult(i));
            BLANKWR(u, 1);
            REALWR(u, 12, 4, group_factors.y_mult(i));
            LINEENDWR(u);
        }
        // The plot file repeats both factors with 8 decimals, against 4 on the reports.
        const int p = U_RESULTS_PLOT;
        INTWR(p, 10, i);
        BLANKWR(p, 4);
        REALWR(p, 18, 8, group_factors.p_mult(i));
        BLANKWR(p, 4);
        REALWR(p, 18, 8, group_factors.y_mult(i));
        LINEENDWR(p);
    }
}

}  // namespace pilecap::reports
