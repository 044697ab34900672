// The result table of a classified list, one row per data row: the columns
// that the semicolon-separated table and the workbook both show.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/komore.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/stavka.hpp"

namespace ped::lista {

// The state and group a row was classified with (typed, derived from its
// fluid, or their default) and its reasoning follow the messages; their
// names are no field's, so that the table reads back as a list.
inline constexpr std::array<std::string_view, 17> KOLONE_REZULTATA{"Red",
                                                                   "Naziv opreme",
                                                                   "Oznaka projekta",
                                                                   "Kategorija",
                                                                   "Tabela",
                                                                   "PS·V [bar·l]",
                                                                   "PS·DN",
                                                                   "Moduli",
                                                                   "Primijenjeni izuzeci",
                                                                   "Greške",
                                                                   "Primijenjeno stanje",
                                                                   "Primijenjena grupa",
                                                                   "Obrazloženje",
                                                                   "Napomene",
                                                                   "Komora",
                                                                   "Kategorija posude",
                                                                   "Odlučujuća komora"};

// One data row of a list with its outcome.
struct RedRezultata {
    std::size_t red = 0;                       // the data row's number, from 1
    std::array<std::string, BROJ_POLJA> ulaz;  // the cells as typed, in the order of POLJA_STAVKE
    const Rezultat* rezultat = nullptr;        // absent when the row was not classified
    std::vector<std::string> greske;           // the row's messages
    std::vector<std::string> napomene{};       // its notes: defaults taken, what did not apply
    const UlazniPodaci* klasifikovano = nullptr;  // the record classified, with rezultat
    std::string komora{};                         // a chamber's row: its chamber
    const RezultatPosude* posuda = nullptr;       // and its vessel
};

// The chamber's columns of a row: its chamber, its vessel's category and
// deciding chamber; empty for a row of a one-space item or a vessel that is
// not classified. "Komora" reads back as the list's chamber column.
std::array<std::string, 3> celije_posude(const std::string& komora, const RezultatPosude* posuda);

// The state and group of a classified record as the tables show them ("Gas /
// para", "Grupa 1 - opasni fluidi"), "-" for a kind they play no part in (a
// steam boiler, a safety accessory).
std::string tekst_stanja(const UlazniPodaci& u);
std::string tekst_grupe(const UlazniPodaci& u);
// Whether the state and group play a part in the record's classification.
bool fluid_u_razvrstavanju(const UlazniPodaci& u);

// The texts of KOLONE_REZULTATA for one row: the category as the result's
// face ("Kategorija II", "DIP / SEP", out of scope), the table's short name,
// the products by fmt, the modules' short names joined by ", ", exceptions
// messages and notes joined by " | "; "-" for an absent table or product; the
// state and group applied and the reasoning lines joined by " | "; the
// result columns empty for a row that was not classified; the chamber's
// columns as celije_posude gives them.
std::array<std::string, KOLONE_REZULTATA.size()> celije_rezultata(const RedRezultata& r);

}  // namespace ped::lista
