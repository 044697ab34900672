/*
 * Renders the fluid table ped::FLUIDI as text, either in aligned columns or as one JSON object per
 * line. Both functions walk the table in its own order and return the finished string, leaving the
 * printing to the caller. The column form builds all cells first, then measures them, then pads,
 * because a column's width depends on its longest cell. The JSON form needs one pass, and writes
 * null for an absent CLP index or flash point.
 */
#include "cli/komanda_fluidi.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "lista/izlaz.hpp"
#include "ped_logic/fluidi.hpp"
#include "ped_logic/jedinice.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/stavka.hpp"
#include "ped_logic/unos.hpp"

namespace ovranik::cli {

using namespace ovranik::lista;

namespace {

// The heading and celije() both fill arrays of this size by position. An initializer with too few
// entries still compiles and leaves the last ones empty, so a new column means changing all three
// together.
constexpr std::size_t KOLONA_FLUIDA = 9;
constexpr std::array<std::string_view, KOLONA_FLUIDA> ZAGLAVLJE{"Fluid",
                                                                "CAS",
                                                                "H oznake",
                                                                "Indeks CLP",
                                                                "Tačka paljenja [°C]",
                                                                "Gas pri 20 °C",
                                                                "Kritična temp. [°C]",
                                                                "Opseg korelacije [°C]",
                                                                "Izvor korelacije"};

std::string oznake(const ped::Fluid& f) {
    std::string s;
    // The comma is added only once s holds something, so two statements give "H225, H319".
    for (std::string_view h : f.h_oznake) s += (s.empty() ? "" : ", ") + std::string(h);
    return s.empty() ? "-" : s;
}

std::array<std::string, KOLONA_FLUIDA> celije(const ped::Fluid& f) {
    return {std::string(f.naziv),
            std::string(f.cas),
            oznake(f),
            f.indeks_clp.empty() ? std::string("-") : std::string(f.indeks_clp),
            ped::fmt(f.tacka_paljenja),
            f.gas_pri_20 ? "da" : "ne",
            ped::fmt_celzijusa(ped::kriticna_temperatura(f)),
            ped::fmt_celzijusa(ped::najniza_temperatura(f)) + " do " +
                ped::fmt_celzijusa(ped::kriticna_temperatura(f)),
            std::string(f.izvor)};
}

// A temperature in °C for JSON: two decimals, plain notation.
std::string json_temperatura(double t) { return ped::broj_kao_tekst(std::round(t * 100) / 100); }

}  // namespace

std::string tabela_fluida() {
    std::vector<std::array<std::string, KOLONA_FLUIDA>> redovi;
    redovi.push_back({});
    // The heading becomes an ordinary first row, so its labels count towards the column widths
    // too.
    std::copy(ZAGLAVLJE.begin(), ZAGLAVLJE.end(), redovi.back().begin());
    for (const ped::Fluid& f : ped::FLUIDI) redovi.push_back(celije(f));
    std::array<std::size_t, KOLONA_FLUIDA> sirine{};
    for (const auto& r : redovi)
        for (std::size_t k = 0; k < KOLONA_FLUIDA; ++k)
            sirine[k] = std::max(sirine[k], ped::broj_znakova(r[k]));
    std::string s;
    for (const auto& r : redovi) {
        std::string red;
        for (std::size_t k = 0; k < KOLONA_FLUIDA; ++k) {
            red += r[k];
            // The width is the maximum over these same rows, so the subtraction cannot wrap below
            // zero. A cell of 3 characters in a column of width 10 gets 7 + 2 = 9 spaces; the last
            // column gets none. Counting bytes instead would misalign cells with letters such as
            // "č".
            if (k + 1 < KOLONA_FLUIDA)
                red += std::string(sirine[k] - ped::broj_znakova(r[k]) + 2, ' ');
        }
        s += red + "\n";
    }
    return s;
}

std::string json_fluida() {
    std::string s;
    for (const ped::Fluid& f : ped::FLUIDI) {
        s += "{\"naziv\": ";
        dodaj_json_tekst(s, f.naziv);
        s += ", \"sinonimi\": [";
        for (std::size_t i = 0; i < f.sinonimi.size(); ++i) {
            if (i) s += ", ";
            dodaj_json_tekst(s, f.sinonimi[i]);
        }
        s += "], \"cas\": ";
        dodaj_json_tekst(s, f.cas);
        s += ", \"h_oznake\": [";
        for (std::size_t i = 0; i < f.h_oznake.size(); ++i) {
            if (i) s += ", ";
            dodaj_json_tekst(s, f.h_oznake[i]);
        }
        s += "], \"indeks_clp\": ";
        if (f.indeks_clp.empty())
            s += "null";
        else
            dodaj_json_tekst(s, f.indeks_clp);
        s += ", \"tacka_paljenja\": ";
        // Rounding goes through whole hundredths: 12.346 becomes 1235 and then 12.35.
        s += f.tacka_paljenja ? json_temperatura(*f.tacka_paljenja) : "null";
        s += std::string(", \"gas_pri_20\": ") + (f.gas_pri_20 ? "true" : "false");
        s += ", \"kriticna_temperatura\": " + json_temperatura(ped::kriticna_temperatura(f));
        s += ", \"opseg_od\": " + json_temperatura(ped::najniza_temperatura(f));
        s += ", \"opseg_do\": " + json_temperatura(ped::kriticna_temperatura(f));
        s += ", \"izvor\": ";
        dodaj_json_tekst(s, f.izvor);
        // The objects stand alone, with no enclosing array or commas between them, so a reader can
        // parse line by line.
        s += "}\n";
    }
    return s;
}

}  // namespace ovranik::cli
