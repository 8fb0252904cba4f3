// A work file of a run that cannot be opened (a folder stands in its
// place) ends the run with the work-file status, and the runtime log names
// the file with the system's reason; so does the curve export file, with
// the start-up file status.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "io/file_units.h"
#include "model/run_status.h"
#include "param_names.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

std::string deck_named(const char* name) { return runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/" + name); }

// The four-pile deck with a flexibility estimation (code 1) in place of
// its stiffness estimation: it writes both estimation work files.
std::string flexibility_deck() {
    std::string d = deck_named("elastic_subgrade_stiffness_3d.dat");
    const std::string from = "0 11 0 0 0 0 0 0";
    d.replace(d.find(from), from.size(), "0 1 0 0 0 0 0 0");
    return d;
}

struct WorkFileCase {
    int line;
    const char* what;
    bool flexibility;  // the deck with a flexibility estimation, else the one-pile deck
};
void PrintTo(const WorkFileCase& c, std::ostream* os) { *os << c.what; }

const WorkFileCase WORK_FILE_CASES[] = {
    {L_PILE_RESULTS, "pile results work file", false},
    {L_PILE_WARNING, "pile warning work file", false},
    {L_FLEXIBILITY_SCRATCH, "flexibility work file", true},
    {L_POINT_SCRATCH, "point work file", true},
};

class WorkFileReason : public ::testing::TestWithParam<WorkFileCase> {};

TEST_P(WorkFileReason, TheLogNamesTheFileWithTheSystemsReason) {
    const WorkFileCase& c = GetParam();
    runtest::RunFolder run;
    run.write_names();
    runtest::write_file(run.file(L_INPUT_DATA),
                        c.flexibility ? flexibility_deck() : deck_named("single_pile_generated_axial.dat"));
    std::filesystem::create_directory(run.file(c.line));
    EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), ST_WORK_FILE) << c.what;
    const std::string log = runtest::read_file(run.file(L_RUNTIME_LOG));
    EXPECT_NE(log.find(runtest::role(c.line) + " (Is a directory)"), std::string::npos) << log;
    EXPECT_EQ(log.find("ANALYSIS COMPLETED"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Roles, WorkFileReason, ::testing::ValuesIn(WORK_FILE_CASES),
                         [](const ::testing::TestParamInfo<WorkFileCase>& info) {
                             return testnames::readable(info.param.what);
                         });

// The curve export file, opened when the control line has been read, is
// named with the system's reason as well.
TEST(WorkFileReason, TheCurveExportFileIsNamedWithTheSystemsReason) {
    runtest::RunFolder run;
    run.write_names();
    runtest::write_file(run.file(L_INPUT_DATA), deck_named("single_pile_generated_axial.dat"));
    std::filesystem::create_directory(run.file(L_CURVE_DATA));
    EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), ST_STARTUP_FILE);
    const std::string log = runtest::read_file(run.file(L_RUNTIME_LOG));
    EXPECT_NE(log.find("CANNOT OPEN " + run.file(L_CURVE_DATA).filename().string() + " (Is a directory)"),
              std::string::npos)
        << log;
}

}  // namespace
}  // namespace pilecap
