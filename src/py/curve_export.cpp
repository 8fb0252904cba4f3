// The profile and p-y blocks of a pile on the curve-data file. The pile is
// cut into equal divisions; the profile block gives its geometry and the
// section at every division middle, the p-y block at every division
// boundary (export node) the lateral spring of the soil of the half
// division above and the half division below the node.
#include <array>
#include <cmath>
#include <numbers>

#include "model/input_optional.h"
#include "model/input_records.h"
#include "model/pile_table.h"
#include "model/run_codes.h"
#include "profiles/curve_data_records.h"
#include "profiles/pile_lookups.h"
#include "py/curve_print.h"
#include "py/py_state.h"
#include "py/layers.h"

namespace pilecap::py {

namespace {

void direction_rows(std::int32_t i, bool three_d) {
    if (three_d) {
        const double a = pile_table.alpha(i), b = pile_table.beta(i);
        curve_data_record(CURVE_FMT_VALUES, {std::sin(b), std::cos(b) * std::cos(a), std::cos(b) * std::sin(a)});
        curve_data_record(CURVE_FMT_VALUES, {-std::cos(b), std::sin(b) * std::cos(a), std::sin(b) * std::sin(a)});
        curve_data_record(CURVE_FMT_VALUES, {0.0, -std::sin(a), std::cos(a)});
        return;
    }
    const double t = std::numbers::pi / 2.0 - pile_table.slope(i);
    curve_data_record(CURVE_FMT_VALUES, {std::cos(t), std::sin(t)});
    curve_data_record(CURVE_FMT_VALUES, {-std::sin(t), std::cos(t)});
}

// A p-y curve of npts points (deflection y, force p).
struct Curve {
    std::array<double, PY_EXPORT_SLOTS> y{}, p{};
};

// Force of curve c at deflection v: on the first segment whose upper end
// reaches v, the first segment extended below.
double interpolate(const Curve& c, int npts, double v) {
    int m = 2;
    while (m < npts && c.y[static_cast<std::size_t>(m - 1)] < v) ++m;
    const std::size_t hi = static_cast<std::size_t>(m - 1), lo = hi - 1;
    // Default points may repeat a deflection (an initial line of no length):
    // a segment without length gives its lower end instead of 0/0.
    if (c.y[hi] == c.y[lo]) return c.p[lo];
    return c.p[lo] + (c.p[hi] - c.p[lo]) / (c.y[hi] - c.y[lo]) * (v - c.y[lo]);
}

// Sum of the half curves above (a) and below (e) a node on the deflections
// of the one whose last deflection is the smaller (the lower one on a tie).
Curve merge(const Curve& a, const Curve& e, int npts) {
    const std::size_t last = static_cast<std::size_t>(npts - 1);
    const bool upper_base = e.y[last] > a.y[last];
    const Curve& base = upper_base ? a : e;
    const Curve& other = upper_base ? e : a;
    Curve out;
    for (std::size_t j = 0; j <= last; ++j) {
        out.y[j] = base.y[j];
        out.p[j] = base.p[j] + interpolate(other, npts, base.y[j]);
    }
    return out;
}

}  // namespace

void PROFILEEXP(std::int32_t pile, std::int32_t& status) {
    (void)status;
    const std::int32_t i = pile;
    const ExportDivisions g = export_divisions(i);
    if (!g.usable()) return;  // refused at input
    const bool three_d = run_control.analysis_type != ANALYSIS_2D;
    curve_data_record(CURVE_FMT_HEADER, {i, g.n, 0});
    curve_data_record(CURVE_FMT_VALUES, {g.length});
    if (three_d) curve_data_record(CURVE_FMT_VALUES, {pile_table.cor_x(i), pile_table.cor_y(i), pile_table.cor_z(i)});
    else curve_data_record(CURVE_FMT_VALUES, {pile_table.cor_x(i), pile_table.cor_y(i)});
    direction_rows(i, three_d);
    double xk = g.x0 - g.dz / 2.0;
    for (int k = 1; k <= g.n; ++k) {
        xk += g.dz;
        curve_data_record(CURVE_FMT_NODE, {k, xk});
        const double D = PILEDIAMAT(i, g.set, xk), A = PILEAREAAT(i, g.set, xk), Iz = PILEIZAT(i, g.set, xk);
        const double E = PILEEMODAT(i, g.set, xk);
        if (three_d)
            curve_data_record(CURVE_FMT_VALUES,
                              {D, A, Iz, PILEIYAT(i, g.set, xk), E, PILEGJAT(i, g.set, xk)});
        else
            curve_data_record(CURVE_FMT_VALUES, {D, A, Iz, E});
    }
}

void PYCURVEEXP(const PileJob& job, std::int32_t pile, std::int32_t& status) {
    const std::int32_t i = pile;
    const ExportDivisions g = export_divisions(i);
    if (!g.usable()) return;  // refused at input
    PyEvalState& st = py_state.py_eval_state;
    curve_data_record(CURVE_FMT_HEADER, {i, g.n + 1, 1});
    const CurveExportOptions& o = curve_export_options;
    st.n_curve_points = o.y_list >= 1 ? o.n_export_y : 0;
    st.curve_request = i;
    const int npts = st.n_curve_points == 0 ? 17 : st.n_curve_points;
    const std::size_t np = static_cast<std::size_t>(npts);
    Curve A, B;
    st.curve_depth_valid = 0;
    double z = g.x0;
    for (int k = 1; k <= g.n + 1; ++k) {
        const std::int32_t prev = st.curve_depth_valid;
        st.curve_depth_valid = 0;
        for (int j = 1; j <= npts; ++j) st.export_y(j) = st.export_p(j) = 0.0;
        A = B;
        B = Curve{};
        curve_data_record(CURVE_FMT_NODE, {k, z});
        st.curve_depth = z;
        if (k <= g.n) {
            const double xm = z + 0.5 * g.dz;
            py::place_curve_node(i, xm);
            py::curve_at_node1(job, i, status);
            Curve E;
            for (std::size_t j = 0; j < np; ++j) {
                E.y[j] = st.export_y(static_cast<int>(j) + 1);
                E.p[j] = st.export_p(static_cast<int>(j) + 1) * (g.dz / 2.0);
            }
            B = E;
            // A division that stored no points (above the ground, below the
            // deepest layer, a layer of user curves) adds no force: the upper
            // half stays as it is instead of being merged with zero deflections.
            if (prev == 0) A = E;
            else if (st.curve_depth_valid != 0) A = merge(A, E, npts);
        }
        const std::int32_t b = st.curve_depth >= py::GROUND_TOL ? 1 : 0;
        curve_data_record(CURVE_FMT_HEADER, {b, b == 1 ? 2 * npts - 1 : 0, st.curve_kind});
        if (b == 1) write_mirrored_curve(npts, A.y.data(), A.p.data(), A.p.data());
        z += g.dz;
    }
}

}  // namespace pilecap::py
