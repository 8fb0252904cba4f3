// Fuzz harness of the input path: whatever bytes the input deck holds, the
// opening, reading, conversion and echo of the run must end with a run
// status, never a crash, a hang or a write past a table; and a second run of
// the same deck in the same process must write the same files (every table
// is renewed at run start, nothing of the first run leaks into the second).
//
// Each input is written as the deck of a run laid out as the host lays it
// out (a "Names.dat" in a private scratch folder, every output beside it);
// the tables are cleared, the run is opened, the deck read, converted and
// echoed, and every file is closed again. Built with -DPILECAP_FUZZ=ON.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz_support.h"
#include "input/report_heads.h"
#include "io/record_io.h"
#include "model/run_status_state.h"
#include "run/stages.h"
#include "support/layers.h"

namespace {

// The report heads carry the date of the run; a fixed one keeps the files of
// two runs comparable byte for byte.
pilecap::LocalDateTime fixed_date() { return {2024, 5, 6, 7, 8, 9}; }

// One run of the input stages on the deck in the scratch folder; returns the
// run status.
std::int32_t run_input_stages() {
    pilecap::reset_tables();
    std::int32_t status = 0;
    pilecap::FILESOPEN(status);
    pilecap::INPUTREAD(status);
    pilecap::INPUTCONV(status);
    pilecap::DERIVEDTABLES(status);
    pilecap::INPUTECHO(status);
    pilecap::io::close_all();
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pilecap_fuzz::RunFolder& run = pilecap_fuzz::run_folder();
    pilecap::set_date_source(fixed_date);
    if (!run.write_deck(data, size)) pilecap_fuzz::fail("the deck cannot be written");

    run.clear_outputs();
    const std::int32_t first = run_input_stages();
    const pilecap_fuzz::Files first_files = run.take_outputs();
    const std::int32_t second = run_input_stages();
    const pilecap_fuzz::Files second_files = run.take_outputs();

    if (first != second) pilecap_fuzz::fail("a second run of the same deck ends with another status");
    pilecap_fuzz::expect_same_files(first_files, second_files);
    if (first != 0 && pilecap::status_message(first).lines.empty())
        pilecap_fuzz::fail("the run status has no message");
    // An input error names where it lies (file, line, section) below the
    // code's own message.
    const bool input_error = first == pilecap::ST_INPUT_READ_ERROR || first == pilecap::ST_INPUT_CAPACITY ||
                             first == pilecap::ST_INPUT_INVALID;
    if (input_error && pilecap::status_details.empty())
        pilecap_fuzz::fail("an input error without the detail lines that say where it lies");
    return 0;
}
