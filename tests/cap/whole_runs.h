// What a whole run of a group deck reports, read back from its files: the
// load it carries (the whole load when it completes, the part its partial
// solution reports, nothing for any other ending) and the numbers of a
// report line.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace pilecap {
namespace wholerun {

// The numbers of a report line, up to the first word that is no number.
inline std::vector<double> numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (double x; in >> x;) v.push_back(x);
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

}  // namespace wholerun
}  // namespace pilecap
