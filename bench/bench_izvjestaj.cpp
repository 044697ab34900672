// One complete report of a category III vessel, the diagram included.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "izvjestaj.hpp"

namespace {

void BM_izvjestaj_kategorija_III(benchmark::State& state) {
    ped::UlazniPodaci u;
    u.vrsta_opreme = "posuda";
    u.faza_fluida = "gas";
    u.grupa_fluida = 2;
    u.ps = 25;
    u.v = 100;
    u.ts = 20;
    u.naziv_opreme = "Rezervoar komprimovanog vazduha";
    u.oznaka_projekta = "P-2026-014";
    const ped::Rezultat r = ped::klasifikuj(u);
    QTemporaryDir dir;
    const QString putanja = QDir(dir.path()).filePath(QStringLiteral("izvjestaj.pdf"));
    ped::izvjestaj::napravi_izvjestaj(putanja, u, r);  // fonts, logo and grid once
    for (auto _ : state) ped::izvjestaj::napravi_izvjestaj(putanja, u, r);
    state.counters["KB"] = static_cast<double>(QFileInfo(putanja).size()) / 1024;
}
BENCHMARK(BM_izvjestaj_kategorija_III)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
