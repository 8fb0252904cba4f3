// Reads the equivalent springs of the last stiffness-estimation point back
// from the equivalent stiffness file (EQVSTIFFREAD): per pile the head's
// axial force and axial (and torsional) stiffness, and the soil spring of
// every node, weighted by the length of pile the node stands for, with the
// bending stiffness of the node in each lateral plane.
#include <cstdint>
#include <string>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/equivalent_springs.h"
#include "model/estimation_run.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/run_status.h"
#include "model/run_codes.h"
#include "stiffness/estimation.h"
#include "stiffness/layers.h"

namespace pilecap::stiffness {

namespace {

constexpr int U = U_EQUIVALENT_STIFFNESS;

// The reading of one file; the first failure names the file and the line.
struct SpringReader {
    std::int32_t& status;
    bool ok = true;

    bool check(const io::ReadStatus& r, const char* what) {
        if (!ok) return false;
        if (r.ok()) return true;
        ok = false;
        status = ST_WORK_FILE;
        add_status_detail(std::string("the equivalent stiffness file cannot be read back (") + what + ", line " +
                          std::to_string(r.line) + "): " + file_path(L_EQUIVALENT_STIFFNESS));
        return false;
    }
    bool skip(int lines, const char* what) {
        std::string line;
        for (int k = 0; k < lines && ok; ++k) check(io::read_fixed(U, 80, line), what);
        return ok;
    }
};

// The node springs of pile i as read, then weighted by the trapezoid rule.
bool read_pile(SpringReader& r, int i, bool three_d) {
    EquivalentSprings& e = estimation_run.equivalent_springs;
    const int n = pile_increments(i);
    if (!r.skip(2, "pile heading")) return false;
    double head = 0.0, axial = 0.0, torsional = 0.0;
    const io::ReadStatus hs = three_d ? io::read_fmt(U, "(3E17.8)", {head, axial, torsional})
                                      : io::read_fmt(U, "(2E17.8)", {head, axial});
    if (!r.check(hs, "pile-head values")) return false;
    e.head_value(i) = head;
    e.axial_stiffness(i) = axial;
    if (three_d) e.torsional_stiffness(i) = torsional;
    if (!r.skip(1, "node heading")) return false;
    double h = 0.0;
    if (!r.check(io::read_fmt(U, "(F22.0)", {h}), "node spacing")) return false;
    // Nodes beyond the slots of a pile cannot be stored (the reader refuses such sets).
    if (n < 1 || n >= NODE_SLOTS) return r.check(io::ReadStatus{io::ReadResult::Error, 0, {}, {}}, "node count");
    for (int k = 0; k <= n; ++k) {
        double s1 = 0.0, s2 = 0.0, ei1 = 0.0, ei2 = 0.0;
        const io::ReadStatus ns = three_d ? io::read_fmt(U, "(23X,4E17.8)", {s1, s2, ei1, ei2})
                                          : io::read_fmt(U, "(23X,2E17.8)", {s1, ei1});
        if (!r.check(ns, "node spring")) return false;
        // The larger of the two lateral planes; the first when they are equal.
        e.spring(k, i) = three_d && s2 > s1 ? s2 : s1;
        e.node_ei_y(k, i) = ei1;
        e.node_ei_z(k, i) = ei2;
    }
    e.spring(0, i) = (e.spring(0, i) * 0.5) * h;
    for (int k = 1; k <= n - 1; ++k) e.spring(k, i) = e.spring(k, i) * h;
    e.spring(n, i) = (e.spring(n, i) * 0.5) * h;
    return true;
}

}  // namespace

// status := ST_WORK_FILE with a line naming the file when the file is
// missing, ends early or holds a field that is not a number.
void EQVSTIFFREAD(std::int32_t& status) {
    SpringReader r{status};
    const bool three_d = run_control.analysis_type == ANALYSIS_3D;
    io::close(U);
    if (!io::open_read(U, file_path(L_EQUIVALENT_STIFFNESS))) {
        const std::string why = "cannot be opened" + io::open_failure();
        r.check(io::ReadStatus{io::ReadResult::Error, 0, {}, {}}, why.c_str());
        return;
    }
    estimation_run.equivalent_springs.size_for(n_piles);
    if (r.skip(2, "case heading") && r.skip(three_d ? 6 : 3, "matrix rows"))
        for (int i = 1; i <= n_piles && read_pile(r, i, three_d); ++i) {
        }
    io::close(U);
}

}  // namespace pilecap::stiffness
