// Output side of the format walk: the edit descriptors write the items into
// the record; "/" and every reversion end the record.
#include "io/format_exec.h"

#include "io/format_edit.h"
#include "io/format_walk.h"

namespace pilecap::io {

namespace {

// The output side of the format walk: builds records in `out`.
struct OutSide {
    const Format& f;
    std::span<const Item> items;
    OutRecord& out;
    RecordEnd end;
    void* ctx;
    // Set by keep_open during the walk and returned by run_output once it is over.
    bool open = false;

    // Resetting pos discards a pending move, so blanks skipped at the end of a record are never
    // written.
    bool end_record() {
        end(ctx, out.rec);
        out.rec.clear();
        out.pos = 0;
        return true;
    }
    bool new_pass() { return end_record(); }
    void text(const Node& n) {
        out.put(std::string_view(f.texts).substr(static_cast<std::size_t>(n.text_off),
                                                 static_cast<std::size_t>(n.text_len)));
    }
    // Moves the position only; the blanks appear when something is next written, through pad.
    void move(int n) { out.pos += static_cast<std::size_t>(n); }
    void keep_open() { open = true; }

    bool data(const Node& n, std::size_t k, int scale) {
        const Item& it = items[k];
        // The edit routines append at the end of the record, so pending blanks must go in first:
        // with 2 characters and pos 5, three blanks are added.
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
                // G accepts every kind of item; an integer is edited with -1, meaning no minimum
                // digit count.
                if (it.kind == Item::Kind::Real) edit_G(r, w, n.d, n.e, scale, it.r);
                else if (it.kind == Item::Kind::Int) edit_I(r, w, -1, it.i);
                else edit_A(r, w, it.s);
                break;
            default: break;
        }
        // The edits bypass put, so pos must catch up here, or the next move would start from the
        // column before this field.
        out.pos = r.size();
        return true;
    }
};

}  // namespace

bool run_output(const Format& f, std::span<const Item> items, OutRecord& out, RecordEnd end, void* ctx) {
    OutSide side{f, items, out, end, ctx};
    walk_format(f, items.size(), side);
    return side.open;
}

}  // namespace pilecap::io
