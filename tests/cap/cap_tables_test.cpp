// The cap table (TABLE L) of a converged analysis on the results report, the
// case summary and the results plot file, byte for byte. The numbers are the
// closed-form displacements of four vertical piles at (0, +-2, +-2) with
// axial 2000, lateral 150, torsional 40 and rotational 9000 springs, written
// by hand with the fixed-or-scientific rule of the report writer (decimals =
// digits - k, k the decade truncated toward zero, less one when that is
// negative: 0.1176 takes k = 0, 0.05 takes k = -2).
#include "cap_fixture.h"

namespace {

using namespace captest;

using CapTables = CapSolveTest;


std::vector<SpringPile> square() {
    std::vector<SpringPile> ps;
    for (auto [y, z] : {std::pair{2.0, 2.0}, {-2.0, 2.0}, {-2.0, -2.0}, {2.0, -2.0}}) {
        SpringPile p;
        p.y = y, p.z = z, p.ka = 2000, p.kl = 150, p.kt = 40, p.kr = 9000;
        ps.push_back(p);
    }
    return ps;
}

// Load (400, 30, -45, 120, -5000, 8000) lb and lb-in; displacements
// 400/8000, 30/600, -45/600, 120/4960, -5000/68000, 8000/68000.
const char* LOAD19[] = {"400.000", "30.0000", "-45.0000", "120.000", "-5000.00", "8000.00"};
const char* DISP19[] = {"0.0500000", "0.0500000", "-0.0750000", "0.0241935", "-0.0735294", "0.11765"};
const char* LOAD18[] = {"400.000000", "30.0000000", "-45.0000000", "120.000000", "-5000.00000", "8000.00000"};
const char* DISP18[] = {"0.0500000000", "0.0500000000", "-0.0750000000", "0.0241935484", "-0.0735294118", "0.11764706"};

std::string values(int lead, int w, const char* const* v, int from, int n, int trail = 0) {
    std::string s(static_cast<std::size_t>(lead), ' ');
    for (int k = from; k < from + n; ++k) s += f(w, v[k]) + std::string(static_cast<std::size_t>(trail), ' ');
    return s + " " + E;
}

std::string origin_block() {
    return E + E + "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *" + E + E + E +
           "           VERT. LOAD, LBS    HOR. LOAD Y, LBS   HOR. LOAD Z, LBS" + E + values(5, 19, LOAD19, 0, 3) + E +
           "          MOMENT X ,LBS-IN    MOMENT Y,LBS-IN    MOMENT Z,LBS-IN" + E + values(5, 19, LOAD19, 3, 3) + E +
           E + "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *" + E + E + E +
           "            VERTICAL ,IN      HORIZONTAL Y,IN     HORIZONTAL Z,IN" + E + values(5, 19, DISP19, 0, 3) + E +
           "          ANGLE ROT. X,RAD    ANGLE ROT. Y,RAD    ANGLE ROT. Z,RAD" + E + values(5, 19, DISP19, 3, 3);
}

TEST_F(CapTables, TableLOfAConvergedAnalysisOnEveryFile) {
    set_piles(square());
    ASSERT_EQ(solve({400, 30, -45, 120, -5000, 8000}), 0);
    // The pile report of the final pass follows the cap table on each file.
    auto starts_with = [this](const char* name, const std::string& want) {
        const std::string got = file(name);
        EXPECT_EQ(got.substr(0, want.size()), want) << name;
    };
    starts_with("results.txt", E + E + E + "     * TABLE L *   COMPUTATION ON PILE CAP" + E + origin_block() + E + E +
                                   "          NUMBER OF GLOBAL ITERATIONS =    2" + E);
    starts_with("summary.txt", E + E + E + "     * TABLE L *   COMPUTATION ON PILE CAP" + E + origin_block());
    starts_with("cases.txt",
                E + "     * TABLE L *   COMPUTATION ON PILE CAP" + E + E +
                    "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *" + E +
                    "           LOAD X,LBS     LOAD Y,LBS     LOAD Z,LBS    MOM X,LBS-IN   MOM Y,LBS-IN   MOM Z,LBS-IN" +
                    E + values(7, 15, LOAD19, 0, 6) + E + "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *" +
                    E +
                    "            DISP X,IN      DISP Y,IN      DISP Z,IN      ROT X,RAD      ROT Y,RAD      ROT Z,RAD" +
                    E + values(7, 15, DISP19, 0, 6));
    starts_with("plot.txt", "     * TABLE L *   COMPUTATION ON PILE CAP" + E + "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *" +
                                E + values(0, 18, LOAD18, 0, 6, 5) + "* DISPLACEMENT OF PILE CAP AT ORIGIN *" + E +
                                values(0, 18, DISP18, 0, 6, 5));
    EXPECT_EQ(file("status.txt"), "    1 ANALYSIS COMPLETED" + E);
    EXPECT_NE(file("runtime.log").find(E + "          NUMBER OF GLOBAL ITERATIONS =    2" + E + E), std::string::npos);
}

TEST_F(CapTables, IterationDumpRowsOfAPileAtTheOrigin) {
    SpringPile p;
    p.ka = 2000, p.kl = 150, p.kt = 40, p.kr = 9000;
    set_piles({p});
    ASSERT_EQ(solve({100, 30, -45, 120, -900, 1800}), 0);
    const std::string dump = file("dump.txt");
    // Iteration 1: an empty free-format record, the iteration number, the
    // stiffness rows (-K of the pile, diagonal), then the increment rows:
    // du = load / K = (0.05, 0.2, -0.3, 3, -0.1, 0.2), r = -load, f = 0.
    const std::string z = "  0.00000E+00";
    const std::string head = E + " " + f(12, "1") + E;
    const std::string ss1 = "SS  1 -0.20000E+04" + z + z + z + z + z + E;
    const std::string ss2 = "SS  2" + z + " -0.15000E+03" + z + z + z + z + E;
    const std::string ss6 = "SS  6" + z + z + z + z + z + " -0.90000E+04" + E;
    const std::string du = "  0.50000E-01  0.20000E+00 -0.30000E+00  0.30000E+01 -0.10000E+00  0.20000E+00" + E;
    const std::string load = "  0.10000E+03  0.30000E+02 -0.45000E+02  0.12000E+03 -0.90000E+03  0.18000E+04" + E;
    const std::string r = " -0.10000E+03 -0.30000E+02  0.45000E+02 -0.12000E+03  0.90000E+03 -0.18000E+04" + E;
    ASSERT_EQ(dump.rfind(head + ss1 + ss2, 0), 0u) << dump.substr(0, 300);
    EXPECT_NE(dump.find(ss6 + "DDV  " + du + "DFV  " + r + "UDV  " + du + "DV   " + du + "FV   " + load + "RV   " + z + z +
                        z + z + z + z + E),
              std::string::npos)
        << dump;
    // Iteration 2 begins the same way.
    EXPECT_NE(dump.find(E + " " + f(12, "2") + E + ss1), std::string::npos);
}

}  // namespace
