// ovranik-cli: classification of whole equipment lists from the command line.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/komanda_fluidi.hpp"
#include "cli/komanda_klasifikuj.hpp"
#include "lista/csv_citac.hpp"
#include "lista/radna_knjiga.hpp"
#include "lista/ulaz_liste.hpp"
#include "ped_logic/citat.hpp"
#include "verzija/verzija.hpp"
#include "zapis/zapis.hpp"
#ifdef OVRANIK_CRTANJE
#include "cli/komanda_dijagram.hpp"
#include "cli/komanda_izvjestaj.hpp"
#endif

using namespace ovranik::cli;
using namespace ovranik::lista;

namespace {

// One command: its synopsis (after "ovranik-cli "), a line for the general
// usage, and what its --help adds.
struct Komanda {
    // nadji_komandu compares this name exactly, case included. The general usage pads it to 12
    // columns with 12 - size() spaces, so a name must not be longer than 12 characters: the
    // unsigned difference would wrap. "klasifikuj" has 10 and gets 2 spaces.
    std::string_view ime;
    // Brings its own final newline: upotreba strings the synopses together without adding one.
    std::string_view sazetak;
    // Without a newline at the end, because upotreba adds it.
    std::string_view kratko;
    // Printed only in the help or usage error of this one command, after its synopsis and an empty
    // line.
    std::string_view opis;
};

// The address of this object identifies the command: main compares pointers to choose the
// function. The options named in the text are parsed by hand in klasifikuj, so a change there has
// to be repeated here.
constexpr Komanda KLASIFIKUJ{
    "klasifikuj",
    "klasifikuj [--json | --csv] [--xlsx FAJL] [--list IME] [--kodiranje K]\n"
    "                       [--decimalni-znak Z] [FAJL | -]\n",
    "razvrstava svaki red liste opreme (CSV, XLSX, ODS, projekat)",
    "Razvrstava svaki red liste opreme: CSV (UTF-8, razdjelnik ',' ili ';'), radne knjige\n"
    ".xlsx ili .ods (aktivni vidljivi list ili --list) ili stavke projekta .ovranik.\n"
    "Zaglavlje sa nazivima polja: vrsta_opreme, faza_fluida, grupa_fluida, ps, v, dn,\n"
    "ts, osnov_pribora, sig_pribor_kat_opreme, nestabilni_gas, prenosni_aparat,\n"
    "ekspres_lonac, topla_voda, naziv_opreme, oznaka_projekta, i jedinice ps_jedinica\n"
    "(bar, MPa, kPa, psi, mbar, kg/cm², uz g ili a) i ts_jedinica (°C, °F, K).\n"
    "Bez FAJL-a ili sa '-' čita standardni ulaz (CSV ili radnu knjigu). Na kraju, na\n"
    "standardnom izlazu za greške, sažetak i kategorije sklopa.\n"
    "  --json  jedan JSON objekat po redu (podrazumijevano)\n"
    "  --csv   tabela za tabelarni program (razdjelnik ';', UTF-8 sa BOM)\n"
    "  --xlsx FAJL  piše i tabelu rezultata kao radnu knjigu .xlsx; tada standardni izlaz\n"
    "          ostaje prazan, osim ako je navedeno i --json ili --csv; FAJL nikad nije\n"
    "          ulazni fajl (odbija se, status 2)\n"
    "  --list IME   list radne knjige (podrazumijevano: aktivni vidljivi); samo za .xlsx i .ods\n"
    "  --kodiranje utf-8 | windows-1250   kodiranje CSV ulaza (podrazumijevano: UTF-8,\n"
    "          UTF-16 prema BOM-u, Windows-1250 kad početak ulaza nije ispravan UTF-8)\n"
    "  --decimalni-znak , | .   decimalni znak brojeva liste; hiljade se tada odvajaju\n"
    "          drugim znakom ili razmakom. Bez opcije lista ga pokazuje sama (\"1.200,75\",\n"
    "          \"2,5\"); broj kao \"2,500\" u listi koja ga ne pokazuje čita se kao 2,5, a red\n"
    "          je neispravan ako bi 2500 dalo drugu kategoriju. Brojčane ćelije radne\n"
    "          knjige se uzimaju po vrijednosti.\n"
    "\n"
    "Izlazni status: 0 svi redovi razvrstani, 1 neki red neispravan, 2 greška upotrebe,\n"
    "ulaza ili zapisa.\n"};

// The two options exclude each other: predlozak refuses a second one, even a repeat of the first.
constexpr Komanda PREDLOZAK{
    "predlozak", "predlozak (--xlsx | --csv) FAJL\n", "piše predložak liste opreme (XLSX ili CSV)",
    "Piše predložak liste opreme: zaglavlje sa nazivima polja i dva primjera reda; u\n"
    "radnoj knjizi i padajuće liste za svako polje sa izborom.\n"
    "  --xlsx FAJL  predložak kao radna knjiga .xlsx\n"
    "  --csv FAJL   predložak kao CSV (razdjelnik ';', UTF-8)\n"
    "\n"
    "Izlazni status: 0 predložak zapisan, 2 greška upotrebe ili zapisa.\n"};

// Takes no file argument; whatever is not --json ends as an unknown option in fluidi.
constexpr Komanda FLUIDI{
    "fluidi", "fluidi [--json]\n", "ispisuje tabelu fluida iz koje se izvode faza i grupa",
    "Ispisuje tabelu čestih fluida iz koje program izvodi fazu i grupu fluida: naziv,\n"
    "CAS broj, H oznake (CLP), tačku paljenja, kritičnu temperaturu i opseg korelacije\n"
    "pritiska pare (°C) sa izvorom. Fluid se u listi ili formi navodi nazivom, sinonimom\n"
    "(zrak, dušik, kisik, vodik, klor, ...) ili CAS brojem; velika i mala slova i\n"
    "dijakritici se ne razlikuju.\n"
    "  --json  jedan JSON objekat po fluidu i redu\n"
    "\n"
    "Izlazni status: 0 tabela ispisana, 2 greška upotrebe ili zapisa.\n"};

#ifdef OVRANIK_CRTANJE
// Exists only when OVRANIK_CRTANJE is defined. Without it nadji_komandu does not find the name,
// and the user gets the same answer as for a misspelt command.
constexpr Komanda DIJAGRAM{
    "dijagram",
    "dijagram --tabela N [--ps X [--ps-jedinica J] --dim Y [--kategorija K [--izuzetak T]]]\n"
    "                       [--naslov-dodatak T] [--stampa] [--oznake-zona] [--dpi D]\n"
    "                       [--png FAJL] [--svg FAJL] [--pdf FAJL]\n",
    "crta dijagram tabele Priloga II kao PNG, SVG ili PDF",
    "Crta dijagram tabele N (1 do 9) Priloga II kao PNG sliku, SVG crtež ili PDF stranu,\n"
    "kao u prozoru programa. Ne treba ekran.\n"
    "  --tabela N          tabela Priloga II, od 1 do 9\n"
    "  --ps X --dim Y      radna tačka: PS (bar) i V (l) za tabele 1 do 5, DN za 6 do 9;\n"
    "                      brojevi i granice kao u prozoru (zarez ili tačka)\n"
    "  --ps-jedinica J     jedinica za --ps: bar (podrazumijevano), MPa, kPa ili psi\n"
    "  --kategorija K      DIP (SEP), I, II, III ili IV, bilo kojim slovima: boja oznake\n"
    "                      radne tačke; mora biti kategorija koju tabela daje tački\n"
    "  --izuzetak T        razlog više kategorije od zone (npr. nestabilan gas), ispisan\n"
    "                      uz oznaku radne tačke; tek s njim --kategorija smije biti viša\n"
    "  --naslov-dodatak T  tekst dodat iza reda sa pravnim osnovom\n"
    "  --stampa            varijanta za štampu iz izvještaja (7,6 × 5,9 inča, 170 dpi)\n"
    "                      umjesto ekranske (7,2 × 5,6 inča, 220 dpi)\n"
    "  --oznake-zona       upisuje naziv kategorije (DIP, I, II, III, IV) u svaku zonu,\n"
    "                      za štampu bez boja\n"
    "  --dpi D             rezolucija PNG slike, od 10 do 1200\n"
    "  --png FAJL          PNG slika\n"
    "  --svg FAJL          SVG crtež (tekst ostaje tekst)\n"
    "  --pdf FAJL          PDF sa jednom stranom (tekst ostaje tekst)\n"
    "Navedite bar jedan od --png, --svg i --pdf. Zapisuju se svi navedeni fajlovi ili\n"
    "nijedan.\n"
    "\n"
    "Izlazni status: 0 slike zapisane, 2 greška upotrebe, kategorija koja ne odgovara\n"
    "radnoj tački ili greška zapisa.\n"};

// Like DIJAGRAM bound to OVRANIK_CRTANJE: the text, the entry in KOMANDE and the branch in main
// stand under the same condition and have to stay together.
constexpr Komanda IZVJESTAJ{
    "izvjestaj",
    "izvjestaj [--red N] [--list IME] [--kodiranje K] [--decimalni-znak Z]\n"
    "                       (--pdf FAJL | --folder FOLDER | --sklop FAJL) [FAJL | -]\n",
    "piše PDF izvještaj za redove liste ili za cijeli sklop",
    "Razvrstava svaki ispravan red liste (CSV, XLSX, ODS ili projekat .ovranik) kao\n"
    "klasifikuj (ili samo red N) i piše PDF izvještaj sa dijagramom, isti kao iz prozora\n"
    "programa, ili jedan izvještaj sklopa za cijelu listu. Bez FAJL-a ili sa '-' čita\n"
    "standardni ulaz. Neispravni redovi se navode na standardnom izlazu za greške.\n"
    "Navedite tačno jedno od --pdf, --folder i --sklop.\n"
    "  --red N          samo red N (redni broj reda podataka, od 1); ne uz --sklop\n"
    "  --pdf FAJL       jedan izvještaj (jedan ispravan red)\n"
    "  --folder FOLDER  po jedan izvještaj za svaki red, imenovan kao u prozoru; ime\n"
    "                   koje već postoji dobija _2, _3, …\n"
    "  --sklop FAJL     izvještaj sklopa (član 14(6)): kategorije za integraciju i za\n"
    "                   zaštitu sa obrazloženjem i registar svih redova (oznaka, naziv,\n"
    "                   vrsta, kategorija, moduli; neispravni sa porukama)\n"
    "  --list IME       list radne knjige .xlsx ili .ods, kao kod klasifikuj\n"
    "  --kodiranje K    utf-8 ili windows-1250, kao kod klasifikuj\n"
    "  --decimalni-znak Z  , ili . — decimalni znak brojeva liste, kao kod klasifikuj\n"
    "Cilj --pdf ili --sklop koji je ulazni fajl se odbija (status 2).\n"
    "\n"
    "Izlazni status: 0 svi redovi razvrstani i zapisani, 1 neki red neispravan ili nije\n"
    "zapisan, 2 greška upotrebe, ulaza ili cilja.\n"};
#endif

// The order here is the order of both lists in the general usage. A new command needs an entry
// here and a branch in main; with the entry alone it would show up in the help and still be
// refused as unknown.
constexpr const Komanda* KOMANDE[] = {
    &KLASIFIKUJ, &PREDLOZAK, &FLUIDI,
#ifdef OVRANIK_CRTANJE
    &DIJAGRAM,   &IZVJESTAJ,
#endif
};

// Returns a pointer to the constant itself, not to a copy, which is what lets main compare
// addresses afterwards.
const Komanda* nadji_komandu(std::string_view ime) {
    for (const Komanda* k : KOMANDE)
        if (k->ime == ime) return k;
    // The caller has to check for null before it uses the result.
    return nullptr;
}

// main applies this to each argument after the command, without regard to its place. In
// "klasifikuj --list -h" the -h therefore asks for help and is not taken as a sheet name.
bool trazi_pomoc(std::string_view a) { return a == "--help" || a == "-h"; }

// The short usage of one command, or of the program when none is given.
std::string upotreba(const Komanda* komanda) {
    // Builds the text without printing it, since the same words go to standard output as help and
    // to standard error after a mistake.
    std::string t = "Upotreba:\n";
    if (komanda) {
        // The synopsis already ends its line, so the newline added here makes the empty line
        // before the description.
        t.append("  ovranik-cli ").append(komanda->sazetak).append("\n").append(komanda->opis);
        return t;
    }
    for (const Komanda* k : KOMANDE) t.append("  ovranik-cli ").append(k->sazetak);
    t += "  ovranik-cli --help | --version\n\n"
         "Razvrstava opremu pod pritiskom prema Direktivi 2014/68/EU (PED), cijele liste\n"
         "opreme odjednom.\n";
    for (const Komanda* k : KOMANDE) {
        // Fills the name up to 12 columns so that the short descriptions line up: "fluidi" gets 6
        // spaces, "predlozak" 3.
        t.append("  ").append(k->ime).append(std::string(12 - k->ime.size(), ' '));
        t.append(k->kratko).append("\n");
    }
    t += "\nPomoć za jednu komandu: ovranik-cli KOMANDA --help\n";
    return t;
}

void pisi(std::FILE* tok, const std::string& tekst) {
    // The count written is not returned. A failed write leaves its mark in the stream's error
    // flag, which fluidi reads after its output.
    std::fwrite(tekst.data(), 1, tekst.size(), tok);
}

// Prints the message and the usage, of one command or with null the general one, and returns the
// exit status, so that callers can end with a single return. Everything goes to standard error and
// standard output stays free for results.
int greska_upotrebe(std::string_view poruka, const Komanda* komanda) {
    // The message may quote text from the command line, so it passes through bez_kontrolnih before
    // it reaches the terminal.
    std::fprintf(stderr, "ovranik-cli: %s\n\n", ped::bez_kontrolnih(poruka).c_str());
    pisi(stderr, upotreba(komanda));
    return GRESKA_UPOTREBE;
}

// The value of the option at argumenti[i], moving i onto it; nothing when it is missing.
std::optional<std::string> vrijednost(const std::vector<std::string>& argumenti, std::size_t& i) {
    // With "--list" as the last argument, i + 1 equals the size and i stays where it was. A value
    // that looks like an option is taken all the same: "--list --json" names a sheet "--json".
    if (i + 1 >= argumenti.size()) return std::nullopt;
    // Leaves i on the value; the ++i of the caller's loop then steps over it, so the value is not
    // parsed again as an argument.
    return argumenti[++i];
}

// An option given twice with another value is a usage error; the same value twice is one.
template <typename T>
std::optional<std::string> postavi_jednom(std::optional<T>& cilj, T vrijednost,
                                          std::string_view opcija) {
    // The result is reversed from what one may expect: text means failure and nothing means the
    // value was stored. On failure cilj keeps its first value.
    if (cilj && !(*cilj == vrijednost))
        return "opcija " + std::string(opcija) + " je navedena dvaput, s različitim vrijednostima.";
    cilj = std::move(vrijednost);
    return std::nullopt;
}

// Works in three steps: parse the options, open the input, classify the rows. Nothing is opened
// until the whole command line has been accepted, so a mistake in the last option costs no output.
int klasifikuj(const std::vector<std::string>& argumenti) {
    // An empty optional means "not given". The difference matters later: the default format
    // depends on --xlsx, and otvori_ulaz receives encoding, sheet and decimal sign as not given
    // rather than as a made-up default.
    std::optional<FormatIzlaza> format;
    std::optional<Kodiranje> kodiranje;
    std::optional<ped::DecimalniZnak> znak;
    std::optional<std::string> zadana_putanja, xlsx, list;
    for (std::size_t i = 0; i < argumenti.size(); ++i) {
        // The reference stays valid while vrijednost moves i, because the vector itself does not
        // change; that is why the messages below can still name the option. A lone "-" is shorter
        // than two characters, so it falls through to the input path.
        const std::string& a = argumenti[i];
        if (a == "--decimalni-znak") {
            const auto v = vrijednost(argumenti, i);
            // A missing value and an unreadable one both leave z empty and share one message,
            // which names what is accepted.
            const auto z = v ? ped::decimalni_znak(*v) : std::nullopt;
            if (!z) return greska_upotrebe(GRESKA_ZNAKA, &KLASIFIKUJ);
            if (auto g = postavi_jednom(znak, *z, a)) return greska_upotrebe(*g, &KLASIFIKUJ);
        } else if (a == "--kodiranje") {
            const auto v = vrijednost(argumenti, i);
            const auto k = v ? procitaj_kodiranje(*v) : std::nullopt;
            if (!k)
                return greska_upotrebe("--kodiranje traži utf-8 ili windows-1250.", &KLASIFIKUJ);
            if (auto g = postavi_jednom(kodiranje, *k, a)) return greska_upotrebe(*g, &KLASIFIKUJ);
        } else if (a == "--xlsx" || a == "--list") {
            const auto v = vrijednost(argumenti, i);
            if (!v) return greska_upotrebe("opciji " + a + " nedostaje vrijednost.", &KLASIFIKUJ);
            // The conditional yields a reference to xlsx or to list, so postavi_jednom writes
            // straight into the chosen variable.
            if (auto g = postavi_jednom(a == "--xlsx" ? xlsx : list, *v, a))
                return greska_upotrebe(*g, &KLASIFIKUJ);
        } else if (a == "--json" || a == "--csv") {
            // Both options fill the same variable, so "--json --csv" is a conflict while "--json
            // --json" passes. The label names both, because the message cannot tell which came
            // first.
            if (auto g =
                    postavi_jednom(format, a == "--json" ? FormatIzlaza::json : FormatIzlaza::csv,
                                   "--json / --csv"))
                return greska_upotrebe(*g, &KLASIFIKUJ);
        } else if (a.size() > 1 && a[0] == '-')
            return greska_upotrebe("nepoznata opcija \"" + a + "\".", &KLASIFIKUJ);
        else if (zadana_putanja)
            return greska_upotrebe("navedite najviše jedan ulazni fajl.", &KLASIFIKUJ);
        else
            zadana_putanja = a;
    }
    // With a workbook to write, standard output only when a format is asked for.
    if (!format && !xlsx) format = FormatIzlaza::json;
    // From here on "-" stands for standard input, whether it was written out or no file was given.
    const std::string putanja = zadana_putanja.value_or("-");
    // Notes go to standard error so that they never mix with the JSON or CSV on standard output.
    const auto napomena = [](const std::string& n) {
        std::fprintf(stderr, "ovranik-cli: %s\n", ped::bez_kontrolnih(n).c_str());
    };
    const std::string ime_ulaza = putanja == "-" ? "standardni ulaz" : bez_kontrolnih(putanja);

    // Done before the input is opened: a target that is also the input is refused while the list
    // is still untouched.
    if (xlsx) {
        try {
            ped::zapis::ne_preko_ulaza(*xlsx, {putanja});
        } catch (const ped::zapis::GreskaZapisa& e) {
            std::fprintf(stderr, "ovranik-cli: %s\n", ped::bez_kontrolnih(e.what()).c_str());
            return GRESKA_UPOTREBE;
        }
    }
    // A result without citac is a failure, and greska_upotrebe in it says which kind. Opening has
    // to come first because klasifikuj_redove works on the reader held in ulaz, which must live
    // until the call returns.
    auto ulaz = otvori_ulaz(putanja, list, kodiranje, napomena, znak);
    if (!ulaz.citac) {
        // A misuse of the options is answered with the usage text. Other failures name only the
        // input and the reason, since the usage would not help there.
        if (ulaz.greska_upotrebe) return greska_upotrebe(ulaz.greska, &KLASIFIKUJ);
        std::fprintf(stderr, "ovranik-cli: %s: %s\n", ime_ulaza.c_str(),
                     ped::bez_kontrolnih(ulaz.greska).c_str());
        return GRESKA_UPOTREBE;
    }
    std::string greska;
    // Turns false at the first short write and stays so. The callback has no way to stop
    // klasifikuj_redove, so the failure is remembered here and reported after the run.
    bool pisanje_uspjelo = true;
    const int status = klasifikuj_redove(
        *ulaz.citac, format,
        [&](std::string_view dio) {
            if (std::fwrite(dio.data(), 1, dio.size(), stdout) != dio.size())
                pisanje_uspjelo = false;
        },
        greska, napomena, xlsx);
    // Comes before the check of the output, so that a failure of the run is reported with its own
    // text in greska and not as a write error.
    if (status == GRESKA_UPOTREBE) {
        std::fprintf(stderr, "ovranik-cli: %s: %s\n", ime_ulaza.c_str(),
                     ped::bez_kontrolnih(greska).c_str());
        return status;
    }
    // Output waits in a buffer, so a full disk may show only when it is flushed. Without this test
    // a cut-off list could end with the status of a complete one. The flag covers short writes
    // during the run.
    if (std::fflush(stdout) != 0 || !pisanje_uspjelo) {
        std::fprintf(stderr, "ovranik-cli: ne mogu pisati izlaz: %s\n", std::strerror(errno));
        return GRESKA_UPOTREBE;
    }
    // The status of the run passes through unchanged, so a script can tell a list with faulty rows
    // from one without.
    return status;
}

// Needs exactly one of --xlsx and --csv, each with its file name. There is no input and no plain
// argument: a bare file name is answered as an unknown option.
int predlozak(const std::vector<std::string>& argumenti) {
    std::optional<ped::lista::FormatPredloska> format;
    std::optional<std::string> putanja;
    for (std::size_t i = 0; i < argumenti.size(); ++i) {
        const std::string& a = argumenti[i];
        if (a != "--xlsx" && a != "--csv")
            return greska_upotrebe("nepoznata opcija \"" + a + "\".", &PREDLOZAK);
        // Tested before the value is read, so "--csv a --csv a" is refused too, unlike a repeated
        // option in klasifikuj.
        if (format) return greska_upotrebe("navedite samo jedno od --xlsx i --csv.", &PREDLOZAK);
        const auto v = vrijednost(argumenti, i);
        if (!v) return greska_upotrebe("opciji " + a + " nedostaje vrijednost.", &PREDLOZAK);
        format =
            a == "--xlsx" ? ped::lista::FormatPredloska::xlsx : ped::lista::FormatPredloska::csv;
        // Set in the same step as format, so one is present exactly when the other is.
        putanja = *v;
    }
    // Testing format alone is enough to make both dereferences below valid.
    if (!format) return greska_upotrebe("navedite --xlsx FAJL ili --csv FAJL.", &PREDLOZAK);
    try {
        ped::lista::sacuvaj_predlozak(*putanja, *format);
    } catch (const ped::zapis::GreskaZapisa& e) {
        std::fprintf(stderr, "ovranik-cli: %s\n", ped::bez_kontrolnih(e.what()).c_str());
        return GRESKA_UPOTREBE;
    }
    return 0;
}

int fluidi(const std::vector<std::string>& argumenti) {
    bool json = false;
    for (const std::string& a : argumenti) {
        // Repeating --json does no harm, as it only sets the same flag again.
        if (a != "--json") return greska_upotrebe("nepoznata opcija \"" + a + "\".", &FLUIDI);
        json = true;
    }
    pisi(stdout, json ? json_fluida() : tabela_fluida());
    // pisi drops the count written, so both tests are needed: ferror finds a write that failed
    // earlier, fflush one that fails while the buffer is emptied.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "ovranik-cli: ne mogu pisati izlaz: %s\n", std::strerror(errno));
        return GRESKA_UPOTREBE;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Starts at argv + 1 to leave out the program name.
    std::vector<std::string> argumenti(argv + 1, argv + argc);
    if (argumenti.empty()) return greska_upotrebe("navedite komandu.", nullptr);
    // A copy, not a reference: the erase below moves the remaining arguments forward, and a
    // reference to the first element would then name the argument after the command.
    const std::string komanda = argumenti.front();
    argumenti.erase(argumenti.begin());
    // Help that was asked for goes to standard output with status 0; the same text after a mistake
    // goes to standard error with an error status.
    if (trazi_pomoc(komanda) || komanda == "pomoc") {
        pisi(stdout, upotreba(nullptr));
        return 0;
    }
    // Recognised only in place of a command. After a command, --version is an ordinary argument
    // for that command to judge.
    if (komanda == "--version") {
        std::printf("ovranik-cli %s\n", ovranik::VERZIJA);
        return 0;
    }
    const Komanda* k = nadji_komandu(komanda);
    // Comes before the search for --help, so an unknown name followed by --help is still an error.
    if (!k) return greska_upotrebe("nepoznata komanda \"" + komanda + "\".", nullptr);
    // Answered here for each command, before its own parsing, so help works even next to options
    // that are wrong or incomplete.
    if (std::any_of(argumenti.begin(), argumenti.end(), trazi_pomoc)) {
        pisi(stdout, upotreba(k));
        return 0;
    }
    // Comparing addresses is enough because KOMANDE holds pointers to these very constants.
    if (k == &KLASIFIKUJ) return klasifikuj(argumenti);
    if (k == &PREDLOZAK) return predlozak(argumenti);
    if (k == &FLUIDI) return fluidi(argumenti);
#ifdef OVRANIK_CRTANJE
    // argumenti no longer holds the command name, while argc and argv are passed on as the program
    // received them.
    if (k == &DIJAGRAM) return ovranik::cli::dijagram(argc, argv, argumenti);
    if (k == &IZVJESTAJ) return ovranik::cli::izvjestaj(argc, argv, argumenti);
#endif
    // Reached only if an entry of KOMANDE has no branch above; it also gives the function a result
    // on its last path.
    return greska_upotrebe("nepoznata komanda \"" + komanda + "\".", nullptr);
}
