// The run's state lies in one struct per subsystem, each renewed whole at the
// start of a run, so that no table can be left out of the renewal. This test
// lists the symbols of the engine's static library and fails on any named
// mutable object at namespace scope (writable data: nm letters b, B, d, D, u)
// that is neither one of those structs nor a piece of wiring listed below.
// Type information and virtual tables are left aside, and constants that a
// sanitizer build emits as unique objects in a read-only section (.rodata,
// or .data.rel.ro for a constant holding an address, such as a string view,
// which the loader relocates and then maps read-only).
//
// The objects of unnamed namespaces and the statics inside functions are
// checked apart: every one of them in writable memory (neither read-only nor
// thread-local) must be on a short list that says what it is (a unit table,
// a lane, a mutex, a cache, a hook a host or test sets, a constant built at
// its first use, or run state of one file) and where it is renewed.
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
constexpr std::array<std::string_view, 15> STATE_STRUCTS = {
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
    "pilecap::cap::cap_state",              // the embedded cap's movement between evaluations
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
// The entries of the p-y criteria (PYSAND, PYSOFTCLAY, ...): constants,
// counted apart.
constexpr std::string_view CRITERION_ENTRY = "pilecap::py::PY";

// An object of an unnamed namespace or a static inside a function that is
// written after the program starts, with its parameter lists emptied (see
// local_key): what it is and where it is renewed.
struct LocalObject {
    std::string_view key;
    std::string_view kind;
    std::string_view renewed;
};

constexpr LocalObject LOCAL_OBJECTS[] = {
    {"pilecap::io::(anonymous namespace)::units", "units",
     "every unit closed by io::close_all at the end of a run (RUNEND); a run opens each of its files afresh"},
    {"pilecap::io::(anonymous namespace)::failures", "run state",
     "io::reset_io_state at the start of a run (run/reset_tables.cpp)"},
    {"pilecap::io::(anonymous namespace)::refused", "run state",
     "io::reset_io_state at the start of a run (run/reset_tables.cpp)"},
    {"pilecap::io::(anonymous namespace)::record_writer", "lane",
     "holds no data of a run: every block reaches its file before its unit closes"},
    {"pilecap::io::(anonymous namespace)::emptier", "lane",
     "holds no data of a run: every block reaches its file before its unit closes"},
    {"pilecap::io::(anonymous namespace)::in_forked_child", "lane", "set once in a child process made by fork"},
    {"pilecap::io::(anonymous namespace)::failures_mutex", "mutex", "holds no data"},
    {"pilecap::io::(anonymous namespace)::cache_mutex", "mutex", "holds no data"},
    {"pilecap::io::(anonymous namespace)::shared_cache()::m", "cache",
     "parsed formats, kept for the process: a format's parse depends on its text alone"},
    {"pilecap::io::path_of()::none", "constant", "the empty path, never written"},
    {"pilecap::fecap::(anonymous namespace)::sink_mutex", "mutex", "holds no data"},
    {"pilecap::fecap::(anonymous namespace)::debug_mutex", "mutex", "holds no data"},
    {"pilecap::fecap::(anonymous namespace)::current_sink", "hook",
     "set by set_plate_error_sink; kept across runs"},
    {"pilecap::fecap::(anonymous namespace)::debug_path", "hook",
     "set by set_plate_debug_path; kept across runs"},
    {"pilecap::fecap::plate_file_name()::pattern", "constant", "built at its first use, never written"},
    {"pilecap::input::(anonymous namespace)::check", "run state",
     "INPUTCONV at its start (input/input_conv.cpp)"},
    {"pilecap::input::(anonymous namespace)::date_source", "hook", "set by a test; kept across runs"},
    {"pilecap::model::(anonymous namespace)::next_stamp", "cache",
     "never: the stamps of pile layouts differ over the whole process"},
    {"pilecap::model::(anonymous namespace)::page_size()::size", "constant", "read at its first use, never written"},
    {"pilecap::model::(anonymous namespace)::wall_clock_source", "hook", "set by a test; kept across runs"},
    {"pilecap::pile::(anonymous namespace)::store", "run state",
     "set_repeat_mode: each remembering loop starts a new round, and no entry of an earlier round is read"},
    {"pilecap::py::py_criterion()::other", "constant", "built at its first use, never written"},
    {"pilecap::reports::(anonymous namespace)::region_buffers()::b", "cache",
     "emptied before each report (region_buffers)"},
    {"pilecap::run::(anonymous namespace)::call_running", "mutex",
     "holds no data of a run: set while a call of the entry runs, cleared when it ends"},
    {"pilecap::reports::(anonymous namespace)::row_slots()::slots", "cache",
     "emptied before each pass (row_slots)"},
};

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

// Where an object of the engine lives.
enum class Storage { Writable, ReadOnly, ThreadLocal };

struct LocalFound {
    std::string key;
    Storage storage;
};

// The name of an object without the argument lists of the functions it lies
// in ("f(int, double)::x" is "f()::x") and without ABI tags, so that an
// entry of LOCAL_OBJECTS does not spell out types.
std::string local_key(std::string_view name) {
    std::string key;
    for (std::size_t k = 0; k < name.size(); ++k) {
        if (name.compare(k, 5, "[abi:") == 0) {
            k = name.find(']', k);
            if (k == std::string_view::npos) break;
            continue;
        }
        if (name[k] == '(' && name.compare(k, 20, "(anonymous namespace") != 0) {
            int depth = 0;
            std::size_t j = k;
            for (; j < name.size(); ++j) {
                if (name[j] == '(') ++depth;
                if (name[j] == ')' && --depth == 0) break;
            }
            key += "()";
            k = j;
            continue;
        }
        key += name[k];
    }
    return key;
}

// The object of an unnamed namespace or the static inside a function of the
// engine on a line of `nm -f sysv -C --defined-only` (see named_mutable_global),
// by its key, with where it lives; nothing for any other line.
std::optional<LocalFound> local_object(std::string_view line) {
    std::array<std::string_view, 6> field;
    for (int k = 5; k >= 0; --k) {
        const std::size_t bar = line.rfind('|');
        if (bar == std::string_view::npos) return std::nullopt;
        field[static_cast<std::size_t>(k)] = trimmed(line.substr(bar + 1));
        line = line.substr(0, bar);
    }
    const std::string_view letter = field[1], type = field[2], section = field[5];
    if (letter.size() != 1 || std::string_view("bBdDuVv").find(letter[0]) == std::string_view::npos) return std::nullopt;
    if (type != "OBJECT" && type != "TLS") return std::nullopt;
    const std::string_view name = trimmed(line);
    if (name.find("pilecap::") == std::string_view::npos) return std::nullopt;
    for (std::string_view skip : {"typeinfo", "vtable", "guard variable"})
        if (name.rfind(skip, 0) == 0) return std::nullopt;
    if (name.find('(') == std::string_view::npos) return std::nullopt;  // at namespace scope: named_mutable_global
    Storage storage = Storage::Writable;
    if (type == "TLS" || section.rfind(".tbss", 0) == 0 || section.rfind(".tdata", 0) == 0)
        storage = Storage::ThreadLocal;
    else if (section.rfind(".rodata", 0) == 0 || section.rfind(".data.rel.ro", 0) == 0)
        storage = Storage::ReadOnly;
    return LocalFound{local_key(name), storage};
}

const LocalObject* listed_local(std::string_view key) {
    for (const LocalObject& o : LOCAL_OBJECTS)
        if (o.key == key) return &o;
    return nullptr;
}

// The writable objects of unnamed namespaces and statics inside functions
// on the lines given that are not on LOCAL_OBJECTS.
std::set<std::string> unlisted_locals(const std::vector<std::string>& lines) {
    std::set<std::string> out;
    for (const std::string& line : lines) {
        const std::optional<LocalFound> found = local_object(line);
        if (found && found->storage == Storage::Writable && listed_local(found->key) == nullptr) out.insert(found->key);
    }
    return out;
}

bool listed(const std::string& name) {
    const auto in = [&](const auto& list) { return std::find(list.begin(), list.end(), name) != list.end(); };
    return in(STATE_STRUCTS) || in(DERIVED_TABLES) || in(WIRING) || name.rfind(CRITERION_ENTRY, 0) == 0;
}

// The lines of nm's list of the engine's static library.
std::vector<std::string> symbol_lines() {
    const std::string command = std::string("nm -f sysv -C --defined-only '") + PILECAP_STATIC_LIB + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::vector<std::string> lines;
    if (!pipe) return lines;
    std::string line;
    for (int c = std::fgetc(pipe.get()); c != EOF; c = std::fgetc(pipe.get())) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        lines.push_back(line);
        line.clear();
    }
    return lines;
}

// Named mutable globals of the engine's static library, in the order nm lists them.
std::vector<std::string> engine_globals() {
    std::vector<std::string> found;
    for (const std::string& line : symbol_lines())
        if (auto name = named_mutable_global(line)) found.push_back(*name);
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

struct LocalCase {
    const char* line;
    const char* key;  // "" when the line holds no such object
    Storage storage;
};

TEST(StateGlobals, ObjectsOfUnnamedNamespacesAndFunctionStaticsAreToldApart) {
    const LocalCase cases[] = {
        {"pilecap::io::(anonymous namespace)::failures|0000000000004f40|   b  |            OBJECT|0000000000000018|"
         "     |.bss",
         "pilecap::io::(anonymous namespace)::failures", Storage::Writable},
        {"pilecap::reports::(anonymous namespace)::region_buffers(unsigned long, unsigned long)::b|0000000000000000|"
         "   b  |            OBJECT|0000000000000030|     |.bss",
         "pilecap::reports::(anonymous namespace)::region_buffers()::b", Storage::Writable},
        {"pilecap::io::path_of[abi:cxx11](int)::none|0000000000000000|   b  |            OBJECT|0000000000000020|"
         "     |.bss",
         "pilecap::io::path_of()::none", Storage::Writable},
        {"pilecap::fecap::plate_file_name(std::__cxx11::basic_string<char, std::char_traits<char>, "
         "std::allocator<char> > const&)::pattern|0000000000000000|   b  |            OBJECT|0000000000000020|     |.bss",
         "pilecap::fecap::plate_file_name()::pattern", Storage::Writable},
        {"pilecap::model::zero_default<pilecap::model::PileTable>()::zero|0000000000000000|   u  |            OBJECT|"
         "0000000000000001|     |.bss._ZZN7pilecap5model12zero_defaultIE4zero",
         "pilecap::model::zero_default<pilecap::model::PileTable>()::zero", Storage::Writable},
        {"pilecap::model::(anonymous namespace)::M_OK|0000000000000000|   d  |            OBJECT|0000000000000010|"
         "     |.data.rel.ro.local",
         "pilecap::model::(anonymous namespace)::M_OK", Storage::ReadOnly},
        {"pilecap::pile::ENVEINIT<1>()::kColumns|0000000000000000|   u  |            OBJECT|0000000000000038|     "
         "|.rodata._ZZN7pilecap4pile8ENVEINITILi1EEEvvE8kColumns",
         "pilecap::pile::ENVEINIT<1>()::kColumns", Storage::ReadOnly},
        {"pilecap::py::py_curve(pilecap::py::PyPileView const&, int&)::ws|0000000000000000|   d  |               TLS|"
         "000000000000d828|     |.tdata",
         "pilecap::py::py_curve()::ws", Storage::ThreadLocal},
        {"pilecap::pile::(anonymous namespace)::taken_on_thread|0000000000000000|   b  |               TLS|"
         "0000000000000008|     |.tbss",
         "pilecap::pile::(anonymous namespace)::taken_on_thread", Storage::ThreadLocal},
        {"pilecap::model::case_state|0000000000000040|   B  |            OBJECT|0000000000000158|     |.bss", "",
         Storage::Writable},
        {"pilecap::model::(anonymous namespace)::renew_one(int)|0000000000000000|   t  |              FUNC|"
         "0000000000000020|     |.text",
         "", Storage::Writable},
        {"guard variable for pilecap::py::py_criterion(int)::other|0000000000000000|   b  |            OBJECT|"
         "0000000000000008|     |.bss",
         "", Storage::Writable},
        {"std::__ioinit       |0000000000000000|   b  |            OBJECT|0000000000000001|     |.bss", "",
         Storage::Writable},
        {"", "", Storage::Writable},
    };
    for (const LocalCase& c : cases) {
        const std::optional<LocalFound> got = local_object(c.line);
        EXPECT_EQ(got ? got->key : std::string(), c.key) << c.line;
        if (got) {
            EXPECT_EQ(got->storage, c.storage) << c.line;
        }
    }
}

// A writable object added to an unnamed namespace or as a function's static
// is refused until it is listed with where it is renewed; read-only and
// thread-local ones pass.
TEST(StateGlobals, AnUnlistedWritableObjectOfAnUnnamedNamespaceIsRefused) {
    const std::vector<std::string> lines = {
        "pilecap::io::(anonymous namespace)::failures|0000000000004f40|   b  |            OBJECT|0000000000000018|"
        "     |.bss",
        "pilecap::cap::(anonymous namespace)::last_load|0000000000000000|   b  |            OBJECT|0000000000000030|"
        "     |.bss",
        "pilecap::py::sand_curve(int, double)::kept|0000000000000000|   d  |            OBJECT|0000000000000010|"
        "     |.data",
        "pilecap::cap::(anonymous namespace)::LIMITS|0000000000000000|   d  |            OBJECT|0000000000000010|"
        "     |.data.rel.ro.local",
        "pilecap::cap::(anonymous namespace)::scratch|0000000000000000|   b  |               TLS|0000000000000010|"
        "     |.tbss",
    };
    EXPECT_EQ(unlisted_locals(lines), (std::set<std::string>{"pilecap::cap::(anonymous namespace)::last_load",
                                                              "pilecap::py::sand_curve()::kept"}));
}

TEST(StateGlobals, EveryWritableObjectOfAnUnnamedNamespaceOrFunctionStaticIsListed) {
    const std::vector<std::string> lines = symbol_lines();
    ASSERT_FALSE(lines.empty()) << "nm listed nothing of " << PILECAP_STATIC_LIB;
    const std::set<std::string> unlisted = unlisted_locals(lines);
    std::string all;
    for (const std::string& key : unlisted) all += "  " + key + "\n";
    EXPECT_TRUE(unlisted.empty())
        << "writable objects of unnamed namespaces or statics inside functions not listed:\n"
        << all
        << "put run data into its subsystem's state struct; a unit table, lane, mutex, cache, hook or constant "
           "goes on LOCAL_OBJECTS with where it is renewed";
    for (const LocalObject& o : LOCAL_OBJECTS) {
        EXPECT_FALSE(o.kind.empty()) << o.key;
        EXPECT_FALSE(o.renewed.empty()) << o.key;
    }
}

// The entries of the p-y criteria are constants: the loader maps them
// read-only once it has placed their addresses.
TEST(StateGlobals, TheCriterionEntriesAreReadOnly) {
    int entries = 0;
    for (const std::string& line : symbol_lines()) {
        const std::optional<std::string> name = named_mutable_global(line);
        if (!name || name->rfind(CRITERION_ENTRY, 0) != 0) continue;
        ++entries;
        const std::string_view section = trimmed(std::string_view(line).substr(line.rfind('|') + 1));
        EXPECT_TRUE(section.rfind(".data.rel.ro", 0) == 0 || section.rfind(".rodata", 0) == 0) << line;
    }
    EXPECT_GT(entries, 0);
}

}  // namespace
