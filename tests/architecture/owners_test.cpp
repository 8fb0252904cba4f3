// Most state of a run is read by every layer through plain names, which are
// read-only; the writable struct of a subsystem may be named only by the
// layers that own it (the input records by model/ and input/, the derived
// tables by model/ and the stage that builds them before the echo, the node
// tables of the piles by model/, py/ and cap/, and so on: one row each
// below). Another layer changes such state through a function of an owner.
// This test reads the code of every source file and fails on a writable
// struct named anywhere else, naming file and line, and on a const_cast of
// a read-only name (`inline const T& name = ...;` in a header), which would
// write through the name past its owners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Owned {
    std::string_view object;               // the writable object
    std::vector<std::string_view> owners;  // folders of src/, or files relative to src/
};

const std::vector<Owned>& owned_objects() {
    static const std::vector<Owned> list = {
        {"input_records", {"model", "input"}},
        {"derived_tables", {"model", "run/derived_tables.cpp", "run/derived_tables.h"}},
        {"node_tables", {"model", "py", "cap"}},
        {"case_state", {"model", "driver"}},
        {"py_state", {"py"}},
        // What the group solver keeps of the embedded cap between evaluations.
        {"cap_state", {"cap"}},
        {"run_status_state", {"model", "input", "driver", "run"}},
        {"pile_load_state", {"model"}},
        {"estimation_run", {"model", "cap", "driver", "stiffness"}},
        {"profiles_state", {"profiles"}},
        {"pile_results_state", {"pile"}},
        {"report_state", {"reports"}},
        {"slab_run_state", {"fecap"}},
        // The names of "Names.dat": read by io's lookups, written by NAMESREAD.
        {"file_names", {"io", "run/files_open.cpp"}},
        // The work vectors of the analysis point. Inside the driver they are
        // plain `work`, a common name for a local; any other layer must
        // qualify them.
        {"driver::work", {"driver"}},
        // Outcomes of the pile evaluations (fail codes, warning counters);
        // what a pass is for travels as an argument.
        {"solver_state", {"model", "cap"}},
    };
    return list;
}

fs::path owners_source_root() { return fs::path(PILECAP_TEST_DIR).parent_path() / "src"; }

bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The code of a line: nothing of an include line or of a line comment.
std::string_view code_of(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && line.compare(first, 8, "#include") == 0) return {};
    return line.substr(0, line.find("//"));
}

// True when the code of the line names `word` as a whole identifier.
bool names(std::string_view line, std::string_view word) {
    const std::string_view code = code_of(line);
    for (std::size_t at = code.find(word); at != std::string_view::npos; at = code.find(word, at + 1)) {
        const bool starts = at == 0 || !is_word_char(code[at - 1]);
        const std::size_t end = at + word.size();
        const bool ends = end == code.size() || !is_word_char(code[end]);
        if (starts && ends) return true;
    }
    return false;
}

// True when the file (relative to src/) lies in one of the owners.
bool owned_by(const fs::path& rel, const std::vector<std::string_view>& owners) {
    const std::string file = rel.generic_string();
    const std::string folder = rel.begin()->string();
    return std::any_of(owners.begin(), owners.end(),
                       [&](std::string_view o) { return o == folder || o == file; });
}

// The read-only names of the run's state: `inline const T& name = ...;` at
// the start of a line of a header of src/.
std::vector<std::string> read_only_names() {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(owners_source_root())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            constexpr std::string_view lead = "inline const ";
            if (line.rfind(lead, 0) != 0) continue;
            const std::size_t amp = line.find("& ");
            const std::size_t eq = line.find(" = ");
            if (amp == std::string::npos || eq == std::string::npos || amp > eq) continue;
            std::string name = line.substr(amp + 2, eq - amp - 2);
            if (!name.empty() && std::all_of(name.begin(), name.end(), is_word_char)) out.push_back(name);
        }
    }
    return out;
}

// The operands of the const_casts in the code of a file (comments and
// include lines dropped), each from the cast's opening parenthesis to the
// one that closes it, lines joined.
std::vector<std::string> const_cast_operands(const std::vector<std::string>& lines) {
    std::string code;
    for (const std::string& l : lines) code += std::string(code_of(l)) + " ";
    std::vector<std::string> out;
    for (std::size_t at = code.find("const_cast"); at != std::string::npos; at = code.find("const_cast", at + 1)) {
        if (at > 0 && is_word_char(code[at - 1])) continue;
        const std::size_t open = code.find('(', at);
        if (open == std::string::npos) break;
        int depth = 0;
        std::size_t close = open;
        for (; close < code.size(); ++close) {
            if (code[close] == '(') ++depth;
            if (code[close] == ')' && --depth == 0) break;
        }
        out.push_back(code.substr(open + 1, close - open - 1));
    }
    return out;
}

// The read-only names a const_cast in the lines writes through.
std::vector<std::string> cast_away(const std::vector<std::string>& lines, const std::vector<std::string>& read_only) {
    std::vector<std::string> hits;
    for (const std::string& operand : const_cast_operands(lines))
        for (const std::string& n : read_only)
            if (names(operand, n)) hits.push_back(n);
    return hits;
}

std::vector<std::string> lines_of(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Owners, WritableRecordsAndTablesAreNamedOnlyByTheirOwners) {
    std::vector<std::string> wrong;
    int files = 0;
    int owner_uses = 0;
    for (const auto& entry : fs::recursive_directory_iterator(owners_source_root())) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), owners_source_root());
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            for (const Owned& o : owned_objects()) {
                if (!names(line, o.object)) continue;
                if (owned_by(rel, o.owners))
                    ++owner_uses;
                else
                    wrong.push_back(rel.generic_string() + ":" + std::to_string(n) + ": " + line);
            }
        }
    }
    EXPECT_GT(files, 100);
    // The owners do write through the objects: a scan that finds nothing
    // there has lost its way.
    EXPECT_GT(owner_uses, 20);
    std::string all;
    for (const auto& w : wrong) all += w + "\n";
    EXPECT_TRUE(wrong.empty()) << all;
}

TEST(Owners, AnObjectIsNamedOnlyAsAWholeIdentifierInCode) {
    EXPECT_TRUE(names("    input_records.lists.n_piles = 3;", "input_records"));
    EXPECT_TRUE(names("auto& t = derived_tables.tables.pile_table;", "derived_tables"));
    EXPECT_TRUE(names("f(model::input_records)", "input_records"));
    EXPECT_FALSE(names("    reset_derived_tables();", "derived_tables"));
    EXPECT_FALSE(names("    n = input_records_count;", "input_records"));
    EXPECT_FALSE(names("#include \"model/derived_tables.h\"", "derived_tables"));
    EXPECT_FALSE(names("    x = 1;  // not through input_records", "input_records"));
}

TEST(Owners, OwnersAreFoldersOrFiles) {
    const std::vector<std::string_view> owners = {"model", "run/derived_tables.cpp"};
    EXPECT_TRUE(owned_by("model/pile_table_build.cpp", owners));
    EXPECT_TRUE(owned_by("run/derived_tables.cpp", owners));
    EXPECT_FALSE(owned_by("run/reset_tables.cpp", owners));
    EXPECT_FALSE(owned_by("cap/embedded_cap.cpp", owners));
}

TEST(Owners, NoReadOnlyNameIsCastToWritable) {
    const std::vector<std::string> read_only = read_only_names();
    // The scan finds the plain names of the state.
    for (const char* n : {"case_control", "py_eval_state", "load_transfer_table", "pile_hinges"})
        EXPECT_NE(std::find(read_only.begin(), read_only.end(), n), read_only.end()) << n;
    std::vector<std::string> wrong;
    for (const auto& entry : fs::recursive_directory_iterator(owners_source_root())) {
        if (!entry.is_regular_file()) continue;
        for (const std::string& n : cast_away(lines_of(entry.path()), read_only))
            wrong.push_back(fs::relative(entry.path(), owners_source_root()).generic_string() + ": " + n);
    }
    std::string all;
    for (const auto& w : wrong) all += w + "\n";
    EXPECT_TRUE(wrong.empty()) << "read-only names cast to writable (write through the state struct, in an owner):\n"
                               << all;
}

struct CastCase {
    std::vector<std::string> lines;
    std::vector<std::string> refused;
};

TEST(Owners, AConstCastOfAReadOnlyNameIsFound) {
    const std::vector<std::string> read_only = {"case_control", "pile_hinges"};
    const CastCase cases[] = {
        {{"    const_cast<CaseControl&>(case_control).print_option = 2;"}, {"case_control"}},
        {{"auto& c = const_cast<model::CaseControl&>(model::case_control);"}, {"case_control"}},
        {{"    auto& z = const_cast<HingeDirection&>(", "        pile_hinges.z);"}, {"pile_hinges"}},
        {{"    f(const_cast<char*>(name.c_str()));"}, {}},
        {{"    x = case_control.print_option;"}, {}},
        {{"    // const_cast<CaseControl&>(case_control) is never needed"}, {}},
        {{"    g(my_const_cast(case_control));"}, {}},
    };
    for (const CastCase& c : cases) EXPECT_EQ(cast_away(c.lines, read_only), c.refused) << c.lines.front();
}

TEST(Owners, AQualifiedObjectIsNamedWhateverQualifiesIt) {
    EXPECT_TRUE(names("    pilecap::driver::work.ndof = 3;", "driver::work"));
    EXPECT_TRUE(names("    driver::work.scratch_open = 0;", "driver::work"));
    EXPECT_FALSE(names("    auto work = std::make_unique<AxialWork>();", "driver::work"));
}

}  // namespace
