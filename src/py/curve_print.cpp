// Printed p-y curves (Table N): why a requested curve is not generated, or
// its heading, the criterion line and the curve of the criterion found at
// the requested depth; an index of the curves on the plot file.
#include "py/curve_print.h"

#include <array>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/input_foundation.h"
#include "model/input_optional.h"
#include "model/input_records.h"
#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/soil_profile.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "py/py_state.h"
#include "py/py_tables.h"
#include "py/layers.h"

namespace pilecap::py {

void place_curve_node(std::int32_t i, double x) {
    auto& depth = node_tables.pile_nodes.node_depth;
    LayerNodeMap& map = node_tables.layer_node_map;
    depth(2, i) = depth(2, i) - depth(1, i) + x;
    depth(1, i) = x;
    forget_pile_layout(i);
    const SoilLayers& s = soil_layer_table;
    const int n = s.n_layers;
    if (n < 1) return;
    map.last_node(n, i) = 1;
    int found = n + 1;
    for (int L = 1; L <= n; ++L) {
        if (s.bottom(L) > x) {
            map.first_node(L, i) = 1;
            found = L;
            break;
        }
        map.first_node(L, i) = 0;
    }
    for (int L = found + 1; L <= n; ++L) map.first_node(L, i) = 0;
    for (int L = found; L <= n; ++L) map.last_node(L, i) = 1;
}

void curve_at_node1(const PileJob& job, std::int32_t i, std::int32_t& status) {
    std::array<double, NODE_SLOTS> y{}, es{}, p{};
    PYCURVE(job, pile_table.property_set(i), status, i, i, y.data(), es.data(), p.data());
}

namespace {

// The layer whose curve a request at x prints: the first whose bottom lies
// deeper than x (place_curve_node opens it on node 1), so a request exactly
// at a boundary belongs to the layer below it; 0 when none does.
int evaluated_layer(double x) {
    const SoilLayers& s = soil_layer_table;
    for (int L = 1; L <= s.n_layers; ++L)
        if (s.bottom(L) > x) return L;
    return 0;
}

// Why a request gets no curve (later rules of the classification win).
enum Reason : std::int32_t {
    GENERATED = 0,
    CAP_LEVEL = 1,        // printed: the first request within the cap thickness
    CAP_LEVEL_AGAIN = 2,  // another request at the cap level
    ABOVE_GROUND = 3,     // at or above the ground surface of the pile
    BELOW_TIP = 4,
    ABOVE_CAP_TOP = 5,    // above the top of the embedded cap
    ABOVE_HEAD = 6,       // above the pile head, no embedded cap
};

void classify(int m, std::array<std::int32_t, MAX_PY_PRINT_CURVES>& r) {
    const bool cap = run_control.cap_passive_option >= 1;
    const double t = pile_cap.thickness_xx;
    for (int q = 1; q <= m; ++q) {
        const PyPrintRequest& rq = py_print_requests(q);
        const int i = rq.pile;
        const double x = rq.depth, h = pile_table.head_depth(i);
        std::int32_t& rr = r[static_cast<std::size_t>(q - 1)];
        rr = GENERATED;
        if (x - pile_table.stick_up(i) - h <= py::GROUND_TOL) rr = ABOVE_GROUND;
        if (x > h + property_sets.length(pile_table.property_set(i))) rr = BELOW_TIP;
        // A depth equal to the top of the cap or to the pile head is not
        // above it: such a request keeps the reason found so far (at the
        // ground, or the cap level below).
        if (cap && x < h - t) rr = ABOVE_CAP_TOP;
        if (!cap && x < h) rr = ABOVE_HEAD;
    }
    if (!cap) return;
    bool first = true;
    for (int q = 1; q <= m; ++q) {
        const PyPrintRequest& rq = py_print_requests(q);
        const double x = rq.depth, h = pile_table.head_depth(rq.pile);
        std::int32_t& rr = r[static_cast<std::size_t>(q - 1)];
        if (rr != GENERATED || x < h - t || x > h) continue;
        rr = first ? CAP_LEVEL : CAP_LEVEL_AGAIN;
        first = false;
    }
}

constexpr const char* CURVE_AND_PILE =
    "(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'PILE GROUP NUMBER         =',I5,/,/,9X,";

// A reason line of the form "... REQUIRED DEPTH, x, <text> y" (the head
// lines of curve and pile number first).
void not_generated(int q, int i, double x, const char* tail, double y) {
    const std::string fmt = std::string(CURVE_AND_PILE) + tail;
    const UnitLabels& u = unit_labels;
    io::write(U_ECHO_REPORT, fmt, {q, i, INTOFT(x), u.unit_len, INTOFT(y), u.unit_len});
}

// Echo lines of request q; true when its curve is generated.
bool request_lines(int q, std::int32_t reason, int npts) {
    const PyPrintRequest& rq = py_print_requests(q);
    const int i = rq.pile;
    const double x = rq.depth, h = pile_table.head_depth(i);
    const SoilLayers& s = soil_layer_table;
    const UnitLabels& u = unit_labels;
    const char* depth_is = "'CURVE NOT GENERATED SINCE REQUIRED DEPTH,  ',F10.2,1X,A2,',',/,9X,";
    const std::string d = depth_is;
    switch (reason) {
        case CAP_LEVEL_AGAIN:
            io::write(U_ECHO_REPORT,
                      "(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'AT PILE CAP LEVEL, DEPTH  =',F10.2,1X,A2,/,"
                      "/,9X,'CURVE NOT GENERATED SINCE ONLY ONE CURVE ',/,9X,'AT PILE CAP LEVEL CAN BE PRINTED ')",
                      {q, INTOFT(x), u.unit_len});
            return false;
        case ABOVE_GROUND:
            not_generated(q, i, x, (d + "'IS ABOVE OR EQUAL TO THE SOIL GROUND ','FOR REQUIRED PILE, ',F10.2,1X,A2)").c_str(),
                          h + pile_table.stick_up(i));
            return false;
        case BELOW_TIP:
            not_generated(q, i, x, (d + "'IS BELOW TIP OF REQUIRED PILE, ',F10.2,1X,A2)").c_str(),
                          h + property_sets.length(pile_table.property_set(i)));
            return false;
        case ABOVE_CAP_TOP:
            not_generated(q, i, x, (d + "'IS ABOVE TOP OF PILE CAP, ',F10.2,1X,A2)").c_str(),
                          h - pile_cap.thickness_xx);
            return false;
        case ABOVE_HEAD:
            not_generated(q, i, x, (d + "'IS ABOVE TOP OF REQUIRED PILE, ',F10.2,1X,A2)").c_str(), h);
            return false;
        default:
            break;
    }
    const int n = s.n_layers;
    if (n < 1 || x <= s.top(1)) {
        not_generated(q, i, x, (d + "'IS ABOVE OR EQUAL TO THE DEFINED SOIL TOP, ',F10.2,1X,A2)").c_str(),
                      n >= 1 ? s.top(1) : 0.0);
        return false;
    }
    if (x >= s.bottom(n)) {
        not_generated(q, i, x,
                      "'CURVE NOT GENERATED SINCE REQUIRED DEPTH,     ',F10.2,1X,A2,',',/,9X,'IS BELOW OR EQUAL TO "
                      "THE DEFINED SOIL BOTTOM, ',F10.2,1X,A2)",
                      s.bottom(n));
        return false;
    }
    if (pile_table.py_set(i) >= 1 && run_control.user_py_curves >= 1) {
        io::write(U_ECHO_REPORT,
                  std::string(CURVE_AND_PILE) +
                      "'CURVE NOT GENERATED SINCE A USER DEFINED P-Y CURVE',/,9X,'IS SET FOR THIS PILE (',I3,')')",
                  {q, i, pile_table.py_set(i)});
        return false;
    }
    const int evaluated = evaluated_layer(x);
    const int user_layer = evaluated >= 1 && s.criterion(evaluated) == 5 ? evaluated : 0;
    if (user_layer >= 1) {
        io::write(U_ECHO_REPORT,
                  std::string(CURVE_AND_PILE) +
                      "'CURVE NOT GENERATED SINCE REQUIRED DEPTH,     ',F10.2,1X,A2,',',/,9X,'IS WITHIN LAYER ',I3,"
                      "', WHICH IS SET AS USER DEFINED P-Y CURVES')",
                  {q, i, INTOFT(x), u.unit_len, user_layer});
        return false;
    }
    if (reason == CAP_LEVEL)
        io::write(U_ECHO_REPORT,
                  "(/,/,9X,'CURVE NUMBER              =',I5,/,/,9X,'AT PILE CAP LEVEL, DEPTH  =',F10.2,1X,A2,/,/,9X,"
                  "'NUMBER OF POINTS ON CURVE =',I5)",
                  {q, INTOFT(x), u.unit_len, npts});
    else
        io::write(U_ECHO_REPORT,
                  std::string(CURVE_AND_PILE) +
                      "'DEPTH BELOW ORIGIN        =',F10.2,1X,A2,/,/,9X,'NUMBER OF POINTS ON CURVE =',I5)",
                  {q, i, INTOFT(x), u.unit_len, npts});
    return true;
}

}  // namespace

void PYCURVEWR(const PileJob& job, std::int32_t& status) {
    const int m = n_py_print < 0 ? 0 : (n_py_print > MAX_PY_PRINT_CURVES ? MAX_PY_PRINT_CURVES : n_py_print);
    std::array<std::int32_t, MAX_PY_PRINT_CURVES> reason{};
    classify(m, reason);
    io::write(U_ECHO_REPORT, "(/,/,5X,'* GENERATED P-Y CURVES *',/,/,5X,'NUMBER OF CURVES  :',I5)", {m});
    io::write(U_PLOT_FILE, "(5X,'* GENERATED P-Y CURVES *',/,5X,I5)", {m});
    for (int q = 1; q <= m; ++q) {
        const PyPrintRequest& rq = py_print_requests(q);
        const int i = rq.pile;
        py_state.py_eval_state.curve_request = q;
        py_state.py_eval_state.n_curve_points = rq.n_y;
        const int npts = rq.n_y == 0 ? 17 : rq.n_y;
        py::place_curve_node(i, rq.depth);
        const bool generated = request_lines(q, reason[static_cast<std::size_t>(q - 1)], npts);
        io::write(U_PLOT_FILE, "(I5,I5,I5)", {q, i, generated ? npts : 0});
        if (!generated) continue;
        const int layer = evaluated_layer(rq.depth);
        const std::int32_t code = layer >= 1 ? soil_layer_table.criterion(layer) : 0;
        const char* name = py::py_criterion(code).name;
        if (code >= 1 && code <= 14 && name != nullptr)
            io::write(U_ECHO_REPORT, "(/,9X,'P-Y CURVE COMPUTED USING ',A)", {name});
        py::curve_at_node1(job, i, status);
    }
}

}  // namespace pilecap::py
