// A forgiving RFC 4180 reader: one broken record is reported and skipped, the
// records after it are still read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ovranik::cli {

struct CsvZapis {
    std::vector<std::string> celije;
    std::size_t linija = 0;             // 1-based line on which the record starts
    std::optional<std::string> greska;  // the record could not be read; celije is empty
};

class CsvCitac {
public:
    // Skips a UTF-8 byte order mark; the separator (',' or ';') is the one the
    // first line uses more often outside quotes, ',' when neither appears.
    explicit CsvCitac(std::string_view podaci);

    char separator() const { return separator_; }

    // The next record; false at the end of the data. Empty lines are skipped.
    bool sljedeci(CsvZapis& zapis);

private:
    bool procitaj_celiju(std::string& celija, std::string& greska);
    void preskoci_do_nove_linije(std::size_t od);
    void procitaj_kraj_reda();
    std::size_t linija_na(std::size_t poz);  // positions asked for never go back

    std::string_view podaci_;
    std::size_t poz_ = 0;
    std::size_t linija_ = 1;
    std::size_t brojano_do_ = 0;
    char separator_ = ',';
};

// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates).
bool ispravan_utf8(std::string_view s);

}  // namespace ovranik::cli
