// The core's hot paths: sampling a table's plane for its diagram, and one
// classification.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "ped_logic/ped_logic.hpp"

namespace {

// Times the classification core alone, first as a table lookup over a grid and then as whole
// classifications of fixed inputs. This helper supplies the grid's axes, spaced evenly in the
// logarithm; both bounds must be positive and n at least 2, since the step divides by n - 1. From
// 0.1 to 10000 with 700 points the exponent goes from -1 to 4 in steps of 5/699.
std::vector<double> logaritamski(double od, double do_, int n) {
    std::vector<double> v(static_cast<std::size_t>(n));
    const double a = std::log10(od), b = std::log10(do_);
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = std::pow(10.0, a + i * (b - a) / (n - 1));
    return v;
}

// 700 x 700 samples of one table, as a diagram takes them.
void BM_uzorkovanje_tabele(benchmark::State& state) {
    const int tabela = static_cast<int>(state.range(0));
    // Tables 6 to 9 are sampled from 1 to 2000, tables 1 to 5 from 0.1 to 10000.
    const auto dim = logaritamski(tabela >= 6 ? 1 : 0.1, tabela >= 6 ? 2000 : 10000, 700);
    const auto ps = logaritamski(0.1, 10000, 700);
    std::vector<unsigned char> z(700 * 700);
    for (auto _ : state) {
        std::size_t k = 0;
        for (double p : ps)
            for (double d : dim)
                z[k++] = static_cast<unsigned char>(
                    ped::indeks(ped::kategorija_po_tabeli(tabela, p, d)));
        benchmark::DoNotOptimize(z.data());
        // Together with DoNotOptimize on the buffer, this makes the compiler carry out the writes
        // to z in every iteration.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_uzorkovanje_tabele)
    ->DenseRange(1, 9)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_klasifikuj(benchmark::State& state) {
    ped::UlazniPodaci u;
    u.vrsta_opreme = "cjevovod";
    u.ps = 30;
    u.dn = 150;
    u.ts = 400;
    for (auto _ : state) benchmark::DoNotOptimize(ped::klasifikuj(u));
}
BENCHMARK(BM_klasifikuj);

void BM_klasifikuj_oba_osnova(benchmark::State& state) {
    ped::UlazniPodaci u;
    u.vrsta_opreme = "pribor_pod_pritiskom";
    u.osnov_pribora = "OBA";
    u.ps = 10;
    u.v = 2;
    u.dn = 50;
    for (auto _ : state) benchmark::DoNotOptimize(ped::klasifikuj(u));
}
BENCHMARK(BM_klasifikuj_oba_osnova);

}  // namespace
