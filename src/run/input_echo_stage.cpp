// The echo stage: the echo tables in report order, and the generated
// pile-head curves built where their table asks for them.
#include "run/input_echo_stage.h"

#include "echo/curve_tables.h"
#include "echo/echo_tables.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "profiles/head_curve_generation.h"
#include "run/layers.h"

namespace pilecap::run {

void TABLEGHI(std::int32_t& status) {
    if (status != ST_OK) return;
    CURVETABLESHEAD();
    if (GENERATELSCURVES(status)) GENERATEDLSWR();
    if (status != ST_OK) return;
    if (run_control.analysis_type != ANALYSIS_3D) return;
    TORSIONTABLEHEAD();
    if (GENERATETRCURVES(status)) GENERATEDTRWR();
}

void INPUTECHO(std::int32_t& status) {
    INPUTTABLESWR(status);
    if (status == ST_OK) GROUNDWARN();
    TABLEGHI(status);
    DEPTHTABLESWR(status);
}

}  // namespace pilecap::run
