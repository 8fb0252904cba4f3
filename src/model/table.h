// Fixed-capacity tables with 1-based access.
//
// Every model table of the engine has a named capacity and a count; indices
// run from 1. Table1<T, N> holds N items, element i at storage [i - 1].
// Table2<T, R, C> is column-major: element (i, j) at storage [(j - 1) * R + (i - 1)].
// Out-of-range indices are caught by assert in debug and sanitizer builds; the
// input reader checks every count and index against the capacities before
// anything is stored, so release code never needs the check.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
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
    static_assert(!std::is_const_v<T>, "a read-only name is renewed through the struct that holds it");
    std::destroy_at(&table);
    std::construct_at(&table);
}

// Writes zero bytes over the n bytes at p without a page fault for each page
// the range spans: the whole pages inside it that are in memory are written,
// and those that are not (never touched since the program was loaded, or
// swapped out) are handed back to the system, so that they read as zero and
// cost nothing until first written. For anonymous or zero-initialised static
// storage (the tables of the engine), never for memory mapped from a file.
void zero_bytes(void* p, std::size_t n);

// True when every field of a T built from its declared defaults is zero,
// padding aside (a T built on zeroed bytes leaves them all zero). Asked in
// debug builds only, once per renewal: worked afresh each time, so that it
// keeps no object of its own between runs.
template <class T>
bool zero_default() {
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[sizeof(T)]());
    ::new (static_cast<void*>(bytes.get())) T();
    for (std::size_t k = 0; k < sizeof(T); ++k)
        if (bytes[k] != 0) return false;
    return true;
}

// renew() for a large table whose declared defaults are all zero bytes: the
// same fresh value, but the pages that no run has written are left alone, so
// that a run pays only for the rows it uses. (Checked in debug builds.)
template <class T>
void renew_zeroed(T& table) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "only a table of plain numbers is renewed by clearing its bytes");
    assert(zero_default<T>());
    zero_bytes(&table, sizeof(T));
}

// Text of at most N characters held in place (a name read from the input).
// All-zero bytes are the empty text, so a table of records that carry one is
// still a table of plain bytes that renew_zeroed() can clear; a longer text
// keeps its first N characters.
template <std::size_t N>
struct FixedText {
    std::size_t length = 0;
    std::array<char, N> chars{};

    FixedText& operator=(std::string_view s) {
        length = s.size() < N ? s.size() : N;
        std::copy_n(s.data(), length, chars.data());
        return *this;
    }
    std::string_view text() const { return {chars.data(), length}; }
    friend bool operator==(const FixedText& a, std::string_view b) { return a.text() == b; }
};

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


// Storage of `bytes` bytes that all read 0, for the tables laid out from the
// counts of a run. A block of many pages is a fresh mapping of the system's
// pages: its zeros cost nothing when it is laid out, and each page is first
// touched (and brought into memory) by the thread that first writes it, a
// pile loop rather than the thread that lays the table out. A smaller block
// comes from calloc. Null when the memory is exhausted. free_zeroed takes the
// same byte count back.
void* allocate_zeroed(std::size_t bytes);
void free_zeroed(void* p, std::size_t bytes) noexcept;

// Heap block of n values that all read 0 when laid out (allocate_zeroed),
// for the tables sized from the counts of a run: laying one out writes
// nothing, so a table of many megabytes costs its pages only where they are
// written. Indexing is 0-based; the owners do the algebra. Laying a block
// out again always takes fresh storage, so no earlier value survives.
template <class T>
struct ZeroedBlock {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "only plain values read as 0 from zeroed storage");
    ZeroedBlock() = default;
    ZeroedBlock(const ZeroedBlock& o) { copy_from(o); }
    ZeroedBlock(ZeroedBlock&& o) noexcept : cells(o.cells), count(o.count) {
        o.cells = nullptr;
        o.count = 0;
    }
    ZeroedBlock& operator=(const ZeroedBlock& o) {
        if (this != &o) copy_from(o);
        return *this;
    }
    ZeroedBlock& operator=(ZeroedBlock&& o) noexcept {
        if (this != &o) {
            release();
            cells = o.cells;
            count = o.count;
            o.cells = nullptr;
            o.count = 0;
        }
        return *this;
    }
    ~ZeroedBlock() { release(); }

    // Drops the old block and lays out n zero values.
    void assign_zero(std::size_t n) {
        release();
        if (n == 0) return;
        cells = static_cast<T*>(allocate_zeroed(n * sizeof(T)));
        if (cells == nullptr) throw std::bad_alloc();
        count = n;
    }
    void clear() { release(); }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T* data() { return cells; }
    const T* data() const { return cells; }
    T* begin() { return cells; }
    T* end() { return cells + count; }
    const T* begin() const { return cells; }
    const T* end() const { return cells + count; }
    T& operator[](std::size_t k) {
        assert(k < count);
        return cells[k];
    }
    const T& operator[](std::size_t k) const {
        assert(k < count);
        return cells[k];
    }
    friend bool operator==(const ZeroedBlock& a, const ZeroedBlock& b) {
        return a.count == b.count && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    void release() noexcept {
        if (cells != nullptr) free_zeroed(cells, count * sizeof(T));
        cells = nullptr;
        count = 0;
    }
    void copy_from(const ZeroedBlock& o) {
        assign_zero(o.count);
        if (o.count > 0) std::copy_n(o.cells, o.count, cells);
    }
    T* cells = nullptr;
    std::size_t count = 0;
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
// Its tables are sized by piles: zeroed storage, whose pages are first
// touched where they are written.
template <class T>
struct Mat1 {
    ZeroedBlock<T> data;
    int rows = 0;
    int cols = 0;
    // Every value 0, in fresh storage (see ZeroedBlock).
    void resize(int r, int c) {
        rows = r > 0 ? r : 0;
        cols = c > 0 ? c : 0;
        data.assign_zero(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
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
