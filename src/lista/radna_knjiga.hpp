// Writing workbooks: the result table of a classified list, and the template
// a new list starts from. Built in memory; the target is written only
// through the one safe writer.
#pragma once

#include <memory>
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

// The template of a list: the header of POLJA_STAVKE and three example rows;
// in .xlsx with a drop-down list in every choice column, in CSV with a byte
// order mark and ';' as the spreadsheet table of results has.
std::string xlsx_predloska();
std::string csv_predloska();

enum class FormatPredloska { xlsx, csv };

// The result workbook written row by row as rows are classified: memory
// stays small whatever the number of rows. Its parts are written in the safe
// writer's private folder beside the target, which the finished workbook
// replaces only at zavrsi; a failure (a full disk, a file-size limit) leaves
// the old target and no temporary file. Throws zapis::GreskaZapisa.
class KnjigaRezultata {
public:
    explicit KnjigaRezultata(const std::string& putanja);
    ~KnjigaRezultata();
    KnjigaRezultata(const KnjigaRezultata&) = delete;
    KnjigaRezultata& operator=(const KnjigaRezultata&) = delete;
    void dodaj(const RedRezultata& red);
    void zavrsi();

private:
    struct Stanje;
    std::unique_ptr<Stanje> stanje_;
};

// Through the one safe writer; throw zapis::GreskaZapisa.
void sacuvaj_xlsx_rezultata(const std::string& putanja, std::span<const RedRezultata> redovi);
void sacuvaj_predlozak(const std::string& putanja, FormatPredloska format);

}  // namespace ped::lista
