#include "ped_charts/figura.hpp"

#include <libdeflate.h>
#include <sys/mman.h>

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QSemaphore>
#include <QSvgGenerator>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "ped_charts/fontovi.hpp"

namespace ped::charts {

// Pixel size of the figure being drawn and the device that draws it.
struct Geometrija {
    double sirina, visina;  // pixels
    double px_po_pt;
    const QPaintDevice* uredjaj;
    bool bez_ligatura = false;  // PDF text stays searchable: "fi", not one glyph
    // On a PDF every colour is solid (an archive's PDF/A has no
    // transparency): a translucent colour is mixed with the background.
    std::optional<QColor> pune_boje_na{};

    double px(double pt) const { return pt * px_po_pt; }
};

namespace {

// Tick sizes in points, as in common scientific plots.
constexpr double GLAVNA_PODJELA_PT = 3.5, GLAVNA_PODJELA_SIRINA_PT = 0.8;
constexpr double MANJA_PODJELA_PT = 2.0, MANJA_PODJELA_SIRINA_PT = 0.6;
constexpr double RAZMAK_OZNAKE_PT = 3.5;

// Resolution of the PDF's page: positions in 1/1200 in, the same layout as
// any other device at its dpi.
constexpr int PDF_DPI = 1200;

// Legend spacing in units of its font size.
constexpr double LEG_DUZINA = 2.0, LEG_VISINA = 0.7, LEG_RAZMAK_TEKSTA = 0.8,
                 LEG_RAZMAK_KOLONA = 2.0, LEG_UNUTRA = 0.4, LEG_RAZMAK_REDOVA = 0.5;

QFont font(double pt, bool podebljan, const Geometrija& g) {
    QFont f(FONT_DIJAGRAMA);
    f.setStyleHint(QFont::SansSerif);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    const int dpi = g.uredjaj ? g.uredjaj->logicalDpiY() : 72;
    f.setPointSizeF(std::max(0.5, g.px(pt) * 72.0 / dpi));
    f.setBold(podebljan);
    // Qt shapes no ligatures in text with letter spacing; 1/64 pixel is the
    // least it keeps.
    if (g.bez_ligatura) f.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);
    return f;
}

QColor s_providnoscu(QColor c, double providnost, const Geometrija& g) {
    c.setAlphaF(static_cast<float>(c.alphaF() * providnost));
    if (!g.pune_boje_na || c.alpha() == 255) return c;
    const QColor& pod = *g.pune_boje_na;
    const double a = c.alphaF();
    const auto kanal = [a](int gore, int dolje) {
        return static_cast<int>(std::lround(a * gore + (1 - a) * dolje));
    };
    return QColor(kanal(c.red(), pod.red()), kanal(c.green(), pod.green()),
                  kanal(c.blue(), pod.blue()));
}

QPen olovka(QColor boja, double sirina_px, const std::vector<double>& crtice_pt,
            const Geometrija& g) {
    QPen pen(boja, sirina_px);
    pen.setJoinStyle(Qt::RoundJoin);
    if (crtice_pt.empty()) {
        pen.setCapStyle(Qt::SquareCap);
    } else {
        // Qt measures the dash pattern in pen widths.
        QList<qreal> uzorak;
        for (double d : crtice_pt) uzorak.push_back(g.px(d) / sirina_px);
        pen.setDashPattern(uzorak);
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

// A block of text lines measured with one font.
struct Blok {
    QStringList redovi;
    QFont f;
    double sirina = 0, visina = 0, uspon = 0, prored = 0;
    std::vector<double> sirine;

    Blok(const QString& tekst, const QFont& font, const QPaintDevice* uredjaj)
        : redovi(tekst.split(QLatin1Char('\n'))), f(font) {
        const QFontMetricsF fm = uredjaj ? QFontMetricsF(f, uredjaj) : QFontMetricsF(f);
        for (const QString& r : redovi) {
            sirine.push_back(fm.horizontalAdvance(r));
            sirina = std::max(sirina, sirine.back());
        }
        uspon = fm.ascent();
        prored = fm.lineSpacing();
        visina = static_cast<double>(redovi.size() - 1) * prored + fm.height();
    }

    // Upper-left corner of the block relative to its anchor.
    QPointF polozaj(Horiz ha, Vert va) const {
        const double x = ha == Horiz::lijevo ? 0 : ha == Horiz::centar ? -sirina / 2 : -sirina;
        const double y = va == Vert::vrh      ? 0
                         : va == Vert::centar ? -visina / 2
                         : va == Vert::dno
                             ? -visina
                             : -(uspon + static_cast<double>(redovi.size() - 1) * prored);
        return {x, y};
    }

    // Lines aligned like the block, the first line's top at `gore_lijevo`.
    void nacrtaj(QPainter& p, QPointF gore_lijevo, Horiz ha) const {
        p.setFont(f);
        for (int k = 0; k < redovi.size(); ++k) {
            const double w = sirine[static_cast<std::size_t>(k)];
            const double dx = ha == Horiz::lijevo   ? 0
                              : ha == Horiz::centar ? (sirina - w) / 2
                                                    : sirina - w;
            p.drawText(QPointF(gore_lijevo.x() + dx, gore_lijevo.y() + uspon + k * prored),
                       redovi[k]);
        }
    }
};

// Where a text anchored at `sidro` (pixels) stands: its block, the turn of
// its frame, and its outline (box included) in that frame.
struct RasporedTeksta {
    Blok b;
    QTransform okret;
    QPointF pocetak;  // block's upper-left corner in the turned frame
    QRectF okvir;
    double razmak = 0;  // between text and box edge
};

RasporedTeksta rasporedi(const Tekst& t, QPointF sidro, const Geometrija& g) {
    RasporedTeksta r{Blok(t.tekst, font(t.velicina_pt, t.podebljan, g), g.uredjaj), {}, {}, {}};
    const Blok& b = r.b;
    sidro += QPointF(g.px(t.pomak_pt.x()), -g.px(t.pomak_pt.y()));
    const double ugao = t.ugao * M_PI / 180.0;
    const double c = std::cos(ugao), s = std::sin(ugao);

    r.okret.translate(sidro.x(), sidro.y());
    if (t.rotacija == Rotacija::oko_sidra || t.ugao == 0) {
        r.pocetak = b.polozaj(t.ha, t.va);
    } else {
        // The rotated outline is aligned: find its centre, then turn about it.
        const double w = std::abs(b.sirina * c) + std::abs(b.visina * s);
        const double h = std::abs(b.sirina * s) + std::abs(b.visina * c);
        const double cx = t.ha == Horiz::lijevo ? w / 2 : t.ha == Horiz::centar ? 0 : -w / 2;
        const double cy = t.va == Vert::vrh ? h / 2 : t.va == Vert::centar ? 0 : -h / 2;
        r.okret.translate(cx, cy);
        r.pocetak = QPointF(-b.sirina / 2, -b.visina / 2);
    }
    r.okret.rotate(-t.ugao);  // y grows downwards on the device
    r.okvir = QRectF(r.pocetak, QSizeF(b.sirina, b.visina));
    if (t.okvir) {
        r.razmak = g.px(t.okvir->razmak * t.velicina_pt);
        r.okvir.adjust(-r.razmak, -r.razmak, r.razmak, r.razmak);
    }
    return r;
}

// The outline of a text (its box included) on the device.
QPolygonF obris_teksta(const Tekst& t, QPointF sidro, const Geometrija& g) {
    const RasporedTeksta r = rasporedi(t, sidro, g);
    return r.okret.map(QPolygonF(r.okvir));
}

// Draws a text anchored at `sidro` (pixels) and returns its outline's bounds.
QRectF nacrtaj_tekst(QPainter& p, const Tekst& t, QPointF sidro, const Geometrija& g) {
    const RasporedTeksta r = rasporedi(t, sidro, g);
    p.save();
    p.setTransform(r.okret, true);
    if (t.okvir) {
        p.setPen(QPen(s_providnoscu(t.okvir->rub, t.okvir->providnost, g), g.px(t.okvir->rub_pt)));
        p.setBrush(s_providnoscu(t.okvir->lice, t.okvir->providnost, g));
        if (t.okvir->zaobljen)
            p.drawRoundedRect(r.okvir, r.razmak, r.razmak);
        else
            p.drawRect(r.okvir);
    }
    p.setPen(t.boja);
    r.b.nacrtaj(p, r.pocetak, t.ha);
    p.restore();
    return r.okret.mapRect(r.okvir);
}

QSizeF velicina_teksta(const QString& tekst, double pt, bool podebljan, const Geometrija& g) {
    const Blok b(tekst, font(pt, podebljan, g), g.uredjaj);
    return {b.sirina, b.visina};
}

// The lines of a text wrapped at a width: at its line breaks, and where a
// line grows too long at its last space, or anywhere in a word longer than
// the width.
QStringList prelomi(const QString& tekst, const QFontMetricsF& fm, double sirina) {
    QStringList redovi;
    for (const QString& pasus : tekst.split(QLatin1Char('\n'))) {
        QString red;
        for (const QChar c : pasus) {
            if (!red.isEmpty() && fm.horizontalAdvance(red + c) > sirina) {
                const qsizetype razmak = red.lastIndexOf(QLatin1Char(' '));
                if (c != QLatin1Char(' ') && razmak > 0) {
                    redovi.push_back(red.left(razmak));
                    red = red.mid(razmak + 1);
                } else {
                    redovi.push_back(red);
                    red.clear();
                }
                if (c == QLatin1Char(' ')) continue;
            }
            red += c;
        }
        redovi.push_back(red);
    }
    return redovi;
}

double povrsina(const QPolygonF& p) {
    double a = 0;
    for (qsizetype k = 0; k < p.size(); ++k) {
        const QPointF& u = p[k];
        const QPointF& v = p[(k + 1) % p.size()];
        a += u.x() * v.y() - v.x() * u.y();
    }
    return std::abs(a) / 2;
}

// How much of a convex outline the others cover, in square pixels.
double pokriveno(const QPolygonF& obris, const std::vector<QPolygonF>& druge) {
    const QRectF b = obris.boundingRect();
    double ukupno = 0;
    for (const QPolygonF& d : druge)
        if (d.boundingRect().intersects(b) && d.intersects(obris))
            ukupno += std::max(povrsina(d.intersected(obris)), 1e-3);
    return ukupno;
}

// A text's outline (a rectangle, turned or not) grown by `za` on every side.
QPolygonF sire(const QPolygonF& p, double za) {
    if (p.size() < 4) return p;
    QPointF u = p[1] - p[0], v = p[3] - p[0];
    const double lu = std::hypot(u.x(), u.y()), lv = std::hypot(v.x(), v.y());
    if (lu == 0 || lv == 0) return p;
    u *= za / lu;
    v *= za / lv;
    return QPolygonF({p[0] - u - v, p[1] + u - v, p[2] + u + v, p[3] - u + v, p[0] - u - v});
}

// Powers of ten within a to b (labelled ticks).
std::vector<double> glavne_podjele(double a, double b) {
    std::vector<double> v;
    for (int e = static_cast<int>(std::ceil(std::log10(a) - 1e-9));
         e <= static_cast<int>(std::floor(std::log10(b) + 1e-9)); ++e)
        v.push_back(std::pow(10.0, e));
    return v;
}

// 2 to 9 times each power of ten within a to b (unlabelled ticks).
std::vector<double> manje_podjele(double a, double b) {
    std::vector<double> v;
    for (int e = static_cast<int>(std::floor(std::log10(a)));
         e <= static_cast<int>(std::ceil(std::log10(b))); ++e)
        for (int m = 2; m <= 9; ++m) {
            const double x = m * std::pow(10.0, e);
            if (x >= a * (1 - 1e-9) && x <= b * (1 + 1e-9)) v.push_back(x);
        }
    return v;
}

// Places for a text inside a region are tried this far apart; a text that
// does not fit is tried at this part of its size.
constexpr double KORAK_NATPISA_PT = 3;
// A text with places to try keeps this clear of the others; its leader line
// starts this far from its point, outside the marker's ring.
constexpr double RAZMAK_TEKSTOVA_PT = 1.5, RAZMAK_VODILICE_PT = 6;
constexpr double SMANJEN_NATPIS = 0.75;

// Square cells of korak pixels over an area, in rows from the top.
struct Resetka {
    QRectF podrucje;
    double korak;
    int kolona, redova;

    Resetka(QRectF r, double k)
        : podrucje(r),
          korak(k),
          kolona(std::max(1, static_cast<int>(r.width() / k))),
          redova(std::max(1, static_cast<int>(r.height() / k))) {}

    QPointF centar(int c) const {
        return {podrucje.left() + (c % kolona + 0.5) * korak,
                podrucje.top() + (c / kolona + 0.5) * korak};
    }

    // For each cell, how many cells its centre lies from the nearest cell
    // outside the region (0 there; beyond the grid counts as outside), with
    // the chamfer steps 1 and 1.4.
    std::vector<float> udaljenosti_od_ruba(const QPainterPath& region) const {
        // A cell is in the region when its centre is.
        QImage maska(kolona, redova, QImage::Format_Grayscale8);
        maska.fill(0);
        {
            QPainter p(&maska);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.setTransform(QTransform::fromTranslate(-podrucje.left(), -podrucje.top()) *
                           QTransform::fromScale(1 / korak, 1 / korak));
            p.drawPath(region);
        }
        const int w = kolona, h = redova;
        std::vector<float> d(static_cast<std::size_t>(w) * h);
        auto at = [&](int x, int y) -> float& { return d[static_cast<std::size_t>(y) * w + x]; };
        auto procitaj = [&](int x, int y) {
            return x < 0 || y < 0 || x >= w || y >= h ? 0.0f : at(x, y);
        };
        for (int y = 0; y < h; ++y) {
            const uchar* red = maska.constScanLine(y);
            for (int x = 0; x < w; ++x) at(x, y) = red[x] ? 1e9f : 0.0f;
        }
        const float d1 = 1.0f, d2 = 1.4f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (at(x, y) > 0)
                    at(x, y) = std::min({at(x, y), procitaj(x - 1, y) + d1, procitaj(x, y - 1) + d1,
                                         procitaj(x - 1, y - 1) + d2, procitaj(x + 1, y - 1) + d2});
        for (int y = h - 1; y >= 0; --y)
            for (int x = w - 1; x >= 0; --x)
                if (at(x, y) > 0)
                    at(x, y) = std::min({at(x, y), procitaj(x + 1, y) + d1, procitaj(x, y + 1) + d1,
                                         procitaj(x + 1, y + 1) + d2, procitaj(x - 1, y + 1) + d2});
        return d;
    }

    // The cells, farthest from the edge first (ties in grid order). Only the
    // region's own cells need sorting: the rest, at distance 0, follow them.
    std::vector<int> od_najdaljeg(const std::vector<float>& d) const {
        std::vector<int> redom(d.size());
        for (std::size_t c = 0; c < d.size(); ++c) redom[c] = static_cast<int>(c);
        const auto van = std::stable_partition(
            redom.begin(), redom.end(), [&](int c) { return d[static_cast<std::size_t>(c)] > 0; });
        std::stable_sort(redom.begin(), van, [&](int a, int b) {
            return d[static_cast<std::size_t>(a)] > d[static_cast<std::size_t>(b)];
        });
        return redom;
    }
};

// The segments of a path made only of straight lines.
bool samo_duzi(const QPainterPath& put, QList<QLineF>& duzi) {
    duzi.reserve(put.elementCount());
    QPointF prethodna;
    for (int e = 0; e < put.elementCount(); ++e) {
        const QPainterPath::Element el = put.elementAt(e);
        if (el.isLineTo())
            duzi.emplace_back(prethodna, el);
        else if (!el.isMoveTo())
            return false;
        prethodna = el;
    }
    return true;
}

// The rectangle a path outlines, when it is one with sides along the axes:
// four corners of its bounding box, each joined to the next along an axis.
std::optional<QRectF> pravougaonik_puta(const QPainterPath& put) {
    const int n = put.elementCount();
    if (n != 4 && n != 5) return std::nullopt;
    if (n == 5 &&
        (!put.elementAt(4).isLineTo() || QPointF(put.elementAt(4)) != QPointF(put.elementAt(0))))
        return std::nullopt;
    const QRectF r = put.boundingRect();
    for (int i = 0; i < 4; ++i) {
        const QPainterPath::Element a = put.elementAt(i), b = put.elementAt((i + 1) % 4);
        if ((i == 0) != a.isMoveTo() || (a.x != b.x && a.y != b.y)) return std::nullopt;
        if ((a.x != r.left() && a.x != r.right()) || (a.y != r.top() && a.y != r.bottom()))
            return std::nullopt;
    }
    return r;
}

// Hatching over a rectangle: lines rising at 45 degrees, razmak_pt apart.
void nacrtaj_srafuru(QPainter& p, const Geometrija& g, const Srafura& s, const QRectF& r) {
    p.setPen(QPen(s.boja, g.px(s.sirina_pt), Qt::SolidLine, Qt::FlatCap));
    const double korak = g.px(s.razmak_pt) * std::sqrt(2.0);
    QList<QLineF> linije;
    for (double x = r.left() - r.height(); x < r.right(); x += korak)
        linije.emplace_back(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
    p.drawLines(linije);
}

}  // namespace

double udio(double v, double vmin, double vmax) {
    return (std::log10(v) - std::log10(vmin)) / (std::log10(vmax) - std::log10(vmin));
}

Osa::Osa(double lijevo, double dno, double desno, double vrh)
    : lijevo_(lijevo), dno_(dno), desno_(desno), vrh_(vrh) {}

void Osa::granice(double xmin, double xmax, double ymin, double ymax) {
    xmin_ = xmin;
    xmax_ = xmax;
    ymin_ = ymin;
    ymax_ = ymax;
}

void Osa::okvir(QColor boja, double sirina_pt) {
    boja_okvira_ = boja;
    okvir_pt_ = sirina_pt;
}

void Osa::mreza(StilLinije glavna, StilLinije manja, double sloj) {
    mreza_glavna_ = glavna;
    mreza_manja_ = manja;
    sloj_mreze_ = sloj;
}

void Osa::podjele(QColor boja, double velicina_pt, std::function<QString(double)> oznaka) {
    boja_podjela_ = boja;
    velicina_podjela_pt_ = velicina_pt;
    oznaka_ = std::move(oznaka);
}

Osa::NazivOse Osa::naziv_ose(QString tekst, double velicina_pt, QColor boja, double razmak_pt) {
    Tekst t;
    t.tekst = std::move(tekst);
    t.velicina_pt = velicina_pt;
    t.boja = boja;
    return {std::move(t), razmak_pt};
}

void Osa::naziv_x(QString tekst, double velicina_pt, QColor boja, double razmak_pt) {
    naziv_x_ = naziv_ose(std::move(tekst), velicina_pt, boja, razmak_pt);
    naziv_x_->tekst.ha = Horiz::centar;
    naziv_x_->tekst.va = Vert::vrh;
}

void Osa::naziv_y(QString tekst, double velicina_pt, QColor boja, double razmak_pt) {
    naziv_y_ = naziv_ose(std::move(tekst), velicina_pt, boja, razmak_pt);
    naziv_y_->tekst.ha = Horiz::desno;
    naziv_y_->tekst.va = Vert::centar;
    naziv_y_->tekst.ugao = 90;  // reads upwards
}

void Osa::naslov(QString tekst, double velicina_pt, bool podebljan, QColor boja, double razmak_pt) {
    Tekst t;
    t.tekst = std::move(tekst);
    t.velicina_pt = velicina_pt;
    t.podebljan = podebljan;
    t.boja = boja;
    t.va = Vert::dno;
    naslov_ = std::move(t);
    razmak_naslova_pt_ = razmak_pt;
}

void Osa::podnaslov(QString tekst, double velicina_pt, QColor boja) {
    Tekst t;
    t.tekst = std::move(tekst);
    t.velicina_pt = velicina_pt;
    t.boja = boja;
    t.va = Vert::dno;
    podnaslov_ = std::move(t);
}

QPointF Osa::u_udio(QPointF podatak) const {
    return {udio(podatak.x(), xmin_, xmax_), udio(podatak.y(), ymin_, ymax_)};
}

QPointF Osa::iz_udjela(QPointF u) const {
    return {xmin_ * std::pow(xmax_ / xmin_, u.x()), ymin_ * std::pow(ymax_ / ymin_, u.y())};
}

QRectF Osa::podrucje(double sirina, double visina) const {
    return QRectF(QPointF(lijevo_ * sirina, (1 - vrh_) * visina),
                  QPointF(desno_ * sirina, (1 - dno_) * visina));
}

QRectF Osa::pravougaonik(const Geometrija& g) const {
    return QRectF(QPointF(lijevo_ * g.sirina, (1 - vrh_) * g.visina + umetak_px_),
                  QPointF(desno_ * g.sirina, (1 - dno_) * g.visina));
}

namespace {

// Between the title and the subtitle, and above the title block, in units
// of the title's size.
constexpr double PROLAZ_NASLOVA = 0.3;

}  // namespace

// The title block from the area's top up: the subtitle's lines, then the title.
void Osa::rasporedi_naslov(const Geometrija& g, std::vector<PostavljenTekst>& r) const {
    const QRectF p = pravougaonik(g);
    double dno = p.top() - g.px(razmak_naslova_pt_);
    if (podnaslov_ && !podnaslov_->tekst.isEmpty()) {
        Tekst t = *podnaslov_;
        const QFont f = font(t.velicina_pt, false, g);
        t.tekst = prelomi(t.tekst, QFontMetricsF(f, g.uredjaj), p.width()).join(QLatin1Char('\n'));
        const QPointF sidro(p.left(), dno);
        PostavljenTekst pt{t, sidro, obris_teksta(t, sidro, g), VrstaTeksta::naslov, {}};
        dno = pt.obris.boundingRect().top();
        r.push_back(std::move(pt));
        if (naslov_) dno -= g.px(PROLAZ_NASLOVA * naslov_->velicina_pt);
    }
    if (naslov_) {
        const QPointF sidro(p.left(), dno);
        r.push_back({*naslov_, sidro, obris_teksta(*naslov_, sidro, g), VrstaTeksta::naslov, {}});
    }
}

double Osa::umetak_naslova(const Geometrija& g) const {
    if (!naslov_ && !podnaslov_) return 0;
    std::vector<PostavljenTekst> blok;
    rasporedi_naslov(g, blok);
    double vrh = g.visina;
    for (const PostavljenTekst& t : blok) vrh = std::min(vrh, t.obris.boundingRect().top());
    const double rub = g.px(PROLAZ_NASLOVA * (naslov_ ? naslov_->velicina_pt : 8));
    return std::max(0.0, rub - vrh);
}

void Osa::pripremi(const Geometrija& g) const {
    umetak_px_ = 0;
    umetak_px_ = umetak_naslova(g);
}

QPointF Osa::u_piksele(QPointF tacka, Sistem s, const Geometrija& g) const {
    if (s == Sistem::figura) return {tacka.x() * g.sirina, (1 - tacka.y()) * g.visina};
    const QPointF u = s == Sistem::podaci ? u_udio(tacka) : tacka;
    const QRectF r = pravougaonik(g);
    return {r.left() + u.x() * r.width(), r.bottom() - u.y() * r.height()};
}

double Osa::px_x(double x, const Geometrija& g) const {
    return u_piksele({x, ymin_}, Sistem::podaci, g).x();
}

double Osa::px_y(double y, const Geometrija& g) const {
    return u_piksele({xmin_, y}, Sistem::podaci, g).y();
}

// Every item is drawn in its layer, lowest first; items of one layer in the
// order they were added, shapes first and legends last. Texts are drawn
// where the layout places them.
void Osa::nacrtaj(QPainter& p, const Geometrija& g) const {
    pripremi(g);
    p.fillRect(pravougaonik(g), pozadina_);

    struct Stavka {
        double sloj;
        std::function<void()> crtaj;
    };
    std::vector<Stavka> stavke;
    for (const Oblik& o : oblici_) stavke.push_back({o.sloj, [&] { nacrtaj_oblik(p, g, o); }});
    if (mreza_glavna_ && ose_vidljive_)
        stavke.push_back({sloj_mreze_, [&] { nacrtaj_mrezu(p, g); }});
    if (ose_vidljive_) stavke.push_back({sloj::OSE, [&] { nacrtaj_ose(p, g); }});
    for (const Linija& l : linije_) stavke.push_back({l.sloj, [&] { nacrtaj_liniju(p, g, l); }});
    for (const Marker& m : markeri_) stavke.push_back({m.sloj, [&] { nacrtaj_marker(p, g, m); }});
    for (const Legenda& l : legende_) stavke.push_back({l.sloj, [&] { nacrtaj_legendu(p, g, l); }});
    const Raspored raspored = rasporedi(g);
    for (const PostavljenTekst& t : raspored.tekstovi) {
        const bool osni = t.vrsta == VrstaTeksta::naslov || t.vrsta == VrstaTeksta::podjela ||
                          t.vrsta == VrstaTeksta::naziv_ose;
        stavke.push_back({osni ? sloj::OSE : t.tekst.sloj, [&] {
                              if (t.vodilica) {
                                  const QColor boja =
                                      t.tekst.okvir ? t.tekst.okvir->rub : t.tekst.boja;
                                  p.setPen(QPen(boja, g.px(0.9), Qt::SolidLine, Qt::RoundCap));
                                  p.drawLine(*t.vodilica);
                              }
                              nacrtaj_tekst(p, t.tekst, t.sidro, g);
                          }});
    }

    std::stable_sort(stavke.begin(), stavke.end(),
                     [](const Stavka& a, const Stavka& b) { return a.sloj < b.sloj; });
    for (const Stavka& s : stavke) s.crtaj();
}

Osa::Raspored Osa::rasporedi(const Geometrija& g) const {
    pripremi(g);
    Raspored r;
    rasporedi_naslov(g, r.tekstovi);
    if (ose_vidljive_) rasporedi_ose(g, r.tekstovi);
    for (const Legenda& l : legende_) rasporedi_legendu(g, l, r.tekstovi);
    const QRectF p = pravougaonik(g);
    // A text along a line of the log-log plane: the line's angle as drawn.
    auto ugao = [&](const Tekst& t) {
        Tekst k = t;
        if (k.nagib) {
            const double po_dekadi_x = p.width() / std::log10(xmax_ / xmin_);
            const double po_dekadi_y = p.height() / std::log10(ymax_ / ymin_);
            k.ugao = std::atan2(*k.nagib * po_dekadi_y, po_dekadi_x) * 180 / M_PI;
            k.nagib.reset();
        }
        return k;
    };
    for (const Tekst& t : tekstovi_)
        if (t.mjesta.empty()) {
            Tekst k = ugao(t);
            const QPointF sidro = u_piksele(k.tacka, k.sistem, g);
            r.tekstovi.push_back(
                {k, sidro, obris_teksta(k, sidro, g), VrstaTeksta::tekst, std::nullopt});
        }
    for (const Tekst& t : tekstovi_)
        if (!t.mjesta.empty()) r.tekstovi.push_back(postavi_pomicni(g, ugao(t), r.tekstovi));
    smjesti_natpise(g, r);
    return r;
}

// Tick labels under and left of their ticks, then the axis names beyond them.
void Osa::rasporedi_ose(const Geometrija& g, std::vector<PostavljenTekst>& r) const {
    const QRectF p = pravougaonik(g);
    const double duga = g.px(GLAVNA_PODJELA_PT);
    KrajOznaka kraj{p.bottom() + duga, p.left() - duga};
    auto dodaj = [&](const Tekst& t, QPointF sidro, VrstaTeksta v) {
        r.push_back({t, sidro, obris_teksta(t, sidro, g), v, std::nullopt});
        return r.back().obris.boundingRect();
    };
    if (oznaka_) {
        Tekst t;
        t.velicina_pt = velicina_podjela_pt_;
        t.boja = boja_podjela_;
        t.ha = Horiz::centar;
        t.va = Vert::vrh;
        for (double v : glavne_podjele(xmin_, xmax_)) {
            t.tekst = oznaka_(v);
            // A label centred under a tick at the figure's edge is moved
            // inwards so that it is not cut off.
            double x = px_x(v, g);
            const double pola = velicina_teksta(t.tekst, t.velicina_pt, false, g).width() / 2;
            if (const double lo = pola + 1, hi = g.sirina - pola - 1; lo <= hi)
                x = std::clamp(x, lo, hi);
            const QRectF o =
                dodaj(t, {x, p.bottom() + duga + g.px(RAZMAK_OZNAKE_PT)}, VrstaTeksta::podjela);
            kraj.dno = std::max(kraj.dno, o.bottom());
        }
        t.ha = Horiz::desno;
        t.va = Vert::centar;
        for (double v : glavne_podjele(ymin_, ymax_)) {
            t.tekst = oznaka_(v);
            const QRectF o = dodaj(t, {p.left() - duga - g.px(RAZMAK_OZNAKE_PT), px_y(v, g)},
                                   VrstaTeksta::podjela);
            kraj.lijevo = std::min(kraj.lijevo, o.left());
        }
    }
    if (naziv_x_)
        dodaj(naziv_x_->tekst, {p.center().x(), kraj.dno + g.px(naziv_x_->razmak_pt)},
              VrstaTeksta::naziv_ose);
    if (naziv_y_)
        dodaj(naziv_y_->tekst, {kraj.lijevo - g.px(naziv_y_->razmak_pt), p.center().y()},
              VrstaTeksta::naziv_ose);
}

// The outlines of the markers, rings included, in pixels.
std::vector<QPolygonF> Osa::obrisi_markera(const Geometrija& g) const {
    std::vector<QPolygonF> r;
    for (const Marker& m : markeri_) {
        const double rad = (g.px(m.precnik_pt) + (m.rub ? g.px(m.rub_pt) : 0)) / 2;
        const QPointF c = u_piksele(m.tacka, Sistem::podaci, g);
        r.emplace_back(QRectF(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad));
    }
    return r;
}

// The lines as thin outlines, in pixels, except those through `osim` (a
// text's own guide lines).
std::vector<QPolygonF> Osa::prepreke_linija(const Geometrija& g,
                                            std::optional<QPointF> osim) const {
    std::vector<QPolygonF> r;
    for (const Linija& l : linije_) {
        if (osim && l.sistem == Sistem::podaci &&
            std::find(l.tacke.begin(), l.tacke.end(), *osim) != l.tacke.end())
            continue;
        for (std::size_t k = 0; k + 1 < l.tacke.size(); ++k) {
            const QPointF a = u_piksele(l.tacke[k], l.sistem, g),
                          b = u_piksele(l.tacke[k + 1], l.sistem, g);
            const QLineF duz(a, b);
            if (duz.length() == 0) continue;
            const QPointF n = QPointF(-duz.dy(), duz.dx()) / duz.length() * g.px(l.sirina_pt) / 2;
            r.push_back(QPolygonF({a + n, b + n, b - n, a - n, a + n}));
        }
    }
    return r;
}

// A text with places to try: of those that lie in the figure (a place with
// a leader line, in the plotting area), the first beside its point that
// covers nothing, else the first there that covers no text or marker but
// crosses a line, then the same among the places off the point; else the
// one that covers least, texts and markers before lines.
PostavljenTekst Osa::postavi_pomicni(const Geometrija& g, const Tekst& t,
                                     const std::vector<PostavljenTekst>& zauzeto) const {
    const QPointF tacka = u_piksele(t.tacka, t.sistem, g);
    const QRectF figura(0, 0, g.sirina, g.visina), p = pravougaonik(g);
    const double razmak = g.px(RAZMAK_TEKSTOVA_PT);
    std::vector<QPolygonF> tvrde = obrisi_markera(g);
    for (const PostavljenTekst& z : zauzeto) tvrde.push_back(z.obris);
    const std::vector<QPolygonF> meke =
        prepreke_linija(g, t.sistem == Sistem::podaci ? std::optional(t.tacka) : std::nullopt);

    Tekst svoj = t;
    svoj.mjesta.clear();
    struct Proba {
        PostavljenTekst mjesto;
        double tvrdo, meko;
        bool vodilica;
    };
    std::vector<Proba> probe;
    // The text is measured once; an unturned one only moves from place to place.
    const RasporedTeksta svoj_raspored = charts::rasporedi(svoj, tacka, g);
    const double ivica = svoj_raspored.razmak;
    for (const MjestoTeksta& m : t.mjesta) {
        Tekst k = svoj;
        k.pomak_pt = m.pomak_pt;
        k.ha = m.ha;
        k.va = m.va;
        const QPolygonF o =
            k.ugao != 0 ? obris_teksta(k, tacka, g)
                        : QPolygonF(QRectF(svoj_raspored.b.polozaj(m.ha, m.va),
                                           QSizeF(svoj_raspored.b.sirina, svoj_raspored.b.visina))
                                        .adjusted(-ivica, -ivica, ivica, ivica)
                                        .translated(tacka + QPointF(g.px(m.pomak_pt.x()),
                                                                    -g.px(m.pomak_pt.y()))));
        const QRectF b = o.boundingRect();
        if (!figura.contains(b) || (m.vodilica && !p.contains(b))) continue;
        Proba pr{{k, tacka, o, VrstaTeksta::tekst, std::nullopt},
                 pokriveno(sire(o, razmak), tvrde),
                 pokriveno(o, meke),
                 m.vodilica};
        if (m.vodilica) {
            // From the marker's ring to the nearest point of the box.
            const QPointF do_(std::clamp(tacka.x(), b.left(), b.right()),
                              std::clamp(tacka.y(), b.top(), b.bottom()));
            const QLineF l(tacka, do_);
            const double od = g.px(RAZMAK_VODILICE_PT);
            if (l.length() > od) pr.mjesto.vodilica = QLineF(l.pointAt(od / l.length()), do_);
        }
        probe.push_back(std::move(pr));
    }
    // Beside the point before off it; clear of all before clear of texts only.
    for (bool vodilica : {false, true})
        for (bool i_linija : {true, false})
            for (const Proba& pr : probe)
                if (pr.vodilica == vodilica && pr.tvrdo == 0 && (!i_linija || pr.meko == 0))
                    return pr.mjesto;
    const auto najmanje =
        std::min_element(probe.begin(), probe.end(), [](const Proba& a, const Proba& b) {
            return std::pair(a.tvrdo, a.meko) < std::pair(b.tvrdo, b.meko);
        });
    if (najmanje != probe.end()) return najmanje->mjesto;
    return {svoj, tacka, obris_teksta(svoj, tacka, g), VrstaTeksta::tekst, std::nullopt};
}

// Each text tries the places of a grid KORAK_NATPISA_PT apart, from the one
// farthest from its region's edge on, and takes the first where its ink fits
// clear of every other text, marker and line; then, if none, the same at a
// smaller size.
void Osa::smjesti_natpise(const Geometrija& g, Raspored& raspored) const {
    raspored.natpisi.assign(natpisi_.size(), std::nullopt);
    if (natpisi_.empty()) return;
    const QRectF r = pravougaonik(g);
    const QTransform u_px(r.width(), 0, 0, -r.height(), r.left(), r.bottom());
    std::vector<QPolygonF> prepreke = prepreke_linija(g, std::nullopt);
    for (QPolygonF& m : obrisi_markera(g)) prepreke.push_back(std::move(m));
    for (const PostavljenTekst& t : raspored.tekstovi) {
        prepreke.push_back(t.obris);
        if (t.vodilica) {
            const QLineF& l = *t.vodilica;
            prepreke.push_back(QPolygonF({l.p1(), l.p2(), l.p1()}));
        }
    }
    const Resetka resetka(r, g.px(KORAK_NATPISA_PT));
    std::vector<QRectF> zauzeto;

    for (std::size_t k = 0; k < natpisi_.size(); ++k) {
        const NatpisUPodrucju& n = natpisi_[k];
        const double razmak = g.px(n.razmak_pt);
        const QPainterPath podrucje = (n.u_osu * u_px).map(n.podrucje);
        const std::vector<float> d = resetka.udaljenosti_od_ruba(podrucje);
        const std::vector<int> redom = resetka.od_najdaljeg(d);
        auto slobodno = [&](const QRectF& okvir) {
            const QRectF sire = okvir.adjusted(-razmak, -razmak, razmak, razmak);
            if (!r.contains(sire) || !podrucje.contains(sire)) return false;
            const QPolygonF sire_p(sire);
            return std::none_of(prepreke.begin(), prepreke.end(),
                                [&](const QPolygonF& o) {
                                    return o.boundingRect().intersects(sire) &&
                                           o.intersects(sire_p);
                                }) &&
                   std::none_of(zauzeto.begin(), zauzeto.end(),
                                [&](const QRectF& z) { return z.intersects(sire); });
        };

        for (double mjera : {1.0, SMANJEN_NATPIS}) {
            Tekst t = n.tekst;
            t.velicina_pt *= mjera;
            t.ha = Horiz::lijevo;
            t.va = Vert::bazna;
            t.ugao = 0;
            t.pomak_pt = {};
            // The ink relative to the start of the baseline.
            const QRectF tinta = QFontMetricsF(font(t.velicina_pt, t.podebljan, g), g.uredjaj)
                                     .tightBoundingRect(t.tekst);
            // Closer to the edge than the ink's shorter half: no place from here on.
            const double najmanje =
                (std::min(tinta.width(), tinta.height()) / 2 + razmak) / resetka.korak - 1;
            bool smjesten = false;
            for (int c : redom) {
                if (d[static_cast<std::size_t>(c)] < najmanje) break;
                const QRectF okvir(resetka.centar(c) - QPointF(tinta.width(), tinta.height()) / 2,
                                   tinta.size());
                if (!slobodno(okvir)) continue;
                raspored.natpisi[k] = raspored.tekstovi.size();
                raspored.tekstovi.push_back({t, okvir.topLeft() - tinta.topLeft(), QPolygonF(okvir),
                                             VrstaTeksta::natpis, std::nullopt});
                zauzeto.push_back(okvir);
                smjesten = true;
                break;
            }
            if (smjesten) break;
        }
    }
}

void Osa::nacrtaj_oblik(QPainter& p, const Geometrija& g, const Oblik& o) const {
    const QRectF r = pravougaonik(g);
    // Area fractions to pixels.
    const QTransform u_px(r.width(), 0, 0, -r.height(), r.left(), r.bottom());
    p.save();
    p.setClipRect(r);
    const QPainterPath put = (o.u_osu * u_px).map(o.put);
    if (o.popuna) p.fillPath(put, s_providnoscu(*o.popuna, o.providnost, g));
    if (o.srafura) {
        p.save();
        // Qt clips each antialiased line to a rectangle far faster than to
        // a path (the band outside the directive: 6 % of a fresh drawing).
        if (const auto pravougaonik = pravougaonik_puta(put))
            p.setClipRect(*pravougaonik, Qt::IntersectClip);
        else
            p.setClipPath(put, Qt::IntersectClip);
        nacrtaj_srafuru(p, g, *o.srafura, put.boundingRect());
        p.restore();
    }
    if (o.linija) {
        const QColor boja = s_providnoscu(*o.linija, o.providnost, g);
        p.setBrush(Qt::NoBrush);
        p.setPen(olovka(boja, g.px(o.sirina_pt), {}, g));
        // Qt strokes separate segments with square caps many times faster
        // than a path; where they meet, their caps overlap, which only an
        // opaque line hides.
        QList<QLineF> duzi;
        if (boja.alpha() == 255 && samo_duzi(put, duzi))
            p.drawLines(duzi);
        else
            p.drawPath(put);
    }
    p.restore();
}

void Osa::nacrtaj_mrezu(QPainter& p, const Geometrija& g) const {
    p.save();
    p.setClipRect(pravougaonik(g));
    nacrtaj_linije_mreze(p, g, *mreza_manja_, manje_podjele(xmin_, xmax_),
                         manje_podjele(ymin_, ymax_));
    nacrtaj_linije_mreze(p, g, *mreza_glavna_, glavne_podjele(xmin_, xmax_),
                         glavne_podjele(ymin_, ymax_));
    p.restore();
}

void Osa::nacrtaj_linije_mreze(QPainter& p, const Geometrija& g, const StilLinije& stil,
                               const std::vector<double>& xs, const std::vector<double>& ys) const {
    const QRectF r = pravougaonik(g);
    p.setPen(olovka(s_providnoscu(stil.boja, stil.providnost, g), g.px(stil.sirina_pt), {}, g));
    for (double x : xs) {
        const double m = px_x(x, g);
        p.drawLine(QPointF(m, r.top()), QPointF(m, r.bottom()));
    }
    for (double y : ys) {
        const double m = px_y(y, g);
        p.drawLine(QPointF(r.left(), m), QPointF(r.right(), m));
    }
}

// Frame and ticks outwards; their labels and the axis names are texts of the layout.
void Osa::nacrtaj_ose(QPainter& p, const Geometrija& g) const {
    nacrtaj_okvir(p, g);
    nacrtaj_podjele(p, g, true);
    nacrtaj_podjele(p, g, false);
}

void Osa::nacrtaj_okvir(QPainter& p, const Geometrija& g) const {
    QPen okvir(boja_okvira_, g.px(okvir_pt_));
    okvir.setCapStyle(Qt::SquareCap);
    okvir.setJoinStyle(Qt::MiterJoin);
    p.setPen(okvir);
    p.setBrush(Qt::NoBrush);
    p.drawRect(pravougaonik(g));
}

void Osa::nacrtaj_podjele(QPainter& p, const Geometrija& g, bool horizontalna) const {
    const QRectF r = pravougaonik(g);
    const double a = horizontalna ? xmin_ : ymin_, b = horizontalna ? xmax_ : ymax_;
    auto crtica = [&](double v, double duzina) {
        if (horizontalna) {
            const double m = px_x(v, g);
            p.drawLine(QPointF(m, r.bottom()), QPointF(m, r.bottom() + duzina));
        } else {
            const double m = px_y(v, g);
            p.drawLine(QPointF(r.left(), m), QPointF(r.left() - duzina, m));
        }
    };
    p.setPen(QPen(boja_podjela_, g.px(MANJA_PODJELA_SIRINA_PT), Qt::SolidLine, Qt::FlatCap));
    for (double v : manje_podjele(a, b)) crtica(v, g.px(MANJA_PODJELA_PT));
    p.setPen(QPen(boja_podjela_, g.px(GLAVNA_PODJELA_SIRINA_PT), Qt::SolidLine, Qt::FlatCap));
    for (double v : glavne_podjele(a, b)) crtica(v, g.px(GLAVNA_PODJELA_PT));
}

void Osa::nacrtaj_liniju(QPainter& p, const Geometrija& g, const Linija& l) const {
    if (l.tacke.size() < 2) return;
    p.save();
    p.setClipRect(pravougaonik(g));
    p.setBrush(Qt::NoBrush);
    p.setPen(olovka(s_providnoscu(l.boja, l.providnost, g), g.px(l.sirina_pt), l.crtice_pt, g));
    QPainterPath put(u_piksele(l.tacke.front(), l.sistem, g));
    for (std::size_t k = 1; k < l.tacke.size(); ++k) put.lineTo(u_piksele(l.tacke[k], l.sistem, g));
    // A line of no length (a guide of a point on the area's edge) is not drawn:
    // a PDF would hold an empty path.
    if (put.length() > 0) p.drawPath(put);
    p.restore();
}

void Osa::nacrtaj_marker(QPainter& p, const Geometrija& g, const Marker& m) const {
    const double rad = g.px(m.precnik_pt) / 2;
    p.setPen(m.rub ? QPen(*m.rub, g.px(m.rub_pt)) : QPen(Qt::NoPen));
    p.setBrush(m.lice);
    p.drawEllipse(u_piksele(m.tacka, Sistem::podaci, g), rad, rad);
}

// Entries in rows of l.kolone columns, each a swatch and its text; the
// legend's upper centre at its anchor. The swatches' places, and the
// anchors of their texts (left, vertical centre).
std::vector<std::pair<QRectF, QPointF>> Osa::polja_legende(const Geometrija& g,
                                                           const Legenda& l) const {
    const double fs = g.px(l.velicina_pt);
    const int n = static_cast<int>(l.stavke.size());
    std::vector<double> sirine_teksta;
    double visina_reda = LEG_VISINA * fs;
    for (const StavkaLegende& s : l.stavke) {
        const QSizeF v = velicina_teksta(s.tekst, l.velicina_pt, false, g);
        sirine_teksta.push_back(v.width());
        visina_reda = std::max(visina_reda, v.height());
    }
    // As many columns as asked for, fewer where the rows would be wider than
    // the figure.
    int kolone = std::max(1, l.kolone);
    std::vector<double> sirine_kolona;
    double ukupno = 0;
    for (bool uravnotezeno = false;; --kolone) {
        sirine_kolona.assign(static_cast<std::size_t>(kolone), 0.0);
        for (int k = 0; k < n; ++k) {
            auto& s = sirine_kolona[static_cast<std::size_t>(k % kolone)];
            s = std::max(s, (LEG_DUZINA + LEG_RAZMAK_TEKSTA) * fs +
                                sirine_teksta[static_cast<std::size_t>(k)]);
        }
        ukupno = 2 * LEG_UNUTRA * fs + (kolone - 1) * LEG_RAZMAK_KOLONA * fs;
        for (double s : sirine_kolona) ukupno += s;
        if (uravnotezeno || kolone == 1 || ukupno <= g.sirina - 2 * fs) {
            // Rows as even as their number allows: six entries in two rows of three.
            const int redova = (n + kolone - 1) / std::max(1, kolone);
            const int ravne = (n + redova - 1) / std::max(1, redova);
            if (uravnotezeno || ravne == kolone) break;
            kolone = ravne + 1;
            uravnotezeno = true;
        }
    }
    // Centred under the axes, which stand right of the figure's centre, but
    // moved left where it would pass the figure's right edge.
    const QPointF sidro = u_piksele(l.sidro, Sistem::osa, g);
    const double lijevo =
        std::clamp(sidro.x() - ukupno / 2, fs, std::max(fs, g.sirina - fs - ukupno));
    std::vector<std::pair<QRectF, QPointF>> r;
    for (int k = 0; k < n; ++k) {
        const int kol = k % kolone, red = k / kolone;
        double x = lijevo + LEG_UNUTRA * fs;
        for (int c = 0; c < kol; ++c)
            x += sirine_kolona[static_cast<std::size_t>(c)] + LEG_RAZMAK_KOLONA * fs;
        const double sredina = sidro.y() + LEG_UNUTRA * fs +
                               red * (visina_reda + LEG_RAZMAK_REDOVA * fs) + visina_reda / 2;
        r.emplace_back(QRectF(x, sredina - LEG_VISINA * fs / 2, LEG_DUZINA * fs, LEG_VISINA * fs),
                       QPointF(x + (LEG_DUZINA + LEG_RAZMAK_TEKSTA) * fs, sredina));
    }
    return r;
}

void Osa::nacrtaj_legendu(QPainter& p, const Geometrija& g, const Legenda& l) const {
    const auto polja = polja_legende(g, l);
    for (std::size_t k = 0; k < polja.size(); ++k) {
        const StavkaLegende& s = l.stavke[k];
        p.fillRect(polja[k].first, s.boja);
        if (s.srafura) {
            p.save();
            p.setClipRect(polja[k].first, Qt::IntersectClip);
            nacrtaj_srafuru(p, g, *s.srafura, polja[k].first);
            p.restore();
        }
    }
}

void Osa::rasporedi_legendu(const Geometrija& g, const Legenda& l,
                            std::vector<PostavljenTekst>& r) const {
    const auto polja = polja_legende(g, l);
    for (std::size_t k = 0; k < polja.size(); ++k) {
        Tekst t;
        t.tekst = l.stavke[k].tekst;
        t.velicina_pt = l.velicina_pt;
        t.boja = l.boja_teksta;
        t.va = Vert::centar;
        t.sloj = l.sloj;
        r.push_back({t, polja[k].second, obris_teksta(t, polja[k].second, g), VrstaTeksta::legenda,
                     std::nullopt});
    }
}

Figura::Figura(double sirina_in, double visina_in, double dpi)
    : sirina_in_(sirina_in), visina_in_(visina_in), dpi_(dpi) {}

void Figura::postavi_velicinu(double sirina_in, double visina_in) {
    sirina_in_ = sirina_in;
    visina_in_ = visina_in;
}

void Figura::ocisti(QColor pozadina) {
    ose_.clear();
    naslov_ = QStringLiteral("Ovranik");
    pozadina_ = pozadina;
}

Osa& Figura::dodaj_osu(double lijevo, double dno, double desno, double vrh) {
    ose_.push_back(std::make_unique<Osa>(lijevo, dno, desno, vrh));
    return *ose_.back();
}

void Figura::nacrtaj(QPainter& p, double dpi) const {
    const bool pdf = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf;
    const Geometrija g{sirina_in_ * dpi,
                       visina_in_ * dpi,
                       dpi / 72.0,
                       p.device(),
                       pdf,
                       pdf ? std::optional<QColor>(pozadina_) : std::nullopt};
    p.save();
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    p.fillRect(QRectF(0, 0, g.sirina, g.visina), pozadina_);
    for (const auto& o : ose_) o->nacrtaj(p, g);
    p.restore();
}

namespace {

// A figure's pixels of a 2 MB page or more sit in memory the kernel may back
// with such pages: a fresh figure's 4 KB pages were otherwise faulted in one
// by one (a 170-dpi figure: 1,270 faults, in a virtual machine some 6 ms of a
// fresh report). The last block freed is kept for the next figure of its size,
// so that a figure drawn again and again reuses its pages.
constexpr std::size_t NAJVECI_CUVANI_BLOK = std::size_t{32} << 20;

struct BlokSlike {
    void* mem = nullptr;
    std::size_t bajta = 0;
};

std::mutex& mutex_bloka() {
    static auto* m = new std::mutex;  // never destroyed: an image may outlive statics
    return *m;
}

BlokSlike& cuvani_blok() {
    static BlokSlike b;
    return b;
}

void vrati_blok(void* info) {
    const std::unique_ptr<BlokSlike> b(static_cast<BlokSlike*>(info));
    if (b->bajta <= NAJVECI_CUVANI_BLOK) {
        const std::lock_guard<std::mutex> z(mutex_bloka());
        std::swap(cuvani_blok(), *b);
    }
    std::free(b->mem);  // the block not kept, if any
}

void* uzmi_blok(std::size_t bajta) {
    {
        const std::lock_guard<std::mutex> z(mutex_bloka());
        BlokSlike& c = cuvani_blok();
        if (c.mem && c.bajta == bajta) return std::exchange(c, BlokSlike{}).mem;
    }
    void* mem = nullptr;
    if (posix_memalign(&mem, VELIKA_STRANICA_MEMORIJE, bajta) != 0) return nullptr;
    madvise(mem, bajta, MADV_HUGEPAGE);  // only advice: refused, the pages stay small
    return mem;
}

QImage slika_velikih_stranica(int sirina, int visina) {
    const qsizetype red = qsizetype{sirina} * 4;
    const std::size_t bajta = static_cast<std::size_t>(red) * static_cast<std::size_t>(visina);
    if (bajta < VELIKA_STRANICA_MEMORIJE) return QImage(sirina, visina, QImage::Format_RGB32);
    const std::size_t zauzeto = (bajta + VELIKA_STRANICA_MEMORIJE - 1) / VELIKA_STRANICA_MEMORIJE *
                                VELIKA_STRANICA_MEMORIJE;
    void* mem = uzmi_blok(zauzeto);
    if (!mem) return QImage(sirina, visina, QImage::Format_RGB32);
    return QImage(static_cast<uchar*>(mem), sirina, visina, red, QImage::Format_RGB32, vrati_blok,
                  new BlokSlike{mem, zauzeto});
}

// An image at dpi dots per inch, so that fonts in points measure alike on it.
QImage slika_dpi(int sirina, int visina, double dpi) {
    QImage img = slika_velikih_stranica(sirina, visina);
    const int po_metru = static_cast<int>(std::lround(dpi / 0.0254));
    img.setDotsPerMeterX(po_metru);
    img.setDotsPerMeterY(po_metru);
    return img;
}

// Runs posao on one of the global thread pool's threads while this thread
// waits; what it throws is thrown here. Qt's raster engine splits each large
// antialiased fill among that pool's threads unless it already runs on one of
// them, and for a figure the handing over costs several times the filling (a
// 220-dpi figure: 14 ms on a pool thread, 40 to 57 ms beside it). When no
// pool thread is free, posao runs here.
template <typename Posao>
void na_niti_bazena(Posao&& posao) {
    QThreadPool* bazen = QThreadPool::globalInstance();
    if (bazen->contains(QThread::currentThread())) return posao();
    QSemaphore gotovo;
    std::exception_ptr greska;
    const bool pokrenut = bazen->tryStart([&] {
        try {
            posao();
        } catch (...) {
            greska = std::current_exception();
        }
        gotovo.release();
    });
    if (!pokrenut) return posao();
    gotovo.acquire();
    if (greska) std::rethrow_exception(greska);
}

}  // namespace

// The image is made and freed on the calling thread, so that its memory is
// reused as before; only the painting moves.
QImage Figura::slika(double dpi) const {
    QImage img = slika_dpi(static_cast<int>(std::lround(sirina_in_ * dpi)),
                           static_cast<int>(std::lround(visina_in_ * dpi)), dpi);
    img.fill(pozadina_);
    na_niti_bazena([&] {
        QPainter p(&img);
        nacrtaj(p, dpi);
    });
    return img;
}

std::vector<std::optional<SmjestenNatpis>> Figura::smjestaj_natpisa(double dpi) const {
    const QImage uredjaj = slika_dpi(1, 1, dpi);
    const Geometrija g{sirina_in_ * dpi, visina_in_ * dpi, dpi / 72.0, &uredjaj};
    std::vector<std::optional<SmjestenNatpis>> r;
    for (const auto& o : ose_) {
        const Osa::Raspored raspored = o->rasporedi(g);
        const QRectF podrucje = o->podrucje(g.sirina, g.visina);
        for (const auto& indeks : raspored.natpisi) {
            if (!indeks) {
                r.emplace_back();
                continue;
            }
            const PostavljenTekst& t = raspored.tekstovi[*indeks];
            const QRectF okvir = t.obris.boundingRect();
            const QPointF c = okvir.center();
            const QPointF u((c.x() - podrucje.left()) / podrucje.width(),
                            (podrucje.bottom() - c.y()) / podrucje.height());
            r.push_back(SmjestenNatpis{t.tekst.tekst, o->iz_udjela(u), okvir});
        }
    }
    return r;
}

std::vector<PostavljenTekst> Figura::raspored(double dpi) const {
    const QImage uredjaj = slika_dpi(1, 1, dpi);
    const Geometrija g{sirina_in_ * dpi, visina_in_ * dpi, dpi / 72.0, &uredjaj};
    std::vector<PostavljenTekst> r;
    for (const auto& o : ose_)
        for (PostavljenTekst& t : o->rasporedi(g).tekstovi) r.push_back(std::move(t));
    return r;
}

VrstaSlike vrsta_po_imenu(const QString& putanja) {
    if (putanja.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return VrstaSlike::svg;
    if (putanja.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return VrstaSlike::pdf;
    return VrstaSlike::png;
}

namespace {

void u_mreznom_redu(QByteArray& b, std::uint32_t v) {
    for (int pomak : {24, 16, 8, 0}) b.append(static_cast<char>((v >> pomak) & 0xff));
}

// One chunk: length, type, data and the CRC-32 of type and data.
void komad(QByteArray& png, const char (&tip)[5], const QByteArray& podaci) {
    u_mreznom_redu(png, static_cast<std::uint32_t>(podaci.size()));
    const qsizetype pocetak = png.size();
    png.append(tip, 4);
    png.append(podaci);
    u_mreznom_redu(png, static_cast<std::uint32_t>(
                            libdeflate_crc32(0, png.constData() + pocetak, png.size() - pocetak)));
}

}  // namespace

// Rows unfiltered and deflated at level 6 by libdeflate: the zones' flat
// colours compress better so than with adaptive filters, and in a fraction
// of the time that Qt's writer (libpng and zlib) takes.
QByteArray png(const QImage& slika) {
    if (slika.isNull()) throw GreskaPisanja("PNG slika nije napravljena: prazna slika.");
    const bool alfa = slika.hasAlphaChannel();
    const QImage argb = slika.convertToFormat(alfa ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const auto w = static_cast<std::size_t>(argb.width()),
               h = static_cast<std::size_t>(argb.height());
    const std::size_t kanala = alfa ? 4 : 3, red = 1 + w * kanala;
    // Each row: the filter byte (none), then the samples R, G, B (, A). The
    // buffer stays for the thread's next image: a fresh one of a 220-dpi
    // figure's size costs more in page faults than filling it.
    thread_local std::unique_ptr<unsigned char[]> redovi;
    thread_local std::size_t mjesta = 0;
    if (mjesta < red * h) {
        redovi.reset();
        mjesta = 0;
        redovi.reset(new unsigned char[red * h]);  // filled below, row by row
        mjesta = red * h;
    }
    unsigned char* const sirovo = redovi.get();
    for (std::size_t y = 0; y < h; ++y) {
        unsigned char* d = &sirovo[y * red];
        *d++ = 0;
        const auto* s = reinterpret_cast<const QRgb*>(argb.constScanLine(static_cast<int>(y)));
        if (alfa) {
            for (std::size_t x = 0; x < w; ++x, d += 4) {
                d[0] = static_cast<unsigned char>(qRed(s[x]));
                d[1] = static_cast<unsigned char>(qGreen(s[x]));
                d[2] = static_cast<unsigned char>(qBlue(s[x]));
                d[3] = static_cast<unsigned char>(qAlpha(s[x]));
            }
        } else {
            for (std::size_t x = 0; x < w; ++x, d += 3) {
                d[0] = static_cast<unsigned char>(qRed(s[x]));
                d[1] = static_cast<unsigned char>(qGreen(s[x]));
                d[2] = static_cast<unsigned char>(qBlue(s[x]));
            }
        }
    }
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> kompresor(
        libdeflate_alloc_compressor(6), libdeflate_free_compressor);
    if (!kompresor) throw GreskaPisanja("PNG slika nije napravljena: nema memorije.");
    QByteArray idat(
        static_cast<qsizetype>(libdeflate_zlib_compress_bound(kompresor.get(), red * h)),
        Qt::Uninitialized);
    idat.resize(static_cast<qsizetype>(libdeflate_zlib_compress(
        kompresor.get(), sirovo, red * h, idat.data(), static_cast<std::size_t>(idat.size()))));

    QByteArray ihdr;
    u_mreznom_redu(ihdr, static_cast<std::uint32_t>(w));
    u_mreznom_redu(ihdr, static_cast<std::uint32_t>(h));
    ihdr.append(8);             // bits per sample
    ihdr.append(alfa ? 6 : 2);  // RGBA or RGB
    ihdr.append(3, '\0');       // deflate, adaptive filtering, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(idat.size() + 128);
    komad(png, "IHDR", ihdr);
    if (slika.dotsPerMeterX() > 0 && slika.dotsPerMeterY() > 0) {
        QByteArray phys;
        u_mreznom_redu(phys, static_cast<std::uint32_t>(slika.dotsPerMeterX()));
        u_mreznom_redu(phys, static_cast<std::uint32_t>(slika.dotsPerMeterY()));
        phys.append(1);  // per metre
        komad(png, "pHYs", phys);
    }
    komad(png, "IDAT", idat);
    komad(png, "IEND", {});
    return png;
}

QByteArray Figura::bajtovi(VrstaSlike vrsta, double dpi) const {
    QByteArray bajtovi;
    QBuffer b(&bajtovi);
    b.open(QIODevice::WriteOnly);
    switch (vrsta) {
    case VrstaSlike::png: return png(slika(dpi));
    case VrstaSlike::svg: {
        // In pixels of the figure's own resolution; width and height in mm.
        QSvgGenerator svg;
        svg.setOutputDevice(&b);
        svg.setResolution(static_cast<int>(std::lround(dpi_)));
        const QSize velicina(static_cast<int>(std::lround(sirina_in_ * dpi_)),
                             static_cast<int>(std::lround(visina_in_ * dpi_)));
        svg.setSize(velicina);
        svg.setViewBox(QRect(QPoint(0, 0), velicina));
        svg.setTitle(naslov_.toHtmlEscaped());
        svg.setDescription(QStringLiteral("Ovranik"));
        QPainter p(&svg);
        p.fillRect(QRectF(0, 0, velicina.width(), velicina.height()), pozadina_);
        nacrtaj(p, dpi_);
        break;
    }
    case VrstaSlike::pdf: {
        QPdfWriter pdf(&b);
        pdf.setPageSize(QPageSize(QSizeF(sirina_in_, visina_in_), QPageSize::Inch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(PDF_DPI);
        pdf.setCreator(QStringLiteral("Ovranik"));
        pdf.setTitle(naslov_);
        QPainter p(&pdf);
        p.fillRect(QRectF(0, 0, sirina_in_ * PDF_DPI, visina_in_ * PDF_DPI), pozadina_);
        nacrtaj(p, PDF_DPI);
        break;
    }
    }
    return bajtovi;
}

void Figura::sacuvaj(const QString& putanja, VrstaSlike vrsta, double dpi) const {
    sacuvaj_bajtove(bajtovi(vrsta, dpi), putanja);
}

void sacuvaj_bajtove(const QByteArray& bajtovi, const QString& putanja) {
    ped::zapis::sacuvaj(
        QFile::encodeName(putanja).toStdString(),
        std::string_view(bajtovi.constData(), static_cast<std::size_t>(bajtovi.size())));
}

}  // namespace ped::charts
