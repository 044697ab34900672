/*
 * Turns the records of a CSV source or a sheet into checked rows and hands them to a callback. The
 * citaj_redove overloads first settle how decimal marks are read, then wrap their source as a
 * function that citaj_zapise pulls records from; it maps the header with procitaj_zaglavlje,
 * passes records to procitaj_red and sends the rows through the chamber collector. A bad header or
 * a failed source ends the reading with a returned message, while a bad row carries its own
 * messages and the reading goes on. The source and the loop share one OkolnostiReda, which
 * describes the record read last. razvrstaj comes afterwards, for rows without messages.
 */
#include "lista/red_unosa.hpp"

#include <algorithm>

#include "lista/csv_citac.hpp"
#include "lista/komore_liste.hpp"
#include "ped_logic/citat.hpp"
#include "ped_logic/detail_tekst.hpp"
#include "ped_logic/izbori.hpp"
#include "ped_logic/stavka.hpp"
#include "ped_logic/unos.hpp"

namespace ovranik::cli {

namespace {

using ped::detail::obrezi_celiju;

// A cell's text as a message quotes it, shortened on a character boundary.
std::string citat(std::string_view s) { return ped::citat(s, ped::NAJDUZI_CITAT); }

std::string_view naziv_kolone(Kolona k) { return NAZIVI_KOLONA[ped::indeks(k)]; }

// A message of the numeric checks, which name the field as the window does,
// with the column it is about and its cell quoted, or that the column is
// missing.
std::string uz_celiju(std::string poruka, Kolona k, std::optional<std::string_view> celija) {
    // The full stop is taken off so that the bracket falls inside the sentence: "Poruka." for a
    // missing column K becomes "Poruka (kolona K nedostaje).".
    if (!poruka.empty() && poruka.back() == '.') poruka.pop_back();
    const std::string kolona(naziv_kolone(k));
    // No value means that the header lacks the column, an empty one that the column is there with
    // a blank cell; the two give different texts.
    if (!celija) return poruka + " (kolona " + kolona + " nedostaje).";
    if (celija->empty()) return poruka + " (kolona " + kolona + ").";
    return poruka + " (kolona " + kolona + ": " + citat(*celija) + ").";
}

// The value is shortened by citat, the allowed list is given in full. The text already names the
// column and quotes the cell, so poruka must not add them again.
std::string nepoznato(Kolona k, std::string_view vrijednost, std::string_view dozvoljeno) {
    return std::string(naziv_kolone(k)) + " — nepoznata vrijednost " + citat(vrijednost) +
           " (dozvoljeno: " + std::string(dozvoljeno) + ").";
}

// Columns whose messages get the cell appended. The columns that nepoznato writes about must stay
// out of this set, or their cell would be quoted twice.
bool uz_celiju_poruke(Kolona k) {
    return k == Kolona::ps || k == Kolona::v || k == Kolona::dn || k == Kolona::ts ||
           k == Kolona::naziv_opreme || k == Kolona::oznaka_projekta;
}

}  // namespace

// Records at which cell index each field stands. The first error ends the search and no header is
// returned; a repeated column is an error, since neither of the two could be preferred.
ProcitanoZaglavlje procitaj_zaglavlje(const std::vector<std::string>& celije) {
    Zaglavlje z;
    // Unnamed and ignored columns count too, because procitaj_red compares this with the full cell
    // count of a row. A header of two names and an empty third cell gives 3, so a row of two cells
    // is refused.
    z.broj_celija = celije.size();
    bool ima_polje = false;
    for (std::size_t i = 0; i < celije.size(); ++i) {
        const std::string_view tekst = obrezi_celiju(celije[i]);
        if (tekst.empty()) continue;  // an unnamed column, e.g. after a trailing separator
        // Tested before the field names, as the chamber is not a Kolona. It does not set ima_polje
        // either: a header with this column alone is refused below.
        if (ped::je_kolona_komore(tekst)) {
            if (z.komora) return {std::nullopt, "zaglavlje — kolona \"komora\" se ponavlja."};
            z.komora = i;
            continue;
        }
        const ped::KolonaZaglavlja k = ped::procitaj_kolonu(tekst);
        // A name with an error stops the reading; a name that is merely no field is set aside,
        // quoted, for the note in citaj_zapise.
        if (!k.greska.empty()) return {std::nullopt, k.greska};
        if (!k.polje) {
            z.zanemarene.push_back(citat(tekst));
            continue;
        }
        // A reference, so the assignment below fills the map. Presence is tested by the optional,
        // not by the number, because index 0 is a valid position.
        auto& polozaj = z.polozaj[ped::indeks(*k.polje)];
        if (polozaj)
            return {std::nullopt,
                    "zaglavlje — kolona " + citat(naziv_kolone(*k.polje)) + " se ponavlja."};
        polozaj = i;
        // The hint is kept under the number column it was written in, not under the unit column;
        // procitaj_red looks for it there.
        z.jedinice[ped::indeks(*k.polje)] = k.jedinica;
        ima_polje = true;
    }
    if (!ima_polje)
        return {std::nullopt, "zaglavlje — nijedna kolona nije polje zapisa (dozvoljeno: " +
                                  dozvoljeni_nazivi() + ")."};
    return {z, {}};
}

std::string dozvoljeni_nazivi() {
    std::string r;
    for (const auto n : NAZIVI_KOLONA) {
        if (!r.empty()) r += ", ";
        r += n;
    }
    return r;
}

namespace {

// A message about one column of a row.
using PorukaKolone = std::pair<Kolona, std::string>;

// The row's cells as an item; flags and a protected category that are none
// are messages of their column.
ped::Stavka stavka_reda(const std::array<std::string, BROJ_KOLONA>& c,
                        std::vector<PorukaKolone>& greske) {
    auto tekst = [&](Kolona k) -> const std::string& { return c[ped::indeks(k)]; };
    ped::Stavka s;
    s.vrsta_opreme = tekst(Kolona::vrsta_opreme);
    s.faza_fluida = tekst(Kolona::faza_fluida);
    s.grupa_fluida = tekst(Kolona::grupa_fluida);
    s.ps = tekst(Kolona::ps);
    s.v = tekst(Kolona::v);
    s.dn = tekst(Kolona::dn);
    s.ts = tekst(Kolona::ts);
    s.osnov_pribora = tekst(Kolona::osnov_pribora);
    s.naziv_opreme = tekst(Kolona::naziv_opreme);
    s.oznaka_projekta = tekst(Kolona::oznaka_projekta);
    s.ps_jedinica = tekst(Kolona::ps_jedinica);
    s.ts_jedinica = tekst(Kolona::ts_jedinica);
    s.fluid = tekst(Kolona::fluid);
    s.h_oznake = tekst(Kolona::h_oznake);
    s.tacka_paljenja = tekst(Kolona::tacka_paljenja);
    // An empty cell leaves the category unset without a message; only a text that is no category
    // is reported.
    if (const auto& k = tekst(Kolona::sig_pribor_kat_opreme); !k.empty()) {
        s.sig_pribor_kat_opreme = ped::kategorija_iz_teksta(k);
        if (!s.sig_pribor_kat_opreme)
            greske.emplace_back(Kolona::sig_pribor_kat_opreme,
                                nepoznato(Kolona::sig_pribor_kat_opreme, k,
                                          ped::kljucevi_izraza(ped::IZRAZI_KATEGORIJE)));
    }
    // The pointers lead into s, so the table is usable only while this s exists. A flag missing
    // from the table would keep its default and its cell would be ignored.
    const std::pair<Kolona, bool*> zastavice[] = {{Kolona::nestabilni_gas, &s.nestabilni_gas},
                                                  {Kolona::prenosni_aparat, &s.prenosni_aparat},
                                                  {Kolona::ekspres_lonac, &s.ekspres_lonac},
                                                  {Kolona::topla_voda, &s.topla_voda}};
    // Empty cells are not skipped here: zastavica decides what they mean. After a message the flag
    // keeps its default value.
    for (const auto& [k, cilj] : zastavice) {
        if (const auto b = ped::zastavica(tekst(k)))
            *cilj = *b;
        else
            greske.emplace_back(k, nepoznato(k, tekst(k), "1, 0, true, false, da, ne"));
    }
    return s;
}

// The number columns, in the order of Stavka::po_vrijednosti.
constexpr std::array<Kolona, 4> BROJEVNE{Kolona::ps, Kolona::v, Kolona::dn, Kolona::ts};

// Where a row's messages say it is: its sheet and row in a workbook.
std::string mjesto_reda(const OkolnostiReda& o) {
    // A null list marks a CSV source. Its row number is not in the text; the row carries it in red
    // and linija.
    if (!o.list) return "CSV";
    return "list " + ped::lista::ime_lista(*o.list) + ", red " + std::to_string(o.red_lista);
}

}  // namespace

// For callers that have cells but no header or place: the messages go into the item itself, in
// neprocitano, and their columns are dropped.
ped::Stavka stavka_reda(const std::array<std::string, BROJ_KOLONA>& celije) {
    std::vector<PorukaKolone> greske;
    ped::Stavka s = stavka_reda(celije, greske);
    for (auto& [k, tekst] : greske) s.neprocitano.push_back(std::move(tekst));
    return s;
}

// A wrong cell count or encoding ends the row with that one message. From there on the messages
// are collected, so that a row reports its errors together, and ulaz is filled only when there are
// none.
RedUnosa procitaj_red(const Zaglavlje& z, const std::vector<std::string>& celije,
                      const OkolnostiReda& o) {
    RedUnosa rez;
    // The positions in the header are used as indexes into celije without a further test, so a row
    // of another width must not get past this point.
    if (celije.size() != z.broj_celija) {
        rez.greske.push_back(mjesto_reda(o) + " — red ima " + std::to_string(celije.size()) +
                             " ćelija, a zaglavlje " + std::to_string(z.broj_celija) + ".");
        return rez;
    }
    // Ignored columns are checked as well, since one bad cell points to a wrong encoding of the
    // whole row.
    for (const auto& c : celije) {
        if (!ispravan_utf8(c)) {
            rez.greske.emplace_back(
                mjesto_reda(o) + " — red sadrži tekst koji nije ispravan UTF-8" +
                (o.list ? "." : " (za listu u Windows-1250 navedite --kodiranje windows-1250)."));
            return rez;
        }
    }
    // Gives no value for a column the header lacks and an empty view for a blank cell. The view
    // points into celije.
    auto celija = [&](Kolona k) -> std::optional<std::string_view> {
        const auto& p = z.polozaj[ped::indeks(k)];
        if (!p) return std::nullopt;
        return obrezi_celiju(celije[*p]);
    };
    // A missing column and a blank cell both become an empty text here; messages that must tell
    // them apart ask celija again.
    for (std::size_t k = 0; k < BROJ_KOLONA; ++k)
        rez.celije[k] = celija(static_cast<Kolona>(k)).value_or(std::string_view{});
    // A unit in the header's hint counts for the cells that give none.
    for (const Kolona k : {Kolona::ps_jedinica, Kolona::ts_jedinica}) {
        // The row's own unit goes first: with a hint in the header, a filled unit cell is kept and
        // a blank one takes the hint. This has to happen before stavka_reda reads the cells.
        const Kolona broj = k == Kolona::ps_jedinica ? Kolona::ps : Kolona::ts;
        if (rez.celije[ped::indeks(k)].empty())
            rez.celije[ped::indeks(k)] = z.jedinice[ped::indeks(broj)];
    }
    // Set before the values are checked, so that a row refused for its values can still be
    // identified by its name and label.
    rez.naziv_opreme = rez.celije[ped::indeks(Kolona::naziv_opreme)];
    rez.oznaka_projekta = rez.celije[ped::indeks(Kolona::oznaka_projekta)];
    if (z.komora) rez.komora = obrezi_celiju(celije[*z.komora]);

    // A workbook's messages name the cell: "list „Oprema”, ćelija L11".
    auto mjesto = [&](Kolona k) -> std::optional<std::string> {
        // Empty for CSV and for a column the header lacks, as neither has a cell to name.
        const auto& p = z.polozaj[ped::indeks(k)];
        if (!o.list || !p) return std::nullopt;
        return ped::lista::mjesto_celije(*o.list, *p, o.red_lista);
    };
    // Three forms: a workbook cell goes in front of messages that quote their value themselves;
    // for the columns of uz_celiju_poruke it goes into the closing bracket; without a known cell,
    // uz_celiju names the column instead.
    auto poruka = [&](Kolona k, std::string tekst) {
        const auto m = mjesto(k);
        if (!uz_celiju_poruke(k)) return m ? *m + " — " + tekst : tekst;
        if (!m) return uz_celiju(std::move(tekst), k, celija(k));
        if (!tekst.empty() && tekst.back() == '.') tekst.pop_back();
        // A place exists only when the header has the column, so celija(k) holds a value here.
        const std::string_view c = *celija(k);
        return tekst + " (" + *m + (c.empty() ? "" : ": " + citat(c)) + ").";
    };

    std::vector<PorukaKolone> greske_celija;
    // The overload with a list of messages is used because poruka needs the column of each one to
    // name its cell.
    ped::Stavka s = stavka_reda(rez.celije, greske_celija);
    // Marks the cells the sheet stores as numbers. It must precede the check, which takes the item
    // over; a cell beyond the end of brojcane, as after padding, counts as text.
    for (std::size_t i = 0; i < BROJEVNE.size(); ++i) {
        const auto& p = z.polozaj[ped::indeks(BROJEVNE[i])];
        s.po_vrijednosti[i] = p && o.brojcane && *p < o.brojcane->size() && (*o.brojcane)[*p];
    }
    ped::StavkaListe sl = ped::provjeri_stavku_liste(std::move(s), o.pravila);
    ped::ProvjerenaStavka& p = sl.provjera;
    // Messages about flags and the category come first, then those of the check. polja_gresaka
    // runs parallel to greske: the same index gives the column of a message.
    for (auto& [k, tekst] : greske_celija) rez.greske.push_back(poruka(k, std::move(tekst)));
    for (std::size_t i = 0; i < p.greske.size(); ++i)
        rez.greske.push_back(poruka(p.polja_gresaka[i], std::move(p.greske[i])));
    // Set before the return below, so that a refused row also tells that a number in it was
    // ambiguous.
    rez.dvosmislen = sl.dvosmislena;
    // The label ties a vessel's chambers together (Article 13(2)).
    if (!rez.komora.empty() && obrezi_celiju(rez.oznaka_projekta).empty())
        rez.greske.push_back("komora — " + citat(rez.komora) +
                             " je komora posude, a red nema oznaku projekta koja povezuje "
                             "komore jedne posude.");
    if (!rez.greske.empty()) return rez;
    // A number the window's rule would read otherwise ("1.200,75", "2.500"
    // by a decimal comma) is kept as read, so that the row's item reads back
    // the same; any other as typed.
    for (const auto& [k, procitano] :
         {std::pair{Kolona::ps, &sl.stavka.ps}, std::pair{Kolona::v, &sl.stavka.v},
          std::pair{Kolona::dn, &sl.stavka.dn}, std::pair{Kolona::ts, &sl.stavka.ts}}) {
        // Replaced only if the cell, read alone, is no number or gives another value than the text
        // the check kept. Two spellings of the same value leave the cell as typed.
        std::string& celija_reda = rez.celije[ped::indeks(k)];
        if (celija_reda == *procitano) continue;
        const ped::Broj kako_otkucano = ped::procitaj_broj(celija_reda);
        if (!kako_otkucano.je_broj() ||
            kako_otkucano.vrijednost != ped::procitaj_broj(*procitano).vrijednost)
            celija_reda = *procitano;
    }
    rez.po_vrijednosti = sl.stavka.po_vrijednosti;
    rez.ulaz = std::move(p.ulaz);
    rez.napomene = std::move(p.napomene);
    rez.redovi_jedinica = std::move(p.redovi_jedinica);
    rez.redovi_fluida = std::move(p.redovi_fluida);
    rez.podrazumijevano = p.podrazumijevano;
    return rez;
}

namespace {

// Lines of blanks and separators only carry nothing.
bool prazan(const CsvZapis& z) {
    // A record with a read error is not blank even if its cells are, or the error would be lost. A
    // record without cells is blank.
    return !z.greska && std::all_of(z.celije.begin(), z.celije.end(),
                                    [](const std::string& c) { return obrezi_celiju(c).empty(); });
}

// The evidence of a data row's number cells that are texts; whether one of
// them is ambiguous.
bool dodaj_dokaz(const Zaglavlje& z, const std::vector<std::string>& celije,
                 const std::vector<bool>* brojcane, ped::DokazZnaka& dokaz) {
    // Rows come here before their width is checked, so each position is tested against the row's
    // length. The loop goes on after the first ambiguous cell, because the evidence of the
    // remaining columns is needed too.
    bool dvosmislen = false;
    for (const Kolona k : BROJEVNE) {
        const auto& p = z.polozaj[ped::indeks(k)];
        if (!p || *p >= celije.size() || (brojcane && *p < brojcane->size() && (*brojcane)[*p]))
            continue;
        dokaz.dodaj(celije[*p]);
        dvosmislen = dvosmislen || ped::dvosmislen_broj(celije[*p]);
    }
    return dvosmislen;
}

// The header and the data rows from any source of records; `kodiranje_ulaza`
// names a decoded encoding for the note, empty when there is none. Without
// pravila, the rows from the first ambiguous number on wait for the end of
// the input and the evidence of all of it. `sljedeci` sets the numeric
// cells and sheet row of the record it gives in `o`.
std::optional<std::string> citaj_zapise(const std::function<bool(CsvZapis&)>& sljedeci,
                                        const std::function<std::string_view()>& kodiranje_ulaza,
                                        const std::function<void(RedUnosa&&)>& obradi,
                                        const std::function<void(const std::string&)>& napomena,
                                        const std::optional<ped::PravilaBrojeva>& pravila,
                                        OkolnostiReda& o) {
    CsvZapis zapis;
    // Lines of blanks before the header carry nothing.
    bool ima = sljedeci(zapis);
    while (ima && prazan(zapis)) ima = sljedeci(zapis);
    if (!ima) return "zaglavlje — ulaz je prazan, nedostaje red sa nazivima kolona.";
    if (zapis.greska) return "zaglavlje — " + *zapis.greska;
    for (const auto& c : zapis.celije)
        if (!ispravan_utf8(c)) return std::string("zaglavlje — tekst nije ispravan UTF-8.");
    auto zaglavlje = procitaj_zaglavlje(zapis.celije);
    if (!zaglavlje.zaglavlje) return zaglavlje.greska;
    // napomena may be empty, as the overload for a text in memory passes none. Any encoding name
    // other than UTF-16 gives the Windows-1250 note.
    if (const std::string_view k = kodiranje_ulaza(); napomena && !k.empty())
        napomena(std::string(k == "UTF-16" ? "ulaz se čita kao UTF-16."
                                           : "ulaz nije ispravan UTF-8 — čita "
                                             "se kao Windows-1250."));
    if (napomena && !zaglavlje.zaglavlje->zanemarene.empty()) {
        std::string kolone;
        for (const auto& k : zaglavlje.zaglavlje->zanemarene)
            kolone += (kolone.empty() ? "" : ", ") + k;
        napomena("zaglavlje — kolone koje nisu polja zapisa se zanemaruju: " + kolone +
                 ". Dozvoljeni nazivi: " + dozvoljeni_nazivi() + ".");
    }

    std::size_t broj = 0;
    // Stands between the rows and obradi, so it must be closed with zavrsi on both ways out, the
    // normal end and a failed source.
    SkupljacKomora komore(obradi, zaglavlje.zaglavlje->komora.has_value());
    // Uses the rules that are in o at the time of the call, so they must be set before the first
    // row is handled. It moves the error out of the record, which is therefore handled once.
    auto obradi_zapis = [&](CsvZapis& z) {
        RedUnosa red;
        if (z.greska)
            red.greske.push_back(std::move(*z.greska));
        else
            red = procitaj_red(*zaglavlje.zaglavlje, z.celije, o);
        red.red = ++broj;
        red.linija = z.linija;
        komore.dodaj(std::move(red));
    };
    if (pravila) o.pravila = *pravila;
    ped::DokazZnaka dokaz;
    std::vector<CsvZapis> cekaju;
    auto obradi_cekaju = [&] {
        // With rules given by the caller nothing waits and no evidence was gathered; the rules are
        // then replaced only after the last row has used them.
        o.pravila = ped::pravila_brojeva(std::nullopt, dokaz);
        for (CsvZapis& z : cekaju) obradi_zapis(z);
        cekaju.clear();
    };
    try {
        while (sljedeci(zapis)) {
            // Rows of blanks and separators only, as spreadsheets leave them.
            if (prazan(zapis)) continue;
            if (!pravila) {
                // Waiting records share one o, which by then describes the last record. This holds
                // for CSV, where o does not change between records; a sheet, which sets it for
                // each row, must come with its rules.
                const bool dvosmislen = !zapis.greska && dodaj_dokaz(*zaglavlje.zaglavlje,
                                                                     zapis.celije, nullptr, dokaz);
                // Once one row waits, the later ones wait too, to keep the order. If row 4 is the
                // first ambiguous one, rows 1 to 3 are handled at once and 4, 5 and the rest at
                // the end.
                if (dvosmislen || !cekaju.empty()) {
                    cekaju.push_back(std::move(zapis));
                    continue;
                }
            }
            obradi_zapis(zapis);
        }
    } catch (const GreskaUlaza&) {
        // Rows read before the failure are still delivered, judged by the evidence so far; the
        // caller then turns the exception into the returned message.
        obradi_cekaju();
        komore.zavrsi();
        throw;
    }
    obradi_cekaju();
    komore.zavrsi();
    return std::nullopt;
}

// The rules of a CSV list from a first reading of all of it, when the
// source can be read twice.
std::optional<ped::PravilaBrojeva> pravila_csv(Izvor& izvor, Kodiranje kodiranje) {
    // No value sends citaj_zapise to its other way, in which rows wait for the evidence.
    if (!izvor.premotaj()) return std::nullopt;
    ped::DokazZnaka dokaz;
    try {
        CsvCitac citac(izvor, kodiranje);
        CsvZapis z;
        bool ima = citac.sljedeci(z);
        while (ima && prazan(z)) ima = citac.sljedeci(z);
        // A bad header is not reported here. The rules then come from no evidence, and the second
        // reading meets the same header and returns the message.
        const auto zaglavlje =
            ima && !z.greska ? procitaj_zaglavlje(z.celije) : ProcitanoZaglavlje{};
        if (zaglavlje.zaglavlje)
            while (citac.sljedeci(z))
                if (!z.greska) dodaj_dokaz(*zaglavlje.zaglavlje, z.celije, nullptr, dokaz);
    } catch (const GreskaUlaza&) {
        // The second reading reports it.
    }
    // The first reading has used up the input, so there is no going back to the waiting way;
    // citaj_redove returns this text as its error.
    if (!izvor.premotaj()) throw GreskaUlaza("ulaz se ne može pročitati drugi put.");
    return ped::pravila_brojeva(std::nullopt, dokaz);
}

}  // namespace

// The row must have ulaz, which procitaj_red sets only for a row without messages; it is
// dereferenced without a test.
ped::Rezultat razvrstaj(const RedUnosa& red) {
    ped::Rezultat r = ped::razvrstaj(*red.ulaz, red.redovi_fluida, red.redovi_jedinica);
    // The article for the vessel is added only when the row belongs to a vessel that has a result.
    if (red.posuda && red.posuda->rezultat) r.obrazlozenje.push_back(red.posuda->clanak);
    return r;
}

std::optional<std::string> citaj_redove(Izvor& izvor, const std::function<void(RedUnosa&&)>& obradi,
                                        const std::function<void(const std::string&)>& napomena,
                                        Kodiranje kodiranje,
                                        std::optional<ped::DecimalniZnak> znak) {
    try {
        // A mark named by the caller settles the rules at once, so the source is read once and
        // never rewound.
        const std::optional<ped::PravilaBrojeva> pravila =
            znak ? std::optional(ped::pravila_brojeva(znak, {})) : pravila_csv(izvor, kodiranje);
        // Created only after pravila_csv has rewound the source, since a reader made earlier would
        // share its position with the first reading.
        CsvCitac citac(izvor, kodiranje);
        OkolnostiReda o;
        return citaj_zapise([&](CsvZapis& z) { return citac.sljedeci(z); },
                            [&] {
                                // The encoding is noted only when it was detected; a caller who
                                // named it gets no note.
                                return kodiranje == Kodiranje::automatsko ? citac.kodiranje()
                                                                          : std::string_view{};
                            },
                            obradi, napomena, pravila, o);
    } catch (const GreskaUlaza& e) {
        return e.what();
    }
}

namespace {

// The rules of a sheet: the evidence of its number cells that are texts.
ped::PravilaBrojeva pravila_tabele(const ped::lista::Tabela& t,
                                   std::optional<ped::DecimalniZnak> znak) {
    ped::DokazZnaka dokaz;
    if (znak) return ped::pravila_brojeva(znak, dokaz);
    std::size_t i = 0;
    auto prazan_red = [&](std::size_t r) {
        return std::all_of(t.redovi[r].begin(), t.redovi[r].end(),
                           [](const std::string& c) { return obrezi_celiju(c).empty(); });
    };
    while (i < t.redovi.size() && prazan_red(i)) ++i;
    // A blank sheet or a bad header gives the default rules. No row will use them, as citaj_zapise
    // meets the same condition and returns its message.
    if (i == t.redovi.size()) return {};
    const auto z = procitaj_zaglavlje(t.redovi[i]);
    if (!z.zaglavlje) return {};
    // Starts after the header. A row with no entry in brojcane has its number cells taken as
    // texts.
    for (++i; i < t.redovi.size(); ++i)
        dodaj_dokaz(*z.zaglavlje, t.redovi[i], i < t.brojcane.size() ? &t.brojcane[i] : nullptr,
                    dokaz);
    return ped::pravila_brojeva(std::nullopt, dokaz);
}

}  // namespace

std::optional<std::string> citaj_redove(const ped::lista::Tabela& tabela,
                                        const std::function<void(RedUnosa&&)>& obradi,
                                        const std::function<void(const std::string&)>& napomena,
                                        std::optional<ped::DecimalniZnak> znak) {
    // A sheet's row ends at its last filled cell: padded to the header's width,
    // so that a row with empty trailing cells reads like its CSV line.
    const std::size_t sirina = tabela.redovi.empty() ? 0 : tabela.redovi.front().size();
    std::size_t i = 0;
    OkolnostiReda o;
    o.list = &tabela.list;
    return citaj_zapise(
        [&](CsvZapis& z) {
            if (i >= tabela.redovi.size()) return false;
            z.celije = tabela.redovi[i];
            // Only shorter rows are changed. A row longer than the header keeps its cells and is
            // refused by the count check in procitaj_red.
            if (z.celije.size() < sirina) z.celije.resize(sirina);
            // brojevi_redova must have an entry for each row, as it is read without a length test;
            // brojcane may be shorter.
            z.linija = tabela.brojevi_redova[i];
            // The caller reuses one record, so an error left from before must be cleared along
            // with the other fields.
            z.greska.reset();
            // Describes the record being returned. It must be set before the return, because
            // citaj_zapise handles this row before it asks for the next.
            o.brojcane = i < tabela.brojcane.size() ? &tabela.brojcane[i] : nullptr;
            o.red_lista = z.linija;
            ++i;
            return true;
        },
        [] { return std::string_view{}; }, obradi, napomena, pravila_tabele(tabela, znak), o);
}

std::optional<std::string> citaj_redove(std::string_view podaci,
                                        const std::function<void(RedUnosa&&)>& obradi) {
    // Goes the way of a CSV source with no notes, so ignored columns and a detected encoding pass
    // silently.
    IzvorTekst izvor(podaci);
    return citaj_redove(izvor, obradi, {});
}

}  // namespace ovranik::cli
