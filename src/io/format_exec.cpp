// Output format control: repeat counts, groups, termination when the items
// run out, and reversion to the last top-level group on a new record.
#include "io/format_exec.h"

#include "io/format_edit.h"

namespace pilecap::io {

namespace {

struct OutExec {
    const Format& f;
    std::span<const Item> items;
    OutRecord& out;
    RecordEnd end;
    void* ctx;
    std::size_t next = 0;
    int scale = 0;
    bool open = false;
    bool stop = false;

    void end_record() {
        end(ctx, out.rec);
        out.rec.clear();
        out.pos = 0;
    }

    void edit(const Node& n, const Item& it) {
        out.pad();
        std::string& r = out.rec;
        int w = n.w;
        switch (n.op) {
            case Op::A:
                if (it.kind == Item::Kind::Text) edit_A(r, w, it.s);
                else edit_stars(r, w > 0 ? w : 1);
                break;
            case Op::I:
                if (it.kind == Item::Kind::Int) edit_I(r, w, n.e, it.i);
                else edit_stars(r, w > 0 ? w : 1);
                break;
            case Op::F:
                if (it.kind == Item::Kind::Real) edit_F(r, w, n.d, scale, it.r);
                else edit_stars(r, w);
                break;
            case Op::E:
                if (it.kind == Item::Kind::Real) edit_E(r, w, n.d, n.e, scale, it.r);
                else edit_stars(r, w);
                break;
            case Op::G:
                if (it.kind == Item::Kind::Real) edit_G(r, w, n.d, n.e, scale, it.r);
                else if (it.kind == Item::Kind::Int) edit_I(r, w, -1, it.i);
                else edit_A(r, w, it.s);
                break;
            default: break;
        }
        out.pos = r.size();
    }

    void run(int gi, std::size_t first) {
        const auto& nodes = f.groups[static_cast<std::size_t>(gi)].nodes;
        for (std::size_t ni = first; ni < nodes.size(); ++ni) {
            const Node& n = nodes[ni];
            switch (n.op) {
                case Op::Text:
                    out.put(std::string_view(f.texts).substr(static_cast<std::size_t>(n.text_off),
                                                             static_cast<std::size_t>(n.text_len)));
                    break;
                case Op::X: out.pos += static_cast<std::size_t>(n.w); break;
                case Op::Slash:
                    for (int r = 0; r < n.repeat; ++r) end_record();
                    break;
                case Op::Backslash: open = true; break;
                case Op::Colon:
                    if (next >= items.size()) stop = true;
                    break;
                case Op::Scale: scale = n.k; break;
                case Op::Group:
                    for (int r = 0; r < n.repeat && !stop; ++r) run(n.group, 0);
                    break;
                default:
                    for (int r = 0; r < n.repeat; ++r) {
                        if (next >= items.size()) {  // output ends at a data descriptor without item
                            stop = true;
                            break;
                        }
                        edit(n, items[next++]);
                    }
            }
            if (stop) return;
        }
    }

    bool reversion_has_data() const {
        const auto& top = f.groups[0].nodes;
        for (std::size_t i = static_cast<std::size_t>(f.reversion_node); i < top.size(); ++i) {
            if (top[i].is_data()) return true;
            if (top[i].op == Op::Group && f.groups[static_cast<std::size_t>(top[i].group)].has_data) return true;
        }
        return false;
    }
};

}  // namespace

bool run_output(const Format& f, std::span<const Item> items, OutRecord& out, RecordEnd end, void* ctx) {
    OutExec ex{f, items, out, end, ctx};
    ex.run(0, 0);
    // More items than descriptors: a new record, then again from the last
    // top-level group. A format whose repeated part takes no item would never
    // end, so the remaining items are then dropped.
    bool reverts = !ex.stop && ex.next < items.size() && ex.reversion_has_data();
    while (reverts) {
        ex.end_record();
        ex.run(0, static_cast<std::size_t>(f.reversion_node));
        reverts = !ex.stop && ex.next < items.size();
    }
    return ex.open;
}

}  // namespace pilecap::io
