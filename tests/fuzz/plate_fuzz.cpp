// Fuzz harness of the plate model deck of the flexible cap: whatever bytes
// the deck holds, reading its controls and records, echoing them and
// checking the model (both sets of checks, the post-disaster listing of a
// failed deck) ends with a run status, never a crash, a hang or a write past
// a table; a second reading of the same deck in the same process writes the
// same listing and log. Built with -DPILECAP_FUZZ=ON.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fecap/deck_reader.h"
#include "fecap/plate_output.h"
#include "fuzz_support.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "model/run_status_state.h"
#include "support/layers.h"

namespace {

// The standard error text of the checks is not kept.
void discard(std::string_view) {}

// One reading of the deck in the scratch folder; returns the run status.
std::int32_t read_deck(const pilecap_fuzz::RunFolder& run) {
    pilecap::run_status_state.status_details.clear();
    const std::string dir = run.dir().string();
    if (!pilecap::io::open_replace(pilecap::U_PLATE_LISTING, dir + "/plate.lst") ||
        !pilecap::io::open_replace(pilecap::U_PLATE_LOG, dir + "/plate.log") ||
        !pilecap::io::open_read(pilecap::U_PLATE_DECK, dir + "/deck.dat"))
        pilecap_fuzz::fail("the plate files cannot be opened");
    pilecap::PlateModel m;
    pilecap::ElementWork w;
    std::int32_t status = 0;
    pilecap::read_plate_controls(m, status);
    if (status == 0) pilecap::SLABINPUT(m, w, status);
    pilecap::io::close_all();
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pilecap_fuzz::RunFolder& run = pilecap_fuzz::run_folder();
    pilecap::set_plate_error_sink(discard);
    if (!run.write_deck(data, size)) pilecap_fuzz::fail("the deck cannot be written");

    run.clear_outputs();
    const std::int32_t first = read_deck(run);
    const pilecap_fuzz::Files first_files = run.take_outputs();
    const std::int32_t second = read_deck(run);
    const pilecap_fuzz::Files second_files = run.take_outputs();

    if (first != second) pilecap_fuzz::fail("a second reading of the same deck ends with another status");
    pilecap_fuzz::expect_same_files(first_files, second_files);
    if (first != 0 && pilecap::status_message(first).lines.empty())
        pilecap_fuzz::fail("the run status has no message");
    return 0;
}
