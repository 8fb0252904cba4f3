// The pieces of the input echo before and after the curve tables.
#include "echo/echo_tables.h"
#include "model/run_codes.h"
#include "echo/table_c.h"
#include "model/run_status.h"
#include "echo/layers.h"

namespace pilecap::echo {

void INPUTTABLESWR(std::int32_t& status) {
    if (status != ST_OK) return;
    ECHOHEAD();
    TABLEB();
    TABLEC(status);
    if (status != ST_OK) return;
    TABLED();
    TABLEE(status);
    if (status != ST_OK) return;
    TABLEF(status);
}

void DEPTHTABLESWR(std::int32_t& status) {
    if (status != ST_OK) return;
    TABLEJ(status);
    if (status != ST_OK) return;
    TABLEJK();
}

}  // namespace pilecap::echo
