// Lists of 10,000 items: reading an .xlsx list, loading and classifying a
// project, writing the result workbook.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lista/radna_knjiga.hpp"
#include "lista/tabela_fajl.hpp"
#include "ped_logic/sklop.hpp"
#include "postrojenje.hpp"
#include "projekat/projekat.hpp"

namespace {

using namespace ped;

using bench::stavka;
using bench::STAVKI;

// Times three stages of list work on the same generated plant: parsing an .xlsx from memory,
// parsing a project's JSON and classifying its items, and building the result workbook. Each
// benchmark prepares its input before the timed loop and reports the size of its document in KB.
// The two reading benchmarks also compare the number of rows or results with STAVKI, so a run that
// loses items is reported as an error.
std::string procitaj_fajl(const std::string& putanja) {
    std::ifstream f(putanja, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A list as a spreadsheet program saves it: shared strings, numbers as numbers.
std::string lista_xlsx() {
    // The directory is deleted when this function returns, so the bytes are read back while it
    // still exists.
    QTemporaryDir dir;
    const std::string putanja = dir.filePath("lista.xlsx").toStdString();
    lxw_workbook* wb = workbook_new(putanja.c_str());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    for (std::size_t k = 0; k < BROJ_POLJA; ++k)
        worksheet_write_string(ws, 0, static_cast<lxw_col_t>(k),
                               std::string(POLJA_STAVKE[k]).c_str(), nullptr);
    for (std::size_t i = 0; i < STAVKI; ++i) {
        const auto c = celije(stavka(i));
        const auto red = static_cast<lxw_row_t>(i + 1);
        for (std::size_t k = 0; k < BROJ_POLJA; ++k) {
            // Empty fields leave no cell at all, so the reader also meets rows with gaps.
            if (c[k].empty()) continue;
            const auto kol = static_cast<lxw_col_t>(k);
            // Within columns 2 to 6, text without a comma becomes a number: "360" is stored as
            // 360. A text such as "1,5" stays a string, because std::stod expects a point in the
            // default locale and would stop after the 1.
            if (k >= 2 && k <= 6 && c[k].find(',') == std::string::npos)
                worksheet_write_number(ws, red, kol, std::stod(c[k]), nullptr);
            else
                worksheet_write_string(ws, red, kol, c[k].c_str(), nullptr);
        }
    }
    // Closing writes the file and frees the workbook, so it has to come before the read, and wb
    // and ws must not be used afterwards.
    workbook_close(wb);
    return procitaj_fajl(putanja);
}

void BM_CitanjeXlsxListe(benchmark::State& state) {
    const std::string bajtovi = lista_xlsx();
    for (auto _ : state) {
        auto t = lista::procitaj_tabelu(bajtovi);
        // The extra row is the header: 10,000 items make 10,001 rows.
        if (!t.tabela || t.tabela->redovi.size() != STAVKI + 1) state.SkipWithError("čitanje");
        benchmark::DoNotOptimize(t);
    }
    state.counters["KB"] = static_cast<double>(bajtovi.size()) / 1024;
}
BENCHMARK(BM_CitanjeXlsxListe)->Unit(benchmark::kMillisecond);

// Loading a project and classifying every item as the window reads its form,
// with the assembly's categories.
void BM_UcitavanjeIKlasifikacijaProjekta(benchmark::State& state) {
    projekat::Projekat p;
    p.naziv = "Postrojenje";
    for (std::size_t i = 0; i < STAVKI; ++i) p.stavke.push_back(stavka(i));
    const std::string bajtovi = projekat::u_json(p);
    for (auto _ : state) {
        const auto u = projekat::procitaj(bajtovi);
        std::vector<UlazniPodaci> ulazi;
        std::vector<Rezultat> rezultati;
        ulazi.reserve(STAVKI);
        rezultati.reserve(STAVKI);
        for (const Stavka& s : u.projekat->stavke) {
            auto p = provjeri_stavku(s);
            // A refused item is left out of both vectors, which keeps ulazi[i] and rezultati[i]
            // paired; the count check at the end then reports the loss.
            if (!p.ulaz) continue;
            rezultati.push_back(klasifikuj(*p.ulaz));
            ulazi.push_back(std::move(*p.ulaz));
        }
        std::vector<StavkaSklopa> sklop;
        // The entries hold pointers into both vectors, so they are taken only once the vectors
        // have stopped growing.
        for (std::size_t i = 0; i < ulazi.size(); ++i) sklop.push_back({&ulazi[i], &rezultati[i]});
        benchmark::DoNotOptimize(kategorije_sklopa(sklop));
        if (rezultati.size() != STAVKI) state.SkipWithError("klasifikacija");
    }
    state.counters["KB"] = static_cast<double>(bajtovi.size()) / 1024;
}
BENCHMARK(BM_UcitavanjeIKlasifikacijaProjekta)->Unit(benchmark::kMillisecond);

void BM_PisanjeXlsxRezultata(benchmark::State& state) {
    std::vector<Rezultat> rezultati;
    std::vector<lista::RedRezultata> redovi;
    // Required for correctness, not just speed: redovi keeps the address of each result, and a
    // reallocation would leave the earlier pointers dangling.
    rezultati.reserve(STAVKI);
    for (std::size_t i = 0; i < STAVKI; ++i) {
        // The input is dereferenced without a test, so every item of the generated plant has to
        // pass provjeri_stavku.
        rezultati.push_back(klasifikuj(*provjeri_stavku(stavka(i)).ulaz));
        redovi.push_back({i + 1, celije(stavka(i)), &rezultati.back(), {}});
    }
    std::size_t velicina = 0;
    for (auto _ : state) {
        const std::string bajtovi = lista::xlsx_rezultata(redovi);
        velicina = bajtovi.size();
        benchmark::DoNotOptimize(bajtovi);
    }
    state.counters["KB"] = static_cast<double>(velicina) / 1024;
}
BENCHMARK(BM_PisanjeXlsxRezultata)->Unit(benchmark::kMillisecond);

}  // namespace
