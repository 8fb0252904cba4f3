// The solution pass that each criterion compiles over its own entry gives
// what the frame's rule through the entry's pointers gives, bit for bit:
// for every criterion of the table (and the unnamed soft clay of an unknown
// code), static and cyclic, with group factors, depth modifiers and soil
// movement, over deflections from zero and below the minimum to far past the
// ultimate. A pile of several layers checks that each criterion takes the
// records of its own layer only. The nodes above the ground, found once per
// solve, are cleared as the whole-pile closing step clears them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "model/input_records.h"
#include "model/pile_nodes.h"
#include "py/frame_pile.h"
#include "py/py_state.h"
#include "support/layers.h"

namespace pilecap::py {
namespace {

constexpr int PASS_PILE = 5;

// Soil that every criterion can read: uniform, with every property given.
struct EverySoil : PySoilSource {
    std::vector<double> tops;
    double cohesion(double, std::int32_t&) const override { return 6.0; }
    double cohesion_avg(double, std::int32_t&) const override { return 5.0; }
    double unit_weight_avg(double, std::int32_t&) const override { return 0.04; }
    double e50(double) const override { return 0.005; }
    double k(double) const override { return 150.0; }
    double j(double) const override { return 0.5; }
    double e50_soft_default(double) const override { return 0.01; }
    double e50_stiff_default(double) const override { return 0.007; }
    double rock_modulus(double) const override { return 5.0e4; }
    double k_clay_default(double) const override { return 500.0; }
    double phi(double, std::int32_t&) const override { return 0.6; }
    double k_sand_default(double, double) const override { return 90.0; }
    double k_cphi_default(double, double, double) const override { return 120.0; }
    double diameter(double) const override { return 24.0; }
    double clay_as(double) const override { return 0.5; }
    double clay_ac(double) const override { return 0.3; }
    double chart(double, const double*, const double*) const override { return 1.0; }
};

using PassPile = testing_frame::FramePile<EverySoil>;

// The records of pile.v as the frame prepares them.
std::vector<PyNodeRecord> pass_records(const PassPile& pile) {
    static PyWorkspace ws;
    std::int32_t status = 0;
    py_prepare(pile.v, ws, status);
    EXPECT_EQ(status, 0);
    const std::span<const PyNodeRecord> r = ws.prepared();
    return {r.begin(), r.end()};
}

// The same records pointing at copies of their entries without a compiled
// pass, so that the frame evaluates them through the entries' pointers.
std::vector<PyNodeRecord> records_through_pointers(std::vector<PyNodeRecord> records, std::deque<PyCriterion>& copies) {
    std::map<const PyCriterion*, const PyCriterion*> copy_of;
    for (PyNodeRecord& r : records) {
        if (copy_of.count(r.criterion) == 0) {
            copies.push_back(*r.criterion);
            copies.back().solution_nodes = nullptr;
            copy_of[r.criterion] = &copies.back();
        }
        r.criterion = copy_of[r.criterion];
    }
    return records;
}

struct PassOutputs {
    std::vector<double> es, p;
    double cap_p = 0.0;
};

PassOutputs evaluate_pass(const PassPile& pile, const std::vector<PyNodeRecord>& records) {
    PassOutputs o;
    const std::size_t n = pile.y.size();
    o.es.assign(n, 7.0);
    o.p.assign(n, 7.0);
    py_state.py_eval_state.cap_level_p(PASS_PILE) = 7.0;
    py_evaluate(pile.v, records, pile.y.data(), o.es.data(), o.p.data());
    o.cap_p = py_eval_state.cap_level_p(PASS_PILE);
    return o;
}

// Both evaluations of the pile's records over deflection profiles that reach
// every branch of the curves: zero, below the minimum deflection, both signs,
// and from a thousandth of an inch to far past the ultimate.
void expect_same_passes(PassPile& pile, const char* label) {
    const std::vector<PyNodeRecord> own = pass_records(pile);
    ASSERT_FALSE(own.empty()) << label;
    std::deque<PyCriterion> copies;
    const std::vector<PyNodeRecord> generic = records_through_pointers(own, copies);
    const std::vector<double> heads = {0.0, 1e-16, -3e-15, 2e-3, -0.05, 0.4, 1.5, -6.0, 40.0, 900.0};
    for (double head : heads) {
        for (std::size_t k = 0; k < pile.y.size(); ++k) {
            // Falling along the pile, with the sign changing half way down.
            const double f = 1.0 - static_cast<double>(k) / static_cast<double>(pile.y.size());
            pile.y[k] = k < pile.y.size() / 2 ? head * f : -0.3 * head * f;
        }
        const PassOutputs a = evaluate_pass(pile, own), b = evaluate_pass(pile, generic);
        // The soil resists: the comparison is not one of untouched cells.
        if (head == 0.4) {
            int reacting = 0;
            for (double v : a.p) reacting += v != 0.0 && v != 7.0 ? 1 : 0;
            EXPECT_GT(reacting, 0) << label;
        }
        for (std::size_t k = 0; k < pile.y.size(); ++k) {
            SCOPED_TRACE(::testing::Message() << label << ", head " << head << ", node " << k + 1);
            EXPECT_EQ(a.es[k], b.es[k]);
            EXPECT_EQ(a.p[k], b.p[k]);
        }
        EXPECT_EQ(a.cap_p, b.cap_p) << label << ", head " << head;
    }
}

class SolutionPass : public ::testing::Test {
protected:
    void SetUp() override {
        clear_py_eval_state();
        reset_node_tables();
        size_py_eval_state(PILE_SLOTS);
        size_pile_nodes(PILE_SLOTS);
    }
    void TearDown() override { input_records.lists.run_control = RunControl{}; }
};

// Every criterion code of the table but the user-defined curves (code 5,
// which evaluate by their own rule), and a code the table does not know.
const std::int32_t PASS_CODES[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

struct PassCase {
    const char* label;
    std::int32_t static_loading;
    double p_mult, y_mult;
    bool modifiers;
    bool cap_level;  // an embedded cap's resistance at the head (the head buried)
};

const PassCase PASS_CASES[] = {
    {"static", 1, 1.0, 1.0, false, false},
    {"cyclic", 0, 1.0, 1.0, false, false},
    {"group factors", 1, 0.6, 1.7, false, false},
    {"depth modifiers", 1, 0.8, 1.2, true, false},
    {"cyclic, factored and modified", 0, 0.7, 1.3, true, false},
    {"cap level", 1, 0.9, 1.1, false, true},
};

TEST_F(SolutionPass, EveryCriterionMatchesTheRuleThroughItsEntry) {
    const double mod_depth[] = {0.0, 100.0, 400.0};
    const double mod_p[] = {0.5, 0.9, 1.0};
    const double mod_y[] = {2.0, 1.4, 1.0};
    for (const PassCase& c : PASS_CASES) {
        for (std::int32_t code : PASS_CODES) {
            SCOPED_TRACE(::testing::Message() << c.label << ", criterion code " << code);
            SetUp();
            const double head = c.cap_level ? 10.0 : 0.0;
            PassPile pile({0.0}, {400.0}, {code}, {PASS_PILE, head, c.cap_level ? -10.0 : 0.0, 300.0, 30, 0.0});
            pile.v.static_loading = c.static_loading;
            pile.v.n_cycles = c.static_loading == 1 ? 1.0 : 50.0;
            pile.v.p_mult = c.p_mult;
            pile.v.y_mult = c.y_mult;
            pile.v.modifiers_on = c.modifiers;
            pile.v.modifier_set = c.modifiers ? 1 : 0;
            pile.v.n_modifier_points = 3;
            pile.v.modifier_depth = mod_depth;
            pile.v.modifier_p = mod_p;
            pile.v.modifier_y = mod_y;
            pile.v.cap_level_load = c.cap_level;
            pile.v.cap_passive_option = c.cap_level ? 1 : 0;
            pile.v.width_zz = 120.0;
            pile.v.thickness_xx = 10.0;
            expect_same_passes(pile, c.label);
        }
    }
}

TEST_F(SolutionPass, EachCriterionTakesTheRecordsOfItsOwnLayers) {
    // Soft clay, sand, soft clay again, stiff clay, weak rock, elastic
    // subgrade: runs of records of alternating criteria, the same criterion
    // twice with another between.
    PassPile pile({0.0, 60.0, 120.0, 180.0, 240.0, 300.0}, {60.0, 120.0, 180.0, 240.0, 300.0, 400.0},
                  {1, 4, 1, 3, 9, 12}, {PASS_PILE, 0.0, 0.0, 360.0, 36, 0.0});
    pile.v.p_mult = 0.8;
    expect_same_passes(pile, "six layers");
}

TEST_F(SolutionPass, NodesAboveTheGroundFoundOnceAreCleared) {
    // Head at x = 0 and 30 above the ground, nodes every 20: nodes 1 (x = 0)
    // and 2 (x = 20) stand above the ground at x = 30, nodes 3 to 11 in it.
    PassPile pile({30.0}, {400.0}, {1}, {PASS_PILE, 0.0, 30.0, 200.0, 10, 0.0});
    PyAboveGround above;
    py_find_above_ground(pile.v, above);
    ASSERT_EQ(above.n, 2);
    EXPECT_EQ(above.node[0], 1);
    EXPECT_EQ(above.node[1], 2);
    std::vector<double> es(11, 7.0);
    py_close(pile.v, above, es.data());
    for (int k = 1; k <= 11; ++k) EXPECT_EQ(es[static_cast<std::size_t>(k - 1)], k <= 2 ? 0.0 : 7.0) << k;
    // The ground kept relative to node 1: 30 below it.
    EXPECT_EQ(pile_ground.ground_x(PASS_PILE), 30.0);
}

}  // namespace
}  // namespace pilecap::py
