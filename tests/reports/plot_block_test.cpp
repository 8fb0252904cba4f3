// The distribution block of a 2D pile on the results plot file: its own
// column flags (no 3D columns, no column 29, no capacity columns for a load
// case) and a tiny value written as 0. Expected text from gfortran with the
// same layouts "(I10,30I5)" and "(6X,1P,30G16.8)".
#include "report_fixture.h"

#include "reports/pile_results_file.h"
#include "support/layers.h"

namespace pilecap::testing {
namespace {

TEST(PlotBlock, TwoDimensionalPileOfOneIncrement) {
    small_group();
    input_records.lists.run_control.analysis_type = 2;
    static PileRecord record;
    for (int c = 1; c <= RESULT_COLUMNS; ++c) {
        record(HEAD_SLOT, c) = c;
        record(HEAD_SLOT + 1, c) = c;
    }
    record(HEAD_SLOT, 1) = 1e-60;
    ReportFiles files("plot2d");
    DISTNUMWR(HEAD_SLOT + 1, -1, 1, 0, 2, 30.0, record);
    files.close();
    const std::string expected =
        "        29    1    1    0    0    1    1    0    0    1    0    0    1    0    0    1    0    0    1    1"
        "    1    0    1    0    0    0    1    0    1    0\n"
        "         0.0000000       0.0000000       2.0000000       5.0000000       6.0000000       9.0000000"
        "       12.000000       15.000000       18.000000       19.000000       20.000000       22.000000"
        "       26.000000       28.000000    \n"
        "         30.000000       1.0000000       2.0000000       5.0000000       6.0000000       9.0000000"
        "       12.000000       15.000000       18.000000       19.000000       20.000000       22.000000"
        "       26.000000       28.000000    \n";
    EXPECT_EQ(files.text("plot"), with_crlf(expected));
}

}  // namespace
}  // namespace pilecap::testing
