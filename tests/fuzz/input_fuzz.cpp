// Fuzz harness of the input path: whatever bytes the input deck holds, the
// opening, reading, conversion and echo of the run must end with a run
// status, never a crash, a hang or a write past a table.
//
// Each input is written as the deck of a run laid out as the host lays it
// out (a "Names.dat" in a private scratch folder, every output beside it);
// the tables are cleared, the run is opened, the deck read, converted and
// echoed, and every file is closed again. Built by scripts/fuzz-input.sh.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../src/host/run_files.h"
#include "io/record_io.h"
#include "run/stages.h"
#include "support/layers.h"

namespace {

namespace fs = std::filesystem;

// Scratch folder of this process (removed at exit) and the run laid out in it.
struct Scratch {
    fs::path dir;
    fs::path deck;
    bool ready = false;

    Scratch() {
        dir = fs::temp_directory_path() / ("pilecap_input_fuzz_" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir, ec);
        deck = dir / "deck.dat";
        pilecap::host::RunFiles run;
        std::string error;
        ready = !ec && pilecap::host::plan_run(deck, dir, run, error) && pilecap::host::write_names(run);
        if (ready) fs::current_path(dir, ec);
        ready = ready && !ec;
    }
    ~Scratch() {
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(dir, ec);
    }
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

bool write_deck(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scratch& s = scratch();
    if (!s.ready) std::abort();  // the harness itself cannot run: stop at once
    if (!write_deck(s.deck, data, size)) std::abort();
    pilecap::reset_tables();
    std::int32_t status = 0;
    pilecap::FILESOPEN(status);
    pilecap::INPUTREAD(status);
    pilecap::INPUTCONV(status);
    pilecap::INPUTECHO(status);
    pilecap::io::close_all();
    return 0;
}
