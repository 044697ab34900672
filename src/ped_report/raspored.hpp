// A small flowing page layout on QPdfWriter: paragraphs, gaps, tables and
// images flow down A4 pages between the margins; groups are kept on one page;
// a callback draws on every finished page. Sizes on the page are in mm, font
// sizes, leadings, paddings and line widths in points (1/72 in).
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

class QPainter;
class QRectF;

namespace ped::izvjestaj {

// Laying out or writing failed; what() carries the cause, for a file the
// system's message ("Permission denied", "No such file or directory").
class GreskaIzvjestaja : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Fonts are named. A name is a family known to Qt, a name given to
// registruj_font, or one of the PDF base names "Helvetica", "Helvetica-Bold"
// and "Helvetica-Oblique". Qt writes no base-14 fonts, so those stand for the
// system's generic sans-serif family in regular, bold and oblique, embedded
// like any other face. An unknown name is an error when the document is
// written.
//
// Registers a TrueType file and answers its family name, or nothing when the
// file cannot be loaded. With `ime`, that name also means this very face
// (family, weight and slant), as "DejaVuSans-Bold" does.
std::optional<QString> registruj_font(const QString& putanja, const QString& ime = {});

// The characters of `tekst` that the face named `font` has no glyph for, and
// the family that face belongs to; Qt would draw them from another face, or
// not at all.
struct Pokrivenost {
    QString porodica, nedostaju;
};
Pokrivenost pokrivenost(const QString& font, const QString& tekst);

enum class Poravnanje { lijevo, centar, desno };
enum class Vertikalno { vrh, sredina };

struct StilParagrafa {
    QString font = QStringLiteral("Helvetica");
    bool podebljan = false;
    bool kurziv = false;
    double velicina_pt = 10;
    double prored_pt = 12;  // baseline to baseline, the same for every line
    QColor boja{Qt::black};
    Poravnanje poravnanje = Poravnanje::lijevo;
    double uvlaka_pt = 0;  // left indent of every line
    double prije_pt = 0;
    double poslije_pt = 0;
};

// Text with inline markup: <b>…</b>, <i>…</i>, <font size="13" color="#5c6480">…</font>
// (either attribute), <br/>, and the escapes &amp; &lt; &gt; &nbsp;. Runs of
// blanks and line ends count as one blank, as in HTML; the no-break space
// (U+00A0 or &nbsp;) is kept and never broken at. Any other "<" or "&" is an
// error, so data must be escaped before it goes in.
struct Paragraf {
    QString tekst{};
    StilParagrafa stil{};
};

// A fixed vertical gap; where it does not fit it ends the page instead.
struct Razmak {
    double mm = 0;
};

// An image given as pixels, else from PNG (or other image) data in memory,
// else from a file, drawn at the given size. Pixels spare the encoding and
// decoding of an image the program made itself.
//
// A drawing (crtez) instead is painted straight onto the PDF's painter, as
// vectors and text: it is given the painter and its box on the page in
// points, origin top left. Only in the flow, not in a table's cell.
struct Slika {
    QString putanja{};
    QByteArray podaci{};
    double sirina_mm = 0;
    double visina_mm = 0;
    QImage pikseli{};
    std::function<void(QPainter&, const QRectF&)> crtez{};
};

using Stavka = std::variant<Paragraf, Slika>;

// A cell holds plain text (styled by the table, '\n' breaks a line, a word too
// wide for the cell runs over its padding rather than break), a
// paragraph, or a stack of paragraphs and images. Paragraphs fill the cell's
// width and align by their own style; plain text and images by the cell's.
// In a cell a paragraph's space before and after only separates stacked items.
// A cell's own background wins over the table's styles.
struct Celija {
    std::variant<QString, Paragraf, std::vector<Stavka>> sadrzaj;
    std::optional<QColor> pozadina{};

    Celija() = default;
    Celija(QString tekst) : sadrzaj(std::move(tekst)) {}
    Celija(const char* tekst) : sadrzaj(QString::fromUtf8(tekst)) {}
    Celija(Paragraf p) : sadrzaj(std::move(p)) {}
    Celija(Slika s) : sadrzaj(std::vector<Stavka>{std::move(s)}) {}
    Celija(std::vector<Stavka> stavke) : sadrzaj(std::move(stavke)) {}
};

// Columns c0..c1 of rows r0..r1, both ends included; a negative index counts
// from the end (-1 is the last column or row).
struct Opseg {
    int c0 = 0, r0 = 0, c1 = -1, r1 = -1;
};

struct Crta {
    double sirina_pt = 0.5;
    QColor boja{Qt::black};
    bool operator==(const Crta&) const = default;
};

// One styling rule over a range; rules apply in order, a later one winning.
// Unset fields leave the cells as they were. Defaults: "Helvetica" 10 pt in
// black, no background, paddings 3 pt above and below and 6 pt at the sides,
// top left.
struct StilOpsega {
    Opseg opseg{};
    // Plain text only.
    std::optional<QString> font{};
    std::optional<bool> podebljan{};
    std::optional<double> velicina_pt{};
    std::optional<QColor> boja{};
    // Cells.
    std::optional<QColor> pozadina{};
    std::vector<QColor> naizmjenicne_pozadine{};  // by row, from the range's first row
    std::optional<Crta> linija_ispod{};           // under each cell
    std::optional<double> gore_pt{}, dolje_pt{}, lijevo_pt{}, desno_pt{};
    std::optional<Poravnanje> poravnanje{};
    std::optional<Vertikalno> vertikalno{};
    // The range as a whole.
    std::optional<Crta> okvir{};
    std::optional<Crta> mreza{};  // between the range's cells
};

// Columns of fixed width, left at the margin. A row is as tall as its tallest
// cell. A table of up to ten rows under its header starts on the next page
// when it does not fit in the rest of this one but fits on a page. A longer
// table that does not fit is split between rows, and a row taller
// than a page between its lines of text (its cells then at the top); a
// range's frame is closed on each page.
struct Tabela {
    std::vector<double> kolone_mm{};
    std::vector<std::vector<Celija>> redovi{};  // each row one cell per column
    std::vector<StilOpsega> stilovi{};
    // The first rows form a header: it never ends a page, and it is repeated
    // on every page the table continues on.
    int ponovljeni_redovi = 0;
    // Further rows made on demand after `redovi`: row k of the source is
    // izvor(k), made to be measured and again when its page is drawn, then
    // dropped, so that a table of any length holds only its rows' heights.
    std::function<std::vector<Celija>(std::size_t)> izvor{};
    std::size_t redova_izvora = 0;
};

struct Blok;

// Blocks kept on one page: a group that does not fit in the rest of the page
// starts on the next one, unless it is taller than a whole page. With
// samo_uvod only the blocks before the last and the beginning of the last
// (a paragraph's first line, a table's header and first row, a short table
// whole) must fit: a
// heading kept with the first block of its section.
struct Grupa {
    std::vector<Blok> blokovi{};
    bool samo_uvod = false;
};

struct Blok {
    std::variant<Paragraf, Razmak, Tabela, Slika, Grupa> sadrzaj;

    Blok(Paragraf p) : sadrzaj(std::move(p)) {}
    Blok(Razmak r) : sadrzaj(r) {}
    Blok(Tabela t) : sadrzaj(std::move(t)) {}
    Blok(Slika s) : sadrzaj(std::move(s)) {}
    Blok(Grupa g) : sadrzaj(std::move(g)) {}
};

// One finished page, for the callback. x is measured from the page's left
// edge and y from its bottom edge upwards, both in mm.
class Strana {
public:
    // Laid-out texts kept from page to page: a header or footer repeats them.
    class Tekstovi;

    Strana(QPainter& p, int broj, int ukupno, double visina_pt, Tekstovi* tekstovi = nullptr)
        : p_(p), broj_(broj), ukupno_(ukupno), visina_pt_(visina_pt), tekstovi_(tekstovi) {}

    int broj() const { return broj_; }      // 1 for the first page
    int ukupno() const { return ukupno_; }  // pages of the document
    void linija(double x1, double y1, double x2, double y2, const Crta& crta);
    // A one-line string whose baseline starts (lijevo) or ends (desno) at x, y.
    void tekst_lijevo(double x, double y, const QString& tekst, const QString& font,
                      double velicina_pt, const QColor& boja);
    void tekst_desno(double x, double y, const QString& tekst, const QString& font,
                     double velicina_pt, const QColor& boja);

private:
    void tekst(double x, double y, const QString& tekst, const QString& font, double velicina_pt,
               const QColor& boja, bool desno);

    QPainter& p_;
    int broj_, ukupno_;
    double visina_pt_;
    Tekstovi* tekstovi_;
};

inline constexpr double A4_SIRINA_MM = 210, A4_VISINA_MM = 297;

struct Margine {
    double lijevo_mm = 20, desno_mm = 20, gore_mm = 18, dolje_mm = 20;
};

// A4 portrait.
class Dokument {
public:
    explicit Dokument(Margine m = {}) : margine_(m) {}

    void naslov(const QString& t) { naslov_ = t; }
    // The author goes into the Info dictionary (Author) and the XMP metadata
    // (dc:creator); the program that made the file into Creator (the author
    // when not given).
    void autor(const QString& a) { autor_ = a; }
    void program(const QString& p) { program_ = p; }
    void na_svakoj_strani(std::function<void(Strana&)> f) { podnozje_ = std::move(f); }

    void dodaj(Blok b) { blokovi_.push_back(std::move(b)); }
    double sirina_teksta_mm() const;

    // Lays out every block into a PDF in memory; throws GreskaIzvjestaja.
    QByteArray pdf() const;
    // Writes pdf() with the one safe writer: a temporary file beside
    // `putanja` replaces it only once complete; throws GreskaIzvjestaja with
    // the system's reason, leaving an existing file untouched and no
    // temporary file behind.
    void napisi(const QString& putanja) const;
    // Writes PDF data as napisi does.
    static void sacuvaj(const QString& putanja, const QByteArray& bajtovi);

private:
    Margine margine_;
    QString naslov_, autor_, program_;
    std::function<void(Strana&)> podnozje_;
    std::vector<Blok> blokovi_;
};

namespace detail {
// The lines of a paragraph in a width of `sirina_pt`: laid out in full, or
// (brzo) as a table measures its rows, where a text that surely stands on
// one line is judged from its face's advances without a layout. The two
// must always agree.
int redova(const Paragraf& p, double sirina_pt, bool brzo);
}  // namespace detail

}  // namespace ped::izvjestaj
