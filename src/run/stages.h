// Stages of one run, called in order by the run driver with the run-status
// cell by reference; each returns at once when it finds the status not 0.
#pragma once

#include <cstdint>

namespace pilecap {

void FILESOPEN(std::int32_t& status);
void INPUTREAD(std::int32_t& status);
void INPUTCONV(std::int32_t& status);
void INPUTECHO(std::int32_t& status);
void ANALYSISRUN(std::int32_t& print_flag, std::int32_t& status);
void RUNEND(std::int32_t& status);

// Clears every global table of the engine, so that a run never sees the
// data of an earlier run in the same process.
void reset_tables();

}  // namespace pilecap
