// Writing workbooks: the result table of a classified list, and the template
// a new list starts from. Built in memory; the target is written only
// through the one safe writer.
#pragma once

#include <span>
#include <string>

#include "lista/tabela_rezultata.hpp"

namespace ped::lista {

// The .xlsx bytes of the result table: the columns of KOLONE_REZULTATA, then
// the input columns named as in POLJA_STAVKE (name and label not repeated);
// the category cell in the result's colour, the header frozen, an
// auto-filter, columns as wide as their content. Throws zapis::GreskaZapisa
// when the workbook cannot be built.
std::string xlsx_rezultata(std::span<const RedRezultata> redovi);

// The template of a list: the header of POLJA_STAVKE and two example rows;
// in .xlsx with a drop-down list in every choice column, in CSV with a byte
// order mark and ';' as the spreadsheet table of results has.
std::string xlsx_predloska();
std::string csv_predloska();

enum class FormatPredloska { xlsx, csv };

// Through zapis::sacuvaj; throw zapis::GreskaZapisa.
void sacuvaj_xlsx_rezultata(const std::string& putanja, std::span<const RedRezultata> redovi);
void sacuvaj_predlozak(const std::string& putanja, FormatPredloska format);

}  // namespace ped::lista
