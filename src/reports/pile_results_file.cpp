// The pile results work file and the plot block of a pile's distributions.
#include "reports/pile_results_file.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/unit_labels.h"
#include "model/units.h"
#include "model/run_codes.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "reports/layers.h"

namespace pilecap::reports {

namespace {

// Values below this magnitude are written as 0 in the plot block.
constexpr double PLOT_ZERO = 1e-50;
constexpr int MAX_ITEMS = 1 + RESULT_COLUMNS;  // items of the longest record

// Expands v once for each index, so an array can be built even when its element type has no
// default constructor.
template <class T, std::size_t... I>
std::array<T, sizeof...(I)> filled(T v, std::index_sequence<I...>) {
    return {((void)I, v)...};
}

// Items of one record, kept on the stack (no allocation per number).
struct ItemList {
    std::array<io::Item, MAX_ITEMS> items = filled(io::Item(0), std::make_index_sequence<MAX_ITEMS>{});
    std::size_t n = 0;
    // There is no bounds check: a list takes at most MAX_ITEMS items, which is exactly a pile
    // number or depth followed by every result column.
    void add(io::Item v) { items[n++] = v; }
    std::span<const io::Item> span() const { return {items.data(), n}; }
};

}  // namespace

bool pile_results_open() {
    return io::open_replace(U_PILE_RESULTS, file_path(L_PILE_RESULTS), true);
}

bool pile_results_close() { return io::close(U_PILE_RESULTS); }

// Appends the first half of a pile's eight-line group; DISTEXTRWR appends the second. Readers find
// a pile by line count alone, so both must run once per pile, in this order and in pile order.
void pile_top_records(std::int32_t pile, const PileTopValues& top, std::int32_t analysis_type) {
    auto col = [&](int c) { return top[static_cast<std::size_t>(c - 1)]; };
    const bool two_d = analysis_type == ANALYSIS_2D;
    const int n = two_d ? 3 : 6, stress = two_d ? 7 : 13;
    // First column of each record. In 3D the records take columns 1-6, 7-12, 14-19 and 20-25; in
    // 2D they take 1-3, 4-6, 14-16 and 17-19. The stress, column 13 or 7, lies outside these
    // ranges and is added separately.
    const int first[4] = {1, two_d ? 4 : 7, 14, two_d ? 17 : 20};
    ItemList r;
    for (int k = 0; k < 4; ++k) {
        // Records 2 and 4 (k = 1 and 3) hold the reactions, and both end with the same stress
        // value.
        const bool forces = k % 2 == 1;
        r.n = 0;
        r.add(pile);
        for (int c = first[k]; c < first[k] + n; ++c) r.add(forces ? LBTOKIPS(col(c)) : col(c));
        if (forces) r.add(LBTOKIPS(col(stress)));
        io::write(U_PILE_RESULTS, forces ? FMT_TOP_FORCE : FMT_TOP_DISP, r.span());
    }
}

void DISTEXTRWR(std::int32_t pile, std::int32_t n_slots, std::int32_t /*analysis_type*/,
                double increment_length, const PileRecord& record) {
    std::array<double, RESULT_COLUMNS> lo{}, hi{}, lo_depth{}, hi_depth{};
    // A record holds at most RECORD_SLOTS slots; a pile without nodes reports zeros.
    const int last = std::min<int>(n_slots, RECORD_SLOTS);
    for (int i = HEAD_SLOT; i <= last; ++i) {
        // Depth follows from the slot position: three slots below HEAD_SLOT with an increment of
        // 12 gives 36.
        const double d = static_cast<double>(i - HEAD_SLOT) * increment_length;
        for (int k = 1; k <= RESULT_COLUMNS; ++k) {
            const auto c = static_cast<std::size_t>(k - 1);
            const double v = record(i, k);
            // The head node seeds both extremes, so a column that is positive all along the pile
            // does not report a false minimum of 0.
            if (i == HEAD_SLOT) {
                lo[c] = hi[c] = v;
                lo_depth[c] = hi_depth[c] = 0.0;
                continue;
            }
            // The strict comparisons keep the first node reached when values are equal.
            if (v < lo[c]) { lo[c] = v; lo_depth[c] = d; }
            if (v > hi[c]) { hi[c] = v; hi_depth[c] = d; }
        }
    }
    // Converted only after the search, so each extreme is converted once and the scan compares
    // internal units.
    for (int k = 9; k <= 23; ++k) {
        const auto c = static_cast<std::size_t>(k - 1);
        lo[c] = LBTOKIPS(lo[c]);
        hi[c] = LBTOKIPS(hi[c]);
    }
    auto values = [&](const std::array<double, RESULT_COLUMNS>& v) {
        ItemList r;
        r.add(pile);
        for (double x : v) r.add(x);
        io::write(U_PILE_RESULTS, FMT_EXTREMES, r.span());
    };
    auto depths = [&](const std::array<double, RESULT_COLUMNS>& v) {
        ItemList r;
        r.add(std::string_view(unit_labels.unit_len));
        for (double x : v) r.add(INTOFT(x));
        io::write(U_PILE_RESULTS, FMT_DEPTHS, r.span());
    };
    // The order of these four calls fixes records 5 to 8; along_row relies on each depth record
    // directly following its extremes.
    values(lo);
    depths(lo_depth);
    values(hi);
    depths(hi_depth);
}

void DISTNUMWR(std::int32_t n_slots, std::int32_t user_axial_curve,
               std::int32_t axial_load_variation, std::int32_t combination_index,
               std::int32_t analysis_type, double increment_length, const PileRecord& record) {
    // These flags belong to this block alone. All start at 1 and the conditions below only clear
    // them, so their order does not matter and overlaps such as columns 7 and 8 are harmless.
    ColumnFlags flags;
    for (int k = 1; k <= RESULT_COLUMNS; ++k) flags(k) = 1;
    if (analysis_type == ANALYSIS_2D) {
        for (int k : {3, 4, 7, 8, 10, 11, 13, 14, 16, 17, 21, 23, 27, 29}) flags(k) = 0;
    }
    if (user_axial_curve > 0 || axial_load_variation == 0)
        for (int k : {1, 5, 6, 7, 8, 18}) flags(k) = 0;
    if (combination_index == 0) flags(24) = flags(25) = 0;

    ItemList head;
    head.add(RESULT_COLUMNS);
    // Every flag is written, cleared ones too, since the node records below hold only the flagged
    // columns and cannot be matched to column numbers without this header.
    for (int k = 1; k <= RESULT_COLUMNS; ++k) head.add(flags(k));
    io::write(U_RESULTS_PLOT, "(I10,30I5)", head.span());

    // Column 29 comes last and only in 3D; its flag is set exactly then.
    const int last = std::min<int>(n_slots, RECORD_SLOTS);
    auto plot_value = [](double v) { return std::fabs(v) < PLOT_ZERO ? 0.0 : v; };
    for (int i = HEAD_SLOT; i <= last; ++i) {
        ItemList r;
        r.add(plot_value(static_cast<double>(i - HEAD_SLOT) * increment_length));
        for (int k = 1; k <= RESULT_COLUMNS; ++k)
            if (flags(k) > 0) r.add(plot_value(record(i, k)));
        io::write(U_RESULTS_PLOT, "(6X,1P,30G16.8)", r.span());
    }
}

// ------------------------------------------------------------ reading back

PileResultsLines::PileResultsLines() {
    if (!io::open_read(U_PILE_RESULTS, file_path(L_PILE_RESULTS))) {
        ok_ = false;
        message_ = "the pile results work file cannot be opened for reading" + io::open_failure();
        return;
    }
    io::read_rest(U_PILE_RESULTS, text_);
    io::close(U_PILE_RESULTS);
    // A line ends at its LF (a CR before it stays: the reads drop it); text
    // after the last LF is a last line.
    starts_.reserve(static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) + 2);
    // "a\nb" gives the starts 0 and 2, then the end entry 3: two lines. A text that ends in LF
    // gets no extra empty line.
    for (std::size_t at = 0; at < text_.size();) {
        starts_.push_back(at);
        const std::size_t nl = text_.find('\n', at);
        at = nl == std::string::npos ? text_.size() : nl + 1;
    }
    // The end entry lets line() measure the last line like the others, and is why count() is one
    // less than the size.
    starts_.push_back(text_.size());
}

std::string_view PileResultsLines::line(std::size_t k) const {
    if (k >= count()) return {};
    return std::string_view(text_).substr(starts_[k], starts_[k + 1] - starts_[k]);
}

PileResultsReader::PileResultsReader() : own_(std::make_unique<PileResultsLines>()), lines_(own_.get()) {
    if (!lines_->ok()) fail(lines_->message());
}

// Keeps only a pointer to the lines, so they must outlive the reader. As started_ is already true,
// a call to next_pile() moves on to pile + 1 rather than staying at this group.
PileResultsReader::PileResultsReader(const PileResultsLines& lines, std::int32_t pile)
    : lines_(&lines), started_(true) {
    if (!lines_->ok()) {
        fail(lines_->message());
        return;
    }
    if (pile <= 1) return;
    // The groups before it are skipped whole, line by line.
    line_ = static_cast<std::size_t>(pile - 1) * RECORDS_PER_PILE;
    if (lines_->count() < line_) fail("the pile results work file ends early");
}

void PileResultsReader::fail(const std::string& what) {
    // The first failure wins; later ones do not replace its message.
    if (!ok_) return;
    ok_ = false;
    message_ = what + ": " + file_path(L_PILE_RESULTS);
}

// Moves forward only. Asking for record 4 when the reader stands before record 2 skips two lines;
// asking again for a record already read fails as out of order.
bool PileResultsReader::skip_to(int record) {
    while (ok_ && next_record_ < record) {
        if (line_ >= lines_->count()) fail("the pile results work file ends early");
        ++line_;
        ++next_record_;
    }
    if (ok_ && next_record_ != record) fail("the pile results work file is read out of order");
    return ok_;
}

void PileResultsReader::next_pile() {
    // Skipping to record 9, one past the group, consumes whatever is left of it. The first call on
    // a reader that loaded the file itself skips nothing, as it already stands at the first group.
    if (started_) skip_to(RECORDS_PER_PILE + 1);
    started_ = true;
    next_record_ = 1;
}

void PileResultsReader::read_record(int record, std::string_view fmt, std::span<const io::Target> targets) {
    io::ReadStatus s = io::read_fmt_text(lines_->line(line_), fmt, targets);
    // The position advances even when the read fails, but ok_ is then false and skip_to() stops
    // further reads.
    ++line_;
    ++next_record_;
    if (!s.ok()) fail("cannot read record " + std::to_string(record) + " of the pile results work file (" +
                      s.message + ")");
}

void PileResultsReader::read_top(int record, std::int32_t& pile, int n, double* values) {
    // Seven targets are always offered, whatever n is. The local array keeps the caller's values
    // unchanged when the read fails.
    std::array<double, 7> v{};
    if (!skip_to(record)) return;
    const std::array<io::Target, 8> t{pile, v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
    // Each 14-wide read field spans the two blanks before a value and its 12 characters, which is
    // why the read layout skips 4 columns where the written one skips 6.
    read_record(record, FMT_READ_TOP, t);
    if (ok_) std::copy_n(v.begin(), std::clamp(n, 0, 7), values);
}

void PileResultsReader::read_extremes(int record, std::int32_t& pile, double* values) {
    if (!skip_to(record)) return;
    std::vector<io::Target> t;
    t.reserve(1 + RESULT_COLUMNS);
    t.emplace_back(pile);
    for (int k = 0; k < RESULT_COLUMNS; ++k) t.emplace_back(values[k]);
    read_record(record, FMT_READ_EXTREMES, t);
}

void PileResultsReader::read_depths(int record, std::string& label, double* depths) {
    if (!skip_to(record)) return;
    std::vector<io::Target> t;
    t.reserve(1 + RESULT_COLUMNS);
    // The label is the five characters written as 'x(', the two-character unit and ')', read back
    // as one field.
    t.emplace_back(label, 5);
    for (int k = 0; k < RESULT_COLUMNS; ++k) t.emplace_back(depths[k]);
    read_record(record, FMT_READ_DEPTHS, t);
}

}  // namespace pilecap::reports
