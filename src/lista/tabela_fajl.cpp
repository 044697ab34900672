/*
 * Reads one sheet of an xlsx or ods workbook into a Tabela: rows of UTF-8 texts, their sheet row
 * numbers, flags for numeric cells, and notes. Control runs from ucitaj_tabelu or procitaj_tabelu
 * through Zip to procitaj_zip, which picks the reader by the parts the archive holds. Both readers
 * stream the sheet's XML into a Sakupljac row by row, novi_red, then postavi, then zavrsi_red, and
 * finish with uzmi, which spreads merged values. Sakupljac keeps the cell and byte limits, so a
 * small archive that unpacks to a huge sheet ends in a message. Failures travel as Serbian message
 * strings, with an empty optional as the result.
 */
#include "lista/tabela_fajl.hpp"

#include <zip.h>

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

#include "ped_logic/citat.hpp"
#include "ped_logic/stavka.hpp"

namespace ped::lista {

namespace {

// Serves both formats: it rejects letters past XFD in adresa, and bounds repeated ods cells, so
// column arithmetic stays small.
constexpr std::size_t NAJVISE_KOLONA = 16384;  // XFD, the last column of a sheet

// ---------------------------------------------------------------------------
// Text helpers
// ---------------------------------------------------------------------------

std::string u_utf8(QStringView s) {
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Succeeds only when the whole text is one finite number with a decimal point, whatever the
// locale: "1.5" is read, while "1,5", "12 bar" and an empty text give nothing. Callers trim first,
// because from_chars does not skip leading white space.
std::optional<double> broj(QStringView s) {
    const QByteArray b = s.toLatin1();
    double x = 0;
    const auto [kraj, ec] = std::from_chars(b.constData(), b.constData() + b.size(), x);
    // from_chars also accepts "inf" and "nan", so the finiteness test is what keeps them from
    // passing as values.
    if (ec != std::errc{} || kraj != b.constData() + b.size() || !std::isfinite(x))
        return std::nullopt;
    return x;
}

// The attribute of the given local name, whatever its prefix.
QStringView atribut(const QXmlStreamReader& xml, QStringView ime) {
    for (const auto& a : xml.attributes())
        if (a.name() == ime) return a.value();
    // A missing attribute looks the same as an empty one. Callers rely on it: converting the empty
    // view to a number gives 0.
    return {};
}

// ---------------------------------------------------------------------------
// Dates: days since 1 March of year 0 (Hinnant's civil calendar algorithm).
// ---------------------------------------------------------------------------

struct Datum {
    // The month runs from 1 to 12 and the day from 1 to 31; the year is signed, so dates before
    // year 0 can be held.
    long long godina;
    unsigned mjesec, dan;
};

// Works in eras of 400 years, 146097 days each, with years that begin in March, so the leap day
// falls at the end of a year. Traced for z = 0: shifted 719468, era 4, doe 135080, yoe 369, doy
// 306, mp 10, which gives day 1, month 1 and year 1970.
Datum datum_iz_dana(long long z) {  // z: days since 1970-01-01
    z += 719468;
    // Division truncates toward zero, so a negative z is first lowered by 146096 to round down.
    // That keeps doe between 0 and 146096, which the unsigned arithmetic below needs.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // The three corrections take out the leap days gathered so far, leaving a plain division by
    // 365 and a year of the era from 0 to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // March is mp 0 and February is mp 11. The 153 is the number of days in five months from
    // March, which spreads the 30 and 31 day months without a table.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March year that began in the previous calendar year, so
    // they get one more.
    return {m <= 2 ? y + 1 : y, m, d};
}

std::string dva(unsigned n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string tekst_dana(const Datum& d) {
    return dva(d.dan) + "." + dva(d.mjesec) + "." + std::to_string(d.godina);
}

// Takes seconds since midnight. 37800 gives "10:30" and 37815 gives "10:30:15"; with
// uvijek_sekunde set, 37800 gives "10:30:00".
std::string tekst_vremena(unsigned sekunde, bool uvijek_sekunde) {
    std::string s = dva(sekunde / 3600) + ":" + dva(sekunde / 60 % 60);
    if (uvijek_sekunde || sekunde % 60 != 0) s += ":" + dva(sekunde % 60);
    return s;
}

// ---------------------------------------------------------------------------
// The table as it is gathered, within NAJVISE_CELIJA and NAJVISE_BAJTOVA.
// ---------------------------------------------------------------------------

// What a cell costs in memory: its text and the string that holds it.
std::size_t trosak(std::size_t bajtova) { return sizeof(std::string) + bajtova; }

// An empty text counts as blank too. The set is compared byte by byte, which is why the no-break
// space stands in it as its two UTF-8 bytes.
bool samo_blanko(std::string_view s) {
    return s.find_first_not_of(" \t\r\n\xC2\xA0") == std::string_view::npos;
}

// A merged range: rows and columns zero-based, both ends included.
struct Spojene {
    // Columns count from 0, while rows carry the sheet's own numbers from 1, so that they can be
    // looked up in Tabela::brojevi_redova.
    std::size_t red_od, kolona_od, red_do, kolona_do;
};

// Gathers one sheet. Rows must come in ascending row numbers, since merged ranges find them by
// binary search. Once a method returns false, greska() holds the message and the gathering is to
// be given up. What is spent never exceeds NAJVISE_BAJTOVA, so the remaining budget cannot wrap
// below zero.
class Sakupljac {
public:
    explicit Sakupljac(std::string list) { tabela_.list = std::move(list); }

    // Drops whatever the previous row left unfinished; only zavrsi_red puts a row into the table.
    void novi_red(std::size_t broj) {
        red_.clear();
        brojcane_.clear();
        broj_ = broj;
    }
    // Sets cell kolona of the current row; empty texts need not be set. A
    // cell right of the header's last named column is counted, not kept.
    bool postavi(std::size_t kolona, std::string tekst, bool brojcana = false) {
        // A row with nothing but empty cells therefore stays empty, and zavrsi_red stores nothing
        // for it.
        if (tekst.empty()) return true;
        if (kolona >= NAJVISE_KOLONA) return previse_celija();
        // Applies only after the header row is finished; until then a row may reach up to
        // NAJVISE_KOLONA columns.
        if (granica_ && kolona >= *granica_) {
            if (desno_++ == 0) prva_desno_ = adresa_celije(kolona, broj_);
            return true;
        }
        // The gap up to this column is filled with empty cells, and these are charged as well.
        // Setting column 4 in an empty row counts five cells and five string objects, before any
        // is allocated.
        if (kolona >= red_.size()) {
            const std::size_t novih = kolona + 1 - red_.size();
            if (celija_ + novih > NAJVISE_CELIJA) return previse_celija();
            if (!plati(novih * trosak(0))) return false;
            celija_ += novih;
            red_.resize(kolona + 1);
        }
        // The string object was charged when the row grew, so only the text's bytes remain to be
        // paid.
        if (!plati(tekst.size())) return false;
        red_[kolona] = std::move(tekst);
        if (brojcana) {
            // Flags grow only as far as the last numeric cell, so this vector may be shorter than
            // the row; je_brojcana reads the missing ones as false.
            if (brojcane_.size() <= kolona) brojcane_.resize(kolona + 1);
            brojcane_[kolona] = true;
        }
        return true;
    }
    // Sets n cells from kolona on to the same text; those right of the
    // header only counted.
    bool postavi_ponovljeno(std::size_t kolona, std::size_t n, const std::string& tekst,
                            bool brojcana = false) {
        if (tekst.empty() || n == 0) return true;
        // With a header of 5 columns, kolona 3 and n 4, columns 3 and 4 are set and columns 5 and
        // 6 only counted. Before the header is known, a run that is too long is stopped by the
        // column or cell limit in postavi.
        const std::size_t kraj = granica_ ? std::min(kolona + n, *granica_) : kolona + n;
        for (std::size_t k = kolona; k < kraj; ++k)
            if (!postavi(k, tekst, brojcana)) return false;
        if (granica_ && kolona + n > *granica_) {
            // The run may begin left of the header's edge or beyond it; the first ignored cell is
            // the later of the two.
            const std::size_t prva = std::max(kolona, *granica_);
            if (desno_ == 0) prva_desno_ = adresa_celije(prva, broj_);
            desno_ += kolona + n - prva;
        }
        return true;
    }
    // Ends the current row, kept `puta` times on consecutive row numbers
    // when it holds anything. The first row that holds more than blanks is
    // the header; no later row is built beyond its last column.
    bool zavrsi_red(std::size_t puta = 1) {
        if (!red_.empty()) {
            // The copies are counted before any is made.
            std::size_t jednog = 0;
            // The price of one further copy: each cell's string object and text. The first copy
            // was already paid for in postavi.
            for (const auto& c : red_) jednog += trosak(c.size());
            // Needs puta to be at least 1. The limit is divided instead of the count multiplied,
            // so a huge repetition cannot overflow. A row of 3 cells kept 4 times adds 9 cells
            // here.
            if ((NAJVISE_CELIJA - celija_) / red_.size() < puta - 1) return previse_celija();
            if (jednog > 0 && (budzet_() / jednog < puta - 1 || !plati(jednog * (puta - 1))))
                return preko_budzeta();
            celija_ += red_.size() * (puta - 1);
            // The width is fixed once, by the first row with visible text. A row of blanks before
            // it is stored but does not set the width.
            if (!granica_ && std::any_of(red_.begin(), red_.end(),
                                         [](const std::string& c) { return !samo_blanko(c); }))
                granica_ = red_.size();
            for (std::size_t i = 0; i < puta; ++i) {
                // The last copy takes the row's own storage, so an unrepeated row is moved and not
                // copied.
                tabela_.redovi.push_back(i + 1 < puta ? red_ : std::move(red_));
                tabela_.brojcane.push_back(brojcane_);
                // Row 5 kept 4 times gets numbers 5 to 8. Rows that hold nothing leave gaps in
                // these numbers, so an index into redovi is not a row number.
                tabela_.brojevi_redova.push_back(broj_ + i);
            }
        }
        red_.clear();
        brojcane_.clear();
        return true;
    }
    // The bytes a cell's text may still take.
    std::size_t ostatak_budzeta() const { return budzet_(); }
    // Returns false in each case, so a caller can record the message and fail in one statement.
    bool preko_budzeta() {
        greska_ = "List " + ime_lista(tabela_.list) + " — tekst ćelija bi zauzeo više od " +
                  std::to_string(NAJVISE_BAJTOVA >> 20) +
                  " MB (ograničenje po listu); list nije pročitan.";
        return false;
    }
    // Ranges are only noted here, as their lower rows may not have been read yet; uzmi spreads
    // them once the sheet is complete.
    void spoji(const Spojene& s) { spojene_.push_back(s); }
    // A formula without a stored value at column kolona of the current row.
    void formula_bez_vrijednosti(std::size_t kolona) {
        // Columns beyond the header are not kept, so a missing value there is of no interest.
        if (granica_ && kolona >= *granica_) return;
        auto& kolone = tabela_.formule_bez_vrijednosti[broj_];
        // Bounds the list for one row number, whatever the sheet repeats.
        if (kolone.size() < NAJVISE_KOLONA) kolone.push_back(kolona);
    }
    std::size_t broj_reda() const { return broj_; }
    const std::string& greska() const { return greska_; }
    // The table, with each merged range's value given to every cell it covers.
    std::optional<Tabela> uzmi() {
        // Ranges are spread in the order they were noted, and a cell filled by an earlier range is
        // no longer empty for a later one.
        for (const Spojene& s : spojene_)
            if (!rasiri(s)) return std::nullopt;
        if (desno_ > 0)
            tabela_.napomene.push_back("list " + ime_lista(tabela_.list) +
                                       " — ćelije desno od posljednje kolone zaglavlja se "
                                       "zanemaruju (njih " +
                                       std::to_string(desno_) + ", prva: ćelija " + prva_desno_ +
                                       ").");
        // The table is moved out, so the collector is finished after this call; on failure the
        // reason stays in greska().
        return std::move(tabela_);
    }

private:
    // The subtraction holds because plati refuses an amount before adding it.
    std::size_t budzet_() const { return NAJVISE_BAJTOVA - potroseno_; }
    // Called before the memory is taken, so a refused amount is never allocated nor counted.
    bool plati(std::size_t bajtova) {
        if (bajtova > budzet_()) return preko_budzeta();
        potroseno_ += bajtova;
        return true;
    }
    // Shared by the column limit and the cell limit, so its message names both.
    bool previse_celija() {
        greska_ = "List ima previše ćelija (dozvoljeno je najviše " +
                  std::to_string(NAJVISE_CELIJA) + " ćelija i " + std::to_string(NAJVISE_KOLONA) +
                  " kolona).";
        return false;
    }
    // The row numbered broj, made (empty) where the sheet had none.
    std::size_t red_broj(std::size_t broj) {
        auto& b = tabela_.brojevi_redova;
        // Depends on the row numbers being in ascending order, which the insertion below
        // preserves.
        const auto it = std::lower_bound(b.begin(), b.end(), broj);
        // Taken as an index before inserting, because the insertion invalidates the iterator. The
        // same index then serves the three parallel vectors, which must stay equal in length.
        const auto i = static_cast<std::size_t>(it - b.begin());
        if (it == b.end() || *it != broj) {
            b.insert(it, broj);
            tabela_.redovi.insert(tabela_.redovi.begin() + static_cast<std::ptrdiff_t>(i),
                                  std::vector<std::string>{});
            tabela_.brojcane.insert(tabela_.brojcane.begin() + static_cast<std::ptrdiff_t>(i),
                                    std::vector<bool>{});
        }
        return i;
    }
    // Copies the value of the range's top left cell into its other empty cells. With "PS" rows 2
    // to 4 merged in column 1, rows 3 and 4 get row 2's text and its numeric flag. False means
    // that a limit was passed.
    bool rasiri(const Spojene& s) {
        const auto& b = tabela_.brojevi_redova;
        const auto prvi = std::lower_bound(b.begin(), b.end(), s.red_od);
        // A first row that was never stored is empty, so there is no value to spread.
        if (prvi == b.end() || *prvi != s.red_od) return true;
        const std::size_t izvor = static_cast<std::size_t>(prvi - b.begin());
        const auto& red = tabela_.redovi[izvor];
        if (s.kolona_od >= red.size() || red[s.kolona_od].empty()) return true;
        // Copied, not referred to: red_broj may insert rows below and move the vector that red
        // points into.
        const std::string vrijednost = red[s.kolona_od];
        const bool brojcana = je_brojcana(tabela_, izvor, s.kolona_od);
        const bool zaglavlje = !tabela_.brojevi_redova.empty() && s.red_od == zaglavlje_broj();
        // The range is cut at the header's width, so no cell is added beyond it. Without a header
        // the width is 0 and nothing is spread.
        const std::size_t kraj_kolona = std::min(s.kolona_do + 1, granica_.value_or(0));
        for (std::size_t r = s.red_od; r <= s.red_do; ++r) {
            // Header cells are names: a merged title does not repeat its name.
            if (zaglavlje && r == s.red_od) continue;
            if (kraj_kolona <= s.kolona_od) break;
            // Charged for the full width of the range in this row, including cells that already
            // exist, and before the row is made. A range over very many rows thus meets a limit
            // instead of filling memory.
            const std::size_t celija = (kraj_kolona - s.kolona_od) * trosak(vrijednost.size());
            if (!plati(celija)) return false;
            celija_ += kraj_kolona - s.kolona_od;
            if (celija_ > NAJVISE_CELIJA) return previse_celija();
            // May add a row the sheet left empty, so a merged range can lengthen the table.
            const std::size_t i = red_broj(r);
            auto& ciljni = tabela_.redovi[i];
            auto& brojevi = tabela_.brojcane[i];
            if (ciljni.size() < kraj_kolona) ciljni.resize(kraj_kolona);
            if (brojcana && brojevi.size() < kraj_kolona) brojevi.resize(kraj_kolona);
            // A cell with its own text keeps it; only empty ones take the merged value.
            for (std::size_t k = s.kolona_od; k < kraj_kolona; ++k)
                if (ciljni[k].empty()) {
                    ciljni[k] = vrijednost;
                    if (brojcana) brojevi[k] = true;
                }
        }
        return true;
    }
    // Uses the same test as the one that sets granica_, so both speak of the same row. The 0 for a
    // sheet without a header matches no range, since row numbers start at 1.
    std::size_t zaglavlje_broj() const {
        for (std::size_t i = 0; i < tabela_.redovi.size(); ++i)
            if (std::any_of(tabela_.redovi[i].begin(), tabela_.redovi[i].end(),
                            [](const std::string& c) { return !samo_blanko(c); }))
                return tabela_.brojevi_redova[i];
        return 0;
    }

    Tabela tabela_;
    // The current row and its flags; they enter tabela_ only in zavrsi_red.
    std::vector<std::string> red_;
    std::vector<bool> brojcane_;
    std::vector<Spojene> spojene_;
    std::size_t broj_ = 0;
    // Counts stored cells, gaps and repetitions included, against NAJVISE_CELIJA; potroseno_ does
    // the same for bytes.
    std::size_t celija_ = 0;
    std::size_t potroseno_ = 0;
    // Unset until the first row with visible text ends. From then on it limits both the rows that
    // follow and the merged ranges.
    std::optional<std::size_t> granica_;  // the header's width
    std::size_t desno_ = 0;               // cells right of it, not kept
    std::string prva_desno_;
    std::string greska_;
};

// ---------------------------------------------------------------------------
// The ZIP container
// ---------------------------------------------------------------------------

// A part of the archive unpacked as it is read, within NAJVECI_DIO bytes;
// what went wrong is left in greska.
class TokDijela : public QIODevice {
public:
    // Takes over f and closes it in the destructor. The message string is held by reference and
    // must outlive the stream, and the stream must go before the archive it reads from.
    TokDijela(zip_file_t* f, std::string ime, std::string& greska)
        : f_(f), ime_(std::move(ime)), greska_(greska) {
        open(QIODevice::ReadOnly);
    }
    ~TokDijela() override { zip_fclose(f_); }
    TokDijela(const TokDijela&) = delete;
    TokDijela& operator=(const TokDijela&) = delete;
    bool isSequential() const override { return true; }
    // The base class may still hold buffered bytes after the archive has given its last, so both
    // must be at their end.
    bool atEnd() const override { return kraj_ && QIODevice::atEnd(); }

protected:
    qint64 readData(char* bafer, qint64 najvise) override {
        if (kraj_) return -1;
        if (najvise <= 0) return 0;  // QIODevice asks for nothing at times
        // Unpacks straight into the reader's buffer, so no more of the part is held than the
        // reader asks for.
        const zip_int64_t n = zip_fread(f_, bafer, static_cast<zip_uint64_t>(najvise));
        if (n < 0) {
            greska_ = "Fajl je oštećen: dio " + citat(ime_) + " se ne može raspakovati.";
            kraj_ = true;
            return -1;
        }
        procitano_ += static_cast<std::size_t>(n);
        // Counts the bytes really unpacked, so the limit holds whatever size the archive states.
        // Failing here cuts the XML short, which is why callers prefer this message to the
        // parser's own.
        if (procitano_ > NAJVECI_DIO) {
            greska_ = "Dio " + citat(ime_) + " je nakon raspakivanja veći od " +
                      std::to_string(NAJVECI_DIO >> 20) + " MB; fajl nije pročitan.";
            kraj_ = true;
            return -1;
        }
        // The end is remembered, so the next call answers -1, which tells QIODevice that no more
        // will come.
        if (n == 0) kraj_ = true;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    zip_file_t* f_;
    std::string ime_;
    // The caller's string; it stays as it was when the reading succeeds.
    std::string& greska_;
    std::size_t procitano_ = 0;
    bool kraj_ = false;
};

// Owns the archive handle and finds parts by name. procitaj returns a whole part for the small
// descriptive ones; tok streams the parts that may be large. An archive that could not be opened
// leaves the handle null, so otvoren() must be asked before anything is looked up.
class Zip {
public:
    // An archive on disk, read where it lies.
    static std::unique_ptr<Zip> iz_fajla(const std::string& putanja) {
        // The default constructor is private, which std::make_unique could not reach.
        auto z = std::unique_ptr<Zip>(new Zip());
        int greska = 0;
        // Consistency checks make libzip refuse an archive whose directory disagrees with its
        // contents. The error code is not used; a null handle is the only sign of failure.
        z->arhiva_ = zip_open(putanja.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &greska);
        return z;
    }
    // Reads the bytes where they are: the 0 tells libzip not to free them, and they must live as
    // long as this object.
    explicit Zip(std::string_view bajtovi) {
        zip_error_t greska;
        zip_error_init(&greska);
        zip_source_t* izvor = zip_source_buffer_create(bajtovi.data(), bajtovi.size(), 0, &greska);
        if (izvor) {
            arhiva_ = zip_open_from_source(izvor, ZIP_RDONLY | ZIP_CHECKCONS, &greska);
            // An opened archive takes over the source; only when opening fails is the source still
            // ours to free.
            if (!arhiva_) zip_source_free(izvor);
        }
        zip_error_fini(&greska);
    }
    ~Zip() {
        // Closes without writing anything back, as the archive is only read.
        if (arhiva_) zip_discard(arhiva_);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    bool otvoren() const { return arhiva_ != nullptr; }
    bool ima(const std::string& ime) const { return indeks(ime).has_value(); }

    // The unpacked part, or a message.
    std::optional<QByteArray> procitaj(const std::string& ime, std::string& greska) const {
        const auto i = indeks(ime);
        if (!i) {
            greska = "Fajl je oštećen: nedostaje dio " + citat(ime) + ".";
            return std::nullopt;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        // Without a stated size the part is refused here, since the size is needed for the
        // reservation below; tok can do without it.
        if (zip_stat_index(arhiva_, *i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            greska = "Fajl je oštećen: ne mogu pročitati dio " + citat(ime) + ".";
            return std::nullopt;
        }
        // Refuses a part by its stated size before unpacking it, and before reserving that much
        // memory.
        if (st.size > NAJVECI_DIO) return prevelik(ime, greska);
        zip_file_t* f = zip_fopen_index(arhiva_, *i, 0);
        if (!f) {
            greska = "Fajl je oštećen ili šifrovan: ne mogu otvoriti dio " + citat(ime) + ".";
            return std::nullopt;
        }
        QByteArray sadrzaj;
        sadrzaj.reserve(static_cast<qsizetype>(st.size));
        char buf[1 << 16];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) {
            // The stated size need not be the true one, so the bytes are counted again as they
            // come.
            if (static_cast<std::size_t>(sadrzaj.size()) + static_cast<std::size_t>(n) >
                NAJVECI_DIO) {
                zip_fclose(f);
                return prevelik(ime, greska);
            }
            sadrzaj.append(buf, static_cast<qsizetype>(n));
        }
        zip_fclose(f);
        // The loop ends on 0 at the part's end and on a negative number when unpacking fails; only
        // the latter is an error.
        if (n < 0) {
            greska = "Fajl je oštećen: dio " + citat(ime) + " se ne može raspakovati.";
            return std::nullopt;
        }
        return sadrzaj;
    }

    // The part as a stream, or nothing and a message; a failure while it is
    // read goes to greska too.
    std::unique_ptr<TokDijela> tok(const std::string& ime, std::string& greska) const {
        const auto i = indeks(ime);
        if (!i) {
            greska = "Fajl je oštećen: nedostaje dio " + citat(ime) + ".";
            return nullptr;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        // Here the size is only an early refusal. When it is missing, the stream's own count
        // enforces the limit.
        if (zip_stat_index(arhiva_, *i, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
            st.size > NAJVECI_DIO) {
            prevelik(ime, greska);
            return nullptr;
        }
        zip_file_t* f = zip_fopen_index(arhiva_, *i, 0);
        if (!f) {
            greska = "Fajl je oštećen ili šifrovan: ne mogu otvoriti dio " + citat(ime) + ".";
            return nullptr;
        }
        // From here the stream owns f and closes it.
        return std::make_unique<TokDijela>(f, ime, greska);
    }

private:
    Zip() = default;
    std::optional<zip_uint64_t> indeks(const std::string& ime) const {
        // With no flags the name must match exactly, including case and folder.
        const zip_int64_t i = zip_name_locate(arhiva_, ime.c_str(), 0);
        if (i < 0) return std::nullopt;
        return static_cast<zip_uint64_t>(i);
    }
    // Returns an empty result so that procitaj can pass it on directly; tok uses only the message.
    static std::optional<QByteArray> prevelik(const std::string& ime, std::string& greska) {
        greska = "Dio " + citat(ime) + " je nakon raspakivanja veći od " +
                 std::to_string(NAJVECI_DIO >> 20) + " MB; fajl nije pročitan.";
        return std::nullopt;
    }

    zip_t* arhiva_ = nullptr;
};

// Names the line the parser had reached, so it is to be built before the reader is used for
// anything else.
std::string greska_xml(const std::string& dio, const QXmlStreamReader& xml) {
    return "Fajl je oštećen: XML u dijelu " + citat(dio) + " nije ispravan (linija " +
           std::to_string(xml.lineNumber()) + ").";
}

std::string nema_lista(const std::string& list, const std::vector<std::string>& listovi) {
    std::string s = "List " + citat(list) + " ne postoji u fajlu; listovi: ";
    for (std::size_t i = 0; i < listovi.size(); ++i) s += (i ? ", " : "") + citat(listovi[i]);
    return s + ".";
}

// ---------------------------------------------------------------------------
// xlsx (Office Open XML)
// ---------------------------------------------------------------------------

struct ListXlsx {
    // rid is the relationship id, which Knjiga::veze turns into the part that holds the sheet's
    // cells.
    std::string ime, rid;
    bool skriven = false;  // state="hidden" or "veryHidden"
};

// What the workbook's own parts say about its sheets, gathered before any cell is read. The two
// part names are defaults that a relationship of the matching type replaces.
struct Knjiga {
    std::vector<ListXlsx> listovi;
    std::size_t aktivni = 0;  // the active tab's index
    bool sistem_1904 = false;
    std::map<std::string, std::string> veze;  // relationship id -> part
    std::string dijeljeni = "xl/sharedStrings.xml";
    std::string stilovi = "xl/styles.xml";
};

// A relationship's target as a part name inside the archive.
std::string dio_iz_cilja(std::string_view cilj) {
    // An absolute target counts from the archive's root, where part names carry no leading slash:
    // "/xl/worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
    if (!cilj.empty() && cilj.front() == '/') return std::string(cilj.substr(1));
    // Other targets are relative to the folder of workbook.xml, so "worksheets/sheet1.xml" gets
    // "xl/" in front.
    std::string s = "xl/";
    while (cilj.substr(0, 2) == "./") cilj.remove_prefix(2);
    // The base is one folder deep, so the first step up already reaches the root:
    // "../custom/a.xml" becomes "custom/a.xml".
    while (cilj.substr(0, 3) == "../") {
        cilj.remove_prefix(3);
        s.clear();
    }
    return s + std::string(cilj);
}

// Fills k from two parts: the workbook for the sheets, the active tab and the date system, then
// its relationships for the parts behind the ids. Both must be present; on failure k may be partly
// filled.
bool procitaj_knjigu(const Zip& zip, Knjiga& k, std::string& greska) {
    const std::string ime = "xl/workbook.xml";
    const auto podaci = zip.procitaj(ime, greska);
    if (!podaci) return false;
    QXmlStreamReader xml(*podaci);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"sheet") {
            const auto stanje = atribut(xml, u"state");
            // The sheet's own number is a separate attribute named sheetId, so the local name "id"
            // finds only the relationship id.
            k.listovi.push_back({u_utf8(atribut(xml, u"name")), u_utf8(atribut(xml, u"id")),
                                 stanje == u"hidden" || stanje == u"veryHidden"});
        } else if (xml.name() == u"workbookView") {
            // A missing or unreadable tab number gives 0, the first sheet.
            k.aktivni = atribut(xml, u"activeTab").toULong();
        } else if (xml.name() == u"workbookPr") {
            const auto d = atribut(xml, u"date1904");
            k.sistem_1904 = d == u"1" || d == u"true";
        }
    }
    if (xml.hasError()) {
        greska = greska_xml(ime, xml);
        return false;
    }

    const std::string ime_veza = "xl/_rels/workbook.xml.rels";
    const auto veze = zip.procitaj(ime_veza, greska);
    if (!veze) return false;
    QXmlStreamReader rx(*veze);
    while (!rx.atEnd()) {
        if (rx.readNext() != QXmlStreamReader::StartElement || rx.name() != u"Relationship")
            continue;
        const std::string cilj = dio_iz_cilja(u_utf8(atribut(rx, u"Target")));
        const auto vrsta = atribut(rx, u"Type");
        // Compared by the ending, because the start of the type's address differs between variants
        // of the format.
        if (vrsta.endsWith(u"/sharedStrings")) k.dijeljeni = cilj;
        if (vrsta.endsWith(u"/styles")) k.stilovi = cilj;
        k.veze[u_utf8(atribut(rx, u"Id"))] = cilj;
    }
    if (rx.hasError()) {
        greska = greska_xml(ime_veza, rx);
        return false;
    }
    return true;
}

// The text of a string item (<si> or <is>): its <t> runs, phonetic hints left out.
QString bogati_tekst(QXmlStreamReader& xml) {
    QString s;
    // The reader already stands inside the item, so the depth starts at 1. readElementText and
    // skipCurrentElement consume their own end tags, so neither changes it. Two runs "PS" and "
    // [bar]" give "PS [bar]".
    int dubina = 1;
    while (dubina > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == u"t")
                s += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (xml.name() == u"rPh")
                xml.skipCurrentElement();
            else
                ++dubina;
            break;
        case QXmlStreamReader::EndElement: --dubina; break;
        default: break;
        }
    }
    return s;
}

// Collects the texts in document order, as cells refer to them by position. An empty item is
// stored as well, or every later index would be off by one.
bool procitaj_dijeljene(const Zip& zip, const std::string& ime, std::vector<std::string>& tekstovi,
                        std::string& greska) {
    if (!zip.ima(ime)) return true;  // a workbook without texts has no such part
    std::string greska_toka;
    const auto tok = zip.tok(ime, greska_toka);
    if (!tok) {
        greska = greska_toka;
        return false;
    }
    QXmlStreamReader xml(tok.get());
    std::size_t potroseno = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"si") continue;
        tekstovi.push_back(u_utf8(bogati_tekst(xml)));
        // The texts of the whole workbook are held at once, so they get a byte limit of their own,
        // apart from the collector's.
        potroseno += sizeof(std::string) + tekstovi.back().size();
        if (potroseno > NAJVISE_BAJTOVA) {
            greska = "Dijeljeni tekstovi radne knjige bi zauzeli više od " +
                     std::to_string(NAJVISE_BAJTOVA >> 20) +
                     " MB (ograničenje po listu); fajl nije pročitan.";
            return false;
        }
    }
    if (xml.hasError()) {
        // When the stream fails, the parser sees only XML that stops early; the stream's message
        // tells the real cause.
        greska = greska_toka.empty() ? greska_xml(ime, xml) : greska_toka;
        return false;
    }
    return true;
}

// What a number format shows of a serial number: a date, a time, both or neither.
struct VrstaFormata {
    // Both false means an ordinary number, which tekst_celije then marks as numeric.
    bool datum = false, vrijeme = false;
};

// Covers the format numbers that a workbook uses without spelling out their code. 22 shows date
// and time, 14 a date only, 20 a time only; a number not listed here, such as 0 or 2, is a plain
// number.
VrstaFormata vrsta_ugradjenog_formata(int id) {
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return {true, id == 22};
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return {false, true};
    return {};
}

// A format code shows a date when, outside quotes, brackets and escapes, it
// has d or y (or m beside them), a time when it has h or s.
VrstaFormata vrsta_koda(QStringView kod) {
    VrstaFormata v;
    bool navodnici = false, zagrada = false;
    for (qsizetype i = 0; i < kod.size(); ++i) {
        const QChar c = kod[i].toLower();
        // Text in quotes or brackets is passed over, so the d in "[Red]0.00" does not turn a
        // number into a date.
        if (navodnici) {
            navodnici = c != u'"';
        } else if (zagrada) {
            zagrada = c != u']';
        } else if (c == u'"') {
            navodnici = true;
        } else if (c == u'[') {
            zagrada = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // The character after these signs is shown, filled in or used as a width, so it is
            // skipped with them and never taken as a date letter.
            ++i;
        } else if (c == u'd' || c == u'y') {
            v.datum = true;
        } else if (c == u'h' || c == u's') {
            v.vrijeme = true;
        }
    }
    // An m alone decides nothing, as it may stand for months or minutes: "mm:ss" is a time by its
    // s, "dd.mm" a date by its d.
    return v;
}

// Fills stilovi so that a cell's style number is an index into it. A workbook without this part
// leaves it empty, and its numbers are then read as plain numbers.
bool procitaj_stilove(const Zip& zip, const std::string& ime, std::vector<VrstaFormata>& stilovi,
                      std::string& greska) {
    if (!zip.ima(ime)) return true;
    const auto podaci = zip.procitaj(ime, greska);
    if (!podaci) return false;
    std::map<int, VrstaFormata> vlastiti;
    QXmlStreamReader xml(*podaci);
    bool u_xf_celija = false;
    while (!xml.atEnd()) {
        const auto t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            if (xml.name() == u"numFmt") {
                // Custom codes come before the cell formats in a styles part, so they are all
                // known when the formats below look them up.
                vlastiti[atribut(xml, u"numFmtId").toInt()] =
                    vrsta_koda(atribut(xml, u"formatCode"));
            } else if (xml.name() == u"cellXfs") {
                // Other lists in this part hold xf elements too; counting those would shift the
                // style numbers of the cells.
                u_xf_celija = true;
            } else if (u_xf_celija && xml.name() == u"xf") {
                const int id = atribut(xml, u"numFmtId").toInt();
                const auto it = vlastiti.find(id);
                // A code spelled out in the workbook goes before the built-in meaning of the same
                // number.
                stilovi.push_back(it != vlastiti.end() ? it->second : vrsta_ugradjenog_formata(id));
                xml.skipCurrentElement();
            }
        } else if (t == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") {
            u_xf_celija = false;
        }
    }
    if (xml.hasError()) {
        greska = greska_xml(ime, xml);
        return false;
    }
    return true;
}

// "AB12": zero-based column 27 and row 12; nothing for another text.
std::optional<std::pair<std::size_t, std::size_t>> adresa(QStringView r) {
    std::size_t kolona = 0, red = 0;
    qsizetype i = 0;
    for (; i < r.size() && r[i] >= u'A' && r[i] <= u'Z'; ++i) {
        // Letters are digits from 1 to 26: for "AB", 1 * 26 + 2 = 28, less one below gives 27. The
        // check inside the loop stops a long run of letters before it can overflow.
        kolona = kolona * 26 + static_cast<std::size_t>(r[i].unicode() - u'A' + 1);
        if (kolona > NAJVISE_KOLONA) return std::nullopt;
    }
    const qsizetype slova = i;
    for (; i < r.size() && r[i] >= u'0' && r[i] <= u'9'; ++i) {
        red = red * 10 + static_cast<std::size_t>(r[i].unicode() - u'0');
        // Bounded well above any sheet's rows, so a long run of digits cannot overflow either.
        if (red > (1u << 24)) return std::nullopt;
    }
    // Needs letters, then digits, then the end: "A", "12", "a1" and "$A$1" are refused.
    if (slova == 0 || i == slova || i != r.size()) return std::nullopt;
    return std::pair{kolona - 1, red};
}

struct KontekstXlsx {
    // The lists are referred to, not copied, so they must outlive the reading of the sheet.
    const std::vector<std::string>& dijeljeni;
    const std::vector<VrstaFormata>& stilovi;
    bool sistem_1904;
};

// The text of one <c> element; the reader ends on its end tag.
std::optional<std::string> tekst_celije(QXmlStreamReader& xml, const KontekstXlsx& k,
                                        std::string& greska, bool& brojcana,
                                        bool& bez_vrijednosti) {
    // Set only at the one place that returns a plain number, so dates and texts that look like
    // numbers stay unmarked.
    brojcana = false;
    bool formula = false, ima_vrijednost = false;
    // Type and style are taken before the loop, since it moves the reader off the start tag that
    // carries them.
    const QString vrsta = atribut(xml, u"t").toString();
    // A cell without a style number gets 0, the first cell format.
    const std::size_t stil = atribut(xml, u"s").toUInt();
    QString vrijednost;
    QString tekst;
    bool ima_tekst = false;
    while (!xml.atEnd()) {
        const auto t = xml.readNext();
        if (t == QXmlStreamReader::EndElement && xml.name() == u"c") break;
        if (t != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"v") {
            vrijednost = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            ima_vrijednost = true;
        } else if (xml.name() == u"is") {
            tekst = bogati_tekst(xml);
            ima_tekst = true;
        } else {
            formula = formula || xml.name() == u"f";
            xml.skipCurrentElement();  // the formula <f>, extensions
        }
    }
    // Such a cell looks empty, although the workbook means it to hold a result; the caller notes
    // its place so that this is not lost.
    bez_vrijednosti = formula && !ima_vrijednost && !ima_tekst;
    if (vrsta == u"inlineStr") return u_utf8(ima_tekst ? tekst : vrijednost);
    if (vrsta == u"s") {
        bool u_redu = false;
        const auto i = static_cast<std::size_t>(vrijednost.trimmed().toULongLong(&u_redu));
        // The index comes from the file, so one outside the list ends the reading with a message.
        if (!u_redu || i >= k.dijeljeni.size()) {
            greska = "Fajl je oštećen: ćelija upućuje na tekst koji ne postoji.";
            return std::nullopt;
        }
        return k.dijeljeni[i];
    }
    if (vrsta == u"b") return std::string(vrijednost.trimmed() == u"1" ? "true" : "false");
    if (vrsta == u"n" || vrsta.isEmpty()) {
        const auto x = broj(QStringView(vrijednost).trimmed());
        // Also the way out for a cell without a value: the empty text is no number and is returned
        // as it is.
        if (!x) return u_utf8(vrijednost);
        // A style number beyond the list falls back to a plain number.
        const VrstaFormata f = stil < k.stilovi.size() ? k.stilovi[stil] : VrstaFormata{};
        // A date is turned into the text a user would see, and is therefore not flagged as
        // numeric.
        if (f.datum || f.vrijeme) return tekst_datuma(*x, f.datum, f.vrijeme, k.sistem_1904);
        brojcana = true;
        return broj_kao_tekst(*x);
    }
    if (vrsta == u"d") {  // an ISO 8601 date written as text
        const QString s = vrijednost.trimmed();
        if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
            std::string d = u_utf8(QStringView(s).mid(8, 2)) + "." +
                            u_utf8(QStringView(s).mid(5, 2)) + "." + u_utf8(QStringView(s).left(4));
            // Only hours and minutes are kept: "2026-12-15T10:30:15" gives "15.12.2026 10:30".
            if (s.size() >= 16 && s[10] == u'T') d += " " + u_utf8(QStringView(s).mid(11, 5));
            return d;
        }
    }
    return u_utf8(vrijednost);  // "str" (a formula's text), "e" (an error such as #DIV/0!)
}

// "B2:C4": the merged range, zero-based; nothing for another text.
std::optional<Spojene> raspon(QStringView ref) {
    const auto dvotacka = ref.indexOf(u':');
    if (dvotacka < 0) return std::nullopt;
    const auto od = adresa(ref.left(dvotacka)), do_ = adresa(ref.mid(dvotacka + 1));
    // Row 0 and ranges whose end lies before their start are refused, so rasiri can count upward
    // from red_od. "B2:C4" gives rows 2 to 4 and columns 1 to 2.
    if (!od || !do_ || od->second == 0 || do_->first < od->first || do_->second < od->second)
        return std::nullopt;
    return Spojene{od->second, od->first, do_->second, do_->first};
}

// Walks the sheet once, passing rows and cells to the collector. A failure can come from three
// places, a cell, the collector's limits or the stream and its XML, and greska receives the
// message of whichever stopped it.
std::optional<Tabela> procitaj_list_xlsx(QIODevice& podaci, const std::string& dio,
                                         const KontekstXlsx& k, const std::string& ime_lista,
                                         std::string& greska, const std::string& greska_toka) {
    Sakupljac s(ime_lista);
    QXmlStreamReader xml(&podaci);
    std::size_t red = 0, kolona = 0;
    bool u_redu = false;
    while (!xml.atEnd()) {
        const auto t = xml.readNext();
        if (t == QXmlStreamReader::EndElement && xml.name() == u"row") {
            if (!s.zavrsi_red()) break;
            u_redu = false;
            continue;
        }
        if (t != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"row") {
            bool ok = false;
            const std::size_t r = atribut(xml, u"r").toULongLong(&ok);
            // A stated row number is taken only when it moves forward; otherwise the row follows
            // the last one. This keeps the numbers ascending, as the collector's binary search
            // requires.
            red = ok && r > red ? r : red + 1;
            kolona = 0;
            s.novi_red(red);
            u_redu = true;
        } else if (xml.name() == u"c" && u_redu) {
            // A cell without a readable address takes the column after the previous cell.
            if (const auto a = adresa(atribut(xml, u"r"))) kolona = a->first;
            bool brojcana = false, bez_vrijednosti = false;
            auto tekst = tekst_celije(xml, k, greska, brojcana, bez_vrijednosti);
            if (!tekst) return std::nullopt;
            if (bez_vrijednosti) s.formula_bez_vrijednosti(kolona);
            if (!s.postavi(kolona, std::move(*tekst), brojcana)) break;
            ++kolona;
        } else if (xml.name() == u"mergeCell") {
            if (const auto r = raspon(atribut(xml, u"ref"))) s.spoji(*r);
        }
    }
    // Asked before the XML error, because a loop left at a limit leaves the reader in the middle
    // of the document without an error.
    if (!s.greska().empty()) {
        greska = s.greska();
        return std::nullopt;
    }
    // An XML error also covers a stream that broke off, and then the stream's own message is
    // preferred.
    if (xml.hasError()) {
        greska = greska_toka.empty() ? greska_xml(dio, xml) : greska_toka;
        return std::nullopt;
    }
    auto tabela = s.uzmi();
    if (!tabela) greska = s.greska();
    return tabela;
}

// The other visible sheets are not read: said in a note, so that a list
// spread over sheets is not taken for the whole.
void napomena_ostalih_listova(const std::vector<ListXlsx>& listovi, const std::string& procitan,
                              Tabela& t) {
    // Hidden sheets are left out, as a user would not see them in the workbook.
    std::string ostali;
    for (const auto& l : listovi)
        if (!l.skriven && l.ime != procitan) ostali += (ostali.empty() ? "" : ", ") + citat(l.ime);
    if (ostali.empty()) return;
    t.napomene.push_back("čita se list " + ime_lista(procitan) + "; ostali listovi knjige (" +
                         ostali +
                         ") se ne čitaju i njihova oprema nije u kategorijama sklopa (navedite "
                         "--list IME).");
}

// Chooses the sheet first, then loads the texts and styles its cells refer to, and last streams
// the sheet itself.
ProcitanaTabela procitaj_xlsx(const Zip& zip, const std::optional<std::string>& list) {
    std::string greska;
    Knjiga knjiga;
    if (!procitaj_knjigu(zip, knjiga, greska)) return {std::nullopt, greska};
    if (knjiga.listovi.empty()) return {std::nullopt, "Radna knjiga nema nijedan list."};
    // The active sheet when it is visible, else the first visible one; a
    // hidden sheet only by its name.
    const ListXlsx* izabrani = nullptr;
    if (knjiga.aktivni < knjiga.listovi.size() && !knjiga.listovi[knjiga.aktivni].skriven)
        izabrani = &knjiga.listovi[knjiga.aktivni];
    for (const auto& l : knjiga.listovi)
        if (!izabrani && !l.skriven) izabrani = &l;
    // With a sheet named by the caller, hidden sheets are allowed, so this stops only the
    // automatic choice.
    if (!izabrani && !list)
        return {std::nullopt, "Radna knjiga nema nijedan vidljiv list; navedite list sa --list."};
    if (list) {
        // The automatic choice is dropped, so a wrong name gives a message and never another
        // sheet. Among equal names the first is taken.
        izabrani = nullptr;
        std::vector<std::string> imena;
        for (const auto& l : knjiga.listovi) {
            imena.push_back(l.ime);
            if (l.ime == *list && !izabrani) izabrani = &l;
        }
        if (!izabrani) return {std::nullopt, nema_lista(*list, imena)};
    }
    const auto veza = knjiga.veze.find(izabrani->rid);
    if (veza == knjiga.veze.end())
        return {std::nullopt, "Fajl je oštećen: list " + citat(izabrani->ime) + " nema svoj dio."};

    std::vector<std::string> dijeljeni;
    std::vector<VrstaFormata> stilovi;
    if (!procitaj_dijeljene(zip, knjiga.dijeljeni, dijeljeni, greska) ||
        !procitaj_stilove(zip, knjiga.stilovi, stilovi, greska))
        return {std::nullopt, greska};
    // Declared before the stream, which keeps a reference to it and is destroyed first.
    std::string greska_toka;
    const auto tok = zip.tok(veza->second, greska_toka);
    if (!tok) return {std::nullopt, greska_toka};
    auto tabela = procitaj_list_xlsx(*tok, veza->second, {dijeljeni, stilovi, knjiga.sistem_1904},
                                     izabrani->ime, greska, greska_toka);
    if (tabela) napomena_ostalih_listova(knjiga.listovi, izabrani->ime, *tabela);
    // The members are initialised in order. An optional that was moved from still counts as
    // holding a value, so the test after the move still tells success from failure.
    return {std::move(tabela), tabela ? std::string() : greska};
}

// ---------------------------------------------------------------------------
// ods (OpenDocument spreadsheet)
// ---------------------------------------------------------------------------

constexpr QStringView NS_TABLE = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0";
// Elements and attributes are matched by namespace, since the prefix a document uses for it is
// free.
constexpr QStringView NS_OFFICE = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr QStringView NS_TEXT = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0";

// The attribute of the given namespace and local name.
QStringView atribut(const QXmlStreamAttributes& a, QStringView ns, QStringView ime) {
    for (const auto& x : a)
        if (x.name() == ime && x.namespaceUri() == ns) return x.value();
    return {};
}

bool je(const QXmlStreamReader& xml, QStringView ns, QStringView ime) {
    return xml.namespaceUri() == ns && xml.name() == ime;
}

// A repetition count, bounded far beyond any sheet's rows so that the row
// numbers never wrap.
std::size_t ponavljanje(const QXmlStreamReader& xml, QStringView ime) {
    constexpr qulonglong NAJVISE = 1u << 24;
    bool ok = false;
    const qulonglong n = atribut(xml.attributes(), NS_TABLE, ime).toULongLong(&ok);
    // Missing, zero or unreadable counts give 1. Callers depend on at least 1, as they subtract
    // one from the result.
    return ok && n > 0 ? static_cast<std::size_t>(std::min(n, NAJVISE)) : 1;
}

// Paragraph text with its white space collapsed, as OpenDocument reads it;
// <text:s/>, <text:tab/> and <text:line-break/> give their characters.
class TekstOds {
public:
    explicit TekstOds(std::size_t najvise) : najvise_(najvise) {}
    // "PS   10" becomes "PS 10": the first white space of a run gives one space, the rest nothing,
    // even when the run is split over several calls.
    void znakovi(QStringView s) {
        if (preko()) return;
        for (QChar c : s) {
            if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
                if (!razmak_) tekst_ += u' ';
                razmak_ = true;
            } else {
                tekst_ += c;
                razmak_ = false;
            }
        }
    }
    // Takes text that must not be collapsed. White space that follows it counts again, so an
    // ordinary space after a tab is kept.
    void doslovno(QStringView s) {
        if (preko()) return;
        tekst_ += s;
        razmak_ = false;
    }
    void novi_pasus() {
        // Paragraphs are parted by a line break, with none before the first.
        if (pasusa_++ > 0) doslovno(u"\n");
        razmak_ = true;  // white space at a paragraph's start is dropped
    }
    const QString& tekst() const { return tekst_; }
    // Whether the text outgrew the sheet's budget (it stops growing then).
    bool preko() const { return static_cast<std::size_t>(tekst_.size()) > najvise_; }

private:
    // Compared with the length in UTF-16 units, which is never more than the bytes the text takes
    // in UTF-8. It stops runaway texts early; the exact charge is made in Sakupljac::postavi.
    std::size_t najvise_;
    QString tekst_;
    bool razmak_ = true;
    int pasusa_ = 0;
};

// The text of a cell's paragraphs; the reader ends on the cell's end tag.
std::optional<QString> tekst_pasusa(QXmlStreamReader& xml, std::size_t najvise) {
    TekstOds t(najvise);
    // Counts the open elements from the cell itself. Branches that consume an element whole leave
    // the count alone; only elements that are entered raise it.
    int dubina = 1;
    while (dubina > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.namespaceUri() == NS_OFFICE && xml.name() == u"annotation") {
                xml.skipCurrentElement();  // a comment, not the cell's text
            } else if (je(xml, NS_TEXT, u"s")) {
                bool ok = false;
                const int c = atribut(xml.attributes(), NS_TEXT, u"c").toInt(&ok);
                // The count comes from the file, so one element gives at most 1000 spaces; a
                // missing or unusable count means one.
                t.doslovno(QString(ok && c > 0 ? std::min(c, 1000) : 1, u' '));
                if (t.preko()) return std::nullopt;
                xml.skipCurrentElement();
            } else if (je(xml, NS_TEXT, u"tab")) {
                t.doslovno(u"\t");
                xml.skipCurrentElement();
            } else if (je(xml, NS_TEXT, u"line-break")) {
                t.doslovno(u"\n");
                xml.skipCurrentElement();
            } else {
                if (je(xml, NS_TEXT, u"p") || je(xml, NS_TEXT, u"h")) t.novi_pasus();
                ++dubina;
            }
            break;
        case QXmlStreamReader::EndElement: --dubina; break;
        case QXmlStreamReader::Characters: t.znakovi(xml.text()); break;
        default: break;
        }
    }
    if (t.preko()) return std::nullopt;
    return t.tekst();
}

// Gives the day first, as the xlsx side does: "2026-12-15T10:30:00" becomes "15.12.2026 10:30".
// Seconds appear only when they are not zero, and midnight is left out. A text of another shape is
// returned unchanged.
std::string tekst_datuma_ods(QStringView s) {
    // "2026-12-15" or "2026-12-15T10:30:00"
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-') return u_utf8(s);
    std::string d = u_utf8(s.mid(8, 2)) + "." + u_utf8(s.mid(5, 2)) + "." + u_utf8(s.left(4));
    if (s.size() >= 16 && s[10] == u'T') {
        const auto vrijeme = s.mid(11, 8);
        if (vrijeme != u"00:00:00")
            d += " " + u_utf8(vrijeme.endsWith(u":00") ? s.mid(11, 5) : vrijeme);
    }
    return d;
}

std::optional<std::string> tekst_celije_ods(QXmlStreamReader& xml, std::size_t najvise,
                                            bool& brojcana, bool& bez_vrijednosti) {
    brojcana = false;
    // Everything needed from the start tag is taken first, because tekst_pasusa moves the reader
    // to the cell's end.
    const auto a = xml.attributes();
    bez_vrijednosti = std::any_of(a.begin(), a.end(),
                                  [](const QXmlStreamAttribute& x) {
                                      return x.name() == u"formula" && x.namespaceUri() == NS_TABLE;
                                  }) &&
                      atribut(a, NS_OFFICE, u"value-type").isEmpty();
    const QString vrsta = atribut(a, NS_OFFICE, u"value-type").toString();
    const QString vrijednost = atribut(a, NS_OFFICE, u"value").toString();
    const QString datum = atribut(a, NS_OFFICE, u"date-value").toString();
    const QString logicka = atribut(a, NS_OFFICE, u"boolean-value").toString();
    const auto tekst = tekst_pasusa(xml, najvise);
    if (!tekst) return std::nullopt;
    if (vrsta == u"float" || vrsta == u"percentage" || vrsta == u"currency") {
        // The stored value is used, not the paragraph text, which may be rounded or written with
        // separators. When it is not a number, the shown text is returned below.
        if (const auto x = broj(vrijednost)) {
            brojcana = true;
            return broj_kao_tekst(*x);
        }
    } else if (vrsta == u"date") {
        return tekst_datuma_ods(datum);
    } else if (vrsta == u"boolean") {
        return logicka == u"true" ? "true" : "false";
    }
    return u_utf8(*tekst);
}

// One <table:table-row>, repeated as its attribute says.
bool procitaj_red_ods(QXmlStreamReader& xml, Sakupljac& s, std::size_t& red) {
    // The count is read while the reader still stands on the row's start tag.
    const std::size_t puta = ponavljanje(xml, u"number-rows-repeated");
    s.novi_red(red + 1);
    std::size_t kolona = 0;
    while (!xml.atEnd()) {
        const auto t = xml.readNext();
        // Each child is consumed together with its end tag, so the first end tag met here is the
        // row's own.
        if (t == QXmlStreamReader::EndElement) break;  // the row's end
        if (t != QXmlStreamReader::StartElement) continue;
        if (je(xml, NS_TABLE, u"table-cell") || je(xml, NS_TABLE, u"covered-table-cell")) {
            const std::size_t n = ponavljanje(xml, u"number-columns-repeated");
            const std::size_t redova = ponavljanje(xml, u"number-rows-spanned");
            const std::size_t kolona_spojenih = ponavljanje(xml, u"number-columns-spanned");
            bool brojcana = false, bez_vrijednosti = false;
            const auto tekst =
                tekst_celije_ods(xml, s.ostatak_budzeta(), brojcana, bez_vrijednosti);
            // A missing text has one cause, a cell larger than the remaining budget.
            if (!tekst) return s.preko_budzeta();
            if (bez_vrijednosti && tekst->empty())
                for (std::size_t i = 0; i < std::min(n, NAJVISE_KOLONA); ++i)
                    s.formula_bez_vrijednosti(kolona + i);
            if (!s.postavi_ponovljeno(kolona, n, *tekst, brojcana)) return false;
            // The range is anchored at this cell: at row 2, column 1, with 3 rows and 2 columns
            // spanned, it covers rows 2 to 4 and columns 1 to 2.
            if (redova > 1 || kolona_spojenih > 1)
                s.spoji({red + 1, kolona, red + redova, kolona + kolona_spojenih - 1});
            // Covered cells are counted like others, which keeps the later columns in place.
            kolona += std::min(n, NAJVISE_KOLONA);
        } else {
            xml.skipCurrentElement();
        }
    }
    const bool u_redu = s.zavrsi_red(puta);
    // Advances for empty rows too, so the row numbers match the sheet even when nothing was
    // stored.
    red += puta;
    return u_redu;
}

// Reads the first table, or the one named by list, and stops there without parsing the rest of the
// document. The names passed on the way serve the message when the wanted one is not found.
ProcitanaTabela procitaj_ods(const Zip& zip, const std::optional<std::string>& list) {
    std::string greska_toka;
    const std::string ime = "content.xml";
    const auto tok = zip.tok(ime, greska_toka);
    if (!tok) return {std::nullopt, greska_toka};
    QXmlStreamReader xml(tok.get());
    // Evaluated when an error is reported, so it sees the stream's message if one was left by
    // then.
    const auto greska_xml_toka = [&] {
        return greska_toka.empty() ? greska_xml(ime, xml) : greska_toka;
    };
    std::vector<std::string> imena;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || !je(xml, NS_TABLE, u"table"))
            continue;
        std::string ime_lista = u_utf8(atribut(xml.attributes(), NS_TABLE, u"name"));
        imena.push_back(ime_lista);
        if (list && ime_lista != *list) {
            xml.skipCurrentElement();
            continue;
        }
        Sakupljac s(ime_lista);
        std::size_t red = 0;
        // Header rows and row groups may nest, so they are entered and counted, and rows inside
        // them are numbered like any others.
        int dubina = 1;
        while (dubina > 0 && !xml.atEnd()) {
            const auto t = xml.readNext();
            if (t == QXmlStreamReader::EndElement) {
                --dubina;
            } else if (t == QXmlStreamReader::StartElement) {
                if (je(xml, NS_TABLE, u"table-row")) {
                    if (!procitaj_red_ods(xml, s, red))
                        return {std::nullopt, s.greska().empty() ? greska_xml_toka() : s.greska()};
                } else if (je(xml, NS_TABLE, u"table-header-rows") ||
                           je(xml, NS_TABLE, u"table-row-group") ||
                           je(xml, NS_TABLE, u"table-rows")) {
                    ++dubina;
                } else {
                    xml.skipCurrentElement();
                }
            }
        }
        // A broken document gives its message after the loop; the rows gathered so far are not
        // returned.
        if (xml.hasError()) break;
        auto tabela = s.uzmi();
        if (!tabela) return {std::nullopt, s.greska()};
        return {std::move(tabela), {}};
    }
    if (xml.hasError()) return {std::nullopt, greska_xml_toka()};
    if (list) return {std::nullopt, nema_lista(*list, imena)};
    return {std::nullopt, "Radna knjiga nema nijedan list."};
}

ProcitanaTabela procitaj_zip(const Zip& zip, bool potpis_zipa,
                             const std::optional<std::string>& list) {
    // Comes before the lookups below, which need an open archive.
    if (!potpis_zipa || !zip.otvoren())
        return {std::nullopt,
                "Fajl nije ispravna radna knjiga (.xlsx ili .ods): nije čitljiva ZIP arhiva."};
    if (zip.ima("xl/workbook.xml")) return procitaj_xlsx(zip, list);
    if (zip.ima("content.xml")) return procitaj_ods(zip, list);
    return {std::nullopt, "Fajl nije radna knjiga .xlsx ni .ods."};
}

}  // namespace

// The bytes are the mark of a ZIP file's first entry. A shorter input simply compares unequal.
bool je_zip(std::string_view bajtovi) { return bajtovi.substr(0, 4) == "PK\x03\x04"; }

// Looks at the name only and ignores the case of ASCII letters: "Lista.XLSX" and "a.ods" match,
// "a.xls" does not.
bool je_tabela_po_imenu(std::string_view putanja) {
    auto zavrsava = [&](std::string_view ext) {
        if (putanja.size() < ext.size()) return false;
        const auto kraj = putanja.substr(putanja.size() - ext.size());
        for (std::size_t i = 0; i < ext.size(); ++i) {
            char c = kraj[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != ext[i]) return false;
        }
        return true;
    };
    return zavrsava(".xlsx") || zavrsava(".ods");
}

// The bytes need to stay in place only during the call, as the table holds its own strings.
ProcitanaTabela procitaj_tabelu(std::string_view bajtovi, const std::optional<std::string>& list) {
    const Zip zip(bajtovi);
    return procitaj_zip(zip, je_zip(bajtovi), list);
}

ProcitanaTabela ucitaj_tabelu(const std::string& putanja, const std::optional<std::string>& list) {
    // The archive is read where it lies, part by part: memory does not grow
    // with the file.
    std::FILE* f = std::fopen(putanja.c_str(), "rb");
    // Opening the file here first gives the system's reason for a failure; the archive opened
    // later reports only that it is not readable.
    if (!f)
        return {std::nullopt,
                "Ne mogu otvoriti " + citat(putanja) + ": " + std::strerror(errno) + "."};
    char potpis[4] = {};
    const std::size_t n = std::fread(potpis, 1, sizeof potpis, f);
    const bool uspjeh = !std::ferror(f);
    // Kept before fclose, which may change errno.
    const int kod = errno;
    std::fclose(f);
    if (!uspjeh)
        return {std::nullopt,
                "Ne mogu pročitati " + citat(putanja) + ": " + std::strerror(kod) + "."};
    const auto zip = Zip::iz_fajla(putanja);
    // A file shorter than four bytes passes only what was read, and so fails the signature test.
    return procitaj_zip(*zip, je_zip(std::string_view(potpis, n)), list);
}

// The column counts from 0 and the row from 1. Letters have no zero digit, hence the k - 1: for
// column 27, k = 28 gives B, then k = 1 gives A, so row 12 reads "AB12", the reverse of adresa.
std::string adresa_celije(std::size_t kolona, std::size_t red) {
    std::string slova;
    for (std::size_t k = kolona + 1; k > 0; k = (k - 1) / 26)
        slova.insert(slova.begin(), static_cast<char>('A' + (k - 1) % 26));
    return slova + std::to_string(red);
}

// The flags of a row end at its last numeric cell, so a position outside them is no error, just
// not numeric.
bool je_brojcana(const Tabela& t, std::size_t red, std::size_t kolona) {
    return red < t.brojcane.size() && kolona < t.brojcane[red].size() && t.brojcane[red][kolona];
}

std::string ime_lista(std::string_view list) { return "„" + bez_kontrolnih(list) + "”"; }

std::string mjesto_celije(std::string_view list, std::size_t kolona, std::size_t red) {
    return "list " + ime_lista(list) + ", ćelija " + adresa_celije(kolona, red);
}

// The whole part is the day and the fraction the time of day: in the 1900 system 46371.4375 with
// datum set gives "15.12.2026 10:30". With only vrijeme set the day is dropped, so 1.5 gives
// "12:00:00".
std::string tekst_datuma(double serijski, bool datum, bool vrijeme, bool sistem_1904) {
    // Keeps the conversions below within their types: a value too far out to be a date is written
    // as a number.
    if (!std::isfinite(serijski) || std::abs(serijski) > 1e7) return broj_kao_tekst(serijski);
    double dani = std::floor(serijski);
    auto sekunde = static_cast<unsigned>(std::llround((serijski - dani) * 86400.0));
    // Rounding can reach a full day, as with a fraction of 0.999999; the time then becomes
    // midnight of the next day, not "24:00".
    if (sekunde >= 86400) {
        sekunde -= 86400;
        dani += 1;
    }
    // Days since 1970-01-01. The 1900 system counts a 29 February 1900 that
    // never was: serial 60; serials before it start one day later.
    long long od_1970 = static_cast<long long>(dani);
    if (sistem_1904)
        od_1970 += -24107;  // 1904-01-01
    else
        od_1970 += dani < 61 ? -25568 : -25569;
    std::string s;
    if (datum) s = tekst_dana(datum_iz_dana(od_1970));
    // A time of day is shown even under a pure date format when it is not midnight, so no part of
    // the value is silently dropped.
    if (vrijeme || (datum && sekunde != 0)) {
        if (!s.empty()) s += " ";
        s += tekst_vremena(sekunde, !datum);
    }
    return s;
}

}  // namespace ped::lista
