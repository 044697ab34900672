// A small plotting layer on QPainter. A figure has a size in inches; fonts
// and line widths are in points and positions are fractions of the figure or
// of a plotting area, so one drawing renders alike at any dots per inch and
// on any paint device. Items are kept and drawn by layer, lowest first.
#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "zapis/zapis.hpp"

class QPainter;

namespace ped::charts {

// The kernel's large memory pages (x86-64, and arm64 with 4 KB base pages):
// large buffers are advised to use them, each fault of a 4 KB page being
// dear in a virtual machine.
inline constexpr std::size_t VELIKA_STRANICA_MEMORIJE = std::size_t{2} << 20;

// Where a point is given: data values on the axes, fractions of the plotting
// area ((0, 0) lower left, (1, 1) upper right), or fractions of the figure.
enum class Sistem { podaci, osa, figura };
enum class Horiz { lijevo, centar, desno };
enum class Vert { dno, centar, vrh, bazna };
// pa_poravnaj: the rotated outline is aligned to the point; oko_sidra: the
// text is aligned unrotated, then turned about the point.
enum class Rotacija { pa_poravnaj, oko_sidra };

// Layers of a plotting area, lowest drawn first: the defaults of each kind of
// item and the layer of the axes themselves (frame, ticks, tick labels, axis
// names and title), between the lines' default and the texts'.
namespace sloj {
inline constexpr double MREZA = 0.5;
inline constexpr double OBLIK = 1;
inline constexpr double LINIJA = 2;
inline constexpr double OSE = 2.5;
inline constexpr double TEKST = 3;
inline constexpr double MARKER = 3;
inline constexpr double LEGENDA = 5;
}  // namespace sloj

// The place of v between vmin and vmax on a logarithmic scale, 0 to 1.
double udio(double v, double vmin, double vmax);

struct Okvir {
    QColor lice{Qt::white};
    QColor rub{Qt::black};
    double rub_pt = 1.0;
    double razmak = 0.3;  // between text and edge, in units of the font size
    double providnost = 1.0;
    bool zaobljen = true;
};

// Another place a text may take, tried in order when its own place covers
// other texts: an offset from its point in points (y upwards) and the
// alignment there. A place off the text's first ring is joined to the point
// by a leader line.
struct MjestoTeksta {
    QPointF pomak_pt;
    Horiz ha = Horiz::lijevo;
    Vert va = Vert::dno;
    bool vodilica = false;
};

struct Tekst {
    QString tekst;  // lines separated by '\n'
    QPointF tacka;
    Sistem sistem = Sistem::podaci;
    double velicina_pt = 10;
    bool podebljan = false;
    QColor boja{Qt::black};
    Horiz ha = Horiz::lijevo;
    Vert va = Vert::dno;
    double ugao = 0;  // degrees, counter-clockwise
    Rotacija rotacija = Rotacija::pa_poravnaj;
    QPointF pomak_pt;  // offset from the point, in points (y upwards)
    std::optional<Okvir> okvir;
    double sloj = sloj::TEKST;
    // Runs beside a line of this slope on the logarithmic axes (decades of y
    // per decade of x): the angle is the one the line is drawn at on the
    // figure's own aspect, and ugao is not used.
    std::optional<double> nagib;
    // Places to try before the text's own one (pomak_pt, ha, va); empty: the
    // text stands where it is given. The first place that covers no other
    // text and no marker is taken, else the one that covers least.
    std::vector<MjestoTeksta> mjesta;
};

// Diagonal hatching in points: parallel lines rising to the right.
struct Srafura {
    QColor boja;
    double razmak_pt = 4;
    double sirina_pt = 0.6;
};

struct Linija {
    std::vector<QPointF> tacke;
    Sistem sistem = Sistem::podaci;
    QColor boja{Qt::black};
    double sirina_pt = 1.0;
    std::vector<double> crtice_pt;  // on, off, ... in points; empty for a solid line
    double providnost = 1.0;
    double sloj = sloj::LINIJA;
};

struct Marker {
    QPointF tacka;  // data
    double precnik_pt = 6;
    QColor lice{Qt::white};
    std::optional<QColor> rub;
    double rub_pt = 1.0;
    double sloj = sloj::MARKER;
};

// A path given in its own coordinates, mapped into area fractions by u_osu.
struct Oblik {
    QPainterPath put;
    QTransform u_osu;
    std::optional<QColor> popuna;
    std::optional<Srafura> srafura;
    std::optional<QColor> linija;
    double sirina_pt = 1.0;
    double providnost = 1.0;
    double sloj = sloj::OBLIK;
};

struct StavkaLegende {
    QColor boja;
    QString tekst;
    std::optional<Srafura> srafura;  // over the swatch
};

struct Legenda {
    std::vector<StavkaLegende> stavke;
    QPointF sidro;  // area fractions of the legend's upper centre
    int kolone = 1;
    double velicina_pt = 10;
    QColor boja_teksta{Qt::black};
    double sloj = sloj::LEGENDA;
};

// A text placed where a region leaves it the most room: inside the region and
// the plotting area, and clear of the area's other texts, markers and lines,
// each by razmak_pt; at a smaller size where its own does not fit, left out
// where neither does. The text's own point and alignment are not used: its
// ink is centred on the place chosen.
struct NatpisUPodrucju {
    QPainterPath podrucje;  // in its own coordinates, mapped into area fractions by u_osu
    QTransform u_osu;
    Tekst tekst;
    double razmak_pt = 2;
};

// Where a NatpisUPodrucju stands in a figure drawn at some dpi.
struct SmjestenNatpis {
    QString tekst;
    QPointF tacka;  // the centre, as data values
    QRectF okvir;   // the box of the text's ink, in pixels
};

// What kind of text a figure's layout holds.
enum class VrstaTeksta { naslov, podjela, naziv_ose, tekst, natpis, legenda };

// One text of a figure as its layout places it, in pixels of a drawing at
// some dpi: the text as drawn (angle, alignment and offset resolved), its
// anchor, its outline (box included), and the leader line from its point
// when it stands off it.
struct PostavljenTekst {
    Tekst tekst;
    QPointF sidro;
    QPolygonF obris;
    VrstaTeksta vrsta = VrstaTeksta::tekst;
    std::optional<QLineF> vodilica;
};

struct StilLinije {
    QColor boja;
    double sirina_pt = 1.0;
    double providnost = 1.0;
};

struct Geometrija;

class Osa {
public:
    // The area between the given fractions of the figure's width and height.
    Osa(double lijevo, double dno, double desno, double vrh);

    // Logarithmic axes with fixed limits.
    void granice(double xmin, double xmax, double ymin, double ymax);
    double xmin() const { return xmin_; }
    double xmax() const { return xmax_; }
    double ymin() const { return ymin_; }
    double ymax() const { return ymax_; }

    void pozadina(QColor boja) { pozadina_ = boja; }
    // No frame, ticks, tick labels or axis labels.
    void sakrij_ose() { ose_vidljive_ = false; }
    void okvir(QColor boja, double sirina_pt);
    void mreza(StilLinije glavna, StilLinije manja, double sloj);
    // Ticks at the powers of ten (labelled) and 2 to 9 times them (unlabelled).
    void podjele(QColor boja, double velicina_pt, std::function<QString(double)> oznaka);
    void naziv_x(QString tekst, double velicina_pt, QColor boja, double razmak_pt);
    void naziv_y(QString tekst, double velicina_pt, QColor boja, double razmak_pt);
    // The title block above the area, left-aligned with it: the title, and
    // under it the lines of the subtitle, wrapped at the area's width (a
    // '\n' breaks a line), each line clear of the next by its leading; the
    // lowest line stands razmak_pt above the area. A block taller than the
    // figure's margin moves the area's top down.
    void naslov(QString tekst, double velicina_pt, bool podebljan, QColor boja, double razmak_pt);
    void podnaslov(QString tekst, double velicina_pt, QColor boja);

    void dodaj(Tekst t) { tekstovi_.push_back(std::move(t)); }
    void dodaj(Linija l) { linije_.push_back(std::move(l)); }
    void dodaj(Marker m) { markeri_.push_back(std::move(m)); }
    void dodaj(Oblik o) { oblici_.push_back(std::move(o)); }
    void dodaj(Legenda l) { legende_.push_back(std::move(l)); }
    void dodaj(NatpisUPodrucju n) { natpisi_.push_back(std::move(n)); }

    // The place of a data value on a logarithmic axis, 0 at min, 1 at max.
    QPointF u_udio(QPointF podatak) const;
    // The data value at a place given as area fractions; the inverse of u_udio.
    QPointF iz_udjela(QPointF udio) const;
    // The plotting area in pixels of a figure sirina x visina pixels large.
    QRectF podrucje(double sirina, double visina) const;
    const std::vector<Tekst>& tekstovi() const { return tekstovi_; }
    const std::vector<Linija>& linije() const { return linije_; }
    const std::vector<Legenda>& legende() const { return legende_; }
    const std::vector<NatpisUPodrucju>& natpisi() const { return natpisi_; }

    void nacrtaj(QPainter& p, const Geometrija& g) const;

    // Every text of the area placed: title block, tick labels, axis names,
    // the legend's texts, the free texts (those with places to try last),
    // then the texts placed in regions; and for each NatpisUPodrucju its
    // index among the placed texts, or nothing where none fits.
    struct Raspored {
        std::vector<PostavljenTekst> tekstovi;
        std::vector<std::optional<std::size_t>> natpisi;
    };
    Raspored rasporedi(const Geometrija& g) const;

private:
    struct NazivOse {
        Tekst tekst;
        double razmak_pt = 4;  // from the tick labels
    };
    static NazivOse naziv_ose(QString tekst, double velicina_pt, QColor boja, double razmak_pt);

    // Where the tick labels end: below the area and left of it, in pixels.
    struct KrajOznaka {
        double dno, lijevo;
    };

    QRectF pravougaonik(const Geometrija& g) const;
    // How far a title block taller than the margin pushes the area down, pixels.
    double umetak_naslova(const Geometrija& g) const;
    QPointF u_piksele(QPointF tacka, Sistem s, const Geometrija& g) const;
    double px_x(double x, const Geometrija& g) const;
    double px_y(double y, const Geometrija& g) const;

    void rasporedi_ose(const Geometrija& g, std::vector<PostavljenTekst>& r) const;
    void rasporedi_naslov(const Geometrija& g, std::vector<PostavljenTekst>& r) const;
    void rasporedi_legendu(const Geometrija& g, const Legenda& l,
                           std::vector<PostavljenTekst>& r) const;
    PostavljenTekst postavi_pomicni(const Geometrija& g, const Tekst& t,
                                    const std::vector<PostavljenTekst>& zauzeto) const;
    std::vector<QPolygonF> prepreke_linija(const Geometrija& g, std::optional<QPointF> osim) const;
    std::vector<std::pair<QRectF, QPointF>> polja_legende(const Geometrija& g,
                                                          const Legenda& l) const;
    void pripremi(const Geometrija& g) const;
    std::vector<QPolygonF> obrisi_markera(const Geometrija& g) const;
    void smjesti_natpise(const Geometrija& g, Raspored& r) const;
    void nacrtaj_oblik(QPainter& p, const Geometrija& g, const Oblik& o) const;
    void nacrtaj_mrezu(QPainter& p, const Geometrija& g) const;
    void nacrtaj_linije_mreze(QPainter& p, const Geometrija& g, const StilLinije& stil,
                              const std::vector<double>& xs, const std::vector<double>& ys) const;
    void nacrtaj_ose(QPainter& p, const Geometrija& g) const;
    void nacrtaj_okvir(QPainter& p, const Geometrija& g) const;
    void nacrtaj_podjele(QPainter& p, const Geometrija& g, bool horizontalna) const;
    void nacrtaj_liniju(QPainter& p, const Geometrija& g, const Linija& l) const;
    void nacrtaj_marker(QPainter& p, const Geometrija& g, const Marker& m) const;
    void nacrtaj_legendu(QPainter& p, const Geometrija& g, const Legenda& l) const;

    double lijevo_, dno_, desno_, vrh_;
    double xmin_ = 1, xmax_ = 10, ymin_ = 1, ymax_ = 10;
    QColor pozadina_{Qt::white};
    bool ose_vidljive_ = true;
    QColor boja_okvira_{Qt::black};
    double okvir_pt_ = 1.0;
    std::optional<StilLinije> mreza_glavna_, mreza_manja_;
    double sloj_mreze_ = sloj::MREZA;
    QColor boja_podjela_{Qt::black};
    double velicina_podjela_pt_ = 10;
    std::function<QString(double)> oznaka_;
    std::optional<NazivOse> naziv_x_, naziv_y_;
    std::optional<Tekst> naslov_, podnaslov_;
    double razmak_naslova_pt_ = 6;
    // Set by pripremi for the drawing at hand: how far the title block
    // pushes the area's top down.
    mutable double umetak_px_ = 0;
    std::vector<Tekst> tekstovi_;
    std::vector<Linija> linije_;
    std::vector<Marker> markeri_;
    std::vector<Oblik> oblici_;
    std::vector<Legenda> legende_;
    std::vector<NatpisUPodrucju> natpisi_;
};

// Writing a file failed; what() carries the system's message.
using GreskaPisanja = ped::zapis::GreskaZapisa;

// The kinds of file a figure is written as: a PNG image, or a vector drawing
// (SVG, or a one-page PDF) whose texts stay text.
enum class VrstaSlike { png, svg, pdf };

// The kind a file name asks for by its extension, any case: ".svg", ".pdf",
// and PNG for every other name.
VrstaSlike vrsta_po_imenu(const QString& putanja);

class Figura {
public:
    Figura(double sirina_in, double visina_in, double dpi);

    double sirina_in() const { return sirina_in_; }
    double visina_in() const { return visina_in_; }
    double dpi() const { return dpi_; }
    void postavi_velicinu(double sirina_in, double visina_in);

    // The title an SVG or PDF file of the figure carries ("Ovranik" until set).
    void postavi_naslov(QString naslov) { naslov_ = std::move(naslov); }
    const QString& naslov() const { return naslov_; }

    // Removes everything; the figure then shows only its background.
    void ocisti(QColor pozadina = Qt::white);
    QColor pozadina() const { return pozadina_; }
    Osa& dodaj_osu(double lijevo, double dno, double desno, double vrh);
    const std::vector<std::unique_ptr<Osa>>& ose() const { return ose_; }

    // Draws the figure at `dpi` onto a painter whose coordinates are device
    // pixels of an area sirina_in x visina_in inches large at that dpi.
    void nacrtaj(QPainter& p, double dpi) const;
    QImage slika(double dpi) const;
    // Where the texts placed in regions stand, in a drawing at dpi (pixels).
    std::vector<std::optional<SmjestenNatpis>> smjestaj_natpisa(double dpi) const;
    // Every text of the figure as its layout places it at dpi.
    std::vector<PostavljenTekst> raspored(double dpi) const;
    // The file's content: PNG at dpi; SVG and PDF at the figure's size in
    // inches (dpi unused), texts as text in the DejaVu Sans face.
    QByteArray bajtovi(VrstaSlike vrsta, double dpi) const;
    // Writes the file through the one safe writer; throws GreskaPisanja and
    // leaves the old file, if any, untouched.
    void sacuvaj(const QString& putanja, VrstaSlike vrsta, double dpi) const;
    void sacuvaj_png(const QString& putanja, double dpi) const {
        sacuvaj(putanja, VrstaSlike::png, dpi);
    }

private:
    double sirina_in_, visina_in_, dpi_;
    QString naslov_ = QStringLiteral("Ovranik");
    QColor pozadina_{Qt::white};
    std::vector<std::unique_ptr<Osa>> ose_;
};

// An image as PNG data.
QByteArray png(const QImage& slika);
// Writes the bytes through the one safe writer; throws GreskaPisanja.
void sacuvaj_bajtove(const QByteArray& bajtovi, const QString& putanja);

}  // namespace ped::charts
