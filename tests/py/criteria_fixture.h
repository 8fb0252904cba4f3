// A pile laid out by hand over layers of the stiff clay and rock criteria,
// with a soil whose cohesion may grow linearly with depth, for the criterion
// tests of the p-y frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/pile_nodes.h"
#include "py/frame_pile.h"
#include "py/py_frame.h"
#include "support/layers.h"

namespace pilecap::py::testing_criteria {

constexpr int PILE = 3;

// Per layer: c = c0 + c1 x (x the vertical coordinate); every other value
// constant over the pile unless a test changes it.
struct CriteriaSoil : PySoilSource {
    std::vector<double> tops;
    std::vector<double> c0, c1;
    double g = 0.04, e50_value = 0.005, k_value = 1e6, rqd = 50.0, er = 1000.0;
    double D = 18.0, As = 0.6, Ac = 0.3;
    double c_avg_ground = -1.0;  // average cohesion from the ground; negative: c at x
    int layer_of(double x) const {
        int L = 1;
        for (std::size_t j = 0; j < tops.size(); ++j)
            if (tops[j] <= x) L = static_cast<int>(j) + 1;
        return L;
    }
    double cohesion(double x, std::int32_t&) const override {
        const std::size_t L = static_cast<std::size_t>(layer_of(x) - 1);
        return c0[L] + c1[L] * x;
    }
    double cohesion_avg(double x, std::int32_t& st) const override {
        return c_avg_ground >= 0.0 ? c_avg_ground : cohesion(x, st);
    }
    double unit_weight_avg(double, std::int32_t&) const override { return g; }
    double e50(double) const override { return e50_value; }
    double k(double) const override { return k_value; }
    double j(double) const override { return rqd; }
    double e50_soft_default(double) const override { return 0.02; }
    double e50_stiff_default(double) const override { return 0.007; }
    double rock_modulus(double) const override { return er; }
    double k_clay_default(double) const override { return 2000.0; }
    double phi(double, std::int32_t&) const override { return 0.0; }
    double k_sand_default(double, double) const override { return 0.0; }
    double k_cphi_default(double, double, double) const override { return 0.0; }
    double diameter(double) const override { return D; }
    double clay_as(double) const override { return As; }
    double clay_ac(double) const override { return Ac; }
    double chart(double, const double*, const double*) const override { return 1.0; }
};

// Head at x = 0 on the ground, length 240, 12 increments of 20; c = 10 in
// every layer, deflection 0.1 at every node.
struct CriteriaPile : testing_frame::FramePile<CriteriaSoil> {
    CriteriaPile(std::vector<double> t, std::vector<double> b, std::vector<std::int32_t> codes)
        : FramePile(std::move(t), std::move(b), std::move(codes), {PILE, 0.0, 0.0, 240.0, 12, 0.1}) {
        soil.c0.assign(top.size(), 10.0);
        soil.c1.assign(top.size(), 0.0);
    }
};

// The prepared record of node k in pass 2 (null when there is none).
inline const PyNodeRecord* record_of(const PyWorkspace& ws, int k) {
    for (const PyNodeRecord& r : ws.prepared())
        if (r.node == k && r.pass == 2) return &r;
    return nullptr;
}

class CriteriaFrame : public ::testing::Test {
protected:
    void SetUp() override {
        clear_py_eval_state();
        reset_node_tables();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        pilecap::model::size_pile_nodes(pilecap::model::PILE_SLOTS);
    }
};

}  // namespace pilecap::py::testing_criteria
