/*
 * Reads CSV from a source in pieces, recodes it to UTF-8 in buf_ and cuts it into records, with
 * errors that cost as few lines as possible. The constructors call pocni, which settles encoding
 * and separator before the first record is read. After that sljedeci drives the work: it reads
 * cells through procitaj_celiju, which looks at bytes through znak, and znak calls dopuni when the
 * buffer runs out. poz_ and the saved starts are indices into buf_, so its front is cut off only
 * where no saved start is used afterwards. An unclosed quote is handled by going back to such a
 * start and reading the swallowed lines again.
 */
#include "lista/csv_citac.hpp"

#include <cerrno>
#include <cstring>

namespace ovranik::lista {

namespace {

// Also the amount pocni gathers to judge the encoding, and the consumed length from which sljedeci
// trims the buffer.
constexpr std::size_t KOMAD = std::size_t{1} << 16;  // bytes per read

bool pocinje(const std::string& s, std::string_view prefiks) {
    return s.size() >= prefiks.size() && std::string_view(s).substr(0, prefiks.size()) == prefiks;
}

// Picks the length by the size of cp and puts six bits into each byte after the first. U+010D
// takes two: 0xC0 | 4 = 0xC4, then 0x80 | 0x0D = 0x8D. Surrogate values are not refused here, so
// the caller must pair or replace them first.
void dodaj_utf8(std::string& s, unsigned cp) {
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1250's bytes 0x80 to 0xFF as code points; 0 where none is defined.
constexpr unsigned short CP1250[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

bool ispravan_cp1250(std::string_view s) {
    return std::none_of(s.begin(), s.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 && CP1250[b - 0x80] == 0;
    });
}

// A byte that is never UTF-8: text that was not valid UTF-16 stays invalid,
// so that its row reports it.
constexpr char NEISPRAVAN_BAJT = '\xFF';

}  // namespace

// Upper and lower case are equal and both spellings of each name count. Other text gives nothing,
// which the command line reports as a wrong value.
std::optional<Kodiranje> procitaj_kodiranje(std::string_view s) {
    std::string m(s);
    for (char& c : m)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (m == "utf-8" || m == "utf8") return Kodiranje::utf8;
    if (m == "windows-1250" || m == "cp1250") return Kodiranje::windows1250;
    return std::nullopt;
}

// Hands out the text from the front and shortens the view by what was copied. Once the view is
// empty it returns 0, which dopuni takes as the end.
std::size_t IzvorTekst::citaj(char* bafer, std::size_t n) {
    const std::size_t k = std::min(n, podaci_.size());
    std::memcpy(bafer, podaci_.data(), k);
    podaci_.remove_prefix(k);
    return k;
}

// Returns null and fills greska when the file cannot be opened. The path "-" gives standard input,
// which is already open and cannot fail here.
std::unique_ptr<IzvorFajl> IzvorFajl::otvori(const std::string& putanja, std::string& greska) {
    if (putanja == "-") return std::unique_ptr<IzvorFajl>(new IzvorFajl(stdin, "standardni ulaz"));
    const std::string ime = ped::citat(putanja);
    // Binary mode keeps the bytes as they are; translated line ends would damage UTF-16.
    std::FILE* f = std::fopen(putanja.c_str(), "rb");
    if (!f) {
        greska = "ne mogu otvoriti " + ime + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<IzvorFajl>(new IzvorFajl(f, ime));
}

IzvorFajl::~IzvorFajl() {
    // Standard input was not opened by this class, so it is left open.
    if (f_ != stdin) std::fclose(f_);
}

std::size_t IzvorFajl::citaj(char* bafer, std::size_t n) {
    const std::size_t k = std::fread(bafer, 1, n, f_);
    // Bytes that arrived before a failure are returned first. Only a read that brings nothing is
    // examined, and there 0 without an error flag means the end.
    if (k == 0 && std::ferror(f_))
        throw GreskaUlaza("ne mogu pročitati " + ime_ + ": " + std::strerror(errno));
    return k;
}

bool IzvorFajl::premotaj() {
    // Clears the end and error flags, so that an earlier failure is not reported again by the next
    // read. On a pipe the seek fails and the result is false.
    std::clearerr(f_);
    return std::fseek(f_, 0, SEEK_SET) == 0;
}

CsvCitac::CsvCitac(std::string_view podaci)
    : vlastiti_(std::make_unique<IzvorTekst>(podaci)), izvor_(*vlastiti_) {
    pocni();
}

// The reader keeps a reference, so the source must outlive it. The other constructor makes its own
// source and holds it in vlastiti_.
CsvCitac::CsvCitac(Izvor& izvor, Kodiranje kodiranje) : izvor_(izvor), zadano_(kodiranje) {
    pocni();
}

void CsvCitac::pocni() {
    // A source may return a single byte at a time, so pieces are joined until the longest mark,
    // three bytes, can be recognised or the input ends.
    while (buf_.size() < 3 && dopuni()) {
    }
    // A mark at the start outweighs the encoding that was asked for: the test of zadano_ is
    // reached only without one. Skipping the mark keeps it out of the first column's name.
    if (pocinje(buf_, "\xEF\xBB\xBF")) {
        poz_ = 3;
    } else if (pocinje(buf_, "\xFF\xFE") || pocinje(buf_, "\xFE\xFF")) {
        utf16_ = true;
        big_endian_ = buf_[0] == '\xFE';
        // Copied out first because decoding appends to buf_, which must then hold only UTF-8.
        // Passing kraj_ lets an input that has already ended close a half character.
        const std::string sirovo = buf_.substr(2);
        buf_.clear();
        dekodiraj_utf16(sirovo.data(), sirovo.size(), kraj_);
    } else if (zadano_ != Kodiranje::utf8) {
        // The start of the input decides: whole lines of the first piece read.
        while (buf_.size() < KOMAD && dopuni()) {
        }
        std::string_view pocetak = std::string_view(buf_).substr(poz_);
        // The piece may end inside a multi-byte character, which would make good UTF-8 look
        // broken, so the unfinished last line is left out. At the end of the input, or without a
        // line break, the whole text is judged.
        if (!kraj_ && pocetak.find('\n') != std::string_view::npos)
            pocetak = pocetak.substr(0, pocetak.rfind('\n'));
        // When not told outright, Windows-1250 is chosen only if the start is not valid UTF-8 and
        // each of its bytes is defined in that encoding. Plain ASCII passes as UTF-8 and needs no
        // recoding.
        if (zadano_ == Kodiranje::windows1250 ||
            (!ispravan_utf8(pocetak) && ispravan_cp1250(pocetak))) {
            cp1250_ = true;
            const std::string sirovo = buf_.substr(poz_);
            buf_.resize(poz_);
            dekodiraj_cp1250(sirovo.data(), sirovo.size());
        }
    }
    // Comes last because it counts separators in decoded text.
    otkrij_separator();
}

bool CsvCitac::dopuni() {
    if (kraj_) return false;
    char komad[KOMAD];
    const std::size_t n = izvor_.citaj(komad, sizeof komad);
    // Set before decoding, so that the last, empty piece still reaches dekodiraj_utf16 and closes
    // what was left pending.
    if (n == 0) kraj_ = true;
    const std::size_t prije = buf_.size();
    if (utf16_)
        dekodiraj_utf16(komad, n, kraj_);
    else if (cp1250_)
        dekodiraj_cp1250(komad, n);
    else
        buf_.append(komad, n);
    // True can also mean "nothing yet": one byte of a UTF-16 pair adds no text but more may
    // follow. Callers therefore loop until they have enough or get false.
    return buf_.size() > prije || !kraj_;
}

// Returns -1 at the end of the input. The cast to unsigned char keeps the byte 0xFF at 255, apart
// from that -1. The call may enlarge buf_, so callers hold indices and not pointers across it.
int CsvCitac::znak(std::size_t i) {
    while (i >= buf_.size())
        if (!dopuni()) return -1;
    return static_cast<unsigned char>(buf_[i]);
}

// Pieces may split a unit or a surrogate pair. An odd byte waits in ostatak16_ and the first half
// of a pair in visoki_surogat_ until the next call, or are closed when kraj is set.
void CsvCitac::dekodiraj_utf16(const char* p, std::size_t n, bool kraj) {
    std::string sirovo = std::move(ostatak16_);
    sirovo.append(p, n);
    ostatak16_.clear();
    std::size_t i = 0;
    for (; i + 1 < sirovo.size(); i += 2) {
        const unsigned a = static_cast<unsigned char>(sirovo[i]);
        const unsigned b = static_cast<unsigned char>(sirovo[i + 1]);
        // The bytes 01 0D are 0x010D in big-endian order and 0x0D01 in little-endian order.
        const unsigned j = big_endian_ ? (a << 8 | b) : (b << 8 | a);
        if (visoki_surogat_) {
            const unsigned visoki = visoki_surogat_;
            visoki_surogat_ = 0;
            if (j >= 0xDC00 && j <= 0xDFFF) {
                // Joins ten bits from each half: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200
                // = 0x1F600.
                dodaj_utf8(buf_, 0x10000 + ((visoki - 0xD800) << 10) + (j - 0xDC00));
                continue;
            }
            // The first half had no partner. It becomes one invalid byte, and j is still handled
            // below as a unit of its own.
            buf_ += NEISPRAVAN_BAJT;
        }
        if (j >= 0xD800 && j <= 0xDBFF)
            visoki_surogat_ = j;
        else if (j >= 0xDC00 && j <= 0xDFFF)
            buf_ += NEISPRAVAN_BAJT;
        else
            dodaj_utf8(buf_, j);
    }
    ostatak16_ = sirovo.substr(i);
    if (kraj && (visoki_surogat_ || !ostatak16_.empty())) {
        buf_ += NEISPRAVAN_BAJT;
        visoki_surogat_ = 0;
        ostatak16_.clear();
    }
}

void CsvCitac::dekodiraj_cp1250(const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        if (b < 0x80)
            buf_ += static_cast<char>(b);
        else if (CP1250[b - 0x80] != 0)
            dodaj_utf8(buf_, CP1250[b - 0x80]);
        else
            buf_ += NEISPRAVAN_BAJT;
    }
}

// The separator of the first line that holds anything but blanks and
// separators.
void CsvCitac::otkrij_separator() {
    // Only looks ahead: poz_ does not move, so the lines examined here are read again as records.
    std::size_t i = poz_;
    for (std::size_t pocetak = i;; pocetak = i) {
        int c;
        while ((c = znak(i)) == ' ' || c == '\t' || c == ',' || c == ';') ++i;
        if (c != '\r' && c != '\n') {
            i = pocetak;
            break;
        }
        ++i;
        // Gives up on an overlong run of blank lines and leaves separator_ at its initial value.
        if (i - poz_ > NAJDUZI_ZAPIS) return;
    }
    std::size_t zarezi = 0, tacke_zarezi = 0;
    bool u_navodnicima = false;
    // Separators inside quotes are not counted, so "a;b",c has one comma and no semicolon. A
    // doubled quote switches the state twice and changes nothing. The length limit keeps an
    // endless first line from being loaded whole.
    for (const std::size_t od = i; i - od < NAJDUZI_ZAPIS; ++i) {
        const int c = znak(i);
        if (c < 0) break;
        if (c == '"')
            u_navodnicima = !u_navodnicima;
        else if (!u_navodnicima && (c == '\n' || c == '\r'))
            break;
        else if (!u_navodnicima && c == ',')
            ++zarezi;
        else if (!u_navodnicima && c == ';')
            ++tacke_zarezi;
    }
    // A tie, including a line with neither, gives the comma. "ps;v;naziv, opis" has two semicolons
    // against one comma and gives the semicolon.
    separator_ = tacke_zarezi > zarezi ? ';' : ',';
}

// After a broken cell, reading goes on at the line after the one on which
// the cell started.
void CsvCitac::preskoci_do_nove_linije(std::size_t od, std::size_t linija_od) {
    // od may lie before the current position. linija_ is then set from linija_od, because it may
    // have been advanced over lines that will now be read again.
    poz_ = od;
    for (int c; (c = znak(poz_)) >= 0;) {
        ++poz_;
        if (c == '\n' || c == '\r') {
            if (c == '\r' && znak(poz_) == '\n') ++poz_;
            linija_ = linija_od + 1;
            return;
        }
        // A line of any length is skipped in bounded memory.
        if (poz_ >= 2 * NAJDUZI_ZAPIS) {
            // Makes earlier indices into buf_ meaningless, so callers must not use a saved start
            // after this function returns.
            buf_.erase(0, poz_);
            poz_ = 0;
        }
    }
}

// Steps over one line end and counts it once, with "\r\n" taken as a single one. At the end of the
// input it does nothing.
void CsvCitac::procitaj_kraj_reda() {
    const int c = znak(poz_);
    if (c == '\r') {
        ++poz_;
        if (znak(poz_) == '\n') ++poz_;
        ++linija_;
    } else if (c == '\n') {
        ++poz_;
        ++linija_;
    }
}

// Reads one cell up to (not including) the separator or the end of the line.
bool CsvCitac::procitaj_celiju(std::string& celija, std::string& greska,
                               std::size_t pocetak_zapisa) {
    celija.clear();
    const std::size_t pocetak = poz_;
    const std::size_t linija_celije = linija_;
    // Gives up on the cell and always returns false, so a caller can return its result directly.
    // Reading resumes after the line in which this cell began.
    auto odustani = [&](std::string poruka) {
        greska = std::move(poruka);
        preskoci_do_nove_linije(pocetak, linija_celije);
        return false;
    };
    auto predugo = [&] {
        // Measured from the start of the record and not of the cell, so many short cells reach the
        // limit as well as one long one.
        if (poz_ - pocetak_zapisa <= NAJDUZI_ZAPIS) return false;
        const bool nule =
            std::memchr(buf_.data() + pocetak_zapisa, 0, poz_ - pocetak_zapisa) != nullptr;
        greska = "CSV — zapis je duži od 1 MiB (" + std::to_string(NAJDUZI_ZAPIS) + " bajtova)" +
                 (nule ? "; sadrži bajtove 0, to nije tekstualni fajl." : ".");
        // The rest of its line is skipped when the next record is asked for,
        // so that a reader that stops here never waits for an endless line.
        preskoci_ostatak_ = true;
        return true;
    };
    auto kraj_celije = [&](int c) { return c < 0 || c == separator_ || c == '\n' || c == '\r'; };

    const auto nezatvoreni = [&] {
        return odustani("CSV — navodnici otvoreni u liniji " + std::to_string(linija_celije) +
                        " nisu zatvoreni.");
    };
    int c = znak(poz_);
    if (c == '"') {
        ++poz_;
        for (;;) {
            c = znak(poz_);
            // A quote still open at the end, or open across lines for more
            // than a record's length, was never closed: it costs only the
            // line it opens in.
            if (c < 0 || (viselinijska_ && poz_ - pocetak_zapisa > NAJDUZI_ZAPIS))
                return nezatvoreni();
            if (c == '"') {
                // A doubled quote stands for one in the text: "a""b" is read as a"b. A single one
                // closes the cell.
                if (znak(poz_ + 1) == '"') {
                    celija += '"';
                    poz_ += 2;
                    continue;
                }
                ++poz_;
                break;
            }
            // In "\r\n" only the '\n' counts, so a line break is not counted twice. Just the first
            // break of a record is noted, since that cell is the earliest whose quote may have
            // been left open.
            if (c == '\n' || (c == '\r' && znak(poz_ + 1) != '\n')) {
                ++linija_;
                if (!viselinijska_) viselinijska_ = Viselinijska{pocetak, linija_celije};
            }
            celija += static_cast<char>(c);
            ++poz_;
            // Applies only until the first line break. After it the test at the top of the loop
            // takes over, which goes back to the opening line instead of dropping the rest.
            if (!viselinijska_ && predugo()) return false;
        }
        // After a line break, text behind the closing quote suggests that this quote really opened
        // another cell further down, so the earlier one is reported as unclosed.
        if (!kraj_celije(znak(poz_)) && viselinijska_) return nezatvoreni();
        if (!kraj_celije(znak(poz_)))
            return odustani(
                "CSV — iza navodnika koji zatvaraju ćeliju slijedi tekst umjesto razdjelnika.");
        return true;
    }
    while (!kraj_celije(c = znak(poz_))) {
        // A size written as 2" has to stand in quotes with its quote doubled; otherwise the record
        // is refused here.
        if (c == '"') return odustani("CSV — navodnik usred ćelije koja nije pod navodnicima.");
        celija += static_cast<char>(c);
        ++poz_;
        if (predugo()) return false;
    }
    return true;
}

// Returns true for a broken record too, with greska set and no cells, so a loop over the records
// goes on past it. False means only that the input has ended.
bool CsvCitac::sljedeci(CsvZapis& zapis) {
    // Finishes the skipping that an overlong record left undone, before anything else is read.
    if (preskoci_ostatak_) {
        preskoci_ostatak_ = false;
        preskoci_do_nove_linije(poz_, linija_);
    }
    // What was read before this record is no longer needed.
    if (poz_ >= KOMAD) {
        // Trimming is possible here because no start of a record or cell is held between calls.
        buf_.erase(0, poz_);
        poz_ = 0;
    }
    // Empty lines carry no record.
    for (int c; (c = znak(poz_)) == '\n' || c == '\r';) procitaj_kraj_reda();
    if (znak(poz_) < 0) return false;

    zapis.celije.clear();
    zapis.greska.reset();
    // Taken after the empty lines, so it names the line where the record begins, even when its
    // cells span several.
    zapis.linija = linija_;
    viselinijska_.reset();
    const std::size_t pocetak = poz_;
    std::string celija, greska;
    for (;;) {
        if (!procitaj_celiju(celija, greska, pocetak)) {
            zapis.celije.clear();
            zapis.greska = std::move(greska);
            return true;
        }
        zapis.celije.push_back(std::move(celija));
        celija.clear();
        // Another cell follows each separator, so "a," gives two cells, the second one empty.
        if (znak(poz_) == separator_) {
            ++poz_;
            continue;
        }
        procitaj_kraj_reda();
        break;
    }
    // The record is already consumed at this point; the check may reject it and move the position
    // back.
    provjeri_viselinijski(zapis);
    return true;
}

// A quoted cell may hold line breaks; but when the record it makes has not
// the header's number of cells, its quote was left open, and the lines it
// swallowed are data rows: only the line it opens in is lost.
void CsvCitac::provjeri_viselinijski(CsvZapis& zapis) {
    // The first record with something other than blanks in it fixes the expected number of cells.
    // Rows of bare separators above the header do not.
    const bool pun = std::any_of(zapis.celije.begin(), zapis.celije.end(), [](const auto& c) {
        return c.find_first_not_of(" \t") != std::string::npos;
    });
    if (!broj_celija_zaglavlja_) {
        if (pun) broj_celija_zaglavlja_ = zapis.celije.size();
        return;
    }
    // A record within one line is not judged here, whatever its count; nor is one over several
    // lines whose count fits, as its line breaks are real text.
    if (!viselinijska_ || zapis.celije.size() == *broj_celija_zaglavlja_) return;
    zapis.celije.clear();
    zapis.greska = "CSV — navodnici otvoreni u liniji " + std::to_string(viselinijska_->linija) +
                   " nisu zatvoreni.";
    // Moves back to the line after the opening quote, so the rows swallowed by the cell come out
    // as records of their own on the next calls.
    preskoci_do_nove_linije(viselinijska_->pocetak, viselinijska_->linija);
}

// Checks each sequence by its first byte, which gives the length and, in some cases, a narrower
// range for the second byte. Empty text is valid.
bool ispravan_utf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* kraj = p + s.size();
    while (p < kraj) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        std::size_t duzina;
        // The usual range of a continuation byte. It is narrowed where needed: E0 80 80 fails
        // because 80 is below A0, and ED A0 80, a surrogate, because A0 is above 9F.
        unsigned donja = 0x80, gornja = 0xBF;
        // Starts at C2 because C0 and C1 could only begin overlong forms. They end in the last
        // branch, together with stray continuation bytes and values from F5 up.
        if (c >= 0xC2 && c <= 0xDF) {
            duzina = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            duzina = 3;
            if (c == 0xE0) donja = 0xA0;   // overlong
            if (c == 0xED) gornja = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            duzina = 4;
            if (c == 0xF0) donja = 0x90;   // overlong
            if (c == 0xF4) gornja = 0x8F;  // above U+10FFFF
        } else {
            return false;
        }
        // Comes before p[1] is read, so a sequence cut off at the end of the text is refused
        // without reading past it.
        if (static_cast<std::size_t>(kraj - p) < duzina) return false;
        if (p[1] < donja || p[1] > gornja) return false;
        for (std::size_t k = 2; k < duzina; ++k)
            if (p[k] < 0x80 || p[k] > 0xBF) return false;
        p += duzina;
    }
    return true;
}

}  // namespace ovranik::lista
