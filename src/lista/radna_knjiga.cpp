/*
 * Builds spreadsheet workbooks: a sheet of results with the inputs beside them, and a template
 * with three worked examples and drop-down lists, which is also available as CSV. Rows go through
 * a sheet writer into a workbook that lives in a private folder; closing it yields either its
 * bytes or a file that is checked and then put over the target. Rows must come in order, and
 * column widths are gathered on the way and applied at the end. A failure throws, and a results
 * workbook that was not finished never replaces its target.
 */
#include "lista/radna_knjiga.hpp"

#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ped_logic/citat.hpp"
#include "zapis/zapis.hpp"

namespace ped::lista {

namespace {

namespace fs = std::filesystem;

// Column widths in characters: short columns stay readable, and long explanations do not stretch
// the sheet.
constexpr double NAJUZA_KOLONA = 6, NAJSIRA_KOLONA = 60;
constexpr std::size_t NAJDUZI_TEKST = 32767;  // bytes of one cell's text in a workbook
constexpr std::size_t NAZIV = 13, OZNAKA = 14;
// The two positions are used to leave these fields out of the input columns; reordering
// POLJA_STAVKE stops the build here instead of dropping the wrong columns.
static_assert(POLJA_STAVKE[NAZIV] == "naziv_opreme" && POLJA_STAVKE[OZNAKA] == "oznaka_projekta");

// A cell's text as a workbook may hold it: valid UTF-8 without control
// characters (but tab and line feed; the others become U+FFFD) of at most
// 32767 bytes, cut on a character boundary.
std::string za_celiju(std::string_view s) {
    std::string b = za_dokument(s);
    auto n = b.size();
    if (n > NAJDUZI_TEKST) {
        // b[n] is the first byte cut off. If it continues a character, the cut moves back to that
        // character's first byte: with a two-byte character at 32766 and 32767, n becomes 32766
        // and the whole character goes.
        n = NAJDUZI_TEKST;
        while (n > 0 && (static_cast<unsigned char>(b[n]) & 0xC0) == 0x80) --n;
        b.resize(n);
    }
    return b;
}

// The reason is placed inside a sentence that gets its full stop here, so it is passed without
// one.
[[noreturn]] void ne_mogu(std::string_view razlog) {
    throw zapis::GreskaZapisa("Ne mogu napraviti radnu knjigu: " + std::string(razlog) + ".");
}

void provjeri(lxw_error e) {
    if (e != LXW_NO_ERROR) ne_mogu(lxw_strerror(e));
}

// The workbook library does not see a failed write of its temporary parts
// (a full disk, a file-size limit): the archive is checked whole, its sheets
// complete to their end tag, before it may replace anything.
void provjeri_cijelu(const std::string& fajl) {
    int kod = 0;
    zip_t* z = zip_open(fajl.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &kod);
    const auto nepotpuna = [] {
        ne_mogu("zapis nije potpun (disk je pun ili je veličina fajla ograničena)");
    };
    if (!z) nepotpuna();
    bool cijela = true;
    // Stops at the first incomplete sheet; parts outside xl/worksheets/ are covered only by the
    // consistency check made on opening.
    for (zip_int64_t i = 0; cijela && i < zip_get_num_entries(z, 0); ++i) {
        const std::string_view ime = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
        if (!ime.starts_with("xl/worksheets/")) continue;
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        std::string kraj;
        char bafer[1 << 16];
        // Stays -1 when the entry cannot be opened, so that case fails the n == 0 test below just
        // as a read error does.
        zip_int64_t n = -1;
        while (f && (n = zip_fread(f, bafer, sizeof bafer)) > 0) {
            kraj.append(bafer, static_cast<std::size_t>(n));
            // Only the last 64 bytes are kept between reads, so a large sheet needs little memory;
            // the end tag takes 12 of them and the rest leaves room for trailing line breaks.
            if (kraj.size() > 64) kraj.erase(0, kraj.size() - 64);
        }
        if (f) zip_fclose(f);
        while (!kraj.empty() && (kraj.back() == '\n' || kraj.back() == '\r')) kraj.pop_back();
        // Zero means that the entry was read to its end without an error; the tag then shows that
        // the sheet's text is complete.
        cijela = n == 0 && kraj.ends_with("</worksheet>");
    }
    // Closes the archive without writing to it, and before the throw, so the handle is released in
    // both cases.
    zip_discard(z);
    if (!cijela) nepotpuna();
}

// A workbook written row by row into the safe writer's private folder
// beside its target, its temporary parts there too.
class Knjiga {
public:
    // fajl_ is built from folder_, so folder_ must stay declared first. That order also removes
    // the folder object last, after the workbook has been closed.
    explicit Knjiga(const std::string& cilj) : folder_(cilj), fajl_(folder_.putanja() + "/k.xlsx") {
        std::string privremeni = folder_.putanja();
        lxw_workbook_options opcije{};
        // Finished rows go to a temporary file instead of staying in memory; in exchange, a row
        // cannot be changed once a later one has begun.
        opcije.constant_memory = LXW_TRUE;
        opcije.tmpdir = privremeni.data();
        wb_ = workbook_new_opt(fajl_.c_str(), &opcije);
        if (!wb_) ne_mogu("nema memorije");
    }
    ~Knjiga() {
        // Reached with an open workbook only when it was abandoned, for example by an exception;
        // closing frees it, and the error code is ignored because nothing will be published.
        if (wb_) workbook_close(wb_);
    }
    Knjiga(const Knjiga&) = delete;
    Knjiga& operator=(const Knjiga&) = delete;
    lxw_workbook* wb() { return wb_; }
    // Closes the workbook and publishes it over the target.
    void objavi() {
        // wb_ is emptied before the result is checked: closing frees the workbook even when it
        // fails, and the destructor must not close it a second time.
        provjeri(workbook_close(std::exchange(wb_, nullptr)));
        provjeri_cijelu(fajl_);
        // Comes last, so a failed close or an incomplete archive throws while the target still has
        // its old content.
        folder_.objavi(fajl_);
    }
    // Closes the workbook and returns its bytes (the target is not written).
    std::string bajtovi() {
        provjeri(workbook_close(std::exchange(wb_, nullptr)));
        std::ifstream f(fajl_, std::ios::binary);
        std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // The iterators read from the stream's buffer and leave its state alone, so this catches a
        // file that could not be opened.
        if (!f.good() && !f.eof()) ne_mogu("privremeni fajl se ne može pročitati");
        return b;
    }

private:
    zapis::PrivremeniFolder folder_;
    std::string fajl_;
    lxw_workbook* wb_ = nullptr;
};

// The bytes of a workbook built in a private folder of the system's
// temporary place.
std::string knjiga(const std::function<void(lxw_workbook*)>& napuni) {
    std::error_code ec;
    const fs::path tmp = fs::temp_directory_path(ec);
    if (ec) ne_mogu("nema privremenog foldera");
    // The name only gives the private folder its place; no file is written under it, because the
    // result is returned as bytes.
    Knjiga k((tmp / ("ovranik-" + std::to_string(::getpid()) + ".xlsx")).string());
    napuni(k.wb());
    return k.bajtovi();
}

lxw_color_t boja(std::string_view hex) {  // "#rrggbb"
    unsigned v = 0;
    // Skips the first character and reads the rest as hexadecimal, so "#ff8000" gives 0xFF8000.
    // The text must not be empty.
    std::from_chars(hex.data() + 1, hex.data() + hex.size(), v, 16);
    return v;
}

// Counts UTF-8 characters by leaving out continuation bytes: "čaj" has four bytes and gives 3.
std::size_t znakova(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Column widths that fit the longest text of each column.
class Sirine {
public:
    // `dodatak` characters more for a header's filter button.
    void dodaj(std::size_t kolona, std::string_view tekst, std::size_t dodatak = 0) {
        if (kolona >= sirine_.size()) sirine_.resize(kolona + 1, NAJUZA_KOLONA);
        // Two characters of margin are added: a header "ps" with 2 more for the button needs 2 + 2
        // + 2 = 6, just the minimum. Longer texts widen the column until the cap of 60.
        const auto sirina = static_cast<double>(znakova(tekst) + dodatak) + 2;
        sirine_[kolona] = std::min(NAJSIRA_KOLONA, std::max(sirine_[kolona], sirina));
    }
    void primijeni(lxw_worksheet* ws) const {
        for (std::size_t k = 0; k < sirine_.size(); ++k)
            worksheet_set_column(ws, static_cast<lxw_col_t>(k), static_cast<lxw_col_t>(k),
                                 sirine_[k], nullptr);
    }

private:
    std::vector<double> sirine_;
};

lxw_format* format_zaglavlja(lxw_workbook* wb) {
    lxw_format* f = workbook_add_format(wb);
    format_set_bold(f);
    format_set_bg_color(f, 0xE8EAF0);
    format_set_pattern(f, LXW_PATTERN_SOLID);
    format_set_bottom(f, LXW_BORDER_THIN);
    return f;
}

// A number field as typed: a number cell when it is a plain number with a
// decimal point, else the text as typed (such as "10,5").
std::optional<double> kao_broj(std::string_view s) {
    double x = 0;
    const auto [kraj, ec] =
        std::from_chars(s.data(), s.data() + s.size(), x, std::chars_format::fixed);
    // The whole text must be consumed: "10.5" is a number, while "10,5" stops at the comma and
    // "1e3" at the e, since the fixed format takes no exponent. Both stay text.
    if (s.empty() || ec != std::errc{} || kraj != s.data() + s.size()) return std::nullopt;
    return x;
}

// Fields outside this list are written as text even when they look like numbers, so a project
// label "0012" keeps its zeros.
bool je_brojno_polje(std::size_t polje) {
    const std::string_view p = POLJA_STAVKE[polje];
    return p == "grupa_fluida" || p == "ps" || p == "v" || p == "dn" || p == "ts" ||
           p == "tacka_paljenja";
}

// kolona is the place in the sheet and polje the index in POLJA_STAVKE; they are equal in the
// template but differ in the results, where the inputs follow the result columns. An empty field
// leaves its cell unwritten.
void pisi_unos(lxw_worksheet* ws, lxw_row_t red, lxw_col_t kolona, std::size_t polje,
               const std::string& tekst) {
    if (tekst.empty()) return;
    if (je_brojno_polje(polje))
        if (const auto x = kao_broj(tekst)) {
            provjeri(worksheet_write_number(ws, red, kolona, *x, nullptr));
            return;
        }
    provjeri(worksheet_write_string(ws, red, kolona, za_celiju(tekst).c_str(), nullptr));
}

// The input columns the result table adds: every field but name and label.
std::vector<std::size_t> polja_unosa() {
    std::vector<std::size_t> p;
    for (std::size_t i = 0; i < BROJ_POLJA; ++i)
        if (i != NAZIV && i != OZNAKA) p.push_back(i);
    return p;
}

// The sheet of results, written row by row (a workbook in constant-memory
// mode takes rows only in order).
class ListRezultata {
public:
    explicit ListRezultata(lxw_workbook* wb) : wb_(wb) {
        ws_ = workbook_add_worksheet(wb, "Rezultati");
        if (!ws_) ne_mogu("list se ne može dodati");
        lxw_format* zaglavlje = format_zaglavlja(wb);
        for (std::size_t k = 0; k < KOLONE_REZULTATA.size(); ++k) {
            provjeri(worksheet_write_string(ws_, 0, static_cast<lxw_col_t>(k),
                                            std::string(KOLONE_REZULTATA[k]).c_str(), zaglavlje));
            sirine_.dodaj(k, KOLONE_REZULTATA[k], 2);
        }
        // unos_ has a member initializer, so it is already filled when this body runs. The input
        // headers continue to the right of the result columns under their field keys.
        for (std::size_t i = 0; i < unos_.size(); ++i) {
            const auto k = KOLONE_REZULTATA.size() + i;
            provjeri(worksheet_write_string(ws_, 0, static_cast<lxw_col_t>(k),
                                            std::string(POLJA_STAVKE[unos_[i]]).c_str(),
                                            zaglavlje));
            sirine_.dodaj(k, POLJA_STAVKE[unos_[i]], 2);
        }
    }

    void dodaj(const RedRezultata& r) {
        // Row 0 is the header, so the first result goes to row 1.
        ++red_;
        const auto c = celije_rezultata(r);
        for (std::size_t k = 0; k < c.size(); ++k) {
            const auto kol = static_cast<lxw_col_t>(k);
            sirine_.dodaj(k, c[k]);
            // Columns 5 and 6 get the products as numbers, so that they can be sorted and summed;
            // when a product is missing, the cell's text is used. These positions, like 0 and 3
            // below, depend on the order in celije_rezultata.
            const std::optional<double> proizvod = !r.rezultat ? std::nullopt
                                                   : k == 5    ? r.rezultat->psv
                                                   : k == 6    ? r.rezultat->psdn
                                                               : std::nullopt;
            if (k == 0)
                provjeri(
                    worksheet_write_number(ws_, red_, kol, static_cast<double>(r.red), nullptr));
            else if (proizvod)
                provjeri(worksheet_write_number(ws_, red_, kol, *proizvod, nullptr));
            else if (k == 3 && r.rezultat)
                provjeri(worksheet_write_string(ws_, red_, kol, c[k].c_str(),
                                                format_kategorije(boja_rezultata(*r.rezultat))));
            else if (!c[k].empty())
                provjeri(worksheet_write_string(ws_, red_, kol, za_celiju(c[k]).c_str(), nullptr));
        }
        for (std::size_t i = 0; i < unos_.size(); ++i) {
            const auto k = KOLONE_REZULTATA.size() + i;
            sirine_.dodaj(k, r.ulaz[unos_[i]]);
            pisi_unos(ws_, red_, static_cast<lxw_col_t>(k), unos_[i], r.ulaz[unos_[i]]);
        }
    }

    // Called once, after the last row: only then are the widths and the filter's last row known.
    void zavrsi() {
        sirine_.primijeni(ws_);
        worksheet_freeze_panes(ws_, 1, 0);
        const std::size_t kolona = KOLONE_REZULTATA.size() + unos_.size();
        // The range is inclusive, hence kolona - 1. Without rows red_ is still 0 and the filter
        // covers the header alone.
        provjeri(worksheet_autofilter(ws_, 0, 0, red_, static_cast<lxw_col_t>(kolona - 1)));
    }

private:
    lxw_format* format_kategorije(std::string_view hex) {
        // One format for each colour, made on first use and owned by the workbook, instead of one
        // for each row. The keys are views, so the colour texts must outlive this map.
        auto& f = formati_kategorija_[hex];
        if (!f) {
            f = workbook_add_format(wb_);
            format_set_bg_color(f, boja(hex));
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_font_color(f, boja(tekst_na_boji(hex)));
            format_set_bold(f);
        }
        return f;
    }

    lxw_workbook* wb_;
    lxw_worksheet* ws_ = nullptr;
    std::map<std::string_view, lxw_format*> formati_kategorija_;
    const std::vector<std::size_t> unos_ = polja_unosa();
    Sirine sirine_;
    // The last row written; 0 while there is only the header.
    lxw_row_t red_ = 0;
};

void napuni_rezultate(lxw_workbook* wb, std::span<const RedRezultata> redovi) {
    ListRezultata list(wb);
    for (const RedRezultata& r : redovi) list.dodaj(r);
    list.zavrsi();
}

// Every choice and unit filled in, so that the examples read without notes;
// each shows one way the fluid is told: by name (air, water, whose vapour
// pressure at TS makes it a gas) or by hazard statements and flash point (a
// thermal oil above its flash point, group 1).
std::array<Stavka, 3> primjeri() {
    Stavka posuda;
    posuda.vrsta_opreme = OPREMA_POSUDA;
    posuda.faza_fluida = FAZA_GAS;
    posuda.grupa_fluida = "2";
    posuda.osnov_pribora = "V";
    posuda.ps_jedinica = "bar";
    posuda.ts_jedinica = "°C";
    posuda.ps = "10";
    posuda.v = "100";
    posuda.naziv_opreme = "Posuda za komprimirani zrak";
    posuda.oznaka_projekta = "V-101";
    posuda.fluid = "vazduh";
    // Each example starts as a copy of the one before, so a changed field reaches the later ones,
    // and fields that no longer apply must be cleared: a pipe has dn instead of v.
    Stavka cjevovod = posuda;
    cjevovod.v.clear();
    cjevovod.vrsta_opreme = OPREMA_CJEVOVOD;
    cjevovod.ps = "30";
    cjevovod.dn = "150";
    cjevovod.ts = "350";
    cjevovod.naziv_opreme = "Parovod";
    cjevovod.oznaka_projekta = "L-201";
    cjevovod.fluid = "voda";
    Stavka ulje = cjevovod;
    ulje.faza_fluida = FAZA_TECNOST;
    ulje.grupa_fluida = "1";
    ulje.ps = "10";
    ulje.dn = "100";
    ulje.ts = "250";
    ulje.naziv_opreme = "Cjevovod termalnog ulja";
    ulje.oznaka_projekta = "L-301";
    // The copied name "voda" has to go, because this example describes its fluid by H304 and a
    // flash point of 200, below its ts of 250.
    ulje.fluid.clear();
    ulje.h_oznake = "H304";
    ulje.tacka_paljenja = "200";
    return {posuda, cjevovod, ulje};
}

void napuni_predlozak(lxw_workbook* wb) {
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Lista opreme");
    if (!ws) ne_mogu("list se ne može dodati");
    lxw_format* zaglavlje = format_zaglavlja(wb);
    Sirine sirine;
    for (std::size_t k = 0; k < BROJ_POLJA; ++k) {
        provjeri(worksheet_write_string(ws, 0, static_cast<lxw_col_t>(k),
                                        std::string(POLJA_STAVKE[k]).c_str(), zaglavlje));
        sirine.dodaj(k, POLJA_STAVKE[k]);
    }
    lxw_row_t red = 0;
    for (const Stavka& s : primjeri()) {
        ++red;
        const auto c = celije(s);
        for (std::size_t k = 0; k < c.size(); ++k) {
            sirine.dodaj(k, c[k]);
            pisi_unos(ws, red, static_cast<lxw_col_t>(k), k, c[k]);
        }
    }
    // A drop-down list of the keys in every choice column, below the header.
    for (std::size_t k = 0; k < BROJ_POLJA; ++k) {
        const auto izbor = izbor_polja(k);
        // A field without fixed choices gets no list and accepts any text.
        if (izbor.empty()) continue;
        // The library takes plain char pointers ended by a null. This vector owns the texts and
        // must not change after the pointers are taken, or they would dangle.
        std::vector<std::string> vrijednosti(izbor.begin(), izbor.end());
        std::vector<char*> lista;
        for (auto& v : vrijednosti) lista.push_back(v.data());
        lista.push_back(nullptr);
        std::string naslov = "Nepoznata vrijednost";
        std::string poruka = "Izaberite vrijednost sa liste.";
        lxw_data_validation dv{};
        dv.validate = LXW_VALIDATION_TYPE_LIST;
        dv.value_list = lista.data();
        dv.error_title = naslov.data();
        dv.error_message = poruka.data();
        const auto kol = static_cast<lxw_col_t>(k);
        // From row 1 to the sheet's last row, so that rows the user adds are checked as well. A
        // list the library refuses, such as one longer than 255 characters, stops the whole
        // template.
        provjeri(worksheet_data_validation_range(ws, 1, kol, LXW_ROW_MAX - 1, kol, &dv));
    }
    sirine.primijeni(ws);
    worksheet_freeze_panes(ws, 1, 0);
}

// Quotes only where needed: a;b becomes "a;b", and a quote inside is doubled.
void dodaj_csv_celiju(std::string& izlaz, std::string_view s) {
    const bool navodnici = s.find_first_of(";\"\r\n") != std::string_view::npos;
    if (navodnici) izlaz += '"';
    for (char c : s) {
        if (c == '"') izlaz += '"';
        izlaz += c;
    }
    if (navodnici) izlaz += '"';
}

template <typename Niz>
void dodaj_csv_red(std::string& izlaz, const Niz& celije) {
    bool prva = true;
    for (const auto& c : celije) {
        if (!prva) izlaz += ';';
        prva = false;
        dodaj_csv_celiju(izlaz, c);
    }
    izlaz += "\r\n";
}

}  // namespace

std::string xlsx_rezultata(std::span<const RedRezultata> redovi) {
    return knjiga([&](lxw_workbook* wb) { napuni_rezultate(wb, redovi); });
}

std::string xlsx_predloska() { return knjiga(napuni_predlozak); }

std::string csv_predloska() {
    // The byte order mark lets a spreadsheet recognise UTF-8; it must be the very first bytes,
    // before the header.
    std::string s = "\xEF\xBB\xBF";
    dodaj_csv_red(s, POLJA_STAVKE);
    for (const Stavka& p : primjeri()) dodaj_csv_red(s, celije(p));
    return s;
}

// Rows go to the workbook one by one. If one of them throws, zavrsi is not reached and the target
// is left as it was.
void sacuvaj_xlsx_rezultata(const std::string& putanja, std::span<const RedRezultata> redovi) {
    KnjigaRezultata k(putanja);
    for (const RedRezultata& r : redovi) k.dodaj(r);
    k.zavrsi();
}

// list writes into knjiga's workbook, so knjiga is declared first: it is built before the sheet
// and destroyed after it.
struct KnjigaRezultata::Stanje {
    explicit Stanje(const std::string& putanja) : knjiga(putanja), list(knjiga.wb()) {}
    Knjiga knjiga;
    ListRezultata list;
};

KnjigaRezultata::KnjigaRezultata(const std::string& putanja)
    : stanje_(std::make_unique<Stanje>(putanja)) {}

// Defaulted here because unique_ptr can delete Stanje only where the type is complete.
KnjigaRezultata::~KnjigaRezultata() = default;

void KnjigaRezultata::dodaj(const RedRezultata& red) { stanje_->list.dodaj(red); }

// Finishes the sheet while the workbook is still open, then closes and publishes it. The workbook
// is gone afterwards, so neither dodaj nor zavrsi may follow; without this call nothing reaches
// the target.
void KnjigaRezultata::zavrsi() {
    stanje_->list.zavrsi();
    stanje_->knjiga.objavi();
}

void sacuvaj_predlozak(const std::string& putanja, FormatPredloska format) {
    // The whole template is built in memory before the saving starts, so a failure while building
    // it does not touch the target.
    zapis::sacuvaj(putanja, format == FormatPredloska::xlsx ? xlsx_predloska() : csv_predloska());
}

}  // namespace ped::lista
