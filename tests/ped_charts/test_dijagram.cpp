// The Annex II diagram: what nacrtaj_dijagram puts on a figure, and what the
// written images show.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "ped_charts/dijagram.hpp"
#include "ped_charts/figura.hpp"
#include "ped_charts/mreza.hpp"
#include "ped_logic/ped_logic.hpp"
#include "slike.hpp"

using namespace ped;
using namespace ped::charts;
using namespace slike;

namespace {

// The weak text colours of the two palettes, used for tick labels, boundary labels and the
// legal-basis line. They differ by 35 in blue, so the small tolerances below tell screen from
// print.
const QColor EKRAN_SLAB("#5d5d5d"), STAMPA_SLAB("#5c6480");
// Frame and zone border colours. They are 37 apart in red, which lets a test count pixels of the
// wrong palette separately.
const QColor EKRAN_OKVIR("#b0b0b0"), STAMPA_OKVIR("#8b93ac");
const QColor CRVENA_OPSEGA("#b3243d");

// The category colours, SEP to IV.
QColor boja_indeksa(int k) {
    // The index follows the order SEP, I, II, III, IV, so k must be 0 to 4. The same index is used
    // by the category grid and by the legend.
    static const char* const boje[] = {"#7c8095", "#2f9e5e", "#c9a227", "#e07b39", "#cf3b52"};
    return QColor(boje[k]);
}

// Writes the drawing through the PNG path and reads the file back.
QImage nacrtano(const Crtez& c, bool za_stampu, double dpi) {
    // The directory and the file are gone when the function returns; the image is read into memory
    // before that.
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    const QString putanja = dir.filePath(QStringLiteral("dijagram.png"));
    if (za_stampu)
        sacuvaj_stampu(c, putanja, dpi);
    else
        sacuvaj_ekran(c, putanja, dpi);
    QImageReader citac(putanja);
    // The reader was given no format, so this is the one it detected itself.
    EXPECT_EQ(citac.format(), QByteArray("png"));
    QImage img = citac.read();
    EXPECT_FALSE(img.isNull()) << citac.errorString().toStdString();
    // RGB32 gives the pixel helpers one layout and removes differences of format between two
    // images.
    return img.convertToFormat(QImage::Format_RGB32);
}

// PS comes before the dimension here, while points elsewhere are (dimension, PS). Fields that are
// not parameters keep the defaults of Crtez, and tests set those they need afterwards.
Crtez crtez(int t, std::optional<double> ps = std::nullopt,
            std::optional<double> dim = std::nullopt,
            std::optional<Kategorija> kat = std::nullopt) {
    Crtez c;
    c.broj_tabele = t;
    c.ps = ps;
    c.dim = dim;
    c.kategorija = kat;
    return c;
}

// The only plotting area of a drawn figure.
const Osa& osa(const Figura& fig) {
    // The reference leads into the figure, so it may be used only while fig lives. When a
    // temporary figure is passed, it has to be used within the same expression.
    EXPECT_EQ(fig.ose().size(), 1u);
    return *fig.ose().front();
}

::testing::AssertionResult ista_tacka(QPointF a, QPointF b) {
    // The tolerance is relative above 1 and absolute below it: at 10000 a difference of 1e-5
    // passes, at 0.1 one of 1e-9. This covers rounding in products such as 1.35 x xmin without
    // hiding a misplaced point.
    auto blizu = [](double x, double y) {
        return std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(y));
    };
    if (blizu(a.x(), b.x()) && blizu(a.y(), b.y())) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.x() << ", " << a.y() << ") instead of (" << b.x() << ", " << b.y() << ")";
}

}  // namespace

// ---------------------------------------------------------------------------
// Zones and the scope line, read back from the written images
// ---------------------------------------------------------------------------

struct SlucajZona {
    // The table number, 1 to 9, which selects both the category grid and the limits of the axes.
    int tabela;
    // True for the print figure, false for the screen figure; the two differ in size and palette.
    bool stampa;
};

// One test instance for each pair of table and output. The nine tables are covered on screen, and
// 1, 4, 6 and 9 also in print.
class ZoneDijagrama : public ::testing::TestWithParam<SlucajZona> {};

// clang-format off
INSTANTIATE_TEST_SUITE_P(SveTabele, ZoneDijagrama,
                         ::testing::Values(SlucajZona{1, false}, SlucajZona{2, false}, SlucajZona{3, false},
                                           SlucajZona{4, false}, SlucajZona{5, false}, SlucajZona{6, false},
                                           SlucajZona{7, false}, SlucajZona{8, false}, SlucajZona{9, false},
                                           SlucajZona{1, true}, SlucajZona{4, true}, SlucajZona{6, true},
                                           SlucajZona{9, true}),
                         [](const auto& info) {
                             // Gives names such as Tabela6Stampa. Names must be unique within the
                             // suite and made of letters, digits and underscores, or the tests
                             // cannot be registered.
                             return "Tabela" + std::to_string(info.param.tabela) +
                                    (info.param.stampa ? "Stampa" : "Ekran");
                         });
// clang-format on

TEST_P(ZoneDijagrama, EveryZoneInItsCategoryColourAtZoneOpacity) {
    // The grid says which category belongs to a place and the image says which colour was drawn
    // there. The test walks the grid, keeps points well inside one zone, and compares the pixel
    // with the zone's colour.
    const auto [t, stampa] = GetParam();
    const QImage img = nacrtano(crtez(t), stampa, 220);
    const Podrucje p(img, t);
    const MrezaKategorija& m = mreza_kesirana(t);
    // The limits r and n - r in the loops below keep the neighbourhood of a sample inside the
    // grid, so indeks is not called outside it.
    const int n = m.n(), r = 6;  // samples around a point that must share its category

    for (int k : m.prisutni_indeksi()) {
        // The zone colour over white: for category I, #2f9e5e, the red channel is 0.55 x 47 + 0.45
        // x 255 = 140.6, so 141, and the whole colour is (141, 202, 166).
        const QColor ocekivana = preko(boja_indeksa(k), 0.55);
        int prihvaceno = 0, pogresno = 0;
        std::string primjer;
        // Steps of three in both directions look at about a ninth of the grid, which leaves enough
        // samples and keeps the test quick.
        for (int i = r; i < n - r; i += 3)
            for (int j = r; j < n - r; j += 3) {
                // The band PS <= 0,5 bar is hatched as outside the directive.
                if (m.indeks(i, j) != k || m.y()[static_cast<std::size_t>(i)] <= PS_GRANICA_PED)
                    continue;
                // A block of 13 x 13 grid points must share the category. Near a border the pixel
                // may belong to the neighbour or to the border line. The flag in both loop
                // conditions ends the search at the first other category.
                bool cisto = true;
                for (int di = -r; di <= r && cisto; ++di)
                    for (int dj = -r; dj <= r && cisto; ++dj) cisto = m.indeks(i + di, j + dj) == k;
                if (!cisto) continue;
                // Columns of the grid run along the dimension and rows along PS, so j gives x and
                // i gives y.
                const int x = px(p.x(m.x()[static_cast<std::size_t>(j)]));
                const int y = px(p.y(m.y()[static_cast<std::size_t>(i)]));
                // Grid lines, labels and border lines lie over the zones. A pixel whose
                // surroundings are not one plain colour is skipped rather than counted as wrong.
                if (!jednolicno(img, x, y)) continue;
                ++prihvaceno;
                const QColor c = piksel(img, x, y);
                // The postfix increment makes the condition true at the first wrong pixel alone,
                // so the message shows one example while the count goes on.
                if (!slicna(c, ocekivana) && pogresno++ == 0)
                    primjer = ime(c) + " at PS " +
                              std::to_string(m.y()[static_cast<std::size_t>(i)]) + ", dim " +
                              std::to_string(m.x()[static_cast<std::size_t>(j)]);
            }
        // Without this check a zone with no accepted pixel would pass the colour check on no
        // evidence.
        EXPECT_GT(prihvaceno, 0) << "no clean pixel found in zone " << k;
        EXPECT_EQ(pogresno, 0) << "zone " << k << " should be " << ime(ocekivana) << " ("
                               << pogresno << " of " << prihvaceno << " differ), e.g. " << primjer;
    }
}

TEST_P(ZoneDijagrama, DashedScopeLineAtHalfABar) {
    const auto [t, stampa] = GetParam();
    const double dpi = 220;
    const QImage img = nacrtano(crtez(t), stampa, dpi);
    const Podrucje p(img, t);
    // The row through the middle of the scope line; at 220 dpi the line covers this row fully, so
    // its colour is not mixed with the zone beneath.
    const int red = sredina_linije(p.y(0.5));
    int crvenih = 0, ukupno = 0;
    // Ten pixels at each end are left out, away from the frame.
    for (int x = px(p.lijevo) + 10; x < px(p.desno) - 10; ++x, ++ukupno)
        crvenih += slicna(piksel(img, x, red), CRVENA_OPSEGA);
    // Dashes cover about 70 % of the line.
    EXPECT_GT(crvenih, ukupno * 45 / 100) << crvenih << " of " << ukupno;
    // The upper bound fails a solid line and the lower one a missing or sparse line; both leave
    // room around the expected share for dash ends that are partly covered.
    EXPECT_LT(crvenih, ukupno * 90 / 100) << "the line should be dashed";
    // Nothing of that red well above and below it.
    for (int pomak : {-30, 60}) {  // the scope text hangs just below the line
        int drugih = 0;
        // Counts the same columns on a row off the line. At 220 dpi the text hangs from 0.45 bar,
        // some 8 pixels under the line, and is itself under 40 pixels high, so 60 pixels down is
        // past it and 30 up is clear.
        for (int x = px(p.lijevo) + 10; x < px(p.desno) - 10; ++x)
            drugih += slicna(piksel(img, x, red + pomak), CRVENA_OPSEGA);
        EXPECT_LT(drugih, 5) << "offset " << pomak;
    }
}

// ---------------------------------------------------------------------------
// Sizes and palettes
// ---------------------------------------------------------------------------

TEST(Dijagram, ImageSizes) {
    struct Slucaj {
        bool stampa;
        double dpi;
        QSize velicina;
    };
    // Screen figures are 7.2 x 5.6 inches and print figures 7.6 x 5.9: at 200 dpi the latter give
    // 1520 x 1180. The cases take a default and another resolution for each.
    for (const Slucaj& s : {Slucaj{false, 220, {1584, 1232}}, Slucaj{false, 100, {720, 560}},
                            Slucaj{true, 170, {1292, 1003}}, Slucaj{true, 200, {1520, 1180}}}) {
        const QImage img = nacrtano(crtez(3, 10, 100, KAT_I), s.stampa, s.dpi);
        EXPECT_EQ(img.size(), s.velicina) << (s.stampa ? "print" : "screen") << " at " << s.dpi;
        // The background in the corners.
        EXPECT_EQ(piksel(img, 0, 0), QColor(Qt::white));
        // The opposite corner as well, so a picture whose background stopped short of the far edge
        // would be noticed.
        EXPECT_EQ(piksel(img, img.width() - 1, img.height() - 1), QColor(Qt::white));
    }
}

TEST(Dijagram, FrameTicksAndZoneBordersInThePaletteColours) {
    const int t = 6;
    const double dpi = 220;
    for (bool stampa : {false, true}) {
        SCOPED_TRACE(stampa ? "print" : "screen");
        // The colour of the other palette is kept too, so the test can show that none of it
        // appears, not just that the right one does.
        const QColor okvir = stampa ? STAMPA_OKVIR : EKRAN_OKVIR,
                     drugi_okvir = stampa ? EKRAN_OKVIR : STAMPA_OKVIR;
        const QColor slab = stampa ? STAMPA_SLAB : EKRAN_SLAB;
        const QImage img = nacrtano(crtez(t), stampa, dpi);
        const Podrucje p(img, t);

        // The outer half of the frame line: grid lines, DN 2000 among them,
        // are clipped to the area and cannot cover it.
        const int kolona = px(p.desno + 0.5 * dpi / 72) - 1;
        // The three counters share one loop: own colour, the other palette's colour, and rows
        // looked at. The row counter is raised in the loop header, so it counts each row once
        // whatever the comparisons say.
        int svojih = 0, tudjih = 0, ukupno = 0;
        for (int y = px(p.gore) + 15; y < px(p.dolje) - 15; ++y, ++ukupno) {
            svojih += slicna(piksel(img, kolona, y), okvir, 2);
            tudjih += slicna(piksel(img, kolona, y), drugi_okvir, 2);
        }
        EXPECT_GT(svojih, ukupno * 7 / 10)
            << "frame " << ime(okvir) << ": " << svojih << " of " << ukupno;
        EXPECT_EQ(tudjih, 0);

        // The border between categories I and II along PS·DN = 1000, for DN
        // 25 to 100; grid lines cross it here and there.
        int na_granici = 0, tacaka = 0;
        // Multiplying by 1.01 spaces the points evenly on the logarithmic axis: 127 points between
        // DN 27 and 95, each less than two pixels from the next on screen.
        for (double dn = 27; dn < 95; dn *= 1.01, ++tacaka) {
            // The PS that belongs to the border at this DN: at DN 50 it is 1000 / 50 = 20 bar.
            const QPointF g = p.tacka(dn, 1000 / dn);
            na_granici += slicna(piksel(img, px(g.x()), px(g.y())), okvir, 2);
        }
        // Six tenths allow for grid lines and for points where the thin line covers its pixel only
        // in part.
        EXPECT_GT(na_granici, tacaka * 6 / 10) << "zone border: " << na_granici << " of " << tacaka;

        for (double v : {10.0, 100.0, 1000.0}) {
            // The tick is as wide as a line, so the column through its centre carries the full
            // colour.
            const int x = sredina_linije(p.x(v));
            // The rows start four pixels under the area, beyond the frame line, so they show the
            // tick alone.
            for (int y = px(p.dolje) + 4; y <= px(p.dolje) + 8; ++y)
                EXPECT_TRUE(slicna(piksel(img, x, y), slab))
                    << "tick at " << v << ", row " << y << ": " << ime(piksel(img, x, y))
                    << " instead of " << ime(slab);
            // The darkest pixel of the tick label under it.
            QColor najtamniji(Qt::white);
            // The window under the tick is 91 pixels wide and begins 16 rows down, past the end of
            // the tick. Smoothed letters have lighter edges, so the darkest pixel in it comes
            // nearest to the ink's own colour.
            for (int y = px(p.dolje) + 16; y < px(p.dolje) + 60; ++y)
                for (int xx = px(p.x(v)) - 45; xx <= px(p.x(v)) + 45; ++xx) {
                    const QColor c = piksel(img, xx, y);
                    if (c.lightness() < najtamniji.lightness()) najtamniji = c;
                }
            // The tolerance is a little wider than for the tick, since thin strokes may not cover
            // one whole pixel.
            EXPECT_TRUE(slicna(najtamniji, slab, 4))
                << "label of tick " << v << ": " << ime(najtamniji) << " instead of " << ime(slab);
        }
    }
}

TEST(Dijagram, TitleAxisLabelsAndLegendInTheTextColour) {
    const int t = 1;
    const double dpi = 220;
    for (bool stampa : {false, true}) {
        SCOPED_TRACE(stampa ? "print" : "screen");
        const QColor tekst(stampa ? "#1a1e2c" : "#1b1b1b");
        const QImage img = nacrtano(crtez(t), stampa, dpi);
        const Podrucje p(img, t);
        // Returns the darkest pixel of a rectangle whose bounds are inclusive, which is why
        // callers pass width - 1 and height - 1. An area without ink gives white, which then fails
        // the comparison.
        auto najtamniji = [&](int x0, int x1, int y0, int y1) {
            QColor n(Qt::white);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    if (piksel(img, x, y).lightness() < n.lightness()) n = piksel(img, x, y);
            return n;
        };
        // Above the area: the bold title over the lighter legal-basis line.
        const QColor naslov = najtamniji(0, img.width() - 1, 0, px(p.gore) - 3);
        EXPECT_TRUE(slicna(naslov, tekst, 4)) << "title " << ime(naslov);
        // The title starts at the left edge of the area.
        int lijevo_naslova = img.width();
        // With a tolerance of 20 the weaker legal-basis line is not counted: its colours are 66 or
        // more from the text colour in a channel.
        for (int y = 0; y < px(p.gore) - 3; ++y)
            for (int x = 0; x < img.width(); ++x)
                if (slicna(piksel(img, x, y), tekst, 20))
                    lijevo_naslova = std::min(lijevo_naslova, x);
        EXPECT_NEAR(lijevo_naslova, p.lijevo, 6);
        // Below the tick labels: the axis label and the legend texts.
        const QColor dolje = najtamniji(0, img.width() - 1, px(p.dolje) + 65, img.height() - 1);
        EXPECT_TRUE(slicna(dolje, tekst, 4)) << "axis label and legend " << ime(dolje);
        // Left of the tick labels: the PS axis label.
        const QColor y_naziv = najtamniji(0, 40, px(p.gore), px(p.dolje));
        EXPECT_TRUE(slicna(y_naziv, tekst, 4)) << "PS axis label " << ime(y_naziv);
    }
}

// ---------------------------------------------------------------------------
// Texts of the diagram
// ---------------------------------------------------------------------------

TEST(Dijagram, LegendListsTheZonesOfEachTable) {
    // Listed in the order of the category index. A table with fewer zones uses the first entries
    // alone, as its highest categories are the ones missing.
    const QString svi[] = {QStringLiteral("DIP (član 4.3)"), QStringLiteral("Kategorija I"),
                           QStringLiteral("Kategorija II"), QStringLiteral("Kategorija III"),
                           QStringLiteral("Kategorija IV")};
    const int stavki[] = {5, 5, 4, 3, 5, 4, 4, 4, 3};
    for (bool stampa : {false, true})
        for (int t = 1; t <= 9; ++t) {
            SCOPED_TRACE("table " + std::to_string(t) + (stampa ? ", print" : ", screen"));
            // The figure keeps the screen size in both passes; here the flag stampa changes the
            // palette alone.
            Figura fig(7.2, 5.6, 100);
            nacrtaj_dijagram(fig, t, std::nullopt, std::nullopt, std::nullopt, {}, stampa);
            const Osa& ax = osa(fig);
            // This and the next ASSERT guard the indexing below: front() needs a legend, and the
            // loop needs its n entries.
            ASSERT_EQ(ax.legende().size(), 1u);
            const Legenda& l = ax.legende().front();
            const int n = stavki[t - 1];
            // The zones, then the band outside the directive, hatched.
            ASSERT_EQ(static_cast<int>(l.stavke.size()), n + 1);
            for (int k = 0; k < n; ++k) {
                EXPECT_EQ(l.stavke[static_cast<std::size_t>(k)].tekst, svi[k]);
                EXPECT_EQ(l.stavke[static_cast<std::size_t>(k)].boja, boja_indeksa(k));
                // The colour fields of the legend are opaque, unlike the zones, which are drawn at
                // 0.55.
                EXPECT_EQ(l.stavke[static_cast<std::size_t>(k)].boja.alphaF(), 1.0f);
                // Hatching is kept for the band outside the directive, the last entry, so a zone
                // must not have it.
                EXPECT_FALSE(l.stavke[static_cast<std::size_t>(k)].srafura);
            }
            EXPECT_EQ(l.stavke.back().tekst, QStringLiteral("Izvan PED-a (PS ≤ 0,5 bar)"));
            EXPECT_TRUE(l.stavke.back().srafura);
            // For table 1 that is six columns, five zones and the band.
            EXPECT_EQ(l.kolone, n + 1);  // one row where the figure is wide enough
            EXPECT_TRUE(ista_tacka(l.sidro, {0.5, -0.13}));
            EXPECT_EQ(l.velicina_pt, 8.5);
            EXPECT_EQ(l.boja_teksta, QColor(stampa ? "#1a1e2c" : "#1b1b1b"));
        }
}

TEST(Dijagram, TickLabels) {
    struct Slucaj {
        double v;
        const char* tekst;
    };
    // From 1 upwards the label is a whole number, with halves going to the even neighbour: 2.5
    // gives "2", 3.5 gives "4". Below 1 the decimals stay and take a comma. Zero and negative
    // values have no place on a logarithmic axis and give an empty text.
    for (const Slucaj& s :
         {Slucaj{0.1, "0,1"}, Slucaj{1, "1"}, Slucaj{10, "10"}, Slucaj{100, "100"},
          Slucaj{1000, "1000"}, Slucaj{10000, "10000"}, Slucaj{100000, "100000"},
          Slucaj{1000000, "1000000"}, Slucaj{2.5, "2"}, Slucaj{3.5, "4"}, Slucaj{1.4999, "1"},
          Slucaj{0.5, "0,5"}, Slucaj{0.25, "0,25"}, Slucaj{0.01, "0,01"}, Slucaj{0.001, "0,001"},
          Slucaj{0, ""}, Slucaj{-1, ""}, Slucaj{-0.1, ""}})
        EXPECT_EQ(_oznaka_ose(s.v), QString::fromUtf8(s.tekst)) << s.v;
}

TEST(Dijagram, LimitsAreTheTablesPlaneWhateverThePoint) {
    for (int t = 1; t <= 9; ++t) {
        Figura fig(7.2, 5.6, 100);
        // A point far outside the plane must not widen the axes.
        nacrtaj_dijagram(fig, t, 1e6, 1e7, KAT_IV);
        const Osa& ax = osa(fig);
        // The limits are compared exactly, since they are to be handed on unchanged and not
        // computed again.
        const Opseg& o = opseg_osa(t);
        EXPECT_EQ(ax.xmin(), o.xmin) << t;
        EXPECT_EQ(ax.xmax(), o.xmax) << t;
        EXPECT_EQ(ax.ymin(), o.ymin) << t;
        EXPECT_EQ(ax.ymax(), o.ymax) << t;
    }
}

TEST(Dijagram, LegalBasisLineAndScopeText) {
    struct Slucaj {
        int tabela;
        QString dodatak;
        QString tekst;
        bool stampa;
    };
    // Table 5 in both palettes, table 1 with a suffix after the article, and table 9 with the
    // article taken from the library itself.
    for (const Slucaj& s :
         {Slucaj{5, {}, QStringLiteral("Član 4(1)(b)"), false},
          Slucaj{5, {}, QStringLiteral("Član 4(1)(b)"), true},
          Slucaj{1, QStringLiteral(" — posuda B-12"),
                 QStringLiteral("Član 4(1)(a)(i), prva alineja — posuda B-12"), false},
          Slucaj{9,
                 {},
                 QString::fromUtf8(clan_tabele(9).data(),
                                   static_cast<qsizetype>(clan_tabele(9).size())),
                 false}}) {
        SCOPED_TRACE(s.tekst.toStdString());
        Figura fig(7.2, 5.6, 100);
        nacrtaj_dijagram(fig, s.tabela, std::nullopt, std::nullopt, std::nullopt, s.dodatak,
                         s.stampa);
        const Osa& ax = osa(fig);
        // Counters for both texts. The checks sit behind conditions in the loops, so a text that
        // is missing would otherwise pass unseen.
        int clanova = 0, opsega = 0;
        // Under the title in the title block, its bottom 4 points above the area.
        for (const PostavljenTekst& t : fig.raspored(100)) {
            if (!t.tekst.tekst.startsWith(QStringLiteral("Član"))) continue;
            ++clanova;
            EXPECT_EQ(t.tekst.tekst, s.tekst);
            EXPECT_EQ(t.vrsta, VrstaTeksta::naslov);
            EXPECT_EQ(t.tekst.ha, Horiz::lijevo);
            EXPECT_EQ(t.tekst.velicina_pt, 8);
            EXPECT_EQ(t.tekst.boja, s.stampa ? STAMPA_SLAB : EKRAN_SLAB);
            // The area starts at 0.1 x 560 = 56, and 4 points are 5.56 pixels, so the text ends at
            // 50.44.
            EXPECT_NEAR(t.obris.boundingRect().bottom(), 0.1 * 560 - 4 * 100 / 72.0, 0.01);
            // The line starts at the left edge of the area, at 79.2 pixels.
            EXPECT_NEAR(t.obris.boundingRect().left(), 0.11 * 720, 0.01);
        }
        for (const Tekst& t : ax.tekstovi()) {
            if (t.tekst.startsWith(QStringLiteral("PS = 0,5"))) {
                ++opsega;
                EXPECT_EQ(t.tekst, QStringLiteral("PS = 0,5 bar  ·  član 1(1) — izvan PED-a"));
                EXPECT_EQ(t.sistem, Sistem::podaci);
                // The anchor is in data units: for table 1 it is (0.13, 0.45), a little inside the
                // left edge and just under the line at 0.5.
                EXPECT_TRUE(ista_tacka(t.tacka, {1.3 * opseg_osa(s.tabela).xmin, 0.45}));
                EXPECT_EQ(t.ha, Horiz::lijevo);
                EXPECT_EQ(t.va, Vert::vrh);
                EXPECT_EQ(t.boja, CRVENA_OPSEGA);
                EXPECT_EQ(t.velicina_pt, 7.5);
                EXPECT_EQ(t.sloj, 7);
            }
        }
        // Exactly one of each: a second copy would be an error as much as a missing one.
        EXPECT_EQ(clanova, 1);
        EXPECT_EQ(opsega, 1);
    }
}

TEST(Dijagram, RedrawingLeavesNothingOfThePreviousTable) {
    Figura fig(7.2, 5.6, 100);
    // Table 6 with a point, a category and a suffix leaves as much as possible for the next
    // drawing to clear.
    nacrtaj_dijagram(fig, 6, 20, 150, KAT_III, QStringLiteral(" — cjevovod"));
    nacrtaj_dijagram(fig, 2);
    Figura nova(7.2, 5.6, 100);
    nacrtaj_dijagram(nova, 2);

    const Osa& ax = osa(fig);
    // Table 2 is a table of volumes, so a "DN" in its texts could come only from the pipe table
    // drawn before.
    for (const Tekst& t : ax.tekstovi()) {
        EXPECT_FALSE(t.tekst.contains(QStringLiteral("DN"))) << t.tekst.toStdString();
        EXPECT_FALSE(t.tekst.contains(QStringLiteral("cjevovod"))) << t.tekst.toStdString();
    }
    EXPECT_EQ(ax.tekstovi().size(), osa(nova).tekstovi().size());
    // Five zones and the band; a legend that was added to, not replaced, would have more entries
    // or stand second.
    EXPECT_EQ(ax.legende().front().stavke.size(), 6u);
    // The lower limit of table 2, which shows that the axes were set anew as well.
    EXPECT_EQ(ax.xmin(), 0.1);
    // The pixels cover what the lists above do not, such as lines, markers and zones.
    EXPECT_EQ(fig.slika(100), nova.slika(100));
}

TEST(Dijagram, NoWorkingPointWithoutBothValuesAboveZero) {
    Figura bez(7.2, 5.6, 100);
    nacrtaj_dijagram(bez, 3);
    // The picture of the table without a point, which each incomplete or non-positive point has to
    // give.
    const QImage ocekivana = bez.slika(100);
    struct Slucaj {
        std::optional<double> ps, dim;
    };
    // One value missing, zero or negative on either side, and both zero. The category is passed in
    // all the same and must not draw anything by itself.
    for (const Slucaj& s : {Slucaj{10, std::nullopt}, Slucaj{std::nullopt, 100}, Slucaj{0, 100},
                            Slucaj{10, 0}, Slucaj{-5, 100}, Slucaj{10, -100}, Slucaj{0, 0}}) {
        SCOPED_TRACE("ps " + (s.ps ? std::to_string(*s.ps) : "-") + ", dim " +
                     (s.dim ? std::to_string(*s.dim) : "-"));
        Figura fig(7.2, 5.6, 100);
        nacrtaj_dijagram(fig, 3, s.ps, s.dim, KAT_II);
        for (const Tekst& t : osa(fig).tekstovi())
            EXPECT_FALSE(t.tekst.contains(QLatin1Char('\n'))) << t.tekst.toStdString();
        // The comparison of pixels also finds a marker or guide line drawn without its label.
        EXPECT_EQ(fig.slika(100), ocekivana);
    }
}

// ---------------------------------------------------------------------------
// Boundary annotations
// ---------------------------------------------------------------------------

namespace {

// One labelled characteristic line as the drawing shows it: a diagonal of
// constant product, a horizontal of constant PS or a vertical of constant
// dimension, with the value its label names.
enum class Vrsta { dijagonala, horizontala, vertikala };

// The pointer leads to a text kept by the axes, so an entry may be used only while those axes live
// and are not drawn again.
struct Oznacena {
    Vrsta vrsta;
    // One number is enough for each kind, because the other coordinate runs along the line.
    double vrijednost;  // k of PS·V = k (PS·DN = k), PS, or V (DN)
    const Tekst* oznaka;
};

// The number a label names: "PS·V = 200", "PS = 4", "V = 1000 l", "DN = 25".
double broj_oznake(const QString& tekst) {
    bool ok = false;
    const double v =
        tekst.section(QStringLiteral(" = "), 1).section(QLatin1Char(' '), 0, 0).toDouble(&ok);
    EXPECT_TRUE(ok) << tekst.toStdString();
    return v;
}

// Reads the labelled lines back from an area that _oznaci_granice drew into,
// and checks that every dotted reference line has its label and stands on
// the value the label names.
std::vector<Oznacena> oznacene_linije(const Osa& ax, int t) {
    // Tables 1 to 5 are over the volume and 6 to 9 over the nominal diameter, and the prefixes
    // follow that.
    const QString proizvod = t <= 5 ? QStringLiteral("PS·V = ") : QStringLiteral("PS·DN = ");
    const QString dimenzija = t <= 5 ? QStringLiteral("V = ") : QStringLiteral("DN = ");
    std::vector<Oznacena> r;
    // Sorts the labels by their beginning. The prefixes do not collide: "PS·V = 25" begins neither
    // with "PS = " nor with "V = ". The area must hold nothing but boundary labels, since a text
    // that fits none of the three is reported.
    for (const Tekst& l : ax.tekstovi()) {
        SCOPED_TRACE(l.tekst.toStdString());
        if (l.tekst.startsWith(proizvod)) {
            // On two logarithmic axes a constant product is a straight line of slope -1, because
            // log PS = log k - log V.
            EXPECT_EQ(l.nagib, -1.0);  // along the line as drawn
            r.push_back({Vrsta::dijagonala, broj_oznake(l.tekst), &l});
        } else if (l.tekst.startsWith(QStringLiteral("PS = "))) {
            EXPECT_EQ(l.ugao, 0);
            r.push_back({Vrsta::horizontala, broj_oznake(l.tekst), &l});
        } else if (l.tekst.startsWith(dimenzija)) {
            EXPECT_EQ(l.ugao, 90);
            if (t <= 5) {
                // Volumes carry their unit; nominal diameters have none, so the ending is checked
                // for tables 1 to 5 only.
                EXPECT_TRUE(l.tekst.endsWith(QStringLiteral(" l")));
            }
            r.push_back({Vrsta::vertikala, broj_oznake(l.tekst), &l});
        } else {
            ADD_FAILURE() << "a label that names no characteristic line";
        }
    }
    // The dotted lines: one per horizontal and vertical label, on its value.
    std::vector<double> horizontale, vertikale;
    // Diagonals have labels but no dotted line of their own, so the lines found here are
    // horizontal or vertical and run from one limit to the other.
    for (const Linija& l : ax.linije()) {
        EXPECT_EQ(l.tacke.size(), 2u);
        if (l.tacke.size() != 2) continue;
        // Exact equality is enough, as both ends of such a line are given the same value; a line
        // that is not horizontal is taken for a vertical and checked as one.
        if (l.tacke[0].y() == l.tacke[1].y()) {
            EXPECT_TRUE(ista_tacka(l.tacke[0], {ax.xmin(), l.tacke[0].y()}));
            EXPECT_TRUE(ista_tacka(l.tacke[1], {ax.xmax(), l.tacke[0].y()}));
            horizontale.push_back(l.tacke[0].y());
        } else {
            EXPECT_EQ(l.tacke[0].x(), l.tacke[1].x()) << "a reference line that is not straight";
            EXPECT_TRUE(ista_tacka(l.tacke[0], {l.tacke[0].x(), ax.ymin()}));
            EXPECT_TRUE(ista_tacka(l.tacke[1], {l.tacke[0].x(), ax.ymax()}));
            vertikale.push_back(l.tacke[0].x());
        }
    }
    // The values named by the labels, split by direction in the order of the labels.
    std::vector<double> oznacene_h, oznacene_v;
    for (const Oznacena& o : r) {
        if (o.vrsta == Vrsta::horizontala) oznacene_h.push_back(o.vrijednost);
        if (o.vrsta == Vrsta::vertikala) oznacene_v.push_back(o.vrijednost);
    }
    // The comparison includes the order and the number, so a line without a label, a label without
    // a line and a line at another value are all found.
    EXPECT_EQ(horizontale, oznacene_h) << "dotted horizontals and their labels";
    EXPECT_EQ(vertikale, oznacene_v) << "dotted verticals and their labels";
    return r;
}

// Whether the category of table t differs just on either side of the line
// somewhere along the part of it that lies within the limits.
::testing::AssertionResult dijeli_kategorije(int t, const Oznacena& o, const Osa& ax) {
    constexpr int UZORAKA = 2000;
    // Factors that step just to either side of the line. One part in a thousand million is far
    // more than rounding error in a double and far less than the distance to the next border.
    constexpr double PRIJE = 1 - 1e-9, POSLIJE = 1 + 1e-9;
    // The line's extent along the dimension (diagonals and horizontals) or PS.
    double od = ax.xmin(), do_ = ax.xmax();
    if (o.vrsta == Vrsta::dijagonala) {
        // A diagonal meets the upper PS limit at k / ymax and the lower one at k / ymin. In table
        // 1 PS·V = 25 gives 0.0025 and 250, so with xmin = 0.1 the samples run from 0.1 to 250.
        od = std::max(od, o.vrijednost / ax.ymax());
        do_ = std::min(do_, o.vrijednost / ax.ymin());
    } else if (o.vrsta == Vrsta::vertikala) {
        od = ax.ymin();
        do_ = ax.ymax();
    }
    // Logarithmic spacing gives each decade the same number of samples, so a border that is short
    // at small values is not stepped over.
    for (double v : logaritamski_niz(od, do_, UZORAKA)) {
        double ps_a = 0, ps_b = 0, dim_a = 0, dim_b = 0;
        switch (o.vrsta) {
        // On a diagonal the pressure is changed and the dimension kept, which moves the product
        // itself to either side of k.
        case Vrsta::dijagonala:
            dim_a = dim_b = v;
            ps_a = PRIJE * o.vrijednost / v;
            ps_b = POSLIJE * o.vrijednost / v;
            break;
        case Vrsta::horizontala:
            dim_a = dim_b = v;
            ps_a = PRIJE * o.vrijednost;
            ps_b = POSLIJE * o.vrijednost;
            break;
        // A vertical is crossed by changing the dimension; here v runs over the pressures, as od
        // and do_ were replaced above.
        case Vrsta::vertikala:
            ps_a = ps_b = v;
            dim_a = PRIJE * o.vrijednost;
            dim_b = POSLIJE * o.vrijednost;
            break;
        }
        // The arguments are table, PS, dimension, in that order.
        if (kategorija_po_tabeli(t, ps_a, dim_a) != kategorija_po_tabeli(t, ps_b, dim_b))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the same category on both sides all along";
}

// Where each kind of label stands and how it looks, for the line it names.
void provjeri_izgled(const Oznacena& o, const Osa& ax, QColor boja) {
    // The label is checked against the value it names, so each expected place is computed from
    // o.vrijednost and the limits of the area, not from fixed numbers. The same checks therefore
    // serve full and narrowed areas.
    const Tekst& t = *o.oznaka;
    SCOPED_TRACE(t.tekst.toStdString());
    EXPECT_EQ(t.sistem, Sistem::podaci);
    switch (o.vrsta) {
    case Vrsta::dijagonala: {
        // Starts just above the diagonal and is turned about that point.
        const double x = t.tacka.x();
        // The height is tested for whatever x the label has, since x may move along the line: PS·V
        // = 25 at 8 l puts the text at 1.12 x 25 / 8 = 3.5 bar.
        EXPECT_TRUE(ista_tacka(t.tacka, {x, 1.12 * o.vrijednost / x}));
        EXPECT_GT(x, ax.xmin());
        EXPECT_LT(x, ax.xmax());
        EXPECT_EQ(t.rotacija, Rotacija::oko_sidra);
        EXPECT_EQ(t.va, Vert::dno);
        break;
    }
    case Vrsta::horizontala:
        // For PS = 1000 in table 1 this is (0.135, 1100), just inside the left edge and just above
        // the line.
        EXPECT_TRUE(ista_tacka(t.tacka, {1.35 * ax.xmin(), 1.1 * o.vrijednost}));
        EXPECT_EQ(t.va, Vert::dno);
        break;
    case Vrsta::vertikala:
        // For V = 1 in table 1 this is (1.09, 3000), right of the line and high in the area.
        EXPECT_TRUE(ista_tacka(t.tacka, {1.09 * o.vrijednost, 0.3 * ax.ymax()}));
        EXPECT_EQ(t.rotacija, Rotacija::pa_poravnaj);
        EXPECT_EQ(t.va, Vert::vrh);
        break;
    }
    // From here on the three kinds share their look: left aligned, no shift, 7.2 points, not bold,
    // without a box.
    EXPECT_EQ(t.ha, Horiz::lijevo);
    EXPECT_EQ(t.pomak_pt, QPointF());
    EXPECT_EQ(t.boja, boja);
    EXPECT_EQ(t.velicina_pt, 7.2);
    EXPECT_FALSE(t.podebljan);
    EXPECT_FALSE(t.okvir.has_value());
    EXPECT_EQ(t.sloj, 7);
}

}  // namespace

// Every characteristic line a diagram labels is a real border between two
// categories of the classification, somewhere along its drawn extent.
TEST(OznaciGranice, EveryLabelledLineSeparatesTwoCategories) {
    struct Slucaj {
        int tabela;
        int dijagonala, horizontala, vertikala;
    };
    // The expected numbers of diagonals, horizontals and verticals. Table 1 has PS·V = 25, 50, 200
    // and 1000, PS = 200 and 1000, and V = 1. The counts are needed because the checks in the loop
    // say nothing about a line that was not drawn.
    for (const Slucaj& s : {Slucaj{1, 4, 2, 1}, Slucaj{2, 4, 3, 1}, Slucaj{3, 1, 2, 1},
                            Slucaj{4, 1, 3, 1}, Slucaj{5, 3, 1, 2}, Slucaj{6, 2, 0, 3},
                            Slucaj{7, 3, 0, 3}, Slucaj{8, 1, 2, 1}, Slucaj{9, 1, 2, 1}}) {
        SCOPED_TRACE("table " + std::to_string(s.tabela));
        const Opseg& o = opseg_osa(s.tabela);
        // The corners are fractions of the figure: left, bottom, right and top, the same area as
        // in the full diagram.
        Osa ax(0.11, 0.19, 0.97, 0.9);
        ax.granice(o.xmin, o.xmax, o.ymin, o.ymax);
        // A colour that belongs to neither palette, so the check shows that the labels take the
        // one passed in.
        const QColor boja("#123456");
        _oznaci_granice(ax, s.tabela, boja);
        const auto linije = oznacene_linije(ax, s.tabela);
        int broj[3] = {};
        for (const Oznacena& l : linije) {
            // The enum value is the index, so the order of Vrsta must stay as the three checks at
            // the end of the loop expect it.
            ++broj[static_cast<int>(l.vrsta)];
            EXPECT_TRUE(dijeli_kategorije(s.tabela, l, ax)) << l.oznaka->tekst.toStdString();
            provjeri_izgled(l, ax, boja);
        }
        EXPECT_EQ(broj[0], s.dijagonala);
        EXPECT_EQ(broj[1], s.horizontala);
        EXPECT_EQ(broj[2], s.vertikala);
    }
}

// The property catches a label on a line that is no border: the line PS·V =
// 25 of table 1 separates nothing in table 4.
TEST(OznaciGranice, ALineThatIsNoBorderIsNoticed) {
    const Opseg& o = opseg_osa(4);
    Osa ax(0.11, 0.19, 0.97, 0.9);
    ax.granice(o.xmin, o.xmax, o.ymin, o.ymax);
    // The text only fills the pointer; the property looks at the kind and the value.
    Tekst t;
    t.tekst = QStringLiteral("PS·V = 25");
    // In table 4 neither PS·V = 25 nor V = 3 parts two categories, whereas in table 1 PS·V = 25 is
    // the border between SEP and I. The check is thus shown to give both answers.
    EXPECT_FALSE(dijeli_kategorije(4, {Vrsta::dijagonala, 25, &t}, ax));
    EXPECT_FALSE(dijeli_kategorije(4, {Vrsta::vertikala, 3, &t}, ax));
    EXPECT_TRUE(dijeli_kategorije(1, {Vrsta::dijagonala, 25, &t}, ax));
}

TEST(OznaciGranice, DiagramUsesTheWeakTextColourOfItsPalette) {
    for (bool stampa : {false, true}) {
        Figura fig(7.2, 5.6, 100);
        nacrtaj_dijagram(fig, 2, std::nullopt, std::nullopt, std::nullopt, {}, stampa);
        int oznaka = 0;
        for (const Tekst& t : osa(fig).tekstovi())
            if (t.velicina_pt == 7.2) {
                ++oznaka;
                EXPECT_EQ(t.boja, stampa ? STAMPA_SLAB : EKRAN_SLAB) << t.tekst.toStdString();
            }
        EXPECT_EQ(oznaka, 8);  // four diagonals, three horizontals, one vertical
    }
}

TEST(OznaciGranice, ItemsOnALimitAreLeftOut) {
    struct Slucaj {
        int tabela;
        double xmin, xmax, ymin, ymax;
        std::vector<const char*> izostavljene;
    };
    // Each row narrows the limits and names what must disappear. In the second row PS starts at
    // 200, so PS·V = 25, whose label would stand at 25 / 8 = 3.125 bar, falls below the area along
    // with the other diagonals.
    for (const Slucaj& s : {
             Slucaj{1, 1, 10000, 0.1, 10000, {"V = 1 l"}},
             // PS = 200 and 1000 on both limits; every diagonal label below.
             Slucaj{
                 1,
                 0.1,
                 10000,
                 200,
                 1000,
                 {"PS = 200", "PS = 1000", "PS·V = 25", "PS·V = 50", "PS·V = 200", "PS·V = 1000"}},
             Slucaj{1, 0.1, 700, 0.1, 10000, {"PS·V = 1000"}},  // label x on the upper limit
             Slucaj{1, 8, 10000, 0.1, 10000, {"PS·V = 25", "V = 1 l"}},  // x on the lower limit
             // k / x of PS·V = 25 on the lower PS limit, the other diagonals below it.
             Slucaj{1,
                    0.1,
                    10000,
                    25.0 / 8,
                    10000,
                    {"PS·V = 25", "PS·V = 50", "PS·V = 200", "PS·V = 1000"}},
             // k / x on the upper PS limit, the horizontals above it.
             Slucaj{3, 0.1, 10000, 0.1, 1, {"PS·V = 200", "PS = 10", "PS = 500"}},
             Slucaj{5, 2, 1000, 0.1, 10000, {"V = 2 l", "V = 1000 l"}},
             Slucaj{
                 2,
                 0.1,
                 10000,
                 4,
                 3000,
                 {"PS = 4", "PS = 3000", "PS·V = 50", "PS·V = 200", "PS·V = 1000", "PS·V = 3000"}},
             Slucaj{9, 1, 200, 0.1, 500, {"DN = 200", "PS = 500", "PS·DN = 5000"}},
         }) {
        SCOPED_TRACE(std::string("table ") + std::to_string(s.tabela) + " without " +
                     s.izostavljene.front());
        const Opseg& o = opseg_osa(s.tabela);
        // The same table within its full limits supplies the list from which the expected labels
        // are taken.
        Osa puna(0.11, 0.19, 0.97, 0.9);
        puna.granice(o.xmin, o.xmax, o.ymin, o.ymax);
        _oznaci_granice(puna, s.tabela, QColor("#5d5d5d"));
        Osa ax(0.11, 0.19, 0.97, 0.9);
        ax.granice(s.xmin, s.xmax, s.ymin, s.ymax);
        _oznaci_granice(ax, s.tabela, QColor("#5d5d5d"));

        // Exactly the named items are gone, their lines with them.
        std::vector<QString> ocekivano;
        // What remains after taking out the named items, in the order of drawing. A name misspelt
        // in a row would stay in this list and make the comparison fail, so the rows check
        // themselves.
        for (const Tekst& t : puna.tekstovi())
            if (std::none_of(s.izostavljene.begin(), s.izostavljene.end(),
                             [&](const char* i) { return t.tekst == QString::fromUtf8(i); }))
                ocekivano.push_back(t.tekst);
        std::vector<QString> nacrtano;
        for (const Tekst& t : ax.tekstovi()) nacrtano.push_back(t.tekst);
        EXPECT_EQ(nacrtano, ocekivano);
        // The labels that stay have to keep their lines, places and looks within the new limits.
        for (const Oznacena& l : oznacene_linije(ax, s.tabela)) {
            provjeri_izgled(l, ax, QColor("#5d5d5d"));
            if (l.vrsta == Vrsta::horizontala) {
                // Strict comparisons: a line exactly on a limit would coincide with the frame and
                // counts as outside.
                EXPECT_GT(l.vrijednost, s.ymin);
                EXPECT_LT(l.vrijednost, s.ymax);
            } else if (l.vrsta == Vrsta::vertikala) {
                EXPECT_GT(l.vrijednost, s.xmin);
                EXPECT_LT(l.vrijednost, s.xmax);
            }
        }
    }
}

TEST(OznaciGranice, TableOutsideOneToNineDrawsNothing) {
    // Just below and just above the valid range, and a negative number.
    for (int t : {0, 10, -3}) {
        Osa ax(0.11, 0.19, 0.97, 0.9);
        ax.granice(0.1, 10000, 0.1, 10000);
        _oznaci_granice(ax, t, Qt::black);
        // Tells of labels only, which is why the second half of the loop compares pictures as
        // well.
        EXPECT_TRUE(ax.tekstovi().empty()) << t;
        Figura fig(7.2, 5.6, 100);
        Osa& prazna = fig.dodaj_osu(0.11, 0.19, 0.97, 0.9);
        // Without frame and grid the picture is blank before the call, so a line drawn without a
        // label would show as a change.
        prazna.sakrij_ose();
        prazna.granice(0.1, 10000, 0.1, 10000);
        const QImage prije = fig.slika(100);
        _oznaci_granice(prazna, t, Qt::black);
        EXPECT_EQ(fig.slika(100), prije) << t;
    }
}

TEST(OznaciGranice, ReferenceLineOnALimitIsNotDrawn) {
    // Only the annotations of table 1, on an area without frame and grid, in
    // black: with V = 1 and PS = 200 as limits their lines must not appear
    // along the left and bottom edges.
    const double dpi = 100;
    // Draws the annotations alone, with upper limits of 10000 for both axes and the lower ones as
    // given, so a limit can be set onto a line.
    auto crtaj = [&](double xmin, double ymin) {
        Figura fig(7.2, 5.6, dpi);
        Osa& ax = fig.dodaj_osu(0.11, 0.19, 0.97, 0.9);
        ax.sakrij_ose();
        ax.granice(xmin, 10000, ymin, 10000);
        _oznaci_granice(ax, 1, Qt::black);
        return fig.slika(dpi);
    };
    // Near white counts as white, so faint smoothing at an edge is not taken for a line.
    auto bijelo = [](QColor c) { return c.red() > 250 && c.green() > 250 && c.blue() > 250; };

    // The lines are there when they lie inside the area.
    {
        // The control case: it shows that the dotted line can be found by this count, without
        // which the zeros below would prove little.
        const QImage img = crtaj(0.1, 0.1);
        // The edges of the area in pixels. The vertical fractions are counted from the bottom, so
        // the top lies at 1 - 0.9 = 0.1 and the bottom at 1 - 0.19 = 0.81 of the height.
        const double l = 0.11 * img.width(), d = 0.97 * img.width(), g = 0.1 * img.height(),
                     b = 0.81 * img.height();
        // V = 1 lies one decade into the five from 0.1 to 10000, so at 0.2 of the width.
        const int kolona = px(l + 0.2 * (d - l));  // V = 1 l
        int tamnih = 0;
        for (int y = px(g) + 2; y < px(b) - 2; ++y) tamnih += !bijelo(piksel(img, kolona, y));
        // About 390 rows are looked at, and a dotted line leaves many of them light, hence the
        // modest bound.
        EXPECT_GT(tamnih, 50) << "the dotted line V = 1 l";
    }
    const QImage img = crtaj(1, 200);
    const double l = 0.11 * img.width(), d = 0.97 * img.width(), g = 0.1 * img.height(),
                 b = 0.81 * img.height();
    // The row of a pressure on the axis from 200 to 10000 used for this picture.
    auto y_ps = [&](double ps) {
        return b - std::log10(ps / 200) / std::log10(10000.0 / 200) * (b - g);
    };
    int tamnih = 0;
    for (int y = px(g) + 2; y < px(b) - 2; ++y) {
        // The line PS = 1000 begins at the left edge, and its label stands just above, so 30 rows
        // on either side are passed over.
        if (std::abs(y - y_ps(1000)) < 30) continue;  // the line PS = 1000 and its label
        // Three columns about the edge, since a thin line centred there may colour the pixel on
        // either side.
        for (int x = px(l) - 1; x <= px(l) + 1; ++x) tamnih += !bijelo(piksel(img, x, y));
    }
    EXPECT_EQ(tamnih, 0) << "a line along the left edge (V = 1 l)";
    tamnih = 0;
    // The same along the bottom edge. The loop starts two columns in, so the corner belongs to
    // neither count.
    for (int x = px(l) + 2; x < px(d) - 2; ++x)
        for (int y = px(b) - 1; y <= px(b) + 1; ++y) tamnih += !bijelo(piksel(img, x, y));
    EXPECT_EQ(tamnih, 0) << "a line along the bottom edge (PS = 200)";
}

TEST(OznaciGranice, LabelsStandBesideTheirLines) {
    // Table 1 on screen: the labels' ink is the only #5d5d5d in the area (the
    // dotted lines are lighter, at 0.75 opacity).
    const double dpi = 220, pt = dpi / 72;
    const QImage img = nacrtano(crtez(1), false, dpi);
    const Podrucje p(img, 1);
    // The bounding rectangle of the pixels close to a colour, within the window given in image
    // coordinates. An empty rectangle means that no such pixel was found, and callers check for
    // this first. The tolerance of 12 takes in smoothed letter edges in part.
    auto tinta = [&](double x0, double x1, double y0, double y1, QColor boja) {
        QRect r;
        for (int y = px(y0); y <= px(y1); ++y)
            for (int x = px(x0); x <= px(x1); ++x)
                if (slicna(piksel(img, x, y), boja, 12)) r |= QRect(x, y, 1, 1);
        return r;
    };
    auto izvjestaj = [](QRect r) {
        return "ink " + std::to_string(r.left()) + ".." + std::to_string(r.right()) + " x " +
               std::to_string(r.top()) + ".." + std::to_string(r.bottom());
    };

    {  // "V = 1 l": turned to read upwards, its outline's top left at (1.09 l, 3000 bar).
        SCOPED_TRACE("vertical label");
        // The window starts three pixels right of the line V = 1 and ends above 100 bar, so that
        // this label is alone in it.
        const QRect r = tinta(p.x(1) + 3, p.x(1) + 60, p.gore + 2, p.y(100), EKRAN_SLAB);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_GE(r.left(), px(p.x(1.09)) - 1) << izvjestaj(r);
        // Ink begins somewhat inside the text's outline, because letters have space around them; 3
        // points are about 9 pixels at 220 dpi.
        EXPECT_LE(r.left(), p.x(1.09) + 3 * pt) << izvjestaj(r);
        EXPECT_GE(r.top(), px(p.y(3000)) - 1) << izvjestaj(r);
        EXPECT_LE(r.top(), p.y(3000) + 3 * pt) << izvjestaj(r);
        // Text much taller than wide is what shows that the label is turned.
        EXPECT_GT(r.height(), 2 * r.width()) << izvjestaj(r);
    }
    {  // "PS = 1000": unrotated, its lower left corner at (0.135 l, 1100 bar).
        SCOPED_TRACE("horizontal label");
        // The window lies between the left edge and V = 1, and between 3 and 60 rows above the
        // line PS = 1000.
        const QRect r = tinta(p.lijevo + 3, p.x(1) - 3, p.y(1000) - 60, p.y(1000) - 3, EKRAN_SLAB);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_GE(r.left(), px(p.x(0.135)) - 1) << izvjestaj(r);
        EXPECT_LE(r.left(), p.x(0.135) + 1.5 * pt) << izvjestaj(r);
        // The ink may not go below the anchor, since the label stands on it with its lower edge.
        EXPECT_LE(r.bottom(), p.y(1100)) << izvjestaj(r);
        EXPECT_GE(r.bottom(), p.y(1100) - 3 * pt) << izvjestaj(r);
        EXPECT_GT(r.width(), 2 * r.height()) << izvjestaj(r);
    }
    {  // "PS·V = 25": from (8 l, 3.5 bar) turned 38 degrees clockwise, so it
       // runs down to the right.
        SCOPED_TRACE("diagonal label");
        // 1.12 x 25 / 8 = 3.5, the point about which the label is turned.
        const QPointF a = p.tacka(8, 1.12 * 25 / 8);
        // The window extends mostly right and down from the anchor, the direction in which the
        // turned text runs.
        const QRect r =
            tinta(a.x() - 30, a.x() + 45 * pt, a.y() - 15 * pt, a.y() + 40 * pt, EKRAN_SLAB);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_GE(r.left(), px(a.x()) - 1) << izvjestaj(r);
        EXPECT_LE(r.left(), a.x() + 3 * pt) << izvjestaj(r);
        // The top left corner of the text's outline rises 7.2 pt x 1.2 x cos 38.
        EXPECT_LT(r.top(), a.y()) << izvjestaj(r);
        EXPECT_GT(r.top(), a.y() - 8 * pt) << izvjestaj(r);
        // The text, some 30 pt long, ends well below its start.
        EXPECT_GT(r.bottom(), a.y() + 12 * pt) << izvjestaj(r);
        // The line falls at less than 45 degrees, so text along it is wider than it is tall.
        EXPECT_GT(r.width(), r.height()) << izvjestaj(r);
    }
    {  // The scope text hangs below the scope line from (0.13 l, 0.45 bar).
        SCOPED_TRACE("scope text");
        // The search uses the red of the scope line but starts at 0.45 bar, below the line itself,
        // so the dashes are not taken for text.
        const QRect r = tinta(p.lijevo + 3, p.x(100), p.y(0.45) - 1, p.y(0.2), CRVENA_OPSEGA);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_GE(r.left(), px(p.x(0.13)) - 1) << izvjestaj(r);
        EXPECT_LE(r.left(), p.x(0.13) + 1.5 * pt) << izvjestaj(r);
        EXPECT_GE(r.top(), px(p.y(0.45))) << izvjestaj(r);
        EXPECT_LE(r.top(), p.y(0.45) + 3 * pt) << izvjestaj(r);
    }
}

// ---------------------------------------------------------------------------
// Working point
// ---------------------------------------------------------------------------

namespace {

struct SlucajTacke {
    int tabela;
    // The point as it is passed in, possibly outside the plane; nacrtana then differs from it.
    double ps, dim;
    std::optional<Kategorija> kategorija;
    QPointF nacrtana;  // (dim, PS) where the marker stands
    Horiz ha;
    Vert va;
    // The shift of the label from the point, in points of type, with x to the right and y upwards:
    // {-13, 13} is up and to the left.
    QPointF pomak;
    const char* tekst;
};

// Finds the working point's label among the texts of the area. "PS = 1000" begins alike, but only
// the point's label goes on to a second line. Returns null where there is none; otherwise the
// pointer is good while the axes live.
const Tekst* natpis_tacke(const Osa& ax) {
    const Tekst* nadjen = nullptr;
    int n = 0;
    for (const Tekst& t : ax.tekstovi())
        if (t.tekst.startsWith(QStringLiteral("PS = ")) && t.tekst.contains(QLatin1Char('\n'))) {
            nadjen = &t;
            ++n;
        }
    // A second label would be an error even if it were equal to the first.
    EXPECT_LE(n, 1);
    return nadjen;
}

}  // namespace

TEST(RadnaTacka, LabelTextAndPlacement) {
    // The place along each axis chooses the corner: V = 10 lies at 0.4 of the width and has its
    // label on the right, V = 1000 at 0.8 and has it on the left; likewise a pressure of 10 has
    // the text above and 5000 below. A point outside is pinned to the nearest edge, while the
    // label keeps the true values and says that they are out of range.
    const SlucajTacke slucajevi[] = {
        // ux = 0.8, uy = 0.4: upper left of the point.
        {1,
         10,
         1000,
         KAT_III,
         {1000, 10},
         Horiz::desno,
         Vert::dno,
         {-13, 13},
         "PS = 10 bar\nV = 1000 l\n→ Kategorija III"},
        // Near the upper right corner: lower left.
        {1,
         5000,
         5000,
         KAT_IV,
         {5000, 5000},
         Horiz::desno,
         Vert::vrh,
         {-13, -13},
         "PS = 5000 bar\nV = 5000 l\n→ Kategorija IV"},
        // Below the plane: pinned to the bottom edge, upper right.
        {1,
         0.05,
         10,
         std::nullopt,
         {10, 0.1},
         Horiz::lijevo,
         Vert::dno,
         {13, 13},
         "PS = 0,05 bar\nV = 10 l\n(van opsega dijagrama)"},
        // On the right limit: in range, label to the left.
        {1,
         10,
         10000,
         KAT_IV,
         {10000, 10},
         Horiz::desno,
         Vert::dno,
         {-13, 13},
         "PS = 10 bar\nV = 10000 l\n→ Kategorija IV"},
        // High up on the left: lower right.
        {1,
         5000,
         1,
         KAT_SEP,
         {1, 5000},
         Horiz::lijevo,
         Vert::vrh,
         {13, -13},
         "PS = 5000 bar\nV = 1 l\n→ DIP / SEP"},
        {6,
         2.5,
         80,
         KAT_I,
         {80, 2.5},
         Horiz::lijevo,
         Vert::dno,
         {13, 13},
         "PS = 2,5 bar\nDN = 80\n→ Kategorija I"},
        // Table 4 reaches V = 100000 l; beyond both upper limits.
        {4,
         20000,
         200000,
         KAT_II,
         {100000, 10000},
         Horiz::desno,
         Vert::vrh,
         {-13, -13},
         "PS = 20000 bar\nV = 200000 l\n→ Kategorija II\n(van opsega dijagrama)"},
        {4,
         10,
         50000,
         std::nullopt,
         {50000, 10},
         Horiz::desno,
         Vert::dno,
         {-13, 13},
         "PS = 10 bar\nV = 50000 l"},
        // Below 0,5 bar: outside the directive, never shown as SEP.
        {1,
         0.3,
         10,
         KAT_SEP,
         {10, 0.3},
         Horiz::lijevo,
         Vert::dno,
         {13, 13},
         "PS = 0,3 bar\nV = 10 l\n→ Izvan područja primjene PED-a"},
        // Exactly the lower corner is in range.
        {9,
         0.1,
         1,
         std::nullopt,
         {1, 0.1},
         Horiz::lijevo,
         Vert::dno,
         {13, 13},
         "PS = 0,1 bar\nDN = 1"},
        // Left of and above the plane: pinned to the upper left corner.
        {2,
         100000,
         0.01,
         KAT_IV,
         {0.1, 10000},
         Horiz::lijevo,
         Vert::vrh,
         {13, -13},
         "PS = 100000 bar\nV = 0,01 l\n→ Kategorija IV\n(van opsega dijagrama)"},
    };
    for (const SlucajTacke& s : slucajevi)
        for (bool stampa : {false, true}) {
            SCOPED_TRACE(std::string(s.tekst) + (stampa ? " (print)" : " (screen)"));
            Figura fig(7.2, 5.6, 100);
            nacrtaj_dijagram(fig, s.tabela, s.ps, s.dim, s.kategorija, {}, stampa);
            const Tekst* t = natpis_tacke(osa(fig));
            // Ends the test if there is no label, as the lines below go through the pointer.
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->tekst, QString::fromUtf8(s.tekst));
            EXPECT_EQ(t->sistem, Sistem::podaci);
            EXPECT_TRUE(ista_tacka(t->tacka, s.nacrtana));
            EXPECT_EQ(t->ha, s.ha);
            EXPECT_EQ(t->va, s.va);
            EXPECT_EQ(t->pomak_pt, s.pomak);
            EXPECT_EQ(t->ugao, 0);
            EXPECT_EQ(t->velicina_pt, 8.2);
            EXPECT_TRUE(t->podebljan);
            EXPECT_EQ(t->boja, QColor("#1b1b1b"));
            EXPECT_EQ(t->sloj, 12);
            // The box is optional, so its presence is settled before its fields are read.
            ASSERT_TRUE(t->okvir.has_value());
            EXPECT_EQ(t->okvir->lice, QColor("#ffffff"));
            // SEP is the answer for a low pressure as well, so the category alone cannot tell the
            // band apart; PS decides, and 0,5 itself still belongs to the band.
            const bool van_ped = s.kategorija == KAT_SEP && s.ps <= PS_GRANICA_PED;
            // The rim takes the colour of the band, else that of the category, else a neutral one
            // when no category was given.
            EXPECT_EQ(t->okvir->rub, van_ped ? QColor(QString::fromUtf8(VAN_OPSEGA_BOJA.data()))
                                     : s.kategorija ? boja_indeksa(indeks(*s.kategorija))
                                                    : QColor("#8b93ac"));
            EXPECT_EQ(t->okvir->rub_pt, 1.4);
            EXPECT_EQ(t->okvir->razmak, 0.45);
            EXPECT_EQ(t->okvir->providnost, 0.96);
            EXPECT_TRUE(t->okvir->zaobljen);
        }
}

TEST(RadnaTacka, PlaceOnALogarithmicScale) {
    // The share of the way between the limits on a logarithmic scale, log(v / min) / log(max /
    // min): for 1000 between 0.1 and 10000 it is 4 / 5 = 0.8.
    EXPECT_DOUBLE_EQ(udio(0.1, 0.1, 10000), 0);
    EXPECT_DOUBLE_EQ(udio(10000, 0.1, 10000), 1);
    EXPECT_NEAR(udio(1000, 0.1, 10000), 0.8, 1e-12);
    EXPECT_NEAR(udio(10, 0.1, 10000), 0.4, 1e-12);
    EXPECT_NEAR(udio(100, 1, 2000), 2 / std::log10(2000.0), 1e-12);
    // One decade below the lower limit gives -1 / 5: the result is not cut to the range 0 to 1, so
    // it can also tell that a point is outside.
    EXPECT_NEAR(udio(0.01, 0.1, 10000), -0.2, 1e-12);
}

TEST(RadnaTacka, MarkerCentreShowsTheCategoryColour) {
    struct Slucaj {
        int tabela;
        double ps, dim;
        std::optional<Kategorija> kategorija;
        // The marker's place is given apart from ps and dim, because a point outside the plane is
        // drawn on its edge: table 7 at DN 5000 has the marker at 2000.
        double x, y;  // where the marker stands
        QColor sredina;
    };
    const double dpi = 220;
    for (const Slucaj& s : {
             Slucaj{1, 10, 1000, KAT_III, 1000, 10, QColor("#e07b39")},
             Slucaj{1, 10, 1000, std::nullopt, 1000, 10, QColor("#ffffff")},
             // The category passed in, whatever zone lies under the point.
             Slucaj{1, 10, 1000, KAT_I, 1000, 10, QColor("#2f9e5e")},
             Slucaj{3, 50, 20, KAT_II, 20, 50, QColor("#c9a227")},
             // On the bottom edge; below 0,5 bar outside the directive: neutral grey.
             Slucaj{1, 0.05, 10, KAT_SEP, 10, 0.1, QColor("#8a8a8a")},
             Slucaj{1, 5000, 1, KAT_SEP, 1, 5000, QColor("#7c8095")},
             Slucaj{7, 3, 5000, KAT_IV, 2000, 3, QColor("#cf3b52")},  // on the right edge
         }) {
        for (bool stampa : {false, true}) {
            SCOPED_TRACE("table " + std::to_string(s.tabela) + ", PS " + std::to_string(s.ps) +
                         ", dim " + std::to_string(s.dim) + (stampa ? ", print" : ", screen"));
            const QImage img = nacrtano(crtez(s.tabela, s.ps, s.dim, s.kategorija), stampa, dpi);
            const Podrucje p(img, s.tabela);
            const QPointF c = p.tacka(s.x, s.y);
            // The pixel at the centre is wholly inside the dot, so it has the pure colour and not
            // a mixture with the white around it.
            const QColor sredina = piksel(img, px(c.x()), px(c.y()));
            EXPECT_TRUE(slicna(sredina, s.sredina))
                << ime(sredina) << " instead of " << ime(s.sredina);
            // The white face of the outer circle between the dot and the ring.
            const double pt = dpi / 72;
            // 3.6 points are 11 pixels at 220 dpi, beyond the dot and short of the ring at 5
            // points.
            const QColor lice = piksel(img, px(c.x() + 3.6 * pt), px(c.y()));
            EXPECT_TRUE(slicna(lice, Qt::white)) << "outer face " << ime(lice);
            // The dark ring 5 points from the centre, all round: drawn over
            // the guide lines and not clipped at the edge of the area.
            for (const QPointF smjer :
                 {QPointF(0, -1), QPointF(0, 1), QPointF(-1, 0), QPointF(1, 0)}) {
                // 5 points are about 15 pixels. Image rows grow downwards, but as the four
                // directions come in opposite pairs the sign does not matter.
                const QPointF r = c + 5 * pt * smjer;
                const QColor rub = piksel(img, px(r.x()), px(r.y()));
                EXPECT_TRUE(slicna(rub, QColor("#1b1b1b"), 6))
                    << "ring towards (" << smjer.x() << ", " << smjer.y() << "): " << ime(rub);
            }
        }
    }
}

TEST(RadnaTacka, GuideLinesInThePaletteColour) {
    // Table 1 at V = 1500 l, PS = 15 bar: neither lies on a grid line.
    const int t = 1;
    const double dpi = 220, ps = 15, dim = 1500;
    for (bool stampa : {false, true}) {
        SCOPED_TRACE(stampa ? "print" : "screen");
        // Each palette has its own guide colour; the other one is counted too and must be nearly
        // absent.
        const QColor vodilica(stampa ? "#2f4bb0" : "#005fb8"),
            druga(stampa ? "#005fb8" : "#2f4bb0");
        const QImage img = nacrtano(crtez(t, ps, dim, KAT_IV), stampa, dpi);
        const Podrucje p(img, t);
        const QPointF c = p.tacka(dim, ps);

        // Each pixel of the guide against the pixel beside it, outside the line.
        auto brojanje = [&](QColor boja, bool horizontalna) {
            int pogodaka = 0, ukupno = 0;
            if (horizontalna) {
                const int red = sredina_linije(c.y());
                // The count stops 25 pixels short of the point, outside the marker, whose ring
                // lies about 15 pixels from the centre.
                for (int x = px(p.lijevo) + 10; x < px(c.x()) - 25; ++x, ++ukupno)
                    pogodaka +=
                        slicna(piksel(img, x, red), preko(boja, 0.85, piksel(img, x, red + 8)), 4);
            } else {
                const int kolona = sredina_linije(c.x());
                // The vertical guide runs from the point down to the dimension axis, so the rows
                // start below the marker and end before the frame.
                for (int y = px(c.y()) + 25; y < px(p.dolje) - 10; ++y, ++ukupno)
                    pogodaka += slicna(piksel(img, kolona, y),
                                       preko(boja, 0.85, piksel(img, kolona + 8, y)), 4);
            }
            return std::pair{pogodaka, ukupno};
        };
        for (bool horizontalna : {true, false}) {
            SCOPED_TRACE(horizontalna ? "horizontal guide" : "vertical guide");
            const auto [svojih, ukupno] = brojanje(vodilica, horizontalna);
            // The bounds are wide because dashes end in partly covered pixels and grid lines cross
            // the guide; together they rule out a missing and a solid line.
            EXPECT_GT(svojih, ukupno / 4) << svojih << " of " << ukupno << " in " << ime(vodilica);
            EXPECT_LT(svojih, ukupno * 9 / 10) << "the guide should be dashed";
            // Up to 2 % is allowed for chance matches with mixed colours.
            EXPECT_LT(brojanje(druga, horizontalna).first, ukupno / 50);
        }
    }
}

// ---------------------------------------------------------------------------
// PNG encoding
// ---------------------------------------------------------------------------

TEST(Png, DecodesToTheSamePixelsAndResolution) {
    // An image with an alpha channel, of odd size, beside the diagram. The red and green values
    // reach 252 and 220, and the alpha runs through many levels, so a lost or premultiplied
    // channel would alter the pixels.
    QImage prozirna(37, 21, QImage::Format_ARGB32);
    for (int y = 0; y < prozirna.height(); ++y)
        for (int x = 0; x < prozirna.width(); ++x)
            prozirna.setPixel(x, y, qRgba(7 * x, 11 * y, x * y % 256, (x + y) * 5 % 256));
    // 3937 dots per metre are 100 dpi. PNG stores whole dots per metre, so the value can come back
    // exactly.
    prozirna.setDotsPerMeterX(3937);
    prozirna.setDotsPerMeterY(3937);
    const QImage dijagram = figura_ekrana(crtez(1, 10, 1000, KAT_III)).slika(220);
    for (const QImage& slika : {dijagram, prozirna}) {
        // The encoding is done in memory, apart from files and figures, and read back with the
        // format named.
        const QByteArray bajtovi = png(slika);
        const QImage procitana = QImage::fromData(bajtovi, "PNG");
        ASSERT_FALSE(procitana.isNull());
        // Compared before the conversion, which would give both images an alpha channel.
        EXPECT_EQ(procitana.hasAlphaChannel(), slika.hasAlphaChannel());
        EXPECT_EQ(procitana.convertToFormat(QImage::Format_ARGB32),
                  slika.convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(procitana.dotsPerMeterX(), slika.dotsPerMeterX());
        EXPECT_EQ(procitana.dotsPerMeterY(), slika.dotsPerMeterY());
    }
}

// ---------------------------------------------------------------------------
// Zone names for prints without colour
// ---------------------------------------------------------------------------

TEST(OznakeZona, OffLeavesTheFigureAsItWas) {
    // The figure has a working point, so its label and guides are part of what must stay the same.
    Crtez c = crtez(2, 10, 100, KAT_II);
    const QImage bez = figura_ekrana(c).slika(100);
    // Set explicitly, to show that false and the default are one and the same.
    c.oznake_zona = false;
    EXPECT_EQ(figura_ekrana(c).slika(100), bez);
    // The names must be absent from the axes, not merely invisible in the picture.
    EXPECT_TRUE(osa(figura_ekrana(c)).natpisi().empty());

    // On, only the names' own places change.
    c.oznake_zona = true;
    const Figura sa = figura_ekrana(c);
    const QImage slika = sa.slika(100);
    // The places are asked for at the resolution of the picture, since both are in pixels of the
    // figure.
    const auto mjesta = sa.smjestaj_natpisa(100);
    ASSERT_FALSE(mjesta.empty());
    int promijenjenih = 0;
    for (int y = 0; y < bez.height(); ++y)
        for (int x = 0; x < bez.width(); ++x) {
            // Equal pixels are passed over; each of the others has to be explained by one of the
            // names.
            if (slika.pixel(x, y) == bez.pixel(x, y)) continue;
            ++promijenjenih;
            const bool u_natpisu = std::any_of(mjesta.begin(), mjesta.end(), [&](const auto& m) {
                // An entry may be empty when a name found no place. The two pixels of margin take
                // in smoothed edges, and 0.5 moves from the corner of the pixel to its centre.
                return m && m->okvir.adjusted(-2, -2, 2, 2).contains(QPointF(x + 0.5, y + 0.5));
            });
            ASSERT_TRUE(u_natpisu) << "pixel " << x << ", " << y << " changed outside the names";
        }
    // Without a change the loop above would have had nothing to check.
    EXPECT_GT(promijenjenih, 0);
}

struct SlucajOznaka {
    // The table, which also decides whether the names stand over volumes or diameters.
    int tabela;
    bool stampa;
    // Both are given or neither; the test reads dim whenever ps is set.
    std::optional<double> ps, dim;
};

// Nine screen figures without a point and five with one, screen and print mixed.
class OznakeZonaTabele : public ::testing::TestWithParam<SlucajOznaka> {};

// clang-format off
INSTANTIATE_TEST_SUITE_P(SveTabele, OznakeZonaTabele,
    ::testing::Values(SlucajOznaka{1, false, {}, {}}, SlucajOznaka{2, false, {}, {}},
                      SlucajOznaka{3, false, {}, {}}, SlucajOznaka{4, false, {}, {}},
                      SlucajOznaka{5, false, {}, {}}, SlucajOznaka{6, false, {}, {}},
                      SlucajOznaka{7, false, {}, {}}, SlucajOznaka{8, false, {}, {}},
                      SlucajOznaka{9, false, {}, {}},
                      // With a working point whose label stands in a zone's widest place.
                      SlucajOznaka{1, false, 10.0, 1000.0}, SlucajOznaka{1, true, 2.0, 0.5},
                      SlucajOznaka{5, true, 10.0, 100.0}, SlucajOznaka{6, false, 2000.0, 400.0},
                      SlucajOznaka{9, true, 50.0, 10.0}),
    [](const auto& info) {
        // The ending SaTackom keeps the names apart where a table occurs twice with the same
        // output, as table 1 does on screen.
        return "Tabela" + std::to_string(info.param.tabela) +
               (info.param.stampa ? "Stampa" : "Ekran") + (info.param.ps ? "SaTackom" : "");
    });
// clang-format on

TEST_P(OznakeZonaTabele, EveryZoneNamedInsideItselfClearOfEveryLabel) {
    const SlucajOznaka& s = GetParam();
    // The category comes from the table itself, so the label has the text that belongs to this
    // point.
    Crtez c =
        crtez(s.tabela, s.ps, s.dim,
              s.ps ? std::optional(kategorija_po_tabeli(s.tabela, *s.ps, *s.dim)) : std::nullopt);
    c.oznake_zona = true;
    // Layout and places must be taken at one resolution, or the boxes compared below would not be
    // in the same pixels.
    const double dpi = s.stampa ? 170 : 220;
    const Figura fig = s.stampa ? figura_stampe(c, dpi) : figura_ekrana(c);
    const auto mjesta = fig.smjestaj_natpisa(dpi);
    const std::vector<int> prisutni = mreza_kesirana(s.tabela).prisutni_indeksi();
    // One name for each separate piece of a zone, pieces too small left out.
    ASSERT_GE(mjesta.size(), prisutni.size());
    std::vector<QPolygonF> oznake;
    // The outlines of the other texts: title, axis labels, legend, boundary labels and the point's
    // label. The zone names are left out, or each would be found touching itself.
    for (const PostavljenTekst& t : fig.raspored(dpi))
        if (t.vrsta != VrstaTeksta::natpis) oznake.push_back(t.obris);
    ASSERT_FALSE(oznake.empty());
    std::set<std::string> imenovane;
    for (std::size_t k = 0; k < mjesta.size(); ++k) {
        // A piece too small for its name has an empty entry and is skipped; the last loop makes
        // sure that no whole zone is lost in this way.
        if (!mjesta[k]) continue;
        const SmjestenNatpis& m = *mjesta[k];
        // The point is (dimension, PS), so y goes in before x. Asking the table again at the
        // name's own place shows that the name tells the truth there.
        const Kategorija kat = kategorija_po_tabeli(s.tabela, m.tacka.y(), m.tacka.x());
        EXPECT_EQ(m.tekst, QString::fromUtf8(oznaka_kategorije(kat).data(),
                                             static_cast<qsizetype>(oznaka_kategorije(kat).size())))
            << "the name " << m.tekst.toStdString() << " stands at PS " << m.tacka.y() << ", dim "
            << m.tacka.x();
        EXPECT_GT(m.tacka.y(), PS_GRANICA_PED) << "a name in the band outside the directive";
        imenovane.insert(m.tekst.toStdString());
        // Outlines are polygons, so a turned label is tested by its real shape and not by the
        // larger box around it.
        for (const QPolygonF& o : oznake)
            EXPECT_FALSE(o.intersects(QPolygonF(m.okvir)))
                << "the name " << m.tekst.toStdString() << " touches a label at "
                << o.boundingRect().x() << ", " << o.boundingRect().y();
        // Names are compared with the earlier ones only, which takes each pair once.
        for (std::size_t j = 0; j < k; ++j)
            if (mjesta[j]) {
                EXPECT_FALSE(mjesta[j]->okvir.intersects(m.okvir));
            }
    }
    // A zone counts as named when at least one of its pieces carries the name.
    for (int k : prisutni) {
        const Kategorija kat = REDOSLIJED_KATEGORIJA[static_cast<std::size_t>(k)];
        EXPECT_TRUE(imenovane.count(std::string(oznaka_kategorije(kat))))
            << "zone " << kod(kat) << " has no name";
    }
}

// Separate pieces of one zone each carry its name: table 4's category I
// above 1000 bar at V <= 10 l and beside the PS·V = 10000 line, table 3's
// category II at V <= 1 l above 500 bar and right of V = 1 l.
TEST(OznakeZona, EveryPieceOfAZoneIsNamed) {
    struct Slucaj {
        int tabela;
        const char* ime;
        // A value of the dimension that tells the two pieces apart: the check is on which side of
        // it, the value itself included on the left, a name stands.
        double granica;                   // the dimension between the pieces
        std::vector<QPointF> u_komadima;  // (dim, PS) inside each piece
    };
    // Each sample point lies within one piece: for table 4 the point (1, 3000) is left of 10 l and
    // (10000, 100) right of it.
    for (const Slucaj& s : {Slucaj{4, "I", 10, {{1, 3000}, {10000, 100}}},
                            Slucaj{3, "II", 1, {{0.3, 3000}, {100, 100}}}}) {
        SCOPED_TRACE("table " + std::to_string(s.tabela));
        Crtez c = crtez(s.tabela);
        c.oznake_zona = true;
        const auto mjesta = figura_ekrana(c).smjestaj_natpisa(220);
        for (const QPointF& u : s.u_komadima) {
            const Kategorija kat = kategorija_po_tabeli(s.tabela, u.y(), u.x());
            // Counts the names with the right text, in the right category and on the right side of
            // the boundary.
            int u_komadu = 0;
            for (const auto& m : mjesta)
                if (m && m->tekst == QString::fromUtf8(s.ime) &&
                    kategorija_po_tabeli(s.tabela, m->tacka.y(), m->tacka.x()) == kat &&
                    (m->tacka.x() <= s.granica) == (u.x() <= s.granica))
                    ++u_komadu;
            // Exactly one: none would leave the piece unnamed, and two would mean that the names
            // of both pieces ended up in one.
            EXPECT_EQ(u_komadu, 1) << "piece at dim " << u.x() << ", PS " << u.y();
        }
    }
}

// ---------------------------------------------------------------------------
// Layout: every text placed as a box, none over another
// ---------------------------------------------------------------------------

namespace {

// Used in failure messages; the place is that of the box around the text, which for a turned text
// is larger than the text itself.
std::string opis(const PostavljenTekst& t) {
    const QRectF b = t.obris.boundingRect();
    return "\"" + t.tekst.tekst.toStdString() + "\" at " + std::to_string(b.x()) + ", " +
           std::to_string(b.y()) + " (" + std::to_string(b.width()) + " x " +
           std::to_string(b.height()) + ")";
}

// Whether any two texts of the layout overlap; the first pair found.
std::optional<std::string> preklapanje(const std::vector<PostavljenTekst>& r) {
    // Compares each pair once. The boxes are tried first because that is cheap; the polygons then
    // decide, since the boxes around two turned labels can overlap where the texts do not touch.
    for (std::size_t a = 0; a < r.size(); ++a)
        for (std::size_t b = a + 1; b < r.size(); ++b)
            if (r[a].obris.boundingRect().intersects(r[b].obris.boundingRect()) &&
                r[a].obris.intersects(r[b].obris))
                return opis(r[a]) + " and " + opis(r[b]);
    return std::nullopt;
}

// Working points over each table's plane and a little beyond it.
std::vector<QPointF> tacke_mreze(int t, int n) {
    // The points are spread evenly on the logarithmic scale from 5 % before each lower limit to 5
    // % past the upper one. In table 1 that is from about 0.056 to about 17800. n must be at least
    // 2, as the step divides by n - 1; the result has n x n points as (dimension, PS).
    const Opseg o = opseg_osa(t);
    std::vector<QPointF> r;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // With n = 9 the shares are -0.05, 0.0875 and so on up to 1.05, so the outer rows and
            // columns lie outside the plane and exercise pinned points.
            const double ui = -0.05 + 1.1 * i / (n - 1), uj = -0.05 + 1.1 * j / (n - 1);
            r.emplace_back(o.xmin * std::pow(o.xmax / o.xmin, uj),
                           o.ymin * std::pow(o.ymax / o.ymin, ui));
        }
    return r;
}

}  // namespace

TEST(Raspored, NoTextCoversAnotherAtAnyWorkingPoint) {
    for (int t = 1; t <= 9; ++t)
        for (bool stampa : {false, true}) {
            // 81 points for each table and output, 1458 figures in all, so the search covers
            // labels near edges, borders and other texts.
            for (const QPointF& p : tacke_mreze(t, 9)) {
                // The category of the point itself, because it decides the wording and so the
                // width of the label.
                Crtez c = crtez(t, p.y(), p.x(), kategorija_po_tabeli(t, p.y(), p.x()));
                const Figura fig = stampa ? figura_stampe(c, 170) : figura_ekrana(c);
                const auto r = preklapanje(fig.raspored(stampa ? 170 : 220));
                // ASSERT stops at the first overlap; the message gives the point, which is enough
                // to draw that figure again.
                ASSERT_FALSE(r) << "table " << t << (stampa ? " print" : " screen") << ", PS "
                                << p.y() << ", dim " << p.x() << ": " << *r;
            }
        }
}

// Every text within the figure, the legend's five entries of a table with
// four zones included.
TEST(Raspored, EveryTextInsideTheFigure) {
    for (int t = 1; t <= 9; ++t)
        for (bool stampa : {false, true})
            for (bool oznake : {false, true}) {
                // One ordinary point, so that the label is among the texts whose place is checked.
                Crtez c = crtez(t, 30, 150, kategorija_po_tabeli(t, 30, 150));
                c.oznake_zona = oznake;
                const double dpi = stampa ? 170 : 220;
                const Figura fig = stampa ? figura_stampe(c, dpi) : figura_ekrana(c);
                // The figure's rectangle in the pixels of the layout, from its size in inches.
                const QRectF figura(0, 0, fig.sirina_in() * dpi, fig.visina_in() * dpi);
                // raspored also lists the zone names, so with oznake set they have to keep within
                // the figure as well.
                for (const PostavljenTekst& p : fig.raspored(dpi))
                    EXPECT_TRUE(figura.contains(p.obris.boundingRect()))
                        << "table " << t << (stampa ? " print" : " screen")
                        << (oznake ? " named" : "") << ": " << opis(p);
            }
}

TEST(Raspored, ZoneNamesClearOfEveryTextAtWorkingPoints) {
    // Sixteen points for each table. The names look for free places after the other texts, so the
    // point's label, which moves with the point, is what can disturb them.
    for (int t = 1; t <= 9; ++t)
        for (const QPointF& p : tacke_mreze(t, 4)) {
            Crtez c = crtez(t, p.y(), p.x(), kategorija_po_tabeli(t, p.y(), p.x()));
            c.oznake_zona = true;
            const auto r = preklapanje(figura_ekrana(c).raspored(100));
            ASSERT_FALSE(r) << "table " << t << ", PS " << p.y() << ", dim " << p.x() << ": " << *r;
        }
}

// Where its own corner is taken, the label moves; it never stands on the
// other texts, and off its point it is joined to it by a leader line.
TEST(Raspored, PointLabelLeavesACoveredCorner) {
    struct Slucaj {
        int tabela;
        double ps, dim;
    };
    // Points where the corner that the rule of thirds or halves would give is occupied by another
    // text, in four different tables.
    for (const Slucaj& s :
         {Slucaj{7, 4, 60}, Slucaj{6, 10, 150}, Slucaj{1, 0.7, 0.003}, Slucaj{4, 2000, 5}}) {
        SCOPED_TRACE("table " + std::to_string(s.tabela));
        const Figura fig = figura_ekrana(
            crtez(s.tabela, s.ps, s.dim, kategorija_po_tabeli(s.tabela, s.ps, s.dim)));
        const auto r = fig.raspored(100);
        EXPECT_FALSE(preklapanje(r));
        // The point's label is the text with a box around it; no other text of the layout is asked
        // for one here.
        const auto natpis = std::find_if(
            r.begin(), r.end(), [](const PostavljenTekst& t) { return t.tekst.okvir.has_value(); });
        ASSERT_NE(natpis, r.end());
        const QPointF tacka = natpis->sidro;
        // The distance from the point to the label's box, in pixels. Each direction gives zero
        // while the point lies within the box's extent, so a point inside would give zero
        // altogether.
        const double udaljenost = [&] {
            const QRectF b = natpis->obris.boundingRect();
            const double dx = std::max({b.left() - tacka.x(), 0.0, tacka.x() - b.right()});
            const double dy = std::max({b.top() - tacka.y(), 0.0, tacka.y() - b.bottom()});
            return std::hypot(dx, dy);
        }();
        // 20 points are 27.8 pixels at 100 dpi. The line must be there beyond this distance and
        // must be absent within it, so both halves of the rule are tested.
        EXPECT_EQ(natpis->vodilica.has_value(), udaljenost > 20 * 100 / 72.0) << udaljenost;
    }
}

TEST(Raspored, TitleBlockLinesNeverTouchAndALongSuffixWraps) {
    // Long enough for several lines and with a line break of its own, so both wrapping and given
    // breaks occur.
    const QString dugo = QStringLiteral(
        " — posuda B-12 sa vrlo dugim opisom koji se mora prelomiti u više redova jer je "
        "predugačak da stane u jedan red iznad dijagrama, i još malo teksta da bude treći red "
        "ispod naslova tabele\nnovi red");
    for (const QString& dodatak : {QString(), QStringLiteral(" — K1"), dugo})
        for (bool stampa : {false, true}) {
            Crtez c = crtez(1);
            c.naslov_dodatak = dodatak;
            const Figura fig = stampa ? figura_stampe(c, 100) : figura_ekrana(c);
            const auto r = fig.raspored(100);
            EXPECT_FALSE(preklapanje(r));
            QString sve;
            for (const PostavljenTekst& t : r) {
                if (t.vrsta != VrstaTeksta::naslov) continue;
                const QRectF b = t.obris.boundingRect();
                // Inside the figure, within the area's width.
                EXPECT_GE(b.top(), 0);
                // One pixel is allowed for rounding in the measured width of the text.
                EXPECT_LE(b.right(), 0.97 * fig.sirina_in() * 100 + 1);
                // Joins the lines of the title block again. The bold title goes to the front
                // wherever the layout lists it, and the others follow in their order.
                sve = t.tekst.podebljan ? t.tekst.tekst + sve : sve + t.tekst.tekst;
            }
            QString bez_preloma = sve;
            // Wrapping puts a break where a blank was, so both are removed on either side before
            // the texts are compared.
            bez_preloma.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
            QString ocekivano = QString::fromUtf8(naziv_tabele(1).data()) +
                                QString::fromUtf8(clan_tabele(1).data()) + dodatak;
            ocekivano.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
            EXPECT_EQ(bez_preloma, ocekivano);  // nothing cut
        }
}

// ---------------------------------------------------------------------------
// Diagonal labels, the band outside the directive, the exception's label
// ---------------------------------------------------------------------------

// Each diagonal label runs at its line's drawn angle, on every figure, and
// stands where its line is a border between two categories.
TEST(OznaciGranice, DiagonalLabelsAlongTheirDrawnBorder) {
    for (int t = 1; t <= 9; ++t)
        for (bool stampa : {false, true}) {
            SCOPED_TRACE("table " + std::to_string(t) + (stampa ? " print" : " screen"));
            const Figura fig = stampa ? figura_stampe(crtez(t), 100) : figura_ekrana(crtez(t));
            const Osa& ax = osa(fig);
            // The area in pixels at 100 dpi, the same resolution as that of the layout below.
            const QRectF p = ax.podrucje(fig.sirina_in() * 100, fig.visina_in() * 100);
            // A diagonal falls one decade of PS for each decade of the dimension, so its drawn
            // angle depends on the pixels per decade. Table 1 on screen has 397.6 / 5 = 79.5 down
            // and 619.2 / 5 = 123.8 across, which is about -32.7 degrees.
            const double ocekivan = -std::atan2(p.height() / std::log10(ax.ymax() / ax.ymin()),
                                                p.width() / std::log10(ax.xmax() / ax.xmin())) *
                                    180 / M_PI;
            int dijagonala = 0;
            for (const PostavljenTekst& r : fig.raspored(100)) {
                // The beginning "PS·" fits both products, PS·V and PS·DN.
                if (!r.tekst.tekst.startsWith(QStringLiteral("PS·"))) continue;
                ++dijagonala;
                EXPECT_NEAR(r.tekst.ugao, ocekivan, 0.01);
                // The constant is read back from the label, so the place is checked against what
                // the reader sees.
                const double k = r.tekst.tekst.section(QLatin1Char('='), 1).trimmed().toDouble();
                const double x = r.tekst.tacka.x();
                EXPECT_NEAR(r.tekst.tacka.y(), 1.12 * k / x, 1e-9 * k / x);
                // Unlike the search along a whole line, this asks about the very place where the
                // label stands.
                EXPECT_TRUE(detail::granica_na_dijagonali(t, k, x)) << k << " at " << x;
            }
            // Each table has at least one diagonal, so a figure without one would have skipped the
            // checks above.
            EXPECT_GT(dijagonala, 0);
        }
    // Table 2's PS·V = 3000 is a border only above 4 bar, table 4's PS·V =
    // 10000 only above 10 bar: their labels move there.
    const Opseg o2 = opseg_osa(2), o4 = opseg_osa(4);
    // The third argument is the usual place: at 1500 l the line is at 3000 / 1500 = 2 bar, where
    // it parts nothing, so the place must move to less than 750 l.
    const auto x2 =
        detail::mjesto_oznake_dijagonale(2, 3000, 1500, o2.xmin, o2.xmax, o2.ymin, o2.ymax);
    ASSERT_TRUE(x2);
    EXPECT_GT(3000 / *x2, 4);
    // At 3000 l this line is at 3.3 bar, below the 10 bar from which it is a border; the place
    // must come to lie under 1000 l.
    const auto x4 =
        detail::mjesto_oznake_dijagonale(4, 10000, 3000, o4.xmin, o4.xmax, o4.ymin, o4.ymax);
    ASSERT_TRUE(x4);
    EXPECT_GT(10000 / *x4, 10);
    // Where a diagonal is no border anywhere, no label.
    EXPECT_FALSE(detail::mjesto_oznake_dijagonale(4, 25, 8, o4.xmin, o4.xmax, o4.ymin, o4.ymax));
}

TEST(PojasVanPed, HatchedNeutralBandInsteadOfTheSepColour) {
    for (bool stampa : {false, true}) {
        SCOPED_TRACE(stampa ? "print" : "screen");
        const QImage img = nacrtano(crtez(1), stampa, 100);
        const Podrucje p(img, 1);
        // Below 0,5 bar: no pixel of the SEP zone's bluish grey, only neutral ones.
        const QColor sep = preko(boja_indeksa(0), PROVIDNOST_ZONA);
        int sep_boje = 0, sivih = 0;
        // Rows grow downwards, so the loop runs from 0.4 bar to 0.12, inside the band and clear of
        // both the scope line and the lower edge.
        for (int y = px(p.y(0.4)); y < px(p.y(0.12)); ++y)
            for (int x = px(p.lijevo) + 3; x < px(p.desno) - 3; ++x) {
                const QColor c = piksel(img, x, y);
                // Being close to the colour is not enough, since a light grey can be within 8 as
                // well; the surplus of blue tells them apart.
                sep_boje += slicna(c, sep, 8) && c.blue() - c.red() > 8;
                // The wide tolerance also takes in hatch lines that are mixed with the light
                // ground by smoothing.
                sivih += slicna(c, QColor("#8a8a8a"), 40) && c != Qt::white;
            }
        EXPECT_LT(sep_boje, 30) << "a few grid pixels at most";
        EXPECT_GT(sivih, 1000) << "the hatch";
        // Above it the SEP zone keeps its colour.
        EXPECT_TRUE(slicna(piksel(img, px(p.x(0.35)), px(p.y(6.5))), sep, 6));
    }
    // The text for a place follows the same border: 0.5 bar still belongs to the band, 0.51 is
    // SEP.
    EXPECT_EQ(zona_na_tacki(1, 0.3, 10), QStringLiteral("Izvan područja primjene PED-a"));
    EXPECT_EQ(zona_na_tacki(1, 0.5, 10), QStringLiteral("Izvan područja primjene PED-a"));
    EXPECT_EQ(zona_na_tacki(1, 0.51, 10), QStringLiteral("DIP / SEP"));
    EXPECT_EQ(zona_na_tacki(1, 10, 1000), QStringLiteral("Kategorija IV"));
}

// An exception that raised the category beyond the point's zone is named in
// the point's label, from the classification's own result.
TEST(RadnaTacka, LabelNamesTheExceptionThatMovedTheCategory) {
    struct Slucaj {
        const char* vrsta;
        const char* faza;
        int grupa;
        double ps, v, dn;
        std::optional<double> ts;
        bool nestabilni, prenosni;
        // The text that ends the label, with the exception's name after the category where one
        // applied.
        const char* kategorija;  // the label's category line
    };
    for (const Slucaj& s : {
             Slucaj{"posuda",
                    "gas",
                    1,
                    4,
                    10,
                    0,
                    {},
                    true,
                    false,
                    "Kategorija III — izuzetak: nestabilni gas"},
             Slucaj{"cjevovod",
                    "gas",
                    1,
                    10,
                    0,
                    50,
                    {},
                    true,
                    false,
                    "Kategorija III — izuzetak: nestabilni gas"},
             Slucaj{"posuda",
                    "gas",
                    2,
                    10,
                    10,
                    0,
                    {},
                    false,
                    true,
                    "Kategorija III — izuzetak: prenosni aparat / boca za disajni aparat"},
             Slucaj{"cjevovod", "gas", 2, 30, 0, 150, 400, false, false,
                    "Kategorija III — izuzetak: fluid iznad 350 °C"},
             // No exception: the zone's category.
             Slucaj{"posuda", "gas", 1, 4, 10, 0, {}, false, false, "Kategorija I"},
         }) {
        SCOPED_TRACE(s.kategorija);
        // The dimension that does not apply is left at 0: the pipes have no volume and the vessels
        // no diameter.
        UlazniPodaci u;
        u.vrsta_opreme = s.vrsta;
        u.faza_fluida = s.faza;
        u.grupa_fluida = s.grupa;
        u.ps = s.ps;
        u.v = s.v;
        u.dn = s.dn;
        u.ts = s.ts;
        u.nestabilni_gas = s.nestabilni;
        u.prenosni_aparat = s.prenosni;
        const Rezultat r = klasifikuj(u);
        // Without a table there is no diagram to draw, and the value is read on the next line.
        ASSERT_TRUE(r.broj_tabele);
        const int t = *r.broj_tabele;
        // Table and category both come from the classification, and dimenzija picks the volume or
        // the diameter as the table needs.
        Crtez c = crtez(t, u.ps, dimenzija(u, t), r.kategorija);
        // The exception is taken from the result too, not worked out again from the input, so
        // label and classification cannot disagree.
        c.izuzetak = izuzetak_rezultata(r);
        for (bool stampa : {false, true}) {
            const Figura fig = stampa ? figura_stampe(c, 100) : figura_ekrana(c);
            const Tekst* natpis = natpis_tacke(osa(fig));
            ASSERT_NE(natpis, nullptr);
            // Checking the end of the label shows that nothing follows the category line; for the
            // last row this means that no exception is named.
            EXPECT_TRUE(
                natpis->tekst.endsWith(QStringLiteral("→ ") + QString::fromUtf8(s.kategorija)))
                << natpis->tekst.toStdString();
        }
    }
}
