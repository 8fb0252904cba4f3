// What the README tells a newcomer, shown by runs: where to read in the
// example's reports and what to check there by hand, and which runs of the
// battered rows warn that the group passed a peak of its resistance.
#include <sstream>

#include "host/host_fixture.h"
#include "support/deck_runs.h"

namespace readme_statements {

using namespace hosttest;
using runtest::RunFolder;

fs::path repository() { return fs::path(PILECAP_TEST_DIR) / ".."; }

// The numbers of the line two lines below the first line at or after `from`
// that holds `heading` (a heading, a rule or blank, then the values).
std::vector<double> numbers_below(const std::vector<std::string>& lines, const std::string& heading,
                                  std::size_t& from, std::size_t skip = 1) {
    for (std::size_t k = from; k + skip < lines.size(); ++k) {
        if (!contains(lines[k], heading)) continue;
        from = k + skip;
        std::istringstream in(lines[k + skip]);
        std::vector<double> v;
        for (double x; in >> x;) v.push_back(x);
        return v;
    }
    return {};
}

// The README's example: nine fixed heads; 900 kips down in case 1 (100 kips
// a head, by symmetry of the square group), 90 kips along y in case 2 (10
// kips a head, 9.988 to 10.012 as the rows and columns differ a little, and
// about 578 kip-in); the cap's movement it quotes is the one printed.
TEST(ReadmeStatements, TheExampleShowsWhatTheReadmeTellsToRead) {
    const std::string readme = read_file(repository() / "README.md");
    RunFolder dir;
    write_file(dir.dir() / "example.dat", read_file(repository() / "examples" / "example.dat"));
    const HostResult r = run_host(dir.dir(), {"example.dat", "-q"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string status = read_file(dir.dir() / "example.status");
    EXPECT_TRUE(contains(status, "    1 ANALYSIS COMPLETED"));
    const std::vector<std::string> out = text_lines(read_file(dir.dir() / "example.out"));
    std::size_t at = 0;
    while (at < out.size() && out[at] != "     LOAD CASE :     1") ++at;
    for (int pile = 1; pile <= 9; ++pile) {
        const std::vector<double> f = numbers_below(out, "FOR. X,KIP", at);
        ASSERT_EQ(f.size(), 6u) << pile;
        EXPECT_NEAR(f[0], 100.0, 0.005) << pile;  // printed 100.00
    }
    while (at < out.size() && out[at] != "     LOAD CASE :     2") ++at;
    ASSERT_LT(at, out.size());
    const std::vector<double> cap = numbers_below(out, "VERTICAL ,IN      HORIZONTAL Y,IN", at);
    const std::vector<double> turn = numbers_below(out, "ANGLE ROT. X,RAD", at);
    ASSERT_EQ(cap.size(), 3u);
    ASSERT_EQ(turn.size(), 3u);
    EXPECT_TRUE(contains(readme, "0.13783 in along y") && cap[1] == 0.13783) << cap[1];
    EXPECT_TRUE(contains(readme, "-1.98613E-04 rad about z") && turn[2] == -1.98613e-4) << turn[2];
    double across = 0.0;
    for (int pile = 1; pile <= 9; ++pile) {
        const std::vector<double> f = numbers_below(out, "FOR. X,KIP", at);
        ASSERT_EQ(f.size(), 6u) << pile;
        EXPECT_GE(f[1], 9.9875) << pile;
        EXPECT_LE(f[1], 10.0125) << pile;
        EXPECT_NEAR(f[5], 578.0, 1.0) << pile;
        across += f[1];
    }
    EXPECT_NEAR(across, 90.0, 0.01);
    EXPECT_TRUE(contains(read_file(dir.dir() / "example.sum"), "* EFFECTS FOR LATERALLY LOADED PILE *"));
}

// The README's note on peaks: the battered rows (2D) and their 3D twin at
// a share of their overload, in load increments of 0.25 or 0.05; the
// warning and the load it names, or none.
struct Share {
    const char* deck;
    const char* scale;
    const char* increment;
    const char* named;  // the load named, or nullptr: no warning
};

class ReadmePeaks : public testing::TestWithParam<Share> {};

TEST_P(ReadmePeaks, TheWarningComesWhereTheReadmeSays) {
    const Share s = GetParam();
    std::string deck = read_file(fs::path(PILECAP_TEST_DIR) / "decks" / s.deck);
    testsupport::replace_once(deck, "\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n",
                              std::string("\n1 1 ") + s.scale + " 0 0.0 0.0 0 0 0 0 0\n");
    testsupport::replace_once(deck, "\n1.0E-5 1.0E-5 0.25 0.01\n",
                              std::string("\n1.0E-5 1.0E-5 ") + s.increment + " 0.01\n");
    RunFolder dir;
    write_file(dir.dir() / "rows.dat", deck);
    const HostResult r = run_host(dir.dir(), {"rows.dat", "-q"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string out = read_file(dir.dir() / "rows.out");
    const bool warned = contains(out, "THE GROUP PASSED A PEAK OF ITS RESISTANCE");
    EXPECT_EQ(warned, s.named != nullptr);
    if (s.named != nullptr) {
        EXPECT_TRUE(contains(out, std::string("LARGEST LOAD CARRIED BEFORE THE PEAK    ") + s.named + " OF THE TOTAL LOAD"))
            << s.named;
    }
}

std::string share_name(const testing::TestParamInfo<Share>& i) {
    std::string name = std::string(contains(i.param.deck, "_2d") ? "rows_2d_" : "rows_3d_") + i.param.scale + "_by_" +
                       i.param.increment;
    for (char& c : name)
        if (c == '.') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    BatteredRows, ReadmePeaks,
    testing::Values(Share{"battered_group_overload_2d.dat", "0.2925", "0.25", nullptr},
                    Share{"battered_group_overload_2d.dat", "0.295", "0.25", "98.44%"},
                    Share{"battered_group_overload_2d.dat", "0.2975", "0.25", "98.44%"},
                    Share{"battered_group_overload_2d.dat", "0.3", "0.25", nullptr},
                    Share{"battered_group_overload_3d.dat", "0.2925", "0.25", nullptr},
                    Share{"battered_group_overload_3d.dat", "0.295", "0.25", "98.44%"},
                    Share{"battered_group_overload_3d.dat", "0.2975", "0.25", "98.44%"},
                    Share{"battered_group_overload_3d.dat", "0.3", "0.25", nullptr},
                    Share{"battered_group_overload_2d.dat", "0.31", "0.05", "93.75%"},
                    Share{"battered_group_overload_3d.dat", "0.31", "0.05", "93.75%"}),
    share_name);

}  // namespace readme_statements
