// Reading the results of whole flexible-cap runs: the pile-head records of
// the results plot file and the numbers of a record.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "run/run_fixture.h"

namespace platerun {

inline std::vector<double> numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (std::string w; in >> w;) {
        try {
            v.push_back(std::stod(w));
        } catch (...) {
            return {};
        }
    }
    return v;
}

// The records that follow each occurrence of `label`.
inline std::vector<std::vector<double>> after(const std::vector<std::string>& recs, const std::string& label) {
    std::vector<std::vector<double>> out;
    for (std::size_t k = 0; k + 1 < recs.size(); ++k)
        if (recs[k].find(label) != std::string::npos) out.push_back(numbers(recs[k + 1]));
    return out;
}

// Per pile of every analysed point, in order: six displacements and six
// forces at the pile head in global axes (internal units).
inline std::vector<std::vector<double>> pile_heads(const runtest::RunFolder& f) {
    return after(runtest::records(f.file(pilecap::io::L_RESULTS_PLOT)), "* PILE TOP DISP. AND REACT. GLOBAL");
}

}  // namespace platerun
