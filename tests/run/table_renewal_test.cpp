// Renewal of the large tables at the start of a run: cleared bytes exactly
// where asked, pages that no run wrote left out of memory, every table that
// is cleared by its bytes declared with zero defaults, the tables sized by
// piles laid out on pages that only their writers bring into memory, and the
// fixed-width names of load cases and combinations.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "model/derived_tables.h"
#include "model/user_py_curves.h"
#include "model/input_records.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/table.h"
#include "profiles/profiles_state.h"
#include "run/stages.h"
#include "support/resident_pages.h"

namespace {

using namespace pilecap;

// Anonymous pages of its own, released at the end of the test; huge pages
// are refused, so that residency is told page by page.
class PageRegion {
public:
    explicit PageRegion(std::size_t pages) : page_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))), pages_(pages) {
        void* p = ::mmap(nullptr, bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        base_ = p == MAP_FAILED ? nullptr : static_cast<unsigned char*>(p);
        if (base_ != nullptr) ::madvise(base_, bytes(), MADV_NOHUGEPAGE);
    }
    ~PageRegion() {
        if (base_ != nullptr) ::munmap(base_, bytes());
    }
    PageRegion(const PageRegion&) = delete;
    PageRegion& operator=(const PageRegion&) = delete;

    unsigned char* base() const { return base_; }
    std::size_t page() const { return page_; }
    std::size_t bytes() const { return page_ * pages_; }
    // Pages of the region in memory, each true or false.
    std::vector<bool> resident() const {
        std::vector<unsigned char> v(pages_);
        std::vector<bool> in(pages_, true);
        if (::mincore(base_, bytes(), v.data()) != 0) return in;
        for (std::size_t k = 0; k < pages_; ++k) in[k] = (v[k] & 1) != 0;
        return in;
    }

private:
    std::size_t page_;
    std::size_t pages_;
    unsigned char* base_ = nullptr;
};

// A range to clear inside a region of 64 pages filled with a marker byte:
// offset and length in pages plus bytes.
struct ClearCase {
    const char* name;
    std::size_t first_page, first_extra;
    std::size_t length_pages, length_extra;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

class ZeroBytes : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ZeroBytes, ClearsTheRangeAndNothingBeside) {
    const ClearCase& c = GetParam();
    PageRegion region(64);
    ASSERT_NE(region.base(), nullptr);
    unsigned char* base = region.base();
    std::memset(base, 0xAB, region.bytes());
    const std::size_t from = c.first_page * region.page() + c.first_extra;
    const std::size_t n = c.length_pages * region.page() + c.length_extra;
    ASSERT_LE(from + n, region.bytes());
    model::zero_bytes(base + from, n);
    std::size_t wrong_inside = 0, wrong_outside = 0;
    for (std::size_t k = 0; k < region.bytes(); ++k) {
        const bool inside = k >= from && k < from + n;
        if (inside && base[k] != 0) ++wrong_inside;
        if (!inside && base[k] != 0xAB) ++wrong_outside;
    }
    EXPECT_EQ(wrong_inside, 0u);
    EXPECT_EQ(wrong_outside, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ZeroBytes,
    ::testing::Values(ClearCase{"few_bytes", 3, 17, 0, 100}, ClearCase{"three_pages_unaligned", 5, 1, 3, 0},
                      ClearCase{"whole_pages", 4, 0, 40, 0}, ClearCase{"unaligned_both_ends", 2, 123, 50, 999},
                      ClearCase{"to_the_region_end", 10, 8, 53, 4088}, ClearCase{"whole_region", 0, 0, 64, 0}),
    [](const ::testing::TestParamInfo<ClearCase>& i) { return std::string(i.param.name); });

TEST(ZeroBytes, LeavesPagesNoOneWroteOutOfMemory) {
    PageRegion region(256);
    ASSERT_NE(region.base(), nullptr);
    const std::size_t page = region.page();
    region.base()[3 * page + 5] = 7;
    region.base()[200 * page] = 9;
    model::zero_bytes(region.base(), region.bytes());
    const std::vector<bool> in = region.resident();
    std::size_t resident = 0;
    for (std::size_t k = 0; k < in.size(); ++k)
        if (in[k] && k != 3 && k != 200) ++resident;
    EXPECT_EQ(resident, 0u) << "pages nobody wrote were brought into memory";
    EXPECT_EQ(region.base()[3 * page + 5], 0);
    EXPECT_EQ(region.base()[200 * page], 0);
}

// Kilobytes of the mapping starting at `base` that are the process's own
// copies (Anonymous in /proc/self/smaps); -1 when the system does not say.
long own_copies_kb(const void* base) {
    std::FILE* f = std::fopen("/proc/self/smaps", "r");
    if (f == nullptr) return -1;
    char line[512];
    bool in_mapping = false;
    long kb = -1;
    const auto start = reinterpret_cast<unsigned long>(base);
    while (std::fgets(line, sizeof line, f) != nullptr) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line, "%lx-%lx ", &from, &to) == 2) {  // the first line of a mapping
            in_mapping = from == start;
            continue;
        }
        if (in_mapping && std::sscanf(line, "Anonymous: %ld kB", &kb) == 1) break;
    }
    std::fclose(f);
    return kb;
}

// Initialised data of a library is a private mapping of its file: its pages
// are in memory (the page cache) before the process writes them, and a write
// gives the process a copy of the page. Cleared, such a range reads zero
// everywhere, and only the pages that held something else were copied.
TEST(ZeroBytes, CopiesOnlyThePagesOfAFileMappingThatHeldData) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t pages = 64;
    char path[] = "/tmp/zero_bytes_mappingXXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    std::vector<unsigned char> content(pages * page, 0);
    content[10 * page + 100] = 1;
    content[41 * page - 1] = 2;  // last byte of page 40
    ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    void* p = ::mmap(nullptr, content.size(), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    ::close(fd);
    ::unlink(path);
    ASSERT_NE(p, MAP_FAILED);
    auto* base = static_cast<unsigned char*>(p);
    unsigned sum = 0;
    for (std::size_t k = 0; k < content.size(); ++k) sum += base[k];
    ASSERT_EQ(sum, 3u);
    model::zero_bytes(base, content.size());
    std::size_t non_zero = 0;
    for (std::size_t k = 0; k < content.size(); ++k) non_zero += base[k] != 0;
    EXPECT_EQ(non_zero, 0u);
    const long copied = own_copies_kb(base);
    if (copied >= 0) {
        EXPECT_EQ(static_cast<std::size_t>(copied) * 1024, 2 * page) << "pages that read zero were copied";
    }
    ::munmap(p, content.size());
}

// A table sized for 2,000 piles of 201 nodes (3.2 MB): laid out, it reads 0
// everywhere and is not in memory; a value written brings in its own page
// alone; laid out again, the value is gone.
TEST(ZeroedTables, LaidOutByPilesTheyComeIntoMemoryOnlyWhereWritten) {
    model::Mat1<double> m;
    m.resize(201, 2000);
    const std::size_t bytes = m.data.size() * sizeof(double);
    ASSERT_EQ(m.data.size(), 201u * 2000u);
    if (testsupport::tables_on_pages_of_their_own()) {
        EXPECT_EQ(testsupport::resident_pages(m.data.data(), bytes), 0u) << "laying the table out wrote it";
    }
    m(7, 1234) = 3.5;
    if (testsupport::tables_on_pages_of_their_own()) {
        EXPECT_EQ(testsupport::resident_pages(m.data.data(), bytes), 1u);
    }
    std::size_t nonzero = 0;
    for (double v : m.data) nonzero += v != 0.0 ? 1 : 0;
    EXPECT_EQ(nonzero, 1u);
    EXPECT_EQ(m(7, 1234), 3.5);
    m.resize(201, 2000);
    EXPECT_EQ(m(7, 1234), 0.0);
    m.resize(201, 10);
    EXPECT_EQ(m.rows, 201);
    EXPECT_EQ(m.cols, 10);
    EXPECT_EQ(m(201, 10), 0.0);
}

// Copies and moves of small (allocator) and large (mapped) blocks: a copy
// holds the same values in storage of its own, a move hands the storage on.
TEST(ZeroedTables, CopiesAndMovesKeepTheValues) {
    for (std::size_t n : {std::size_t{3}, std::size_t{100000}}) {
        model::ZeroedBlock<double> a;
        a.assign_zero(n);
        a[0] = 1.0;
        a[n - 1] = -2.0;
        model::ZeroedBlock<double> b(a);
        ASSERT_EQ(b.size(), n);
        EXPECT_NE(b.data(), a.data());
        EXPECT_TRUE(b == a);
        b[n - 1] = 5.0;
        EXPECT_EQ(a[n - 1], -2.0) << n;
        model::ZeroedBlock<double> c;
        c = a;
        EXPECT_TRUE(c == a);
        const model::ZeroedBlock<double>& same = c;
        c = same;  // a copy onto itself keeps the values
        EXPECT_EQ(c[0], 1.0);
        const double* storage = c.data();
        model::ZeroedBlock<double> d(std::move(c));
        EXPECT_EQ(d.data(), storage);
        EXPECT_TRUE(c.empty());
        model::ZeroedBlock<double> e;
        e.assign_zero(7);
        e = std::move(d);
        EXPECT_EQ(e.size(), n);
        EXPECT_EQ(e[n - 1], -2.0);
        e.clear();
        EXPECT_TRUE(e.empty());
        EXPECT_EQ(e.begin(), e.end());
    }
}

// The tables that the start of a run clears by their bytes.
TEST(ZeroDefaults, EveryTableClearedByItsBytesHasZeroDefaults) {
    EXPECT_TRUE(model::zero_default<model::PileTable>());
    EXPECT_TRUE(model::zero_default<model::PropertySegment>());
    EXPECT_TRUE(model::zero_default<model::PileGroup2D>());
    EXPECT_TRUE(model::zero_default<model::PileGroup3D>());
    EXPECT_TRUE(model::zero_default<std::remove_reference_t<decltype(model::load_cases)>>());
    EXPECT_TRUE(model::zero_default<std::remove_reference_t<decltype(model::load_combinations)>>());
    EXPECT_TRUE(model::zero_default<std::remove_reference_t<decltype(model::pile_properties)>>());
    EXPECT_TRUE(model::zero_default<std::remove_reference_t<decltype(model::user_py_sets)>>());
    EXPECT_TRUE(model::zero_default<std::remove_reference_t<decltype(model::user_axial_curves)>>());
    EXPECT_TRUE(model::zero_default<std::remove_reference_t<decltype(model::user_torsion_curves)>>());
    EXPECT_TRUE(model::zero_default<std::remove_reference_t<decltype(model::py_modifier_sets)>>());
    EXPECT_TRUE(model::zero_default<model::InputTables>());
    EXPECT_TRUE(model::zero_default<model::UserPyCurves>());
    EXPECT_TRUE(model::zero_default<model::DerivedPlainTables>());
    EXPECT_TRUE(model::zero_default<profiles::LoadTransferTable>());
}

TEST(ZeroDefaults, ATableWithAnOtherDefaultIsToldApart) {
    // The predefined movements default to 1.0.
    EXPECT_FALSE(model::zero_default<model::RunControl>());
}

// Values written anywhere in the tables, the last rows included, are gone
// after the start-of-run reset.
TEST(TableRenewal, ResetClearsRowsUpToTheCapacities) {
    using namespace pilecap::model;
    derived_tables.tables.pile_table.cor_x(PILE_SLOTS) = 3.5;
    derived_tables.tables.pile_table.connection(1) = 2;
    derived_tables.tables.property_segments.eiz(MAX_PROPERTY_SETS, MAX_SEGMENTS).bottom = 1.0e9;
    input_records.tables.pile_group_3d.rows(MAX_PILES).stick_up = 12.0;
    input_records.tables.load_cases(MAX_LOAD_CASES).name = "LAST CASE";
    input_records.tables.load_cases(MAX_LOAD_CASES).conc_loads(MAX_CONC_LOADS).moment_x = -4.0;
    input_records.tables.load_cases(1).n_threads = 8;
    input_records.tables.load_combinations(MAX_LOAD_COMBINATIONS).terms(MAX_COMB_TERMS).factor = 1.4;
    input_records.tables.user_py_sets(MAX_USER_PY_SETS).curves(MAX_USER_PY_CURVES).y(MAX_USER_PY_POINTS) = 0.25;
    const int last_point = model::UserPyCurves::at(MAX_USER_PY_POINTS, MAX_USER_PY_CURVES, MAX_USER_PY_SETS);
    model::derived_tables.tables.user_py_curves.p(last_point) = 6.0;
    profiles::profiles_state.tables.tip_load(1, 1) = 2.0;

    run::reset_tables();

    EXPECT_EQ(pile_table.cor_x(PILE_SLOTS), 0.0);
    EXPECT_EQ(pile_table.connection(1), 0);
    EXPECT_EQ(property_segments.eiz(MAX_PROPERTY_SETS, MAX_SEGMENTS).bottom, 0.0);
    EXPECT_EQ(pile_group_3d.rows(MAX_PILES).stick_up, 0.0);
    EXPECT_EQ(load_cases(MAX_LOAD_CASES).name.text(), "");
    EXPECT_EQ(load_cases(MAX_LOAD_CASES).conc_loads(MAX_CONC_LOADS).moment_x, 0.0);
    EXPECT_EQ(load_cases(1).n_threads, 0);
    EXPECT_EQ(load_combinations(MAX_LOAD_COMBINATIONS).terms(MAX_COMB_TERMS).factor, 0.0);
    EXPECT_EQ(user_py_sets(MAX_USER_PY_SETS).curves(MAX_USER_PY_CURVES).y(MAX_USER_PY_POINTS), 0.0);
    EXPECT_EQ(model::user_py_curves.p(model::UserPyCurves::at(MAX_USER_PY_POINTS, MAX_USER_PY_CURVES, MAX_USER_PY_SETS)),
              0.0);
    EXPECT_EQ(profiles::load_transfer_table.tip_load(1, 1), 0.0);
    // Tables renewed the ordinary way keep their own defaults.
    EXPECT_EQ(run_control.predefined_move_y, 1.0);
}

struct TextCase {
    const char* name;
    std::string given;
    std::string kept;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class FixedName : public ::testing::TestWithParam<TextCase> {};

TEST_P(FixedName, KeepsAtMostEightyCharacters) {
    const TextCase& c = GetParam();
    model::FixedText<80> t;
    t = "previous text, longer than the next";
    t = c.given;
    EXPECT_EQ(t.text(), c.kept);
    EXPECT_TRUE(t == c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FixedName,
    ::testing::Values(TextCase{"empty", "", ""}, TextCase{"short", "CASE 1", "CASE 1"},
                      TextCase{"eighty", std::string(79, 'a') + "z", std::string(79, 'a') + "z"},
                      TextCase{"eighty_one", std::string(80, 'b') + "c", std::string(80, 'b')}),
    [](const ::testing::TestParamInfo<TextCase>& i) { return std::string(i.param.name); });

TEST(FixedName, ZeroBytesAreTheEmptyText) {
    model::FixedText<80> t;
    t = "CASE NAME";
    std::memset(static_cast<void*>(&t), 0, sizeof t);
    EXPECT_EQ(t.text(), "");
}

}  // namespace
