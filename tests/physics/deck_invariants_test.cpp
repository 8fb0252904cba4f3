// Every whole-run deck of the suite, run once through the host, checked
// against every invariant of physics that applies to what it printed. The
// runs are kept under the build folder (physics_runs/<deck>) for reading
// when a check fails.
//
// A deck joins by being put in tests/decks, examples/ or
// tests/physics/decks. Its two title lines may declare more:
//   "3D TWIN OF name.dat"        the 2D deck name.dat is run beside it and
//                                the two must agree (twin_invariant.h);
//   "EVERY ANALYSIS COMPLETES"   or "ALL BUT CASE n COMPLETE": the outcomes
//                                the deck must reach (outcome_invariants.h).
//   "3D TURN OF name.dat"        the 3D deck name.dat, turned 90 degrees
//                                about x, is run beside it and the two must
//                                agree (twin_invariant.h);
//   "SI TWIN OF name.dat"        the English deck name.dat, of which this one
//                                is the exact conversion to SI, is run beside
//                                it and the two must agree (twin_invariant.h);
//   "LINEAR GROUP"               elastic piles in linear soil: one stiffness
//                                matrix at every estimation point.
// A fault known and mended elsewhere is marked in expected_faults.h.
//
// Each invariant prints one line per deck: CHECKED (with the largest
// departure found, as a fraction of its allowance), SKIPPED (with the
// reason it does not apply) or EXPECTED (a marked fault still there).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "physics/deck_table.h"
#include "physics/expected_faults.h"
#include "physics/curve_invariants.h"
#include "physics/invariants.h"
#include "physics/outcome_invariants.h"
#include "physics/printed_run.h"
#include "physics/twin_invariant.h"

namespace physics {
namespace {

struct Invariant {
    const char* name;
    std::function<Verdict(const PrintedRun&)> check;
};

const std::vector<Invariant>& invariants() {
    static const std::vector<Invariant> all = {
        {"equilibrium", equilibrium},
        {"stiffness_against_load", stiffness_against_load},
        {"symmetric_matrices", symmetric_matrices},
        {"linear_stiffness_unique", linear_stiffness_unique},
        {"reactions_on_curves", reactions_on_curves},
        {"reactions_on_user_curves", reactions_on_user_curves},
        {"loads_reached", loads_reached},
        {"completes_as_declared", completes_as_declared},
        {"targets_reached", targets_reached},
        {"outcomes_agree", outcomes_agree},
    };
    return all;
}

std::filesystem::path run_folder(const std::string& name) {
    return std::filesystem::path(PILECAP_BINARY_DIR) / "physics_runs" / name;
}

// Judges one verdict, with the expected faults of the table: a marked
// invariant that fails is noted, one that holds fails the test so that its
// mark is removed.
void judge(const std::string& deck, const char* name, const Verdict& v) {
    SCOPED_TRACE(name);
    const char* known = expected_fault(deck, name);
    std::string faults;
    for (const std::string& f : v.faults) faults += "\n  " + f;
    if (known != nullptr) {
        EXPECT_FALSE(v.faults.empty()) << deck << " now keeps " << name << ", marked as failing for \"" << known
                                       << "\": remove its mark from tests/physics/expected_faults.h";
        std::printf("[ EXPECTED ] %s, %s: %s (%zu faults)%s\n", deck.c_str(), name, known, v.faults.size(),
                    faults.c_str());
        return;
    }
    if (!v.skipped.empty()) {
        std::printf("[ SKIPPED  ] %s, %s: %s\n", deck.c_str(), name, v.skipped.c_str());
        return;
    }
    std::printf("[ CHECKED  ] %s, %s: %d points, worst %.3g of its allowance\n", deck.c_str(), name, v.checked,
                v.worst);
    EXPECT_TRUE(v.faults.empty()) << deck << " breaks " << name << ":" << faults;
}

void check_all(const std::string& deck, const PrintedRun& run) {
    for (const Invariant& inv : invariants()) judge(deck, inv.name, inv.check(run));
}

class Deck : public ::testing::TestWithParam<DeckSource> {};

TEST_P(Deck, KeepsEveryInvariantThatApplies) {
    const DeckSource& d = GetParam();
    const std::filesystem::path dir = run_folder(d.name);
    std::filesystem::remove_all(dir);
    const std::string text = deck_text(d, dir);
    ASSERT_FALSE(text.empty()) << "no deck text for " << d.name;
    const PrintedRun run = run_printed(d.name, text, dir);
    ASSERT_GE(run.exit_code, 0) << run.host_err;
    check_all(d.name, run);
    // The 2D deck this one declares itself the 3D twin of, the 3D deck it
    // declares itself the turn of, or the English deck it declares itself
    // the SI twin of, run beside it.
    const std::string twin = declared_twin(run), turn = declared_turn(run), units = declared_si_twin(run);
    const std::string other = !twin.empty() ? twin : !turn.empty() ? turn : units;
    if (other.empty()) return;
    for (const DeckSource& t : all_decks()) {
        if (t.name != other) continue;
        const PrintedRun first = run_printed(t.name, deck_text(t, dir / "twin"), dir / "twin");
        if (!twin.empty()) judge(d.name, "twins_agree", twins_agree(first, run));
        else if (!turn.empty()) judge(d.name, "turns_agree", turns_agree(first, run));
        else judge(d.name, "units_agree", units_agree(first, run));
        return;
    }
    ADD_FAILURE() << d.name << " declares a twin or turn " << other << " that no deck folder holds";
}

INSTANTIATE_TEST_SUITE_P(All, Deck, ::testing::ValuesIn(all_decks()),
                         [](const ::testing::TestParamInfo<DeckSource>& i) { return i.param.name; });

}  // namespace
}  // namespace physics
