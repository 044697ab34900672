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

// The whole content of a file, or of standard input for "-"; false with a
// message naming the file and the system's reason.
bool procitaj_ulaz(const std::string& putanja, std::string& sadrzaj, std::string& greska);

// Classifies the CSV document `podaci`, handing the output to `pisi` in
// pieces. Returns an exit status; a message for status 2 goes to `greska`.
int klasifikuj_csv(std::string_view podaci, FormatIzlaza format,
                   const std::function<void(std::string_view)>& pisi, std::string& greska);

}  // namespace ovranik::cli
