/*
 * Draws the diagram of one conformity table, pressure against volume or DN, with its zones,
 * characteristic lines and working points. nacrtaj_dijagram clears the figure, adds a single pair
 * of axes and fills it; the layer numbers, not the order of adding, say what lies over what. Named
 * points go on afterwards, onto the first axes of a figure already drawn, since drawing the
 * diagram again would clear them. figura_ekrana and figura_stampe run both steps in that order for
 * the screen and for print, and the saving functions build on them.
 */
#include "ped_charts/dijagram.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ped_charts/mreza.hpp"
#include "ped_charts/zone.hpp"
#include "ped_logic/citat.hpp"
#include "qtekst/qtekst.hpp"

namespace ped::charts {

//                         pozadina   panel      mreza      mreza_manja tekst      tekst_slab okvir
const Tema TEMA{QColor("#ffffff"), QColor("#ffffff"), QColor("#d6d6d6"), QColor("#ececec"),
                QColor("#1b1b1b"), QColor("#5d5d5d"), QColor("#b0b0b0")};
// The colours stand in the same order as in TEMA; nacrtaj_dijagram picks this set when za_stampu
// is true.
const Tema TEMA_STAMPA{QColor("#ffffff"), QColor("#ffffff"), QColor("#c9cede"), QColor("#e6e9f2"),
                       QColor("#1a1e2c"), QColor("#5c6480"), QColor("#8b93ac")};

const std::string_view NAZIV_VAN_PED = "Izvan PED-a (PS ≤ 0,5 bar)";

// The order is that of the zone indices: the legend picks a name by index, so it must agree with
// REDOSLIJED_KATEGORIJA and BOJE_KATEGORIJA.
const std::array<std::string_view, 5> NAZIVI_ZONA{"DIP (član 4.3)", "Kategorija I", "Kategorija II",
                                                  "Kategorija III", "Kategorija IV"};

namespace {

// Kept outside the themes, so the 0.5 bar line and its label have the same red on screen and in
// print.
const QColor CRVENA_OPSEGA("#b3243d");

// Layers, lowest first.
constexpr double SLOJ_ZONA = 1, SLOJ_GRANICA = 2, SLOJ_MREZE = 3, SLOJ_LINIJA = 6, SLOJ_OZNAKA = 7,
                 SLOJ_VODILICA = 8, SLOJ_MARKERA = 10, SLOJ_TACKE = 11, SLOJ_NATPISA = 12;

// Dash patterns of dashed and dotted lines, in line widths.
constexpr double CRTICA = 3.7, CRTICA_RAZMAK = 1.6, TACKA = 1.0, TACKA_RAZMAK = 1.65;

// Turns a pattern given in line widths into points: a 1.3 pt line with 3.7 on and 1.6 off gets
// dashes of 4.81 pt and gaps of 2.08 pt.
std::vector<double> uzorak(double sirina_pt, double puno, double prazno) {
    return {puno * sirina_pt, prazno * sirina_pt};
}

// The common look of the labels on characteristic lines; callers add rotation and alignment where
// they need them.
Tekst oznaka(QString tekst, QPointF tacka, QColor boja) {
    Tekst t;
    t.tekst = std::move(tekst);
    t.tacka = tacka;
    t.velicina_pt = 7.2;
    t.boja = boja;
    t.sloj = SLOJ_OZNAKA;
    return t;
}

Linija tackasta(QPointF a, QPointF b, QColor boja) {
    Linija l;
    l.tacke = {a, b};
    l.boja = boja;
    l.sirina_pt = 0.7;
    // The pattern is scaled by the same 0.7 as the line's width, so the two change together.
    l.crtice_pt = uzorak(0.7, TACKA, TACKA_RAZMAK);
    l.providnost = 0.75;
    l.sloj = SLOJ_LINIJA;
    return l;
}

// A line of constant product PS · dimension = k, with x the dimension at which its label would
// best stand. For {200, 120} that is the point at PS = 200 / 120 = 1.67.
struct Dijagonala {
    int k;
    double x;
};
// A horizontal or vertical line at the value v, in bar on the PS axis, or in litres or DN on the
// other. The text is read as UTF-8.
struct Prava {
    double v;
    const char* tekst;
};
struct Granice {
    std::vector<Dijagonala> dijagonale;
    std::vector<Prava> horizontale, vertikale;
};

// The characteristic lines of each table, in drawing order.
const std::array<Granice, 9> GRANICE_TABELA{{
    {{{25, 8}, {50, 30}, {200, 120}, {1000, 700}},
     {{200, "PS = 200"}, {1000, "PS = 1000"}},
     {{1, "V = 1 l"}}},
    {{{50, 15}, {200, 60}, {1000, 300}, {3000, 1500}},
     {{1000, "PS = 1000"}, {3000, "PS = 3000"}, {4, "PS = 4"}},
     {{1, "V = 1 l"}}},
    {{{200, 200}}, {{10, "PS = 10"}, {500, "PS = 500"}}, {{1, "V = 1 l"}}},
    {{{10000, 3000}},
     {{10, "PS = 10"}, {500, "PS = 500"}, {1000, "PS = 1000"}},
     {{10, "V = 10 l"}}},
    {{{50, 40}, {200, 120}, {3000, 900}},
     {{32, "PS = 32"}},
     {{2, "V = 2 l"}, {1000, "V = 1000 l"}}},
    {{{1000, 60}, {3500, 200}}, {}, {{25, "DN = 25"}, {100, "DN = 100"}, {350, "DN = 350"}}},
    {{{1000, 60}, {3500, 160}, {5000, 400}},
     {},
     {{32, "DN = 32"}, {100, "DN = 100"}, {250, "DN = 250"}}},
    {{{2000, 150}}, {{10, "PS = 10"}, {500, "PS = 500"}}, {{25, "DN = 25"}}},
    {{{5000, 400}}, {{10, "PS = 10"}, {500, "PS = 500"}}, {{200, "DN = 200"}}},
}};

// How far along its diagonal a label reaches, in decades of the dimension:
// some 40 points of text on a plane of five decades.
constexpr double DUZINA_OZNAKE_DEKADA = 0.3;

}  // namespace

namespace detail {

// Tells whether the category changes across the diagonal at x, by asking the table 0.05 % below
// and above it. For k = 200 and x = 120 the line is at 1.6667 bar and the probes at 1.6658 and
// 1.6675. Equal answers mean that the diagonal runs inside one zone there and is no border.
bool granica_na_dijagonali(int t, double k, double x) {
    const double y = k / x;
    constexpr double MALO = 1.0005;
    return kategorija_po_tabeli(t, y / MALO, x * 1.0) != kategorija_po_tabeli(t, y * MALO, x * 1.0);
}

std::optional<double> mjesto_oznake_dijagonale(int t, double k, double x, double xmin, double xmax,
                                               double ymin, double ymax) {
    // Both the dimension and the pressure that the diagonal has there must lie strictly inside the
    // axes; a point on an edge counts as outside.
    auto u_ravni = [&](double v) { return xmin < v && v < xmax && ymin < k / v && k / v < ymax; };
    // A preferred place off the plane ends the matter without a search.
    if (!u_ravni(x)) return std::nullopt;
    // The label covers the diagonal from x to about x * 10^DUZINA: it stays
    // where the diagonal is a border along all of that, else moves along it
    // to the nearest place that is, else is left out.
    const double duzina = std::pow(10.0, DUZINA_OZNAKE_DEKADA);
    auto na_granici = [&](double v) {
        // An end beyond the right edge is tested just inside it, so running over that edge does
        // not alone rule a place out.
        if (!u_ravni(v) || !u_ravni(std::min(v * duzina, xmax / 1.0001))) return false;
        // Nine samples, each about 1.09 times the one before, cover the label from start to end; a
        // single one off the border rejects the place.
        for (int i = 0; i <= 8; ++i)
            if (!granica_na_dijagonali(t, k, v * std::pow(duzina, i / 8.0))) return false;
        return true;
    };
    if (na_granici(x)) return x;
    constexpr int KORAKA = 120;
    // 120 equal factors span the whole axis: over five decades one step is about 1.10.
    const double korak = std::pow(xmax / xmin, 1.0 / KORAKA);
    // Each round tries one step down and then one step up, so the nearest place wins and the lower
    // one at equal distance. Steps that leave the plane are turned down by na_granici.
    for (int i = 1; i <= KORAKA; ++i)
        for (double v : {x / std::pow(korak, i), x * std::pow(korak, i)})
            if (na_granici(v)) return v;
    return std::nullopt;
}

}  // namespace detail

// The index is not checked and must be that of a category, as indeks or prisutni_indeksi gives it.
QColor boja_zone(int indeks) {
    return QColor(q(BOJE_KATEGORIJA[static_cast<std::size_t>(indeks)]));
}

// Writes an axis value without needless decimals and with a decimal comma: 0.1 becomes "0,1", and
// values from 1 up are rounded to whole numbers. Zero and negative values give an empty text.
QString _oznaka_ose(double v) {
    if (v <= 0) return {};
    if (v >= 1) return QString::number(static_cast<long long>(std::nearbyint(v)));
    char buf[64];
    // std::to_chars ignores the locale, so the separator is certain to be a dot, which the last
    // replacement relies on.
    const auto [kraj, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 10);
    QString s = QString::fromLatin1(buf, ec == std::errc{} ? kraj - buf : 0);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    // A point is left bare when all decimals were zeros: a value just under 1 can print as
    // "1.0000000000", then "1.", and ends as "1". The loop above stops at the dot, so it never
    // eats zeros of the whole part.
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

// The axes must already have their limits, because the places of the lines and labels are worked
// out from them. A table outside 1 to 9 draws nothing.
void _oznaci_granice(Osa& ax, int t, QColor boja) {
    if (t < 1 || t > 9) return;
    const Granice& g = GRANICE_TABELA[static_cast<std::size_t>(t - 1)];
    const double xmin = ax.xmin(), xmax = ax.xmax(), ymin = ax.ymin(), ymax = ax.ymax();
    // Tables 1 to 5 are drawn over volume, 6 to 9 over DN.
    const QString proizvod = t <= 5 ? QStringLiteral("PS·V = ") : QStringLiteral("PS·DN = ");

    // Diagonals: a label just above the line, along it at its drawn angle,
    // where the diagonal is a drawn border.
    for (const Dijagonala& d : g.dijagonale) {
        const std::optional<double> x =
            detail::mjesto_oznake_dijagonale(t, d.k, d.x, xmin, xmax, ymin, ymax);
        // No stretch of the diagonal is a border long enough for the label, so it is left out
        // rather than put on a line that is not drawn.
        if (!x) continue;
        // A factor, not a fixed distance, keeps the same gap above the line anywhere on a
        // logarithmic axis: for k = 200 at x = 120 the label stands at 1.87 bar instead of 1.67.
        Tekst l = oznaka(proizvod + QString::number(d.k), {*x, 1.12 * d.k / *x}, boja);
        // A constant product is a straight line of slope -1 on two logarithmic axes, whatever k
        // is.
        l.nagib = -1;
        l.rotacija = Rotacija::oko_sidra;
        ax.dodaj(std::move(l));
    }
    for (const Prava& h : g.horizontale) {
        // A line that falls on the edge of the plane or beyond is skipped together with its label.
        if (!(ymin < h.v && h.v < ymax)) continue;
        ax.dodaj(tackasta({xmin, h.v}, {xmax, h.v}, boja));
        ax.dodaj(oznaka(QString::fromUtf8(h.tekst), {1.35 * xmin, 1.1 * h.v}, boja));
    }
    for (const Prava& v : g.vertikale) {
        if (!(xmin < v.v && v.v < xmax)) continue;
        ax.dodaj(tackasta({v.v, ymin}, {v.v, ymax}, boja));
        // The label stands just right of its line and is turned to read along it; its height
        // depends on ymax alone, so the vertical labels of a table line up.
        Tekst l = oznaka(QString::fromUtf8(v.tekst), {1.09 * v.v, 0.3 * ymax}, boja);
        l.ugao = 90;
        l.va = Vert::vrh;
        ax.dodaj(std::move(l));
    }
}

namespace {

// Places the working point's label tries: the four corners 13 points off
// the point, the side given by the point's place first, then beside and
// above or below it; then places farther off, nearest first, joined to it
// by a leader line.
std::vector<MjestoTeksta> mjesta_natpisa(double sx, double sy) {
    std::vector<MjestoTeksta> r;
    // The text is anchored by the side that faces the point, so it grows away from it: an offset
    // to the right anchors its left edge, one upwards its bottom edge.
    auto ha = [](double dx) {
        return dx > 0 ? Horiz::lijevo : dx < 0 ? Horiz::desno : Horiz::centar;
    };
    auto va = [](double dy) { return dy > 0 ? Vert::dno : dy < 0 ? Vert::vrh : Vert::centar; };
    auto dodaj = [&](QPointF pomak, bool vodilica) {
        r.push_back({pomak, ha(pomak.x()), va(pomak.y()), vodilica});
    };
    // sx and sy are 1 or -1, so multiplying by them puts the preferred side first in the list.
    const QPointF blizu[] = {{sx, sy}, {-sx, sy}, {sx, -sy}, {-sx, -sy},
                             {sx, 0},  {-sx, 0},  {0, sy},   {0, -sy}};
    for (const QPointF smjer : blizu) dodaj(smjer * 13, false);
    std::vector<QPointF> dalje;
    constexpr int KORAKA = 8;
    constexpr double KORAK_PT = 20;
    // A grid of 20 pt steps reaching 160 pt each way. The inner 3 by 3 places are left out, being
    // too near for a leader line, so the closest is 40 pt away.
    for (int i = -KORAKA; i <= KORAKA; ++i)
        for (int j = -KORAKA; j <= KORAKA; ++j)
            if (std::max(std::abs(i), std::abs(j)) >= 2)
                dalje.emplace_back(sx * i * KORAK_PT, sy * j * KORAK_PT);
    // Many grid places are equally far; a stable sort keeps them in grid order, so the same
    // diagram always offers its places in the same order.
    std::stable_sort(dalje.begin(), dalje.end(), [](QPointF a, QPointF b) {
        return std::hypot(a.x(), a.y()) < std::hypot(b.x(), b.y());
    });
    for (const QPointF pomak : dalje) dodaj(pomak, true);
    return r;
}

}  // namespace

// Gives an empty text without a category. The exception is named only when the category differs
// from what the table alone gives at this point, that is, when it really moved the result.
QString tekst_kategorije_tacke(int broj_tabele, double ps, double dim,
                               std::optional<Kategorija> kategorija, const QString& izuzetak) {
    if (!kategorija) return {};
    // A SEP point at PS of at most 0,5 bar lies outside the directive (Article 1(1)).
    if (kategorija == KAT_SEP && ps <= PS_GRANICA_PED) return q(VAN_OPSEGA_NAZIV);
    QString t = q(tekst_kategorije(*kategorija));
    if (!izuzetak.isEmpty() && kategorija_po_tabeli(broj_tabele, ps, dim) != *kategorija)
        t += QStringLiteral(" — izuzetak: ") + izuzetak;
    return t;
}

// With no category given, the pressure alone decides first; tekst_kategorije_tacke, by contrast,
// keeps a given category other than SEP even at or below the limit.
QString zona_na_tacki(int broj_tabele, double ps, double dim) {
    if (ps <= PS_GRANICA_PED) return q(VAN_OPSEGA_NAZIV);
    return q(tekst_kategorije(kategorija_po_tabeli(broj_tabele, ps, dim)));
}

// Gives the short name of the first exception it recognises, in the result's order, and an empty
// text when there is none. A result without a table or without a category before the exception has
// nothing to name.
QString izuzetak_rezultata(const Rezultat& r) {
    if (!r.broj_tabele || !r.kategorija_prije_izuzetka) return {};
    // The exceptions of the notes to tables 1 and 6, 2, and 7, as the
    // classification names them.
    static const std::pair<std::string_view, const char*> KRATKO[] = {
        {"Nestabilni gasovi", "nestabilni gas"},
        {"Prenosni aparati", "prenosni aparat / boca za disajni aparat"},
        {"Temperatura fluida > 350", "fluid iznad 350 °C"},
    };
    for (const std::string& i : r.primijenjeni_izuzeci)
        for (const auto& [pocetak, kratko] : KRATKO)
            if (std::string_view(i).substr(0, pocetak.size()) == pocetak)
                return QString::fromUtf8(kratko);
    return {};
}

// Draws one point with its guide lines and label. A point off the plane is pinned to the nearest
// edge, while its label still gives the true values and says that it is out of range.
void _ucrtaj_tacku(Osa& ax, double ps, double dim, int broj_tabele,
                   std::optional<Kategorija> kategorija, double xmin, double xmax, double ymin,
                   double ymax, bool za_stampu, const QString& izuzetak, const QString& naziv) {
    const bool van_opsega = !(xmin <= dim && dim <= xmax && ymin <= ps && ps <= ymax);
    const QPointF t(std::clamp(dim, xmin, xmax), std::clamp(ps, ymin, ymax));
    // An absent category never equals KAT_SEP, so an unclassified point is not taken for one
    // outside the directive.
    const bool van_ped = kategorija == KAT_SEP && ps <= PS_GRANICA_PED;
    const QColor boja = van_ped      ? QColor(q(VAN_OPSEGA_BOJA))
                        : kategorija ? boja_zone(indeks(*kategorija))
                                     : QColor("#ffffff");
    // An unclassified point is white, and a white frame would vanish on the white label, so the
    // frame gets a grey of its own.
    const QColor rub = kategorija ? boja : QColor("#8b93ac");

    Linija vodilica;
    vodilica.boja = QColor(za_stampu ? "#2f4bb0" : "#005fb8");
    vodilica.sirina_pt = 0.9;
    vodilica.crtice_pt = {4, 3};
    vodilica.providnost = 0.85;
    vodilica.sloj = SLOJ_VODILICA;
    // The same line object serves twice, from the left edge to the point and then from the bottom
    // edge, so it is not moved on the first use.
    vodilica.tacke = {{xmin, t.y()}, t};
    ax.dodaj(vodilica);
    vodilica.tacke = {{t.x(), ymin}, t};
    ax.dodaj(vodilica);

    // The white disc with its dark ring lies one layer below the coloured dot, which would
    // otherwise merge with a zone of its own colour.
    ax.dodaj(Marker{t, 10, QColor("#ffffff"), QColor("#1b1b1b"), 1.6, SLOJ_MARKERA});
    ax.dodaj(Marker{t, 4.5, boja, std::nullopt, 0, SLOJ_TACKE});

    QString tekst = naziv.isEmpty() ? QString() : naziv + QLatin1Char('\n');
    tekst += QStringLiteral("PS = ") + q(fmt(ps)) + QStringLiteral(" bar\n");
    // The unit belongs to the second branch only: a volume is followed by "l", a DN by nothing.
    tekst += broj_tabele >= 6 ? QStringLiteral("DN = ") + q(fmt(dim))
                              : QStringLiteral("V = ") + q(fmt(dim)) + QStringLiteral(" l");
    if (kategorija)
        tekst += QStringLiteral("\n→ ") +
                 tekst_kategorije_tacke(broj_tabele, ps, dim, kategorija, izuzetak);
    if (van_opsega) tekst += QStringLiteral("\n(van opsega dijagrama)");

    // Away from the right and top edges the label swings to the other side;
    // where that covers another text it tries its other places.
    const double ux = udio(t.x(), xmin, xmax), uy = udio(t.y(), ymin, ymax);
    const double sx = ux > 0.62 ? -1 : 1, sy = uy > 0.8 ? -1 : 1;
    Tekst natpis;
    natpis.tekst = tekst;
    natpis.tacka = t;
    natpis.velicina_pt = 8.2;
    natpis.podebljan = true;
    natpis.boja = QColor("#1b1b1b");
    // Alignment and offset repeat the first entry of mjesta_natpisa, so a change to one has to be
    // made in the other.
    natpis.ha = sx < 0 ? Horiz::desno : Horiz::lijevo;
    natpis.va = sy < 0 ? Vert::vrh : Vert::dno;
    natpis.pomak_pt = {13.0 * sx, 13.0 * sy};
    natpis.mjesta = mjesta_natpisa(sx, sy);
    natpis.okvir = Okvir{QColor("#ffffff"), rub, 1.4, 0.45, 0.96, true};
    natpis.sloj = SLOJ_NATPISA;
    ax.dodaj(std::move(natpis));
}

// The name of a point, the addition to the title and the exception's text pass through here before
// they are drawn. The length is handed over explicitly instead of being sought by a terminating
// zero.
QString bez_kontrolnih(const QString& tekst) {
    const std::string cist = za_dokument(tekst.toStdString());
    return QString::fromUtf8(cist.data(), static_cast<qsizetype>(cist.size()))
        .replace(QLatin1Char('\t'), QLatin1Char(' '));
}

namespace {

// The band PS <= 0,5 bar lies outside the directive (Article 1(1)): a
// neutral tint with a hatch over it instead of the SEP zone's colour.
QColor boja_van_ped(const Tema& tema) {
    // The tint is mixed into an opaque colour, 18 % grey and 82 % panel: a channel of 100 over
    // white gives 227. Being opaque, it hides the zone below, and the legend can show the very
    // same colour.
    const QColor siva(q(VAN_OPSEGA_BOJA)), pod = tema.panel;
    auto kanal = [](int a, int b) { return static_cast<int>(std::lround(0.18 * a + 0.82 * b)); };
    return QColor(kanal(siva.red(), pod.red()), kanal(siva.green(), pod.green()),
                  kanal(siva.blue(), pod.blue()));
}

// The band and its legend entry both take the hatch from here, so they cannot drift apart.
Srafura srafura_van_ped() { return Srafura{QColor(q(VAN_OPSEGA_BOJA)), 3.5, 0.6}; }

void pojas_van_ped(Osa& ax, const Tema& tema, const Opseg& o) {
    const double vrh = udio(PS_GRANICA_PED, o.ymin, o.ymax);
    // A plane that starts at or above the limit has no such band.
    if (vrh <= 0) return;
    Oblik pojas;
    // The rectangle is in shares of the axes, from 0 to 1, not in bar or litres.
    pojas.put.addRect(QRectF(0, 0, 1, vrh));
    pojas.popuna = boja_van_ped(tema);
    pojas.srafura = srafura_van_ped();
    // Half a layer up puts the band over the zones but still under their borders.
    pojas.sloj = SLOJ_ZONA + 0.5;
    ax.dodaj(std::move(pojas));
}

// The colour a zone shows over the panel, and the badges' text colour on it.
QColor boja_natpisa_zone(int k, const Tema& tema) {
    // The zone is drawn half-transparent, so the text must contrast with the mixture and not with
    // the pure colour. The mixing uses the same PROVIDNOST_ZONA as the drawing.
    const QColor c = boja_zone(k), pod = tema.panel;
    auto kanal = [](int a, int b) {
        return static_cast<int>(std::lround(PROVIDNOST_ZONA * a + (1 - PROVIDNOST_ZONA) * b));
    };
    const QColor vidljiva(kanal(c.red(), pod.red()), kanal(c.green(), pod.green()),
                          kanal(c.blue(), pod.blue()));
    return QColor(q(tekst_na_boji(vidljiva.name().toStdString())));
}

// Each separate piece of each zone gets its category's name; the SEP zone
// only above the band outside the directive.
void nazovi_zone(Osa& ax, const ZoneTabele& zone, const std::vector<int>& prisutni,
                 const QTransform& indeks_u_osu, double n1, const Opseg& o, const Tema& tema) {
    // The zones are traced in grid indices, so the band's share of the height is scaled to them:
    // with n1 = 200, a share of 0.1 ends at index 20.
    const double vrh_pojasa = std::max(0.0, udio(PS_GRANICA_PED, o.ymin, o.ymax)) * n1;
    for (int k : prisutni) {
        // A copy, because the traced zones are cached and shared between drawings.
        QPainterPath zona = zone.komadi[static_cast<std::size_t>(k)];
        if (vrh_pojasa > 0) {
            QPainterPath pojas;
            // The rectangle ends exactly at the band's top but overshoots the other three sides by
            // 1, so that no thin strip is left along the edges to receive a label.
            pojas.addRect(QRectF(-1, -1, n1 + 2, vrh_pojasa + 1));
            zona = zona.subtracted(pojas);
        }
        for (const QPolygonF& dio : zona.toSubpathPolygons()) {
            NatpisUPodrucju n;
            n.podrucje.addPolygon(dio);
            n.u_osu = indeks_u_osu;
            n.tekst.tekst =
                q(oznaka_kategorije(REDOSLIJED_KATEGORIJA[static_cast<std::size_t>(k)]));
            n.tekst.velicina_pt = VELICINA_OZNAKE_ZONE_PT;
            n.tekst.podebljan = true;
            n.tekst.boja = boja_natpisa_zone(k, tema);
            n.tekst.sloj = SLOJ_OZNAKA;
            ax.dodaj(std::move(n));
        }
    }
}

}  // namespace

void nacrtaj_dijagram(Figura& fig, int broj_tabele, std::optional<double> ps,
                      std::optional<double> dim, std::optional<Kategorija> kategorija,
                      const QString& naslov_dodatak, bool za_stampu, bool oznake_zona,
                      const QString& izuzetak) {
    const Tema& tema = za_stampu ? TEMA_STAMPA : TEMA;
    const Opseg& o = opseg_osa(broj_tabele);  // an unknown table leaves the figure as it was
    fig.ocisti(tema.pozadina);
    // The wide margin at the bottom holds the axis name and the legend.
    Osa& ax = fig.dodaj_osu(0.11, 0.19, 0.97, 0.9);
    ax.pozadina(tema.panel);

    const MrezaKategorija& mreza = mreza_kesirana(broj_tabele);
    const ZoneTabele& zone = zone_kesirane(broj_tabele);

    // Zones and their borders, traced in grid-index space.
    const double n1 = mreza.n() - 1;
    const QTransform indeks_u_osu = QTransform::fromScale(1 / n1, 1 / n1);
    // Fills, badges and legend all go by this list, so a category the table lacks appears in none
    // of them.
    const std::vector<int> prisutni = mreza.prisutni_indeksi();
    for (int k : prisutni) {
        Oblik zona;
        zona.put = zone.popune[static_cast<std::size_t>(k)];
        zona.u_osu = indeks_u_osu;
        zona.popuna = boja_zone(k);
        zona.providnost = PROVIDNOST_ZONA;
        zona.sloj = SLOJ_ZONA;
        ax.dodaj(std::move(zona));
    }
    pojas_van_ped(ax, tema, o);
    Oblik granice;
    granice.put = zone.granice;
    granice.u_osu = indeks_u_osu;
    granice.linija = tema.okvir;
    granice.sirina_pt = 1.1;
    granice.sloj = SLOJ_GRANICA;
    ax.dodaj(std::move(granice));

    // The limits have to be set before _oznaci_granice reads them back below.
    ax.granice(o.xmin, o.xmax, o.ymin, o.ymax);
    ax.mreza({tema.mreza, 0.7, 0.9}, {tema.mreza_manja, 0.4, 0.7}, SLOJ_MREZE);
    ax.naziv_x(broj_tabele >= 6 ? QStringLiteral("DN  (nazivni prečnik)")
                                : QStringLiteral("V  (zapremina, l)"),
               10, tema.tekst, 8);
    ax.naziv_y(QStringLiteral("PS  (najveći dozvoljeni pritisak, bar)"), 10, tema.tekst, 8);
    ax.podjele(tema.tekst_slab, 8.5, _oznaka_ose);
    ax.okvir(tema.okvir, 1.0);

    // Article 1(1): up to 0.5 bar the directive does not apply.
    Linija opseg;
    // The band ends at PS_GRANICA_PED while the line has its value written out; the two have to
    // stay equal to meet.
    opseg.tacke = {{o.xmin, 0.5}, {o.xmax, 0.5}};
    opseg.boja = CRVENA_OPSEGA;
    opseg.sirina_pt = 1.3;
    opseg.crtice_pt = uzorak(1.3, CRTICA, CRTICA_RAZMAK);
    opseg.sloj = SLOJ_LINIJA;
    ax.dodaj(std::move(opseg));
    Tekst natpis_opsega;
    natpis_opsega.tekst = QStringLiteral("PS = 0,5 bar  ·  član 1(1) — izvan PED-a");
    // Anchored by its top at 0.45 bar, the text hangs just below the line, inside the band.
    natpis_opsega.tacka = {1.3 * o.xmin, 0.45};
    natpis_opsega.va = Vert::vrh;
    natpis_opsega.boja = CRVENA_OPSEGA;
    natpis_opsega.velicina_pt = 7.5;
    natpis_opsega.sloj = SLOJ_OZNAKA;
    ax.dodaj(std::move(natpis_opsega));

    _oznaci_granice(ax, broj_tabele, tema.tekst_slab);

    // A logarithmic axis has no place for zero or a negative value, so such a pair draws the
    // diagram without a point.
    if (ps && dim && *ps > 0 && *dim > 0)
        _ucrtaj_tacku(ax, *ps, *dim, broj_tabele, kategorija, o.xmin, o.xmax, o.ymin, o.ymax,
                      za_stampu, bez_kontrolnih(izuzetak));

    if (oznake_zona) nazovi_zone(ax, zone, prisutni, indeks_u_osu, n1, o, tema);

    ax.naslov(q(naziv_tabele(broj_tabele)), 10.5, true, tema.tekst, 4);
    // The figure's title is kept to one line, so line breaks in the addition become spaces; the
    // subtitle below takes the addition without that replacement.
    fig.postavi_naslov(q(naziv_tabele(broj_tabele)) + QStringLiteral(" — ") +
                       q(clan_tabele(broj_tabele)) +
                       bez_kontrolnih(naslov_dodatak).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    ax.podnaslov(q(clan_tabele(broj_tabele)) + bez_kontrolnih(naslov_dodatak), 8, tema.tekst_slab);

    Legenda legenda;
    for (int k : prisutni)
        legenda.stavke.push_back(
            {boja_zone(k), q(NAZIVI_ZONA[static_cast<std::size_t>(k)]), std::nullopt});
    legenda.stavke.push_back({boja_van_ped(tema), q(NAZIV_VAN_PED), srafura_van_ped()});
    legenda.sidro = {0.5, -0.13};
    // As many columns as entries, so the legend is a single row however many zones the table has.
    legenda.kolone = static_cast<int>(legenda.stavke.size());
    legenda.velicina_pt = 8.5;
    legenda.boja_teksta = tema.tekst;
    ax.dodaj(std::move(legenda));
}

// Needs a figure that nacrtaj_dijagram has already drawn for the same table, since it takes over
// the axes found there. No points, no axes or an unknown table leave the figure untouched. Each
// category is read from the table itself, so no exception is named.
void ucrtaj_imenovane_tacke(Figura& fig, int broj_tabele, const std::vector<ImenovanaTacka>& tacke,
                            bool za_stampu) {
    if (tacke.empty() || fig.ose().empty() || !je_tabela(broj_tabele)) return;
    Osa& ax = *fig.ose().front();
    const Opseg& o = opseg_osa(broj_tabele);
    for (const ImenovanaTacka& t : tacke)
        _ucrtaj_tacku(ax, t.ps, t.dim, broj_tabele, kategorija_po_tabeli(broj_tabele, t.ps, t.dim),
                      o.xmin, o.xmax, o.ymin, o.ymax, za_stampu, {}, bez_kontrolnih(t.naziv));
}

Figura figura_ekrana(const Crtez& c) {
    Figura fig(EKRAN_SIRINA_IN, EKRAN_VISINA_IN, EKRAN_DPI);
    nacrtaj_dijagram(fig, c.broj_tabele, c.ps, c.dim, c.kategorija, c.naslov_dodatak, false,
                     c.oznake_zona, c.izuzetak);
    ucrtaj_imenovane_tacke(fig, c.broj_tabele, c.tacke, false);
    return fig;
}

// The print counterpart of figura_ekrana, with its own size and theme; the resolution comes from
// the caller instead of being fixed.
Figura figura_stampe(const Crtez& c, double dpi) {
    Figura fig(STAMPA_SIRINA_IN, STAMPA_VISINA_IN, dpi);
    nacrtaj_dijagram(fig, c.broj_tabele, c.ps, c.dim, c.kategorija, c.naslov_dodatak, true,
                     c.oznake_zona, c.izuzetak);
    ucrtaj_imenovane_tacke(fig, c.broj_tabele, c.tacke, true);
    return fig;
}

// Replaces whatever the figure showed with one centred message. The axes get no data limits here,
// so the text is placed in shares of the axes, with 0.5, 0.5 as the middle.
void nacrtaj_poruku(Figura& fig, const QString& poruka) {
    fig.ocisti(TEMA.pozadina);
    Osa& ax = fig.dodaj_osu(0, 0, 1, 1);
    ax.pozadina(TEMA.pozadina);
    ax.sakrij_ose();
    Tekst t;
    t.tekst = poruka;
    t.tacka = {0.5, 0.5};
    t.sistem = Sistem::osa;
    t.ha = Horiz::centar;
    t.va = Vert::centar;
    t.boja = TEMA.tekst_slab;
    t.velicina_pt = 11;
    ax.dodaj(std::move(t));
}

// The figure is laid out at the screen's resolution and only the saving uses dpi, whereas
// sacuvaj_stampu uses dpi for both.
void sacuvaj_ekran(const Crtez& c, const QString& putanja, double dpi, VrstaSlike vrsta) {
    figura_ekrana(c).sacuvaj(putanja, vrsta, dpi);
}

void sacuvaj_stampu(const Crtez& c, const QString& putanja, double dpi, VrstaSlike vrsta) {
    figura_stampe(c, dpi).sacuvaj(putanja, vrsta, dpi);
}

}  // namespace ped::charts
