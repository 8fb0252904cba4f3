// The flexible cap through pilecap-run: a deck with flexible_cap_option 1
// runs in one call and exits 0 with every case completed; the plate
// model's files appear in the list of reports, one line each; -q silences
// the plate model's step trace on standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "run/run_fixture.h"

namespace {

using namespace runtest;

std::string flexible_deck() {
    std::istringstream in(read_file(std::string(PILECAP_TEST_DIR) + "/decks/linear_group_3d.dat"));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0") line[6] = '1';
        out += line + "\n";
        if (line == "8.0 8.0 2.0 0.0 0.0 0") out += "0.0 0.0 2 2 3.0E6 0.2\n";
    }
    return out;
}

int run_host(const std::string& options) {
    const std::string cmd = "'" + std::string(PILECAP_HOST_EXE) + "' " + options +
                            " pier.dat > out.txt 2> err.txt < /dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(FlexibleCapHost, OneCallCompletesAndListsThePlateFiles) {
    ASSERT_FALSE(std::string(PILECAP_HOST_EXE).empty()) << "pilecap-run not built";
    RunFolder run;
    write_file(run.dir() / "pier.dat", flexible_deck());
    EXPECT_EQ(run_host(""), 0);
    const std::string said = read_file(run.dir() / "out.txt");
    EXPECT_NE(said.find("load case 1: completed\n"), std::string::npos) << said;
    for (const char* name : {"pier.slab_case_1_model.dat", "pier.slab_case_1_model.key", "pier.slab_case_1_listing.txt",
                             "pier.slab_case_1_steps.txt", "pier.slab_case_1_log.txt", "zslab.dat", "fort.9"}) {
        const std::string line = std::string("\n  ") + name + " ";
        const std::size_t at = said.find(line);
        EXPECT_NE(at, std::string::npos) << name << "\n" << said;
        EXPECT_EQ(said.find(line, at + 1), std::string::npos) << name;
    }
    EXPECT_NE(read_file(run.dir() / "err.txt").find("STEP     1"), std::string::npos);
    EXPECT_EQ(run_host("-q"), 0);
    EXPECT_EQ(read_file(run.dir() / "out.txt"), "");
    EXPECT_EQ(read_file(run.dir() / "err.txt"), "");
}

}  // namespace
