// Fuzz harness of the record writer and the readers of the work files. The
// input bytes choose one of three exercises:
//
//  0  a format from a table of edit lists the engine uses (numeric, text,
//     position, scale, slash, reversion and open-record forms) and its items
//     (integers; doubles among them NaN, the infinities, subnormals, 1e-300
//     and 1e300; texts); the record text made in memory must be the one the
//     unit write puts on disk, and the fixed-field and free-format readers
//     then read that record back with targets of the items' kinds;
//  1  integers and doubles written as a free-format work-file record must
//     read back by the free-format reader: integers exactly, finite reals to
//     the 15 significant digits written;
//  2  the bytes as a work file, read by the line, fixed-width, free-format
//     and fixed-field readers until the file ends or a read fails;
//  3  the bytes as a format text, parsed and run on the items without the
//     process-wide cache of parsed formats (which holds the engine's fixed
//     texts only).
//
// No input may crash, hang or allocate without bound. Built with
// -DPILECAP_FUZZ=ON.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "io/format_exec.h"
#include "io/format_parse.h"
#include "io/record_io.h"
#include "support/layers.h"

namespace {

using pilecap::io::Item;
using pilecap::io::Target;
using pilecap_fuzz::fail;

constexpr int U_OUT = 91;  // the work file written
constexpr int U_IN = 92;   // the work file read
constexpr std::size_t MAX_ITEMS = 16;
constexpr std::size_t MAX_TEXT = 48;
constexpr std::size_t MAX_READS = 64;
// The largest magnitude whose 15 significant digits (1PE24.14E3) still name
// a finite double: the last half unit of the 15th digit below the largest
// double rounds up beyond it, and such a record reads back as out of range.
constexpr double LARGEST_15_DIGITS = 1.79769313486231e308;
// A fuzzed format may not expand to more output characters than this (a
// nested repeat count would otherwise make records of gigabytes, which no
// format of the engine does).
constexpr double MAX_EXPANSION = 200000.0;

// Edit lists as the engine writes and reads its reports and work files.
constexpr std::array<std::string_view, 40> FORMATS = {
    "(I5)", "(I0)", "(I10.4)", "(3I6)", "(1X,I5,1P3E13.5)", "(1P,1E13.05,\\)", "(F10.3)", "(F22.0)",
    "(F8.0)", "(2F12.4)", "(E15.7)", "(3E17.8)", "(23X,2E17.8)", "(E12.4E3)", "(1P,E24.14E3)", "(G12.5)",
    "(1P,2(1X,G15.8))", "(1P,I10,2(1X,G15.8))", "(G15.8E4)", "(-2P,F12.3,3P,E14.5)", "(A)", "(A6)",
    "(A3,A1,A2)", "(12A6)", "(1X,A3,A1,A2,A2,A1)", "(5X,'POINT=',I5)", "(2X,' DISP',\\)", "(I9,2X,29(2X,G12.5))",
    "(3X,I5,F10.3,2X,E15.7,5X,E15.7)", "(10X,A6,9X,I6,7I12)", "(13X,'EQ. DEPTH =',F8.2,1X,A2)",
    "(I5/F10.2/A8)", "(2(I4,F9.3),:,' END')", "(TR3,I4,3HXYZ,F6.1)", "(1X,2(I3,1X,A4),/,(E10.3))", "(F0.3)",
    "(1P,E12.4)", "(0P,G10.3,E10.3E1)", "(I2,'''',A2)", "(/)"};

// Doubles at the edges of what the editing routines meet.
constexpr std::array<double, 22> SPECIAL_REALS = {
    0.0, -0.0, 1.0, -1.0, 0.5, 9.5, 0.95, 99999.5, 1e-300, -1e-300, 1e300, -1e300,
    std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::denorm_min(), -4.9406564584124654e-320, 2.2250738585072009e-308,
    std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), 0.1};
constexpr std::array<std::int32_t, 7> SPECIAL_INTS = {
    0, -1, 1, 99999, -99999, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};

double any_real(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return SPECIAL_REALS[in.ConsumeIntegralInRange<std::size_t>(0, SPECIAL_REALS.size() - 1)];
    std::uint64_t bits = in.ConsumeIntegral<std::uint64_t>();
    double x;
    static_assert(sizeof x == sizeof bits);
    __builtin_memcpy(&x, &bits, sizeof x);
    return x;
}

std::int32_t any_int(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return SPECIAL_INTS[in.ConsumeIntegralInRange<std::size_t>(0, SPECIAL_INTS.size() - 1)];
    return in.ConsumeIntegral<std::int32_t>();
}

// The items of a write, with the texts they point into.
struct Items {
    std::vector<std::string> texts;  // reserved: items keep views into it
    std::vector<Item> items;
};

Items any_items(FuzzedDataProvider& in, bool with_texts) {
    Items r;
    const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, MAX_ITEMS);
    r.texts.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        switch (in.ConsumeIntegralInRange<int>(0, with_texts ? 2 : 1)) {
            case 0: r.items.emplace_back(any_int(in)); break;
            case 1: r.items.emplace_back(any_real(in)); break;
            default:
                // Texts of records hold no line end (the engine's texts are
                // lines of the deck or its own words).
                r.texts.push_back(in.ConsumeRandomLengthString(MAX_TEXT));
                for (char& c : r.texts.back())
                    if (c == '\n') c = ' ';
                r.items.emplace_back(std::string_view(r.texts.back()));
        }
    }
    return r;
}

// Targets of the items' kinds (texts of the item's length, at least one).
struct Targets {
    std::vector<std::int32_t> ints;
    std::vector<double> reals;
    std::vector<std::string> texts;
    std::vector<Target> targets;
    explicit Targets(const std::vector<Item>& items)
        : ints(items.size(), 0), reals(items.size(), 0.0), texts(items.size()) {
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (items[k].kind == Item::Kind::Int) targets.emplace_back(ints[k]);
            else if (items[k].kind == Item::Kind::Real) targets.emplace_back(reals[k]);
            else targets.emplace_back(texts[k], static_cast<int>(items[k].s.size()) + 1);
        }
    }
};

std::string slurp(const std::string& path) {
    std::string s;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

// The records of an in-memory format as the unit writes them on disk.
std::string as_on_disk(const std::string& records) {
    std::string s;
    for (char c : records) {
        if (c == '\n') s += '\r';
        s += c;
    }
    return s + "\r\n";
}

const std::string& work_file() {
    static const std::string path = (pilecap_fuzz::run_folder().dir() / "work.txt").string();
    return path;
}

void reads_of_a_record(std::string_view fmt, const std::vector<Item>& items) {
    Targets t(items);
    if (!pilecap::io::open_read(U_IN, work_file())) fail("the work file cannot be opened for reading");
    pilecap::io::read_fmt(U_IN, fmt, t.targets);
    pilecap::io::rewind(U_IN);
    pilecap::io::read_free(U_IN, t.targets);
    pilecap::io::close(U_IN);
}

void table_format(FuzzedDataProvider& in) {
    const std::string_view fmt = FORMATS[in.ConsumeIntegralInRange<std::size_t>(0, FORMATS.size() - 1)];
    const Items items = any_items(in, true);
    if (!pilecap::io::format_error(fmt).empty()) fail("a format of the table is refused: " + std::string(fmt));
    const std::string text = pilecap::io::format(fmt, items.items);
    if (!pilecap::io::open_replace(U_OUT, work_file())) fail("the work file cannot be created");
    const bool written = pilecap::io::write(U_OUT, fmt, items.items);
    if (!pilecap::io::close(U_OUT) || !written) fail("a write of a table format fails");
    if (slurp(work_file()) != as_on_disk(text)) fail("the unit write of " + std::string(fmt) + " differs from the record made in memory:\n" +
             slurp(work_file()) + "|\n" + as_on_disk(text) + "|");
    reads_of_a_record(fmt, items.items);
}

void free_round_trip(FuzzedDataProvider& in) {
    const Items items = any_items(in, false);
    if (!pilecap::io::open_replace(U_OUT, work_file())) fail("the work file cannot be created");
    const bool written = pilecap::io::write_free(U_OUT, items.items);
    if (!pilecap::io::close(U_OUT) || !written) fail("a free-format write fails");
    Targets t(items.items);
    if (!pilecap::io::open_read(U_IN, work_file())) fail("the work file cannot be opened for reading");
    const pilecap::io::ReadStatus st = pilecap::io::read_free(U_IN, t.targets);
    pilecap::io::close(U_IN);
    bool beyond = false;  // a real whose 15 digits name no finite double
    for (const Item& it : items.items)
        if (it.kind == Item::Kind::Real && std::isfinite(it.r) && std::fabs(it.r) > LARGEST_15_DIGITS) beyond = true;
    if (!st.ok()) {
        if (beyond) return;
        fail("a free-format record does not read back: " + st.message + ": " + slurp(work_file()));
    }
    for (std::size_t k = 0; k < items.items.size(); ++k) {
        const Item& it = items.items[k];
        const double got = t.reals[k];
        if (it.kind == Item::Kind::Int) {
            if (t.ints[k] != it.i) fail("an integer reads back as another: " + slurp(work_file()));
        } else if (std::fabs(it.r) <= LARGEST_15_DIGITS) {
            const double tol = 1e-14 * std::fabs(it.r) + std::numeric_limits<double>::denorm_min();
            if (!(std::fabs(got - it.r) <= tol)) fail("a finite real reads back as another: " + slurp(work_file()));
        } else if (std::isnan(it.r) != std::isnan(got) || (std::isinf(it.r) && got != it.r)) {
            fail("a NaN or an infinity reads back as another value: " + slurp(work_file()));
        }
    }
}

void work_file_reads(FuzzedDataProvider& in) {
    const std::string kinds = in.ConsumeRandomLengthString(MAX_ITEMS);
    const std::string fmt(FORMATS[in.ConsumeIntegralInRange<std::size_t>(0, FORMATS.size() - 1)]);
    const std::string bytes = in.ConsumeBytesAsString(in.remaining_bytes());
    if (std::FILE* f = std::fopen(work_file().c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    std::vector<Item> shapes;  // the kinds of the targets, one per byte
    for (char c : kinds) {
        const int k = static_cast<unsigned char>(c) % 3;
        if (k == 0) shapes.emplace_back(std::int32_t{0});
        else if (k == 1) shapes.emplace_back(0.0);
        else shapes.emplace_back(std::string_view("12345678", static_cast<std::size_t>(c & 7)));
    }
    Targets t(shapes);
    if (!pilecap::io::open_read(U_IN, work_file())) fail("the work file cannot be opened for reading");
    std::string line;
    for (std::size_t r = 0; r < MAX_READS; ++r) {
        pilecap::io::ReadStatus st;
        switch (r % 4) {
            case 0: st = pilecap::io::read_free(U_IN, t.targets); break;
            case 1: st = pilecap::io::read_fmt(U_IN, fmt, t.targets); break;
            case 2: st = pilecap::io::read_fixed(U_IN, static_cast<int>(r), line); break;
            default: st = pilecap::io::read_line(U_IN, line); break;
        }
        if (st.result == pilecap::io::ReadResult::End) break;
        if (!st.ok() && st.message.empty()) fail("a failed read has no message");
    }
    pilecap::io::close(U_IN);
}

// Characters a parsed format writes at most in one pass (every repeat taken).
double expansion(const pilecap::io::Format& f, int gi, int depth) {
    if (depth > 40) return MAX_EXPANSION * 2;
    double sum = 0.0;
    for (const auto& n : f.groups[static_cast<std::size_t>(gi)].nodes) {
        double one = 1.0 + n.w + n.text_len;
        if (n.op == pilecap::io::Op::Group) one = 1.0 + expansion(f, n.group, depth + 1);
        sum += n.repeat * one;
        if (sum > MAX_EXPANSION * 2) break;
    }
    return sum;
}

void record_end(void* ctx, const std::string& rec) { *static_cast<std::size_t*>(ctx) += rec.size() + 1; }

void fuzzed_format(FuzzedDataProvider& in) {
    const Items items = any_items(in, true);
    const std::string text = in.ConsumeBytesAsString(in.remaining_bytes());
    const pilecap::io::Format f = pilecap::io::parse_format(text);
    if (!f.ok) {
        if (f.error.empty()) fail("a refused format has no reason");
        return;
    }
    if (expansion(f, 0, 0) * static_cast<double>(items.items.size() + 1) > MAX_EXPANSION) return;
    pilecap::io::OutRecord out;
    std::size_t length = 0;
    pilecap::io::run_output(f, items.items, out, record_end, &length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: table_format(in); break;
        case 1: free_round_trip(in); break;
        case 2: work_file_reads(in); break;
        default: fuzzed_format(in); break;
    }
    return 0;
}
