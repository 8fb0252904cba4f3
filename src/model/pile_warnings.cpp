// Per-pile warning queue: records raised on a thread go to the queue of the
// pile it is evaluating, or straight to their file outside a pile loop.
#include "model/pile_warnings.h"

#include <algorithm>

#include "io/record_io.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

// Null means no scope is open on this thread. Each thread has its own pointer, so threads given
// different queues append without a lock.
thread_local PileWarningQueue* current_queue = nullptr;
// Counts queued and directly written records alike and is not reset here, so only the difference
// between two readings on one thread tells what was raised between them.
thread_local std::uint64_t raised_on_thread = 0;

WarningRecord make_record(int unit, bool free_format, std::string_view format,
                          std::span<const WarningValue> items) {
    WarningRecord rec;
    rec.unit = unit;
    rec.free_format = free_format;
    rec.format = format;
    // Items past MAX_WARNING_ITEMS are dropped, which bounds the copy below.
    rec.n_items = static_cast<int>(std::min<std::size_t>(items.size(), MAX_WARNING_ITEMS));
    std::copy_n(items.begin(), rec.n_items, rec.items);
    return rec;
}

void write_record(const WarningRecord& rec) {
    std::vector<io::Item> items;
    items.reserve(static_cast<std::size_t>(rec.n_items));
    for (int k = 0; k < rec.n_items; ++k) {
        const WarningValue& v = rec.items[k];
        if (v.is_int) items.emplace_back(v.i);
        else items.emplace_back(v.r);
    }
    if (rec.free_format) io::write_free(rec.unit, items);
    else io::write(rec.unit, rec.format, items);
}

void raise(const WarningRecord& rec) {
    // Counted here and not in write_record, so flushing a queued record does not count it twice.
    ++raised_on_thread;
    if (current_queue != nullptr) current_queue->records.push_back(rec);
    else write_record(rec);
}

}  // namespace

// The outer queue is saved before the body replaces it, so scopes nest; the queue is held by
// address and must outlive the scope.
PileWarningScope::PileWarningScope(PileWarningQueue& queue) : previous_(current_queue) {
    current_queue = &queue;
}

PileWarningScope::~PileWarningScope() { current_queue = previous_; }

std::uint64_t warnings_raised_on_thread() { return raised_on_thread; }

void warn_record(int unit, std::string_view format, std::span<const WarningValue> items) {
    raise(make_record(unit, false, format, items));
}

void warn_free(int unit, std::span<const WarningValue> items) {
    raise(make_record(unit, true, {}, items));
}

// Clearing after the writes makes a second flush write nothing.
void flush_pile_warnings(PileWarningQueue& queue) {
    for (const WarningRecord& rec : queue.records) write_record(rec);
    queue.records.clear();
}

// Records come out in span order, whichever thread filled each queue first.
void flush_pile_warnings(std::span<PileWarningQueue> queues) {
    for (PileWarningQueue& q : queues) flush_pile_warnings(q);
}

}  // namespace pilecap::model
