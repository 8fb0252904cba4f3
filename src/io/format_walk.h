// The one walk through a parsed format, shared by the output and the input
// side of the record I/O: repeat counts, groups, the colon, termination when
// the items run out, and reversion to the last top-level group on a new
// record when items remain after the last descriptor.
//
// The side supplies what a descriptor does to its record:
//   void text(const Node&)            a quoted text or nH constant
//   void move(int n)                  nX
//   bool end_record()                 one "/" (false: stop the walk, as at a read error)
//   void keep_open()                  "\" (the record stays open after the write)
//   bool data(const Node&, size_t k, int scale)
//                                     a data descriptor with item k and the scale factor in force
//   bool new_pass()                   the new record of a reversion
// Every bool is false to stop the walk (a read error); the output side never
// stops. Returns the number of items used.
#pragma once

#include <cstddef>

#include "io/format_parse.h"

namespace pilecap::io {

namespace detail {

template <class Side>
struct FormatWalk {
    const Format& f;
    std::size_t n_items;
    Side& side;
    std::size_t next = 0;
    int scale = 0;
    bool stop = false;

    void group(int gi, std::size_t first) {
        const auto& nodes = f.groups[static_cast<std::size_t>(gi)].nodes;
        for (std::size_t ni = first; ni < nodes.size() && !stop; ++ni) {
            const Node& n = nodes[ni];
            switch (n.op) {
                case Op::Text: side.text(n); break;
                case Op::X: side.move(n.w); break;
                case Op::Slash:
                    for (int r = 0; r < n.repeat && !stop; ++r)
                        if (!side.end_record()) stop = true;
                    break;
                case Op::Backslash: side.keep_open(); break;
                case Op::Colon:
                    if (next >= n_items) stop = true;
                    break;
                case Op::Scale: scale = n.k; break;
                case Op::Group:
                    for (int r = 0; r < n.repeat && !stop; ++r) group(n.group, 0);
                    break;
                default:
                    for (int r = 0; r < n.repeat && !stop; ++r) {
                        if (next >= n_items) {  // the walk ends at a data descriptor without item
                            stop = true;
                            break;
                        }
                        if (!side.data(n, next++, scale)) stop = true;
                    }
            }
        }
    }

    // The part that a reversion repeats holds a data descriptor.
    bool reversion_has_data() const {
        const auto& top = f.groups[0].nodes;
        for (std::size_t i = static_cast<std::size_t>(f.reversion_node); i < top.size(); ++i) {
            if (top[i].is_data()) return true;
            if (top[i].op == Op::Group && f.groups[static_cast<std::size_t>(top[i].group)].has_data) return true;
        }
        return false;
    }
};

}  // namespace detail

template <class Side>
std::size_t walk_format(const Format& f, std::size_t n_items, Side& side) {
    detail::FormatWalk<Side> w{f, n_items, side};
    w.group(0, 0);
    // More items than descriptors: a new record, then again from the last
    // top-level group. A repeated part that takes no item would never end,
    // so the remaining items are then left alone.
    const bool reverts = w.reversion_has_data();
    while (reverts && !w.stop && w.next < n_items) {
        if (!side.new_pass()) break;
        const std::size_t before = w.next;
        w.group(0, static_cast<std::size_t>(f.reversion_node));
        if (w.next == before) break;
    }
    return w.next;
}

}  // namespace pilecap::io
