// Entry function of the engine: checks the interface codes and runs one
// analysis with a fresh run-status cell.
#include "pilecap.h"

#include <atomic>
#include <cstdio>

#include "model/run_status.h"
#include "run/run_main.h"
#include "run/stages.h"

namespace pilecap::run {
namespace {

// Set while a call runs. Every table of the engine is a single instance for
// the whole process, so a second run alongside would clear and fill the
// tables under the first: a call made while another runs is refused at
// once, before it touches anything.
std::atomic<bool> call_running{false};

// Clears the running mark when the call that set it ends.
struct RunningCall {
    ~RunningCall() { call_running.store(false, std::memory_order_release); }
};

}  // namespace
}  // namespace pilecap::run

// code1, code2: the interface codes the host was built with. Returns 2 when
// the first does not match, 1 when the second does not (no file touched
// either way), PILECAP_CALL_IN_PROGRESS when another call runs in this
// process (no file touched, one line on standard error: the runtime log is
// the other run's), else the run status (0 analysis completed).
extern "C" int32_t IZORVA(int32_t code1, int32_t code2) {
    if (code1 != PILECAP_INTERFACE_CODE_1) return pilecap::model::ST_BAD_FIRST_CODE;
    if (code2 != PILECAP_INTERFACE_CODE_2) return pilecap::model::ST_BAD_SECOND_CODE;
    if (pilecap::run::call_running.exchange(true, std::memory_order_acq_rel)) {
        std::fputs("pilecap: IZORVA refused: another call is running in this process (calls are serial)\n", stderr);
        return PILECAP_CALL_IN_PROGRESS;
    }
    const pilecap::run::RunningCall running;
    std::int32_t status = 0;
    try {
        // Every run starts from cleared tables, so a second run in this
        // process never sees the first run's data.
        pilecap::run::reset_tables();
        pilecap::run::RUNMAIN(status);
    } catch (...) {
        status = pilecap::model::ST_INTERNAL_ERROR;
    }
    return status;
}
