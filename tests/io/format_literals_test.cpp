// Every record format written as a literal in the engine's code is one the
// record writer can parse: a format it refuses would drop its record at run
// time (and end the run). The literals are read from the source files and
// given to the writer's own parser.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "io/format_parse.h"
#include "support/layers.h"

namespace {

namespace fs = std::filesystem;

// The text of a C++ escape sequence starting at s[k] (after the backslash);
// k is left on its last character.
char unescaped(std::string_view s, std::size_t& k) {
    switch (s[k]) {
        case 'n': return '\n';
        case 't': return '\t';
        case 'r': return '\r';
        case '0': return '\0';
        default: return s[k];  // \\ \" \' \?
    }
}

// The string literals of a source text, adjacent ones joined (as the
// compiler joins them), escapes resolved; comments and character literals
// are passed over.
std::vector<std::string> string_literals(std::string_view code) {
    std::vector<std::string> out;
    bool joining = false;  // only blanks and comments since the last literal
    for (std::size_t k = 0; k < code.size(); ++k) {
        const char c = code[k];
        if (code.compare(k, 2, "//") == 0) {
            k = code.find('\n', k);
            if (k == std::string_view::npos) break;
            continue;
        }
        if (code.compare(k, 2, "/*") == 0) {
            k = code.find("*/", k + 2);
            if (k == std::string_view::npos) break;
            ++k;
            continue;
        }
        if (c == '\'') {
            const std::size_t end = code.find('\'', k + (code[k + 1] == '\\' ? 3 : 2));
            if (end == std::string_view::npos) break;
            k = end;
            joining = false;
            continue;
        }
        if (c == '"') {
            std::string text;
            for (++k; k < code.size() && code[k] != '"'; ++k) {
                if (code[k] != '\\') {
                    text += code[k];
                } else {
                    ++k;
                    text += unescaped(code, k);
                }
            }
            if (joining) out.back() += text;
            else out.push_back(text);
            joining = true;
            continue;
        }
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') joining = false;
    }
    return out;
}

// A literal that is a record format: in parentheses, with an edit
// descriptor, a record end or a quoted text inside ("(-)" is a sign).
bool is_format(std::string_view s) {
    if (s.size() < 2 || s.front() != '(' || s.back() != ')') return false;
    for (char c : s)
        if ((c >= 'A' && c <= 'Z') || c == '/' || c == '\'') return true;
    return false;
}

struct Literal {
    std::string file;
    std::string text;
};

// The record formats written as literals in the engine's files (the host
// program, which does not use the record writer, apart).
std::vector<Literal> engine_format_literals() {
    const fs::path src = fs::path(PILECAP_TEST_DIR).parent_path() / "src";
    std::vector<Literal> out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path rel = fs::relative(entry.path(), src);
        if (!entry.is_regular_file() || rel.begin()->string() == "host") continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream all;
        all << in.rdbuf();
        for (std::string& s : string_literals(all.str()))
            if (is_format(s)) out.push_back({rel.generic_string(), std::move(s)});
    }
    return out;
}

TEST(FormatLiterals, TheLiteralsOfASourceTextAreReadAsTheCompilerJoinsThem) {
    const std::string code =
        "constexpr const char* H = \"(/,7X,'A B',\"\n"
        "    \"1X,I5)\";  // \"(not a literal)\"\n"
        "const char* s = x < 0 ? \"(-)\" : \"(+)\";\n"
        "char q = '\"'; f(\"(A,\\\\)\", \"(5X,'IT''S')\");\n"
        "/* \"(I5)\" */ g(\"(F8.\" /* two */ \"2)\");\n";
    EXPECT_EQ(string_literals(code), (std::vector<std::string>{"(/,7X,'A B',1X,I5)", "(-)", "(+)", "(A,\\)",
                                                               "(5X,'IT''S')", "(F8.2)"}));
    EXPECT_TRUE(is_format("(A,\\)"));
    EXPECT_TRUE(is_format("(/)"));
    EXPECT_FALSE(is_format("(-)"));
    EXPECT_FALSE(is_format("    (PILE 3)"));
}

// The parser refuses what is not a format, so a literal it accepts is known
// to have been checked.
TEST(FormatLiterals, TheParserRefusesABrokenFormat) {
    for (const char* bad : {"(I5,", "(F8)", "(1X,'OPEN)", "(Q5)", "(2(I5)"})
        EXPECT_FALSE(pilecap::io::parse_format(bad).ok) << bad;
}

TEST(FormatLiterals, EveryFormatLiteralOfTheEngineParses) {
    const std::vector<Literal> literals = engine_format_literals();
    // The engine writes its reports through several hundred formats: a scan
    // that finds few has lost its way.
    EXPECT_GT(literals.size(), 500u);
    std::string refused;
    for (const Literal& l : literals) {
        const pilecap::io::Format f = pilecap::io::parse_format(l.text);
        if (!f.ok) refused += l.file + ": " + l.text + "  (" + f.error + ")\n";
    }
    EXPECT_TRUE(refused.empty()) << refused;
}

}  // namespace
