// Checks of the analysis points a load case asks for, shared by the echo of
// the load cases and the analysis driver.
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "model/estimation_state.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

bool two_d() { return run_control.analysis_type == ANALYSIS_2D; }

// A real as read, in its shortest exact form.
std::string number_text(double v) {
    std::array<char, 32> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), v).ptr;
    return std::string(buf.data(), end);
}

}  // namespace

int stiffness_level_count(int n_values) { return n_values > 12 ? n_values - 12 : n_values; }

int truncated(double v) {
    // Values far outside the integers are no valid code or count.
    if (!(std::fabs(v) < 2.0e9)) return v > 0 ? 2000000000 : -2000000000;
    return static_cast<int>(v);
}

bool check_case_points(int i, std::string& why) {
    const LoadCase& lc = load_cases(i);
    const LoadCaseLines& lines = load_case_lines(i);
    // The refusal names the record of the deck that asks for the points.
    auto refuse = [&](int line, const std::string& what) {
        why = input_data_error(line, "LOAD CASES", "LOAD CASE " + std::to_string(i), what);
        return false;
    };
    if (lc.stiffness_mode > 0 && lc.pushover > 0)
        return refuse(lines.options_record, "ASKS FOR BOTH STIFFNESS ESTIMATION AND PUSHOVER ANALYSIS");
    // The plate model of a flexible cap returns no cap load or displacement
    // for these points to work on.
    if (run_control.flexible_cap_option > 0 && !two_d()) {
        const char* what = lc.stiffness_mode > 0 ? "A STIFFNESS ESTIMATION OR TARGET POINTS"
                           : lc.pushover > 0     ? "A PUSHOVER ANALYSIS"
                           : lc.has_cap_conditions == 1 ? "LOADS OR DISPLACEMENTS GIVEN AT A POINT"
                                                        : nullptr;
        if (what != nullptr)
            return refuse(lc.stiffness_mode <= 0 && lc.pushover > 0 ? lines.options_record : lines.type_record,
                          std::string("ASKS FOR ") + what + ", WHICH FLEXIBLE_CAP_OPTION " +
                              std::to_string(run_control.flexible_cap_option) + " CANNOT ANALYSE");
    }
    if (lc.stiffness_mode < 11) return true;
    const int n = lc.n_stiffness_levels < MAX_STIFFNESS_LEVELS ? lc.n_stiffness_levels : MAX_STIFFNESS_LEVELS;
    const int m = stiffness_level_count(n);
    auto param = [&](int k) { return m + k >= 1 && m + k <= MAX_STIFFNESS_LEVELS ? lc.stiffness_levels(m + k) : 0.0; };
    auto param_line = [&](int k) {
        return m + k >= 1 && m + k <= MAX_STIFFNESS_LEVELS ? lines.levels[static_cast<std::size_t>(m + k - 1)] : 0;
    };
    if (truncated(param(1)) == 0) return true;
    const int d = truncated(param(2));
    const bool dof_ok = d == 0 || (two_d() ? (d == 1 || d == 2 || d == 3 || d == 6) : (d >= 1 && d <= 6));
    if (!dof_ok)
        return refuse(param_line(2), "TARGET DEGREE OF FREEDOM " + std::to_string(d) +
                                         (two_d() ? " IS NOT 0, 1, 2, 3 OR 6" : " IS NOT 0 TO 6"));
    if (truncated(param(1)) != 1) return true;
    // Method 1 iterates the load factor towards the target of one degree of
    // freedom: degree 0 names none.
    if (d == 0)
        return refuse(param_line(2), "TARGET DEGREE OF FREEDOM 0 NAMES NO TARGET, WHICH METHOD 1 (BY A TARGET "
                                     "DEFLECTION) NEEDS; IT MAY BE " +
                                         std::string(two_d() ? "1, 2, 3 OR 6" : "1 TO 6") + " WITH METHOD 1");
    const int iterations = truncated(param(10));
    if (iterations > MAX_TARGET_ITERATIONS)
        return refuse(param_line(10),
                      "MORE THAN " + std::to_string(MAX_TARGET_ITERATIONS) + " TARGET ITERATIONS PER POINT");
    // A target other than 0 at some level needs one analysis to learn the
    // slope and one at the factor it leads to, whose result is tested.
    const int at = d == 0 ? 0 : (two_d() && (d == 3 || d == 6)) ? 8 : 2 + d;
    bool has_target = false;
    for (int p = 1; p <= m && at > 0 && param(at) != 0.0; ++p) has_target = has_target || lc.stiffness_levels(p) != 0.0;
    if (has_target && iterations < 2)
        return refuse(param_line(10), std::to_string(iterations) +
                                          " TARGET ITERATIONS PER POINT, FEWER THAN THE 2 THAT A TARGET OTHER THAN 0 NEEDS");
    // The relative error of a target is tested against the tolerance: at 0
    // or below no analysis could pass it.
    if (has_target && !(param(9) > 0.0))
        return refuse(param_line(9), "TARGET TOLERANCE " + number_text(param(9)) + " IS NOT ABOVE 0");
    return true;
}

}  // namespace pilecap::model
