// The engine library, loaded by the host at run time rather than linked:
// the OpenMP runtime it brings reads its settings from the environment when
// it is loaded, so the host makes those settings first.
#pragma once

#include <cstdint>
#include <string>

namespace pilecap::host {

// IZORVA as the library exports it.
using EngineEntry = std::int32_t (*)(std::int32_t, std::int32_t);

// Loads libpilecap.so (the copy beside this program, else the one at the
// installed location) and finds IZORVA in it. nullptr with `error` set to
// what was tried and why it failed.
EngineEntry load_engine(std::string& error);

}  // namespace pilecap::host
