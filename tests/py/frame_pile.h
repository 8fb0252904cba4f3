// A pile laid out by hand for the tests of the p-y frame: its nodes from
// the layout of the given layers, the frame's view of it over a soil of the
// test's own, and the per-node arrays of one evaluation.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/input_records.h"
#include "model/pile_nodes.h"
#include "py/py_state.h"
#include "support/layers.h"

namespace pilecap::py::testing_frame {

// Where the pile lies and how it starts: pile number, head coordinate,
// distance from the head down to the ground, length, increments, and the
// deflection at every node before the evaluation.
struct FramePileLayout {
    int pile = 3;
    double head = 0.0, stick_up = 0.0, length = 0.0;
    int n_increments = 1;
    double y0 = 0.0;
};

// Layers with tops `top`, bottoms `bottom` and criteria `code`; the soil
// gets the layer tops, the rest of it is the test's. The arrays hold exactly
// one slot per node; moduli and resistances start at 7 so that a value the
// frame leaves alone shows.
template <class Soil>
struct FramePile {
    std::vector<double> top, bottom;
    std::vector<std::int32_t> code;
    Soil soil;
    PyPileView v;
    int n;
    std::vector<double> y, es, p;

    FramePile(std::vector<double> t, std::vector<double> b, std::vector<std::int32_t> codes,
              const FramePileLayout& at)
        : top(std::move(t)), bottom(std::move(b)), code(std::move(codes)), n(at.n_increments + 1) {
        NodeLayoutInput in;
        in.pile = at.pile;
        in.head_x = at.head;
        in.length = at.length;
        in.n_increments = at.n_increments;
        in.n_layers = static_cast<int>(top.size());
        in.top = top.data();
        in.bottom = bottom.data();
        double h = 0;
        EXPECT_TRUE(layout_pile_nodes(in, h));
        soil.tops = top;
        v.pile = at.pile;
        v.n_nodes = n;
        v.head_depth = at.head;
        v.stick_up = at.stick_up;
        v.n_layers = static_cast<int>(top.size());
        v.criterion = code.data();
        v.top = top.data();
        v.bottom = bottom.data();
        v.soil = &soil;
        const std::size_t un = static_cast<std::size_t>(n);
        y.assign(un, at.y0);
        es.assign(un, 7.0);
        p.assign(un, 7.0);
    }
    std::int32_t run() {
        std::int32_t status = 0;
        py_curve(v, status, y.data(), es.data(), p.data());
        return status;
    }
    double P(int k) const { return p[static_cast<std::size_t>(k - 1)]; }
    double Es(int k) const { return es[static_cast<std::size_t>(k - 1)]; }
};

// Evaluates node 4 of layer 1 alone in print mode, its curve going to the
// echo and plot files the caller opened, then closes both files and
// returns the run control to its defaults. The status of the evaluation.
template <class Pile>
std::int32_t print_node_4(Pile& pile) {
    node_tables.layer_node_map.first_node(1, pile.v.pile) = 4;
    node_tables.layer_node_map.last_node(1, pile.v.pile) = 4;
    pile.v.mode = 1;
    const std::int32_t status = pile.run();
    io::close(U_ECHO_REPORT);
    io::close(U_PLOT_FILE);
    input_records.lists.run_control = RunControl{};
    return status;
}

// Checks the point rows the frame prints after the head of a curve (21
// blanks, the deflection and the resistance, the closing blank, CR) and
// returns their count.
inline int printed_point_rows(const std::string& text) {
    std::istringstream rows(text);
    std::string row;
    int n = 0;
    while (std::getline(rows, row)) {
        ++n;
        EXPECT_EQ(row.substr(0, 21), std::string(21, ' ')) << "row " << n;
        EXPECT_EQ(row.size(), 21u + 40u + 1u + 1u) << "row " << n;  // two fields, the closing blank, CR
    }
    return n;
}

}  // namespace pilecap::py::testing_frame
