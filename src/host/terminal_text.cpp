// Escaping of foreign text for the terminal.
#include "terminal_text.h"

#include <cstdint>

namespace pilecap::host {

namespace {

// Takes an unsigned byte so that both shifted halves index 0 to 15; a line feed comes out as \x0a.
void hex(std::string& out, unsigned char c) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    out += "\\x";
    out += DIGITS[c >> 4];
    out += DIGITS[c & 0xF];
}

// Length of the well-formed UTF-8 sequence at `s[i]` of a code point that
// is not a C1 control character, or 0.
std::size_t utf8_length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n = 0;
    std::uint32_t cp = 0;
    // C0 and C1 could only start overlong forms, and F5 upwards would pass U+10FFFF, so none of
    // them counts as a lead byte.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07u;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0u) != 0x80u) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3Fu);
    }
    // Two-byte overlongs are already excluded by the C2 lower limit; E0 80 80 decodes to 0 and is
    // caught here.
    const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    const bool c1 = cp >= 0x80 && cp <= 0x9F;
    if (overlong || surrogate || c1 || cp > 0x10FFFF) return 0;
    return n;
}

}  // namespace

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A backslash is escaped too, so that a literal \x1b in the text cannot be mistaken for an
        // escaped byte: it prints as \x5cx1b.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
            ++i;
        } else if (std::size_t n = c >= 0x80 ? utf8_length(text, i) : 0; n > 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            // Only one byte is consumed, and the scan resumes at the next: C2 85 (a C1 control)
            // becomes \xc2\x85.
            hex(out, c);
            ++i;
        }
    }
    return out;
}

bool holds_control_byte(std::string_view text) {
    for (const char ch : text) {
        // Without the cast, a signed char of 0x80 or more would be negative and pass for a control
        // byte.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

}  // namespace pilecap::host
