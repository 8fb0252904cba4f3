// A stop request inside a case of several points: the case is not told
// completed unless its total-load point, the last one, ended before the stop.
#include "host/host_fixture.h"

namespace {

using namespace hosttest;
using runtest::RunFolder;

// The pushover deck of the tests with 24 pushover points, factors 0.05 to
// 1.2 of its lateral load, so that a stop asked for during its second point
// lands inside the case.
std::string long_pushover_deck() {
    std::string deck;
    int skip = 0;
    for (const std::string& l : text_lines(test_deck("soft_clay_pushover_2d.dat"))) {
        if (skip > 0) {
            --skip;
            continue;
        }
        if (l == "6") {  // the pushover factor count, then its six factors
            deck += "24\n";
            for (int k = 1; k <= 24; ++k) deck += std::to_string(0.05 * k) + "\n";
            skip = 6;
            continue;
        }
        deck += l + "\n";
    }
    return deck;
}

// Whether the status file holds a status line after the heading of the
// total-load point.
bool total_load_point_ended(const std::string& status) {
    const std::size_t at = status.find("ANALYSIS DUE TO TOTAL LOAD");
    if (at == std::string::npos) return false;
    const std::size_t next = status.find('\n', at);
    return next != std::string::npos && status.find_first_not_of(" \r\n", next) != std::string::npos;
}

TEST(HostStoppedCase, APushoverCaseStoppedAmongItsPointsIsNotCompleted) {
    RunFolder dir;
    write_file(dir.dir() / "push.dat", long_pushover_deck());
    Host host(dir.dir(), {"push.dat"});
    // Once the first point has ended (its status line written), the case has
    // a good status line and is still far from complete.
    ASSERT_TRUE(wait_for([&] { return contains(read_file(dir.dir() / "push.status"), "POINT :    2/  24"); }));
    // The stop request as a first Ctrl-C writes it, without a signal (whose
    // disposition the test would inherit).
    write_file(dir.dir() / "push.stop", "1\n");
    const HostResult r = host.wait();
    EXPECT_EQ(r.code, EXIT_STOPPED) << r.out << r.err;
    // Where the stop lands depends on the machine; what the host tells must
    // follow the status file either way.
    const std::string status = read_file(dir.dir() / "push.status");
    if (total_load_point_ended(status)) {
        EXPECT_TRUE(contains(r.out, "load case 1: completed\n")) << r.out;
    } else {
        EXPECT_TRUE(contains(r.out, "load case 1: stopped before it finished\n")) << r.out << status;
        EXPECT_TRUE(contains(r.out, "0 of 1 load case completed\n")) << r.out;
    }
}

}  // namespace
