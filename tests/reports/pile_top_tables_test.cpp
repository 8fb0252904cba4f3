// The pile-top summary tables of a group larger than the rows prepared at
// once: the same text at every thread count, the lowest pile named on ties;
// and a pile results work file that is short or broken in the middle of a
// table: the tables before it whole, the rows of that table up to the pile
// that cannot be read, nothing after, and the work-file status.
#include "report_fixture.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "model/run_status_state.h"
#include "reports/pile_results_file.h"
#include "reports/pile_top_summary.h"
#include "model/case_state.h"
#include "support/layers.h"
#include "support/test_files.h"

namespace pilecap::testing {
namespace {

// Global displacement c (1..6) of pile i: quarters from -1.25 to 1.25, so
// that many piles share each extreme.
double top_disp(int c, int i) { return ((i * (c + 3)) % 11 - 5) * 0.25; }

// Value at node j (0..2) of column c along pile i, in kips where the column
// is a force (stored in pounds); halves from -2 to 2.
double along_value(int j, int c, int i) { return ((i * (c + 2) + j * 5) % 9 - 4) * 0.5; }
bool force_column(int c) { return c >= 9 && c <= 23; }

// Writes the record groups of piles 1..n to the work file.
void write_work_file(int n) {
    static PileRecord record;
    ASSERT_TRUE(pile_results_open());
    for (int i = 1; i <= n; ++i) {
        PileTopValues top{};
        for (int c = 1; c <= 25; ++c) top[static_cast<std::size_t>(c - 1)] = c <= 6 ? top_disp(c, i) : 1000.0 * c;
        pile_top_records(i, top, 3);
        for (int j = 0; j <= 2; ++j)
            for (int c = 1; c <= RESULT_COLUMNS; ++c)
                record(HEAD_SLOT + j, c) = along_value(j, c, i) * (force_column(c) ? 1000.0 : 1.0);
        DISTEXTRWR(i, HEAD_SLOT + 2, 3, 12.0, record);
    }
    ASSERT_TRUE(pile_results_close());
}

ColumnFlags all_columns() {
    ColumnFlags flags;
    for (int k = 1; k <= RESULT_COLUMNS; ++k) flags(k) = 1;
    return flags;
}

struct Tables {
    std::string summary, case_summary;
    std::int32_t status = ST_OK;
    std::vector<std::string> details;
};

// The seven tables of n piles at the thread setting; edit(lines) may change
// the work file's lines first.
template <class Edit>
Tables run_tables(int n, std::int32_t threads, Edit edit) {
    small_group();
    input_records.lists.n_piles = n;
    case_state.case_control.n_threads = threads;
    ReportFiles files("toptables");
    write_work_file(n);
    const std::string work = (files.dir / "work.txt").string();
    std::vector<std::string> lines = testsupport::lines_of(read_file(work));
    edit(lines);
    {
        std::ofstream out(work, std::ios::binary | std::ios::trunc);
        for (const std::string& l : lines) out << l << "\r\n";
    }
    run_status_state.status_details.clear();
    Tables t;
    TOPTABLES(n, 3, all_columns(), t.status);
    files.close();
    t.summary = files.text("summary");
    t.case_summary = files.text("casesum");
    t.details = status_details;
    return t;
}

Tables run_tables(int n, std::int32_t threads) {
    return run_tables(n, threads, [](std::vector<std::string>&) {});
}

// The pile named in the 6-column field at `at` of a line.
int pile_at(const std::string& line, std::size_t at) { return std::stoi(line.substr(at, 6)); }

// 1,100 piles: rows prepared in many chunks at several threads give the
// same bytes; the "Pile N." rows name the first pile that holds each extreme.
TEST(PileTopTables, SameTextAtEveryThreadCountAndLowestPileOnTies) {
    constexpr int PILES = 1100;
    const Tables one = run_tables(PILES, 1);
    ASSERT_EQ(one.status, ST_OK);
    for (std::int32_t threads : {2, 8}) {
        const Tables t = run_tables(PILES, threads);
        EXPECT_EQ(t.status, ST_OK);
        EXPECT_TRUE(t.summary == one.summary) << threads << " threads";
        EXPECT_TRUE(t.case_summary == one.case_summary) << threads << " threads";
    }

    // The first pile of each extreme, worked out from the values written.
    const std::vector<std::string> lines = testsupport::lines_of(one.summary);
    std::size_t at = 0;
    while (at < lines.size() && lines[at].rfind("       MINIMUM  ", 0) != 0) ++at;
    ASSERT_LT(at + 3, lines.size());
    for (int c = 1; c <= 6; ++c) {
        int first_min = 1, first_max = 1;
        for (int i = 2; i <= PILES; ++i) {
            if (top_disp(c, i) < top_disp(c, first_min)) first_min = i;
            if (top_disp(c, i) > top_disp(c, first_max)) first_max = i;
        }
        EXPECT_EQ(top_disp(c, first_min), -1.25);
        EXPECT_EQ(top_disp(c, first_max), 1.25);
        const auto field = static_cast<std::size_t>(19 + 13 * (c - 1));
        EXPECT_EQ(pile_at(lines[at + 1], field), first_min) << "column " << c;
        EXPECT_EQ(pile_at(lines[at + 3], field), first_max) << "column " << c;
    }

    // Minima along the piles: the smallest of each pile's minimum over the
    // piles, and the first pile that has it.
    std::size_t min_row = 0;
    while (min_row < lines.size() && lines[min_row].rfind("      Min.", 0) != 0) ++min_row;
    ASSERT_LT(min_row + 1, lines.size());
    for (int c = 1; c <= RESULT_COLUMNS; ++c) {
        auto pile_min = [&](int i) { return std::min({along_value(0, c, i), along_value(1, c, i), along_value(2, c, i)}); };
        int first = 1;
        for (int i = 2; i <= PILES; ++i)
            if (pile_min(i) < pile_min(first)) first = i;
        EXPECT_EQ(pile_at(lines[min_row + 1], static_cast<std::size_t>(13 + 12 * (c - 1))), first) << "column " << c;
    }
}

// The line after the row of stars that closes the column headings of table
// `table` (1-based) of a report's lines; 0 when there is none.
std::size_t after_heading(const std::vector<std::string>& lines, int table) {
    int stars = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::size_t text = lines[k].find_first_not_of(' ');
        if (text != std::string::npos && lines[k].compare(text, 4, "****") == 0 && ++stars == table) return k + 1;
    }
    return 0;
}

// A work file cut or broken at line `line` (0-based): the table that first
// reads there stops after `rows` lines of rows.
struct Broken {
    const char* name;
    int line;
    bool cut;          // the file ends before the line; else the line has a field that is no number
    int whole_tables;  // tables complete before the failing one
    int rows;          // lines of rows of the failing table
    const char* detail;
};
void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

class BrokenWorkFile : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenWorkFile, TablesBeforeAndRowsUpToThePileThenTheStatus) {
    const Broken& b = GetParam();
    constexpr int PILES = 3;
    const Tables whole = run_tables(PILES, 1);
    ASSERT_EQ(whole.status, ST_OK);
    for (std::int32_t threads : {1, 8}) {
        const Tables t = run_tables(PILES, threads, [&](std::vector<std::string>& lines) {
            if (b.cut) lines.resize(static_cast<std::size_t>(b.line));
            else lines[static_cast<std::size_t>(b.line)].replace(30, 3, "x.y");
        });
        EXPECT_EQ(t.status, ST_WORK_FILE) << threads << " threads";
        ASSERT_EQ(t.details.size(), 1u);
        EXPECT_EQ(t.details[0].rfind(b.detail, 0), 0u) << t.details[0];
        EXPECT_NE(t.details[0].find("work.txt"), std::string::npos) << t.details[0];

        // The summary so far is the start of the whole one, up to the rows of
        // the failing table: the line after its heading's row of stars, then
        // `rows` lines.
        const std::vector<std::string> all = testsupport::lines_of(whole.summary), got = testsupport::lines_of(t.summary);
        ASSERT_LE(got.size(), all.size());
        for (std::size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], all[k]) << "line " << k + 1;
        const std::size_t first_row = after_heading(all, b.whole_tables + 1);
        ASSERT_GT(first_row, 0u);
        EXPECT_EQ(got.size(), first_row + static_cast<std::size_t>(b.rows)) << threads << " threads";

        const std::string& cs = t.case_summary;
        EXPECT_EQ(whole.case_summary.compare(0, cs.size(), cs), 0);
        EXPECT_LT(cs.size(), whole.case_summary.size());
    }
}

// 1,100 piles with the global reactions of pile 700 unreadable: the second
// table fails far into the rows of all the tables prepared at once, with
// rows of later tables already prepared. The displacement table whole, the
// reaction rows of piles 1 to 699, the status with the reader's message, no
// extremes of that table and no later table, at every thread count.
TEST(PileTopTables, RecordInTheMiddleOfTheSecondTableUnreadable) {
    constexpr int PILES = 1100, BAD_PILE = 700;
    const Tables whole = run_tables(PILES, 1);
    ASSERT_EQ(whole.status, ST_OK);
    const std::vector<std::string> all = testsupport::lines_of(whole.summary);
    const std::vector<std::string> all_case = testsupport::lines_of(whole.case_summary);
    // Lines of each group: records 1 to 8; record 2 holds the global reactions.
    auto break_record_2 = [](std::vector<std::string>& lines) {
        lines[static_cast<std::size_t>((BAD_PILE - 1) * 8 + 1)].replace(30, 3, "x.y");
    };
    const Tables serial = run_tables(PILES, 1, break_record_2);
    for (std::int32_t threads : {1, 2, 8}) {
        const Tables t = threads == 1 ? serial : run_tables(PILES, threads, break_record_2);
        EXPECT_EQ(t.status, ST_WORK_FILE) << threads << " threads";
        ASSERT_EQ(t.details.size(), 1u) << threads << " threads";
        EXPECT_EQ(t.details[0].rfind("cannot read record 2 of the pile results work file (cannot read", 0), 0u)
            << t.details[0];
        EXPECT_TRUE(t.summary == serial.summary) << threads << " threads";
        EXPECT_TRUE(t.case_summary == serial.case_summary) << threads << " threads";

        const std::vector<std::string> got = testsupport::lines_of(t.summary);
        const std::size_t first_row = after_heading(all, 2);
        ASSERT_GT(first_row, 0u);
        ASSERT_EQ(got.size(), first_row + static_cast<std::size_t>(BAD_PILE - 1)) << threads << " threads";
        for (std::size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], all[k]) << "line " << k + 1;
        EXPECT_EQ(pile_at(got.back(), 5), BAD_PILE - 1);

        // The case summary: the first table with its extremes, then the
        // title and column headings of the second.
        const std::vector<std::string> got_case = testsupport::lines_of(t.case_summary);
        ASSERT_EQ(got_case.size(), after_heading(all_case, 2)) << threads << " threads";
        for (std::size_t k = 0; k < got_case.size(); ++k) ASSERT_EQ(got_case[k], all_case[k]) << "line " << k + 1;
    }
}

// Three piles, eight lines each: records 1 to 4 the tops (tables 1 to 5,
// the stress from record 4), 5 to 8 the extremes along the pile and their
// depths (tables 6 and 7, two rows per pile).
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWorkFile,
    ::testing::Values(
        Broken{"file_ends_inside_the_second_group", 12, true, 0, 2, "the pile results work file ends early"},
        Broken{"third_group_ends_before_record_2", 17, true, 1, 2,
               "cannot read record 2 of the pile results work file (end of file inside a record)"},
        Broken{"third_group_ends_before_record_3", 18, true, 2, 2,
               "cannot read record 3 of the pile results work file (end of file inside a record)"},
        Broken{"local_reactions_of_the_second_pile_broken", 11, false, 3, 1,
               "cannot read record 4 of the pile results work file (cannot read"},
        Broken{"depths_of_the_second_pile_minima_broken", 13, false, 5, 3,
               "cannot read record 6 of the pile results work file (cannot read"},
        Broken{"maxima_of_the_last_pile_broken", 22, false, 6, 4,
               "cannot read record 7 of the pile results work file (cannot read"}),
    [](const ::testing::TestParamInfo<Broken>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace pilecap::testing
