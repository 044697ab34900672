/*
 * Turns CSV text into one RedUnosa per data row, holding either checked input for the
 * classification or the messages that explain why there is none. citaj_redove takes the first
 * record that is not blank as the header, procitaj_zaglavlje turns it into column positions, and
 * procitaj_red reads each later record through those positions. A faulty row is handed on with its
 * messages and reading continues, while a faulty header or source ends the run with a text. Choice
 * fields are read before the numbers, because they decide which numbers are checked.
 */
#include "red_unosa.hpp"

#include <algorithm>

#include "csv_citac.hpp"
#include "unos.hpp"

namespace ovranik::cli {

// The order must be that of Kolona: names are looked up by the enum's value, and a found name's
// index is used as its position in the header. The names are lower case because header cells are
// lowered before the comparison.
const std::array<std::string_view, BROJ_KOLONA> NAZIVI_KOLONA{"vrsta_opreme",
                                                              "faza_fluida",
                                                              "grupa_fluida",
                                                              "ps",
                                                              "v",
                                                              "dn",
                                                              "ts",
                                                              "osnov_pribora",
                                                              "sig_pribor_kat_opreme",
                                                              "nestabilni_gas",
                                                              "prenosni_aparat",
                                                              "ekspres_lonac",
                                                              "topla_voda",
                                                              "naziv_opreme",
                                                              "oznaka_projekta"};

namespace {

constexpr std::string_view BLANKO = " \t";
constexpr std::size_t NAJDUZI_CITAT = 40;  // characters of a cell quoted in a message

// Returns a view into s, so the result lives no longer than the text it came from. For "  DN " the
// first kept index is 2 and the last 3, giving length 3 - 2 + 1 = 2. Text of blanks alone gives an
// empty view.
std::string_view obrezi(std::string_view s) {
    const auto pocetak = s.find_first_not_of(BLANKO);
    if (pocetak == std::string_view::npos) return {};
    return s.substr(pocetak, s.find_last_not_of(BLANKO) - pocetak + 1);
}

// Changes only A to Z and leaves other bytes as they are, so multi-byte UTF-8 characters stay
// whole and the locale plays no part.
std::string mala_slova(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// A cell's text as a message quotes it, shortened on a character boundary.
std::string citat(std::string_view s) {
    std::size_t znakova = 0, i = 0;
    for (; i < s.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. The loop stops at
        // the first byte of the 41st character, so i never cuts one in half: 40 two-byte letters
        // keep all 80 bytes.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && ++znakova > NAJDUZI_CITAT) break;
    }
    return "\"" + bez_kontrolnih(s.substr(0, i)) + (i < s.size() ? "…\"" : "\"");
}

std::string nepoznato(Kolona k, std::string_view vrijednost, std::string_view dozvoljeno) {
    return std::string(NAZIVI_KOLONA[static_cast<std::size_t>(k)]) + " — nepoznata vrijednost " +
           citat(vrijednost) + " (dozvoljeno: " + std::string(dozvoljeno) + ").";
}

// Empty text, from an empty cell or an absent column, means no. Only text outside both lists gives
// nothing, which the caller reports as an unknown value.
std::optional<bool> procitaj_zastavicu(std::string_view s) {
    const std::string m = mala_slova(s);
    if (m.empty() || m == "0" || m == "false" || m == "ne") return false;
    if (m == "1" || m == "true" || m == "da") return true;
    return std::nullopt;
}

}  // namespace

// Columns may come in any order and may be left out; a name left out has no position and later
// reads as empty text. An unknown or repeated name rejects the whole header, since each row would
// be read through it.
ProcitanoZaglavlje procitaj_zaglavlje(const std::vector<std::string>& celije) {
    Zaglavlje z;
    // Counts unnamed columns too, because the rows have cells for them and procitaj_red compares
    // the two counts.
    z.broj_celija = celije.size();
    for (std::size_t i = 0; i < celije.size(); ++i) {
        const std::string naziv = mala_slova(obrezi(celije[i]));
        if (naziv.empty()) continue;  // an unnamed column, e.g. after a trailing separator
        const auto it = std::find(NAZIVI_KOLONA.begin(), NAZIVI_KOLONA.end(), naziv);
        if (it == NAZIVI_KOLONA.end())
            return {std::nullopt, "zaglavlje — nepoznata kolona " + citat(celije[i]) + "."};
        auto& polozaj = z.polozaj[static_cast<std::size_t>(it - NAZIVI_KOLONA.begin())];
        // Without this the later column would silently replace the earlier one. Unnamed columns
        // were skipped above and may repeat.
        if (polozaj) return {std::nullopt, "zaglavlje — kolona " + citat(naziv) + " se ponavlja."};
        polozaj = i;
    }
    return {z, {}};
}

RedUnosa procitaj_red(const Zaglavlje& z, const std::vector<std::string>& celije) {
    RedUnosa rez;
    // A wrong count means that cells may have shifted: with ',' as separator an unquoted 2,5
    // becomes two cells. Leaving here also keeps the positions used below inside celije.
    if (celije.size() != z.broj_celija) {
        rez.greske.push_back("CSV — red ima " + std::to_string(celije.size()) +
                             " ćelija, a zaglavlje " + std::to_string(z.broj_celija) + ".");
        return rez;
    }
    for (const auto& c : celije) {
        if (!ispravan_utf8(c)) {
            rez.greske.emplace_back("CSV — red sadrži tekst koji nije ispravan UTF-8.");
            return rez;
        }
    }
    // Tells an absent column (nothing) from an empty cell (empty text). tekst treats both as
    // empty; only ts needs the difference.
    auto celija = [&](Kolona k) -> std::optional<std::string_view> {
        const auto& p = z.polozaj[static_cast<std::size_t>(k)];
        if (!p) return std::nullopt;
        return obrezi(celije[*p]);
    };
    auto tekst = [&](Kolona k) { return celija(k).value_or(std::string_view{}); };

    ped::UlazniPodaci u;
    auto& greske = rez.greske;
    // Stored before the checks, so a row rejected below can still be named in a report.
    rez.naziv_opreme = tekst(Kolona::naziv_opreme);
    rez.oznaka_projekta = tekst(Kolona::oznaka_projekta);

    // An empty choice is no error at this point: the field keeps its initial value, and the later
    // checks see that.
    if (auto s = tekst(Kolona::vrsta_opreme); !s.empty()) {
        if (ped::nadji_vrstu_opreme(s))
            u.vrsta_opreme = s;
        else
            greske.push_back(nepoznato(Kolona::vrsta_opreme, s,
                                       "posuda, cjevovod, parni_kotao, sigurnosni_pribor, "
                                       "pribor_pod_pritiskom"));
    }
    if (auto s = tekst(Kolona::faza_fluida); !s.empty()) {
        if (ped::nadji_fazu(s))
            u.faza_fluida = s;
        else
            greske.push_back(nepoznato(Kolona::faza_fluida, s, "gas, tecnost"));
    }
    if (auto s = tekst(Kolona::grupa_fluida); !s.empty()) {
        // Compared as text, so "01" or "1.0" is refused.
        if (s == "1" || s == "2")
            u.grupa_fluida = s == "1" ? 1 : 2;
        else
            greske.push_back(nepoznato(Kolona::grupa_fluida, s, "1, 2"));
    }
    if (auto s = tekst(Kolona::osnov_pribora); !s.empty()) {
        if (s == "V" || s == "DN" || s == "OBA")
            u.osnov_pribora = s;
        else
            greske.push_back(nepoznato(Kolona::osnov_pribora, s, "V, DN, OBA"));
    }
    // Kept aside until the kind of equipment is settled. A bad code is an error for other kinds
    // too, although a good one is then ignored.
    std::optional<ped::Kategorija> stiti;
    if (auto s = tekst(Kolona::sig_pribor_kat_opreme); !s.empty()) {
        stiti = ped::kategorija_iz_koda(s);
        if (!stiti)
            greske.push_back(nepoznato(Kolona::sig_pribor_kat_opreme, s, "SEP, I, II, III, IV"));
    }
    // Same order as KOLONE_ZASTAVICA; the indices 0 to 3 are used again when the flags are copied
    // at the end.
    std::array<bool, 4> zastavice{};
    constexpr std::array<Kolona, 4> KOLONE_ZASTAVICA{
        Kolona::nestabilni_gas, Kolona::prenosni_aparat, Kolona::ekspres_lonac, Kolona::topla_voda};
    for (std::size_t i = 0; i < KOLONE_ZASTAVICA.size(); ++i) {
        const auto s = tekst(KOLONE_ZASTAVICA[i]);
        if (auto b = procitaj_zastavicu(s))
            zastavice[i] = *b;
        else
            greske.push_back(nepoznato(KOLONE_ZASTAVICA[i], s, "1, 0, true, false, da, ne"));
    }
    const bool izbor_ispravan = greske.empty();

    // The numeric fields as the window checks them; which are checked depends on
    // the kind and the basis, so only once those are known.
    const auto tabela =
        ped::tekuca_tabela(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, u.osnov_pribora);
    // With a choice missing its meaning, the table and the basis would be wrong, and so would
    // messages about the numbers. The user gets the choice errors first.
    if (izbor_ispravan) {
        const auto provjera = ped::provjeri_ulaz(
            {tekst(Kolona::ps), tekst(Kolona::v), tekst(Kolona::dn), tekst(Kolona::ts)},
            u.vrsta_opreme, u.osnov_pribora, tabela);
        greske.insert(greske.end(), provjera.poruke.begin(), provjera.poruke.end());
    }
    // Messages are collected up to here, so a row with two bad choices reports both at once.
    if (!greske.empty()) return rez;

    u.ps = ped::procitaj_polje(tekst(Kolona::ps), false).ili(0.0);
    u.v = ped::procitaj_polje(tekst(Kolona::v), false).ili(0.0);
    u.dn = ped::procitaj_polje(tekst(Kolona::dn), false).ili(0.0);
    // Without a ts column, u.ts keeps its initial value; a column with an empty cell takes the
    // default named here.
    if (celija(Kolona::ts))
        u.ts = ped::procitaj_polje(tekst(Kolona::ts), true).ili(ped::TS_PODRAZUMIJEVANO);

    // Like the form: the protected category only for a safety accessory, each
    // special case only where its box is enabled for the current table.
    if (u.vrsta_opreme == ped::OPREMA_SIGURNOSNI_PRIBOR) u.sig_pribor_kat_opreme = stiti;
    const ped::StanjeForme forma = ped::stanje_forme(u.vrsta_opreme, u.osnov_pribora, tabela);
    // A yes in a box that the form would have disabled is dropped without a message.
    u.nestabilni_gas = zastavice[0] && forma.nestabilni_gas;
    u.prenosni_aparat = zastavice[1] && forma.prenosni_aparat;
    u.ekspres_lonac = zastavice[2] && forma.ekspres_lonac;
    u.topla_voda = zastavice[3] && forma.topla_voda;
    u.naziv_opreme = rez.naziv_opreme;
    u.oznaka_projekta = rez.oznaka_projekta;
    // Filled last and only for a row without messages, so its presence tells the caller that the
    // row can be classified.
    rez.ulaz = std::move(u);
    return rez;
}

// Returns nothing on success and a text on failure. Rows are handed over one at a time, so those
// before a read failure have already been processed when the text comes back.
std::optional<std::string> citaj_redove(Izvor& izvor,
                                        const std::function<void(RedUnosa&&)>& obradi) {
    try {
        CsvCitac citac(izvor);
        CsvZapis zapis;
        // Lines of blanks before the header carry nothing.
        auto prazan = [](const CsvZapis& z) {
            // A broken record does not count as blank; otherwise its message would be skipped
            // along with the lines before the header.
            return !z.greska && std::all_of(z.celije.begin(), z.celije.end(),
                                            [](const std::string& c) { return obrezi(c).empty(); });
        };
        bool ima = citac.sljedeci(zapis);
        while (ima && prazan(zapis)) ima = citac.sljedeci(zapis);
        if (!ima) return "zaglavlje — ulaz je prazan, nedostaje red sa nazivima kolona.";
        if (zapis.greska) return "zaglavlje — " + *zapis.greska;
        for (const auto& c : zapis.celije)
            if (!ispravan_utf8(c)) return std::string("zaglavlje — tekst nije ispravan UTF-8.");
        auto zaglavlje = procitaj_zaglavlje(zapis.celije);
        if (!zaglavlje.zaglavlje) return zaglavlje.greska;

        std::size_t broj = 0;
        while (citac.sljedeci(zapis)) {
            RedUnosa red;
            // A broken record still becomes a row, with its message alone, so it is counted and
            // reported in its place.
            if (zapis.greska)
                red.greske.push_back(std::move(*zapis.greska));
            else
                red = procitaj_red(*zaglavlje.zaglavlje, zapis.celije);
            // Numbers data records from 1, broken ones included. The header and the blank lines
            // before it do not count, so this is not the line number in the file.
            red.red = ++broj;
            obradi(std::move(red));
        }
    } catch (const GreskaUlaza& e) {
        return e.what();
    }
    return std::nullopt;
}

std::optional<std::string> citaj_redove(std::string_view podaci,
                                        const std::function<void(RedUnosa&&)>& obradi) {
    IzvorTekst izvor(podaci);
    return citaj_redove(izvor, obradi);
}

}  // namespace ovranik::cli
