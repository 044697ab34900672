#include "ped_charts/dijagram.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ped_charts/mreza.hpp"
#include "ped_charts/zone.hpp"
#include "qtekst/qtekst.hpp"

namespace ped::charts {

//                         pozadina   panel      mreza      mreza_manja tekst      tekst_slab okvir
const Tema TEMA{QColor("#ffffff"), QColor("#ffffff"), QColor("#d6d6d6"), QColor("#ececec"),
                QColor("#1b1b1b"), QColor("#5d5d5d"), QColor("#b0b0b0")};
const Tema TEMA_STAMPA{QColor("#ffffff"), QColor("#ffffff"), QColor("#c9cede"), QColor("#e6e9f2"),
                       QColor("#1a1e2c"), QColor("#5c6480"), QColor("#8b93ac")};

const std::array<std::string_view, 5> NAZIVI_ZONA{"DIP (član 4.3)", "Kategorija I", "Kategorija II",
                                                  "Kategorija III", "Kategorija IV"};

namespace {

const QColor CRVENA_OPSEGA("#b3243d");

// Layers, lowest first.
constexpr double SLOJ_ZONA = 1, SLOJ_GRANICA = 2, SLOJ_MREZE = 3, SLOJ_LINIJA = 6, SLOJ_OZNAKA = 7,
                 SLOJ_VODILICA = 8, SLOJ_MARKERA = 10, SLOJ_TACKE = 11, SLOJ_NATPISA = 12;

// Dash patterns of dashed and dotted lines, in line widths.
constexpr double CRTICA = 3.7, CRTICA_RAZMAK = 1.6, TACKA = 1.0, TACKA_RAZMAK = 1.65;

std::vector<double> uzorak(double sirina_pt, double puno, double prazno) {
    return {puno * sirina_pt, prazno * sirina_pt};
}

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
    l.crtice_pt = uzorak(0.7, TACKA, TACKA_RAZMAK);
    l.providnost = 0.75;
    l.sloj = SLOJ_LINIJA;
    return l;
}

struct Dijagonala {
    int k;
    double x;
};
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

}  // namespace

QColor boja_zone(int indeks) {
    return QColor(q(BOJE_KATEGORIJA[static_cast<std::size_t>(indeks)]));
}

QString _oznaka_ose(double v) {
    if (v <= 0) return {};
    if (v >= 1) return QString::number(static_cast<long long>(std::nearbyint(v)));
    char buf[64];
    const auto [kraj, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 10);
    QString s = QString::fromLatin1(buf, ec == std::errc{} ? kraj - buf : 0);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

void _oznaci_granice(Osa& ax, int t, QColor boja) {
    if (t < 1 || t > 9) return;
    const Granice& g = GRANICE_TABELA[static_cast<std::size_t>(t - 1)];
    const double xmin = ax.xmin(), xmax = ax.xmax(), ymin = ax.ymin(), ymax = ax.ymax();
    const QString proizvod = t <= 5 ? QStringLiteral("PS·V = ") : QStringLiteral("PS·DN = ");

    // Diagonals: a label just above the line, turned to run beside it.
    for (const Dijagonala& d : g.dijagonale) {
        const double y = d.k / d.x;
        if (!(ymin < y && y < ymax && xmin < d.x && d.x < xmax)) continue;
        Tekst l = oznaka(proizvod + QString::number(d.k), {d.x, 1.12 * y}, boja);
        l.ugao = -38;
        l.rotacija = Rotacija::oko_sidra;
        ax.dodaj(std::move(l));
    }
    for (const Prava& h : g.horizontale) {
        if (!(ymin < h.v && h.v < ymax)) continue;
        ax.dodaj(tackasta({xmin, h.v}, {xmax, h.v}, boja));
        ax.dodaj(oznaka(QString::fromUtf8(h.tekst), {1.35 * xmin, 1.1 * h.v}, boja));
    }
    for (const Prava& v : g.vertikale) {
        if (!(xmin < v.v && v.v < xmax)) continue;
        ax.dodaj(tackasta({v.v, ymin}, {v.v, ymax}, boja));
        Tekst l = oznaka(QString::fromUtf8(v.tekst), {1.09 * v.v, 0.3 * ymax}, boja);
        l.ugao = 90;
        l.va = Vert::vrh;
        ax.dodaj(std::move(l));
    }
}

void _ucrtaj_tacku(Osa& ax, double ps, double dim, int broj_tabele,
                   std::optional<Kategorija> kategorija, double xmin, double xmax, double ymin,
                   double ymax, bool za_stampu) {
    const bool van_opsega = !(xmin <= dim && dim <= xmax && ymin <= ps && ps <= ymax);
    const QPointF t(std::clamp(dim, xmin, xmax), std::clamp(ps, ymin, ymax));
    // A SEP point at PS of at most 0,5 bar lies outside the directive (Article 1(1)).
    const bool van_ped = kategorija == KAT_SEP && ps <= PS_GRANICA_PED;
    const QColor boja = van_ped      ? QColor(q(VAN_OPSEGA_BOJA))
                        : kategorija ? boja_zone(indeks(*kategorija))
                                     : QColor("#ffffff");
    const QColor rub = kategorija ? boja : QColor("#8b93ac");

    Linija vodilica;
    vodilica.boja = QColor(za_stampu ? "#2f4bb0" : "#005fb8");
    vodilica.sirina_pt = 0.9;
    vodilica.crtice_pt = {4, 3};
    vodilica.providnost = 0.85;
    vodilica.sloj = SLOJ_VODILICA;
    vodilica.tacke = {{xmin, t.y()}, t};
    ax.dodaj(vodilica);
    vodilica.tacke = {{t.x(), ymin}, t};
    ax.dodaj(vodilica);

    ax.dodaj(Marker{t, 10, QColor("#ffffff"), QColor("#1b1b1b"), 1.6, SLOJ_MARKERA});
    ax.dodaj(Marker{t, 4.5, boja, std::nullopt, 0, SLOJ_TACKE});

    QString tekst = QStringLiteral("PS = ") + q(fmt(ps)) + QStringLiteral(" bar\n");
    tekst += broj_tabele >= 6 ? QStringLiteral("DN = ") + q(fmt(dim))
                              : QStringLiteral("V = ") + q(fmt(dim)) + QStringLiteral(" l");
    if (kategorija)
        tekst +=
            QStringLiteral("\n→ ") +
            (van_ped ? q(VAN_OPSEGA_NAZIV) : QString::fromStdString(tekst_kategorije(*kategorija)));
    if (van_opsega) tekst += QStringLiteral("\n(van opsega dijagrama)");

    // Away from the right and top edges the label swings to the other side.
    const double ux = udio(t.x(), xmin, xmax), uy = udio(t.y(), ymin, ymax);
    Tekst natpis;
    natpis.tekst = tekst;
    natpis.tacka = t;
    natpis.velicina_pt = 8.2;
    natpis.podebljan = true;
    natpis.boja = QColor("#1b1b1b");
    natpis.ha = ux > 0.62 ? Horiz::desno : Horiz::lijevo;
    natpis.va = uy > 0.8 ? Vert::vrh : Vert::dno;
    natpis.pomak_pt = {ux > 0.62 ? -13.0 : 13.0, uy > 0.8 ? -13.0 : 13.0};
    natpis.okvir = Okvir{QColor("#ffffff"), rub, 1.4, 0.45, 0.96, true};
    natpis.sloj = SLOJ_NATPISA;
    ax.dodaj(std::move(natpis));
}

void nacrtaj_dijagram(Figura& fig, int broj_tabele, std::optional<double> ps,
                      std::optional<double> dim, std::optional<Kategorija> kategorija,
                      const QString& naslov_dodatak, bool za_stampu, bool oznake_zona) {
    const Tema& tema = za_stampu ? TEMA_STAMPA : TEMA;
    const Opseg& o = opseg_osa(broj_tabele);  // an unknown table leaves the figure as it was
    fig.ocisti(tema.pozadina);
    Osa& ax = fig.dodaj_osu(0.11, 0.19, 0.97, 0.9);
    ax.pozadina(tema.panel);

    const MrezaKategorija& mreza = mreza_kesirana(broj_tabele);
    const ZoneTabele& zone = zone_kesirane(broj_tabele);

    // Zones and their borders, traced in grid-index space.
    const double n1 = mreza.n() - 1;
    const QTransform indeks_u_osu = QTransform::fromScale(1 / n1, 1 / n1);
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
    Oblik granice;
    granice.put = zone.granice;
    granice.u_osu = indeks_u_osu;
    granice.linija = tema.okvir;
    granice.sirina_pt = 1.1;
    granice.sloj = SLOJ_GRANICA;
    ax.dodaj(std::move(granice));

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
    opseg.tacke = {{o.xmin, 0.5}, {o.xmax, 0.5}};
    opseg.boja = CRVENA_OPSEGA;
    opseg.sirina_pt = 1.3;
    opseg.crtice_pt = uzorak(1.3, CRTICA, CRTICA_RAZMAK);
    opseg.sloj = SLOJ_LINIJA;
    ax.dodaj(std::move(opseg));
    Tekst natpis_opsega;
    natpis_opsega.tekst = QStringLiteral("PS = 0,5 bar  ·  član 1(1) — izvan PED-a");
    natpis_opsega.tacka = {1.3 * o.xmin, 0.45};
    natpis_opsega.va = Vert::vrh;
    natpis_opsega.boja = CRVENA_OPSEGA;
    natpis_opsega.velicina_pt = 7.5;
    natpis_opsega.sloj = SLOJ_OZNAKA;
    ax.dodaj(std::move(natpis_opsega));

    _oznaci_granice(ax, broj_tabele, tema.tekst_slab);

    if (ps && dim && *ps > 0 && *dim > 0)
        _ucrtaj_tacku(ax, *ps, *dim, broj_tabele, kategorija, o.xmin, o.xmax, o.ymin, o.ymax,
                      za_stampu);

    if (oznake_zona)
        for (int k : prisutni) {
            NatpisUPodrucju n;
            n.podrucje = zone.popune[static_cast<std::size_t>(k)];
            n.u_osu = indeks_u_osu;
            n.tekst.tekst =
                q(oznaka_kategorije(REDOSLIJED_KATEGORIJA[static_cast<std::size_t>(k)]));
            n.tekst.velicina_pt = VELICINA_OZNAKE_ZONE_PT;
            n.tekst.podebljan = true;
            // The badges' rule, on the colour the zone shows over the panel.
            const QColor c = boja_zone(k), pod = tema.panel;
            auto kanal = [](int a, int b) {
                return static_cast<int>(
                    std::lround(PROVIDNOST_ZONA * a + (1 - PROVIDNOST_ZONA) * b));
            };
            const QColor vidljiva(kanal(c.red(), pod.red()), kanal(c.green(), pod.green()),
                                  kanal(c.blue(), pod.blue()));
            n.tekst.boja = QColor(q(tekst_na_boji(vidljiva.name().toStdString())));
            n.tekst.sloj = SLOJ_OZNAKA;
            ax.dodaj(std::move(n));
        }

    ax.naslov(q(naziv_tabele(broj_tabele)), 10.5, true, tema.tekst, 14);
    Tekst clan;
    clan.tekst = q(clan_tabele(broj_tabele)) + naslov_dodatak;
    clan.tacka = {0, 1.015};
    clan.sistem = Sistem::osa;
    clan.boja = tema.tekst_slab;
    clan.velicina_pt = 8;
    ax.dodaj(std::move(clan));

    Legenda legenda;
    for (int k : prisutni)
        legenda.stavke.emplace_back(boja_zone(k), q(NAZIVI_ZONA[static_cast<std::size_t>(k)]));
    legenda.sidro = {0.5, -0.13};
    legenda.kolone = std::min(5, static_cast<int>(prisutni.size()));
    legenda.velicina_pt = 8.5;
    legenda.boja_teksta = tema.tekst;
    ax.dodaj(std::move(legenda));
}

Figura figura_ekrana(const Crtez& c) {
    Figura fig(EKRAN_SIRINA_IN, EKRAN_VISINA_IN, EKRAN_DPI);
    nacrtaj_dijagram(fig, c.broj_tabele, c.ps, c.dim, c.kategorija, c.naslov_dodatak, false,
                     c.oznake_zona);
    return fig;
}

Figura figura_stampe(const Crtez& c, double dpi) {
    Figura fig(STAMPA_SIRINA_IN, STAMPA_VISINA_IN, dpi);
    nacrtaj_dijagram(fig, c.broj_tabele, c.ps, c.dim, c.kategorija, c.naslov_dodatak, true,
                     c.oznake_zona);
    return fig;
}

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

void sacuvaj_ekran(const Crtez& c, const QString& putanja, double dpi, VrstaSlike vrsta) {
    figura_ekrana(c).sacuvaj(putanja, vrsta, dpi);
}

void sacuvaj_stampu(const Crtez& c, const QString& putanja, double dpi, VrstaSlike vrsta) {
    figura_stampe(c, dpi).sacuvaj(putanja, vrsta, dpi);
}

}  // namespace ped::charts
