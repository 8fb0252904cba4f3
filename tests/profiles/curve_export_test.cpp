// Axial and torsional blocks of the curve-data file: node springs of a pile
// in one uniform clay worked by hand from the clay t-z curve, the tip node
// with its tip curve, nodes above the ground, and the unformatted twin.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "profiles/curve_export_axial.h"
#include "profiles/soil_fixture.h"
#include "profiles/tz_template_values.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "support/layers.h"

namespace pilecap {
namespace {

namespace fs = std::filesystem;

constexpr double PI_SPRINGS = 3.1415927410125732;
// Driven-pile clay t-z curve: movement (in) and t / tmax, held in single precision.
constexpr const double* ZC = pilecap::testing::DRIVE_CLAY_Z;
constexpr const double* TC = pilecap::testing::DRIVE_CLAY_T;

// A 400 in driven pile, 12 in wide, tip area 100 in2, head at depth `head`,
// ground at `head + stick_up`, in stiff clay (side friction 5 psi given,
// cohesion 10 psi, e50 0.005), exported in 4 divisions of 100 in.
void clay_pile(double head, double stick_up, int binary) {
    testing::PointValues v;
    v.unit_weight = 0.04;
    v.cohesion = 10.0;
    v.e50 = 0.005;
    v.side = 5.0;
    testing::make_profile({testing::LayerSpec{2, -100.0, 1200.0, v, v}});
    input_records.lists.run_control.curve_export_binary = binary;
    input_records.lists.curve_export_options.n_depth_divisions = 4;
    derived_tables.tables.property_sets.n_segments(1) = 1;
    derived_tables.tables.property_sets.n_increments(1) = 10;
    derived_tables.tables.property_sets.length(1) = 400.0;
    derived_tables.tables.property_sets.install_type(1) = 1;
    PropertySegment& s = derived_tables.tables.property_segments;
    s.bottom_x(1, 1) = 400.0;
    s.top_x(1, 1) = 0.0;
    s.top_x(1, 2) = 480.0;
    s.diameter(1, 1) = {12.0, 12.0};
    s.area(1, 1) = {100.0, 100.0};
    derived_tables.tables.pile_table.property_set(1) = 1;
    derived_tables.tables.pile_table.cor_x(1) = derived_tables.tables.pile_table.head_depth(1) = head;
    derived_tables.tables.pile_table.stick_up(1) = stick_up;
}

struct Records {
    std::vector<std::vector<double>> rows;  // numbers of every record
};

Records read_text(const fs::path& p) {
    Records r;
    std::istringstream in(testing::read_file(p.string()));
    std::string line;
    while (std::getline(in, line)) {
        EXPECT_TRUE(!line.empty() && line.back() == '\r');
        std::istringstream ls(line);
        std::vector<double> row;
        double x;
        while (ls >> x) row.push_back(x);
        r.rows.push_back(row);
    }
    return r;
}

class CurveExport : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = fs::temp_directory_path() / ("pilecap-export-" + std::to_string(getpid()) + ".dat");
    }
    void TearDown() override { fs::remove(path_); }
    Records run(bool torsion, int binary, double head = 0.0, double stick_up = 0.0) {
        clay_pile(head, stick_up, binary);
        EXPECT_TRUE(binary ? io::open_binary_write(U_CURVE_DATA, path_.string())
                           : io::open_replace(U_CURVE_DATA, path_.string()));
        std::int32_t status = ST_OK;
        if (torsion) TRCURVEEXP(1, status);
        else LSCURVEEXP(1, status);
        EXPECT_EQ(status, ST_OK);
        io::close(U_CURVE_DATA);
        if (!binary) return read_text(path_);
        // Unformatted records in block order: the header and the counts hold
        // integers, a node an integer and a real, a point an integer and two reals.
        Records r;
        EXPECT_TRUE(io::open_binary_read(U_CURVE_DATA, path_.string()));
        std::vector<unsigned char> payload;
        int points_left = 0;
        bool next_is_node = false;
        for (int n = 0; io::read_binary(U_CURVE_DATA, payload).ok(); ++n) {
            const bool integers = n == 0 || (!next_is_node && points_left == 0);
            std::vector<double> row;
            std::int32_t v;
            std::memcpy(&v, &payload[0], 4);
            row.push_back(v);
            if (integers) {
                for (std::size_t b = 4; b < payload.size(); b += 4) {
                    std::memcpy(&v, &payload[b], 4);
                    row.push_back(v);
                }
                if (n > 0) points_left = 19 * static_cast<int>(row[0]);
                next_is_node = n == 0 || points_left == 0;
            } else {
                for (std::size_t b = 4; b < payload.size(); b += 8) {
                    double x;
                    std::memcpy(&x, &payload[b], 8);
                    row.push_back(x);
                }
                if (next_is_node) next_is_node = false;
                else if (--points_left == 0) next_is_node = true;
            }
            r.rows.push_back(row);
        }
        io::close(U_CURVE_DATA);
        return r;
    }
    fs::path path_;
};

// Head, middle and tip nodes of the axial block against the hand-worked half
// springs t x pi D h / 2 (8 significant digits printed).
TEST_F(CurveExport, AxialSpringsOfAUniformClay) {
    const Records r = run(false, 0);
    const double half = 5.0 * PI_SPRINGS * 12.0 * 100.0 * 0.5;
    ASSERT_EQ(r.rows.size(), 1u + 5u * 21u);
    EXPECT_EQ(r.rows[0], (std::vector<double>{1, 5, 2}));
    // Tip curve: 9 c A = 9000 lb, w_max = 8 x 12 x 0.005 = 0.48 in, Q = kc sqrt(w).
    const double qult = 9000.0, kc = 0.5 * qult / std::sqrt(2.0 * 12.0 * 0.005);
    auto tip = [&](double w) {
        if (w >= 0.48) return w >= 4.8 ? qult : qult;  // Q(9) = Q(10) = Qult from 0.48 in on
        const double step = 0.06;  // points every 0.06 in up to 0.42 in, then 0.48
        const int j = static_cast<int>(std::floor(w / step));
        const double w0 = j * step, w1 = (j + 1) * step;
        const double q0 = kc * std::sqrt(w0), q1 = j + 1 >= 8 ? qult : kc * std::sqrt(w1);
        return q0 + (w - w0) * (q1 - q0) / (w1 - w0);
    };
    for (int k = 1; k <= 5; ++k) {
        const std::size_t at = 1 + (k - 1) * 21;
        EXPECT_EQ(r.rows[at][0], k);
        EXPECT_NEAR(r.rows[at][1], (k - 1) * 100.0, 1e-4);
        EXPECT_EQ(r.rows[at + 1], (std::vector<double>{1, 19}));
        const double factor = (k == 1 || k == 5) ? 1.0 : 2.0;  // one or two half divisions
        for (int j = 1; j <= 19; ++j) {
            const std::vector<double>& p = r.rows[at + 1 + j];
            ASSERT_EQ(p.size(), 3u);
            EXPECT_EQ(p[0], j);
            const int m = j <= 9 ? 10 - j : j - 10;  // 0-based curve point
            const double sign = j <= 9 ? -1.0 : 1.0;
            double force = sign * factor * half * TC[m];
            if (k == 5 && j >= 10) force += tip(ZC[m]);
            EXPECT_NEAR(p[1], sign * ZC[m], 5e-8 * ZC[m]);  // 8 significant digits printed
            EXPECT_NEAR(p[2], force, 1e-7 * std::fabs(force) + 1e-12) << k << " " << j;
        }
    }
}

// The unformatted block holds the same records with the full values.
TEST_F(CurveExport, UnformattedBlockMatchesTheText) {
    const Records text = run(false, 0);
    const Records bin = run(false, 1);
    ASSERT_EQ(text.rows.size(), bin.rows.size());
    for (std::size_t k = 0; k < text.rows.size(); ++k) {
        ASSERT_EQ(text.rows[k].size(), bin.rows[k].size()) << k;
        for (std::size_t j = 0; j < text.rows[k].size(); ++j)
            EXPECT_NEAR(bin.rows[k][j], text.rows[k][j], 1e-7 * std::fabs(text.rows[k][j]) + 1e-4) << k;
    }
}

// Torsion: twist z / r and torque t pi D h r / 2 per half division; the tip
// node repeats the last half spring; a head 150 in above the ground leaves
// the first node (middle at -100) and the second (middle at 0) out of the soil.
TEST_F(CurveExport, TorsionSpringsAndNodesAboveTheGround) {
    const Records r = run(true, 0, -150.0, 150.0);
    ASSERT_EQ(r.rows[0], (std::vector<double>{1, 5, 3}));
    EXPECT_EQ(r.rows[2], (std::vector<double>{0, 0}));   // node 1
    EXPECT_EQ(r.rows[4], (std::vector<double>{0, 0}));   // node 2
    EXPECT_EQ(r.rows[6], (std::vector<double>{1, 19}));  // node 3: one half division
    const double half = 5.0 * PI_SPRINGS * 12.0 * 100.0 * 6.0 / 2.0;
    for (std::size_t node_at : {std::size_t{5}, std::size_t{5 + 21}, std::size_t{5 + 42}}) {
        const int k = static_cast<int>(r.rows[node_at][0]);
        const double factor = k == 4 ? 2.0 : 1.0;
        for (int j = 1; j <= 19; ++j) {
            const std::vector<double>& p = r.rows[node_at + 1 + j];
            const int m = j <= 9 ? 10 - j : j - 10;
            const double sign = j <= 9 ? -1.0 : 1.0;
            EXPECT_NEAR(p[1], sign * ZC[m] / 6.0, 5e-8 * ZC[m]);
            EXPECT_NEAR(p[2], sign * factor * half * TC[m], 1e-7 * half) << k << " " << j;
        }
    }
}

}  // namespace
}  // namespace pilecap
