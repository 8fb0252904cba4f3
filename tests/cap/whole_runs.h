// What a whole run of a group deck reports, read back from its files: the
// load it carries (the whole load when it completes, the part its partial
// solution reports, nothing for any other ending), the numbers of a report
// line, and a deck of tests/decks run whole with its case-status lines and
// results report kept.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace wholerun {

// The numbers of a report line, up to the first word that is no number.
inline std::vector<double> numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
    return v;
}

// A number as a report prints it, with half a unit of its last digit: the
// rounding its digits leave open ("0.48800": 5e-6; "-9.68871E-03": 5e-9).
struct Printed {
    double value = 0.0;
    double rounding = 0.0;
};

inline Printed printed(const std::string& word) {
    const std::size_t e = word.find_first_of("Ee");
    const std::string mantissa = word.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(word.substr(e + 1));
    const std::size_t dot = mantissa.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
    return {std::stod(word), 0.5 * std::pow(10.0, exponent - decimals)};
}

// The printed numbers of a report line, up to the first word that is no
// number.
inline std::vector<Printed> printed_numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<Printed> v;
    for (std::string w; in >> w;) {
        double x = 0.0;
        if (!(std::istringstream(w) >> x)) break;
        v.push_back(printed(w));
    }
    return v;
}

struct Reached {
    double load = 0.0;
    bool completed = false;
};

// The load a run of `load` carries, from the records of its status file.
inline Reached reached(const std::vector<std::string>& status, double load) {
    Reached r;
    for (const std::string& line : status) {
        if (line.find("ANALYSIS COMPLETED") != std::string::npos) r = {load, true};
        const std::size_t at = line.find("SOLUTION AT");
        if (at != std::string::npos) r.load = load * std::stod(line.substr(at + 11)) / 100.0;
    }
    return r;
}

// What a whole run leaves to read: its case-status lines ("    1 ANALYSIS
// COMPLETED", "    2 SOLUTION AT ...") and its results report.
struct Outcome {
    std::vector<std::string> status;
    std::vector<std::string> out;
};

// Runs `deck` in a fresh run folder; the run must end with status 0.
inline Outcome run_deck(const std::string& deck) {
    runtest::RunFolder folder;
    EXPECT_EQ(folder.run_engine(deck), 0);
    Outcome o;
    for (const std::string& l : runtest::records(folder.file(io::L_STATUS_FILE)))
        if (l.size() > 5 && l[4] >= '0' && l[4] <= '9' && l.rfind("    ", 0) == 0) o.status.push_back(l);
    o.out = runtest::records(folder.file(io::L_RESULTS_REPORT));
    return o;
}

// The displacement x of the first pile head a run reports ("DISP. X,IN" or
// "DISP. X, M" of the global table of the results report), on either cap;
// NAN where the report has none.
inline double first_head_settlement(const std::string& deck) {
    runtest::RunFolder folder;
    folder.run_engine(deck);
    const std::vector<std::string> out = runtest::records(folder.file(io::L_RESULTS_REPORT));
    for (std::size_t k = 0; k + 1 < out.size(); ++k)
        if (out[k].find("DISP. X,") != std::string::npos) return numbers(out[k + 1]).at(0);
    return NAN;
}

// The text of the deck `name` of tests/decks.
inline std::string deck_text(const char* name) {
    return runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/" + name);
}

// The 3D deck `name` of tests/decks (its case's scale record "1 1 1.0 ...")
// at `factor` times its unit load, on the rigid cap or on its very stiff
// plate twin (8 x 8 elements, E 4.35e9 psi or, in an SI deck, the same in
// kPa, as thick as the cap).
inline std::string scaled_twin(const char* name, double factor, bool plate) {
    std::string d = deck_text(name);
    std::ostringstream f;
    f.precision(17);
    f << "\n1 1 " << factor << " 0 0.0 0.0 0 0 0 0 0\n";
    testsupport::replace_once(d, "\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n", f.str());
    if (plate) {
        // The control record's first switch: 1 English, 2 SI (E in kPa).
        const bool si = d.find("\n2 3 0 0 ") != std::string::npos;
        testsupport::replace_once(d, si ? "\n2 3 0 0 " : "\n1 3 0 0 ", si ? "\n2 3 0 1 " : "\n1 3 0 1 ");
        const std::size_t cap = d.find('\n', d.find("* PILE CAP")) + 1;
        d.insert(d.find('\n', cap), si ? "\n0.0 0.0 8 8 2.9992194225e10 0.2" : "\n0.0 0.0 8 8 4.35E9 0.2");
    }
    return d;
}

}  // namespace wholerun
}  // namespace pilecap
