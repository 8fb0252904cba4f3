// Entry function of the engine: checks the interface codes and runs one
// analysis with a fresh run-status cell.
#include "pilecap.h"

#include "model/run_status.h"
#include "run/run_main.h"
#include "run/stages.h"

// code1, code2: the interface codes the host was built with. Returns 2 when
// the first does not match, 1 when the second does not (no file touched
// either way), else the run status (0 analysis completed).
extern "C" int32_t IZORVA(int32_t code1, int32_t code2) {
    if (code1 != PILECAP_INTERFACE_CODE_1) return pilecap::model::ST_BAD_FIRST_CODE;
    if (code2 != PILECAP_INTERFACE_CODE_2) return pilecap::model::ST_BAD_SECOND_CODE;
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
