// Whole runs whose reports must not depend on the thread count: each deck is
// analysed at every thread count of the list in its own run, and every file
// the run writes is compared record by record with the first run's, apart
// from the records of the clock and the thread count. The decks enter every
// parallel region: the 3D and 2D group solvers with each p-y criterion, the
// group reduction, both embedded-cap models, the flexibility and stiffness
// estimations (with the equivalent stiffness at the origin), pushover, the
// curve export, the per-pile report regions (more piles than are prepared
// at once), the generated pile-head curves and the flexible cap.
// PILECAP_TEST_THREADS (for example "4,8") replaces the list 1, 2, 8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using testsupport::replace_once;
using testsupport::replace_all;

std::vector<int> thread_counts() {
    const char* env = std::getenv("PILECAP_TEST_THREADS");
    std::vector<int> out;
    std::stringstream in(env != nullptr ? env : "1,2,8");
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(std::stoi(item));
    return out;
}

std::string deck_text(const std::string& name) {
    return runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/" + name);
}

// What a deck asks for beyond its plain analysis.
struct Options {
    int cap = 0;             // embedded cap: 1 equivalent lateral load, 2 lateral springs
    int reduction = 0;       // group reduction option
    int stiffness_mode = 0;  // 1 flexibility, 11 stiffness at levels 0.5 and 1.0
    int pushover = 0;        // number of pushover factors (0.5, 1.0, ...)
    bool curves = false;     // curve export
};

// The records of the load case after its record a and b and name: record d
// to record m, with the estimation levels and pushover factors asked for.
std::string case_tail(const Options& o, const std::string& load) {
    std::string s = "0 " + std::to_string(o.stiffness_mode) + " 0 0 0 0 0 0\n";
    s += "2 1 1.0 0 0.0 0.0 0 0 0 " + std::to_string(o.pushover > 0 ? 1 : 0) + " " + std::to_string(o.pushover) + "\n";
    s += "0\n25*1\n1\n" + load + "\n0\n";
    s += o.stiffness_mode > 0 ? "2\n0.5\n1.0\n" : "0\n";
    s += std::to_string(o.pushover) + "\n";
    for (int k = 1; k <= o.pushover; ++k) s += std::to_string(0.5 * k) + "\n";
    if (o.pushover > 0) s += "0 0 0 0 0 0 0 0\n";
    return s + "0\n";
}

// Replaces the load-case section (one case) of the deck.
void set_case(std::string& s, const std::string& record_a, const std::string& record_b, const std::string& tail) {
    const std::string head = "* LOAD CASES\n1 0 0 0 0\n";
    const std::size_t from = s.find(head);
    const std::size_t to = s.find("* LOAD COMBINATIONS");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    s.replace(from + head.size(), to - from - head.size(), record_a + "\n" + record_b + "\nLoad case\n" + tail);
}

std::string control(const char* units_type, const Options& o, const char* middle, const char* generated) {
    std::ostringstream c;
    c << units_type << " " << o.cap << " 0 " << middle << " " << o.reduction << " 0 0 0 0 0 0 0 0 0 " << generated
      << " 0 0 0 0 " << (o.curves ? 1 : 0) << " 0";
    return c.str();
}

// Two piles in fourteen layers of every p-y criterion, 2D, SI units.
std::string deck_2d(const Options& o, int threads) {
    std::string s = deck_text("all_criteria_2d.dat");
    replace_once(s, "2 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0", control("2 2", o, "0 0 0", "1"));
    replace_once(s, "* PILE CAP\n0 0 0 0 0 0\n",
                 std::string("* PILE CAP\n3.0 3.0 1.0 0.0 0.0 0\n") + (o.cap == 2 ? "1 2\n" : ""));
    set_case(s, "1 0 " + std::to_string(threads) + " 1 0 100 100", "1.0E-5 1.0E-5 0.25 0.05",
             case_tail(o, "-800 150 0 0 0 0 0 0 0"));
    if (o.curves) s += "* CURVE EXPORT\n5 1 0\n3\n0.0\n0.01\n0.05\n";
    return s;
}

// Four piles in stiff clay over weak rock, 3D, English units; with the group
// reduction the piles stand three diameters apart.
std::string deck_3d(const Options& o, int threads) {
    std::string s = deck_text("stiff_clay_weak_rock_3d.dat");
    replace_once(s, "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", control("1 3", o, "0 1 1", "0"));
    if (o.cap == 2) replace_once(s, "8.0 8.0 2.0 0.0 0.0 0\n", "8.0 8.0 2.0 0.0 0.0 0\n1 2\n");
    if (o.reduction > 0) {
        replace_all(s, " 3.0 0.0 90.0", " 1.5 0.0 90.0");
        replace_all(s, "0.0 3.0 ", "0.0 1.5 ");
        replace_all(s, "0.0 -3.0 ", "0.0 -1.5 ");
        replace_all(s, " -3.0 0.0 90.0", " -1.5 0.0 90.0");
    }
    set_case(s, "1 0 " + std::to_string(threads) + " 0 0 100 100", "1.0E-8 1.0E-8 1.0 0.1",
             case_tail(o, "0.0 40000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"));
    if (o.curves) s += "* CURVE EXPORT\n5 1 0\n3\n0.0\n0.2\n1.0\n";
    return s;
}

// Nine piles in soft clay: two load cases, a combination and the envelopes.
std::string deck_example(int threads) {
    return testsupport::with_threads(
        runtest::read_file(std::string(PILECAP_TEST_DIR) + "/../examples/example.dat"), threads, 3);
}

// Four piles in sand, API sand and silt, with the curve export.
std::string deck_granular(int threads) {
    std::string s = testsupport::with_threads(deck_text("granular_group_3d.dat"), threads, 1);
    replace_once(s, "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0");
    return s + "* CURVE EXPORT\n5 1 0\n3\n0.0\n0.2\n1.0\n";
}

// The linear four-pile group under a plate cap, analysed in one run.
std::string deck_flexible(int option, int threads) {
    std::string s = deck_text("linear_group_3d.dat");
    replace_once(s, "1 3 0 0 0 1 1 0", "1 3 0 " + std::to_string(option) + " 0 1 1 0");
    replace_once(s, "8.0 8.0 2.0 0.0 0.0 0\n", "8.0 8.0 2.0 0.0 0.0 0\n0.0 0.0 2 2 3.0E6 0.2\n");
    return testsupport::with_threads(s, threads, 1);
}

// The linear four-pile group with user p-y curves (p = 1200 y at the
// ground and at 80 ft): as a criterion-5 layer named by a negative set
// number, or as every pile's own set.
std::string deck_user_curves(bool layer, int threads) {
    std::string s = deck_text("linear_group_3d.dat");
    replace_once(s, "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "1 3 0 0 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    replace_all(s, "1 1 1 0 1 1 0 0 0 0", layer ? "1 1 1 -1 1 1 0 0 0 0" : "1 1 1 1 1 1 0 0 0 0");
    if (layer) replace_once(s, "\n1 12\n", "\n1 5\n");
    replace_once(s, "* PILES WITH GENERATED LOAD-SETTLEMENT CURVES",
                 "* USER P-Y CURVES\n1\n1 2\n0.0\n3\n0.0 0.0\n1200.0 1.0\n120000.0 100.0\n"
                 "80.0\n3\n0.0 0.0\n1200.0 1.0\n120000.0 100.0\n* PILES WITH GENERATED LOAD-SETTLEMENT CURVES");
    return testsupport::with_threads(s, threads, 1);
}

// Forty-nine piles, each with its own generated load-settlement and
// torque-rotation curve: more curves and more pile report regions than are
// prepared at once, every pile's text and distribution table printed.
std::string deck_many_generated(int threads) {
    std::string s = deck_text("generated_curves_group_49.dat");
    return testsupport::with_threads(s, threads, 3);
}

// Nine piles, each with its own generated load-settlement and
// torque-rotation curve, two load cases and a combination.
std::string deck_generated(int threads) {
    return testsupport::with_threads(deck_text("generated_curves_group_3d.dat"), threads, 3);
}

// Four piles in sand, API sand and silt, as the deck stands.
std::string deck_granular_plain(int threads) {
    return testsupport::with_threads(deck_text("granular_group_3d.dat"), threads, 1);
}

// A record that a file of the first run must hold exactly `n` times.
struct RecordCount {
    std::string file;
    std::string record;
    std::size_t n;
};

struct DeckCase {
    const char* name;
    std::function<std::string(int)> deck;
    std::function<std::string()> before;  // a run in the same folder first, when set
    // Texts of the first run's files that show the deck reaches what it is
    // here for ("file|text"; an empty text asks for a non-empty file).
    std::vector<std::string> reaches = {};
    std::vector<RecordCount> counts = {};
};

// The run of the deck at `threads`, after the deck `before` when the case has one.
testsupport::DeckRun run(const DeckCase& c, int threads) {
    testsupport::DeckRun out = testsupport::run_deck(c.deck(threads), c.before ? c.before() : std::string());
    EXPECT_EQ(out.before_status, 0) << c.name << " (first run)";
    return out;
}

void PrintTo(const DeckCase& c, std::ostream* os) { *os << c.name; }

class ThreadIdentity : public ::testing::TestWithParam<DeckCase> {};

TEST_P(ThreadIdentity, ReportsAreTheSameAtEveryThreadCount) {
    const DeckCase& c = GetParam();
    const std::vector<int> counts = thread_counts();
    ASSERT_FALSE(counts.empty());
    const testsupport::DeckRun first = run(c, counts[0]);
    ASSERT_EQ(first.status, 0) << c.name;
    for (const char* report : {"run.echo", "run.out", "run.sum", "run.status", "run.log"}) {
        ASSERT_TRUE(first.files.count(report)) << report;
        EXPECT_FALSE(first.files.at(report).empty()) << report;
    }
    for (const std::string& mark : c.reaches) {
        const std::string file = mark.substr(0, mark.find('|')), text = mark.substr(mark.find('|') + 1);
        ASSERT_TRUE(first.files.count(file)) << file;
        bool found = false;
        for (const std::string& r : first.files.at(file)) found = found || r.find(text) != std::string::npos;
        EXPECT_TRUE(found) << file << " lacks \"" << text << "\"";
    }
    for (const RecordCount& n : c.counts)
        EXPECT_EQ(std::count(first.file(n.file).begin(), first.file(n.file).end(), n.record), n.n)
            << n.file << ": \"" << n.record << "\"";
    // No undefined number reaches a file.
    for (const auto& [name, records] : first.files)
        for (const std::string& r : records) {
            EXPECT_EQ(r.find("NaN"), std::string::npos) << name << ": " << r;
            EXPECT_EQ(r.find("Infinity"), std::string::npos) << name << ": " << r;
        }
    for (std::size_t k = 1; k < counts.size(); ++k) {
        const testsupport::DeckRun other = run(c, counts[k]);
        EXPECT_EQ(other.status, first.status) << counts[k] << " threads";
        ASSERT_EQ(other.files.size(), first.files.size()) << counts[k] << " threads";
        for (const auto& [name, records] : first.files) {
            ASSERT_TRUE(other.files.count(name)) << name;
            const std::vector<std::string>& got = other.files.at(name);
            EXPECT_EQ(got.size(), records.size()) << name << " at " << counts[k] << " threads";
            for (std::size_t r = 0; r < std::min(got.size(), records.size()); ++r)
                if (got[r] != records[r]) {
                    ADD_FAILURE() << name << " record " << r + 1 << " at " << counts[k] << " threads:\n  "
                                  << records[r] << "\n  " << got[r];
                    break;
                }
        }
    }
}

Options opts(int cap, int reduction, int stiffness_mode, int pushover, bool curves) {
    Options o;
    o.cap = cap;
    o.reduction = reduction;
    o.stiffness_mode = stiffness_mode;
    o.pushover = pushover;
    o.curves = curves;
    return o;
}

const char* const REDUCTION = "run.echo|REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS";
const char* const EMBEDDED = "run.echo|* PILE CAP IS EMBEDDED AND PASSIVE EARTH";
const char* const PUSHOVER = "run.out|* INCREMENTAL/PUSHOVER ANALYSIS *";
const char* const CURVES = "run.curves|";
const char* const STIFFNESS = "run.out|* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *";
const char* const FLEXIBILITY = "run.out|* PILE CAP FLEXIBILITY ESTIMATION *";

const DeckCase DECKS[] = {
    {"criteria_2d", [](int t) { return deck_2d(opts(0, 0, 0, 0, false), t); }, nullptr},
    {"reduction_load_cap_pushover_curves_2d", [](int t) { return deck_2d(opts(1, 1, 0, 2, true), t); }, nullptr,
     {REDUCTION, EMBEDDED, PUSHOVER, CURVES}},
    {"spring_cap_stiffness_2d", [](int t) { return deck_2d(opts(2, 0, 11, 0, false), t); }, nullptr,
     {EMBEDDED, STIFFNESS}},
    {"flexibility_2d", [](int t) { return deck_2d(opts(0, 0, 1, 0, false), t); }, nullptr, {FLEXIBILITY}},
    {"reduction_load_cap_pushover_curves_3d", [](int t) { return deck_3d(opts(1, 1, 0, 2, true), t); }, nullptr,
     {REDUCTION, EMBEDDED, PUSHOVER, CURVES}},
    {"spring_cap_stiffness_3d", [](int t) { return deck_3d(opts(2, 0, 11, 0, false), t); }, nullptr,
     {EMBEDDED, STIFFNESS}},
    {"flexibility_3d", [](int t) { return deck_3d(opts(0, 0, 1, 0, false), t); }, nullptr, {FLEXIBILITY}},
    {"soft_clay_combination_3d", deck_example, nullptr},
    {"granular_curves_3d", deck_granular, nullptr, {CURVES}},
    {"granular_3d", deck_granular_plain, nullptr, {"run.rplot|"}},
    {"user_curve_layer_3d", [](int t) { return deck_user_curves(true, t); }, nullptr},
    {"user_curve_piles_3d", [](int t) { return deck_user_curves(false, t); }, nullptr},
    {"flexible_cap_3d", [](int t) { return deck_flexible(1, t); }, nullptr,
     {"deck.slab_case_1_steps.txt|STEP", "run.out|* PILE GROUP *     4"}},
    // Every pile's own curve is generated and echoed: nine of each family;
    // the load-transfer, cap-iteration, axial-distribution and t-z files are written.
    {"generated_curves_3d", deck_generated, nullptr,
     {"run.plot|", "run.rplot|", "run.ltr|", "run.capdump|", "run.axial|", "run.tz|"},
     {{"run.echo", "       NUM OF CURVES  9", 2}}},
    {"many_piles_generated_curves_3d", deck_many_generated, nullptr,
     {"run.echo|TORQUE-ROTATION CURVES GENERATED INTERNALLY", "run.out|* PILE GROUP *    49"}},
};

INSTANTIATE_TEST_SUITE_P(Decks, ThreadIdentity, ::testing::ValuesIn(DECKS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilecap
