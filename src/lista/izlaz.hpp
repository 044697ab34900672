// Writing classified rows: JSON Lines for programs, a semicolon-separated
// table for spreadsheets.
#pragma once

#include <string>
#include <string_view>

#include "lista/red_unosa.hpp"

namespace ovranik::lista {

// JSON string literal of a UTF-8 text, quotes included.
void dodaj_json_tekst(std::string& izlaz, std::string_view tekst);

// One JSON object and a line feed: "red", "linija", "naziv_opreme",
// "oznaka_projekta", "napomene" and either the twelve result fields with
// "faza_fluida" and "grupa_fluida" (the state and group classified with,
// null where the kind has none) or "greske" with the row's messages.
void dodaj_json_red(std::string& izlaz, const RedUnosa& red, const ped::Rezultat* rezultat);

// The byte order mark and the header row of the spreadsheet table.
void dodaj_csv_zaglavlje(std::string& izlaz);
void dodaj_csv_red(std::string& izlaz, const RedUnosa& red, const ped::Rezultat* rezultat);

}  // namespace ovranik::lista
