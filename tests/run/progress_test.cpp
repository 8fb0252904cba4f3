// Progress messages and stop checks on the static library.
#include <gtest/gtest.h>

#include "io/file_units.h"
#include "io/progress.h"
#include "run/run_fixture.h"
#include "run/stages.h"
#include "support/layers.h"

namespace {

using namespace runtest;
using namespace pilecap;

void use_names(const RunFolder& run) {
    reset_tables();
    for (int line = 5; line <= 28; ++line) file_names.name[line - 5] = (run.dir() / role(line)).string();
}

TEST(Progress, EachMessageReplacesTheLast) {
    RunFolder run;
    use_names(run);
    PROGRESSSTART();
    EXPECT_EQ(read_file(run.file(13)), " - ANALYSIS STARTED\r\n\r\n");
    // I3 sets 12 right in three columns, hence two blanks before it. The first slash ends the text
    // record, the second an empty one, and the end of the format a third, which gives three line
    // ends.
    PROGRESSWR("('- ANALYSIS FOR LOAD CASE ',I3,'/',I3,' STARTED',/,/)", {12, 100});
    EXPECT_EQ(read_file(run.file(13)), "- ANALYSIS FOR LOAD CASE  12/100 STARTED\r\n\r\n\r\n");
    PROGRESSWR("('- ANALYSIS FOR LOAD CASE ',I3,'/',I3,' FINISHED',/,/)", {3, 3});
    EXPECT_EQ(read_file(run.file(13)), "- ANALYSIS FOR LOAD CASE   3/  3 FINISHED\r\n\r\n\r\n");
}

// A progress or stop file that cannot be reached must not disturb the analysis: the stop check
// then answers false, and no folder is made.
TEST(Progress, UnreachableFilesAreIgnored) {
    RunFolder run;
    reset_tables();
    for (int line = 5; line <= 28; ++line) file_names.name[line - 5] = "no/such/folder/" + role(line);
    PROGRESSSTART();
    PROGRESSWR("('- ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' STARTED',/,/)", {1, 2});
    EXPECT_FALSE(STOPCHECK());
    EXPECT_FALSE(fs::exists(run.dir() / "no"));
}

TEST(StopCheck, OnlyTheValueOneStops) {
    // Only the first value of the first line counts, and it must be the integer 1: "1 , 5" stops,
    // while "11" and "1.0" do not. Empty or unreadable text means go on.
    const std::pair<const char*, bool> cases[] = {
        {"1", true},     {"1\n", true},  {"  1 , 5\n", true}, {"1\r\nx\r\n", true}, {"0\n", false},
        {"2\n", false},  {"-1\n", false}, {"11\n", false},   {"yes\n", false},    {"", false},
        {"\n\n", false}, {"1.0\n", false},
    };
    for (const auto& [text, stop] : cases) {
        RunFolder run;
        use_names(run);
        write_file(run.file(18), text);
        EXPECT_EQ(STOPCHECK(), stop) << '"' << text << '"';
        EXPECT_EQ(read_file(run.file(18)), text);  // never written by the engine
    }
}

TEST(StopCheck, MissingFileIsCreatedEmpty) {
    RunFolder run;
    use_names(run);
    EXPECT_FALSE(STOPCHECK());
    ASSERT_TRUE(fs::exists(run.file(18)));
    EXPECT_EQ(fs::file_size(run.file(18)), 0u);
}

}  // namespace
