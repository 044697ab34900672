// The result table of a classified list, one row per data row: the columns
// that the semicolon-separated table and the workbook both show.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/ped_logic.hpp"
#include "ped_logic/stavka.hpp"

namespace ped::lista {

inline constexpr std::array<std::string_view, 11> KOLONE_REZULTATA{
    "Red",   "Naziv opreme", "Oznaka projekta",      "Kategorija", "Tabela",  "PS·V [bar·l]",
    "PS·DN", "Moduli",       "Primijenjeni izuzeci", "Greške",     "Napomene"};

// One data row of a list with its outcome.
struct RedRezultata {
    std::size_t red = 0;                       // the data row's number, from 1
    std::array<std::string, BROJ_POLJA> ulaz;  // the cells as typed, in the order of POLJA_STAVKE
    const Rezultat* rezultat = nullptr;        // absent when the row was not classified
    std::vector<std::string> greske;           // the row's messages
    std::vector<std::string> napomene{};       // its notes: defaults taken, what did not apply
};

// The texts of KOLONE_REZULTATA for one row: the category as the result's
// face ("Kategorija II", "DIP / SEP", out of scope), the table's short name,
// the products by fmt, the modules' short names joined by ", ", exceptions
// messages and notes joined by " | "; "-" for an absent table or product; the
// result columns empty for a row that was not classified.
std::array<std::string, KOLONE_REZULTATA.size()> celije_rezultata(const RedRezultata& r);

}  // namespace ped::lista
