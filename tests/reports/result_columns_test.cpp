// Print flags of the result columns, their heading rows and the choice of
// distribution rows; expected texts worked by hand from the layouts.
#include <ostream>
#include "report_fixture.h"

#include "param_names.h"

#include <vector>

#include "reports/result_columns.h"
#include "model/case_state.h"
#include "support/layers.h"
#include "echo/echo_tables.h"
#include "run/derived_tables.h"

namespace pilecap::testing {
namespace {

std::vector<int> flagged(const ColumnFlags& f) {
    std::vector<int> v;
    for (int k = 1; k <= RESULT_COLUMNS; ++k)
        if (f(k) > 0) v.push_back(k);
    return v;
}

struct FlagCase {
    const char* what;
    std::int32_t is_envelope, user_curve, alv, analysis_type, combination;
    std::vector<int> expected;
};
void PrintTo(const FlagCase& c, std::ostream* os) { *os << c.what; }

std::vector<int> range(int a, int b) {
    std::vector<int> v;
    for (int k = a; k <= b; ++k) v.push_back(k);
    return v;
}

class ColumnFlagSet : public ::testing::TestWithParam<FlagCase> {};

TEST_P(ColumnFlagSet, PrintsTheColumnsOfTheAnalysis) {
    const FlagCase& c = GetParam();
    reset_tables();
    pilecap::run::size_pile_tables(pilecap::model::PILE_SLOTS);
    input_records.tables.load_cases(1).column_flags.fill(1);
    input_records.tables.load_combinations(1).column_flags.fill(1);
    input_records.lists.case_envelope.column_flags.fill(0);
    input_records.lists.case_envelope.column_flags[8] = 1;      // column 9
    input_records.lists.case_envelope.column_flags[23] = 1;     // column 24, a capacity column
    input_records.lists.combination_envelope.column_flags.fill(0);
    input_records.lists.combination_envelope.column_flags[23] = 1;
    case_state.case_control.analysis_index = 1;
    case_state.case_control.combination_index = c.combination;
    ColumnFlags f;
    for (int k = 1; k <= RESULT_COLUMNS; ++k) f(k) = 7;  // every flag is set by the call
    COLFLAGSET(c.is_envelope, c.user_curve, c.alv, c.analysis_type, f);
    EXPECT_EQ(flagged(f), c.expected) << c.what;
    for (int k = 1; k <= RESULT_COLUMNS; ++k) EXPECT_TRUE(f(k) == 0 || f(k) == 1) << c.what << " column " << k;
}

const std::vector<int> NO_AXIAL_3D = {2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23};

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnFlagSet,
    ::testing::Values(FlagCase{"3D case, axial columns on", 0, -1, 1, 3, 0, range(1, 23)},
                      FlagCase{"3D case, axial load variation off", 0, -1, 0, 3, 0, NO_AXIAL_3D},
                      FlagCase{"3D case, user axial curve", 0, 1, 1, 3, 0, NO_AXIAL_3D},
                      FlagCase{"3D combination", 0, -1, 1, 3, 1, range(1, 25)},
                      FlagCase{"2D case, axial off", 0, -1, 0, 2, 0, {2, 9, 12, 15, 19, 20, 22}},
                      FlagCase{"2D case, axial on", 0, -1, 1, 2, 0, {1, 2, 5, 6, 9, 12, 15, 18, 19, 20, 22}},
                      FlagCase{"case envelope drops capacity", 1, -1, 1, 3, 0, {9}},
                      FlagCase{"combination envelope", 1, -1, 1, 3, 1, {24}}),
    testnames::ByWhat());

TEST(ColumnFlagSetIndex, AnIndexOutsideTheCaseTablePrintsNothing) {
    reset_tables();
    pilecap::run::size_pile_tables(pilecap::model::PILE_SLOTS);
    case_state.case_control.analysis_index = MAX_LOAD_CASES + 1;
    ColumnFlags f;
    COLFLAGSET(0, -1, 1, 3, f);
    EXPECT_TRUE(flagged(f).empty());
}

struct HeadCase {
    std::int32_t target;
    int unit;
    std::string text;
};

// With no column flagged only the lead fields remain; each row ends with the
// blank of the line end, and the heading starts by ending the open record.
TEST(ColumnHeadings, LeadFieldsOfEveryTarget) {
    const HeadCase cases[] = {
        {0, U_RESULTS_REPORT,
         " \n        x      \n               \n       FT      \n   **********  \n"},
        {1, U_SUMMARY_REPORT, " \n     PILE   \n            \n            \n    ******  \n"},
        {2, U_CASE_SUMMARY, " \n     PILE   \n            \n            \n    ******  \n"},
        {3, U_RESULTS_REPORT, " \n         PILE   \n                \n                \n"},
        {4, U_SUMMARY_REPORT, " \n         PILE   \n                \n                \n"},
    };
    for (const HeadCase& c : cases) {
        small_group();
        ReportFiles files("head" + std::to_string(c.target));
        ColumnFlags f;
        COLHEADWR(3, c.target, f);
        files.close();
        const char* name = c.unit == U_RESULTS_REPORT ? "results" : c.unit == U_SUMMARY_REPORT ? "summary" : "casesum";
        EXPECT_EQ(files.text(name), with_crlf(c.text)) << "target " << c.target;
    }
}

// Two flagged columns after an open record: the record is ended first, and
// every column field is 12 characters wide.
TEST(ColumnHeadings, FlaggedColumnsInAscendingOrder) {
    small_group();
    ReportFiles files("head_cols");
    io::write_raw(U_RESULTS_REPORT, "open");
    ColumnFlags f;
    f(18) = 1;
    f(2) = 1;
    COLHEADWR(3, 0, f);
    files.close();
    EXPECT_EQ(files.text("results"),
              with_crlf("open \n"
                        "        x        DISPL.     AXIAL F.   \n"
                        "                  y-DIR       x-DIR    \n"
                        "       FT          IN          KIP     \n"
                        "   **********  **********  **********  \n"));
}

struct RowCase {
    std::int32_t n_increments, every;
    std::string text;
};

// The head, then every `every`-th node; the tip only when the step lands on
// it. Depths of 1-foot increments, no column flagged.
TEST(DistributionRows, HeadThenEveryNthNode) {
    const RowCase cases[] = {
        {10, 3, "       0.0000\n       3.0000\n       6.0000\n       9.0000\n"},
        {10, 25, "       0.0000\n       10.000\n"},
        {10, 5, "       0.0000\n       5.0000\n       10.000\n"},
        {4, 0, "       0.0000\n"},
        {4, -2, "       0.0000\n"},
        {0, 1, "       0.0000\n"},
    };
    static PileRecord record;
    for (const RowCase& c : cases) {
        small_group();
        ReportFiles files("rows");
        ColumnFlags f;
        DISTROWSWR(f, c.n_increments + HEAD_SLOT, c.every, 3, 12.0, record);
        files.close();
        EXPECT_EQ(files.text("results"), with_crlf(c.text)) << c.n_increments << " increments every " << c.every;
    }
}

// A row: one blank, the depth in feet, the flagged columns; forces through
// the kips conversion (columns 9 to 23 only), no blank at the end.
TEST(DistributionRows, ValuesOfFlaggedColumns) {
    small_group();
    static PileRecord record;
    record(HEAD_SLOT, 2) = 0.5;       // displacement, in
    record(HEAD_SLOT, 9) = 12345.0;   // moment: 12.345 kip-in
    record(HEAD_SLOT, 24) = 0.05;     // demand over capacity, not converted
    record(HEAD_SLOT, 26) = 25000.0;  // not flagged
    ColumnFlags f;
    f(2) = f(9) = f(24) = 1;
    ReportFiles files("rowvals");
    DISTROWSWR(f, HEAD_SLOT, 1, 3, 24.0, record);
    files.close();
    // 0.5 -> F12.4; 12.345 -> k = 1, F12.3; 0.05 <= 10^(3-4) -> 1PE12.4.
    EXPECT_EQ(files.text("results"), with_crlf("       0.0000      0.5000      12.345  5.0000E-02\n"));
}

}  // namespace
}  // namespace pilecap::testing
