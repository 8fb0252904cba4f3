// Test fixture of the input echo: clears the tables, sets the unit labels of
// the unit system under test and opens the echo report on a fresh file, so a
// test can fill input records, call one table of the echo and compare the
// report with an expected text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_files.h"
#include "model/input_records.h"
#include "model/unit_labels.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "run/stages.h"
#include "support/layers.h"

namespace echotest {

namespace fs = std::filesystem;

using testsupport::read_file;

// Expected text from tests/expected/ (lines ended by LF).
inline std::string expected(const std::string& name) {
    return read_file(fs::path(PILECAP_TEST_DIR) / "expected" / name);
}

class EchoTest : public ::testing::Test {
protected:
    void SetUp() override {
        pilecap::reset_tables();
        static int counter = 0;
        path_ = fs::temp_directory_path() /
                ("pilecap-echo-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".txt");
        fs::remove(path_);
        ASSERT_TRUE(pilecap::io::open_replace(pilecap::U_ECHO_REPORT, path_.string()));
    }
    void TearDown() override {
        pilecap::io::close(pilecap::U_ECHO_REPORT);
        fs::remove(path_);
    }

    // units_system 1 English (kips when force_in_kips is 1), 2 SI.
    static void units(int units_system, int force_in_kips, int analysis_type) {
        pilecap::input_records.lists.run_control.units_system = units_system;
        pilecap::input_records.lists.run_control.force_in_kips = force_in_kips;
        pilecap::input_records.lists.run_control.analysis_type = analysis_type;
        const std::int32_t sw = units_system == 2 ? -1 : (units_system == 1 ? 1 : 0);
        pilecap::UNITLABELSET(sw, force_in_kips);
    }

    // The report written so far, every record checked to end with CR LF and
    // returned ended by LF.
    std::string report() {
        pilecap::io::close(pilecap::U_ECHO_REPORT);
        const std::string raw = read_file(path_);
        std::string out;
        for (std::size_t pos = 0; pos < raw.size();) {
            const std::size_t e = raw.find("\r\n", pos);
            if (e == std::string::npos) {
                ADD_FAILURE() << "record without CR LF at byte " << pos;
                out += raw.substr(pos);
                break;
            }
            out += raw.substr(pos, e - pos) + "\n";
            pos = e + 2;
        }
        return out;
    }

private:
    fs::path path_;
};

}  // namespace echotest
