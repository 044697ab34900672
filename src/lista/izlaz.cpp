/*
 * Appends one classified row at a time to a caller's string, either as a JSON object on its own
 * line or as a semicolon-separated line for a spreadsheet. Both row writers take the row and a
 * pointer to its result; a null pointer means the row failed, and its messages are written in
 * place of the result. Small helpers append keys, numbers, lists and cells straight to the same
 * string, so the order of calls is the order of the output. Nothing is kept between calls: the
 * caller writes the table's header once, before its rows.
 */
#include "lista/izlaz.hpp"

#include <charconv>

#include "lista/tabela_rezultata.hpp"
#include "ped_logic/detail_tekst.hpp"

namespace ovranik::cli {

namespace {

// Starts with the comma, so it fits only after an earlier member of the object. The key is copied
// without escaping and must hold no quote or backslash.
void dodaj_kljuc(std::string& izlaz, std::string_view kljuc) {
    izlaz += ",\"";
    izlaz += kljuc;
    izlaz += "\":";
}

// Shortest text that reads back as the same double.
void dodaj_json_broj(std::string& izlaz, std::optional<double> x) {
    if (!x) {
        izlaz += "null";
        return;
    }
    // The shortest form of a finite double takes at most 24 characters, as in
    // -2.2250738585072014e-308, so 32 are enough.
    char buf[32];
    const auto [kraj, ec] = std::to_chars(buf, buf + sizeof buf, *x);
    izlaz.append(buf, ec == std::errc{} ? kraj : buf);
}

void dodaj_json_kategoriju(std::string& izlaz, std::optional<ped::Kategorija> k) {
    if (k)
        dodaj_json_tekst(izlaz, ped::kod(*k));
    else
        izlaz += "null";
}

template <typename Niz>
void dodaj_json_niz(std::string& izlaz, const Niz& niz) {
    izlaz += '[';
    // The comma goes before each element but the first, so an empty list gives [] and no comma is
    // left at the end.
    bool prvi = true;
    for (const auto& s : niz) {
        if (!prvi) izlaz += ',';
        prvi = false;
        dodaj_json_tekst(izlaz, s);
    }
    izlaz += ']';
}

// A spreadsheet reads a cell that starts with one of these as a formula.
bool izgleda_kao_formula(std::string_view s) {
    return !s.empty() && std::string_view("=+-@\t\r").find(s.front()) != std::string_view::npos;
}

// Quotes a cell that holds the separator, a quote or a line break, and doubles the quotes inside:
// a"b becomes "a""b". With tekst_korisnika a cell that looks like a formula also gets an
// apostrophe inside the quotes, so =A1 becomes "'=A1" and is shown as text.
void dodaj_csv_celiju(std::string& izlaz, std::string_view s, bool tekst_korisnika = false) {
    const bool formula = tekst_korisnika && izgleda_kao_formula(s);
    const bool navodnici = formula || s.find_first_of(";\"\r\n") != std::string_view::npos;
    if (navodnici) izlaz += '"';
    if (formula) izlaz += '\'';
    for (char c : s) {
        // A quote in the text has already set navodnici, so a doubled quote stands only inside a
        // quoted cell.
        if (c == '"') izlaz += '"';
        izlaz += c;
    }
    if (navodnici) izlaz += '"';
}

using ped::detail::spoji;

// A chamber's row: its chamber, its vessel's category and deciding chamber
// (null while the vessel is not classified).
void dodaj_json_posudu(std::string& izlaz, const RedUnosa& red) {
    const ped::RezultatPosude* p = red.posuda.get();
    // The vessel may be absent, or present without a result when it could not be classified; both
    // give null for the two vessel fields, while the chamber's name is still written.
    const bool razvrstana = p && p->rezultat;
    dodaj_kljuc(izlaz, "komora");
    dodaj_json_tekst(izlaz, red.komora);
    dodaj_kljuc(izlaz, "kategorija_posude");
    dodaj_json_kategoriju(izlaz,
                          razvrstana ? std::optional(p->rezultat->kategorija) : std::nullopt);
    dodaj_kljuc(izlaz, "odlucujuca_komora");
    if (razvrstana)
        dodaj_json_tekst(izlaz, p->naziv_odlucujuce());
    else
        izlaz += "null";
}

}  // namespace

void dodaj_json_tekst(std::string& izlaz, std::string_view tekst) {
    // The full qualification matters: the bare name would find this function itself and recurse
    // without end.
    ped::detail::dodaj_json_tekst(izlaz, tekst);
}

void dodaj_json_red(std::string& izlaz, const RedUnosa& red, const ped::Rezultat* r) {
    izlaz += "{\"red\":";
    izlaz += std::to_string(red.red);
    dodaj_kljuc(izlaz, "linija");
    izlaz += std::to_string(red.linija);
    dodaj_kljuc(izlaz, "naziv_opreme");
    dodaj_json_tekst(izlaz, red.naziv_opreme);
    dodaj_kljuc(izlaz, "oznaka_projekta");
    dodaj_json_tekst(izlaz, red.oznaka_projekta);
    dodaj_kljuc(izlaz, "napomene");
    dodaj_json_niz(izlaz, red.napomene);
    // The vessel's fields appear only on rows that name a chamber, before the split between result
    // and errors, so a failed chamber carries them too.
    if (!red.komora.empty()) dodaj_json_posudu(izlaz, red);
    // A failed row ends here with its messages and has none of the result keys, so a reader can
    // tell the two shapes apart by "greske".
    if (!r) {
        dodaj_kljuc(izlaz, "greske");
        dodaj_json_niz(izlaz, red.greske);
        izlaz += "}\n";
        return;
    }
    dodaj_kljuc(izlaz, "kategorija");
    dodaj_json_kategoriju(izlaz, r->kategorija);
    dodaj_kljuc(izlaz, "kategorija_prije_izuzetka");
    dodaj_json_kategoriju(izlaz, r->kategorija_prije_izuzetka);
    dodaj_kljuc(izlaz, "broj_tabele");
    izlaz += r->broj_tabele ? std::to_string(*r->broj_tabele) : "null";
    dodaj_kljuc(izlaz, "kategorija_v");
    dodaj_json_kategoriju(izlaz, r->kategorija_v);
    dodaj_kljuc(izlaz, "kategorija_dn");
    dodaj_json_kategoriju(izlaz, r->kategorija_dn);
    dodaj_kljuc(izlaz, "moduli");
    dodaj_json_niz(izlaz, r->moduli);
    dodaj_kljuc(izlaz, "obrazlozenje");
    dodaj_json_niz(izlaz, r->obrazlozenje);
    dodaj_kljuc(izlaz, "primijenjeni_izuzeci");
    dodaj_json_niz(izlaz, r->primijenjeni_izuzeci);
    dodaj_kljuc(izlaz, "psv");
    dodaj_json_broj(izlaz, r->psv);
    dodaj_kljuc(izlaz, "psdn");
    dodaj_json_broj(izlaz, r->psdn);
    dodaj_kljuc(izlaz, "van_opsega_ped");
    izlaz += r->van_opsega_ped ? "true" : "false";
    dodaj_kljuc(izlaz, "napomena_modula");
    // The fluid fields need the row's input as well as its result; without the input, or for a
    // kind whose classification uses no fluid, both are null.
    dodaj_json_tekst(izlaz, r->napomena_modula);
    // The state and group classified with: typed, derived or their default.
    const bool fluid = red.ulaz && ped::lista::fluid_u_razvrstavanju(*red.ulaz);
    dodaj_kljuc(izlaz, "faza_fluida");
    if (fluid)
        dodaj_json_tekst(izlaz, red.ulaz->faza_fluida);
    else
        izlaz += "null";
    dodaj_kljuc(izlaz, "grupa_fluida");
    izlaz += fluid ? std::to_string(red.ulaz->grupa_fluida) : "null";
    izlaz += "}\n";
}

// Seventeen columns, in the order in which dodaj_csv_red writes its cells; a column added here
// needs its cell at the same place there, in both branches.
void dodaj_csv_zaglavlje(std::string& izlaz) {
    izlaz +=
        "\xEF\xBB\xBF"
        "Red;Naziv opreme;Oznaka projekta;Kategorija;Tabela;PS·V [bar·l];PS·DN;Moduli;"
        "Primijenjeni izuzeci;Greške;Primijenjeno stanje;Primijenjena grupa;Obrazloženje;"
        "Napomene;Komora;Kategorija posude;Odlučujuća komora\r\n";
}

void dodaj_csv_red(std::string& izlaz, const RedUnosa& red, const ped::Rezultat* r) {
    izlaz += std::to_string(red.red);
    izlaz += ';';
    dodaj_csv_celiju(izlaz, red.naziv_opreme, true);
    izlaz += ';';
    dodaj_csv_celiju(izlaz, red.oznaka_projekta, true);
    izlaz += ';';
    if (r) {
        dodaj_csv_celiju(izlaz, ped::tekst_rezultata(*r));
        izlaz += ';';
        // The dash for "no table" is the program's own text, so it is passed without the formula
        // check, which would put an apostrophe before it.
        dodaj_csv_celiju(izlaz, r->broj_tabele ? ped::kratki_naziv_tabele(*r->broj_tabele) : "-");
        izlaz += ';';
        dodaj_csv_celiju(izlaz, ped::fmt(r->psv));
        izlaz += ';';
        dodaj_csv_celiju(izlaz, ped::fmt(r->psdn));
        izlaz += ';';
        dodaj_csv_celiju(izlaz, spoji(r->moduli, ", ", [](const std::string& id) {
                             return std::string(ped::modul(id).kratko);
                         }));
        izlaz += ';';
        dodaj_csv_celiju(
            izlaz, spoji(r->primijenjeni_izuzeci, " | ", [](const std::string& s) { return s; }));
        izlaz += ';';
    } else {
        // Six separators leave the cells from Kategorija to Primijenjeni izuzeci empty, so the
        // messages land in the tenth column, Greške, as in the other branch.
        izlaz += ";;;;;;";
        dodaj_csv_celiju(izlaz, spoji(red.greske, " | ", [](const std::string& s) { return s; }));
    }
    izlaz += ';';
    if (r && red.ulaz) {
        dodaj_csv_celiju(izlaz, ped::lista::tekst_stanja(*red.ulaz));
        izlaz += ';';
        dodaj_csv_celiju(izlaz, ped::lista::tekst_grupe(*red.ulaz));
    } else {
        // One separator stands for two empty cells, state and group; the separators around this
        // block are written in both cases.
        izlaz += ';';
    }
    izlaz += ';';
    if (r)
        dodaj_csv_celiju(izlaz,
                         spoji(r->obrazlozenje, " | ", [](const std::string& s) { return s; }));
    izlaz += ';';
    dodaj_csv_celiju(izlaz, spoji(red.napomene, " | ", [](const std::string& s) { return s; }));
    // The header has three columns for these cells, so the table stays aligned only while
    // celije_posude returns three, also for a row without a chamber.
    const auto posuda = ped::lista::celije_posude(red.komora, red.posuda.get());
    for (const std::string& c : posuda) {
        izlaz += ';';
        dodaj_csv_celiju(izlaz, c, true);
    }
    izlaz += "\r\n";
}

}  // namespace ovranik::cli
