// Refusal of soil layers whose p-y criterion gives no resistance yet.
#include "py/criteria_built.h"

#include <string>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/input_foundation.h"
#include "model/run_status.h"
#include "py/layers.h"

namespace pilecap::py {

// Scans the layers in index order and turns the first one without soil resistance into a fatal
// input status, with one message text for both log and status detail.
void PYCRITERIACHECK(std::int32_t& status) {
    if (status != ST_OK) return;
    for (int l = 1; l <= n_soil_layers && l <= MAX_INPUT_SOIL_LAYERS; ++l) {
        const std::int32_t code = soil_layers(l).criterion;
        // Layer codes 4, 5 pass layer 1 and refuse layer 2; code 0 or 15 also passes.
        if (criterion_has_resistance(code)) continue;
        const std::string why = io::format("(5X,'SOIL LAYER',I4,': P-Y CRITERION',I3,' GIVES NO SOIL RESISTANCE')",
                                           {l, code});
        io::write(U_RUNTIME_LOG, "(/,5X,'**** FATAL ERROR ****')");
        io::write(U_RUNTIME_LOG, "(A)", {why});
        add_status_detail(why);
        status = ST_INPUT_INVALID;
        return;
    }
}

}  // namespace pilecap::py
