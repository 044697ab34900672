// Reading the first (or a named) sheet of an .xlsx or .ods workbook as a
// table of cell texts, for the list reader: every cell as the user reads it,
// numeric cells as their value with a point ("1200.75"), dates as text.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ped::lista {

struct Tabela {
    std::string list;  // the sheet's name
    // Rows that hold at least one non-empty cell, in sheet order; a row ends
    // with its last non-empty cell, so rows may differ in length.
    std::vector<std::vector<std::string>> redovi;
    std::vector<std::size_t> brojevi_redova;  // 1-based sheet row number of each row
    // By row and column: a numeric cell (a number, not a date), whose text is
    // its value; a row's vector is shorter (or empty) when its last cells are
    // not numeric.
    std::vector<std::vector<bool>> brojcane{};
    // Notes on what was read but not kept (cells right of the header).
    std::vector<std::string> napomene{};
    // Formulas without a stored value (as some generators write them), by
    // sheet row number: their zero-based columns. Such a cell reads empty
    // and fails its row where its column is a field.
    std::map<std::size_t, std::vector<std::size_t>> formule_bez_vrijednosti{};
};

// Whether the cell at (red, kolona) of the table is numeric.
bool je_brojcana(const Tabela& t, std::size_t red, std::size_t kolona);

struct ProcitanaTabela {
    std::optional<Tabela> tabela;
    std::string greska;  // why not, in Bosnian, when tabela is absent
};

// Limits against damaged files and ZIP bombs: no part of a workbook is
// unpacked beyond NAJVECI_DIO bytes, no sheet gives more than NAJVISE_CELIJA
// cells (empty cells between filled ones included), and the texts of a
// sheet's cells, as they would be held, take at most NAJVISE_BAJTOVA: every
// reference to a shared string, every repeated row or column, every run of
// spaces and every cell a merged range covers counted as the bytes it
// becomes, each cell with its string's own size. The shared strings of an
// .xlsx have the same budget. A workbook is unpacked as it is read, so a
// sheet takes memory only for what it holds. Cells right of the header's
// last column are never built.
inline constexpr std::size_t NAJVECI_DIO = 200u << 20;
inline constexpr std::size_t NAJVISE_CELIJA = 5'000'000;
inline constexpr std::size_t NAJVISE_BAJTOVA = 64u << 20;

// "L11": the address of the zero-based column kolona in the sheet's row red.
std::string adresa_celije(std::size_t kolona, std::size_t red);

// „Oprema”: a sheet's name as messages quote it (control characters escaped).
std::string ime_lista(std::string_view list);

// "list „Oprema”, ćelija L11": where a workbook's cell is, for its messages.
std::string mjesto_celije(std::string_view list, std::size_t kolona, std::size_t red);

// Whether the bytes begin like a ZIP archive (as .xlsx and .ods do).
bool je_zip(std::string_view bajtovi);

// Whether the file name ends in .xlsx or .ods (any case).
bool je_tabela_po_imenu(std::string_view putanja);

// Reads a workbook from its bytes; xlsx or ods is told by its content. With
// list, the sheet of that name, else the first sheet. Never throws.
ProcitanaTabela procitaj_tabelu(std::string_view bajtovi,
                                const std::optional<std::string>& list = std::nullopt);

// The same from a file; an unreadable file is a message.
ProcitanaTabela ucitaj_tabelu(const std::string& putanja,
                              const std::optional<std::string>& list = std::nullopt);

// A serial date of a spreadsheet (days since 30 December 1899, or since 1
// January 1904 in that system) as "15.12.2026", with " 10:30" or " 10:30:15"
// when it has a time of day; only the time when datum is false.
std::string tekst_datuma(double serijski, bool datum, bool vrijeme, bool sistem_1904 = false);

}  // namespace ped::lista
