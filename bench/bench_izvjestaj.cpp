// One complete report of a category III vessel, the diagram included, and
// the assembly report of a 10,000-item plant list.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ped_report/izvjestaj.hpp"
#include "ped_report/izvjestaj_sklopa.hpp"
#include "proces.hpp"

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
// The diagram is painted on a thread of Qt's pool: the process's CPU time counts it.
BENCHMARK(BM_izvjestaj_kategorija_III)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The same kind of report as a fresh `ovranik-cli izvjestaj --pdf` process,
// from a one-row list (a category II vessel), start to exit.
void BM_proces_izvjestaj_pdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString lista = QDir(dir.path()).filePath(QStringLiteral("lista.csv"));
    QFile f(lista);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write("vrsta_opreme;faza_fluida;grupa_fluida;ps;v;naziv_opreme;oznaka_projekta\n"
                "posuda;gas;2;10;100;Posuda za zrak;V-101\n") < 0) {
        state.SkipWithError("lista se ne može napisati");
        return;
    }
    f.close();
    const std::string ulaz = lista.toStdString();
    const std::string izlaz = QDir(dir.path()).filePath(QStringLiteral("r.pdf")).toStdString();
    bench::proces(state, {"izvjestaj", "--pdf", izlaz.c_str(), ulaz.c_str()});
}
BENCHMARK(BM_proces_izvjestaj_pdf)->Unit(benchmark::kMillisecond);

// Vessels of every category, one in fifty failing its checks, fed item by
// item as a list is read. "MB" is the process's peak resident size, which
// the register's rows must not push up with the number of items.
void izvjestaj_sklopa(benchmark::State& state, std::size_t stavki) {
    auto stavka = [](std::size_t i) {
        ped::izvjestaj::StavkaRegistra s;
        s.red = i;
        s.oznaka_projekta = "V-" + std::to_string(i);
        s.naziv_opreme = "Rezervoar komprimovanog vazduha " + std::to_string(i);
        s.vrsta_opreme = "posuda";
        if (i % 50 == 0) {
            s.greske = {"PS — najveći dozvoljeni pritisak — vrijednost nije unesena (kolona ps)."};
        } else {
            ped::UlazniPodaci u;
            u.vrsta_opreme = "posuda";
            u.ps = static_cast<double>(i % 400) + 1;
            u.v = 100;
            s.rezultat = ped::klasifikuj(u);
            s.ulaz = std::move(u);
        }
        return s;
    };
    QByteArray pdf;
    for (auto _ : state) {
        ped::izvjestaj::IzvjestajSklopa sklop("Postrojenje P-2026");
        for (std::size_t i = 1; i <= stavki; ++i) sklop.dodaj(stavka(i));
        pdf = sklop.pdf();
    }
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    state.counters["KB"] = static_cast<double>(pdf.size()) / 1024;
    state.counters["MB"] = static_cast<double>(r.ru_maxrss) / 1024;
}

void BM_izvjestaj_sklopa_10000(benchmark::State& state) { izvjestaj_sklopa(state, 10000); }
BENCHMARK(BM_izvjestaj_sklopa_10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same of 1,000 items, small enough to count its instructions under
// callgrind, which a loaded machine does not disturb as it does CPU time.
void BM_izvjestaj_sklopa_1000(benchmark::State& state) { izvjestaj_sklopa(state, 1000); }
BENCHMARK(BM_izvjestaj_sklopa_1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
