// Number and text writers of the reports.
#include "io/writers.h"

#include <cmath>

#include "io/format_edit.h"
#include "io/record_io.h"
#include "io/record_io_state.h"

namespace pilecap::io {

namespace {

// 10^n computed as a power of ten and held in single precision, then
// compared in double precision (the bounds of REALWR and REALPUT).
double single_pow10(int n) {
    constexpr int LO = -40, HI = 40;
    static const auto table = [] {
        struct T { double v[HI - LO + 1]; } t{};
        for (int i = LO; i <= HI; ++i)
            t.v[i - LO] = static_cast<double>(static_cast<float>(std::pow(10.0, i)));
        return t;
    }();
    if (n < LO || n > HI) return static_cast<double>(static_cast<float>(std::pow(10.0, n)));
    return table.v[n - LO];
}

// Scratch text of the calling thread: a field is built here, then placed.
std::string& scratch() {
    thread_local std::string s;
    s.clear();
    return s;
}

// The text as a fixed-length text of n characters: cut or blank-padded on
// the right.
void put_fixed(int unit, std::string_view text, int n) {
    std::string& s = scratch();
    s.assign(text.substr(0, static_cast<std::size_t>(n)));
    s.resize(static_cast<std::size_t>(n), ' ');
    io::write_raw(unit, s);
}

}  // namespace

void real_field(std::string& out, int w, int ndig, double x, int lower_shift) {
    // The field width and the decimals are written as two digits into the
    // run-time format; outside 0..99 no valid format exists.
    if (w < 1 || w > 99 || ndig < 0 || ndig > 97) {
        edit_stars(out, w > 0 ? w : 0);
        return;
    }
    double ax = std::fabs(x);
    if (x == 0.0 || ax < 1e-50) {  // tiny values print as an exact zero, never "-0"
        edit_F(out, w, ndig, 0, 0.0);
        return;
    }
    if (!std::isfinite(x) || ax <= single_pow10(lower_shift - ndig) || ax >= single_pow10(ndig)) {
        edit_E(out, w, ndig, 0, 1, x);
        return;
    }
    int k = static_cast<int>(std::trunc(std::log10(ax)));
    if (k < 0) k -= 1;
    int d = ndig - k;
    if (d > ndig + 2) edit_E(out, w, ndig, 0, 1, x);
    else edit_F(out, w, d, 0, x);
}

void REALWR(int unit, int w, int ndig, double x) {
    io::OutRecord* r = io::record_for_append(unit);
    if (!r) return;
    io::real_field(r->rec, w, ndig, x, 1);
    r->pos = r->rec.size();
}

void INTWR(int unit, int w, std::int32_t i) {
    io::OutRecord* r = io::record_for_append(unit);
    if (!r) return;
    if (w < 0 || w > 99) io::edit_stars(r->rec, w > 0 ? w : 0);  // no two-digit width for the format
    else io::edit_I(r->rec, w, -1, i);
    r->pos = r->rec.size();
}

void BLANKWR(int unit, int n) {
    if (n <= 0) return;
    std::string& s = scratch();
    s.assign(static_cast<std::size_t>(n), ' ');
    io::write_raw(unit, s);
}

void TEXT10WR(int unit, std::string_view text) {
    io::write_raw(unit, " ");
    put_fixed(unit, text, 10);
    io::write_raw(unit, " ");
}

void TEXT6WR(int unit, std::string_view text) {
    io::write_raw(unit, " ");
    put_fixed(unit, text, 6);
    io::write_raw(unit, " ");
}

void CHAR1WR(int unit, std::string_view text) { put_fixed(unit, text, 1); }
void CHAR2WR(int unit, std::string_view text) { put_fixed(unit, text, 2); }
void CHAR3WR(int unit, std::string_view text) { put_fixed(unit, text, 3); }

void TEXTTRIMWR(int unit, std::string_view text) {
    std::string_view t = text.substr(0, 256);
    std::size_t n = t.find_last_not_of(' ');
    if (n == std::string_view::npos) return;
    io::write_raw(unit, t.substr(0, n + 1));
}

void LINEENDWR(int unit) {
    io::write_raw(unit, " ");
    io::end_record(unit);
}

namespace {
// Places chars at 0-based index `at` of line onward, growing the line with
// blanks; characters before the start of the line are not placed.
void place(std::string& line, std::int64_t at, std::string_view chars) {
    std::int64_t end = at + static_cast<std::int64_t>(chars.size());
    if (end > static_cast<std::int64_t>(line.size())) line.resize(static_cast<std::size_t>(end), ' ');
    for (std::size_t j = 0; j < chars.size(); ++j) {
        std::int64_t i = at + static_cast<std::int64_t>(j);
        if (i >= 0) line[static_cast<std::size_t>(i)] = chars[j];
    }
}
}  // namespace

void REALPUT(std::string& line, int w, int ndig, double x, std::int32_t& p) {
    std::string& s = scratch();
    io::real_field(s, w, ndig, x, 3);
    s.resize(static_cast<std::size_t>(w > 0 ? w : 0), ' ');
    place(line, p, s);
    p += w;
}

void BLANKPUT(std::string& line, int n, std::int32_t& p) {
    if (n > 0) {
        std::string& s = scratch();
        s.assign(static_cast<std::size_t>(n), ' ');
        place(line, p, s);
    }
    p += n;
}

}  // namespace pilecap::io
