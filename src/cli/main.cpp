// ovranik-cli: classification of whole equipment lists from the command line.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "csv_citac.hpp"
#include "komanda_klasifikuj.hpp"
#include "verzija.hpp"
#ifdef OVRANIK_CRTANJE
#include "komanda_dijagram.hpp"
#include "komanda_izvjestaj.hpp"
#endif

using namespace ovranik::cli;

namespace {

// One command: its synopsis (after "ovranik-cli "), a line for the general
// usage, and what its --help adds.
struct Komanda {
    std::string_view ime;
    std::string_view sazetak;
    std::string_view kratko;
    std::string_view opis;
};

constexpr Komanda KLASIFIKUJ{
    "klasifikuj", "klasifikuj [--json | --csv] [--kodiranje K] [FAJL | -]\n",
    "razvrstava svaki red CSV liste opreme",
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
    "ulaza.\n"};

#ifdef OVRANIK_CRTANJE
constexpr Komanda DIJAGRAM{
    "dijagram",
    "dijagram --tabela N [--ps X --dim Y] [--kategorija K] [--naslov-dodatak T]\n"
    "                       [--stampa] [--dpi D]\n"
    "                       [--png FAJL] [--svg FAJL] [--pdf FAJL]\n",
    "crta dijagram tabele Priloga II kao PNG, SVG ili PDF",
    "Crta dijagram tabele N (1 do 9) Priloga II kao PNG sliku, SVG crtež ili PDF stranu,\n"
    "kao u prozoru programa. Ne treba ekran.\n"
    "  --tabela N          tabela Priloga II, od 1 do 9\n"
    "  --ps X --dim Y      radna tačka: PS (bar) i V (l) za tabele 1 do 5, DN za 6 do 9;\n"
    "                      brojevi i granice kao u prozoru (zarez ili tačka)\n"
    "  --kategorija K      SEP, I, II, III ili IV: boja oznake radne tačke\n"
    "  --naslov-dodatak T  tekst dodat iza reda sa pravnim osnovom\n"
    "  --stampa            varijanta za štampu iz izvještaja (7,6 × 5,9 inča, 170 dpi)\n"
    "                      umjesto ekranske (7,2 × 5,6 inča, 220 dpi)\n"
    "  --dpi D             rezolucija PNG slike, od 10 do 1200\n"
    "  --png FAJL          PNG slika\n"
    "  --svg FAJL          SVG crtež (tekst ostaje tekst)\n"
    "  --pdf FAJL          PDF sa jednom stranom (tekst ostaje tekst)\n"
    "Navedite bar jedan od --png, --svg i --pdf.\n"
    "\n"
    "Izlazni status: 0 slika zapisana, 2 greška upotrebe ili zapisa.\n"};

constexpr Komanda IZVJESTAJ{
    "izvjestaj",
    "izvjestaj [--red N] [--kodiranje K] (--pdf FAJL | --folder FOLDER)\n"
    "                       [FAJL | -]\n",
    "piše PDF izvještaj za redove liste",
    "Razvrstava svaki ispravan red liste kao klasifikuj (ili samo red N) i piše PDF\n"
    "izvještaj sa dijagramom, isti kao iz prozora programa. Bez FAJL-a ili sa '-' čita\n"
    "standardni ulaz. Neispravni redovi se navode na standardnom izlazu za greške.\n"
    "  --red N          samo red N (redni broj reda podataka, od 1)\n"
    "  --pdf FAJL       jedan izvještaj (jedan ispravan red)\n"
    "  --folder FOLDER  po jedan izvještaj za svaki red, imenovan kao u prozoru; ime\n"
    "                   koje već postoji dobija _2, _3, …\n"
    "  --kodiranje K    utf-8 ili windows-1250, kao kod klasifikuj\n"
    "\n"
    "Izlazni status: 0 svi redovi razvrstani i zapisani, 1 neki red neispravan ili nije\n"
    "zapisan, 2 greška upotrebe, ulaza ili cilja.\n"};
#endif

constexpr const Komanda* KOMANDE[] = {
    &KLASIFIKUJ,
#ifdef OVRANIK_CRTANJE
    &DIJAGRAM,
    &IZVJESTAJ,
#endif
};

const Komanda* nadji_komandu(std::string_view ime) {
    for (const Komanda* k : KOMANDE)
        if (k->ime == ime) return k;
    return nullptr;
}

bool trazi_pomoc(std::string_view a) { return a == "--help" || a == "-h"; }

// The short usage of one command, or of the program when none is given.
std::string upotreba(const Komanda* komanda) {
    std::string t = "Upotreba:\n";
    if (komanda) {
        t.append("  ovranik-cli ").append(komanda->sazetak).append("\n").append(komanda->opis);
        return t;
    }
    for (const Komanda* k : KOMANDE) t.append("  ovranik-cli ").append(k->sazetak);
    t += "  ovranik-cli --help | --version\n\n"
         "Razvrstava opremu pod pritiskom prema Direktivi 2014/68/EU (PED), cijele liste\n"
         "opreme odjednom.\n";
    for (const Komanda* k : KOMANDE) {
        t.append("  ").append(k->ime).append(std::string(12 - k->ime.size(), ' '));
        t.append(k->kratko).append("\n");
    }
    t += "\nPomoć za jednu komandu: ovranik-cli KOMANDA --help\n";
    return t;
}

void pisi(std::FILE* tok, const std::string& tekst) {
    std::fwrite(tekst.data(), 1, tekst.size(), tok);
}

int greska_upotrebe(std::string_view poruka, const Komanda* komanda) {
    std::fprintf(stderr, "ovranik-cli: %.*s\n\n", static_cast<int>(poruka.size()), poruka.data());
    pisi(stderr, upotreba(komanda));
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
            if (!k)
                return greska_upotrebe("--kodiranje traži utf-8 ili windows-1250.", &KLASIFIKUJ);
            kodiranje = *k;
        } else if (a == "--json")
            format = FormatIzlaza::json;
        else if (a == "--csv")
            format = FormatIzlaza::csv;
        else if (a.size() > 1 && a[0] == '-')
            return greska_upotrebe("nepoznata opcija \"" + a + "\".", &KLASIFIKUJ);
        else if (zadana_putanja)
            return greska_upotrebe("navedite najviše jedan ulazni fajl.", &KLASIFIKUJ);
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
    if (argumenti.empty()) return greska_upotrebe("navedite komandu.", nullptr);
    const std::string komanda = argumenti.front();
    argumenti.erase(argumenti.begin());
    if (trazi_pomoc(komanda) || komanda == "pomoc") {
        pisi(stdout, upotreba(nullptr));
        return 0;
    }
    if (komanda == "--version") {
        std::printf("ovranik-cli %s\n", ovranik::VERZIJA);
        return 0;
    }
    const Komanda* k = nadji_komandu(komanda);
    if (!k) return greska_upotrebe("nepoznata komanda \"" + komanda + "\".", nullptr);
    if (std::any_of(argumenti.begin(), argumenti.end(), trazi_pomoc)) {
        pisi(stdout, upotreba(k));
        return 0;
    }
    if (k == &KLASIFIKUJ) return klasifikuj(argumenti);
#ifdef OVRANIK_CRTANJE
    if (k == &DIJAGRAM) return ovranik::cli::dijagram(argc, argv, argumenti);
    if (k == &IZVJESTAJ) return ovranik::cli::izvjestaj(argc, argv, argumenti);
#endif
    return greska_upotrebe("nepoznata komanda \"" + komanda + "\".", nullptr);
}
