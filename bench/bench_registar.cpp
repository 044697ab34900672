// The register of a 10,000-item project: one repaint of the 50 rows a view
// shows (every role a view asks of every cell), through the sort and filter
// model the window's table reads; and the project set into its document,
// every item checked and classified by the model that follows it.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/registar_model.hpp"
#include "postrojenje.hpp"
#include "projekat/dokument.hpp"

namespace {

using registar::BROJ_KOLONA;

constexpr int VIDLJIVIH = 50;

// What QStyledItemDelegate and the badge's delegate read to paint a cell.
constexpr int ULOGE[] = {Qt::DisplayRole,       Qt::DecorationRole,         Qt::FontRole,
                         Qt::TextAlignmentRole, Qt::ForegroundRole,         Qt::BackgroundRole,
                         Qt::CheckStateRole,    registar::ULOGA_BOJA_ZNACKE};

ped::projekat::Projekat postrojenje() {
    ped::projekat::Projekat p;
    p.stavke.reserve(bench::STAVKI);
    for (std::size_t i = 0; i < bench::STAVKI; ++i) p.stavke.push_back(bench::stavka(i));
    return p;
}

void BM_RegistarIscrtavanje50Redova(benchmark::State& state) {
    ped::projekat::ProjektniDokument dokument;
    registar::RegistarModel model(dokument);
    dokument.novi(postrojenje());
    registar::FilterRegistra filter;
    filter.setSourceModel(&model);
    // Sorted by category, scrolled to the middle of the project.
    filter.sort(static_cast<int>(registar::Kolona::kategorija), Qt::DescendingOrder);
    const int prvi = filter.rowCount() / 2;
    for (auto _ : state) {
        for (int r = prvi; r < prvi + VIDLJIVIH; ++r)
            for (int k = 0; k < BROJ_KOLONA; ++k) {
                const QModelIndex i = filter.index(r, k);
                for (int uloga : ULOGE) benchmark::DoNotOptimize(i.data(uloga));
            }
    }
    state.counters["celija"] = VIDLJIVIH * BROJ_KOLONA;
}
BENCHMARK(BM_RegistarIscrtavanje50Redova)->Unit(benchmark::kMicrosecond);

void BM_RegistarPostavljanjeProjekta(benchmark::State& state) {
    const ped::projekat::Projekat projekat = postrojenje();
    ped::projekat::ProjektniDokument dokument;
    registar::RegistarModel model(dokument);
    for (auto _ : state) {
        dokument.novi(projekat);
        if (model.rowCount() != static_cast<int>(bench::STAVKI)) state.SkipWithError("postavi");
    }
}
BENCHMARK(BM_RegistarPostavljanjeProjekta)->Unit(benchmark::kMillisecond);

}  // namespace
