// Equipment lists as CSV: a header naming the input record's fields, one
// piece of equipment per row, read and checked as the window reads its form.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lista/csv_citac.hpp"
#include "lista/tabela_fajl.hpp"
#include "ped_logic/brojevi_liste.hpp"
#include "ped_logic/komore.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/stavka.hpp"

namespace ovranik::cli {

// Columns, named like the fields of an item (POLJA_STAVKE).
using Kolona = ped::PoljeStavke;
inline constexpr std::size_t BROJ_KOLONA = ped::BROJ_POLJA;
inline constexpr const std::array<std::string_view, BROJ_KOLONA>& NAZIVI_KOLONA = ped::POLJA_STAVKE;

struct Zaglavlje {
    std::array<std::optional<std::size_t>, BROJ_KOLONA> polozaj{};  // cell index per column
    std::size_t broj_celija = 0;
    // The unit a header's hint gives PS or TS ("PS [MPa]"), by Kolona.
    std::array<std::string, BROJ_KOLONA> jedinice{};
    std::vector<std::string> zanemarene;  // quoted names of columns that are no field
    std::optional<std::size_t> komora;    // the chamber column's cell index (komore.hpp)
};

// The header's columns, or a message naming what is wrong with it.
struct ProcitanoZaglavlje {
    std::optional<Zaglavlje> zaglavlje;
    std::string greska;
};
// Each name is read by ped::procitaj_kolonu (key or the window's caption,
// hints in brackets aside); columns that are no field are listed in
// zanemarene; a name that fits two fields is an error.
ProcitanoZaglavlje procitaj_zaglavlje(const std::vector<std::string>& celije);

// "vrsta_opreme, faza_fluida, …": the column names, for messages.
std::string dozvoljeni_nazivi();

// One data row: either an input record ready to classify or its messages.
struct RedUnosa {
    std::size_t red = 0;                        // 1-based data-row number
    std::size_t linija = 0;                     // line of the input on which it starts
    std::string naziv_opreme, oznaka_projekta;  // as far as the row could be read
    std::optional<ped::UlazniPodaci> ulaz;
    std::vector<std::string> greske;
    std::vector<std::string> napomene;  // what was given but does not apply, defaults taken
    bool podrazumijevano = false;       // a choice that plays a part took its default
    bool dvosmislen = false;  // failed: an ambiguous number's readings give different results
    // The cells by Kolona as typed; the units of PS and TS as the row or the
    // header gives them.
    std::array<std::string, BROJ_KOLONA> celije;
    // PS, V, DN, TS given as values (a workbook's numeric cells), in the
    // order of ped::Stavka::po_vrijednosti.
    std::array<bool, 4> po_vrijednosti{};
    // "PS = 1,6 MPa = 16 bar": the conversions made, for the reasoning.
    std::vector<std::string> redovi_jedinica;
    // The fluid's derivation (ped::ProvjerenaStavka::redovi_fluida), first in the reasoning.
    std::vector<std::string> redovi_fluida;
    // A chamber's row (Article 13(2)): the chamber's name, and once the whole
    // list is read its vessel's classification, which the vessel's rows
    // share; the vessel's first row counts it (assembly, summary).
    std::string komora;
    std::shared_ptr<const ped::RezultatPosude> posuda;
    bool prvi_red_posude = false;
};

// The row's record classified, the conversions of its units leading the
// reasoning, a chamber's row ending with its vessel's Article 13(2) line.
// Only for a row with a record.
ped::Rezultat razvrstaj(const RedUnosa& red);

// A row's cells (by Kolona) as an item, as typed: the one way a row becomes
// an item. A flag or protected category that is none stays the item's
// message (Stavka::neprocitano), never a default.
ped::Stavka stavka_reda(const std::array<std::string, BROJ_KOLONA>& celije);

// What a row's reading takes beyond its header: the list's number rules,
// which cells are a workbook's numeric cells (by cell index), and for a
// workbook's row its sheet and row number, which its messages name.
struct OkolnostiReda {
    ped::PravilaBrojeva pravila{};
    const std::vector<bool>* brojcane = nullptr;
    const std::string* list = nullptr;
    std::size_t red_lista = 0;
};

// Reads one row's cells as the window reads its fields and validates them.
// Choice values are read like header names, as the key or the window's name;
// numbers by the list's rules (ped::provjeri_stavku_liste), the cells kept
// as read ("1.200,75" as "1200.75").
RedUnosa procitaj_red(const Zaglavlje& z, const std::vector<std::string>& celije,
                      const OkolnostiReda& okolnosti = {});

// Reads a CSV document record by record and hands every data row to
// `obradi`, in order. Returns a message when the document has no usable
// header or cannot be read (rows before a read failure are handed on).
// Notes about the whole input (ignored columns, encoding) go to `napomena`.
// The numbers' convention is `znak`, else the one the whole document shows:
// a source that rewinds is read twice (memory stays flat), from any other
// the rows from the first ambiguous number on are held until its end.
std::optional<std::string> citaj_redove(Izvor& izvor, const std::function<void(RedUnosa&&)>& obradi,
                                        const std::function<void(const std::string&)>& napomena,
                                        Kodiranje kodiranje = Kodiranje::automatsko,
                                        std::optional<ped::DecimalniZnak> znak = std::nullopt);
// The same over a workbook's sheet: its first row is the header, the sheet's
// row numbers are the lines; numeric cells are taken at their value.
std::optional<std::string> citaj_redove(const ped::lista::Tabela& tabela,
                                        const std::function<void(RedUnosa&&)>& obradi,
                                        const std::function<void(const std::string&)>& napomena,
                                        std::optional<ped::DecimalniZnak> znak = std::nullopt);
std::optional<std::string> citaj_redove(std::string_view podaci,
                                        const std::function<void(RedUnosa&&)>& obradi);

}  // namespace ovranik::cli
