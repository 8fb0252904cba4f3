// Progress lines of the group solver: the plain form and the POINT and DOF
// forms of estimation and pushover points, during an iteration and at the
// end of the stepping.
#include <ostream>
#include "cap_fixture.h"
#include "model/case_state.h"
#include "model/estimation_run.h"

namespace {

using namespace captest;

struct ProgressCase {
    const char* name;
    std::int32_t mode;  // 0 load case, 1 combination
    // In the POINT and DOF forms the counter starts with point_index. Its total is n_points - 1
    // for a pushover point (4 gives 2/3) and level_index otherwise (point 3, level 5 gives 3/5).
    std::int32_t n_points, point_index, level_index, target_mode, pushover_active;
    const char* iteration_line;  // second line while iteration 2 of step 1 runs
    const char* final_line;      // second line when the stepping has ended
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProgressCase.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

// last_point has point_index equal to n_points and expects the plain form even with pushover on.
// target_pushover sets both flags and expects the pushover total, 3 rather than level 7. TCUR has
// four decimals in the plain form, three in the others.
const ProgressCase CASES[] = {
    {"plain", 0, 1, 1, 1, 0, 0, " STEP:    1 TCUR:    1.0000 ITERATION:    2", " STEP:    1 COMPLETED"},
    {"last_point", 0, 4, 4, 2, 0, 1, " STEP:    1 TCUR:    1.0000 ITERATION:    2", " STEP:    1 COMPLETED"},
    {"pushover", 0, 4, 2, 7, 0, 1, " POINT:  2/  3 STEP:    1 TCUR:    1.000 ITERATION:    2",
     " POINT:  2/  3 STEP:    1 COMPLETED"},
    {"target_pushover", 0, 4, 2, 7, 1, 1, " POINT:  2/  3 STEP:    1 TCUR:    1.000 ITERATION:    2",
     " POINT:  2/  3 STEP:    1 COMPLETED"},
    {"target", 0, 4, 3, 5, 1, 0, " POINT:  3/  5 STEP:    1 TCUR:    1.000 ITERATION:    2",
     " POINT:  3/  5 STEP:    1 COMPLETED"},
    {"dof", 0, 7, 2, 3, 0, 0, " DOF:  2/  3 STEP:    1 TCUR:    1.000 ITERATION:    2",
     " DOF:  2/  3 STEP:    1 COMPLETED"},
    {"combination", 1, 1, 1, 1, 0, 0, " STEP:    1 TCUR:    1.0000 ITERATION:    2", " STEP:    1 COMPLETED"},
};

// At namespace scope so that the captureless hook can write it.
std::string seen_at_iteration_2;

class Progress : public CapSolveTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(Progress, LinesOfTheIterationAndOfTheEnd) {
    const ProgressCase& c = GetParam();
    SpringPile p;
    set_piles({p});
    input_records.lists.n_load_cases = 3;
    input_records.lists.n_combinations = 2;
    case_state.case_control.analysis_index = c.mode == 0 ? 3 : 2;
    EstimationState& e = estimation_run.estimation;
    e.n_points = c.n_points, e.point_index = c.point_index, e.level_index = c.level_index;
    e.target_mode = c.target_mode, e.pushover_active = c.pushover_active;
    // Cases share this string, and some expect the same text, so a leftover could hide a hook that
    // never reached iteration 2.
    seen_at_iteration_2.clear();
    // Reads the file while the solve is still running, since the end of the stepping replaces the
    // iteration line.
    stiffness_hook = [](std::int32_t, std::int32_t iteration) {
        if (iteration == 2) {
            std::ifstream in(file_path(L_PROGRESS_FILE), std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            seen_at_iteration_2 = s.str();
        }
    };
    ASSERT_EQ(solve({10, 1, 1, 0, 0, 0}, c.mode), 0);
    const std::string head = c.mode == 0 ? "- ANALYSIS FOR LOAD CASE   3/  3 ( 1/ 1 proc.)\r\n"
                                         : "- ANALYSIS FOR LOAD COMB   2/  2 ( 1/ 1 proc.)\r\n";
    EXPECT_EQ(seen_at_iteration_2, head + c.iteration_line + "\r\n\r\n");
    // Comparing the whole file also shows that the iteration line is gone, not followed by the
    // final one.
    EXPECT_EQ(file("progress.txt"), head + c.final_line + "\r\n\r\n");
}

// The names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(CapSolve, Progress, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
