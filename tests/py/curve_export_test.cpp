// Profile and p-y blocks of the curve-data file against files written by
// gfortran from the layouts and the soft clay curve worked by hand
// (tests/fortran/py_curve_data.f90): a free length (b = 0), a division of
// user curves that keeps the upper half, the tip node with the lower half
// only, the head diameter of a tapered pile, 33 and 9 point records, the 2D
// direction rows; the binary twin record by record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/case_control.h"
#include "model/node_tables.h"
#include "model/input_foundation.h"
#include "model/input_optional.h"
#include "model/input_records.h"
#include "model/soil_profile.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "profiles/soil_fixture.h"
#include "py/curve_pile_fixture.h"
#include "py/curve_print.h"
#include "py/py_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// One pile from x = 0 (ground at 120), 400 in, tapered 18 to 12 in; soft
// clay 120..220 and 280..400, user curves between.
void export_pile(int analysis_type, int divisions, int binary) {
    pytest::curve_pile(120.0, 220.0, 280.0, 0.0, 120.0);
    input_records.lists.run_control.analysis_type = analysis_type;
    input_records.lists.run_control.curve_export = 1;
    input_records.lists.run_control.curve_export_binary = binary;
    PropertySegment& s = derived_tables.tables.property_segments;
    s.area(1, 1) = {100.0, 100.0};
    s.iz(1, 1) = {5000.0, 5000.0};
    s.iy(1, 1) = {4000.0, 4000.0};
    s.gj(1, 1) = {2e9, 2e9};
    s.modulus(1, 1) = {29e6, 29e6};
    derived_tables.tables.pile_table.cor_y(1) = 36.0;
    derived_tables.tables.pile_table.cor_z(1) = -24.0;
    derived_tables.tables.pile_table.alpha(1) = 0.0;
    derived_tables.tables.pile_table.beta(1) = 3.141592653589793 / 2.0;
    derived_tables.tables.pile_table.slope(1) = 0.0;
    CurveExportOptions& o = input_records.lists.curve_export_options;
    o.n_depth_divisions = divisions;
    if (analysis_type == 2) {
        o.y_list = 1;
        o.n_export_y = 5;
        const double y[5] = {0.0, 0.1, 0.5, 1.0, 5.0};
        for (int j = 1; j <= 5; ++j) o.export_y(j) = y[j - 1];
    }
}

class CurveDataFile : public ::testing::Test {
protected:
    std::string path;
    void SetUp() override {
        path = std::filesystem::temp_directory_path() / ("curve_data_" + std::to_string(::getpid()) + ".txt");
    }
    void TearDown() override {
        std::filesystem::remove(path);
        testing::make_profile({});
    }
    void write_blocks(bool binary) {
        ASSERT_TRUE(binary ? io::open_binary_write(U_CURVE_DATA, path) : io::open_replace(U_CURVE_DATA, path));
        std::int32_t pile = 1, status = 0;
        PROFILEEXP(pile, status);
        PileJob stored;
        stored.py_print_mode = 1;
        stored.store_points = 1;
        PYCURVEEXP(stored, pile, status);
        EXPECT_EQ(status, 0);
        io::close(U_CURVE_DATA);
    }
    static std::string expected(const char* name) {
        return testing::read_file(std::string(PILECAP_TEST_DIR) + "/expected/py_curve_data_" + name + ".txt");
    }
};

TEST_F(CurveDataFile, ProfileAndPyBlocks3D) {
    export_pile(3, 4, 0);
    write_blocks(false);
    EXPECT_EQ(testing::read_file(path), expected("3d"));
}

TEST_F(CurveDataFile, ProfileAndPyBlocks2DWithADeflectionList) {
    export_pile(2, 2, 0);
    write_blocks(false);
    EXPECT_EQ(testing::read_file(path), expected("2d"));
}

// Data bytes of every record: block header 12, L 8, head 24, three rows of
// 24, per division 12 + 48; p-y block header 12, per node 12 + 12 and 20 per
// point (33 points at nodes 2 to 5).
TEST_F(CurveDataFile, BinaryRecordsOfTheSameItems) {
    export_pile(3, 4, 1);
    write_blocks(true);
    std::vector<std::size_t> want = {12, 8, 24, 24, 24, 24};
    for (int k = 1; k <= 4; ++k) want.insert(want.end(), {12, 48});
    want.push_back(12);
    for (int k = 1; k <= 5; ++k) {
        want.insert(want.end(), {12, 12});
        if (k >= 2) want.insert(want.end(), 33, 20);
    }
    ASSERT_TRUE(io::open_binary_read(U_CURVE_DATA, path));
    std::vector<std::size_t> got;
    std::vector<unsigned char> payload;
    std::vector<std::vector<unsigned char>> records;
    while (io::read_binary(U_CURVE_DATA, payload).ok()) {
        got.push_back(payload.size());
        records.push_back(payload);
    }
    io::close(U_CURVE_DATA);
    EXPECT_EQ(got, want);
    ASSERT_EQ(records.size(), want.size());
    // The direction row with cos(pi/2) and the p-y flags of node 3 (b, m, kind).
    double row[3];
    std::memcpy(row, records[3].data(), 24);
    EXPECT_EQ(row[0], 1.0);
    EXPECT_EQ(row[1], std::cos(3.141592653589793 / 2.0));
    std::int32_t flags[3];
    std::memcpy(flags, records[14 + 2 + 2 + 33 + 2].data(), 12);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 33);
    EXPECT_EQ(flags[2], 1);
}

// One soft clay layer from the ground (120) down, y-modifiers growing from 1
// at x = 0 to 3 at x = 400: the half curve above node 3 (middle 150, y x 1.75)
// ends before the one below (middle 250, y x 2.25), so the node takes the
// upper deflections and adds the lower forces interpolated there (python:
// point 9 at 1.8900000751018524 carries 26491.148789808845, point 17 at
// 15.12000060081482 carries 51937.32803492047).
TEST_F(CurveDataFile, HalvesOfDifferentDeflectionsMergeOnTheShorterOne) {
    export_pile(3, 4, 0);
    testing::PointValues v;
    v.unit_weight = 0.04;
    v.cohesion = 5.0;
    v.e50 = 0.02;
    derived_tables.tables.soil_layer_table.n_layers = 1;
    derived_tables.tables.soil_layer_table.bottom(1) = 400.0;
    derived_tables.tables.soil_layer_table.criterion(1) = 1;
    testing::set_point(2, 400.0, v);
    derived_tables.tables.soil_profile.n_points = derived_tables.tables.soil_profile.n_weight_points = 2;
    input_records.lists.run_control.depth_reduction_factors = 1;
    derived_tables.tables.pile_table.py_modifier_set(1) = 1;
    PyModifierSet& m = input_records.tables.py_modifier_sets(1);
    m.n_points = 2;
    m.depth(1) = 0.0;
    m.depth(2) = 400.0;
    m.p_factor(1) = m.p_factor(2) = 1.0;
    m.y_factor(1) = 1.0;
    m.y_factor(2) = 3.0;
    write_blocks(false);
    const std::string text = testing::read_file(path);
    const std::size_t at = text.find("         3  200.0000\r\n");
    ASSERT_NE(at, std::string::npos);
    std::istringstream in(text.substr(at));
    std::string line;
    std::getline(in, line);  // node
    std::getline(in, line);  // flags
    EXPECT_EQ(line, "         1        33         1\r");
    std::vector<std::vector<double>> points;
    for (int j = 1; j <= 33 && std::getline(in, line); ++j) {
        std::istringstream ls(line);
        std::vector<double> row(3);
        ls >> row[0] >> row[1] >> row[2];
        points.push_back(row);
    }
    ASSERT_EQ(points.size(), 33u);
    EXPECT_NEAR(points[24][1], 1.8900000751018524, 1e-7);
    EXPECT_NEAR(points[24][2], 26491.148789808845, 1e-3);
    EXPECT_NEAR(points[32][1], 15.12000060081482, 1e-6);
    EXPECT_NEAR(points[32][2], 51937.32803492047, 1e-3);
    EXPECT_NEAR(points[0][2], -51937.32803492047, 1e-3);  // odd about the middle point
    EXPECT_EQ(points[16][1], 0.0);
    EXPECT_EQ(points[16][2], 0.0);
}

}  // namespace
}  // namespace pilecap
