// Throughput of the record writer against bare std::to_chars: one million
// doubles written with "1PE13.5", with the REALWR rule, and converted by
// std::to_chars alone (scientific, 6 significant digits; shortest form).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <vector>

#include "io/format_edit.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "layers.h"

namespace io = pilecap::io;

namespace {

constexpr int N_VALUES = 1000000;
constexpr int BENCH_UNIT = 90;

const std::vector<double>& values() {
    static const std::vector<double> v = [] {
        std::vector<double> r(N_VALUES);
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> e(-8.0, 8.0), m(1.0, 10.0);
        for (double& x : r) x = (rng() & 1 ? 1 : -1) * m(rng) * std::pow(10.0, std::floor(e(rng)));
        return r;
    }();
    return v;
}

void BM_ToCharsScientific(benchmark::State& state) {
    const auto& v = values();
    char buf[64];
    for (auto _ : state) {
        for (double x : v) {
            auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 5);
            benchmark::DoNotOptimize(r.ptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * N_VALUES);
}

void BM_ToCharsShortest(benchmark::State& state) {
    const auto& v = values();
    char buf[64];
    for (auto _ : state) {
        for (double x : v) {
            auto r = std::to_chars(buf, buf + sizeof buf, x);
            benchmark::DoNotOptimize(r.ptr);
        }
    }
    state.SetItemsProcessed(state.iterations() * N_VALUES);
}

// The edit routine alone, into a reused text.
void BM_Edit1PE13_5(benchmark::State& state) {
    const auto& v = values();
    std::string s;
    s.reserve(64);
    for (auto _ : state) {
        for (double x : v) {
            s.clear();
            io::edit_E(s, 13, 5, 0, 1, x);
            benchmark::DoNotOptimize(s.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * N_VALUES);
}

// Formatted unit writes: one record of eight values per write, as report
// lines are written, to a buffered unit.
void BM_Write1PE13_5(benchmark::State& state) {
    const auto& v = values();
    io::open_replace(BENCH_UNIT, "/dev/null", true);
    for (auto _ : state) {
        for (int i = 0; i + 8 <= N_VALUES; i += 8)
            io::write(BENCH_UNIT, "(1P8E13.5)", {v[i], v[i + 1], v[i + 2], v[i + 3], v[i + 4], v[i + 5], v[i + 6], v[i + 7]});
    }
    io::close(BENCH_UNIT);
    state.SetItemsProcessed(state.iterations() * N_VALUES);
}

// The same values through REALWR, eight to a line.
void BM_RealwrLines(benchmark::State& state) {
    const auto& v = values();
    io::open_replace(BENCH_UNIT, "/dev/null", true);
    for (auto _ : state) {
        for (int i = 0; i < N_VALUES; ++i) {
            pilecap::REALWR(BENCH_UNIT, 13, 5, v[i]);
            if (i % 8 == 7) pilecap::LINEENDWR(BENCH_UNIT);
        }
    }
    io::close(BENCH_UNIT);
    state.SetItemsProcessed(state.iterations() * N_VALUES);
}

}  // namespace

BENCHMARK(BM_ToCharsScientific)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToCharsShortest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Edit1PE13_5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Write1PE13_5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealwrLines)->Unit(benchmark::kMillisecond);
