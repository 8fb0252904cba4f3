// Records of the plate program that go to more than one place: the
// standard error stream (through one replaceable sink, so that tests can
// capture it) and the diagnoses written to the log, the listing and the
// standard error stream together.
#pragma once

#include <initializer_list>
#include <string_view>

#include "io/record_io.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// Receives the text of one write to the standard error stream: its records
// separated by '\n', without a final line end. Called from the plate
// program's thread; the default sink writes to the process's stderr.
using PlateErrorSink = void (*)(std::string_view text);

// Installs a sink (nullptr: the default) and returns the one it replaces.
PlateErrorSink set_plate_error_sink(PlateErrorSink sink);

// Formats the items with the edit list and hands the text to the sink.
void plate_stderr(std::string_view fmt, std::initializer_list<io::Item> items = {});

// The step and iteration trace on the standard error stream, as
// plate_stderr (a quiet host discards the engine's standard error).
void plate_trace(std::string_view fmt, std::initializer_list<io::Item> items = {});

// One diagnosis record: to the plate log, the plate listing and the
// standard error stream, in that order.
void plate_diagnosis(std::string_view fmt, std::initializer_list<io::Item> items = {});

}  // namespace pilecap::fecap
