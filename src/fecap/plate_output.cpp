// The standard-error sink of the plate program and its diagnosis records.
#include "fecap/plate_output.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <span>
#include <string>

#include "fecap/plate_model.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

namespace {

void default_sink(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

// Guards both the replacement of the sink and each call through it, so a sink is not exchanged
// while it is writing. The mutex is not recursive: a sink must not itself call plate_stderr or
// set_plate_error_sink.
std::mutex sink_mutex;
PlateErrorSink current_sink = &default_sink;

}  // namespace

PlateErrorSink set_plate_error_sink(PlateErrorSink sink) {
    std::lock_guard<std::mutex> lock(sink_mutex);
    PlateErrorSink previous = current_sink;
    current_sink = sink != nullptr ? sink : &default_sink;
    return previous;
}

void plate_stderr(std::string_view fmt, std::initializer_list<io::Item> items) {
    // The text is formatted before the lock is taken, so the lock is held only while the sink
    // runs.
    const std::string text = io::format(fmt, std::span<const io::Item>(items.begin(), items.size()));
    std::lock_guard<std::mutex> lock(sink_mutex);
    current_sink(text);
}

void plate_trace(std::string_view fmt, std::initializer_list<io::Item> items) {
    plate_stderr(fmt, items);
}

void plate_diagnosis(std::string_view fmt, std::initializer_list<io::Item> items) {
    // The span only views the caller's list, which outlives this call, so both file writes share
    // it without a copy.
    const std::span<const io::Item> list(items.begin(), items.size());
    io::write(U_PLATE_LOG, fmt, list);
    io::write(U_PLATE_LISTING, fmt, list);
    plate_stderr(fmt, items);
}

}  // namespace pilecap::fecap
