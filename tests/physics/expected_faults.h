// Faults the layer knows of and that are not mended yet, each with its cause
// as far as it is known: a deck whose invariant fails for one of these
// reasons passes with a note naming the fault. When the fault is mended and the deck keeps the invariant, its
// test fails and asks for the mark's removal here, so that no mark outlives
// its fault.
#pragma once

#include <string>
#include <vector>

namespace physics {

struct ExpectedFault {
    const char* deck;
    const char* invariant;
    const char* fault;  // the fault in plain words
};

inline const std::vector<ExpectedFault>& expected_faults() {
    static const std::vector<ExpectedFault> all = {};
    return all;
}

inline const char* expected_fault(const std::string& deck, const std::string& invariant) {
    for (const ExpectedFault& f : expected_faults())
        if (deck == f.deck && invariant == f.invariant) return f.fault;
    return nullptr;
}

}  // namespace physics
