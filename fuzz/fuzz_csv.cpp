// libFuzzer target: arbitrary bytes as an equipment list in both output
// formats, and as the text of a numeric field.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DOVRANIK_FUZZ=ON -DOVRANIK_GUI=OFF \
//     -DOVRANIK_TESTS=OFF -DOVRANIK_BENCH=OFF
//   cmake --build build-fuzz -j2 && build-fuzz/fuzz_csv -max_total_time=60
//
// Besides crashes and sanitizer reports it stops on a broken promise: a status
// other than 0, 1, 2; output written with status 2; output that is not UTF-8;
// JSON lines not numbered 1, 2, ...; a table with a different number of rows;
// a number read from a text the field's validator refuses, or one not finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/komanda_klasifikuj.hpp"
#include "lista/csv_citac.hpp"
#include "ped_logic/jedinice.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/unos.hpp"

namespace {

using namespace ovranik::cli;
using namespace ovranik::lista;

[[noreturn]] void prekrseno(const char* sta) {
    std::fprintf(stderr, "fuzz_csv: %s\n", sta);
    std::abort();
}

void provjeri(bool uslov, const char* sta) {
    if (!uslov) prekrseno(sta);
}

// Rows of the JSON output, checking that line i starts with {"red":i.
std::size_t json_redovi(std::string_view izlaz) {
    std::size_t broj = 0, pocetak = 0;
    while (pocetak < izlaz.size()) {
        const auto nl = izlaz.find('\n', pocetak);
        provjeri(nl != std::string_view::npos, "JSON output does not end in a line feed");
        const std::string ocekivano = "{\"red\":" + std::to_string(++broj) + ",";
        provjeri(izlaz.substr(pocetak, ocekivano.size()) == ocekivano, "JSON rows out of order");
        provjeri(izlaz[nl - 1] == '}', "JSON row is not one object");
        pocetak = nl + 1;
    }
    return broj;
}

std::size_t redovi_tabele(std::string_view izlaz) {
    CsvCitac citac(izlaz);
    provjeri(citac.separator() == ';', "table separator");
    CsvZapis z;
    std::size_t broj = 0;
    while (citac.sljedeci(z)) {
        provjeri(!z.greska && z.celije.size() == 11, "table row does not read back");
        ++broj;
    }
    return broj;
}

void lista(std::string_view podaci) {
    std::string json, tabela, greska_json, greska_tabele;
    const int s_json = klasifikuj_csv(
        podaci, FormatIzlaza::json, [&](std::string_view d) { json.append(d); }, greska_json);
    const int s_tabele = klasifikuj_csv(
        podaci, FormatIzlaza::csv, [&](std::string_view d) { tabela.append(d); }, greska_tabele);
    provjeri(s_json >= 0 && s_json <= 2, "exit status");
    provjeri(s_json == s_tabele, "formats disagree on the status");
    if (s_json == GRESKA_UPOTREBE) {
        provjeri(json.empty() && tabela.empty(), "output written with status 2");
        provjeri(!greska_json.empty() && greska_json == greska_tabele, "message of status 2");
        provjeri(ispravan_utf8(greska_json), "message is not UTF-8");
        return;
    }
    provjeri(ispravan_utf8(json) && ispravan_utf8(tabela), "output is not UTF-8");
    const std::size_t redova = json_redovi(json);
    provjeri(redovi_tabele(tabela) == redova + 1, "table and JSON differ in rows");
    const bool neki_neispravan = json.find("{\"greske\":") != std::string::npos ||
                                 json.find(",\"greske\":") != std::string::npos;
    provjeri((s_json == NEKI_REDOVI_NEISPRAVNI) == neki_neispravan,
             "status 1 without a failed row");
}

void brojevi(std::string_view tekst) {
    const ped::Broj b = ped::procitaj_broj(tekst);
    if (b.je_broj()) provjeri(std::isfinite(b.vrijednost), "a number that is not finite");
    for (bool negativno : {false, true}) {
        const ped::Broj p = ped::procitaj_polje(tekst, negativno);
        if (p.vrsta == ped::Broj::NEISPRAVNO) continue;
        provjeri(p.vrsta == b.vrsta && (!p.je_broj() || p.vrijednost == b.vrijednost),
                 "field reading differs from number reading");
        if (p.je_broj() && !negativno)
            provjeri(!std::signbit(p.vrijednost), "minus sign let through");
        if (p.je_broj())
            provjeri(std::fabs(p.vrijednost) < 1e9, "more than nine digits let through");
    }
}

// The bytes as the four field texts of a form, for some kind, basis and table.
void forma(std::string_view podaci) {
    if (podaci.size() < 2) return;
    static constexpr std::string_view OSNOVI[] = {"V", "DN", "OBA"};
    const auto izbor = static_cast<unsigned char>(podaci[0]);
    podaci.remove_prefix(1);
    const std::string_view vrsta = ped::VRSTE_OPREME[izbor % 5].kljuc;
    const std::string_view faza = ped::FAZE_FLUIDA[(izbor / 5) % 2].kljuc;
    const int grupa = 1 + (izbor / 10) % 2;
    const std::string_view osnov = OSNOVI[(izbor / 20) % 3];

    std::string_view polja[4];
    for (auto& p : polja) {
        const auto kraj = podaci.find('|');
        p = podaci.substr(0, kraj);
        podaci = kraj == std::string_view::npos ? std::string_view{} : podaci.substr(kraj + 1);
    }
    const auto tabela = ped::tekuca_tabela(vrsta, faza, grupa, osnov);
    const auto provjera =
        ped::provjeri_ulaz({polja[0], polja[1], polja[2], polja[3]}, vrsta, osnov, tabela);
    provjeri(provjera.u_redu() != provjera.prvo_neispravno().has_value(),
             "messages and marks disagree");

    // The classification takes any finite input, checked or not.
    ped::UlazniPodaci u;
    u.vrsta_opreme = vrsta;
    u.faza_fluida = faza;
    u.grupa_fluida = grupa;
    u.osnov_pribora = osnov;
    u.ps = ped::procitaj_polje(polja[0], false).ili(0.0);
    u.v = ped::procitaj_polje(polja[1], false).ili(0.0);
    u.dn = ped::procitaj_polje(polja[2], false).ili(0.0);
    u.ts = ped::procitaj_polje(polja[3], true).ili(20.0);
    const ped::StanjeForme f = ped::stanje_forme(u);
    u.nestabilni_gas = f.nestabilni_gas && (izbor & 1);
    u.prenosni_aparat = f.prenosni_aparat && (izbor & 2);
    u.ekspres_lonac = f.ekspres_lonac && (izbor & 4);
    u.topla_voda = f.topla_voda && (izbor & 8);
    const ped::Rezultat r = ped::klasifikuj(u);
    if (r.psv) provjeri(std::isfinite(*r.psv), "PS·V not finite");
    if (r.psdn) provjeri(std::isfinite(*r.psdn), "PS·DN not finite");
    (void)ped::fmt(r.psv);
    (void)ped::fmt(r.psdn);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view podaci(reinterpret_cast<const char*>(data), size);
    lista(podaci);
    brojevi(podaci);
    forma(podaci);
    return 0;
}
