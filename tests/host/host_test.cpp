// The command-line host on a small deck.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "run/run_fixture.h"

namespace {

using namespace runtest;

// Runs the built host through the shell, each test in a RunFolder of its own, and judges it by
// exit code, captured output and, for a full run, the files left behind. The commands use relative
// paths while the checks read below run.dir(), so the working directory must be that folder when
// std::system is called. An empty PILECAP_HOST_EXE fails a test before it runs a command.
TEST(Host, RunsADeckIntoAnOutputFolder) {
    const std::string host = PILECAP_HOST_EXE;
    ASSERT_FALSE(host.empty()) << "pilecap-run not built";
    RunFolder run;
    fs::create_directory(run.dir() / "in");
    write_file(run.dir() / "in" / "pier.dat", read_file(PILECAP_TEST_DIR "/decks/minimal.dat"));
    fs::create_directory(run.dir() / "out");
    write_file(run.dir() / "out" / "pier.stop", "1\n");  // left over from an earlier run
    const std::string cmd = "'" + host + "' in/pier.dat -o out > host.txt 2>&1 < /dev/null";
    const int rc = std::system(cmd.c_str());
    // WEXITSTATUS means something only after a normal exit, not after a signal.
    ASSERT_TRUE(WIFEXITED(rc));
    const std::string said = read_file(run.dir() / "host.txt");
    EXPECT_EQ(WEXITSTATUS(rc), 0) << said;
    EXPECT_NE(said.find("ANALYSIS COMPLETED"), std::string::npos) << said;
    EXPECT_NE(said.find("pier.out"), std::string::npos) << said;

    std::vector<std::string> names;
    std::string text = read_file(run.dir() / "out" / "Names.dat");
    for (std::size_t pos = 0, e; (e = text.find('\n', pos)) != std::string::npos; pos = e + 1)
        names.push_back(text.substr(pos, e - pos));
    ASSERT_EQ(names.size(), 28u);
    for (auto& n : names)
        if (!n.empty() && n.back() == '\r') n.pop_back();
    // canonical() resolves symbolic links, as the record holds the resolved path.
    EXPECT_EQ(fs::path(names[4]), fs::canonical(run.dir() / "in" / "pier.dat"));
    EXPECT_EQ(names[9], "pier.log");
    EXPECT_TRUE(fs::exists(run.dir() / "out" / "pier.log"));
    EXPECT_TRUE(fs::exists(run.dir() / "out" / "pier.out"));
    EXPECT_EQ(read_file(run.dir() / "out" / "pier.stop"), "");  // emptied before the call
}

TEST(Host, UsageErrors) {
    const std::string host = PILECAP_HOST_EXE;
    ASSERT_FALSE(host.empty());
    RunFolder run;
    // No deck, -o without its folder, two decks, and an option -x: each must end with the same
    // code.
    for (const char* args : {"", "-o", "a.dat b.dat", "-x a.dat"}) {
        const std::string cmd = "'" + host + "' " + args + " > host.txt 2>&1 < /dev/null";
        const int rc = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(rc));
        EXPECT_EQ(WEXITSTATUS(rc), 64) << args;
    }
}

}  // namespace
