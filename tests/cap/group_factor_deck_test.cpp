// Deck tests/decks/stiff_clay_weak_rock_3d.dat with its four piles moved to
// 3 diameters apart (a 3 ft square of 12 in piles), analysed with every
// group reduction option: each converges, the TABLE D factors of 1.0
// (option 2) give the cap displacement of no reduction, the computed factors
// soften the group, and the reports do not depend on the thread count.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "pile/pile_results.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// option: group reduction option; threads: the load case's thread count.
std::string deck(int option, int threads) {
    std::string s = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/stiff_clay_weak_rock_3d.dat");
    testsupport::replace_all(s, " 3.0 0.0 90.0", " 1.5 0.0 90.0");    // z = +-3 ft -> +-1.5 ft
    testsupport::replace_all(s, "0.0 3.0 ", "0.0 1.5 ");
    testsupport::replace_all(s, "0.0 -3.0 ", "0.0 -1.5 ");
    testsupport::replace_all(s, " -3.0 0.0 90.0", " -1.5 0.0 90.0");
    std::string control = "1 3 0 0 0 1 1 " + std::to_string(option) + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    if (option >= 3) control += "1.0 0.0\n";  // defined movement along +y
    testsupport::replace_all(s, "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n", control);
    return testsupport::with_threads(s, threads, 1);
}

struct Outcome {
    std::int32_t status = -1;
    double cap_y = 0.0;  // lateral cap displacement along y
    std::vector<std::string> results;
};

Outcome run(const std::string& text) {
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), text);
    Outcome r;
    r.status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    r.cap_y = cap_envelope.disp_max[1];
    r.results = runtest::records(folder.file(L_RESULTS_REPORT));
    std::erase_if(r.results, [](const std::string& s) {
        return s.find("Date:") != std::string::npos && s.find("Time:") != std::string::npos;
    });
    return r;
}

TEST(GroupFactorDeck, EveryOptionConvergesAndTheComputedFactorsSoftenTheGroup) {
    const Outcome none = run(deck(0, 1));
    ASSERT_EQ(none.status, 0);
    ASSERT_GT(none.cap_y, 0.0);
    const Outcome table_d = run(deck(2, 1));
    ASSERT_EQ(table_d.status, 0);
    EXPECT_NEAR(table_d.cap_y, none.cap_y, 1e-6 * none.cap_y + 1e-9);
    for (int option : {1, 3, 4}) {
        const Outcome r = run(deck(option, 1));
        ASSERT_EQ(r.status, 0) << option;
        if (option != 4) {
            EXPECT_GT(r.cap_y, none.cap_y * 1.001) << option;  // reduced resistance, larger movement
        } else {
            EXPECT_NEAR(r.cap_y, none.cap_y, 1e-6 * none.cap_y + 1e-9);  // TABLE D factors again
        }
    }
    const Outcome one = run(deck(1, 1));
    const Outcome eight = run(deck(1, 8));
    ASSERT_EQ(eight.status, 0);
    EXPECT_EQ(one.results, eight.results);
}

}  // namespace
}  // namespace pilecap
