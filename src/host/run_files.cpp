// Layout of a run's files and the file-name list the engine reads.
#include "run_files.h"

#include <fstream>
#include <vector>

namespace pilecap_host {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t MAX_PATH_TEXT = 256;  // width of a path line of "Names.dat"

// Suffix of each role's file, in the order of lines 5 to 28 (line 5, the
// deck itself, and line 27, the moment-curvature report made beside it by
// another program, keep the deck's folder).
constexpr const char* SUFFIX[N_ROLES] = {
    "",          ".echo",    ".out",     ".sum",     ".plot",      ".log",
    ".status",   ".rplot",   ".progress", ".ltr",    ".flex.tmp",  ".point.tmp",
    ".pres.tmp", ".stop",    ".eqsp.tmp", ".kmat.tmp", ".pwarn.tmp", ".capdump",
    ".axial",    ".curves",  ".kdump",   ".csum.tmp", ".mphi",     ".tz",
};

std::string rtrim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
}

}  // namespace

bool plan_run(const fs::path& input, const fs::path& outdir, RunFiles& run, std::string& error) {
    std::error_code ec;
    run.input = fs::absolute(input, ec).lexically_normal();
    run.outdir = outdir.empty() ? run.input.parent_path() : fs::absolute(outdir, ec).lexically_normal();
    const std::string base = run.input.stem().string();
    for (int k = 0; k < N_ROLES; ++k) {
        const int line = k + 5;
        std::string p;
        if (line == 5)
            p = run.input.string();
        else if (line == 27)
            p = (run.input.parent_path() / (base + SUFFIX[k])).string();
        else
            p = base + SUFFIX[k];  // relative to the output folder, the run's working folder
        if (p.size() > MAX_PATH_TEXT) {
            error = "path longer than 256 characters: " + p;
            return false;
        }
        run.paths[static_cast<std::size_t>(k)] = p;
    }
    run.banner = {"pilecap-run", "pilecap engine run by the command-line host",
                  "Input deck " + run.input.filename().string(), "1.0"};
    return true;
}

bool write_names(const RunFiles& run) {
    std::ofstream out(run.outdir / "Names.dat", std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const std::string& b : run.banner) out << b << "\r\n";
    for (const std::string& p : run.paths) out << p << "\r\n";
    return static_cast<bool>(out.flush());
}

std::string status_message_from_log(const std::string& log_path) {
    std::ifstream in(log_path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string s; std::getline(in, s);) lines.push_back(rtrim(s));
    std::size_t timing = lines.size();
    for (std::size_t i = lines.size(); i-- > 0;)
        if (lines[i].rfind("     Execution Time", 0) == 0) {
            timing = i;
            break;
        }
    if (timing == lines.size()) return {};
    std::size_t start = timing;
    while (start > 0 && !lines[start - 1].empty()) --start;
    std::string msg;
    for (std::size_t i = start; i < timing; ++i) {
        std::string s = lines[i];
        s.erase(0, s.find_first_not_of(' '));
        if (!msg.empty()) msg += '\n';
        msg += s;
    }
    return msg;
}

}  // namespace pilecap_host
