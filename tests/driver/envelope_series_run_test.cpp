// What each envelope of a series reports, in 2D and 3D, when some of its
// members stopped short of their load or none of them has results.
//
// One fixed-head 16 in pipe, 40 ft, in an elastic-plastic soil of its own
// user curves (160 lb/in beyond 0.1 in): it carries about 43 kips, so case 1
// (10 kips) completes and case 2 (1,000 kips) stops short with its state
// folded into the envelopes. A combination given case 2 with a load increment
// and smallest increment of 1.0 runs one step, fails it and has no results.
// An envelope whose series has no member with results says so (status 9, one
// warning line, no tables, its heading alone on the plot file); one that
// holds a member stopped short names it under its heading, before TABLE L.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace envelope_series {
namespace {

struct Case {
    double load;
    double increment, smallest;
};

struct Combination {
    int load_case;  // its one term: this case times 1.0
    double increment, smallest;
};

std::string deck(bool three_d, const std::vector<Case>& cases, const std::vector<Combination>& combinations,
                 bool case_envelope, bool combination_envelope) {
    const std::string flags = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    std::string t = "ENVELOPES OF ONE PILE\nMEMBERS STOPPED SHORT OR WITHOUT RESULTS\n* CONTROL\n1 ";
    t += three_d ? "3" : "2";
    t += " 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n* PILE CAP\n4.0 4.0 3.0 0.0 0.0 0\n* LOAD CASES\n";
    t += std::to_string(cases.size()) + (case_envelope ? " 1" : " 0") + " 2 1 0\n" + (case_envelope ? flags : "");
    int k = 0;
    for (const Case& c : cases) {
        ++k;
        t += std::to_string(k) + " 0 1 1 0 100 200\n1.0E-6 1e-07 " + std::to_string(c.increment) + " " +
             std::to_string(c.smallest) + "\nCase " + std::to_string(k) + "\n0 0 0 0 0 0 0 0\n";
        t += "2 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n" + flags + "1\n0.0 " + std::to_string(c.load) +
             " 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0\n";
    }
    t += "* LOAD COMBINATIONS\n" + std::to_string(combinations.size()) + (combination_envelope ? " 1" : " 0") +
         " 2 1 0\n" + (combination_envelope ? flags : "");
    k = 0;
    for (const Combination& c : combinations) {
        ++k;
        t += std::to_string(k) + " 0 1 1 0 100 200\n1.0E-6 1e-07 " + std::to_string(c.increment) + " " +
             std::to_string(c.smallest) + "\nComb " + std::to_string(k) + "\n1.0 1.0 1\n2 1 0 0.0 0.0 0 0 0\n0\n" +
             flags + "1\n" + std::to_string(c.load_case) + " 1.0\n";
    }
    t += "* DISTRIBUTED LOAD SETS\n0\n* SOIL MOVEMENT SETS\n0\n* PILE GROUPS\n1\n";
    t += three_d ? "2 2 1 1 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n"
                 : "2 1 1 1 0 0 1\n0.0 3.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n";
    t += "* PILE PROPERTIES\n1\n1 1\n40 40.0 1\n0.0 40.0 1\n* CROSS SECTIONS\n1\n1 1 1 0\n'Steel pipe 16 x 0.5'\n"
         "16.0 15.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "11200000.0 24.35 731.9 731.9 0.0 16400000000.0 0.0 0.0 29000000.0 0.0 50.27 0 0.0 0.0 0\n"
         "12 0 0.5 1 0 0\nPIPE16\n";
    t += "* SOIL LAYERS\n1\n1 4\n0.0 200.0\n2 9\n62.5 0.0 34.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "62.5 0.0 34.0 0.0 0.0 0.0 0.0 0.0 0.0\n";
    t += "* USER P-Y CURVES\n1\n1 2\n0.0\n3\n0.0 0.0\n160.0 0.1\n160.0 1000.0\n200.0\n3\n0.0 0.0\n160.0 0.1\n"
         "160.0 1000.0\n";
    t += "* GENERATED LOAD-SETTLEMENT CURVES\n1\n1\n";
    if (three_d) t += "* GENERATED TORQUE-ROTATION CURVES\n1\n1\n";
    t += "* MOMENT-CURVATURE SETS\n0\n";
    t += std::string("* SECTION MOMENT-CURVATURE CURVES\n1\n1 0\n") + (three_d ? "1 0\n" : "");
    t += std::string("* SECTION CHARACTERISTIC POINTS\n1\n1 0\n") + (three_d ? "1 0\n" : "");
    return t;
}

struct Files {
    std::vector<std::string> status, out, sum, plot;
};

Files run(const std::string& text) {
    runtest::RunFolder folder;
    EXPECT_EQ(folder.run_engine(text), 0);
    return {runtest::records(folder.file(io::L_STATUS_FILE)), runtest::records(folder.file(io::L_RESULTS_REPORT)),
            runtest::records(folder.file(io::L_SUMMARY_REPORT)), runtest::records(folder.file(io::L_RESULTS_PLOT))};
}

bool has(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The lines of a report from the heading `heading` (e.g. "LOAD CASE ENV : 2")
// up to the next heading of a case, a combination or an envelope.
std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& heading) {
    std::vector<std::string> s;
    bool in = false;
    for (const std::string& l : lines) {
        if (in && (has(l, "LOAD CASE ENV :") || has(l, "LOAD COMB. ENV :") || has(l, "LOAD CASE :") ||
                   has(l, "LOAD COMB. :") || has(l, "LOAD COMBINATIONS RESULTS")))
            break;
        if (has(l, heading.c_str())) in = true;
        if (in) s.push_back(l);
    }
    return s;
}

// The status line after an envelope's heading and its name line.
std::string envelope_status(const std::vector<std::string>& status, const std::string& heading) {
    for (std::size_t k = 0; k + 2 < status.size(); ++k)
        if (has(status[k], heading.c_str())) return trimmed(status[k + 2]);
    return "";
}

int count(const std::vector<std::string>& lines, const char* text) {
    int n = 0;
    for (const std::string& l : lines) n += has(l, text) ? 1 : 0;
    return n;
}

struct Expect {
    bool empty = false;            // no member with results
    std::vector<std::string> stopped;  // the warning lines naming members stopped short
};

// The report of one envelope series (min and max) in every file.
void check_series(const Files& f, bool cases, const Expect& e) {
    for (const char* which : {"1", "2"}) {
        const std::string heading = std::string(cases ? "LOAD CASE ENV : " : "LOAD COMB. ENV : ") + which;
        SCOPED_TRACE(heading);
        const std::string st = envelope_status(f.status, heading);
        EXPECT_EQ(st, e.empty ? "     9 ANALYSIS NOT PERFORMED" : "    1 CALCULATED AND PRINTED");
        for (const auto* report : {&f.out, &f.sum}) {
            const std::vector<std::string> s = section(*report, heading);
            ASSERT_FALSE(s.empty());
            const char* empty_line = cases ? "     ** WARNING **  NO LOAD CASE HAS RESULTS: NO ENVELOPE"
                                           : "     ** WARNING **  NO LOAD COMBINATION HAS RESULTS: NO ENVELOPE";
            EXPECT_EQ(count(s, empty_line), e.empty ? 1 : 0);
            EXPECT_EQ(count(s, "* TABLE L *"), e.empty ? 0 : 1);
            // The members stopped short, one line each, before TABLE L.
            std::size_t table_l = s.size();
            for (std::size_t k = 0; k < s.size(); ++k)
                if (has(s[k], "* TABLE L *")) table_l = std::min(table_l, k);
            std::vector<std::string> named;
            for (std::size_t k = 0; k < table_l; ++k)
                if (has(s[k], "STOPPED AT")) named.push_back(trimmed(s[k]));
            EXPECT_EQ(named, e.stopped);
            EXPECT_EQ(count(s, "STOPPED AT"), static_cast<int>(e.stopped.size()));
        }
        // The plot file: the heading, then the tables or nothing.
        const std::vector<std::string> p = section(f.plot, heading);
        ASSERT_FALSE(p.empty());
        EXPECT_EQ(p.size() == 1, e.empty);
    }
}

std::string stopped(bool cases, int index, const char* percent) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "     ** WARNING **  %s%5d STOPPED AT %8s %% OF THE TOTAL LOAD: ITS STATE IS IN THIS ENVELOPE",
                  cases ? "LOAD CASE " : "LOAD COMB. ", index, percent);
    return buf;
}

// The part of its load a member reached, as its status line prints it.
std::string percent_of(const std::vector<std::string>& status, const std::string& heading) {
    for (std::size_t k = 0; k + 2 < status.size(); ++k)
        if (status[k].rfind(heading, 0) == 0 && has(status[k + 2], "SOLUTION AT"))
            return status[k + 2].substr(18, 8);
    return "";
}

TEST(EnvelopeSeries, EachEnvelopeSaysWhatItHolds) {
    const Case ok{10000.0, 0.05, 0.001}, heavy{1000000.0, 0.05, 0.001}, one_step{1000000.0, 1.0, 1.0};
    for (bool three_d : {false, true}) {
        SCOPED_TRACE(three_d ? "3D" : "2D");
        {
            SCOPED_TRACE("a case stopped short, no combination completed");
            const Files f = run(deck(three_d, {ok, heavy}, {{2, 1.0, 1.0}}, true, true));
            const std::string pct = percent_of(f.status, "LOAD CASE :     2");
            ASSERT_FALSE(pct.empty());
            check_series(f, true, {false, {stopped(true, 2, pct.c_str())}});
            check_series(f, false, {true, {}});
        }
        {
            SCOPED_TRACE("a combination stopped short");
            const Files f = run(deck(three_d, {ok, heavy}, {{1, 0.05, 0.001}, {2, 0.05, 0.001}}, true, true));
            const std::string pct = percent_of(f.status, "LOAD COMB. :     2");
            ASSERT_FALSE(pct.empty());
            EXPECT_EQ(pct, percent_of(f.status, "LOAD CASE :     2"));
            check_series(f, false, {false, {stopped(false, 2, pct.c_str())}});
        }
        {
            SCOPED_TRACE("no load case with results");
            const Files f = run(deck(three_d, {one_step}, {{1, 0.05, 0.001}}, true, true));
            check_series(f, true, {true, {}});
            check_series(f, false, {false, {stopped(false, 1, percent_of(f.status, "LOAD COMB. :     1").c_str())}});
        }
        {
            SCOPED_TRACE("no combination, the combination envelope on");
            const Files f = run(deck(three_d, {ok}, {}, true, true));
            check_series(f, true, {false, {}});
            check_series(f, false, {true, {}});
        }
    }
}

}  // namespace
}  // namespace envelope_series
}  // namespace pilecap
