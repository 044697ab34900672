// `ovranik-cli klasifikuj`: classifies every row of an equipment list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lista/csv_citac.hpp"
#include "lista/ulaz_liste.hpp"

namespace ovranik::cli {

enum class FormatIzlaza { json, csv };

// The message of a --decimalni-znak that names no sign.
inline constexpr std::string_view GRESKA_ZNAKA = "--decimalni-znak traži \",\" ili \".\".";

// Exit statuses of the command line tool.
inline constexpr int SVI_RAZVRSTANI = 0;
inline constexpr int NEKI_REDOVI_NEISPRAVNI = 1;
inline constexpr int GRESKA_UPOTREBE = 2;

// Classifies every row that citac reads, in the format given (none: no
// output), handing the output to `pisi` in pieces; with xlsx, also writes the
// result workbook to that file after the last row. Returns an exit status; a
// message for status 2 goes to `greska`. Notes about the input and, at the
// end, the summary (rows, classified, failed, count per result, the
// assembly's categories) go to `napomena`.
int klasifikuj_redove(const lista::CitacRedova& citac, std::optional<FormatIzlaza> format,
                      const std::function<void(std::string_view)>& pisi, std::string& greska,
                      const lista::Napomena& napomena = {},
                      const std::optional<std::string>& xlsx = std::nullopt);

// Classifies the CSV document read from `izvor` record by record, handing
// the output to `pisi` in pieces. Returns an exit status; a message for
// status 2 goes to `greska`. Notes about the input and, at the end, the
// summary (rows, classified, failed, count per result) go to `napomena`.
int klasifikuj_csv(lista::Izvor& izvor, FormatIzlaza format,
                   const std::function<void(std::string_view)>& pisi, std::string& greska,
                   const std::function<void(const std::string&)>& napomena = {},
                   lista::Kodiranje kodiranje = lista::Kodiranje::automatsko);
int klasifikuj_csv(std::string_view podaci, FormatIzlaza format,
                   const std::function<void(std::string_view)>& pisi, std::string& greska);

}  // namespace ovranik::cli
