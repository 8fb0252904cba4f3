// Readable names of value-parameterised test cases: a description turned
// into a test name (letters and digits kept, every other run of characters
// one underscore), so a failing case reads as what it checks.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace testnames {

inline std::string readable(std::string_view what) {
    std::string name;
    bool gap = false;
    for (char c : what) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? std::string("unnamed") : name;
}

// Name generator for INSTANTIATE_TEST_SUITE_P over cases whose `what` field
// describes them.
struct ByWhat {
    template <class Info>
    std::string operator()(const Info& info) const {
        return readable(info.param.what) + "_" + std::to_string(info.index);
    }
};

}  // namespace testnames
