// What the manual (docs/input-deck.md) says of a single pile's fixed head,
// of the number of increments along a pile, of the head node at the ground
// and of layer boundaries, shown by runs of its own decks: the elastic
// subgrade against the closed form of a long beam on an elastic foundation,
// the soft clay pile of its SI example and soft clay over sand against an
// independent beam on the same curves (tests/host/beam_on_curves.py). Also
// the printed p-y curve requested at a pile's head, in both unit systems.
#include <cmath>
#include <sstream>

#include "host/host_fixture.h"
#include "support/deck_runs.h"

namespace manual_increments {

using namespace hosttest;
using runtest::RunFolder;

fs::path repository() { return fs::path(PILECAP_TEST_DIR) / ".."; }

// The deck of the manual's section headed `heading` (its first deck block).
std::string manual_deck(const std::string& heading) {
    const std::string doc = read_file(repository() / "docs" / "input-deck.md");
    const std::size_t at = doc.find("\n" + heading + "\n");
    EXPECT_NE(at, std::string::npos) << heading;
    const std::string open = "```deck\n";
    const std::size_t start = doc.find(open, at) + open.size();
    return doc.substr(start, doc.find("\n```", start) + 1 - start);
}

const char* const ELASTIC = "## A pile on an elastic subgrade";
const char* const SI_EXAMPLE = "## A deck in SI units";

// The numbers of the line after "* PILE TOP DISP. AND REACT. GLOBAL" of the
// results plot file (internal units: ux uy uz rx ry rz Fx Fy Fz Mx My Mz and
// the stress), of the first pile of the first case.
struct PileRun {
    int code = -1;
    std::vector<double> head;
    std::string echo, log;
};

PileRun run(const std::string& deck) {
    RunFolder dir;
    write_file(dir.dir() / "deck.dat", deck);
    PileRun r;
    const HostResult h = run_host(dir.dir(), {"deck.dat", "-q"});
    r.code = h.code;
    r.echo = read_file(dir.dir() / "deck.echo");
    r.log = read_file(dir.dir() / "deck.log");
    const std::vector<std::string> lines = text_lines(read_file(dir.dir() / "deck.rplot"));
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        if (!contains(lines[k], "* PILE TOP DISP. AND REACT. GLOBAL")) continue;
        std::istringstream in(lines[k + 1]);
        for (double v; in >> v;) r.head.push_back(v);
        break;
    }
    return r;
}

// The deck with `n` increments in place of `from`, a fixed head, and the
// head 0.001 (ft or m) below the ground, as asked.
struct Variant {
    int n;
    bool fixed;
    bool below;
};

std::string elastic_deck(const Variant& v) {
    std::string d = manual_deck(ELASTIC);
    testsupport::replace_once(d, "\n100 60.0 1\n", "\n" + std::to_string(v.n) + " 60.0 1\n");
    if (v.fixed) testsupport::replace_once(d, "\n1 1 1 0 1 1 0 0 0 0\n", "\n2 2 1 0 1 1 0 0 0 0\n");
    if (v.below)
        testsupport::replace_once(d, "\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n", "\n0.001 0.0 0.0 0.0 90.0 0.0 -0.001\n");
    return d;
}

// A long beam on an elastic foundation (16 in, EI 29e6 x 731.9 lb-in2,
// subgrade 100 lb/in3 on the 16 in width, 10,000 lb): free head y = 2 H
// beta / ks, fixed head y = H beta / ks and moment H / (2 beta). The head
// node at the ground carries no soil, so the free head is too soft by about
// beta h and the fixed head by about half that; with the head 0.001 ft
// below the ground the error is about a quarter of (beta h)^2. The manual
// states these; the bands here hold them to their words.
class ElasticSubgrade : public testing::TestWithParam<Variant> {};

TEST_P(ElasticSubgrade, HeadAgainstTheClosedForm) {
    const Variant v = GetParam();
    const PileRun r = run(elastic_deck(v));
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.head.size(), 13u);
    const double EI = 29.0e6 * 731.9, ks = 16.0 * 100.0, H = 10000.0;
    const double beta = std::pow(ks / (4.0 * EI), 0.25), h = 720.0 / v.n, bh = beta * h;
    EXPECT_GT(beta * 720.0, 8.0);  // a long pile: the closed form holds
    const double y = v.fixed ? H * beta / ks : 2.0 * H * beta / ks;
    const double off = r.head[1] / y - 1.0;
    EXPECT_EQ(r.head[5], 0.0);  // the cap's rotation is held
    if (v.below) {
        EXPECT_LE(std::fabs(off), 0.3 * bh * bh) << off;
    } else if (v.fixed) {
        EXPECT_GT(off, 0.45 * bh) << off;
        EXPECT_LT(off, 0.6 * bh) << off;
    } else {
        EXPECT_GT(off, 0.9 * bh) << off;
        EXPECT_LT(off, 1.2 * bh) << off;
    }
    if (v.fixed) {
        const double m = H / (2.0 * beta), m_off = r.head[11] / m - 1.0;
        if (v.below) {
            EXPECT_LE(std::fabs(m_off), 0.3 * bh * bh) << m_off;
        } else {
            EXPECT_NEAR(m_off, 0.5 * bh, 0.1 * bh) << m_off;
        }
    } else {
        EXPECT_NEAR(r.head[11], 0.0, 1e-6);  // a free head carries no moment
    }
}

INSTANTIATE_TEST_SUITE_P(Increments, ElasticSubgrade,
                         testing::Values(Variant{100, false, false}, Variant{200, false, false},
                                         Variant{100, true, false}, Variant{200, true, false},
                                         Variant{100, false, true}, Variant{200, false, true},
                                         Variant{100, true, true}, Variant{200, true, true}),
                         [](const testing::TestParamInfo<Variant>& i) {
                             return std::string(i.param.fixed ? "fixed_" : "free_") + std::to_string(i.param.n) +
                                    (i.param.below ? "_below_the_ground" : "_at_the_ground");
                         });

// The manual's SI example: a single pile whose head is fixed by the cap's
// rotations held. A beam on the same soft clay curves with soil up to its
// head, 1,800 increments and the axial force of 400 kN
// (beam_on_curves.py), gives 2.41075 mm and 58.5555 kN-m; the run's head at
// the ground carries no soil, so it is softer, by what the manual states.
struct SiRow {
    int n;
    bool below;
    double y_low, y_high, m_low, m_high;  // bands of (run / beam - 1)
};

class SiExample : public testing::TestWithParam<SiRow> {};

TEST_P(SiExample, HeadOfTheFixedPileAgainstABeamOnTheSameCurves) {
    const SiRow row = GetParam();
    std::string d = manual_deck(SI_EXAMPLE);
    testsupport::replace_once(d, "\n90 18.0 1\n", "\n" + std::to_string(row.n) + " 18.0 1\n");
    if (row.below)
        testsupport::replace_once(d, "\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n", "\n0.001 0.0 0.0 0.0 90.0 0.0 -0.001\n");
    const PileRun r = run(d);
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.head.size(), 13u);
    for (int k : {3, 4, 5}) EXPECT_EQ(r.head[static_cast<std::size_t>(k)], 0.0) << k;  // rotations held
    EXPECT_NEAR(r.head[6], 400.0, 1e-6);
    EXPECT_NEAR(r.head[7], 40.0, 1e-6);
    const double y_off = r.head[1] / 2.41075e-3 - 1.0, m_off = r.head[11] / 58.5555 - 1.0;
    EXPECT_GE(y_off, row.y_low);
    EXPECT_LE(y_off, row.y_high);
    EXPECT_GE(m_off, row.m_low);
    EXPECT_LE(m_off, row.m_high);
}

// The manual: 3.0 % and 1.9 % at 90 increments, 1.4 % and 1.0 % at 180,
// 0.3 % and 0.02 % with the head 1 mm below the ground.
INSTANTIATE_TEST_SUITE_P(Manual, SiExample,
                         testing::Values(SiRow{90, false, 0.0295, 0.0305, 0.0185, 0.0195},
                                         SiRow{180, false, 0.0135, 0.0145, 0.0095, 0.0105},
                                         SiRow{90, true, 0.0025, 0.0035, -0.0005, 0.0005}),
                         [](const testing::TestParamInfo<SiRow>& i) {
                             return std::to_string(i.param.n) + (i.param.below ? "_below_the_ground" : "_at_the_ground");
                         });

// Without the cap conditions the single pile's cap turns with its head:
// the fixed head connection then carries no moment.
TEST(SiExample, WithoutCapConditionsTheCapTurnsAndTheHeadIsFree) {
    std::string d = manual_deck(SI_EXAMPLE);
    testsupport::replace_once(d, "\n0 0 0 0 0 0 0 1\n", "\n0 0 0 0 0 0 0 0\n");
    testsupport::replace_once(d,
                              "\n0\n0\n0\n1 1 0 1 0 0\n0.0 400.0 0.0 40.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n",
                              "\n1\n400.0 40.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n");
    const PileRun r = run(d);
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.head.size(), 13u);
    EXPECT_LT(r.head[5], -1e-3);                  // the cap turned
    EXPECT_LT(std::fabs(r.head[11]), 1e-6);       // and the head carries no moment
    EXPECT_GT(r.head[1], 3.0 * 2.41075e-3);       // a free head moves several times as far
}

// Soft clay (c 400 lb/ft2, e50 0.02) over API sand (35 degrees, k 60
// lb/in3), 60 lb/ft3, under the manual's elastic pipe with a free head
// 0.001 ft below the ground and 20,000 lb; the boundary at 10 ft (a node at
// 90 and 180 increments), 0.001 ft below it, or midway between two nodes.
// The head deflection against the beam of beam_on_curves.py; the manual
// prints the ratios to three digits.
struct Boundary {
    int n;
    double boundary_ft;
    double beam_in;  // the beam's head deflection
    double ratio;    // as the manual prints it
};

std::string clay_over_sand(const Boundary& b) {
    std::string d = elastic_deck(Variant{b.n, false, false});
    testsupport::replace_once(d, "\n0.0 0.0 0.0 10000.0 0.0 0.0\n", "\n0.0 0.0 0.0 20000.0 0.0 0.0\n");
    testsupport::replace_once(d, "\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n", "\n0.0 0.0 0.0 0.0 90.0 0.0 -0.001\n");
    std::ostringstream soil;
    soil.precision(17);
    soil << "2\n1 1\n-0.001 " << b.boundary_ft << "\n2 9\n60.0 400.0 0.0 0.0 0.0 0.02 0.5 0.0 0.0\n"
         << "60.0 400.0 0.0 0.0 0.0 0.02 0.5 0.0 0.0\n2 8\n" << b.boundary_ft << " 80.0\n2 9\n"
         << "60.0 0.0 35.0 60.0 0.0 0.0 0.0 0.0 0.0\n60.0 0.0 35.0 60.0 0.0 0.0 0.0 0.0 0.0\n";
    const std::size_t at = d.find("* SOIL LAYERS");
    const std::size_t from = d.find('\n', at) + 1, to = d.find("* PILES WITH GENERATED");
    d.replace(from, to - from, soil.str());
    return d;
}

class LayerBoundary : public testing::TestWithParam<Boundary> {};

TEST_P(LayerBoundary, HeadAgainstABeamThatSharesTheIncrementOnTheBoundary) {
    const Boundary b = GetParam();
    const PileRun r = run(clay_over_sand(b));
    ASSERT_EQ(r.code, 0) << r.log;
    ASSERT_EQ(r.head.size(), 13u);
    EXPECT_NEAR(r.head[1] / b.beam_in, b.ratio, 6e-4);
}

INSTANTIATE_TEST_SUITE_P(Manual, LayerBoundary,
                         testing::Values(Boundary{90, 10.0, 1.200781, 0.965}, Boundary{180, 10.0, 1.200781, 0.982},
                                         Boundary{90, 10.001, 1.200914, 1.039},
                                         Boundary{180, 10.001, 1.200914, 1.019},
                                         Boundary{90, 10.0 + 60.0 / 90.0 / 2.0, 1.245252, 1.002},
                                         Boundary{180, 10.0 + 60.0 / 180.0 / 2.0, 1.223007, 1.0006}),
                         [](const testing::TestParamInfo<Boundary>& i) {
                             const char* where = i.index < 2 ? "on_a_node" : i.index < 4 ? "below_a_node" : "midway";
                             return std::string(where) + "_" + std::to_string(i.param.n);
                         });

// A p-y curve requested at the pile's head: at the ground it is not printed
// and says so truly (the head node carries no soil there), never that the
// depth lies above the pile; with the head below the ground it is printed;
// above the head the request is above the pile. English and SI units.
struct PrintAtHead {
    bool si;
    double head, stick_up, request;
    const char* expected;
};

std::string with_print_request(const PrintAtHead& p) {
    std::string d = p.si ? manual_deck(SI_EXAMPLE) : manual_deck(ELASTIC);
    std::string control = p.si ? "2 3 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0"
                               : "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    std::string printing = control;
    printing[22] = '1';  // switch 12: section 12 is present
    testsupport::replace_once(d, "\n" + control + "\n", "\n" + printing + "\n");
    std::ostringstream head, request;
    head << "\n" << p.head << " 0.0 0.0 0.0 90.0 0.0 " << p.stick_up << "\n";
    testsupport::replace_once(d, "\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n", head.str());
    request << "* P-Y CURVE PRINT REQUESTS\n1\n1 " << p.request << "\n0\n* PILES WITH GENERATED";
    testsupport::replace_once(d, "* PILES WITH GENERATED", request.str());
    return d;
}

class PrintedCurveAtTheHead : public testing::TestWithParam<PrintAtHead> {};

std::string print_row_name(const testing::TestParamInfo<PrintAtHead>& i) {
    const std::string where = i.index < 2 ? "at_the_ground" : i.index < 4 ? "below_the_ground" : "above_the_head";
    return where + (i.param.si ? "_si" : "_english");
}

TEST_P(PrintedCurveAtTheHead, SaysTrulyWhyOrPrintsIt) {
    const PrintAtHead p = GetParam();
    const PileRun r = run(with_print_request(p));
    ASSERT_EQ(r.code, 0) << r.log;
    const std::size_t table = r.echo.find("* GENERATED P-Y CURVES *");
    ASSERT_NE(table, std::string::npos);
    const std::string text = r.echo.substr(table);
    EXPECT_TRUE(contains(text, p.expected)) << text.substr(0, 800);
    if (p.request >= p.head) {
        EXPECT_FALSE(contains(text, "ABOVE TOP OF REQUIRED PILE")) << text.substr(0, 800);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothUnits, PrintedCurveAtTheHead,
    testing::Values(
        PrintAtHead{false, 0.0, 0.0, 0.0, "IS ABOVE OR EQUAL TO THE SOIL GROUND FOR REQUIRED PILE,       0.00 FT"},
        PrintAtHead{true, 0.0, 0.0, 0.0, "IS ABOVE OR EQUAL TO THE SOIL GROUND FOR REQUIRED PILE,       0.00  M"},
        PrintAtHead{false, 2.0, -2.0, 2.0, "DEPTH BELOW ORIGIN        =      2.00 FT"},
        PrintAtHead{true, 1.0, -1.0, 1.0, "DEPTH BELOW ORIGIN        =      1.00  M"},
        PrintAtHead{false, 2.0, -2.0, 1.0, "IS ABOVE TOP OF REQUIRED PILE,       2.00 FT"},
        PrintAtHead{true, 1.0, -1.0, 0.5, "IS ABOVE TOP OF REQUIRED PILE,       1.00  M"}),
    print_row_name);

}  // namespace manual_increments
