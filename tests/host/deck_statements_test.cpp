// What the manual (docs/input-deck.md) states about a deck, shown by runs
// of decks: the direction angles of a 3D pile, the column flags, and the
// line ends of every text file of a run.
#include <cmath>

#include "host/host_fixture.h"

namespace {

using namespace hosttest;
using runtest::RunFolder;

// The one-pile deck under a vertical load of 50 kips alone, its pile
// (fixed head, at the origin) with the direction angles alpha and beta.
std::string one_pile(double alpha, double beta, const std::string& column_flags = "") {
    std::string deck;
    for (const std::string& l : text_lines(test_deck("single_pile_generated_axial.dat"))) {
        std::string line = l;
        if (line == "-50000.0 5000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0") line = "50000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
        if (line == "0.0 0.0 0.0 0.0 90.0 0.0 0.0")
            line = "0.0 0.0 0.0 " + std::to_string(alpha) + " " + std::to_string(beta) + " 0.0 0.0";
        if (!column_flags.empty() && line == "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1") line = column_flags;
        if (!column_flags.empty() && line == "1 1 1.0 0 0.0 0.0 0 0 0 0 0") line = "2 1 1.0 0 0.0 0.0 0 0 0 0 0";
        deck += line + "\n";
    }
    return deck;
}

struct CapMovement {
    double y = NAN, z = NAN;
};

// The horizontal movements of the cap at the origin in the results report.
CapMovement cap_movement(const fs::path& out) {
    const std::vector<std::string> lines = text_lines(read_file(out));
    CapMovement m;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        if (!contains(lines[k], "HORIZONTAL Y,IN     HORIZONTAL Z,IN")) continue;
        std::istringstream values(lines[k + 1]);
        double vertical = 0;
        values >> vertical >> m.y >> m.z;
    }
    return m;
}

CapMovement run_one_pile(double alpha, double beta) {
    RunFolder dir;
    write_file(dir.dir() / "pile.dat", one_pile(alpha, beta));
    const HostResult r = run_host(dir.dir(), {"pile.dat", "-q"});
    EXPECT_EQ(r.code, 0) << r.err;
    return cap_movement(dir.dir() / "pile.out");
}

// beta is the angle of the pile axis from the horizontal plane (90: a
// vertical pile), alpha turns its horizontal part from the y axis towards
// the z axis. A vertical load on a pile battered in the x-y plane moves the
// cap along y only; turned by alpha 90 degrees, the same movement is along
// z; a vertical pile does not move sideways.
TEST(DeckStatements, AlphaTurnsTheBatterOfAPileFromYTowardsZ) {
    const CapMovement along_y = run_one_pile(0.0, 80.0);
    const CapMovement along_z = run_one_pile(90.0, 80.0);
    const CapMovement vertical = run_one_pile(0.0, 90.0);
    ASSERT_FALSE(std::isnan(along_y.y) || std::isnan(along_z.z) || std::isnan(vertical.y));
    EXPECT_GT(std::fabs(along_y.y), 1e-4);
    EXPECT_LT(std::fabs(along_y.z), 1e-9 * std::fabs(along_y.y));
    EXPECT_NEAR(along_z.z, along_y.y, 1e-6 * std::fabs(along_y.y));
    EXPECT_LT(std::fabs(along_z.y), 1e-9 * std::fabs(along_y.y));
    EXPECT_LT(std::fabs(vertical.y), 1e-9 * std::fabs(along_y.y));
    EXPECT_LT(std::fabs(vertical.z), 1e-9 * std::fabs(along_y.y));
}

// Column flag k prints column k of the tables along the piles: with only
// flags 9 (bending moment about z), 12 (shear along y) and 18 (axial force)
// set, the table's heading holds the moment and the shear; the axial force
// needs the axial load variation along the piles, off in this case.
TEST(DeckStatements, ColumnFlagsChooseTheColumnsAlongThePiles) {
    RunFolder dir;
    write_file(dir.dir() / "pile.dat",
               one_pile(0.0, 90.0, "0 0 0 0 0 0 0 0 1 0 0 1 0 0 0 0 0 1 0 0 0 0 0 0 0"));
    const HostResult r = run_host(dir.dir(), {"pile.dat", "-q"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string out = read_file(dir.dir() / "pile.out");
    EXPECT_TRUE(contains(out, "        x        MOMENT       SHEAR    \r\n")) << out;
    for (const char* absent : {" AXIAL F. ", "SOIL REACT", "  DISPL.  ", "FLEX. RIG.", "   TOTAL  "})
        EXPECT_FALSE(contains(out, absent)) << absent;
}

// Every text file of a run ends each of its lines with CR LF, the work
// files and "Names.dat" included.
TEST(DeckStatements, EveryTextFileOfARunEndsItsLinesWithCrLf) {
    RunFolder dir;
    write_file(dir.dir() / "example.dat", read_file(fs::path(PILECAP_TEST_DIR) / ".." / "examples" / "example.dat"));
    const HostResult r = run_host(dir.dir(), {"example.dat", "-q", "-o", "out", "--keep-work-files"});
    ASSERT_EQ(r.code, 0) << r.err;
    int files = 0;
    for (const std::string& f : runtest::listing(dir.dir() / "out")) {
        const std::string text = read_file(dir.dir() / "out" / f);
        if (text.empty()) continue;
        ++files;
        EXPECT_TRUE(text.ends_with("\r\n")) << f;
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
            ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << f << " at byte " << at;
        }
    }
    EXPECT_GE(files, 10);
}

}  // namespace
