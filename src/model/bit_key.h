// The inputs a kept value was computed from, as bit patterns: a value is
// taken again only when every input is the same bit for bit (never within
// a tolerance), so that a kept value is always the one a fresh computation
// gives.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/layers.h"

namespace pilecap::model {

// Up to N inputs, in the order they are added.
template <std::size_t N>
struct BitKey {
    std::array<std::uint64_t, N> words{};
    std::size_t size = 0;

    void add(double x) { words[size++] = std::bit_cast<std::uint64_t>(x); }
    void add(std::int32_t v) { words[size++] = static_cast<std::uint32_t>(v); }
    // True when `kept` holds these very inputs.
    bool held_by(const std::vector<std::uint64_t>& kept) const {
        return kept.size() == size && std::equal(kept.begin(), kept.end(), words.begin());
    }
    // Keeps these inputs in `kept`.
    void store_in(std::vector<std::uint64_t>& kept) const {
        kept.assign(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(size));
    }
};

}  // namespace pilecap::model
