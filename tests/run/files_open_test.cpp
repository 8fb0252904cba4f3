// Reading of the file-name list and the opening of a run, on the static library.
#include <gtest/gtest.h>

#include "model/run_status.h"
#include "io/file_units.h"
#include "run/files_open.h"
#include "io/record_io.h"
#include "run/run_fixture.h"
#include "run/stages.h"
#include "support/layers.h"

namespace {

using namespace runtest;
using namespace pilecap;

TEST(NamesList, FieldsAreCutOrPaddedToTheirWidths) {
    RunFolder run;
    reset_tables();
    std::string text = "ABCDEFGHIJKLMNOP\r\nshort two\r\n" + std::string(300, 't') + "\r\nR4\r\n";
    text += "sub/" + std::string(300, 'n') + "\r\n";
    for (int k = 6; k <= 28; ++k) text += role(k) + "   \n";  // trailing blanks, LF only
    write_file(run.dir() / "Names.dat", text);
    ASSERT_TRUE(NAMESREAD());
    EXPECT_EQ(file_names.banner[0], "ABCDEFGHIJKL");
    EXPECT_EQ(file_names.banner[1], "short two" + std::string(247, ' '));
    EXPECT_EQ(file_names.banner[2], std::string(256, 't'));
    EXPECT_EQ(file_names.banner[3], "R4          ");
    // Of the 304 characters written, the field keeps 256: the 4 of "sub/" and 252 of the name.
    EXPECT_EQ(file_path(L_INPUT_DATA), "sub/" + std::string(252, 'n'));
    EXPECT_EQ(file_path(L_ECHO_REPORT), "run.echo");
    EXPECT_EQ(file_names.name[L_TZ_CURVE - 5].size(), 256u);
    EXPECT_FALSE(io::is_open(U_NAMES_LIST));
}

TEST(NamesList, LastLineWithoutLineEnd) {
    RunFolder run;
    reset_tables();
    run.write_names();
    std::string text = read_file(run.dir() / "Names.dat");
    // The two characters dropped are the closing CR LF, so the last name itself stays whole.
    write_file(run.dir() / "Names.dat", text.substr(0, text.size() - 2));
    ASSERT_TRUE(NAMESREAD());
    EXPECT_EQ(file_path(L_TZ_CURVE), "run.tz");
}

TEST(NamesList, TooShortIsRefused) {
    RunFolder run;
    reset_tables();
    // A full list has 28 lines, four for the banner and then names 5 to 28; this one stops a line
    // short. The unit must be closed after a refusal too.
    run.write_names(27);
    EXPECT_FALSE(NAMESREAD());
    EXPECT_FALSE(io::is_open(U_NAMES_LIST));
}

TEST(FilesOpen, PathCutAt256CharactersIsTheOneOpened) {
    RunFolder run;
    reset_tables();
    run.write_names();
    write_file(run.file(5), "");
    fs::create_directory(run.dir() / "sub");
    std::string text = read_file(run.dir() / "Names.dat");
    // The cut leaves a last path part of 252 characters, within the 255 that Linux file systems
    // usually allow; the uncut 300 would not fit.
    const std::string long_echo = "sub/" + std::string(300, 'e');
    text.replace(text.find("run.echo"), 8, long_echo);
    write_file(run.dir() / "Names.dat", text);
    std::int32_t status = 0;
    FILESOPEN(status);
    EXPECT_EQ(status, 0);
    io::close_all();
    EXPECT_TRUE(fs::exists(run.dir() / ("sub/" + std::string(252, 'e'))));
}

TEST(FilesOpen, OldDumpKeepsItsContentUntilWritten) {
    RunFolder run;
    reset_tables();
    run.write_names();
    write_file(run.file(5), "");
    write_file(run.file(22), "old dump\r\n");
    write_file(run.file(25), "old stiffness dump\r\n");
    std::int32_t status = 0;
    FILESOPEN(status);
    ASSERT_EQ(status, 0);
    // The first record replaces the whole old content of file 25. File 22 gets no record, so its
    // old text must survive both FILESOPEN and RUNEND.
    io::write_line(U_STIFFNESS_MODEL_DUMP, "new");
    RUNEND(status);
    EXPECT_EQ(read_file(run.file(22)), "old dump\r\n");
    EXPECT_EQ(read_file(run.file(25)), "new\r\n");
}

// The moment-curvature report comes from another program: an absent one
// reads as empty and is not created (a later run would take an empty file
// the engine made for that program's); one that is a folder is refused
// with the system's reason, not as a missing file.
TEST(FilesOpen, AbsentMomentCurvatureReportIsNeverCreated) {
    RunFolder run;
    reset_tables();
    run.write_names();
    write_file(run.file(5), "");
    std::int32_t status = 0;
    FILESOPEN(status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(io::is_open(U_MOMENT_CURVATURE_REPORT));
    // The folder is looked at only after RUNEND, so that neither the opening nor the end of the
    // run can have made the file.
    RUNEND(status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(run.file(L_MOMENT_CURVATURE_REPORT)));
}

TEST(FilesOpen, MomentCurvatureReportThatIsAFolderIsNamedWithItsReason) {
    RunFolder run;
    reset_tables();
    run.write_names();
    write_file(run.file(5), "");
    fs::create_directory(run.file(L_MOMENT_CURVATURE_REPORT));
    std::int32_t status = 0;
    FILESOPEN(status);
    EXPECT_EQ(status, ST_STARTUP_FILE);
    // RUNEND puts the reason on the runtime log and closes it, so the log is read only after this
    // call. The words in brackets are the system's text for EISDIR.
    RUNEND(status);
    const std::string log = read_file(run.file(L_RUNTIME_LOG));
    EXPECT_NE(log.find("CANNOT OPEN run.mphi (Is a directory)"), std::string::npos) << log;
}

}  // namespace
