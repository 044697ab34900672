// Drawing the Annex II diagrams: sampling, tracing and painting.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <string>

#include "ped_charts/dijagram.hpp"
#include "ped_charts/mreza.hpp"
#include "ped_charts/zone.hpp"
#include "proces.hpp"

namespace {

using namespace ped::charts;

void BM_uzorkovanje_mreze(benchmark::State& state) {
    const Opseg& o = opseg_osa(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(_mreza_kategorija(1, o.xmin, o.xmax, o.ymin, o.ymax));
}
BENCHMARK(BM_uzorkovanje_mreze)->Unit(benchmark::kMillisecond);

// The reference: the category evaluated at every one of the 490,000 samples.
void BM_uzorkovanje_svake_celije(benchmark::State& state) {
    const Opseg& o = opseg_osa(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(detail::mreza_po_celijama(1, o.xmin, o.xmax, o.ymin, o.ymax));
}
BENCHMARK(BM_uzorkovanje_svake_celije)->Unit(benchmark::kMillisecond);

void BM_trasiranje_zona(benchmark::State& state) {
    const int t = static_cast<int>(state.range(0));
    const MrezaKategorija& m = mreza_kesirana(t);
    for (auto _ : state) benchmark::DoNotOptimize(trasiraj_zone(t, m));
}
BENCHMARK(BM_trasiranje_zona)->DenseRange(1, 9)->Unit(benchmark::kMillisecond);

// One drawing of table 1 into a 720 x 560 image (the screen figure at 100 dpi).
void crtaj_tabelu_1() {
    Figura fig(EKRAN_SIRINA_IN, EKRAN_VISINA_IN, EKRAN_DPI);
    nacrtaj_dijagram(fig, 1, 10.0, 1000.0, ped::KAT_III);
    QImage slika = fig.slika(EKRAN_DPI);
    benchmark::DoNotOptimize(slika.bits());
}

void BM_crtanje_iz_kesa(benchmark::State& state) {
    crtaj_tabelu_1();
    for (auto _ : state) crtaj_tabelu_1();
}
BENCHMARK(BM_crtanje_iz_kesa)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// What the first drawing of table 1 costs: its sampling and tracing, which
// the caches keep afterwards, and a drawing.
void BM_prvo_crtanje_tabele_1(benchmark::State& state) {
    const Opseg& o = opseg_osa(1);
    crtaj_tabelu_1();
    for (auto _ : state) {
        const MrezaKategorija m = _mreza_kategorija(1, o.xmin, o.xmax, o.ymin, o.ymax);
        benchmark::DoNotOptimize(trasiraj_zone(1, m));
        crtaj_tabelu_1();
    }
}
BENCHMARK(BM_prvo_crtanje_tabele_1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_png_ekran_220dpi(benchmark::State& state) {
    Figura fig(EKRAN_SIRINA_IN, EKRAN_VISINA_IN, EKRAN_DPI);
    nacrtaj_dijagram(fig, 1, 10.0, 1000.0, ped::KAT_III);
    std::size_t velicina = 0;
    for (auto _ : state) velicina = static_cast<std::size_t>(png(fig.slika(220)).size());
    state.counters["KB"] = static_cast<double>(velicina) / 1024;
}
BENCHMARK(BM_png_ekran_220dpi)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The two halves of the 220-dpi PNG: rendering, and encoding the pixels.
// A figure is painted on a thread of Qt's pool: the CPU time of the drawings
// is the process's, every thread's.
void BM_slika_ekran_220dpi(benchmark::State& state) {
    Figura fig(EKRAN_SIRINA_IN, EKRAN_VISINA_IN, EKRAN_DPI);
    nacrtaj_dijagram(fig, 1, 10.0, 1000.0, ped::KAT_III);
    for (auto _ : state) benchmark::DoNotOptimize(fig.slika(220).bits());
}
BENCHMARK(BM_slika_ekran_220dpi)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_png_kodiranje_220dpi(benchmark::State& state) {
    Figura fig(EKRAN_SIRINA_IN, EKRAN_VISINA_IN, EKRAN_DPI);
    nacrtaj_dijagram(fig, 1, 10.0, 1000.0, ped::KAT_III);
    const QImage slika = fig.slika(220);
    for (auto _ : state) benchmark::DoNotOptimize(png(slika).size());
}
BENCHMARK(BM_png_kodiranje_220dpi)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_png_stampa_170dpi(benchmark::State& state) {
    Figura fig(STAMPA_SIRINA_IN, STAMPA_VISINA_IN, 170);
    std::size_t velicina = 0;
    for (auto _ : state) {
        nacrtaj_dijagram(fig, 1, 10.0, 1000.0, ped::KAT_III, {}, true);
        velicina = static_cast<std::size_t>(png(fig.slika(170)).size());
    }
    state.counters["KB"] = static_cast<double>(velicina) / 1024;
}
BENCHMARK(BM_png_stampa_170dpi)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A fresh `ovranik-cli dijagram` process writing table 1 as a PNG.
void proces_dijagram_png(benchmark::State& state, const char* dpi) {
    QTemporaryDir dir;
    const std::string izlaz = dir.filePath(QStringLiteral("t1.png")).toStdString();
    bench::proces(state, {"dijagram", "--tabela", "1", "--dpi", dpi, "--png", izlaz.c_str()});
}

void BM_proces_dijagram_png_100dpi(benchmark::State& state) { proces_dijagram_png(state, "100"); }
BENCHMARK(BM_proces_dijagram_png_100dpi)->Unit(benchmark::kMillisecond);

void BM_proces_dijagram_png_220dpi(benchmark::State& state) { proces_dijagram_png(state, "220"); }
BENCHMARK(BM_proces_dijagram_png_220dpi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The first drawing of table 1, its sampling and tracing included, measured
    // once; a drawing of table 6 before it loads the fonts and glyphs, which is
    // the process's cost, not the table's.
    {
        Figura prije(EKRAN_SIRINA_IN, EKRAN_VISINA_IN, EKRAN_DPI);
        nacrtaj_dijagram(prije, 6, 10.0, 100.0, ped::KAT_II);
        benchmark::DoNotOptimize(prije.slika(EKRAN_DPI).bits());
        const auto t0 = std::chrono::steady_clock::now();
        crtaj_tabelu_1();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
        std::printf("prvo crtanje tabele 1 (uzorkovanje i trasiranje): %.1f ms\n", ms);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
