// A point of a table along a pile written on a node stands on that node in
// English and SI units alike, and the table's own rule decides its value.
//
// One row per table: the global soil movement (a step at 3 ft, a profile
// ending at 3 ft, two points 1e-5 ft apart above a node at 10 ft), a pile's
// own soil-movement set and a distributed-load set (steps at 3 ft), the
// factors along depth (a step at 3 ft) and the length sections of a property
// set (a 30 in pipe over a 16 in pipe, boundary at 3 ft). Each on two
// fixed-head pipes 40 ft long of 40 increments, where the SI node at 3 ft
// (3 x 0.3048 m) lies one rounding step below 0.9144 m, and 45 ft of 45
// increments, where it lies one step above; in 2D and in 3D. The decks
// (tests/physics/decks/table_points, written by bench/boundary_twin_decks.py
// --table-points) come in threes: the English deck, its exact SI twin, and
// an English deck with the point half an increment off the node whose table
// gives every node the value the rule gives the node on the point (the step
// of the global movement at 3 ft: the first of its two points, as a step
// written at 3.5 ft; that of a set at 3 ft: the second, as one at 2.5 ft; a
// shared section boundary: the bottom of the upper section, as a boundary at
// 3.5 ft). Taken one rounding step the other way, the SI twin read the
// neighbouring value: its cap moved 0.4 to 2.5 times as far.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "physics/deck_table.h"
#include "physics/printed_run.h"
#include "physics/twin_invariant.h"

namespace physics {
namespace {

PrintedRun run_table_deck(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(PILECAP_BINARY_DIR) / "physics_runs" / "table_points" / name;
    std::filesystem::remove_all(dir);
    const std::string text =
        testsupport::read_file(repo_root() + "/tests/physics/decks/table_points/" + name + ".dat");
    return run_printed(name, text, dir);
}

// Two English runs give the same answers: the same outcome at every point,
// and the cap's displacement and every pile head's displacement and force
// within 1e-6 of the larger of the two (besides 1e-9 of the largest value of
// the vector, for a component that is nearly nothing).
Verdict same_answers(const PrintedRun& a, const PrintedRun& b) {
    Verdict v;
    if (a.points.size() != b.points.size() || a.points.empty()) {
        v.faults.push_back(std::to_string(a.points.size()) + " points against " + std::to_string(b.points.size()));
        return v;
    }
    auto agree = [&](const std::string& what, const std::vector<double>& x, const std::vector<double>& y) {
        if (x.size() != y.size() || x.empty()) {
            v.faults.push_back(what + ": values missing");
            return;
        }
        double largest = 0.0;
        for (double e : x) largest = std::max(largest, std::fabs(e));
        for (std::size_t k = 0; k < x.size(); ++k) {
            const double allowed = 1e-6 * std::max(std::fabs(x[k]), std::fabs(y[k])) + 1e-9 * largest + 1e-300;
            v.measure(std::fabs(x[k] - y[k]), allowed);
            if (std::fabs(x[k] - y[k]) > allowed)
                v.faults.push_back(what + " " + std::to_string(k + 1) + ": " + std::to_string(x[k]) + " against " +
                                   std::to_string(y[k]));
        }
    };
    for (std::size_t n = 0; n < a.points.size(); ++n) {
        const Point& p = a.points[n];
        const Point& q = b.points[n];
        const std::string at = point_name(p);
        if (p.code != q.code) {
            v.faults.push_back(at + ": outcome " + std::to_string(p.code) + " against " + std::to_string(q.code));
            continue;
        }
        ++v.checked;
        agree(at + ", cap displacement", p.disp, q.disp);
        if (p.piles.size() != q.piles.size()) {
            v.faults.push_back(at + ": pile counts differ");
            continue;
        }
        for (std::size_t i = 0; i < p.piles.size(); ++i) {
            agree(at + ", pile " + std::to_string(i + 1) + " displacement", p.piles[i].disp, q.piles[i].disp);
            agree(at + ", pile " + std::to_string(i + 1) + " force", p.piles[i].force, q.piles[i].force);
        }
    }
    return v;
}

std::string faults_of(const Verdict& v) {
    std::string s;
    for (const std::string& f : v.faults) s += "\n  " + f;
    return s;
}

class TablePointOnNode : public ::testing::TestWithParam<const char*> {};

TEST_P(TablePointOnNode, EnglishAndSITakeTheValueOfTheTableRule) {
    const std::string stem = GetParam();
    const PrintedRun en = run_table_deck(stem);
    const PrintedRun si = run_table_deck(stem + "_si");
    const PrintedRun rule = run_table_deck(stem + "_between");
    for (const PrintedRun* r : {&en, &si, &rule}) {
        ASSERT_EQ(r->exit_code, 0) << r->name << ": " << r->host_err;
        ASSERT_EQ(r->points.size(), 1u) << r->name;
        EXPECT_EQ(r->points[0].code, 1) << r->name << " does not complete";
    }
    const Verdict units = units_agree(en, si);
    EXPECT_TRUE(units.faults.empty()) << stem << " and its SI twin part:" << faults_of(units);
    EXPECT_GT(units.checked, 0);
    const Verdict answers = same_answers(en, rule);
    EXPECT_TRUE(answers.faults.empty()) << stem << " does not take the value of the table's rule:"
                                        << faults_of(answers);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TablePointOnNode,
    ::testing::Values("table_global_step_40_2d", "table_global_step_40_3d", "table_global_step_45_2d",
                      "table_global_step_45_3d", "table_global_end_40_2d", "table_global_end_40_3d",
                      "table_global_end_45_2d", "table_global_end_45_3d", "table_global_close_40_2d",
                      "table_global_close_40_3d", "table_global_close_45_2d", "table_global_close_45_3d",
                      "table_move_set_40_2d", "table_move_set_40_3d", "table_move_set_45_2d", "table_move_set_45_3d",
                      "table_load_set_40_2d", "table_load_set_40_3d", "table_load_set_45_2d", "table_load_set_45_3d",
                      "table_factors_40_2d", "table_factors_40_3d", "table_factors_45_2d", "table_factors_45_3d",
                      "table_sections_40_2d", "table_sections_40_3d", "table_sections_45_2d",
                      "table_sections_45_3d"),
    [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param).substr(6); });

}  // namespace
}  // namespace physics
