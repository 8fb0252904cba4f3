// A run must not see anything of an earlier run in the same process: deck B
// analysed right after deck A gives the same files as deck B analysed alone
// in a fresh process, byte for byte apart from the date and the timing
// lines. The deck pairs differ in every section: 2D and 3D, the unit
// systems, the soil criteria and curves, the counts of piles, cases and
// layers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "pilecap.h"
#include "support/deck_runs.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::records;
using testsupport::steady_records;

// Set in the environment of the fresh process: run the analysis of the
// "Names.dat" in the current folder, then end with the run status.
constexpr const char* RUN_ALONE = "PILECAP_RUN_ORDER_ALONE";

// In the fresh process the analysis runs before any test, from a test
// environment: by then every global of the engine is initialised.
class RunAlone : public ::testing::Environment {
public:
    void SetUp() override {
        if (std::getenv(RUN_ALONE) == nullptr) return;
        const int status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
        std::_Exit(status);
    }
};
[[maybe_unused]] ::testing::Environment* const run_alone = ::testing::AddGlobalTestEnvironment(new RunAlone);

// Suffixes of the role files, lines 5 to 28 of "Names.dat", after the
// deck's name (line 5 is the deck, line 27 lies beside it).
constexpr std::array<const char*, 24> SUFFIX = {
    ".dat",      ".echo",    ".out",     ".sum",     ".plot",      ".log",
    ".status",   ".rplot",   ".progress", ".ltr",    ".flex.tmp",  ".point.tmp",
    ".pres.tmp", ".stop",    ".eqsp.tmp", ".kmat.tmp", ".pwarn.tmp", ".capdump",
    ".axial",    ".curves",  ".kdump",   ".csum.tmp", ".mphi",     ".tz",
};

// "Names.dat" in `dir` for the deck `name` of the folder ../decks.
void write_names(const fs::path& dir, const std::string& name) {
    std::string text = "pilecap-test\r\nrun order\r\nfresh tables\r\n1.0\r\n";
    for (std::size_t k = 0; k < SUFFIX.size(); ++k) {
        const int line = static_cast<int>(k) + 5;
        const bool beside_deck = line == 5 || line == 27;
        text += (beside_deck ? "../decks/" : "") + name + SUFFIX[k] + "\r\n";
    }
    testsupport::write_file(dir / "Names.dat", text);
}

// The program file of this test program.
std::string self_program() {
    std::array<char, 4096> buf{};
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    return n > 0 ? std::string(buf.data(), static_cast<std::size_t>(n)) : std::string();
}

// Runs deck `name` alone in a fresh process of this program in `dir`.
int run_in_fresh_process(const fs::path& dir, const std::string& name) {
    write_names(dir, name);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
    const std::string cmd = "cd '" + dir.string() + "' && " + RUN_ALONE + "=1 '" + self_program() +
                            "' --gtest_filter='" + filter + "' >/dev/null 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

int run_in_this_process(const fs::path& dir, const std::string& name) {
    write_names(dir, name);
    const fs::path old = fs::current_path();
    fs::current_path(dir);
    const int status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    fs::current_path(old);
    return status;
}

struct DeckPair {
    const char* first;   // deck analysed first
    const char* second;  // deck whose files are compared
    const char* differs; // what changes between them
};

// The case as a failing test and the list of tests show it.
void PrintTo(const DeckPair& c, std::ostream* os) { *os << c.second << " after " << c.first; }

std::string pair_name(const ::testing::TestParamInfo<DeckPair>& info) {
    return std::string(info.param.first) + "_then_" + info.param.second;
}

class RunOrder : public ::testing::TestWithParam<DeckPair> {};

TEST_P(RunOrder, SecondDeckGivesTheFilesItGivesAlone) {
    const DeckPair& pair = GetParam();
    testsupport::TempFolder root;
    fs::create_directories(root / "decks");
    for (const char* folder : {PILECAP_TEST_DIR "/decks", PILECAP_TEST_DIR "/../examples"})
        for (const auto& e : fs::directory_iterator(folder))
            if (e.is_regular_file()) fs::copy_file(e.path(), root / "decks" / e.path().filename());
    const std::string second = pair.second;
    // The same folder for both analyses of the second deck, so that the
    // paths the reports name are the same.
    const fs::path run = root / "run", alone = root / "alone";
    fs::create_directories(run);
    const int alone_status = run_in_fresh_process(run, second);
    fs::rename(run, alone);
    fs::create_directories(run);
    run_in_this_process(run, pair.first);
    const int status = run_in_this_process(run, second);
    EXPECT_EQ(status, alone_status) << pair.differs;
    std::vector<std::string> compared;
    for (const std::string& f : testsupport::listing(alone)) {
        if (f == "Names.dat") continue;
        compared.push_back(f);
        ASSERT_TRUE(fs::exists(run / f)) << f << " (" << pair.differs << ")";
        EXPECT_EQ(steady_records(run / f), steady_records(alone / f)) << f << " (" << pair.differs << ")";
    }
    // The comparison covers the reports, not only the start-up files.
    EXPECT_GE(compared.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(
    DeckPairs, RunOrder,
    ::testing::Values(
        DeckPair{"input_3d_si", "input_2d_english", "3D then 2D, SI then English units, nonlinear section then none"},
        DeckPair{"input_2d_english", "input_3d_kips", "2D then 3D, pounds then kips, embedded cap and pushover"},
        DeckPair{"input_3d_kips", "input_3d_si", "English then SI units, pushover then none"},
        DeckPair{"example", "single_pile_generated_axial", "nine piles, two cases and a combination, then one pile"},
        DeckPair{"single_pile_generated_axial", "example", "one pile then nine"},
        DeckPair{"concrete_shaft_2x2", "linear_group_3d",
                 "soft clay and nonlinear bending then elastic subgrade and user axial curves"},
        DeckPair{"linear_group_3d", "concrete_shaft_2x2", "user curves and elastic piles then generated curves"},
        DeckPair{"tablef_mixed", "tablef_drilled", "fourteen layers then fewer"},
        DeckPair{"example", "granular_group_3d", "soft clay then sand and silt"},
        DeckPair{"granular_group_3d", "tapered_point_drilled", "sand and silt then a tapered drilled pile"},
        DeckPair{"driver_three_cases", "minimal", "three load cases then none"}),
    pair_name);

}  // namespace
