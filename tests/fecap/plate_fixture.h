// Shared helpers of the plate model tests: a scratch folder with the plate
// program's listing and log open, a capture of the standard-error sink,
// models built in memory and the dense algebra the oracles use.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fecap/plate_model.h"
#include "fecap/plate_output.h"
#include "io/record_io.h"
#include "model/run_status_state.h"
#include "support/layers.h"
#include "support/test_files.h"

namespace pilecap::test {

inline std::string captured_stderr;
inline void capture_sink(std::string_view text) {
    captured_stderr += text;
    captured_stderr += '\n';
}

// Text with every CR LF turned into LF.
inline std::string lf(std::string s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out += s[i];
    return out;
}

class PlateFiles : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pilecap_fecap_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(io::open_replace(U_PLATE_LISTING, (dir / "listing.txt").string()));
        ASSERT_TRUE(io::open_replace(U_PLATE_LOG, (dir / "log.txt").string()));
        captured_stderr.clear();
        previous_sink = set_plate_error_sink(&capture_sink);
        run_status_state.status_details.clear();
    }
    void TearDown() override {
        io::close(U_PLATE_LISTING);
        io::close(U_PLATE_LOG);
        io::close(U_PLATE_DECK);
        set_plate_error_sink(previous_sink);
        std::filesystem::remove_all(dir);
    }
    // Flushes and returns the listing (LF line ends).
    std::string listing() {
        io::flush(U_PLATE_LISTING);
        (void)io::write_failures();  // waits for records handed to the writer
        return lf(testsupport::read_file(dir / "listing.txt"));
    }
    std::string log() {
        io::flush(U_PLATE_LOG);
        (void)io::write_failures();  // waits for records handed to the writer
        return lf(testsupport::read_file(dir / "log.txt"));
    }
    // Writes the deck text and opens it for reading on the deck unit.
    void open_deck(const std::string& text) {
        const auto p = dir / "deck.dat";
        std::ofstream(p, std::ios::binary) << text;
        ASSERT_TRUE(io::open_read(U_PLATE_DECK, p.string()));
    }

private:
    PlateErrorSink previous_sink = nullptr;
};

// A model with the counts given, fixed counts set and tables sized.
inline PlateModel sized_model(std::int32_t npoin, std::int32_t nelem, std::int32_t nnode, std::int32_t ngaus = 2) {
    PlateModel m;
    m.NPOIN = npoin;
    m.NELEM = nelem;
    m.NMATS = 1;
    m.NNODE = nnode;
    m.NGAUS = ngaus;
    set_fixed_counts(m);
    size_plate_tables(m);
    return m;
}

// A rectangular mesh of nx by ny eight-node elements over [x0, x0 + a] x
// [y0, y0 + b] in the plate's plane, corners counter-clockwise, with node
// numbers row by row (full rows of 2 nx + 1 nodes, mid rows of nx + 1), one
// material (E, nu, t).
inline PlateModel rect_mesh(int nx, int ny, double a, double b, double E = 1000.0, double nu = 0.25,
                            double t = 0.1, double x0 = 0.0, double y0 = 0.0) {
    const int full = 2 * nx + 1, mid = nx + 1, band = full + mid;
    const int npoin = full * (ny + 1) + mid * ny;
    PlateModel m = sized_model(npoin, nx * ny, 8);
    const double hx = a / nx, hy = b / ny;
    for (int j = 0; j <= 2 * ny; ++j) {
        const int base = (j / 2) * band + (j % 2 == 1 ? full : 0);
        const int count = j % 2 == 0 ? full : mid;
        for (int p = 0; p < count; ++p) {
            const int n = base + p + 1;
            m.node_coords(1, n) = x0 + (j % 2 == 0 ? p * hx / 2 : p * hx);
            m.node_coords(2, n) = y0 + j * hy / 2;
            m.node_labels(n) = n;
        }
    }
    for (int J = 1; J <= ny; ++J)
        for (int I = 1; I <= nx; ++I) {
            const int e = (J - 1) * nx + I;
            const int B = (J - 1) * band;
            const int a1 = B + 2 * I - 1, top = B + band + 2 * I - 1, c = B + full + I;
            const int nodes[8] = {a1, a1 + 2, top + 2, top, a1 + 1, c + 1, top + 1, c};
            for (int i = 1; i <= 8; ++i) m.element_nodes(i, e) = nodes[i - 1];
            m.element_material(e) = 1;
            m.element_labels(e) = e;
        }
    m.material_props(1, 1) = E;
    m.material_props(2, 1) = nu;
    m.material_props(3, 1) = t;
    return m;
}

// Solves the dense system A x = b (n x n, row by row) by Gaussian
// elimination with partial pivoting, in long double.
inline std::vector<double> dense_solve(std::vector<double> A, std::vector<double> b) {
    const std::size_t n = b.size();
    std::vector<long double> a(A.begin(), A.end()), r(b.begin(), b.end());
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(a[i * n + k]) > std::fabs(a[p * n + k])) p = i;
        for (std::size_t j = 0; j < n; ++j) std::swap(a[k * n + j], a[p * n + j]);
        std::swap(r[k], r[p]);
        for (std::size_t i = k + 1; i < n; ++i) {
            const long double f = a[i * n + k] / a[k * n + k];
            for (std::size_t j = k; j < n; ++j) a[i * n + j] -= f * a[k * n + j];
            r[i] -= f * r[k];
        }
    }
    std::vector<double> x(n);
    for (std::size_t i = n; i-- > 0;) {
        long double s = r[i];
        for (std::size_t j = i + 1; j < n; ++j) s -= a[i * n + j] * static_cast<long double>(x[j]);
        x[i] = static_cast<double>(s / a[i * n + i]);
    }
    return x;
}

}  // namespace pilecap::test
