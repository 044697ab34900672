// The batch classifier over a generated list of 100,000 rows of every kind.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "cli/komanda_klasifikuj.hpp"
#include "lista/red_unosa.hpp"

namespace {

// Times the row classifier from a list text in memory to its output. A fixed seed makes the text
// the same at every call in one build, so the JSON, CSV and workbook runs all read equal rows. The
// text is built before the timed loop. The JSON and CSV runs only count the bytes handed to their
// sink, while the workbook run writes a temporary file that is measured and removed after the
// loop.
std::string generisana_lista(std::size_t redova) {
    static const char* VRSTE[] = {"posuda", "cjevovod", "parni_kotao", "sigurnosni_pribor",
                                  "pribor_pod_pritiskom"};
    static const char* OSNOVI[] = {"V", "DN", "OBA"};
    std::mt19937 gen(42);
    std::uniform_int_distribution<int> izbor(0, 1000);
    std::string s =
        "vrsta_opreme;faza_fluida;grupa_fluida;ps;v;dn;ts;osnov_pribora;"
        "nestabilni_gas;naziv_opreme;oznaka_projekta\n";
    for (std::size_t i = 0; i < redova; ++i) {
        s += VRSTE[izbor(gen) % 5];
        s += izbor(gen) % 2 ? ";gas;" : ";tecnost;";
        s += izbor(gen) % 2 ? "1;" : "2;";
        // The two draws are the sides of a decimal comma, without zero padding: 12 and 5 give
        // "12,5", not "12,05".
        s += std::to_string(izbor(gen) % 400) + "," + std::to_string(izbor(gen) % 100) + ";";
        // The volume runs from 0 to 3000 in steps of 3; the + 1 keeps the DN within 1 to 600,
        // never zero.
        s += std::to_string(izbor(gen) * 3) + ";" + std::to_string(izbor(gen) % 600 + 1) + ";";
        s += std::to_string(izbor(gen) % 500) + ";";
        s += OSNOVI[izbor(gen) % 3];
        s += izbor(gen) % 2 ? ";da;" : ";ne;";
        s += "Linija " + std::to_string(i) + ";P-" + std::to_string(i % 97) + "\n";
    }
    return s;
}

void BM_cli_100000_redova(benchmark::State& state, ovranik::cli::FormatIzlaza format) {
    const std::string ulaz = generisana_lista(100000);
    std::size_t bajtova = 0;
    for (auto _ : state) {
        std::string greska;
        // Reset in each iteration so that the counter reports the output of one run, not the sum
        // of all.
        bajtova = 0;
        ovranik::cli::klasifikuj_csv(
            ulaz, format, [&](std::string_view d) { bajtova += d.size(); }, greska);
        benchmark::DoNotOptimize(bajtova);
    }
    state.counters["izlaz_MB"] = static_cast<double>(bajtova) / 1e6;
}
BENCHMARK_CAPTURE(BM_cli_100000_redova, json, ovranik::cli::FormatIzlaza::json)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_cli_100000_redova, csv, ovranik::cli::FormatIzlaza::csv)
    ->Unit(benchmark::kMillisecond);

// The result workbook of 100,000 rows, written row by row (the goal: under
// 60 MB and 1 s of CPU for the workbook). The peak memory of the process is
// reported beside it.
void BM_cli_100000_redova_xlsx(benchmark::State& state) {
    const std::string ulaz = generisana_lista(100000);
    // The process id keeps two runs at the same time from writing the same file.
    const std::string cilj = (std::filesystem::temp_directory_path() /
                              ("bench_rezultati_" + std::to_string(::getpid()) + ".xlsx"))
                                 .string();
    for (auto _ : state) {
        std::string greska;
        const int status = ovranik::cli::klasifikuj_redove(
            [&](const std::function<void(ovranik::lista::RedUnosa &&)>& obradi,
                const ovranik::lista::Napomena&) {
                return ovranik::lista::citaj_redove(ulaz, obradi);
            },
            std::nullopt, [](std::string_view) {}, greska, {}, cilj);
        // Only a usage error stops the run; a status that merely reports failed rows is accepted,
        // as the rows are random.
        if (status == ovranik::cli::GRESKA_UPOTREBE) state.SkipWithError(greska.c_str());
    }
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in KiB, so this is MiB. It is the peak of the whole process, including
    // the input text and any benchmark run earlier.
    state.counters["najvise_MB"] = static_cast<double>(u.ru_maxrss) / 1024;
    state.counters["knjiga_MB"] = static_cast<double>(std::filesystem::file_size(cilj)) / 1e6;
    std::filesystem::remove(cilj);
}
BENCHMARK(BM_cli_100000_redova_xlsx)->Unit(benchmark::kMillisecond);

}  // namespace
