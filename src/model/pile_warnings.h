// Per-pile warning queue.
//
// Warnings raised by the lookups and the pile solutions inside a parallel pile
// loop must reach their files in pile order, whatever the thread timing. The
// loop body opens a PileWarningScope on the pile's own queue; every warning
// record raised on that thread is then appended to the queue instead of being
// written. After the loop, one thread calls flush_pile_warnings(), which
// writes the queues pile by pile, each record in the order it was raised, and
// empties them. Outside any scope a warning is written at once, so serial
// callers need nothing.
//
// Usage in a loop over piles 1..n:
//     std::vector<PileWarningQueue> queues(n);            // before the loop
//     #pragma omp parallel for schedule(static)
//     for (int i = 1; i <= n; ++i) {
//         PileWarningScope scope(queues[i - 1]);
//         ... lookups and pile solution of pile i, status into the pile's slot ...
//     }
//     flush_pile_warnings(queues);                        // pile order
//
// A record is one formatted write (edit-descriptor format and at most
// MAX_WARNING_ITEMS numbers) or one free-format record; the format text must
// be a literal that outlives the queue. Only warnings allocate; the normal
// path of a lookup touches nothing here.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>
#include "model/layers.h"

namespace pilecap::model {

inline constexpr int MAX_WARNING_ITEMS = 4;

struct WarningValue {
    bool is_int = false;
    std::int32_t i = 0;
    double r = 0.0;
    WarningValue() = default;
    WarningValue(std::int32_t v) : is_int(true), i(v) {}
    WarningValue(double v) : r(v) {}
};

struct WarningRecord {
    int unit = 0;
    bool free_format = false;   // list-directed record instead of a formatted one
    std::string_view format{};  // edit-descriptor format (formatted records)
    int n_items = 0;
    WarningValue items[MAX_WARNING_ITEMS];
};

struct PileWarningQueue {
    std::vector<WarningRecord> records;
};

// Routes the warnings of the calling thread into `queue` while it lives.
class PileWarningScope {
public:
    explicit PileWarningScope(PileWarningQueue& queue);
    ~PileWarningScope();
    PileWarningScope(const PileWarningScope&) = delete;
    PileWarningScope& operator=(const PileWarningScope&) = delete;

private:
    PileWarningQueue* previous_;
};

// Raises one formatted warning record on `unit` (queued inside a scope,
// written at once otherwise).
void warn_record(int unit, std::string_view format, std::span<const WarningValue> items);
// Raises one free-format warning record on `unit`.
void warn_free(int unit, std::span<const WarningValue> items);

// Warnings raised on the calling thread so far (queued or written): a
// routine compares it before and after a call to learn whether the call warned.
std::uint64_t warnings_raised_on_thread();

// Writes the queued records of every pile in pile order and empties them.
void flush_pile_warnings(std::span<PileWarningQueue> queues);
// Writes the records of one queue and empties it.
void flush_pile_warnings(PileWarningQueue& queue);

}  // namespace pilecap::model
