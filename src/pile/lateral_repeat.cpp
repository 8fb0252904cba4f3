// The per-pile store of clean lateral solves of one cap displacement.
#include "pile/lateral_repeat.h"

#include <cstring>
#include <vector>

#include "pile/layers.h"

namespace pilecap::pile {

namespace {

// One remembered solve: its inputs and head outputs, valid while `round`
// is the store's round.
struct Remembered {
    std::uint64_t round = 0;
    std::vector<double> key;
    double shear[2] = {0.0, 0.0};
    double moment[2] = {0.0, 0.0};
};

// The mode and round are set on the calling thread between pile loops; a
// pile's entry is read and written only by the thread that solves the pile
// in a loop, and the loops are apart in time.
struct RepeatStore {
    RepeatMode mode = RepeatMode::Off;
    std::uint64_t round = 0;
    std::vector<Remembered> piles;  // pile i at [i - 1]
};

RepeatStore store;
thread_local std::uint64_t taken_on_thread = 0;

Remembered* entry(std::int32_t i) {
    if (store.mode == RepeatMode::Off || i < 1 || static_cast<std::size_t>(i) > store.piles.size()) return nullptr;
    return &store.piles[static_cast<std::size_t>(i - 1)];
}

}  // namespace

void set_repeat_mode(RepeatMode mode, std::int32_t n) {
    // Leaving the reuse forgets the round: what was remembered serves one loop.
    if (store.mode == RepeatMode::Reuse && mode != RepeatMode::Reuse) ++store.round;
    store.mode = mode;
    if (mode != RepeatMode::Remember) return;
    ++store.round;
    if (n > 0 && store.piles.size() < static_cast<std::size_t>(n)) store.piles.resize(static_cast<std::size_t>(n));
}

RepeatMode repeat_mode() { return store.mode; }

bool head_remembered(std::int32_t i, std::span<const double> head) {
    const Remembered* e = entry(i);
    return e != nullptr && store.mode == RepeatMode::Reuse && e->round == store.round && e->key.size() >= head.size() &&
           std::memcmp(e->key.data(), head.data(), head.size_bytes()) == 0;
}

bool repeated_solve(std::int32_t i, std::span<const double> key, std::span<double, 2> shear,
                    std::span<double, 2> moment) {
    const Remembered* e = entry(i);
    if (e == nullptr || store.mode != RepeatMode::Reuse || e->round != store.round || e->key.size() != key.size())
        return false;
    if (std::memcmp(e->key.data(), key.data(), key.size_bytes()) != 0) return false;
    for (int k = 0; k < 2; ++k) {
        shear[static_cast<std::size_t>(k)] = e->shear[k];
        moment[static_cast<std::size_t>(k)] = e->moment[k];
    }
    ++taken_on_thread;
    return true;
}

std::uint64_t repeated_solves_taken() { return taken_on_thread; }

void remember_solve(std::int32_t i, std::span<const double> key, std::span<const double, 2> shear,
                    std::span<const double, 2> moment) {
    Remembered* e = entry(i);
    if (e == nullptr || store.mode != RepeatMode::Remember) return;
    e->round = store.round;
    e->key.assign(key.begin(), key.end());
    for (int k = 0; k < 2; ++k) {
        e->shear[k] = shear[static_cast<std::size_t>(k)];
        e->moment[k] = moment[static_cast<std::size_t>(k)];
    }
}

}  // namespace pilecap::pile
