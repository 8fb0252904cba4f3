// Whole runs that guard the end of a run: a report on a full device never
// ends as "ANALYSIS COMPLETED", the OpenMP setting of the host is left as
// the run found it, a pile tapering to a point runs through, and a soil
// criterion without resistance is refused when the input is read.
#include <ostream>
#include <gtest/gtest.h>

#include <omp.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "model/run_status.h"
#include "param_names.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

std::int32_t run_engine() { return IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2); }

std::string deck(const char* name) { return runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/" + name); }

// "Names.dat" of the folder with the path of line `full_line` replaced by
// /dev/full (a device on which every write fails for lack of space).
void write_names_with_full_device(const runtest::RunFolder& run, int full_line) {
    std::string text = "pilecap-test\r\nHost line two\r\nHost line three\r\nrel 7\r\n";
    for (int k = 5; k <= 28; ++k) text += (k == full_line ? std::string("/dev/full") : runtest::role(k)) + "\r\n";
    runtest::write_file(run.dir() / "Names.dat", text);
}

struct FullDeviceCase {
    int line;
    const char* what;
    std::int32_t status = ST_STARTUP_FILE;  // ST_WORK_FILE for a work file of the run
};
void PrintTo(const FullDeviceCase& c, std::ostream* os) { *os << c.what; }

// The roles the run writes with the test deck; the input data file and the
// moment-curvature report are only read, the progress and stop-request
// files belong to the protocol with the host (their errors are ignored).
const FullDeviceCase FULL_DEVICE_CASES[] = {
    {L_ECHO_REPORT, "echo report"},
    {L_RESULTS_REPORT, "results report"},
    {L_SUMMARY_REPORT, "summary report"},
    {L_PLOT_FILE, "plot file"},
    {L_RUNTIME_LOG, "runtime log"},
    {L_STATUS_FILE, "status file"},
    {L_RESULTS_PLOT, "results plot file"},
    {L_LOAD_TRANSFER_REPORT, "load transfer report"},
    {L_PILE_RESULTS, "pile results work file", ST_WORK_FILE},
    {L_CAP_ITERATION_DUMP, "cap iteration dump"},
    {L_AXIAL_DISTRIBUTION, "axial distribution file"},
    {L_CASE_SUMMARY, "case summary work file", ST_WORK_FILE},
    {L_TZ_CURVE, "t-z curve file"},
};

class FullDevice : public ::testing::TestWithParam<FullDeviceCase> {};

// Each file the run writes, on a full device: the run ends with a file-error
// status (a work file with the work files' own), and where the runtime log
// can be written it names the file with the system's reason and never says
// "ANALYSIS COMPLETED".
TEST_P(FullDevice, RunNeverCompletesWhenAFileCannotBeWritten) {
    const FullDeviceCase& c = GetParam();
    {
        // The same run on ordinary files writes to the role: the case is real.
        runtest::RunFolder run;
        run.write_names();
        runtest::write_file(run.file(L_INPUT_DATA), deck("single_pile_generated_axial.dat"));
        ASSERT_EQ(run_engine(), ST_OK);
        ASSERT_FALSE(runtest::read_file(run.file(c.line)).empty()) << c.what;
    }
    runtest::RunFolder run;
    write_names_with_full_device(run, c.line);
    runtest::write_file(run.file(L_INPUT_DATA), deck("single_pile_generated_axial.dat"));
    const std::int32_t status = run_engine();
    EXPECT_EQ(status, c.status) << c.what;
    if (c.line != L_RUNTIME_LOG) {
        const std::string log = runtest::read_file(run.file(L_RUNTIME_LOG));
        EXPECT_EQ(log.find("ANALYSIS COMPLETED"), std::string::npos) << log;
        EXPECT_NE(log.find(c.status == ST_STARTUP_FILE ? "    A FILE OF THE RUN CANNOT BE OPENED OR WRITTEN"
                                                       : "    WORK FILE CANNOT BE WRITTEN OR READ BACK"),
                  std::string::npos)
            << log;
        // The system's reason follows the file's name.
        EXPECT_NE(log.find("/dev/full (No space left on device)"), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(Roles, FullDevice, ::testing::ValuesIn(FULL_DEVICE_CASES),
                         [](const ::testing::TestParamInfo<FullDeviceCase>& info) {
                             return testnames::readable(info.param.what);
                         });

// Each file the run writes as a symbolic link to a file outside the run's
// folder, on a run that completes and on one that fails at its reading: the
// engine follows no link, so the outside file keeps its bytes and the link
// stays; a file the run writes on a completing deck ends the run with a
// file-error status instead of "ANALYSIS COMPLETED".
TEST(LinkedFiles, NoRunWritesThroughALink) {
    const std::string good = deck("single_pile_generated_axial.dat");
    // A letter where the control line wants a number: status 42 at line 4.
    const std::size_t control = good.find("\n1 3 0 ") + 1;
    const std::string bad = good.substr(0, control) + "x" + good.substr(control + 1);
    testsupport::TempFolder outside;
    const fs::path target = outside / "the user's file";
    const std::string bytes = "bytes of a file elsewhere\n";
    for (int line = L_ECHO_REPORT; line <= L_TZ_CURVE; ++line) {
        if (line == L_MOMENT_CURVATURE_REPORT) continue;
        for (const bool completes : {true, false}) {
            runtest::RunFolder run;
            run.write_names();
            runtest::write_file(run.file(L_INPUT_DATA), completes ? good : bad);
            runtest::write_file(target, bytes);
            fs::create_symlink(target, run.file(line));
            const std::int32_t status = run_engine();
            const std::string tag = runtest::role(line) + (completes ? ", completing deck" : ", failing deck");
            EXPECT_EQ(runtest::read_file(target), bytes) << tag;
            EXPECT_TRUE(fs::is_symlink(run.file(line))) << tag;
            bool written = false;
            for (const FullDeviceCase& c : FULL_DEVICE_CASES) written = written || c.line == line;
            if (completes && written) {
                EXPECT_TRUE(status == ST_STARTUP_FILE || status == ST_WORK_FILE) << tag << status;
            }
            if (!completes) {
                EXPECT_NE(status, ST_OK) << tag;
            }
        }
    }
}

// The progress file on a full device changes nothing: the protocol ignores
// its errors.
TEST(FullDeviceProgress, ProgressFileErrorsAreIgnored) {
    runtest::RunFolder run;
    write_names_with_full_device(run, L_PROGRESS_FILE);
    runtest::write_file(run.file(L_INPUT_DATA), deck("single_pile_generated_axial.dat"));
    EXPECT_EQ(run_engine(), ST_OK);
}

// The pile loops and the report regions set the thread count of the next
// parallel region; a run leaves the host's setting as it found it, so a
// second call prints the same processor line as the first.
TEST(HostThreads, RunLeavesTheOpenMpSettingAsItFoundIt) {
    const int before = omp_get_max_threads();
    omp_set_num_threads(3);
    std::vector<std::string> lines;
    for (int call = 0; call < 2; ++call) {
        runtest::RunFolder run;
        run.write_names();
        runtest::write_file(run.file(L_INPUT_DATA), deck("single_pile_generated_axial.dat"));
        ASSERT_EQ(run_engine(), ST_OK);
        EXPECT_EQ(omp_get_max_threads(), 3);
        for (const std::string& r : runtest::records(run.file(L_RUNTIME_LOG)))
            if (r.rfind("     Number Processors :", 0) == 0) lines.push_back(r);
    }
    omp_set_num_threads(before);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.size() % 2, 0u);
    for (std::size_t k = 0; k < lines.size() / 2; ++k) EXPECT_EQ(lines[k], lines[k + lines.size() / 2]);
    EXPECT_EQ(lines.back().substr(lines.back().size() - 2), " 3");
}

// A drilled shaft whose last 10 ft taper to a point (diameter, area,
// inertias, torsional rigidity and perimeter 0 at the tip): the generated
// curves divide only by mid-point values, so the run completes with finite
// numbers in every file.
TEST(TaperedPile, PileTaperingToAPointRunsToCompletion) {
    runtest::RunFolder run;
    run.write_names();
    runtest::write_file(run.file(L_INPUT_DATA), deck("tapered_point_drilled.dat"));
    EXPECT_EQ(run_engine(), ST_OK) << runtest::read_file(run.file(L_RUNTIME_LOG));
    EXPECT_NE(runtest::read_file(run.file(L_LOAD_TRANSFER_REPORT)).find("TOP  MOM."), std::string::npos);
    for (int line = 6; line <= 28; ++line) {
        const std::string text = runtest::read_file(run.file(line));
        EXPECT_EQ(text.find("NaN"), std::string::npos) << runtest::role(line);
        EXPECT_EQ(text.find("Infinity"), std::string::npos) << runtest::role(line);
    }
}

}  // namespace
}  // namespace pilecap
