// Extremes over the piles and along a pile, the work file read back, and the
// reset of the 3D envelopes.
#include "report_fixture.h"

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/run_status.h"
#include "reports/pile_results_file.h"
#include "reports/pile_top_summary.h"
#include "support/layers.h"
#include "support/resident_pages.h"

namespace pilecap::testing {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(PileMinMax, LowestPileKeepsTiesAndNotANumberChangesNothing) {
    // Rows of three values for piles 1..4.
    const double rows[4][3] = {{1.0, 5.0, 2.0}, {1.0, 7.0, NaN}, {-3.0, 7.0, 9.0}, {-3.0, NaN, 9.0}};
    double mn[3], mx[3];
    std::int32_t pmn[3], pmx[3];
    for (std::int32_t p = 1; p <= 4; ++p) PILEMINMAX(p, 3, pmn, pmx, rows[p - 1], mn, mx);
    EXPECT_EQ(mn[0], -3.0); EXPECT_EQ(pmn[0], 3);
    EXPECT_EQ(mx[0], 1.0);  EXPECT_EQ(pmx[0], 1);
    EXPECT_EQ(mn[1], 5.0);  EXPECT_EQ(pmn[1], 1);
    EXPECT_EQ(mx[1], 7.0);  EXPECT_EQ(pmx[1], 2);
    EXPECT_EQ(mn[2], 2.0);  EXPECT_EQ(pmn[2], 1);
    EXPECT_EQ(mx[2], 9.0);  EXPECT_EQ(pmx[2], 3);
}

TEST(PileMinMax, OnePileIsTheMinimumAndMaximumAndNoValuesDoNothing) {
    const double v[2] = {4.0, -2.0};
    double mn[2] = {9, 9}, mx[2] = {9, 9};
    std::int32_t pmn[2] = {5, 5}, pmx[2] = {5, 5};
    PILEMINMAX(1, 0, pmn, pmx, v, mn, mx);
    EXPECT_EQ(mn[0], 9.0);
    PILEMINMAX(1, 2, pmn, pmx, v, mn, mx);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(mn[k], v[k]);
        EXPECT_EQ(mx[k], v[k]);
        EXPECT_EQ(pmn[k], 1);
        EXPECT_EQ(pmx[k], 1);
    }
}

TEST(PileMinMaxV, DepthFollowsEachExtreme) {
    const double vals[3][2] = {{2.0, 1.0}, {2.0, 0.5}, {3.0, NaN}};
    const double depth[3][2] = {{10.0, 11.0}, {20.0, 21.0}, {30.0, 31.0}};
    double mn[2], mx[2], dmn[2], dmx[2];
    std::int32_t pmn[2], pmx[2];
    for (std::int32_t p = 1; p <= 3; ++p) PILEMINMAXV(p, 2, pmn, pmx, vals[p - 1], mn, mx, depth[p - 1], dmn, dmx);
    EXPECT_EQ(mn[0], 2.0); EXPECT_EQ(pmn[0], 1); EXPECT_EQ(dmn[0], 10.0);
    EXPECT_EQ(mx[0], 3.0); EXPECT_EQ(pmx[0], 3); EXPECT_EQ(dmx[0], 30.0);
    EXPECT_EQ(mn[1], 0.5); EXPECT_EQ(pmn[1], 2); EXPECT_EQ(dmn[1], 21.0);
    EXPECT_EQ(mx[1], 1.0); EXPECT_EQ(pmx[1], 1); EXPECT_EQ(dmx[1], 11.0);
}

// Extremes along one pile written to the work file and read back: a
// constant column and a minimum repeated deeper keep the head's depth 0;
// forces in kips; a tiny value survives the E12.5 record.
TEST(DistributionExtremes, ShallowestNodeWinsTiesAndRecordsReadBack) {
    small_group();
    ReportFiles files("extremes");
    static PileRecord record;
    const double col2[] = {1.0, 3.0, 1.0, 2.0};
    for (int j = 0; j < 4; ++j) {
        record(HEAD_SLOT + j, 1) = 5.0;
        record(HEAD_SLOT + j, 2) = col2[j];
        record(HEAD_SLOT + j, 3) = j == 2 ? 1e-60 : 1.0;
        record(HEAD_SLOT + j, 9) = -2000.0 * j;
    }
    ASSERT_TRUE(pile_results_open());
    pile_top_records(7, PileTopValues{}, 3);
    DISTEXTRWR(7, HEAD_SLOT + 3, 3, 24.0, record);
    pile_results_close();

    PileResultsReader reader;
    double lo[29], hi[29], dlo[29], dhi[29];
    std::int32_t p1 = 0, p2 = 0;
    std::string l1, l2;
    reader.next_pile();
    reader.read_extremes(5, p1, lo);
    reader.read_depths(6, l1, dlo);
    reader.read_extremes(7, p2, hi);
    reader.read_depths(8, l2, dhi);
    ASSERT_TRUE(reader.ok()) << reader.message();
    EXPECT_EQ(p1, 7);
    EXPECT_EQ(p2, 7);
    EXPECT_EQ(l1, "x(FT)");
    EXPECT_EQ(lo[0], 5.0); EXPECT_EQ(dlo[0], 0.0); EXPECT_EQ(hi[0], 5.0); EXPECT_EQ(dhi[0], 0.0);
    EXPECT_EQ(lo[1], 1.0); EXPECT_EQ(dlo[1], 0.0); EXPECT_EQ(hi[1], 3.0); EXPECT_EQ(dhi[1], 2.0);  // 24 in = 2 ft
    EXPECT_EQ(lo[2], 1e-60); EXPECT_EQ(dlo[2], 4.0);
    EXPECT_EQ(lo[8], -6.0); EXPECT_EQ(dlo[8], 6.0);  // -6000 lb-in = -6 kip-in at 72 in
    EXPECT_EQ(hi[8], 0.0);  EXPECT_EQ(dhi[8], 0.0);
    for (int k = 0; k < 29; ++k) EXPECT_GE(hi[k], lo[k]) << "column " << k + 1;
}

TEST(PileResultsReading, ShortFileIsAWorkFileError) {
    small_group();
    ReportFiles files("short");
    ASSERT_TRUE(pile_results_open());
    io::write_line(U_PILE_RESULTS, "     1");
    pile_results_close();
    PileResultsReader reader;
    double v[7];
    std::int32_t pile;
    reader.next_pile();
    reader.read_top(3, pile, 6, v);
    EXPECT_FALSE(reader.ok());
    EXPECT_NE(reader.message().find("work.txt"), std::string::npos);
    std::int32_t status = 0;
    ColumnFlags flags;
    TOPTABLE(1, 1, 2, 3, flags, status);
    EXPECT_EQ(status, ST_WORK_FILE);
}

// ENVEINIT clears the cap envelope and the envelopes of piles 1..n_piles;
// rows of further piles stay.
TEST(EnvelopeReset, ClearsThePilesOfTheRun) {
    small_group();
    size_pile_results(4, 4);
    pile_results_state.pile_top_envelope.max(5, 3) = 8.0;
    pile_results_state.node_envelope.min(1, 4, 3) = 8.0;
    ENVEINIT<2>();
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(cap_envelope.load_min[static_cast<std::size_t>(k)], 0.0);
        EXPECT_EQ(cap_envelope.disp_max[static_cast<std::size_t>(k)], 0.0);
    }
    for (int i = 1; i <= 2; ++i) {
        for (int c = 1; c <= TOP_COLUMNS; ++c) {
            EXPECT_EQ(pile_top_envelope.min(c, i), 0.0);
            EXPECT_EQ(pile_top_envelope.max(c, i), 0.0);
        }
        for (int j = 0; j < 4; ++j)
            for (int c = 1; c <= RESULT_COLUMNS; ++c) {
                EXPECT_EQ(node_envelope.min(j, c, i), 0.0);
                EXPECT_EQ(node_envelope.max(j, c, i), 0.0);
            }
    }
    EXPECT_EQ(pile_top_envelope.max(5, 3), 8.0);
    EXPECT_EQ(node_envelope.min(1, 4, 3), 8.0);
}

// Every cell of piles 1..n_piles + 1 marked (the last pile row stands for
// the embedded-cap member), then ENVEINIT: piles 1..n_piles read 0 in every
// node row and column of both envelopes, the member row keeps its marks. A
// group of two short piles, and one of 300 piles of 101 nodes whose tables
// span many pages.
struct ResetCase {
    const char* name;
    int piles;
    int node_rows;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class EnvelopeResetSizes : public ::testing::TestWithParam<ResetCase> {};

TEST_P(EnvelopeResetSizes, EveryCellOfThePilesOfTheRunAndNoOther) {
    const ResetCase& rc = GetParam();
    small_group();
    input_records.lists.n_piles = rc.piles;
    input_records.lists.n_property_sets = 1;
    derived_tables.tables.property_sets.n_increments(1) = rc.node_rows - 1;
    derived_tables.tables.property_sets.n_increments(2) = 1;
    for (int i = 1; i <= rc.piles; ++i) derived_tables.tables.pile_table.property_set(i) = 1;
    size_pile_results(rc.piles + 1, rc.node_rows);
    ASSERT_EQ(node_envelope.min.node_rows, rc.node_rows);
    const int member = rc.piles + 1;
    for (int i = 1; i <= member; ++i) {
        for (int c = 1; c <= TOP_COLUMNS; ++c) {
            pile_results_state.pile_top_envelope.min(c, i) = -1.0 - i;
            pile_results_state.pile_top_envelope.max(c, i) = 1.0 + i;
        }
        for (int c = 1; c <= RESULT_COLUMNS; ++c)
            for (int j = 0; j < rc.node_rows; ++j) {
                pile_results_state.node_envelope.min(j, c, i) = -1.0 - i;
                pile_results_state.node_envelope.max(j, c, i) = 1.0 + i;
            }
    }
    pile_results_state.cap_envelope.load_max[5] = 3.0;
    ENVEINIT<2>();
    EXPECT_EQ(cap_envelope.load_max[5], 0.0);
    int left = 0, cleared = 0;
    for (int i = 1; i <= member; ++i) {
        const bool run_pile = i <= rc.piles;
        for (int c = 1; c <= TOP_COLUMNS; ++c) {
            left += run_pile && (pile_top_envelope.min(c, i) != 0.0 || pile_top_envelope.max(c, i) != 0.0);
            cleared += !run_pile && (pile_top_envelope.min(c, i) != -1.0 - i || pile_top_envelope.max(c, i) != 1.0 + i);
        }
        for (int c = 1; c <= RESULT_COLUMNS; ++c)
            for (int j = 0; j < rc.node_rows; ++j) {
                left += run_pile && (node_envelope.min(j, c, i) != 0.0 || node_envelope.max(j, c, i) != 0.0);
                cleared += !run_pile && (node_envelope.min(j, c, i) != -1.0 - i || node_envelope.max(j, c, i) != 1.0 + i);
            }
    }
    EXPECT_EQ(left, 0) << "cells of the run's piles not cleared";
    EXPECT_EQ(cleared, 0) << "cells of the member row changed";
}

INSTANTIATE_TEST_SUITE_P(Groups, EnvelopeResetSizes,
                         ::testing::Values(ResetCase{"two_short_piles", 2, 4}, ResetCase{"three_hundred_piles", 300, 101}),
                         [](const ::testing::TestParamInfo<ResetCase>& i) { return std::string(i.param.name); });

// The envelope reset at the start of the first series of a run of 2,500
// piles: the pile-head and node envelopes, laid out and never written, read
// 0 without being brought into memory.
TEST(EnvelopeReset, FreshTablesStayOutOfMemory) {
    small_group();
    input_records.lists.n_piles = MAX_PILES;
    for (int i = 1; i <= input_records.lists.n_piles; ++i) derived_tables.tables.pile_table.property_set(i) = 1;
    reset_pile_results_state();
    size_pile_heads(PILE_SLOTS);
    ENVEINIT<2>();
    ASSERT_EQ(node_envelope.max.piles, MAX_PILES + 1);
    if (testsupport::tables_on_pages_of_their_own()) {
        auto in_memory = [](const auto& data) {
            return testsupport::resident_pages(data.data(), data.size() * sizeof(double));
        };
        // At most the page where the cleared piles end, which the last pile
        // row shares: it is written, not handed back.
        EXPECT_LE(in_memory(pile_top_envelope.min.data), 1u);
        EXPECT_LE(in_memory(pile_top_envelope.max.data), 1u);
        EXPECT_EQ(in_memory(node_envelope.min.data), 0u);
        EXPECT_EQ(in_memory(node_envelope.max.data), 0u);
    }
    EXPECT_EQ(pile_top_envelope.max(TOP_COLUMNS, MAX_PILES), 0.0);
    EXPECT_EQ(node_envelope.min(0, 1, 1), 0.0);
}

// A group of random pile-top values: in every table of the summary the
// MAXIMUM row is at least the MINIMUM row, and the pile named for each
// extreme prints that very value in its row of the table.
TEST(SummaryInvariants, ExtremesBelongToTheNamedPiles) {
    small_group();
    constexpr int PILES = 9;
    input_records.lists.n_piles = PILES;
    for (int i = 1; i <= PILES; ++i) {
        derived_tables.tables.pile_table.property_set(i) = 1;
        derived_tables.tables.pile_table.ls_curve(i) = -1;
    }
    size_pile_results(PILES + 1, 4);
    std::mt19937 gen(12345);
    std::uniform_int_distribution<int> pick(-40, 40);
    for (int i = 1; i <= PILES; ++i)
        for (int c = 1; c <= 25; ++c) pile_results_state.pile_top_results.value(c, i) = pick(gen) * 250.0;  // ties likely
    set_scenario("case");
    report_state.report_print_option = 0;
    ReportFiles files("invariants");
    std::int32_t kind = 0, envelope = 0;
    ENVEWR(kind, envelope);
    files.close();
    ASSERT_EQ(report_status, ST_OK);

    // Split the summary into lines; each pile-top table: PILES rows, an
    // empty line, MINIMUM, Pile N., MAXIMUM, Pile N.
    std::vector<std::string> lines;
    std::string text = files.text("summary"), line;
    for (char ch : text) {
        if (ch == '\r') continue;
        if (ch == '\n') { lines.push_back(line); line.clear(); }
        else line += ch;
    }
    auto fields = [](const std::string& s, std::size_t from, std::size_t width) {
        std::vector<std::string> f;
        for (std::size_t p = from; p + width <= s.size(); p += width) f.push_back(s.substr(p, width));
        return f;
    };
    int tables = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].rfind("       MINIMUM  ", 0) != 0) continue;
        ++tables;
        ASSERT_GE(n, static_cast<std::size_t>(PILES + 1));
        const auto mins = fields(lines[n], 16, 13), maxs = fields(lines[n + 2], 16, 13);
        ASSERT_EQ(mins.size(), maxs.size());
        for (std::size_t k = 0; k < mins.size(); ++k) {
            EXPECT_GE(std::stod(maxs[k]), std::stod(mins[k]));
            for (int side = 0; side < 2; ++side) {
                const std::string& piles_line = lines[n + 1 + 2 * side];
                const int pile = std::stoi(piles_line.substr(19 + 13 * k, 6));
                ASSERT_GE(pile, 1);
                ASSERT_LE(pile, PILES);
                const std::string& row = lines[n - 1 - PILES + static_cast<std::size_t>(pile - 1)];
                EXPECT_EQ(row.substr(16 + 13 * k, 13), (side == 0 ? mins : maxs)[k]) << piles_line;
            }
        }
    }
    EXPECT_EQ(tables, 5);
}

}  // namespace
}  // namespace pilecap::testing
