// A forgiving RFC 4180 reader over a stream: one broken record is reported
// and skipped, the records after it are still read. Memory stays bounded by
// the longest record (at most NAJDUZI_ZAPIS) and a read chunk.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/citat.hpp"

namespace ovranik::lista {

// A record longer than this is a broken record of its own.
inline constexpr std::size_t NAJDUZI_ZAPIS = std::size_t{1} << 20;

// A read that failed; what() names the input and the system's reason.
class GreskaUlaza : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the bytes come from.
class Izvor {
public:
    virtual ~Izvor() = default;
    // Up to n bytes into bafer; 0 only at the end. Throws GreskaUlaza.
    virtual std::size_t citaj(char* bafer, std::size_t n) = 0;
    // Back to the first byte, for a second reading; false when the source
    // cannot go back (a pipe).
    virtual bool premotaj() { return false; }
};

// Bytes held in memory (the caller keeps them alive).
class IzvorTekst : public Izvor {
public:
    explicit IzvorTekst(std::string_view podaci) : cijeli_(podaci), podaci_(podaci) {}
    std::size_t citaj(char* bafer, std::size_t n) override;
    bool premotaj() override {
        podaci_ = cijeli_;
        return true;
    }

private:
    std::string_view cijeli_, podaci_;
};

// A file, or standard input for "-".
class IzvorFajl : public Izvor {
public:
    // nullptr and a message naming the file and the system's reason when it
    // cannot be opened.
    static std::unique_ptr<IzvorFajl> otvori(const std::string& putanja, std::string& greska);
    ~IzvorFajl() override;
    IzvorFajl(const IzvorFajl&) = delete;
    IzvorFajl& operator=(const IzvorFajl&) = delete;
    std::size_t citaj(char* bafer, std::size_t n) override;
    bool premotaj() override;

private:
    IzvorFajl(std::FILE* f, std::string ime) : f_(f), ime_(std::move(ime)) {}
    std::FILE* f_;
    std::string ime_;
};

// How the bytes of a list are read. automatsko: UTF-8, or UTF-16 after its
// byte order mark, or Windows-1250 when the start of the input is not valid
// UTF-8 but is valid Windows-1250.
enum class Kodiranje { automatsko, utf8, windows1250 };

// "utf-8" or "windows-1250" (any case), as --kodiranje takes it.
std::optional<Kodiranje> procitaj_kodiranje(std::string_view s);

struct CsvZapis {
    std::vector<std::string> celije;
    std::size_t linija = 0;             // 1-based line on which the record starts
    std::optional<std::string> greska;  // the record could not be read; celije is empty
};

class CsvCitac {
public:
    // Skips a UTF-8 byte order mark and decodes UTF-16 after its byte order
    // mark; the separator (',' or ';') is the one the first line uses more
    // often outside quotes, ',' when neither appears. A line ends with LF,
    // CR LF or a lone CR. Throws GreskaUlaza.
    explicit CsvCitac(Izvor& izvor, Kodiranje kodiranje = Kodiranje::automatsko);
    // Over bytes in memory (kept alive by the caller).
    explicit CsvCitac(std::string_view podaci);

    char separator() const { return separator_; }
    // "UTF-16" or "Windows-1250" when the input was decoded from it, else empty.
    std::string_view kodiranje() const { return utf16_ ? "UTF-16" : cp1250_ ? "Windows-1250" : ""; }

    // The next record; false at the end of the data. Empty lines are skipped.
    // Throws GreskaUlaza when the input cannot be read.
    bool sljedeci(CsvZapis& zapis);

private:
    void pocni();
    bool dopuni();
    int znak(std::size_t i);  // the byte at buf_[i], reading on; -1 at the end
    void dekodiraj_utf16(const char* p, std::size_t n, bool kraj);
    void dekodiraj_cp1250(const char* p, std::size_t n);
    void preskoci_do_nove_linije(std::size_t od, std::size_t linija_od);
    void procitaj_kraj_reda();
    bool procitaj_celiju(std::string& celija, std::string& greska, std::size_t pocetak_zapisa);
    void otkrij_separator();
    void provjeri_viselinijski(CsvZapis& zapis);

    std::unique_ptr<Izvor> vlastiti_;
    Izvor& izvor_;
    std::string buf_;
    std::size_t poz_ = 0;
    std::size_t linija_ = 1;
    bool kraj_ = false;
    bool preskoci_ostatak_ = false;  // the rest of an overlong record's line
    Kodiranje zadano_ = Kodiranje::automatsko;
    bool utf16_ = false, big_endian_ = false, cp1250_ = false;
    std::string ostatak16_;        // an odd byte of UTF-16 not yet decoded
    unsigned visoki_surogat_ = 0;  // a high surrogate waiting for its pair
    char separator_ = ',';
    // The first record that holds anything: the header's number of cells.
    std::optional<std::size_t> broj_celija_zaglavlja_;
    // The first quoted cell of the current record that spans a line break.
    struct Viselinijska {
        std::size_t pocetak, linija;
    };
    std::optional<Viselinijska> viselinijska_;
};

// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates).
bool ispravan_utf8(std::string_view s);

// Control characters written escaped, for messages: the core's one helper.
using ped::bez_kontrolnih;

}  // namespace ovranik::lista
