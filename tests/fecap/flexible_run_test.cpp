// The flexible cap against the rigid cap, by whole runs: a plate a hundred
// times stiffer than concrete must move as a rigid cap. Each group is run
// twice through the entry function, once with the rigid cap (option 0) and
// once with the plate (option 1); each of its seven load cases (every load
// component alone, then all six together) is one row of the table. The
// rigid cap's displacement at the origin gives the expected field at every
// node of the plate: vertical ux - rz y + ry z (the plate's deflection is
// its negative), in-plane uz + rx y (plate x = group z) and uy - rx z, and
// the slopes dw/dx = -ry, dw/dy = rz; the pile-head forces of the final
// pass must be the rigid cap's, and the plate must cover the cap's plan.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fecap/plate_debug.h"
#include "io/file_units.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using Six = std::array<double, 6>;

struct PileAt {
    double y, z;          // ft
    double alpha, beta;   // degrees
    double x = 0.0;       // ft, depth of the head below the cap's origin
};

struct Group {
    std::string name;
    double L, W, t;  // ft
    std::vector<PileAt> piles;
};

// The seven load cases: Fx, Fy, Fz, Mx (torque), My, Mz alone, then all.
const Six LOADS = {2.0e5, 4.0e4, 4.0e4, 2.0e6, 4.0e6, 4.0e6};  // lb, lb-in
constexpr int N_CASES = 7;
constexpr double E_PLATE = 3.6e8;  // psi: a hundred times concrete

Six case_load(int c) {
    Six f{};
    for (int k = 0; k < 6; ++k)
        if (c == 7 || c == k + 1) f[static_cast<std::size_t>(k)] = LOADS[static_cast<std::size_t>(k)];
    return f;
}

std::string num(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

// An English deck of linear piles (elastic subgrade 100 pci, axial springs
// of 1e6 lb/in, torsional springs of 1e8 lb-in/rad, fixed heads).
std::string group_deck(const Group& g, int option, int ny, int nz) {
    std::string d = "LINEAR PILES UNDER A STIFF CAP\nFLEXIBLE AGAINST RIGID\n* CONTROL\n";
    d += "1 3 0 " + std::to_string(option) + " 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n* PILE CAP\n";
    d += num(g.L) + " " + num(g.W) + " " + num(g.t) + " 0.0 0.0 0\n";
    if (option > 0) d += "0.0 0.0 " + std::to_string(ny) + " " + std::to_string(nz) + " " + num(E_PLATE) + " 0.2\n";
    d += "* LOAD CASES\n" + std::to_string(N_CASES) + " 0 0 0 0\n";
    for (int c = 1; c <= N_CASES; ++c) {
        const Six f = case_load(c);
        d += std::to_string(c) + " 0 1 1 0 100 100\n1.0E-10 1.0E-8 1.0 0.1\nCASE " + std::to_string(c) + "\n";
        d += "0 0 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n25*1\n1\n";
        // Vertical force, Fy, Mz, Fz, My, Mx at the origin.
        d += num(f[0]) + " " + num(f[1]) + " " + num(f[5]) + " " + num(f[2]) + " " + num(f[4]) + " " + num(f[3]) +
             " 0.0 0.0 0.0\n0\n0\n0\n0\n";
    }
    d += "* LOAD COMBINATIONS\n0 0 0 0 0\n* DISTRIBUTED LOAD SETS\n0\n* SOIL MOVEMENT SETS\n0\n* PILE GROUPS\n";
    d += std::to_string(g.piles.size()) + "\n";
    for (const PileAt& p : g.piles)
        d += "2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n" + num(p.x) + " " + num(p.y) + " " + num(p.z) + " " +
             num(p.alpha) + " " + num(p.beta) + " 0.0 0.0\n";
    d += "* PILE PROPERTIES\n1\n1 1\n40 50.0 1\n0.0 50.0 1\n"
         "* CROSS SECTIONS\n1\n1 1 0 0\n'Elastic 12 in'\n12.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "11.2E6 20.0 300.0 300.0 0.0 1.0E10 0.0 0.0 29.0E6 0.0 37.7 0 0.0 0.0 0\n0 0 0.0 0 0 0\nNONE\n"
         "* SOIL LAYERS\n1\n1 12\n0.0 80.0\n2 9\n100.0 0.0 0.0 100.0 0.0 0.0 0.0 0.0 0.0\n"
         "100.0 0.0 0.0 100.0 0.0 0.0 0.0 0.0 0.0\n* GENERATED LOAD-SETTLEMENT\n0\n* GENERATED TORQUE-ROTATION\n0\n"
         "* USER AXIAL CURVES\n1\n1 3\n-1.0E7 -10.0\n0.0 0.0\n1.0E7 10.0\n"
         "* USER TORQUE-ROTATION CURVES\n1\n1 3\n-1.0E8 -1.0\n0.0 0.0\n1.0E8 1.0\n"
         "* MOMENT-CURVATURE SETS\n0\n* SECTION CURVES\n1\n1 0\n1 0\n* CHARACTERISTIC POINTS\n1\n1 0\n1 0\n";
    return d;
}

std::vector<double> numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (std::string w; in >> w;) v.push_back(std::stod(w));
    return v;
}

// The records that follow each occurrence of `label` in the results plot.
std::vector<std::vector<double>> after(const std::vector<std::string>& recs, const std::string& label) {
    std::vector<std::vector<double>> out;
    for (std::size_t k = 0; k + 1 < recs.size(); ++k)
        if (recs[k].find(label) != std::string::npos) out.push_back(numbers(recs[k + 1]));
    return out;
}

struct PlateNode {
    double y = 0, z = 0;  // in, group axes
    Six u{};              // plate axes: u, v, w, slopes dw/dx and dw/dy, drilling
};

struct Runs {
    std::int32_t rigid_status = -1, flexible_status = -1;
    std::vector<Six> cap;                            // rigid cap at the origin, per case
    std::vector<std::vector<double>> rigid_heads;   // per case and pile: 6 displacements, 6 forces
    std::vector<std::vector<double>> plate_heads;
    std::vector<std::vector<PlateNode>> plate;      // per case
    std::string plate_outcomes;
};

// The nodes of the generated deck and the final displacements of the listing.
std::vector<PlateNode> plate_nodes(const runtest::fs::path& dir, int c) {
    const std::string point = "deck.slab_case_" + std::to_string(c) + "_";
    const std::vector<std::string> deck = runtest::records(dir / (point + "model.dat"));
    std::vector<PlateNode> nodes;
    if (deck.size() < 3) return nodes;
    const std::vector<double> counts = numbers(deck[1]);
    const int npoin = static_cast<int>(counts[0]), nelem = static_cast<int>(counts[1]);
    nodes.resize(static_cast<std::size_t>(npoin));
    for (int n = 1; n <= npoin; ++n) {
        const std::vector<double> v = numbers(deck[static_cast<std::size_t>(2 + nelem + n)]);
        nodes[static_cast<std::size_t>(n - 1)].z = v[2];
        nodes[static_cast<std::size_t>(n - 1)].y = v[3];
    }
    const std::vector<std::string> listing = runtest::records(dir / (point + "listing.txt"));
    std::size_t at = 0;
    for (std::size_t k = 0; k < listing.size(); ++k)
        if (listing[k].find("DISPLACEMENTS") != std::string::npos) at = k;
    for (int n = 1; n <= npoin; ++n) {
        const std::vector<double> v = numbers(listing[at + 2 + static_cast<std::size_t>(n)]);
        for (std::size_t d = 0; d < 6; ++d) nodes[static_cast<std::size_t>(n - 1)].u[d] = v[d + 1];
    }
    return nodes;
}

std::vector<std::vector<double>> pile_heads(const runtest::RunFolder& f) {
    return after(runtest::records(f.file(L_RESULTS_PLOT)), "* PILE TOP DISP. AND REACT. GLOBAL");
}

Runs run_group(const Group& g, int ny, int nz) {
    Runs r;
    runtest::RunFolder folder;
    folder.write_names();
    fecap::set_plate_debug_path((folder.dir() / "fort.9").string());
    runtest::write_file(folder.file(L_INPUT_DATA), group_deck(g, 0, ny, nz));
    r.rigid_status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    for (const std::vector<double>& v : after(runtest::records(folder.file(L_RESULTS_PLOT)),
                                              "* DISPLACEMENT OF PILE CAP AT ORIGIN *"))
        r.cap.push_back(Six{v[0], v[1], v[2], v[3], v[4], v[5]});
    r.rigid_heads = pile_heads(folder);
    runtest::write_file(folder.file(L_INPUT_DATA), group_deck(g, 1, ny, nz));
    r.flexible_status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    fecap::close_plate_debug();
    r.plate_heads = pile_heads(folder);
    for (int c = 1; c <= N_CASES; ++c) r.plate.push_back(plate_nodes(folder.dir(), c));
    for (const std::string& s : runtest::records(folder.file(L_STATUS_FILE)))
        if (s.find("ANALYSIS") != std::string::npos && s.find("DUE TO") == std::string::npos) r.plate_outcomes += s + "\n";
    return r;
}

const std::vector<Group>& groups() {
    static const std::vector<Group> all = [] {
        std::vector<Group> g;
        g.push_back({"square", 8.0, 8.0, 2.0, {{3, 3, 0, 90}, {-3, 3, 0, 90}, {-3, -3, 0, 90}, {3, -3, 0, 90}}});
        g.push_back({"rectangle", 12.0, 6.0, 2.0,
                     {{4.5, 1.5, 0, 90}, {0, 1.5, 0, 90}, {-4.5, 1.5, 0, 90},
                      {-4.5, -1.5, 0, 90}, {0, -1.5, 0, 90}, {4.5, -1.5, 0, 90}}});
        // Battered outwards by 15 degrees from the vertical.
        g.push_back({"battered", 8.0, 8.0, 2.0,
                     {{3, 3, 45, 75}, {-3, 3, 135, 75}, {-3, -3, 225, 75}, {3, -3, 315, 75}}});
        // Heads a foot below the cap's origin (the plate's plane).
        g.push_back({"heads_below", 8.0, 8.0, 2.0,
                     {{3, 3, 0, 90, 1}, {-3, 3, 0, 90, 1}, {-3, -3, 0, 90, 1}, {3, -3, 0, 90, 1}}});
        return g;
    }();
    return all;
}

const Runs& runs_of(int group) {
    static std::map<int, Runs> done;
    auto it = done.find(group);
    if (it == done.end()) it = done.emplace(group, run_group(groups()[static_cast<std::size_t>(group)], 8, 8)).first;
    return it->second;
}

struct Row {
    int group;
    int load_case;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const Row& c, std::ostream* os) { *os << "group " << c.group << ", load case " << c.load_case; }

class FlexibleAgainstRigid : public ::testing::TestWithParam<Row> {};

// Within a few per cent of the field's largest value: translations and
// pile-head forces to 1 %; the slopes, where the plate's own bending between
// the piles shows first, to 3 %.
constexpr double TOL = 0.01;
constexpr double TOL_SLOPE = 0.03;

TEST_P(FlexibleAgainstRigid, PlateMovesAsTheRigidCap) {
    const Row row = GetParam();
    const Group& g = groups()[static_cast<std::size_t>(row.group)];
    const Runs& r = runs_of(row.group);
    ASSERT_EQ(r.rigid_status, 0);
    ASSERT_EQ(r.flexible_status, 0);
    ASSERT_EQ(r.cap.size(), static_cast<std::size_t>(N_CASES));
    const std::size_t c = static_cast<std::size_t>(row.load_case - 1);
    const Six u0 = r.cap[c];
    const std::vector<PlateNode>& nodes = r.plate[c];
    ASSERT_FALSE(nodes.empty());
    // The plate spans the cap's plan as read.
    double ymin = 1e30, ymax = -1e30, zmin = 1e30, zmax = -1e30;
    for (const PlateNode& n : nodes) {
        ymin = std::min(ymin, n.y), ymax = std::max(ymax, n.y);
        zmin = std::min(zmin, n.z), zmax = std::max(zmax, n.z);
    }
    EXPECT_DOUBLE_EQ(ymin, -g.L * 6.0);
    EXPECT_DOUBLE_EQ(ymax, g.L * 6.0);
    EXPECT_DOUBLE_EQ(zmin, -g.W * 6.0);
    EXPECT_DOUBLE_EQ(zmax, g.W * 6.0);
    // The rigid field in plate axes at every node, and its scales.
    auto rigid = [&](const PlateNode& n) {
        const double ux = u0[0] - u0[5] * n.y + u0[4] * n.z;
        return Six{u0[2] + u0[3] * n.y, u0[1] - u0[3] * n.z, -ux, -u0[4], u0[5], 0.0};
    };
    double scale_t = 0.0;
    for (const PlateNode& n : nodes)
        for (std::size_t d = 0; d < 3; ++d) scale_t = std::max(scale_t, std::fabs(rigid(n)[d]));
    // Slopes: the rigid rotation, or the translations over the plan when the
    // rigid cap does not rotate.
    const double scale_r = std::max({std::fabs(u0[4]), std::fabs(u0[5]), scale_t / (12.0 * std::min(g.L, g.W))});
    ASSERT_GT(scale_t, 0.0);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const Six e = rigid(nodes[k]);
        for (std::size_t d = 0; d < 5; ++d)
            EXPECT_NEAR(nodes[k].u[d], e[d], d < 3 ? TOL * scale_t : TOL_SLOPE * scale_r)
                << g.name << " case " << row.load_case << " node " << k + 1 << " (y, z) = (" << nodes[k].y << ", "
                << nodes[k].z << ") dof " << d + 1;
    }
    // The pile-head forces of the final pass.
    const std::size_t np = g.piles.size();
    ASSERT_EQ(r.rigid_heads.size(), N_CASES * np);
    ASSERT_EQ(r.plate_heads.size(), N_CASES * np);
    double fmax = 0.0, mmax = 0.0;
    for (std::size_t p = 0; p < np; ++p)
        for (std::size_t d = 0; d < 3; ++d) {
            fmax = std::max(fmax, std::fabs(r.rigid_heads[c * np + p][6 + d]));
            mmax = std::max(mmax, std::fabs(r.rigid_heads[c * np + p][9 + d]));
        }
    for (std::size_t p = 0; p < np; ++p)
        for (std::size_t d = 0; d < 6; ++d)
            EXPECT_NEAR(r.plate_heads[c * np + p][6 + d], r.rigid_heads[c * np + p][6 + d],
                        TOL * (d < 3 ? fmax : mmax + 12.0 * fmax))
                << g.name << " case " << row.load_case << " pile " << p + 1 << " force " << d + 1;
}

std::vector<Row> all_rows() {
    std::vector<Row> rows;
    for (int g = 0; g < static_cast<int>(groups().size()); ++g)
        for (int c = 1; c <= N_CASES; ++c) rows.push_back({g, c});
    return rows;
}

std::string row_name(const ::testing::TestParamInfo<Row>& i) {
    static const char* load[] = {"Fx", "Fy", "Fz", "Torque", "My", "Mz", "AllSix"};
    return groups()[static_cast<std::size_t>(i.param.group)].name + "_" + load[i.param.load_case - 1];
}

INSTANTIATE_TEST_SUITE_P(GroupsAndLoads, FlexibleAgainstRigid, ::testing::ValuesIn(all_rows()), row_name);

}  // namespace
}  // namespace pilecap
