// Fixed-capacity tables with 1-based access.
//
// Every model table of the engine has a named capacity and a count; indices
// run from 1. Table1<T, N> holds N items, element i at storage [i - 1].
// Table2<T, R, C> is column-major: element (i, j) at storage [(j - 1) * R + (i - 1)].
// Out-of-range indices are caught by assert in debug and sanitizer builds; the
// input reader checks every count and index against the capacities before
// anything is stored, so release code never needs the check.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

#include "model/layers.h"

namespace pilecap::model {

// Gives a global table (or any state of the run) a fresh value where it
// lives: every field of a struct goes back to its declared default, fields
// added later included (a plain number becomes 0), and a table of many
// megabytes is never copied through the stack. Every start-of-run reset goes
// through this one helper.
template <class T>
void renew(T& table) {
    std::destroy_at(&table);
    std::construct_at(&table);
}

template <class T, int N>
struct Table1 {
    static constexpr int capacity = N;
    std::array<T, N> data{};

    T& operator()(int i) {
        assert(i >= 1 && i <= N);
        return data[static_cast<std::size_t>(i - 1)];
    }
    const T& operator()(int i) const {
        assert(i >= 1 && i <= N);
        return data[static_cast<std::size_t>(i - 1)];
    }
    void clear() { data.fill(T{}); }
    T* ptr() { return data.data(); }
    const T* ptr() const { return data.data(); }
};

template <class T, int R, int C>
struct Table2 {
    static constexpr int rows = R;
    static constexpr int cols = C;
    std::array<T, static_cast<std::size_t>(R) * C> data{};

    T& operator()(int i, int j) {
        assert(i >= 1 && i <= R && j >= 1 && j <= C);
        return data[static_cast<std::size_t>(j - 1) * R + static_cast<std::size_t>(i - 1)];
    }
    const T& operator()(int i, int j) const {
        assert(i >= 1 && i <= R && j >= 1 && j <= C);
        return data[static_cast<std::size_t>(j - 1) * R + static_cast<std::size_t>(i - 1)];
    }
    void clear() { data.fill(T{}); }
    T* ptr() { return data.data(); }
    const T* ptr() const { return data.data(); }
};


// Heap-backed 1-based vector, sized from the actual count of a run (the
// capacity limits are enforced by the reader, not by the storage).
template <class T>
struct Vec1 {
    std::vector<T> data;
    void resize(int n) { data.assign(static_cast<std::size_t>(n > 0 ? n : 0), T{}); }
    int size() const { return static_cast<int>(data.size()); }
    T& operator()(int i) {
        assert(i >= 1 && i <= size());
        return data[static_cast<std::size_t>(i - 1)];
    }
    const T& operator()(int i) const {
        assert(i >= 1 && i <= size());
        return data[static_cast<std::size_t>(i - 1)];
    }
    void clear() { data.clear(); }
};

// Heap-backed 1-based column-major matrix: (i, j) at [(j - 1) * rows + (i - 1)].
template <class T>
struct Mat1 {
    std::vector<T> data;
    int rows = 0;
    int cols = 0;
    void resize(int r, int c) {
        rows = r > 0 ? r : 0;
        cols = c > 0 ? c : 0;
        data.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), T{});
    }
    T& operator()(int i, int j) {
        assert(i >= 1 && i <= rows && j >= 1 && j <= cols);
        return data[static_cast<std::size_t>(j - 1) * rows + static_cast<std::size_t>(i - 1)];
    }
    const T& operator()(int i, int j) const {
        assert(i >= 1 && i <= rows && j >= 1 && j <= cols);
        return data[static_cast<std::size_t>(j - 1) * rows + static_cast<std::size_t>(i - 1)];
    }
    void clear() { data.clear(); rows = cols = 0; }
};

}  // namespace pilecap::model
