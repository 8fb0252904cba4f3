// Input side of the record I/O layer: lines, free-format (list-directed)
// records, formatted records and binary records.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "io/format_walk.h"
#include "io/record_io_state.h"

namespace pilecap::io {

namespace {

Unit* text_reader(int unit) {
    Unit* u = unit_at(unit);
    return u && u->mode == UnitMode::TextIn ? u : nullptr;
}

// Next line of the unit without its line end (LF or CR LF); false at end of file.
bool next_line(Unit& u, std::string_view& line) {
    if (u.rpos >= u.data.size()) return false;
    std::size_t nl = u.data.find('\n', u.rpos);
    std::size_t stop = nl == std::string::npos ? u.data.size() : nl;
    line = std::string_view(u.data).substr(u.rpos, stop - u.rpos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    u.rpos = nl == std::string::npos ? u.data.size() : nl + 1;
    ++u.line;
    return true;
}

ReadStatus status(const Unit& u, ReadResult r, std::string message = {}) {
    ReadStatus s;
    s.result = r;
    s.line = u.line;
    s.message = std::move(message);
    return s;
}

// A token of the file quoted in a read-error message: a long one (a line of
// binary data, a token of kilobytes) is cut, so that the message stays one
// readable line on the log and the terminal.
constexpr std::size_t QUOTED_TOKEN_MAX = 40;
std::string quoted(std::string_view tok) {
    if (tok.size() <= QUOTED_TOKEN_MAX) return "'" + std::string(tok) + "'";
    return "'" + std::string(tok.substr(0, QUOTED_TOKEN_MAX)) + "...' (" + std::to_string(tok.size()) +
           " characters)";
}

ReadStatus no_unit(int unit) {
    ReadStatus s;
    s.result = ReadResult::Error;
    s.message = "unit " + std::to_string(unit) + " is not open for reading";
    return s;
}

bool parse_int(std::string_view t, std::int32_t& v) {
    // One sign at most: "++1" and "+-1" are no numbers.
    if (!t.empty() && t[0] == '+') {
        t.remove_prefix(1);
        if (!t.empty() && (t[0] == '+' || t[0] == '-')) return false;
    }
    if (t.empty()) return false;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// A real number in Fortran notation: 1, 1.5, .5, 1e3, 1.5D3, 1.5+3.
// With implied_d >= 0, a number without a decimal point has implied_d
// decimals and, when it has no exponent, is divided by 10^scale.
bool parse_real(std::string_view t, double& v, int implied_d = -1, int scale = 0) {
    char buf[128];
    if (t.empty() || t.size() >= sizeof buf - 2) return false;
    std::size_t n = 0;
    bool point = false, expo = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A sign after digits takes two characters of the buffer ("e-").
        if (n + 2 >= sizeof buf) return false;
        char c = t[i];
        // One leading plus sign, not followed by another sign ("++1", "+-1").
        if (c == '+' && i == 0) {
            if (t.size() > 1 && (t[1] == '+' || t[1] == '-')) return false;
            continue;
        }
        if (c == 'd' || c == 'D' || c == 'q' || c == 'Q' || c == 'E') c = 'e';
        if (c == '.') point = true;
        if (c == 'e') expo = true;
        // An exponent may be written as a sign alone after the digits.
        if ((c == '+' || c == '-') && n > 0 && buf[n - 1] != 'e' && buf[n - 1] != '-') {
            buf[n++] = 'e';
            expo = true;
        }
        buf[n++] = c;
    }
    auto r = std::from_chars(buf, buf + n, v);
    if (r.ec != std::errc() || r.ptr != buf + n) return false;
    if (implied_d >= 0 && !point) v /= std::pow(10.0, implied_d);
    if (implied_d >= 0 && !expo && scale != 0) v /= std::pow(10.0, scale);
    return true;
}

// The declared length of a text target (a negative length counts as none).
std::size_t text_length(const Target& t) { return static_cast<std::size_t>(t.width > 0 ? t.width : 0); }

void put_text(const Target& t, std::string_view s) {
    t.s->assign(s.substr(0, text_length(t)));
    t.s->resize(text_length(t), ' ');
}

// Stores one free-format value; false when it cannot be read for the target.
bool store_free(const Target& t, std::string_view tok) {
    switch (t.kind) {
        case Target::Kind::Int: return parse_int(tok, *t.i);
        case Target::Kind::Real: return parse_real(tok, *t.r);
        case Target::Kind::Text:
            if (tok.size() >= 2 && (tok[0] == '\'' || tok[0] == '"')) {
                char q = tok[0];
                std::string s;
                for (std::size_t i = 1; i + 1 < tok.size(); ++i) {
                    s += tok[i];
                    if (tok[i] == q && tok[i + 1] == q) ++i;  // a doubled quote stands for one
                }
                put_text(t, s);
            } else {
                put_text(t, tok);
            }
            return true;
    }
    return false;
}

// One token of a free-format record: up to a blank, comma or slash; a quoted
// text up to its closing quote.
std::string_view free_token(std::string_view line, std::size_t& p) {
    std::size_t start = p;
    std::size_t q = line.find_first_of("'\"", p);
    std::size_t stop = line.find_first_of(" \t,/", p);
    bool quoted = q != std::string_view::npos && (q == p || (stop == std::string_view::npos || q < stop));
    if (quoted && (q == p || line[q - 1] == '*')) {
        char c = line[q];
        std::size_t i = q + 1;
        while (i < line.size()) {
            if (line[i] == c) {
                if (i + 1 < line.size() && line[i + 1] == c) { i += 2; continue; }
                ++i;
                break;
            }
            ++i;
        }
        p = i;
    } else {
        p = stop == std::string_view::npos ? line.size() : stop;
    }
    return line.substr(start, p - start);
}

}  // namespace

ReadStatus read_line(int unit, std::string& line) {
    Unit* u = text_reader(unit);
    if (!u) return no_unit(unit);
    std::string_view v;
    if (!next_line(*u, v)) return status(*u, ReadResult::End, "end of file");
    line.assign(v);
    return status(*u, ReadResult::Ok);
}

bool read_rest(int unit, std::string& text) {
    Unit* u = text_reader(unit);
    if (!u) return false;
    if (u->rpos == 0) text.swap(u->data);
    else text.assign(u->data, std::min(u->rpos, u->data.size()));
    u->data.clear();
    u->rpos = 0;
    return true;
}

ReadStatus read_fixed(int unit, int width, std::string& line) {
    ReadStatus st = read_line(unit, line);
    if (st.ok()) line.resize(static_cast<std::size_t>(width > 0 ? width : 0), ' ');
    return st;
}

ReadStatus read_free(int unit, std::span<const Target> targets) {
    Unit* u = text_reader(unit);
    if (!u) return no_unit(unit);
    std::string_view line{};
    if (!next_line(*u, line)) return status(*u, ReadResult::End, "end of file");
    std::size_t p = 0, t = 0;
    bool expecting = true;  // after a comma (or at the start) a comma means a null value
    while (t < targets.size()) {
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
        if (p >= line.size()) {
            if (!next_line(*u, line)) return status(*u, ReadResult::End, "end of file inside a record");
            p = 0;
            continue;
        }
        char c = line[p];
        if (c == '/') break;  // the remaining values keep what they held
        if (c == ',') {
            ++p;
            if (expecting) ++t;  // null value
            expecting = true;
            continue;
        }
        std::string_view tok = free_token(line, p);
        expecting = false;
        // r*value and r* (r null values)
        std::size_t star = tok.find('*');
        long repeat = 1;
        if (star != std::string_view::npos && star > 0 &&
            tok.substr(0, star).find_first_not_of("0123456789") == std::string_view::npos) {
            std::int32_t r = 0;
            if (!parse_int(tok.substr(0, star), r) || r <= 0)
                return status(*u, ReadResult::Error, "bad repeat count " + quoted(tok));
            repeat = r;
            tok.remove_prefix(star + 1);
        }
        if (tok.empty()) {  // r null values
            t += static_cast<std::size_t>(repeat);
            continue;
        }
        for (long r = 0; r < repeat && t < targets.size(); ++r, ++t) {
            if (!store_free(targets[t], tok)) {
                const char* what = targets[t].kind == Target::Kind::Int ? "an integer" : "a real number";
                ReadStatus st = status(*u, ReadResult::Error, "cannot read " + quoted(tok) + " as " + what);
                st.token = tok;
                return st;
            }
        }
    }
    return status(*u, ReadResult::Ok);
}

ReadStatus read_binary(int unit, std::vector<unsigned char>& payload) {
    Unit* u = unit_at(unit);
    if (!u || u->mode != UnitMode::BinIn) return no_unit(unit);
    payload.clear();
    const std::string& d = u->data;
    if (u->rpos >= d.size()) return status(*u, ReadResult::End, "end of file");
    auto frame_at = [&](std::size_t at) {
        std::uint32_t n = 0;
        for (int b = 0; b < 4; ++b) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + static_cast<std::size_t>(b)])) << (8 * b);
        return n;
    };
    if (d.size() - u->rpos < 8) return status(*u, ReadResult::Error, "broken record frame");
    std::uint32_t n = frame_at(u->rpos);
    if (d.size() - u->rpos - 8 < n || frame_at(u->rpos + 4 + n) != n)
        return status(*u, ReadResult::Error, "broken record frame");
    payload.assign(d.begin() + static_cast<std::ptrdiff_t>(u->rpos + 4),
                   d.begin() + static_cast<std::ptrdiff_t>(u->rpos + 4 + n));
    u->rpos += 8 + n;
    ++u->line;
    return status(*u, ReadResult::Ok);
}

bool rewind(int unit) {
    Unit* u = unit_at(unit);
    if (!u || u->mode == UnitMode::Closed) return false;
    if (u->mode == UnitMode::TextOut || u->mode == UnitMode::BinOut) {
        std::string path = u->path;
        bool binary = u->mode == UnitMode::BinOut;
        close(unit);
        return binary ? open_binary_read(unit, path) : open_read(unit, path);
    }
    u->rpos = 0;
    u->line = 0;
    return true;
}

int line_number(int unit) {
    Unit* u = unit_at(unit);
    return u ? u->line : 0;
}

// ------------------------------------------------------------ formatted read

namespace {

// The input side of the format walk: takes the fields of the items from
// the lines of the unit.
struct InSide {
    std::span<const Target> targets;
    Unit& u;
    std::string_view line{};
    std::size_t pos = 0;
    bool failed = false;
    ReadStatus st{};

    bool fail(ReadResult r, std::string msg) {
        st = status(u, r, std::move(msg));
        failed = true;
        return false;
    }
    bool new_line() {
        if (!next_line(u, line)) return fail(ReadResult::End, "end of file inside a record");
        pos = 0;
        return true;
    }
    bool end_record() { return new_line(); }
    bool new_pass() { return new_line(); }
    // A text in an input format skips its columns.
    void text(const Node& n) { pos += static_cast<std::size_t>(n.text_len); }
    void move(int n) { pos += static_cast<std::size_t>(n); }
    void keep_open() {}
    // The next w columns; a short record reads as blanks.
    std::string_view field(int w) {
        std::size_t a = std::min(pos, line.size());
        std::size_t b = std::min(pos + static_cast<std::size_t>(w), line.size());
        pos += static_cast<std::size_t>(w);
        return line.substr(a, b - a);
    }
    static std::string squeeze(std::string_view s) {
        std::string r;
        for (char c : s)
            if (c != ' ' && c != '\t') r += c;
        return r;
    }
    bool data(const Node& n, std::size_t k, int scale) {
        read_item(n, targets[k], scale);
        return !failed;
    }

    void read_item(const Node& n, const Target& t, int scale) {
        if (n.op == Op::A) {
            if (t.kind != Target::Kind::Text) { fail(ReadResult::Error, "text field for a number"); return; }
            std::size_t len = text_length(t);
            std::size_t w = n.w > 0 ? static_cast<std::size_t>(n.w) : len;
            std::string full(field(static_cast<int>(w)));
            full.resize(w, ' ');
            // A field wider than the text keeps its rightmost characters.
            put_text(t, w > len ? std::string_view(full).substr(w - len) : std::string_view(full));
            return;
        }
        std::string s = squeeze(field(n.w));
        bool as_int = n.op == Op::I || (n.op == Op::G && t.kind == Target::Kind::Int);
        if (as_int) {
            std::int32_t v = 0;
            if (t.kind != Target::Kind::Int) { fail(ReadResult::Error, "integer field for a real number"); return; }
            if (!s.empty() && !parse_int(s, v)) { fail(ReadResult::Error, "cannot read " + quoted(s) + " as an integer"); return; }
            *t.i = v;
            return;
        }
        if (t.kind != Target::Kind::Real) { fail(ReadResult::Error, "real field for a non-real item"); return; }
        double v = 0.0;
        if (!s.empty() && !parse_real(s, v, n.d, scale)) { fail(ReadResult::Error, "cannot read " + quoted(s) + " as a real number"); return; }
        *t.r = v;
    }
};

}  // namespace

namespace {

// One formatted record from the lines of a unit open for reading.
ReadStatus read_fmt_from(Unit& u, std::string_view fmt, std::span<const Target> targets) {
    const Format& f = cached_format(fmt);
    if (!f.ok) return status(u, ReadResult::Error, "bad format " + std::string(fmt) + ": " + f.error);
    InSide side{targets, u};
    side.st = status(u, ReadResult::Ok);
    if (!side.new_line()) return side.st;
    walk_format(f, targets.size(), side);
    if (side.st.ok()) side.st.line = u.line;
    return side.st;
}

}  // namespace

ReadStatus read_fmt(int unit, std::string_view fmt, std::span<const Target> targets) {
    Unit* u = text_reader(unit);
    if (!u) return no_unit(unit);
    return read_fmt_from(*u, fmt, targets);
}

ReadStatus read_fmt_text(std::string_view text, std::string_view fmt, std::span<const Target> targets) {
    Unit lines;
    lines.mode = UnitMode::TextIn;
    lines.data.assign(text);
    return read_fmt_from(lines, fmt, targets);
}

namespace {

// Reads from fd into data[got..) until that room is full or the file ends;
// false on a read error.
bool read_into(int fd, std::string& data, std::size_t& got) {
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Appends what fd still holds up to its end; false on a read error.
bool read_rest_of(int fd, std::string& data) {
    char more[4096];
    for (;;) {
        const ssize_t n = ::read(fd, more, sizeof more);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0;
        data.append(more, static_cast<std::size_t>(n));
    }
}

}  // namespace

// The whole file is read into storage of its size taken at once: read in
// pieces appended one after the other, a file of megabytes (the pile results
// read back after every report) would be copied again at every growth of
// the string and bring fresh pages into memory each time. Bytes added since
// the size was taken are read too, up to the end of the file.
bool load_file(const std::string& path, std::string& data) {
    data.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    const std::size_t size = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    data.resize(size);
    std::size_t got = 0;
    bool ok = read_into(fd, data, got);
    data.resize(got);
    if (ok && got == size) ok = read_rest_of(fd, data);
    ::close(fd);
    return ok;
}

}  // namespace pilecap::io
