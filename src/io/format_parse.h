// Parsed edit-descriptor formats and their cache.
//
// A format text such as "(1X,I5,1P3E13.5)" is parsed once into a tree of
// groups; the tree is immutable after parsing, so any thread may execute it.
// Groups: groups[0] is the whole format; a Group node refers to its group by
// index. Texts of quoted strings and Hollerith constants live in `texts`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pilecap::io {

enum class Op : std::uint8_t {
    Text,       // quoted string or nH constant: texts[text_off .. +text_len)
    X,          // move the position n columns right (n in w)
    Slash,      // end the record (repeat times)
    Backslash,  // leave the record open at the end of the write
    Colon,      // stop here when no item is left
    Scale,      // kP: scale factor k
    A,          // Aw (w = 0: the item's own length)
    I,          // Iw.m (m = -1 when not given)
    F,          // Fw.d
    E,          // Ew.d[Ee] (e = 0 when not given)
    G,          // Gw.d[Ee]
    Group,      // n(...): group index in `group`
};

struct Node {
    Op op;
    int repeat = 1;
    int w = 0;
    int d = 0;
    int e = 0;   // exponent digits (E, G) or minimum digits m (I, -1 when absent)
    int k = 0;   // scale factor (Scale)
    int text_off = 0;
    int text_len = 0;
    int group = 0;
    bool is_data() const { return op == Op::A || op == Op::I || op == Op::F || op == Op::E || op == Op::G; }
};

struct Group {
    std::vector<Node> nodes;
    bool has_data = false;  // holds a data descriptor (directly or in a sub-group)
};

struct Format {
    bool ok = false;
    std::string error;         // what is wrong with the text when !ok
    std::vector<Group> groups; // groups[0]: the whole format
    std::string texts;
    int reversion_node = 0;    // top-level node where a new pass starts
};

// Parses a format text; never throws (an invalid text gives ok = false).
Format parse_format(std::string_view text);

// The parsed format of a text, from the cache (parsed on first use). The
// reference stays valid for the life of the process. Thread-safe.
const Format& cached_format(std::string_view text);

}  // namespace pilecap::io
