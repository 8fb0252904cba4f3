// Runs the analysis driver on a small model in a temporary directory, with
// the group solver and the later subsystems replaced by recorders, and reads
// back the files it wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <array>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_files.h"
#include "model/solver_state.h"
#include "driver_fixture.h"
#include "driver/analysis_services.h"
#include "model/case_state.h"
#include "model/estimation_run.h"
#include "io/file_units.h"
#include "model/pile_load_state.h"
#include "io/record_io.h"
#include "run/stages.h"
#include "support/layers.h"

namespace pilecap::testing_driver {

// What the recording solver saw at one group analysis.
struct SolveCall {
    int components = 0;  // cap displacements of the analysis: 6 in 3D, 3 in 2D
    int kind = 0;
    int analysis_index = 0;
    int combination_index = 0;
    int point_index = 0;
    int point_kind = 0;
    int level_index = 0;
    int pushover_active = 0;
    int target_state = 0;
    double load_factor = 0.0;
    CapVector applied{};
    CapVector displacements{};
    double dist_load_1 = 0.0;  // pile 1, node 1 of the distributed-load profile
    double soil_move_1 = 0.0;  // pile 1, node 1 of the soil-movement profile
};

struct Record {
    std::vector<SolveCall> solves;
    std::vector<std::pair<int, int>> envelopes;  // (series, envelope) of each report
    std::vector<std::string> events;             // envelope clears, estimation calls, curve outputs
    // Cap displacement of the target degree of freedom per unit of applied load
    // in that degree of freedom (a linear cap for the target iteration).
    double flexibility = 0.0;
    std::function<void(SolveCall&, std::int32_t& status)> on_solve;  // extra behaviour
};

inline Record rec;

// A group solver that records its call, writes the completed case-status
// line, counts the analysis and settles a target point as the real solver
// does, from a linear cap.
inline void record_solve(int n, std::int32_t kind, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                         const CapVector& applied, const CapVector& displacements) {
    EstimationState& e = estimation_run.estimation;
    SolveCall c;
    c.components = n;
    c.kind = kind;
    c.analysis_index = case_control.analysis_index;
    c.combination_index = case_control.combination_index;
    c.point_index = e.point_index;
    c.point_kind = e.point_kind;
    c.level_index = e.level_index;
    c.pushover_active = e.pushover_active;
    c.target_state = e.target_state;
    c.load_factor = e.load_factor;
    c.applied = applied;
    c.displacements = displacements;
    // The profiles have a column for pile 1 once the driver laid loads on the group.
    c.dist_load_1 = dist_load_profile.load_1.cols >= 1 ? dist_load_profile.load_1(1, 1) : 0.0;
    c.soil_move_1 = soil_move_profile.move_1.cols >= 1 ? soil_move_profile.move_1(1, 1) : 0.0;
    load_out = applied;
    disp_out = CapVector{};
    if (rec.on_solve) rec.on_solve(c, status);
    rec.solves.push_back(c);
    if (status != 0) return;
    if (e.point_kind == POINT_FLEXIBILITY) {
        // The rows of a linear cap: u = flexibility x load in each component.
        const int n = e.level_index;
        const double p = applied[static_cast<std::size_t>(e.point_index - 1)];
        std::array<double, 6> u{};
        for (std::size_t k = 0; k < 6; ++k) u[k] = rec.flexibility * applied[k];
        write_cap_point(U_POINT_SCRATCH, n, std::array<double, 7>{p, u[0], u[1], u[2], u[3], u[4], u[5]});
        for (double& v : u) v = p != 0.0 ? v / p : v;
        write_cap_point(U_POINT_SCRATCH, n, u);
        write_cap_point(U_FLEXIBILITY_SCRATCH, n, u);
    }
    if (e.target_mode == 1 && e.target_state > 0 && e.target_dof >= 1) {
        // A solve that stopped short (factor_reached below 1, set by a hook)
        // moved the cap under that fraction of the load only.
        e.computed_disp = rec.flexibility * applied[e.target_dof - 1] * e.factor_reached;
        const double err = std::fabs((e.computed_disp - e.target) / e.target);
        // A trial that stopped short never meets its target; nor ends the
        // point at the last iteration once the point has a whole analysis.
        const bool short_of_load = e.factor_reached < 1.0;
        if (e.target_state == 1 && short_of_load && e.converged_analyses > 0) e.target_state = 2;
        if (e.target_state == 2 && (short_of_load || err > e.tolerance_pct / 100.0)) {
            io::write(U_STATUS_FILE, "('    10 ANALYSIS COMPLETED')");
            case_state.case_control.series_counter += 1;
            return;
        }
        if (e.target_state != 1) e.target_state = 0;
    }
    io::write(U_STATUS_FILE, "('    1 ANALYSIS COMPLETED')");
    case_state.case_control.series_counter += 1;
}

// The solver's argument list around the one recorder, with the component
// count the driver asked for.
inline void record_solve_point(int n, std::int32_t kind, std::int32_t& /*print_cell*/, std::int32_t& status,
                               CapVector& load_out, CapVector& disp_out, CapVector& applied,
                               const CapVector& /*point_loads*/, CapVector& displacements,
                               const CapVector& /*location*/, const DofKinds& /*dof_kinds*/) {
    record_solve(n, kind, status, load_out, disp_out, applied, displacements);
}

inline void record_envelope(std::int32_t kind, std::int32_t envelope) {
    rec.envelopes.emplace_back(kind, envelope);
}
inline void record_envelope_init(std::int32_t planes) { rec.events.push_back(planes == 1 ? "ENVEINIT2D" : "ENVEINIT"); }
inline void record_tables(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const double*,
                          std::int32_t&) {
    rec.events.push_back("STFESTWR");
}
inline void record_springs_read(std::int32_t&) { rec.events.push_back("EQVSTIFFREAD"); }
inline void record_head(std::int32_t method, std::int32_t) { rec.events.push_back("STFESTHEAD " + std::to_string(method)); }
inline void record_captstf(std::int32_t /*status*/, std::int32_t axial, std::int32_t m, std::int32_t p, double level,
                           const CapVector&, const CapVector&, Matrix6& k) {
    std::ostringstream s;
    s << "CAPTSTF " << p << " of " << m << " at " << level << " axial " << axial;
    rec.events.push_back(s.str());
    k.fill(0.0);
}

// Lines of a file written with CR LF record ends, the ends removed.
inline std::vector<std::string> read_lines(const std::filesystem::path& p) { return testsupport::file_records(p); }

inline int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The driver's files in a fresh temporary directory; models are built with
// the helpers of driver_fixture.h between fresh_model() and run().
class DriverRun : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        char tmpl[] = "/tmp/pilecap_driver_XXXXXX";
        dir = mkdtemp(tmpl);
        rec = Record{};
        analysis_services = AnalysisServices{};
        analysis_services.cap_solve = &record_solve_point;
        analysis_services.envelope_write = &record_envelope;
        analysis_services.envelope_init = &record_envelope_init;
        analysis_services.estimation_tables = &record_tables;
        analysis_services.estimation_head = &record_head;
        analysis_services.equivalent_stiffness = &record_captstf;
        analysis_services.equivalent_springs_read = &record_springs_read;
    }

    void TearDown() override {
        io::close_all();
        analysis_services = AnalysisServices{};
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path path(const char* name) const { return dir / name; }

    // Names the run's files and opens those that the start of a run opens.
    void open_files() {
        struct F { int line; const char* name; int unit; };
        const F files[] = {
            {L_ECHO_REPORT, "echo.txt", U_ECHO_REPORT},
            {L_RESULTS_REPORT, "results.txt", U_RESULTS_REPORT},
            {L_SUMMARY_REPORT, "summary.txt", U_SUMMARY_REPORT},
            {L_RUNTIME_LOG, "runtime.log", U_RUNTIME_LOG},
            {L_STATUS_FILE, "status.txt", U_STATUS_FILE},
            {L_RESULTS_PLOT, "plot.txt", U_RESULTS_PLOT},
            {L_CAP_ITERATION_DUMP, "capiter.txt", U_CAP_ITERATION_DUMP},
            {L_STIFFNESS_MODEL_DUMP, "model.txt", U_STIFFNESS_MODEL_DUMP},
            {L_CASE_SUMMARY, "casesum.txt", U_CASE_SUMMARY},
            {L_PROGRESS_FILE, "progress.txt", 0},
            {L_STOP_REQUEST, "stop.txt", 0},
            {L_STIFFNESS_MATRIX, "stiffmat.txt", 0},
            {L_EQUIVALENT_STIFFNESS, "eqstiff.txt", 0},
            {L_POINT_SCRATCH, "point.txt", 0},
            {L_FLEXIBILITY_SCRATCH, "flex.txt", 0},
            {L_CURVE_DATA, "curves.txt", 0},
            {L_PILE_WARNING, "pwarn.txt", 0},
            {L_PILE_RESULTS, "piles.txt", 0},
        };
        for (const F& f : files) {
            file_names.name[static_cast<std::size_t>(f.line - 5)] = (dir / f.name).string();
            if (f.unit != 0) {
                ASSERT_TRUE(io::open_replace(f.unit, (dir / f.name).string()));
            }
        }
    }

    std::int32_t run(std::int32_t print_flag = 0) {
        open_files();
        std::int32_t status = 0;
        ANALYSISRUN(print_flag, status);
        io::close_all();
        return status;
    }
};

}  // namespace pilecap::testing_driver
