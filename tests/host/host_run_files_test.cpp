// The files a run of pilecap-run meets in its output folder: devices in a
// report's place.
#include "host/host_fixture.h"

namespace {

using namespace hosttest;
using runtest::RunFolder;

std::string example_deck() { return read_file(fs::path(PILECAP_TEST_DIR) / ".." / "examples" / "example.dat"); }

// A file the host reads after the engine, as a link to a device that never
// ends (/dev/zero) or that refuses every write (/dev/full): the host reads
// no device, so it ends.
struct DeviceCase {
    const char* suffix;
    const char* device;
};

class HostDeviceReport : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(HostDeviceReport, TheHostEndsWithoutReadingTheDevice) {
    const DeviceCase c = GetParam();
    RunFolder dir;
    write_file(dir.dir() / "ex.dat", example_deck());
    fs::create_symlink(c.device, dir.dir() / (std::string("ex") + c.suffix));
    Host host(dir.dir(), {"ex.dat"});
    // The run takes well under a second; a host that reads the device never
    // ends, and its memory grows all the while.
    ASSERT_TRUE(host.ends_within(std::chrono::seconds(300))) << c.suffix << " -> " << c.device;
    const HostResult r = host.wait();
    ASSERT_GE(r.code, 0) << r.err;
    // A report the engine cannot write ends the run with the status of a
    // failed write; the progress file is only a protocol file, whose loss
    // leaves the run whole.
    const bool full = std::string(c.device) == "/dev/full";
    const bool report = std::string(c.suffix) != ".progress";
    if (full && report) EXPECT_EQ(r.code, 41) << r.out << r.err;
    if (!full || !report) EXPECT_NE(r.code, 41) << r.out << r.err;
    // The link is left as it was.
    EXPECT_TRUE(fs::is_symlink(dir.dir() / (std::string("ex") + c.suffix)));
}

INSTANTIATE_TEST_SUITE_P(Devices, HostDeviceReport,
                         ::testing::Values(DeviceCase{".status", "/dev/zero"}, DeviceCase{".status", "/dev/full"},
                                           DeviceCase{".log", "/dev/zero"}, DeviceCase{".log", "/dev/full"},
                                           DeviceCase{".echo", "/dev/zero"}, DeviceCase{".echo", "/dev/full"},
                                           DeviceCase{".progress", "/dev/zero"},
                                           DeviceCase{".progress", "/dev/full"}),
                         [](const auto& info) {
                             std::string n = std::string(info.param.suffix + 1) + "_" +
                                             (std::string(info.param.device) == "/dev/zero" ? "zero" : "full");
                             return n;
                         });

}  // namespace
