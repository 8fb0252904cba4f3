// The run's state lies in one struct per subsystem, each renewed whole at the
// start of a run, so that no table can be left out of the renewal. This test
// lists the symbols of the engine's static library and fails on any named
// mutable object at namespace scope (writable data: nm letters b, B, d, D, u)
// that is neither one of those structs nor a piece of wiring listed below.
// Statics inside functions and objects of unnamed namespaces are left aside,
// as are type information and virtual tables, and constants that a
// sanitizer build emits as unique objects in a read-only section (.rodata,
// or .data.rel.ro for a constant holding an address, such as a string view,
// which the loader relocates and then maps read-only).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The state structs of the subsystems, each renewed by one call of its layer
// (run/reset_tables.cpp calls them all).
constexpr std::array<std::string_view, 14> STATE_STRUCTS = {
    "pilecap::io::file_names",              // file names (with the write failures: reset_io_state)
    "pilecap::model::input_records",        // input records
    "pilecap::model::node_tables",          // pile nodes, layers along the piles, ground, group factors
    "pilecap::model::case_state",           // case control, cap load, specified cap conditions
    "pilecap::model::pile_load_state",      // loads and soil movements along the piles
    "pilecap::model::estimation_run",       // analysis points of the case, equivalent springs
    "pilecap::model::solver_state",         // solver bookkeeping
    "pilecap::model::run_status_state",     // timing, status details, input error message
    "pilecap::profiles::profiles_state",    // pile-head curve tables, kept section stiffness
    "pilecap::py::py_state",                // p-y evaluation state, prepared records, factor sets
    "pilecap::pile::pile_results_state",    // results and envelopes
    "pilecap::reports::report_state",       // report switches and status, plastic hinges
    "pilecap::fecap::slab_run_state",       // plate model
    "pilecap::driver::work",                // work vectors of the analysis point
};

// The tables derived from the input, renewed by run/reset_tables.cpp.
constexpr std::array<std::string_view, 1> DERIVED_TABLES = {
    "pilecap::model::derived_tables",
};

// Wiring, not data of a run: entry points a test may redirect and the
// failure slot a parallel pile loop gives each of its threads.
constexpr std::array<std::string_view, 4> WIRING = {
    "pilecap::driver::analysis_services",
    "pilecap::cap::pile_response_seam",
    "pilecap::cap::pile_response_2d_seam",
    "pilecap::model::pile_fail_slot",
};
// The entries of the p-y criteria (PYSAND, PYSOFTCLAY, ...).
constexpr std::string_view CRITERION_ENTRY = "pilecap::py::PY";

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The name of a named mutable object at namespace scope of the engine on a
// line of `nm -f sysv -C --defined-only` (name|value|letter|type|size|line|
// section), its ABI tag dropped; nothing for any other line (another letter,
// a read-only section, a symbol outside the engine, type information, a
// static inside a function or in an unnamed namespace).
std::optional<std::string> named_mutable_global(std::string_view line) {
    // The six fields after the name hold no '|'; a demangled name may.
    std::array<std::string_view, 6> field;
    for (int k = 5; k >= 0; --k) {
        const std::size_t bar = line.rfind('|');
        if (bar == std::string_view::npos) return std::nullopt;
        field[static_cast<std::size_t>(k)] = trimmed(line.substr(bar + 1));
        line = line.substr(0, bar);
    }
    const std::string_view letter = field[1], section = field[5];
    if (letter.size() != 1 || std::string_view("bBdDu").find(letter[0]) == std::string_view::npos) return std::nullopt;
    if (section.rfind(".rodata", 0) == 0) return std::nullopt;
    if (letter == "u" && section.rfind(".data.rel.ro", 0) == 0) return std::nullopt;
    std::string name(trimmed(line));
    if (name.find("pilecap::") == std::string::npos) return std::nullopt;
    for (std::string_view skip : {"typeinfo", "vtable", "guard variable"})
        if (name.rfind(skip, 0) == 0) return std::nullopt;
    if (name.find('(') != std::string::npos) return std::nullopt;  // function-local, unnamed namespace
    const std::size_t tag = name.find("[abi:");
    if (tag != std::string::npos) name.erase(tag);
    return name;
}

bool listed(const std::string& name) {
    const auto in = [&](const auto& list) { return std::find(list.begin(), list.end(), name) != list.end(); };
    return in(STATE_STRUCTS) || in(DERIVED_TABLES) || in(WIRING) || name.rfind(CRITERION_ENTRY, 0) == 0;
}

// Named mutable globals of the engine's static library, in the order nm lists them.
std::vector<std::string> engine_globals() {
    const std::string command = std::string("nm -f sysv -C --defined-only '") + PILECAP_STATIC_LIB + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::vector<std::string> found;
    if (!pipe) return found;
    std::string line;
    for (int c = std::fgetc(pipe.get()); c != EOF; c = std::fgetc(pipe.get())) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        if (auto name = named_mutable_global(line)) found.push_back(*name);
        line.clear();
    }
    return found;
}

struct LineCase {
    const char* line;
    const char* name;  // "" when the line names no such global
};

TEST(StateGlobals, LinesOfTheSymbolListAreToldApart) {
    const LineCase cases[] = {
        {"pilecap::model::case_state|0000000000000040|   B  |            OBJECT|0000000000000158|     |.bss",
         "pilecap::model::case_state"},
        {"pilecap::reports::report_state|0000000000000000|   u  |            OBJECT|0000000000000070|     "
         "|.bss._ZN7pilecap7reports12report_stateE",
         "pilecap::reports::report_state"},
        {"pilecap::py::PYSAND |0000000000000320|   D  |            OBJECT|0000000000000078|     |.data.rel.ro.local",
         "pilecap::py::PYSAND"},
        {"pilecap::model::run_status_state|0000000000000000|   d  |            OBJECT|0000000000000078|     |.data",
         "pilecap::model::run_status_state"},
        {"pilecap::input::input_error_message[abi:cxx11]|0000000000000000|   b  |            OBJECT|0000000000000020|"
         "     |.bss",
         "pilecap::input::input_error_message"},
        {"pilecap::io::(anonymous namespace)::failures|0000000000004f40|   b  |            OBJECT|0000000000000018|"
         "     |.bss",
         ""},
        {"pilecap::model::zero_default<pilecap::model::PileTable>()::zero|0000000000000000|   u  |            OBJECT|"
         "0000000000000001|     |.bss._ZZN7pilecap5model12zero_defaultIE4zero",
         ""},
        {"pilecap::model::PILE_SLOTS|0000000000000000|   u  |            OBJECT|0000000000000004|     "
         "|.rodata._ZN7pilecap5model10PILE_SLOTSE",
         ""},
        {"pilecap::model::case_control|0000000000000000|   V  |            OBJECT|0000000000000008|     "
         "|.data.rel.ro.local",
         ""},
        {"pilecap::io::RECORD_END|0000000000000000|   u  |            OBJECT|0000000000000010|     "
         "|.data.rel.ro.local._ZN7pilecap2io10RECORD_ENDE",
         ""},
        {"pilecap::model::UNITS_TABLE|0000000000000000|   R  |            OBJECT|0000000000000040|     |.rodata", ""},
        {"pilecap::model::reset_case_state()|0000000000000000|   T  |              FUNC|0000000000000020|     |.text",
         ""},
        {"typeinfo for pilecap::io::Unit|0000000000000000|   V  |            OBJECT|0000000000000010|     |.data.rel.ro",
         ""},
        {"guard variable for pilecap::cap::pile_response_seam|0000000000000000|   u  |            OBJECT|"
         "0000000000000008|     |.bss",
         ""},
        {"std::__ioinit       |0000000000000000|   b  |            OBJECT|0000000000000001|     |.bss", ""},
        {"Name                  Value           Class        Type         Size             Line  Section", ""},
        {"Symbols from libpilecap_static.a[record_io_units.cpp.o]:", ""},
        {"", ""},
    };
    for (const LineCase& c : cases) {
        const std::optional<std::string> got = named_mutable_global(c.line);
        EXPECT_EQ(got.value_or(""), c.name) << c.line;
    }
}

TEST(StateGlobals, EveryMutableGlobalIsAStateStructOrListedWiring) {
    const std::vector<std::string> found = engine_globals();
    ASSERT_FALSE(found.empty()) << "nm listed no engine global of " << PILECAP_STATIC_LIB;
    std::set<std::string> unlisted;
    for (const std::string& name : found)
        if (!listed(name)) unlisted.insert(name);
    std::string all;
    for (const std::string& name : unlisted) all += "  " + name + "\n";
    EXPECT_TRUE(unlisted.empty())
        << "mutable globals outside the state of the run:\n"
        << all
        << "add each table to its subsystem's state struct (renewed whole by one call at the start "
           "of a run, see run/reset_tables.cpp) and keep its plain name as a reference into it";
}

TEST(StateGlobals, EveryListedStateStructIsInTheLibrary) {
    const std::vector<std::string> found = engine_globals();
    const std::set<std::string> names(found.begin(), found.end());
    for (std::string_view s : STATE_STRUCTS) EXPECT_EQ(names.count(std::string(s)), 1u) << s << " is not in the library";
    for (std::string_view s : DERIVED_TABLES) EXPECT_EQ(names.count(std::string(s)), 1u) << s << " is not in the library";
}

}  // namespace
