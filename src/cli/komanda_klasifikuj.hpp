// `ovranik-cli klasifikuj`: classifies every row of an equipment list.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ovranik::cli {

enum class FormatIzlaza { json, csv };

// Exit statuses of the command line tool.
inline constexpr int SVI_RAZVRSTANI = 0;
inline constexpr int NEKI_REDOVI_NEISPRAVNI = 1;
inline constexpr int GRESKA_UPOTREBE = 2;

class Izvor;

// Classifies the CSV document read from `izvor` record by record, handing
// the output to `pisi` in pieces. Returns an exit status; a message for
// status 2 goes to `greska`.
int klasifikuj_csv(Izvor& izvor, FormatIzlaza format,
                   const std::function<void(std::string_view)>& pisi, std::string& greska);
int klasifikuj_csv(std::string_view podaci, FormatIzlaza format,
                   const std::function<void(std::string_view)>& pisi, std::string& greska);

}  // namespace ovranik::cli
