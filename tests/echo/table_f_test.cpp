// TABLE F byte for byte: decks read through the input reader, the pile and
// property tables built by the echo, then the soil table. The expected texts
// tests/expected/tablef_*.txt are worked from the layouts and rules by
// tests/echo/tablef_expected.py, independently of the engine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <numbers>

#include "model/cap_member.h"
#include "echo/echo_tables.h"
#include "model/pile_table.h"
#include "model/soil_profile.h"
#include "model/input_records.h"
#include "model/run_status_state.h"
#include "profiles/soil_fixture.h"
#include "io/file_units.h"
#include "input/input_reader.h"
#include "io/record_io.h"
#include "run/stages.h"
#include "support/layers.h"

namespace pilecap {
namespace {

namespace fs = std::filesystem;

class TableF : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("soil_tablef_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        io::close_all();
        fs::remove_all(dir);
    }

    // Reads the deck and builds the pile table and the property sets.
    void read_deck(const std::string& name) {
        reset_tables();
        const std::string deck = (fs::path(PILECAP_TEST_DIR) / "decks" / name).string();
        file_names.name[L_INPUT_DATA - 5] = deck;
        file_names.name[L_CURVE_DATA - 5] = (dir / "curves").string();
        ASSERT_TRUE(io::open_read(U_INPUT_DATA, deck));
        ASSERT_TRUE(io::open_replace(U_RUNTIME_LOG, (dir / "log").string()));
        ASSERT_TRUE(io::open_replace(U_ECHO_REPORT, (dir / "echo_head").string()));
        std::int32_t status = 0;
        INPUTREAD(status);
        ASSERT_EQ(status, 0) << (status_details.empty() ? std::string() : status_details.back());
        INPUTCONV(status);
        ASSERT_EQ(status, 0);
        DERIVEDTABLES(status);
        ASSERT_EQ(status, 0);
        TABLED();
        TABLEE(status);
        ASSERT_EQ(status, 0);
        io::close(U_ECHO_REPORT);
    }

    std::string table_f(std::int32_t expected_status = 0) {
        const std::string out = (dir / "table_f").string();
        EXPECT_TRUE(io::open_replace(U_ECHO_REPORT, out));
        std::int32_t status = 0;
        TABLEF(status);
        EXPECT_EQ(status, expected_status);
        io::close_all();
        return testing::read_file(out);
    }

    static std::string expected(const std::string& name) {
        return testing::read_file((fs::path(PILECAP_TEST_DIR) / "expected" / name).string());
    }
};

TEST_F(TableF, EveryCriterionValueLineAndMarkPattern) {
    read_deck("tablef_mixed.dat");
    const std::string text = table_f();
    EXPECT_FALSE(expected("tablef_mixed.txt").empty());
    EXPECT_EQ(text, expected("tablef_mixed.txt"));
}

TEST_F(TableF, DrilledShaftsOnlyMarkTheDrilledEstimates) {
    read_deck("tablef_drilled.dat");
    EXPECT_EQ(table_f(), expected("tablef_drilled.txt"));
}

TEST_F(TableF, UserLoadSettlementCurvesPrintTheStoredValues) {
    read_deck("tablef_drilled.dat");
    derived_tables.tables.pile_table.ls_curve(1) = 1;  // the pile takes a curve of the input: nothing is estimated
    EXPECT_EQ(table_f(), expected("tablef_user_curves.txt"));
}

TEST_F(TableF, ProfileColumnsKeptByCriterion) {
    read_deck("tablef_mixed.dat");
    table_f();
    const SoilProfile& s = soil_profile;
    ASSERT_EQ(soil_layer_table.n_layers, 14);
    EXPECT_EQ(s.n_points, 28);
    EXPECT_EQ(s.n_weight_points, 28);
    // layer 2, a sand: friction angle in radians, no cohesion or e50
    EXPECT_EQ(s.friction_angle(3), 30.0 * std::numbers::pi / 180.0);
    EXPECT_EQ(s.cohesion(3), 0.0);
    // layer 10, a vuggy limestone: the fixed e50 whatever the input
    EXPECT_EQ(s.e50(19), 0.0005000000237487257);
    EXPECT_EQ(s.e50(20), 0.0005000000237487257);
    // a shared boundary keeps both points at one depth
    EXPECT_EQ(s.depth(2), 3.0);
    EXPECT_EQ(s.depth(3), 3.0);
    EXPECT_EQ(s.weight_depth(4), 6.0);
    // the embedded cap member's ground line: ground surface less its head
    EXPECT_EQ(pile_table.stick_up(n_piles + 1), 0.0 - cap_member.cap_member_head);
}

TEST_F(TableF, NoSoilLayers) {
    read_deck("minimal.dat");
    EXPECT_EQ(table_f(), "\r\n\r\n\r\n     * TABLE F *   SOIL DATA\r\n\r\n       NO SOIL LAYERS DEFINED\r\n");
}

}  // namespace
}  // namespace pilecap
