// Cursor and checks shared by the section readers of the input file.
#include "input/input_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "model/units.h"
#include "io/file_units.h"
#include "input/layers.h"

namespace pilecap::input {

namespace {

constexpr int LINE_WIDTH = 80;

// Keeps the input error message; the end of the run writes it on the
// runtime log below the message of the status code.
void report(const std::string& message) {
    input_error_message = message;
    add_status_detail("    " + message);
}

// `first` is the line on which the record began (0 for a single line): a
// record of several values whose read failed on a later line ran on past
// the end of its own, most often because a value is missing there (a record
// cut short, or a section left out), so its own line is the one named.
void read_failed(Reader& r, const io::ReadStatus& s, const char* item, int first = 0) {
    std::string what = s.result == io::ReadResult::End ? "END OF FILE REACHED" : "UNREADABLE VALUE";
    if (!s.message.empty()) what += " (" + s.message + ")";
    // No value begins with '*' (a repeat count stands before it): such a
    // line is the header of a section, met where a record was still due.
    if (s.token.starts_with('*'))
        what += ", A SECTION HEADER: A RECORD OR A SECTION BEFORE IT IS MISSING OR CUT SHORT";
    int line = s.line;
    if (first > 0 && s.line > first) {
        what = "A VALUE MAY BE MISSING ON THIS LINE: THE RECORD RAN ON TO LINE " + std::to_string(s.line) + ", " + what;
        line = first;
    }
    r.status = ST_INPUT_READ_ERROR;
    report("INPUT READ ERROR IN FILE " + io::path_of(r.unit) + ", LINE " + std::to_string(line) + ", SECTION " +
           r.section + ", " + item + ": " + what);
}

// Pile-group rows of the analysis type (the pile count fixed later by INPUTCONV).
int pile_rows_read() {
    return run_control.analysis_type == ANALYSIS_2D ? pile_group_2d.n_groups : pile_group_3d.n_groups;
}

int bound_count(Bound b) {
    switch (b) {
        case Bound::LoadCases: return n_load_cases;
        case Bound::DistLoadSets: return n_dist_load_sets;
        case Bound::SoilMoveSets: return n_soil_move_sets;
        case Bound::Piles: return pile_rows_read();
        case Bound::PropertySets: return n_property_sets;
        case Bound::CrossSections: return n_cross_sections;
        case Bound::UserPySets: return n_user_py_sets;
        case Bound::UserAxialCurves: return n_user_axial_curves;
        case Bound::UserTorsionCurves: return n_user_torsion_curves;
        case Bound::LsGenCurves: return n_ls_gen;
        case Bound::TrGenCurves: return n_tr_gen;
        case Bound::PyModifierSets: return n_py_modifier_sets;
    }
    return 0;
}

}  // namespace

int Reader::line() const { return io::line_number(unit); }

std::string nth(const char* what, int k) { return std::string(what) + " " + std::to_string(k); }

std::string value_text(double v) {
    std::array<char, 32> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), v).ptr;
    return std::string(buf.data(), end);
}

bool header(Reader& r, const char* section) {
    if (!r.ok()) return false;
    r.section = section;
    std::string line;
    if (!text_line(r, line, "SECTION HEADER LINE")) return false;
    io::write(U_RUNTIME_LOG, "(5X,'READING ',A80)", {line});
    io::flush(U_RUNTIME_LOG);
    return true;
}

bool text_line(Reader& r, std::string& out, const char* item, bool first_line) {
    if (!r.ok()) return false;
    std::string line;
    io::ReadStatus s = io::read_line(r.unit, line);
    if (!s.ok()) {
        read_failed(r, s, item);
        return false;
    }
    // An editor's byte-order mark is no part of the title.
    constexpr std::string_view BOM = "\xEF\xBB\xBF";
    if (first_line && line.compare(0, BOM.size(), BOM) == 0) line.erase(0, BOM.size());
    line.resize(LINE_WIDTH, ' ');
    out = line;
    return true;
}

bool record(Reader& r, std::span<const io::Target> targets, const char* item) {
    if (!r.ok()) return false;
    // The record begins on the line after the last one read.
    const int first = targets.size() > 1 ? r.line() + 1 : 0;
    io::ReadStatus s = io::read_free(r.unit, targets);
    if (!s.ok()) {
        read_failed(r, s, item, first);
        return false;
    }
    // No dimension, load or soil value of a deck is meaningful as NaN or an
    // infinity, and later steps index tables and count nodes from them.
    for (const io::Target& t : targets) {
        if (t.kind != io::Target::Kind::Real || std::isfinite(*t.r)) continue;
        fail(r, ST_INPUT_INVALID, item, "A VALUE IS NOT A FINITE NUMBER");
        return false;
    }
    return true;
}

bool record1(Reader& r, std::int32_t& v, const char* item) { return record(r, {io::Target(v)}, item); }
bool record1(Reader& r, double& v, const char* item) { return record(r, {io::Target(v)}, item); }

void fail(Reader& r, std::int32_t code, const std::string& item, const std::string& what) {
    fail_at(r, r.line(), code, item, what);
}

std::string error_text(const Reader& r, int line, const std::string& item, const std::string& what) {
    return input_data_error(line, r.section, item, what);
}

void fail_at(Reader& r, int line, std::int32_t code, const std::string& item, const std::string& what) {
    r.status = code;
    report(error_text(r, line, item, what));
}

bool count_fits(Reader& r, std::int32_t& n, int capacity, const std::string& item) {
    if (!r.ok()) return false;
    if (n < 0) n = 0;
    if (n <= capacity) return true;
    fail(r, ST_INPUT_CAPACITY, item,
         std::to_string(n) + " IS ABOVE THE CAPACITY OF " + std::to_string(capacity));
    return false;
}

bool count_not_negative(Reader& r, std::int32_t n, const std::string& item) {
    if (!r.ok()) return false;
    if (n >= 0) return true;
    fail(r, ST_INPUT_INVALID, item, std::to_string(n) + " IS NEGATIVE: A COUNT IS 0 OR MORE");
    return false;
}

bool lengths_fit(Reader& r, std::initializer_list<double> lengths, const std::string& item) {
    if (!r.ok()) return false;
    for (double x : lengths) {
        if (std::isfinite(FTTOIN(x))) continue;
        fail(r, ST_INPUT_INVALID, item, "A VALUE IS NOT A FINITE NUMBER IN INTERNAL UNITS");
        return false;
    }
    return true;
}

bool index_fits(Reader& r, std::int32_t v, std::int32_t lo, std::int32_t hi, const std::string& item) {
    if (!r.ok()) return false;
    if (v >= lo && v <= hi) return true;
    fail(r, ST_INPUT_CAPACITY, item,
         std::to_string(v) + " IS OUTSIDE THE RANGE " + std::to_string(lo) + " TO " + std::to_string(hi));
    return false;
}

void index_later(Reader& r, std::int32_t v, std::int32_t lo, Bound bound, const std::string& item) {
    r.pending.push_back(PendingIndex{r.section, item, r.line(), v, lo, bound});
}

void index_later_either_sign(Reader& r, std::int32_t v, Bound bound, const std::string& item) {
    r.pending.push_back(PendingIndex{r.section, item, r.line(), v, 0, bound, true});
}

bool check_pending(Reader& r) {
    for (const PendingIndex& p : r.pending) {
        if (!r.ok()) return false;
        const int hi = bound_count(p.bound);
        const std::int64_t v = p.either_sign && p.value < 0 ? -static_cast<std::int64_t>(p.value) : p.value;
        if (v >= p.lo && v <= hi) continue;
        r.section = p.section;
        const std::string lo = p.either_sign ? std::to_string(-hi) : std::to_string(p.lo);
        fail_at(r, p.line, ST_INPUT_CAPACITY, p.item,
                std::to_string(p.value) + " IS OUTSIDE THE RANGE " + lo + " TO " + std::to_string(hi));
        return false;
    }
    return r.ok();
}

}  // namespace pilecap::input
