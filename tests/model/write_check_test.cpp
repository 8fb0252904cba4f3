// WRITECHECK ends a run whose record writer met a format it could not parse
// (status 48, a detail line naming the format) as it ends one whose report
// could not be written; it never overrides a status already set.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/test_files.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "model/run_status.h"
#include "model/run_status_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using testsupport::read_file;

std::string check_temp_path(const char* name) {
    const std::string file = "pilecap_writecheck_" + std::to_string(::getpid()) + "_" + name;
    return (std::filesystem::temp_directory_path() / file).string();
}

class WriteCheck : public ::testing::Test {
protected:
    void SetUp() override {
        io::reset_io_state();
        model::reset_run_status_state();
        path_ = check_temp_path("report.txt");
        ASSERT_TRUE(io::open_replace(io::U_RESULTS_REPORT, path_));
    }
    void TearDown() override {
        io::close_all();
        io::reset_io_state();
        model::reset_run_status_state();
        std::filesystem::remove(path_);
    }
    std::string path_;
};

TEST_F(WriteCheck, AFormatTheWriterCannotParseEndsTheRunNamingIt) {
    EXPECT_TRUE(io::write(io::U_RESULTS_REPORT, "(I5)", {std::int32_t{7}}));
    EXPECT_FALSE(io::write(io::U_RESULTS_REPORT, "(I5,'OPEN)", {std::int32_t{8}}));
    EXPECT_TRUE(io::write(io::U_RESULTS_REPORT, "(I5)", {std::int32_t{9}}));
    std::int32_t status = 0;
    EXPECT_FALSE(model::WRITECHECK(status));
    EXPECT_EQ(status, 48);
    EXPECT_EQ(model::status_details, (std::vector<std::string>{"    RECORD FORMAT NOT VALID: (I5,'OPEN)"}));
    // The record of the refused format is dropped; the others are written.
    io::close(io::U_RESULTS_REPORT);
    EXPECT_EQ(read_file(path_), "    7\r\n    9\r\n");
}

TEST_F(WriteCheck, AFormatRefusedInMemoryCountsAsWell) {
    EXPECT_EQ(io::format("(F8)", {1.5}), "");
    EXPECT_EQ(io::refused_formats(), (std::vector<std::string>{"(F8)"}));
    std::int32_t status = 0;
    EXPECT_FALSE(model::WRITECHECK(status));
    EXPECT_EQ(status, 48);
}

TEST_F(WriteCheck, EachRefusedFormatIsKeptOnceInTheOrderMet) {
    io::write(io::U_RESULTS_REPORT, "(F8)", {1.5});
    io::write(io::U_RESULTS_REPORT, "(Q2)", {});
    io::write(io::U_RESULTS_REPORT, "(F8)", {2.5});
    EXPECT_EQ(io::refused_formats(), (std::vector<std::string>{"(F8)", "(Q2)"}));
    std::int32_t status = 0;
    model::WRITECHECK(status);
    EXPECT_EQ(model::status_details, (std::vector<std::string>{"    RECORD FORMAT NOT VALID: (F8)"}));
}

TEST_F(WriteCheck, AnEarlierStatusIsKept) {
    io::write(io::U_RESULTS_REPORT, "(F8)", {1.5});
    std::int32_t status = model::ST_WORK_FILE;
    EXPECT_FALSE(model::WRITECHECK(status));
    EXPECT_EQ(status, model::ST_WORK_FILE);
    EXPECT_TRUE(model::status_details.empty());
}

TEST_F(WriteCheck, ValidFormatsLeaveTheStatusAndANewRunForgetsARefusal) {
    io::write(io::U_RESULTS_REPORT, "(F8)", {1.5});
    io::reset_io_state();
    EXPECT_TRUE(io::refused_formats().empty());
    ASSERT_TRUE(io::open_replace(io::U_RESULTS_REPORT, path_));
    io::write(io::U_RESULTS_REPORT, "(1X,F8.3,A)", {1.5, "X"});
    std::int32_t status = 0;
    EXPECT_TRUE(model::WRITECHECK(status));
    EXPECT_EQ(status, 0);
}

// 48's message is the one of an internal error, from the one table of the
// run-status messages.
TEST(WriteCheckMessage, StatusFortyEightIsAnInternalError) {
    const model::StatusMessage m = model::status_message(48);
    ASSERT_EQ(m.lines.size(), 1u);
    EXPECT_EQ(m.lines[0], "    INSUFFICIENT MEMORY OR INTERNAL ERROR");
}

}  // namespace
}  // namespace pilecap
