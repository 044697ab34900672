// The register of a 10,000-item project: one repaint of the 50 rows a view
// shows (every role a view asks of every cell), through the sort and filter
// model the window's table reads; and the project set into the model, every
// item checked and classified.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/registar_model.hpp"
#include "postrojenje.hpp"

namespace {

using registar::BROJ_KOLONA;

constexpr int VIDLJIVIH = 50;

// What QStyledItemDelegate and the badge's delegate read to paint a cell.
constexpr int ULOGE[] = {Qt::DisplayRole,       Qt::DecorationRole,         Qt::FontRole,
                         Qt::TextAlignmentRole, Qt::ForegroundRole,         Qt::BackgroundRole,
                         Qt::CheckStateRole,    registar::ULOGA_BOJA_ZNACKE};

std::vector<ped::Stavka> postrojenje() {
    std::vector<ped::Stavka> s;
    s.reserve(bench::STAVKI);
    for (std::size_t i = 0; i < bench::STAVKI; ++i) s.push_back(bench::stavka(i));
    return s;
}

void BM_RegistarIscrtavanje50Redova(benchmark::State& state) {
    registar::RegistarModel model;
    model.postavi(postrojenje());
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
    const std::vector<ped::Stavka> stavke = postrojenje();
    registar::RegistarModel model;
    for (auto _ : state) {
        model.postavi(stavke);
        if (model.rowCount() != static_cast<int>(bench::STAVKI)) state.SkipWithError("postavi");
    }
}
BENCHMARK(BM_RegistarPostavljanjeProjekta)->Unit(benchmark::kMillisecond);

}  // namespace
