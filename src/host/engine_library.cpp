// Finding and loading the engine library. The library stays loaded until
// the process ends: the engine may still run when a second Ctrl-C ends the
// host.
#include "engine_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace pilecap::host {

namespace fs = std::filesystem;

namespace {

// The folder of this program's own file.
fs::path program_folder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// The places to look, in order: beside the program (the build folder),
// then where the install rules put the library: seen from the installed
// program, and at the install prefix the build was configured with. A
// place named twice (the program installed at the configured prefix) is
// tried once.
std::vector<fs::path> library_places() {
    std::vector<fs::path> places;
    const auto add = [&](const fs::path& p) {
        if (std::find(places.begin(), places.end(), p) == places.end()) places.push_back(p);
    };
    if (const fs::path dir = program_folder(); !dir.empty()) {
        add(dir / PILECAP_LIBRARY_NAME);
        add((dir / PILECAP_LIBDIR_FROM_BINDIR / PILECAP_LIBRARY_NAME).lexically_normal());
    }
    add(PILECAP_INSTALLED_LIBRARY);
    return places;
}

}  // namespace

EngineEntry load_engine(std::string& error) {
    error = "cannot load the engine library";
    char sep = ':';
    for (const fs::path& place : library_places()) {
        // Every symbol resolved now: a broken library fails here, not in the run.
        void* lib = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (lib == nullptr) {
            const char* why = ::dlerror();
            error += std::string(1, sep) + " " + (why != nullptr ? why : place.string() + ": not loaded");
            sep = ';';
            continue;
        }
        if (void* entry = ::dlsym(lib, "IZORVA"); entry != nullptr) return reinterpret_cast<EngineEntry>(entry);
        error += std::string(1, sep) + " " + place.string() + " holds no IZORVA";
        sep = ';';
        ::dlclose(lib);
    }
    return nullptr;
}

}  // namespace pilecap::host
