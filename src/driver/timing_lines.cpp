// Timing block of the runtime log.
#include "driver/timing_lines.h"

#include <string_view>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/run_status_state.h"
#include "driver/layers.h"

namespace pilecap::driver {

namespace {

constexpr std::string_view TIME_LABEL = "     Execution Time    :";

void execution_time_line(double v) {
    const int u = U_RUNTIME_LOG;
    // A clock that jumped back or forward must not overflow the integer fields.
    if (!(v >= 0.0)) v = 0.0;
    if (v > 2.0e9) v = 2.0e9;
    if (v < 1.0) {
        io::write(u, "(A24,I5,A3)", {TIME_LABEL, static_cast<std::int32_t>(v * 1000.0), " ms"});
        return;
    }
    const auto s = static_cast<std::int32_t>(v);
    const auto ms = static_cast<std::int32_t>((v - s) * 1000.0);
    if (v < 60.0)
        io::write(u, "(A24,I5,A4,I5,A3)", {TIME_LABEL, s, "sec", ms, " ms"});
    else if (v < 3600.0)
        io::write(u, "(A24,I5,A4,I5,A4,I5,A3)", {TIME_LABEL, s / 60, " min", s % 60, " sec", ms, " ms"});
    else
        io::write(u, "(A24,I8,A3,I5,A4,I5,A4,I5,A3)",
                  {TIME_LABEL, (s / 60) / 60, " hr", (s / 60) % 60, " min", s % 60, " sec", ms, " ms"});
}

}  // namespace

// flag: 1 whole run, 0 last analysed case or combination (by reference as
// the callers keep it in a cell).
void TIMINGWR(std::int32_t flag) {
    RunTiming& t = run_status_state.run_timing;
    const int u = U_RUNTIME_LOG;
    execution_time_line(flag == 1 ? t.t_start : t.t_step);
    io::write(u, "(A24,I3,A1,I2)",
              {"     Number Processors :", flag == 1 ? t.run_threads : t.step_threads, "/", t.max_threads});
    if (flag == 0) {
        t.t_serial = t.t_step - t.t_parallel - t.t_print;
        io::write(u, "(A24,F10.3,A4)", {"     Serial processing :", t.t_serial, " sec"});
        io::write(u, "(A24,F10.3,A4)", {"     Paral. processing :", t.t_parallel, " sec"});
        io::write(u, "(A24,F10.3,A4)", {"     Print. processing :", t.t_print, " sec"});
    }
    io::flush(u);
}

}  // namespace pilecap::driver
