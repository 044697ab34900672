// ovranik-cli: classification of whole equipment lists from the command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv_citac.hpp"
#include "komanda_klasifikuj.hpp"
#ifdef OVRANIK_CRTANJE
#include "komanda_dijagram.hpp"
#include "komanda_izvjestaj.hpp"
#endif

using namespace ovranik::cli;

namespace {

constexpr std::string_view UPOTREBA =
    "Upotreba:\n"
    "  ovranik-cli klasifikuj [--json | --csv] [--kodiranje K] [FAJL | -]\n"
#ifdef OVRANIK_CRTANJE
    "  ovranik-cli dijagram --tabela N [--ps X --dim Y] [--kategorija K]\n"
    "                      [--naslov-dodatak T] [--stampa] [--dpi D] --png FAJL\n"
    "  ovranik-cli izvjestaj [--red N] [--kodiranje K] (--pdf FAJL | --folder FOLDER)\n"
    "                       [FAJL | -]\n"
#endif
    "\n"
    "Razvrstava svaki red CSV liste opreme (UTF-8, razdjelnik ',' ili ';', zaglavlje sa\n"
    "nazivima polja: vrsta_opreme, faza_fluida, grupa_fluida, ps, v, dn, ts, osnov_pribora,\n"
    "sig_pribor_kat_opreme, nestabilni_gas, prenosni_aparat, ekspres_lonac, topla_voda,\n"
    "naziv_opreme, oznaka_projekta). Bez FAJL-a ili sa '-' čita standardni ulaz.\n"
    "  --json  jedan JSON objekat po redu (podrazumijevano)\n"
    "  --csv   tabela za tabelarni program (razdjelnik ';', UTF-8 sa BOM)\n"
    "  --kodiranje utf-8 | windows-1250   kodiranje ulaza (podrazumijevano: UTF-8, UTF-16\n"
    "          prema BOM-u, Windows-1250 kad početak ulaza nije ispravan UTF-8)\n"
    "\n"
    "Izlazni status: 0 svi redovi razvrstani, 1 neki red neispravan, 2 greška upotrebe ili\n"
    "ulaza.\n";

int greska_upotrebe(std::string_view poruka) {
    std::fprintf(stderr, "ovranik-cli: %.*s\n\n%.*s", static_cast<int>(poruka.size()),
                 poruka.data(), static_cast<int>(UPOTREBA.size()), UPOTREBA.data());
    return GRESKA_UPOTREBE;
}

int klasifikuj(const std::vector<std::string>& argumenti) {
    FormatIzlaza format = FormatIzlaza::json;
    Kodiranje kodiranje = Kodiranje::automatsko;
    std::optional<std::string> zadana_putanja;
    for (std::size_t i = 0; i < argumenti.size(); ++i) {
        const std::string& a = argumenti[i];
        if (a == "--kodiranje") {
            const auto k =
                i + 1 < argumenti.size() ? procitaj_kodiranje(argumenti[++i]) : std::nullopt;
            if (!k) return greska_upotrebe("--kodiranje traži utf-8 ili windows-1250.");
            kodiranje = *k;
        } else if (a == "--json")
            format = FormatIzlaza::json;
        else if (a == "--csv")
            format = FormatIzlaza::csv;
        else if (a.size() > 1 && a[0] == '-')
            return greska_upotrebe("nepoznata opcija \"" + a + "\".");
        else if (zadana_putanja)
            return greska_upotrebe("navedite najviše jedan ulazni fajl.");
        else
            zadana_putanja = a;
    }
    const std::string putanja = zadana_putanja.value_or("-");

    std::string greska;
    const auto izvor = IzvorFajl::otvori(putanja, greska);
    if (!izvor) {
        std::fprintf(stderr, "ovranik-cli: %s\n", greska.c_str());
        return GRESKA_UPOTREBE;
    }
    bool pisanje_uspjelo = true;
    const int status = klasifikuj_csv(
        *izvor, format,
        [&](std::string_view dio) {
            if (std::fwrite(dio.data(), 1, dio.size(), stdout) != dio.size())
                pisanje_uspjelo = false;
        },
        greska,
        [](const std::string& napomena) {
            std::fprintf(stderr, "ovranik-cli: %s\n", napomena.c_str());
        },
        kodiranje);
    if (status == GRESKA_UPOTREBE) {
        std::fprintf(stderr, "ovranik-cli: %s: %s\n",
                     putanja == "-" ? "standardni ulaz" : bez_kontrolnih(putanja).c_str(),
                     greska.c_str());
        return status;
    }
    if (std::fflush(stdout) != 0 || !pisanje_uspjelo) {
        std::fprintf(stderr, "ovranik-cli: ne mogu pisati izlaz: %s\n", std::strerror(errno));
        return GRESKA_UPOTREBE;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> argumenti(argv + 1, argv + argc);
    if (argumenti.empty()) return greska_upotrebe("navedite komandu.");
    const std::string komanda = argumenti.front();
    argumenti.erase(argumenti.begin());
    if (komanda == "klasifikuj") return klasifikuj(argumenti);
#ifdef OVRANIK_CRTANJE
    if (komanda == "dijagram") return ovranik::cli::dijagram(argc, argv, argumenti);
    if (komanda == "izvjestaj") return ovranik::cli::izvjestaj(argc, argv, argumenti);
#endif
    if (komanda == "--help" || komanda == "-h" || komanda == "pomoc") {
        std::fwrite(UPOTREBA.data(), 1, UPOTREBA.size(), stdout);
        return 0;
    }
    return greska_upotrebe("nepoznata komanda \"" + komanda + "\".");
}
