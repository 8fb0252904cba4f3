// The host loads the engine library at run time: the OpenMP runtime that
// comes with it must find the host's wait policy in the environment when it
// is loaded, the user's own setting must stand, and a library that cannot
// be found must be a clear error before anything is written.
#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <utility>

#include "host/host_fixture.h"

namespace {

using namespace hosttest;
using runtest::RunFolder;

// Sets or removes an environment variable for the hosts started while it
// lives, then puts back what was there.
class EnvSetting {
public:
    EnvSetting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvSetting() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
    return n;
}

struct PolicyCase {
    const char* name;
    const char* wait_policy;  // the user's OMP_WAIT_POLICY, or nullptr
    const char* spin_count;   // the user's GOMP_SPINCOUNT, or nullptr
    const char* shown;        // a line the runtime shows of the settings it took
};

// The case as a failing test and the list of tests show it.
void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }

// With OMP_DISPLAY_ENV=VERBOSE the OpenMP runtime prints, once, when it is
// loaded, the settings it took from the environment. The passive policy
// makes the spin count 0 (the default, when nothing is set, is 300000), an
// active one a very long spin, and a spin count given by the user is kept
// as it is. One block shows that the runtime was loaded once: the host did
// not start itself a second time.
class HostWaitPolicy : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(HostWaitPolicy, SetBeforeTheRuntimeLoadsUnlessTheUserSetOne) {
    const PolicyCase& c = GetParam();
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", test_deck("minimal.dat"));
    EnvSetting display("OMP_DISPLAY_ENV", "VERBOSE");
    EnvSetting policy("OMP_WAIT_POLICY", c.wait_policy);
    EnvSetting spin("GOMP_SPINCOUNT", c.spin_count);
    const HostResult r = run_host(dir.dir(), {"-q", "pier.dat"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(count_of(r.err, "OPENMP DISPLAY ENVIRONMENT BEGIN"), 1u) << r.err;
    EXPECT_TRUE(contains(r.err, c.shown)) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, HostWaitPolicy,
    ::testing::Values(PolicyCase{"NothingSet", nullptr, nullptr, "  GOMP_SPINCOUNT = '0'\n"},
                      PolicyCase{"UserActive", "ACTIVE", nullptr, "  OMP_WAIT_POLICY = 'ACTIVE'\n"},
                      PolicyCase{"UserSpinCount", nullptr, "12345", "  GOMP_SPINCOUNT = '12345'\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs a copy of the host that lies in `dir`/bin on the deck pier.dat of
// `dir`, into `dir`/out; its exit status and what it said.
std::pair<int, std::string> run_host_copy(const fs::path& dir) {
    fs::create_directories(dir / "bin");
    fs::copy_file(host_exe(), dir / "bin" / "pilecap-run");
    fs::permissions(dir / "bin" / "pilecap-run", fs::perms::owner_all);
    const std::string exe = (dir / "bin" / "pilecap-run").string();
    const int rc =
        std::system(("cd '" + dir.string() + "' && '" + exe + "' pier.dat -o out > said.txt 2>&1 < /dev/null").c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, read_file(dir / "said.txt")};
}

// An installed host finds the library where the install rules put it
// beside its own folder, under whatever prefix it was installed.
TEST(HostEngineLibrary, InstalledLayoutIsFound) {
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", test_deck("minimal.dat"));
    const fs::path libdir = (dir.dir() / "bin" / PILECAP_LIBDIR_FROM_BINDIR).lexically_normal();
    fs::create_directories(libdir);
    fs::copy_file(PILECAP_SHARED_LIB, libdir / fs::path(PILECAP_SHARED_LIB).filename());
    const auto [code, said] = run_host_copy(dir.dir());
    EXPECT_EQ(code, 0) << said;
    EXPECT_TRUE(fs::exists(dir.dir() / "out" / "pier.out"));
}

// A copy of the host in a folder without the library, on a machine where
// the library is not installed either, cannot run: it says so, names what
// it tried, exits with its own status and makes no output folder.
TEST(HostEngineLibrary, MissingLibraryIsAClearErrorAndWritesNothing) {
    if (fs::exists(PILECAP_INSTALLED_LIBRARY)) GTEST_SKIP() << "the library is installed: " << PILECAP_INSTALLED_LIBRARY;
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", test_deck("minimal.dat"));
    const auto [code, said] = run_host_copy(dir.dir());
    EXPECT_EQ(code, 69) << said;
    EXPECT_EQ(said.rfind("pilecap-run: cannot load the engine library: ", 0), 0u) << said;
    EXPECT_TRUE(contains(said, (dir.dir() / "bin" / "libpilecap.so").string())) << said;
    EXPECT_TRUE(contains(said, PILECAP_INSTALLED_LIBRARY)) << said;
    EXPECT_FALSE(fs::exists(dir.dir() / "out"));
}

}  // namespace
