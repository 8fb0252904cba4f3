// Parsing of edit-descriptor format texts, and the process-wide cache of
// parsed formats.
#include "io/format_parse.h"

#include <cctype>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace pilecap::io {

namespace {

// Limits of one field: they keep every digit buffer of the editing routines
// bounded.
constexpr int MAX_FIELD_WIDTH = 1000;
// The messages in numeric() spell out 99 and 9, so they must change together with these limits.
constexpr int MAX_DECIMALS = 99;
constexpr int MAX_EXPONENT_DIGITS = 9;

// Recursive descent over s: list() reads items up to a closing parenthesis, and item() calls
// list() again for a group. Any failure returns false through all levels.
struct Parser {
    std::string_view s;
    std::size_t p = 0;
    Format& f;

    // Groups are addressed by index: a nested group grows f.groups and may
    // move the others.
    void push(int gi, const Node& n) { f.groups[static_cast<std::size_t>(gi)].nodes.push_back(n); }

    // Keeps only the first message and returns false, so callers can return its result directly.
    // The column is the 1-based value of p at the call.
    bool fail(const char* what) {
        if (f.error.empty()) f.error = std::string(what) + " at column " + std::to_string(p + 1);
        return false;
    }
    void skip_blanks() {
        while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
    }
    // Moves p past blanks but not past the character it returns, so s[p] is that character in its
    // original case.
    char peek() {
        skip_blanks();
        return p < s.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(s[p]))) : '\0';
    }
    bool digit_next() { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }
    // Reads an unsigned number (blanks inside are ignored, as in Fortran);
    // -1 when there is none. Values are capped so that no overflow can occur.
    int number() {
        if (!digit_next()) return -1;
        long v = 0;
        while (digit_next()) {
            v = v * 10 + (s[p] - '0');
            // After the cap the next step gives at most 10000009, and further digits are still
            // consumed.
            if (v > 1000000) v = 1000000;  // far beyond any record width
            ++p;
        }
        return static_cast<int>(v);
    }

    // Reads s directly instead of through peek(), so blanks and letter case inside the quotes are
    // kept.
    bool quoted(int gi) {
        char q = s[p++];
        Node n{Op::Text};
        n.text_off = static_cast<int>(f.texts.size());
        for (;;) {
            if (p >= s.size()) return fail("unterminated text");
            if (s[p] == q) {
                // A doubled quote stands for one: 'IT''S' stores IT'S with text_len 4.
                if (p + 1 < s.size() && s[p + 1] == q) {
                    f.texts += q;
                    p += 2;
                    continue;
                }
                ++p;
                break;
            }
            f.texts += s[p++];
        }
        n.text_len = static_cast<int>(f.texts.size()) - n.text_off;
        push(gi, n);
        return true;
    }

    // Width, decimals and exponent digits of a numeric descriptor.
    bool numeric(Node& n, bool needs_d) {
        n.w = number();
        if (n.w < 0) return fail("field width missing");
        if (n.w > MAX_FIELD_WIDTH) return fail("field too wide");
        if (peek() == '.') {
            ++p;
            n.d = number();
            if (n.d < 0) return fail("decimals missing");
        } else if (needs_d) {
            return fail("decimals missing");
        } else if (n.op == Op::I) {
            // Without a point, I5 gets e = -1, which keeps it apart from I5.0 with e = 0.
            n.e = -1;
            return true;
        }
        if (n.d > MAX_DECIMALS) return fail("more than 99 decimals");
        if (n.op == Op::I) {
            // For I8.3 the number after the point is the minimum digit count, so it moves from d
            // to e.
            n.e = n.d;
            n.d = 0;
            return true;
        }
        // F is left out, so F10.3E12.4 reads as two descriptors. After E or G a comma is needed,
        // as E13.5E12.4 would take 12 as exponent digits and fail.
        if ((n.op == Op::E || n.op == Op::G) && peek() == 'E') {
            ++p;
            n.e = number();
            if (n.e <= 0 || n.e > MAX_EXPONENT_DIGITS) return fail("exponent digits missing or above 9");
        }
        return true;
    }

    // The leading number is read before its meaning is known: the letter after it makes it a scale
    // factor, a text length, a column count or a repeat count. In 1P3E13.5 the first call yields
    // Scale with k = 1, the next E with repeat 3, w 13 and d 5.
    bool item(int gi, int depth) {
        char c = peek();
        if (c == '\'' || c == '"') return quoted(gi);
        if (c == '/' || c == '\\' || c == ':') {
            ++p;
            push(gi, Node{c == '/' ? Op::Slash : c == ':' ? Op::Colon : Op::Backslash});
            return true;
        }
        int sign = 1;
        if (c == '-' || c == '+') {
            sign = c == '-' ? -1 : 1;
            ++p;
        }
        int n = number();
        c = peek();
        if (c == 'P') {
            ++p;
            Node node{Op::Scale};
            node.k = sign * (n < 0 ? 0 : n);
            push(gi, node);
            return true;
        }
        if (sign < 0) return fail("sign without a scale factor");
        // 0P has already returned above, and 0X is let through as a move of no columns.
        if (n == 0 && c != 'X') return fail("repeat count of zero");
        int repeat = n < 0 ? 1 : n;
        if (c == 'H') {
            ++p;
            if (n <= 0) return fail("Hollerith count missing");
            if (p + static_cast<std::size_t>(n) > s.size()) return fail("Hollerith text too short");
            Node node{Op::Text};
            node.text_off = static_cast<int>(f.texts.size());
            node.text_len = n;
            // The n characters are taken raw, so commas, quotes and parentheses among them do not
            // act as format syntax.
            f.texts.append(s.substr(p, static_cast<std::size_t>(n)));
            p += static_cast<std::size_t>(n);
            push(gi, node);
            return true;
        }
        if (c == 'X') {
            ++p;
            Node node{Op::X};
            node.w = n < 0 ? 1 : n;
            push(gi, node);
            return true;
        }
        if (c == '/') {
            ++p;
            Node node{Op::Slash};
            node.repeat = repeat;
            push(gi, node);
            return true;
        }
        if (c == '(') {
            ++p;
            // Bounds the recursion here and in mark_data(), which descends the same tree.
            if (depth > 20) return fail("groups nested too deeply");
            // The index is taken before the group is added, so it is the new group's own; the node
            // referring to it is pushed only once its list has parsed.
            int sub = static_cast<int>(f.groups.size());
            f.groups.emplace_back();
            if (!list(sub, depth + 1)) return false;
            Node node{Op::Group};
            node.repeat = repeat;
            node.group = sub;
            push(gi, node);
            return true;
        }
        Node node{Op::A};
        node.repeat = repeat;
        ++p;
        switch (c) {
            case 'A':
                node.op = Op::A;
                node.w = digit_next() ? number() : 0;
                if (node.w > MAX_FIELD_WIDTH) return fail("field too wide");
                break;
            case 'I': node.op = Op::I; if (!numeric(node, false)) return false; break;
            case 'F': node.op = Op::F; if (!numeric(node, true)) return false; break;
            case 'E': node.op = Op::E; if (!numeric(node, true)) return false; break;
            case 'G': node.op = Op::G; if (!numeric(node, true)) return false; break;
            case 'T':
                if (peek() == 'R') {  // TRn moves right as nX
                    ++p;
                    node.op = Op::X;
                    node.w = number();
                    if (node.w < 0) return fail("TR count missing");
                    break;
                }
                return fail("tab descriptor not supported");
            // Steps back over the character consumed before the switch, so the reported column is
            // that of the unknown descriptor.
            default: --p; return fail("unknown edit descriptor");
        }
        push(gi, node);
        return true;
    }

    // Expects the opening parenthesis to be consumed already and consumes the closing one. Commas
    // are skipped wherever they stand, so they are optional between items.
    bool list(int gi, int depth) {
        for (;;) {
            char c = peek();
            if (c == '\0') return fail("missing ')'");
            if (c == ',') { ++p; continue; }
            if (c == ')') { ++p; return true; }
            if (!item(gi, depth)) return false;
        }
    }
};

// Descends into every sub-group even when data has already been found, because each group needs
// its own has_data for the walk's reversion check.
bool mark_data(Format& f, int gi) {
    bool any = false;
    for (auto& n : f.groups[static_cast<std::size_t>(gi)].nodes) {
        if (n.is_data()) any = true;
        if (n.op == Op::Group && mark_data(f, n.group)) any = true;
    }
    f.groups[static_cast<std::size_t>(gi)].has_data = any;
    return any;
}

}  // namespace

Format parse_format(std::string_view text) {
    Format f;
    // Group 0 must exist before list() pushes nodes into it.
    f.groups.emplace_back();
    Parser ps{text, 0, f};
    if (ps.peek() != '(') {
        ps.fail("format must begin with '('");
        return f;
    }
    ++ps.p;
    if (!ps.list(0, 0)) return f;
    if (ps.peek() != '\0') {
        ps.fail("text after the closing ')'");
        return f;
    }
    mark_data(f, 0);
    const auto& top = f.groups[0].nodes;
    // The last top-level group wins: (1X,I5,2(F8.2),A) gives node 2. Without any group it stays 0
    // and the whole format repeats.
    for (std::size_t i = 0; i < top.size(); ++i)
        if (top[i].op == Op::Group) f.reversion_node = static_cast<int>(i);
    f.ok = true;
    return f;
}

namespace {

// Together with equal_to<> this lets find() take a string_view without building a string.
struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using FormatMap = std::unordered_map<std::string, const Format*, Hash, std::equal_to<>>;

// Parsed formats are never freed: a run uses a few hundred distinct texts.
std::shared_mutex cache_mutex;
// Every access to this map must hold cache_mutex, shared for lookups and exclusive for inserts.
FormatMap& shared_cache() {
    static FormatMap m;
    return m;
}

}  // namespace

// Looks first at the thread's last text, then in its own map, both without a lock, and only then
// in the shared map. Invalid formats are cached too, so callers must check ok.
const Format& cached_format(std::string_view text) {
    thread_local FormatMap local;
    thread_local const Format* last = nullptr;
    thread_local std::string last_text;
    if (last && last_text == text) return *last;
    auto it = local.find(text);
    if (it == local.end()) {
        const Format* found = nullptr;
        {
            std::shared_lock lock(cache_mutex);
            auto jt = shared_cache().find(text);
            if (jt != shared_cache().end()) found = jt->second;
        }
        if (!found) {
            // Parsing runs outside the lock, so two threads may parse the same text at once.
            auto parsed = std::make_unique<Format>(parse_format(text));
            std::unique_lock lock(cache_mutex);
            auto [jt, inserted] = shared_cache().emplace(std::string(text), parsed.get());
            // Only an inserted format is handed over to the map; the loser of a race frees its own
            // copy and uses the one already there.
            if (inserted) parsed.release();
            found = jt->second;
        }
        it = local.emplace(std::string(text), found).first;
    }
    last = it->second;
    last_text.assign(text);
    return *last;
}

}  // namespace pilecap::io
