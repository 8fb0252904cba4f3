// The input echo stage: writes the echo report in table order.
#include "echo/curve_tables.h"
#include "echo/echo_tables.h"
#include "model/run_codes.h"
#include "echo/table_c.h"
#include "model/run_status.h"
#include "echo/layers.h"

namespace pilecap::echo {

// INPUTECHO(status): head, pile cap, loads, pile groups, pile properties, soil
// data, input and generated axial and torsional curves and moment-curvature
// sets, the reduction factors along depth, the soil movement and the group
// reduction factors, in this order; returns at once when the status is not 0 on entry,
// and stops after the first table that sets it.
void INPUTECHO(std::int32_t& status) {
    if (status != ST_OK) return;
    ECHOHEAD();
    TABLEB();
    TABLEC(status);
    if (status != ST_OK) return;
    TABLED();
    TABLEE(status);
    if (status != ST_OK) return;
    TABLEF(status);
    if (status != ST_OK) return;
    TABLEGHI(status);
    if (status != ST_OK) return;
    TABLEJ(status);
    if (status != ST_OK) return;
    TABLEJK();
}

}  // namespace pilecap::echo
