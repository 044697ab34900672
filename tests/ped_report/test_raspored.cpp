// The page layout, read back from the written PDF: text and pages with Qt PDF,
// word boxes with poppler's pdftotext, colours from rendered pages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <numeric>
#include <optional>

#include "pdf_citac.hpp"
#include "ped_report/raspored.hpp"

using namespace ped::izvjestaj;

namespace {

using pdf_citac::blizu;
using pdf_citac::mm;
using pdf_citac::PT_PO_MM;
using pdf_citac::SIRINA_PT;
using pdf_citac::VISINA_PT;

constexpr double LIJEVO_PT = 20 * PT_PO_MM, DESNO_PT = SIRINA_PT - 20 * PT_PO_MM;
constexpr double GORE_PT = 18 * PT_PO_MM, DOLJE_PT = VISINA_PT - 20 * PT_PO_MM;
constexpr double PX_PO_PT = 2;  // rendered pages

using pdf_citac::Rijec;
using pdf_citac::rijeci;

QString pdftotext(const QString& pdf, const QString& nacin) {
    return pdf_citac::pokreni(QStringLiteral("pdftotext"), {nacin, pdf, QStringLiteral("-")});
}

std::optional<Rijec> nadji(const std::vector<Rijec>& rr, const QString& tekst) {
    for (const Rijec& r : rr)
        if (r.tekst == tekst) return r;
    ADD_FAILURE() << "no word " << tekst.toStdString();
    return std::nullopt;
}

// The text of each page in the order it was drawn. (Qt PDF's reader takes
// short words in columns for vertical text, and poppler's layout mode drops
// the blanks of short lines.)
QStringList tekst_strana(const QString& pdf) {
    QStringList strane = pdftotext(pdf, QStringLiteral("-raw")).split(u'\f');
    strane.removeLast();  // after the last page's form feed
    return strane;
}

QColor piksel(const QImage& s, double x_pt, double y_pt) {
    return s.pixelColor(qRound(x_pt * PX_PO_PT), qRound(y_pt * PX_PO_PT));
}

QByteArray bajtovi(const QString& putanja) {
    QFile f(putanja);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

StilParagrafa stil(double velicina = 10, double prored = 12) {
    StilParagrafa s;
    s.velicina_pt = velicina;
    s.prored_pt = prored;
    return s;
}

class Raspored : public ::testing::Test {
protected:
    QString napisi(const Dokument& d, const QString& ime = QStringLiteral("d.pdf")) {
        const QString put = mapa.filePath(ime);
        d.napisi(put);
        return put;
    }
    QTemporaryDir mapa;
};

// ---- Paragraphs ---------------------------------------------------------------

TEST_F(Raspored, OznakeIspisujuTekstKakoJeUkucan) {
    const struct {
        const char* oznake;
        const char* ispis;
    } slucajevi[] = {
        {"a &amp; b &lt;c&gt; d", "a & b <c> d"},
        {"PS <= 0,5 bar", nullptr},  // unescaped data is caught
        {"PS &lt;= 0,5 bar", "PS <= 0,5 bar"},
        {"<b>deb</b> i <i>kos</i> i <font size=\"13\" color=\"#5c6480\">siv</font>",
         "deb i kos i siv"},
        {"  mnogo    razmaka\n\t ovdje  ", "mnogo razmaka ovdje"},
        {"P > 0", "P > 0"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.oznake);
        Dokument d;
        d.dodaj(Paragraf{QString::fromUtf8(s.oznake), stil()});
        if (!s.ispis) {
            EXPECT_THROW(napisi(d), GreskaIzvjestaja);
            continue;
        }
        EXPECT_EQ(tekst_strana(napisi(d)).join(u"").trimmed(), QString::fromUtf8(s.ispis));
    }
}

TEST_F(Raspored, NeispravneOznakeSuGreska) {
    for (const char* t :
         {"a & b", "a < b", "<u>x</u>", "<b>x", "x</b>", "<b>x</i>", "<b class=\"a\">x</b>",
          "<font size=\"x\">y</font>", "<font face=\"Arial\">y</font>",
          "<font color=\"nije boja\">y</font>", "&copy;"}) {
        Dokument d;
        d.dodaj(Paragraf{QString::fromUtf8(t), stil()});
        EXPECT_THROW(napisi(d), GreskaIzvjestaja) << t;
    }
}

TEST_F(Raspored, ProredRazmaciILomljenjeRedova) {
    Dokument d;
    StilParagrafa s = stil(10, 20);
    s.poslije_pt = 5;
    d.dodaj(Paragraf{QStringLiteral("jedan<br/>dva<br />tri"), s});
    s.prije_pt = 10;
    d.dodaj(Paragraf{QStringLiteral("cetiri"), s});
    // A table cell about 60 pt wide: "aaaa bbbb" fits on one line, three words do not.
    Tabela t{{25}, {{Paragraf{QStringLiteral("aaaa bbbb&nbsp;cccc"), stil()}}}, {}};
    d.dodaj(t);
    const auto rr = rijeci(napisi(d));
    const auto jedan = nadji(rr, "jedan"), dva = nadji(rr, "dva"), tri = nadji(rr, "tri"),
               cetiri = nadji(rr, "cetiri");
    ASSERT_TRUE(jedan && dva && tri && cetiri);
    EXPECT_NEAR(dva->okvir.top() - jedan->okvir.top(), 20, 0.2);
    EXPECT_NEAR(tri->okvir.top() - dva->okvir.top(), 20, 0.2);
    EXPECT_NEAR(cetiri->okvir.top() - tri->okvir.top(), 20 + 5 + 10, 0.2);

    // The no-break space keeps "bbbb cccc" together, so "aaaa" stands alone.
    std::optional<Rijec> a, b, c;
    for (const Rijec& r : rr) {
        if (r.tekst.startsWith(u"aaaa")) a = r;
        if (r.tekst.startsWith(u"bbbb")) b = r;
        if (r.tekst.endsWith(u"cccc")) c = r;
    }
    ASSERT_TRUE(a && b && c);
    EXPECT_NEAR(b->okvir.top() - a->okvir.top(), 12, 0.2);
    EXPECT_NEAR(c->okvir.top(), b->okvir.top(), 0.2);
}

TEST_F(Raspored, PoravnanjeIUvlaka) {
    const struct {
        Poravnanje poravnanje;
        double uvlaka_pt;
        double ocekivano;  // left edge, centre or right edge of the word
    } slucajevi[] = {
        {Poravnanje::lijevo, 0, LIJEVO_PT},
        {Poravnanje::lijevo, 30, LIJEVO_PT + 30},
        {Poravnanje::centar, 0, SIRINA_PT / 2},
        {Poravnanje::desno, 0, DESNO_PT},
    };
    for (const auto& s : slucajevi) {
        Dokument d;
        StilParagrafa st = stil();
        st.poravnanje = s.poravnanje;
        st.uvlaka_pt = s.uvlaka_pt;
        d.dodaj(Paragraf{QStringLiteral("Poravnanje"), st});
        const auto r = nadji(rijeci(napisi(d)), "Poravnanje");
        ASSERT_TRUE(r);
        const double x = s.poravnanje == Poravnanje::lijevo   ? r->okvir.left()
                         : s.poravnanje == Poravnanje::centar ? r->okvir.center().x()
                                                              : r->okvir.right();
        EXPECT_NEAR(x, s.ocekivano, 1.5) << static_cast<int>(s.poravnanje) << " " << s.uvlaka_pt;
    }
}

TEST_F(Raspored, VelicinaIBojaIzOznaka) {
    Dokument d;
    d.dodaj(Paragraf{QStringLiteral("malo <font size=\"30\" color=\"#ff0000\">VELIKO</font>"),
                     stil(10, 40)});
    const QString put = napisi(d);
    const auto rr = rijeci(put);
    const auto malo = nadji(rr, "malo"), veliko = nadji(rr, "VELIKO");
    ASSERT_TRUE(malo && veliko);
    EXPECT_NEAR(veliko->okvir.height() / malo->okvir.height(), 3.0, 0.3);
    const QImage s = pdf_citac::slika_strane(put, 0, PX_PO_PT);
    int crvenih = 0, crnih = 0;
    for (const auto& [rijec, brojac] : {std::pair{*veliko, &crvenih}, {*malo, &crnih}})
        for (double x = rijec.okvir.left(); x < rijec.okvir.right(); x += 0.5)
            for (double y = rijec.okvir.top(); y < rijec.okvir.bottom(); y += 0.5)
                *brojac += blizu(piksel(s, x, y), rijec.tekst == u"malo" ? Qt::black : Qt::red);
    EXPECT_GT(crvenih, 100);
    EXPECT_GT(crnih, 10);
}

// ---- Pages ----------------------------------------------------------------------

TEST_F(Raspored, TekstTeceRedomKrozStranePodnozjeNaSvakoj) {
    Dokument d;
    std::vector<int> pozvane;
    d.na_svakoj_strani([&](Strana& s) {
        pozvane.push_back(s.broj());
        s.linija(20, 14, 190, 14, {1, Qt::red});
        s.tekst_lijevo(20, 9.5, QStringLiteral("Podnozje"), QStringLiteral("Helvetica"), 7.5,
                       Qt::gray);
        s.tekst_desno(190, 9.5, QStringLiteral("Strana %1").arg(s.broj()),
                      QStringLiteral("Helvetica"), 7.5, Qt::gray);
    });
    constexpr int STAVKI = 150;
    for (int i = 1; i <= STAVKI; ++i) d.dodaj(Paragraf{QStringLiteral("stavka %1").arg(i), stil()});
    const QString put = napisi(d);

    const QStringList strane = tekst_strana(put);
    ASSERT_GE(strane.size(), 3);
    std::vector<int> ocekivane(strane.size());
    std::iota(ocekivane.begin(), ocekivane.end(), 1);
    EXPECT_EQ(pozvane, ocekivane);

    const auto rr = rijeci(put);
    int sljedeca = 1;
    for (std::size_t k = 0; k < rr.size(); ++k) {
        const Rijec& r = rr[k];
        if (r.tekst == u"stavka") {
            EXPECT_EQ(rr[k + 1].tekst.toInt(), sljedeca++);
            EXPECT_GE(r.okvir.top(), GORE_PT - 0.5);
            EXPECT_LE(r.okvir.bottom(), DOLJE_PT + 0.5);
        } else if (r.tekst == u"Strana") {
            EXPECT_EQ(rr[k + 1].tekst.toInt(), r.strana + 1);
            EXPECT_NEAR(rr[k + 1].okvir.right(), mm(190), 1);
            EXPECT_NEAR(r.okvir.bottom(), VISINA_PT - mm(9.5),
                        2.5);  // the baseline, give or take the descent
        } else if (r.tekst == u"Podnozje") {
            EXPECT_NEAR(r.okvir.left(), mm(20), 1);
        }
    }
    EXPECT_EQ(sljedeca, STAVKI + 1);
    for (int s = 0; s < strane.size(); ++s) {
        EXPECT_TRUE(strane[s].contains(QStringLiteral("Strana %1").arg(s + 1))) << s;
        EXPECT_TRUE(
            blizu(piksel(pdf_citac::slika_strane(put, s, PX_PO_PT), mm(100), VISINA_PT - mm(14)),
                  Qt::red))
            << s;
    }
}

TEST_F(Raspored, GrupaKojaNeStajeIdeNaSljedecuStranu) {
    // The frame is 259 mm high; a line of 12 pt is 4.23 mm.
    const struct {
        double prije_mm;   // gap before the group
        int redova;        // lines in the group
        double unutra_mm;  // gap inside the group, after its first line
        int strana;        // page of the group's first line
    } slucajevi[] = {
        {240, 3, 0, 0},    // fits
        {240, 6, 0, 1},    // does not fit: the next page
        {0, 1, 265, 0},    // taller than a page, at the top: flows
        {240, 1, 265, 0},  // taller than a page: flows from where it is
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(::testing::Message() << s.prije_mm << " " << s.redova << " " << s.unutra_mm);
        Dokument d;
        d.dodaj(Paragraf{QStringLiteral("prije"), stil()});
        d.dodaj(Razmak{s.prije_mm});
        Grupa g;
        for (int i = 0; i < s.redova; ++i) {
            g.blokovi.push_back(Paragraf{QStringLiteral("grupa%1").arg(i), stil()});
            if (i == 0 && s.unutra_mm > 0) g.blokovi.push_back(Razmak{s.unutra_mm});
        }
        d.dodaj(g);
        d.dodaj(Paragraf{QStringLiteral("poslije"), stil()});
        const auto rr = rijeci(napisi(d));
        const auto prva = nadji(rr, "grupa0");
        ASSERT_TRUE(prva);
        EXPECT_EQ(prva->strana, s.strana);
        if (s.strana == 1) {  // at the top margin, where the first page began
            EXPECT_NEAR(prva->okvir.top(), nadji(rr, "prije")->okvir.top(), 0.2);
        }
        for (int i = 1; i < s.redova; ++i) {
            EXPECT_EQ(nadji(rr, QStringLiteral("grupa%1").arg(i))->strana, s.strana);
        }
    }
}

// ---- Tables ----------------------------------------------------------------------

TEST_F(Raspored, TabelaSNaizmjenicnimRedovima) {
    const QColor tamna("#141828"), prva("#ffd0a0"), druga("#a0d0ff"), ivica(Qt::blue);
    Tabela t;
    t.kolone_mm = {30, 50, 90};
    t.redovi = {
        {"Kolona", "Kolona", "Kolona"},
        {"a1", "b1", "c1"},
        {"a2", Paragraf{QStringLiteral("jedan<br/>dva<br/>tri"), stil()}, "c2"},
        {"a3", "b3", "c3"},
        {"a4", "b4",
         std::vector<Stavka>{Paragraf{QStringLiteral("gore"), stil()},
                             Paragraf{QStringLiteral("dolje"), stil()}}},
    };
    StilOpsega zaglavlje{.opseg = {0, 0, -1, 0},
                         .font = QStringLiteral("Helvetica-Bold"),
                         .boja = Qt::white,
                         .pozadina = tamna};
    t.stilovi = {zaglavlje,
                 {.opseg = {0, 1, -1, -1}, .naizmjenicne_pozadine = {prva, druga}},
                 {.opseg = {}, .lijevo_pt = 10},
                 {.opseg = {1, 0, 1, -1}, .poravnanje = Poravnanje::desno},
                 {.opseg = {-1, 2, -1, 2}, .vertikalno = Vertikalno::sredina},
                 {.opseg = {}, .okvir = Crta{1.5, ivica}, .mreza = Crta{0.5, Qt::white}}};
    Dokument d;
    d.dodaj(t);
    const QString put = napisi(d);
    const auto rr = rijeci(put);

    // Cells drawn row after row, each in its column.
    const QStringList redom = tekst_strana(put).join(u' ').split(
        QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    EXPECT_EQ(redom,
              QStringList({"Kolona", "Kolona", "Kolona", "a1", "b1", "c1", "a2", "jedan", "dva",
                           "tri", "c2", "a3", "b3", "c3", "a4", "b4", "gore", "dolje"}));
    const double x0 = LIJEVO_PT;
    std::vector<double> vrh_reda;
    for (int r = 1; r <= 4; ++r) {
        const auto a = nadji(rr, QStringLiteral("a%1").arg(r));
        const auto b = r == 2 ? std::nullopt : nadji(rr, QStringLiteral("b%1").arg(r));
        ASSERT_TRUE(a);
        EXPECT_NEAR(a->okvir.left(), x0 + 10, 1) << r;
        if (b) {
            EXPECT_NEAR(b->okvir.right(), x0 + mm(80) - 6, 1) << r;
        }
        if (auto c = nadji(rr, r == 4 ? QStringLiteral("gore") : QStringLiteral("c%1").arg(r))) {
            EXPECT_NEAR(c->okvir.left(), x0 + mm(80) + 10, 1) << r;
        }
        vrh_reda.push_back(a->okvir.top());
    }
    // Plain text 10 pt: 12 pt of leading and 3 pt above and below; the middle
    // row is as tall as its three-line paragraph.
    EXPECT_NEAR(vrh_reda[1] - vrh_reda[0], 18, 0.3);
    EXPECT_NEAR(vrh_reda[2] - vrh_reda[1], 3 + 36 + 3, 0.3);
    EXPECT_NEAR(vrh_reda[3] - vrh_reda[2], 18, 0.3);
    EXPECT_NEAR(nadji(rr, "c2")->okvir.center().y(), nadji(rr, "dva")->okvir.center().y(), 0.3);
    EXPECT_NEAR(nadji(rr, "dolje")->okvir.top() - nadji(rr, "gore")->okvir.top(), 12, 0.3);

    const QImage s = pdf_citac::slika_strane(put, 0, PX_PO_PT);
    const double sredina_c = x0 + mm(165);
    const double redovi_y[] = {GORE_PT + 9, GORE_PT + 18 + 9, GORE_PT + 36 + 21, GORE_PT + 78 + 9,
                               GORE_PT + 96 + 9};
    EXPECT_TRUE(blizu(piksel(s, sredina_c, redovi_y[0]), tamna));
    for (int r = 1; r <= 4; ++r)
        EXPECT_TRUE(blizu(piksel(s, sredina_c, redovi_y[r]), r % 2 ? prva : druga)) << r;
    EXPECT_TRUE(blizu(piksel(s, x0, redovi_y[2]), ivica));
    EXPECT_TRUE(blizu(piksel(s, x0 + mm(30), redovi_y[2]), Qt::white));  // the grid between columns
    EXPECT_TRUE(
        blizu(piksel(s, x0 + mm(170) + 3, redovi_y[2]), Qt::white));  // nothing past the table
}

TEST_F(Raspored, DugaTabelaSeDijeliIzmedjuRedova) {
    Tabela t;
    t.kolone_mm = {170};
    for (int i = 1; i <= 90; ++i) t.redovi.push_back({QStringLiteral("red %1").arg(i)});
    t.stilovi = {{.opseg = {}, .okvir = Crta{0.6, Qt::black}}};
    Dokument d;
    d.dodaj(t);
    const QString put = napisi(d);
    const auto rr = rijeci(put);
    const int strana = static_cast<int>(tekst_strana(put).size());
    ASSERT_EQ(strana, 3);  // 90 rows of 18 pt, 40 to a page
    int sljedeci = 1;
    std::vector<std::optional<double>> prvi_vrh(strana);
    for (std::size_t k = 0; k + 1 < rr.size(); ++k) {
        if (rr[k].tekst != u"red") continue;
        EXPECT_EQ(rr[k + 1].tekst.toInt(), sljedeci++);
        EXPECT_LE(rr[k].okvir.bottom(), DOLJE_PT);
        if (!prvi_vrh[rr[k].strana]) prvi_vrh[rr[k].strana] = rr[k].okvir.top();
    }
    EXPECT_EQ(sljedeci, 91);
    for (const auto& vrh : prvi_vrh) {  // each part starts at the top margin
        ASSERT_TRUE(vrh);
        EXPECT_NEAR(*vrh, *prvi_vrh[0], 0.2);
    }
}

// Rows made on demand are measured, kept as laid-out lines and drawn from
// them pages later: the same pages as the same rows given whole, with text
// that wraps, stacks, markup in two colours, backgrounds and line breaks.
TEST_F(Raspored, RedoviIzIzvoraKaoRedoviTabele) {
    auto red = [](std::size_t k) -> std::vector<Celija> {
        const QString n = QString::number(k + 1);
        Celija znacka(Paragraf{k % 3 ? QStringLiteral("II") : QStringLiteral("IV"), stil(8, 10)});
        znacka.pozadina = k % 3 ? QColor(0xf0c040) : QColor(0xc03030);
        std::vector<Stavka> naziv{
            Paragraf{"Rezervoar komprimovanog vazduha broj " + n + " za pogon", stil(9, 11)}};
        if (k % 4 == 0)
            naziv.push_back(Paragraf{
                "<b>Napomena:</b> <font color=\"#a61b1b\">vrijednost " + n + " nije unesena</font>",
                stil(8, 10)});
        return {n, Paragraf{"V-" + n, stil(9, 11)}, Celija(std::move(naziv)), znacka,
                QStringLiteral("posuda\ngas, grupa ") + n};
    };
    auto tabela = [&](bool iz_izvora) {
        Tabela t;
        t.kolone_mm = {12, 22, 70, 18, 48};
        t.redovi.push_back({"Red", "Oznaka", "Naziv", "Kat.", "Vrsta"});
        t.ponovljeni_redovi = 1;
        constexpr std::size_t REDOVA = 70;
        if (iz_izvora) {
            t.izvor = red;
            t.redova_izvora = REDOVA;
        } else {
            for (std::size_t k = 0; k < REDOVA; ++k) t.redovi.push_back(red(k));
        }
        t.stilovi = {{.opseg = {}, .okvir = Crta{0.6, Qt::black}},
                     {.opseg = {0, 1, -1, -1},
                      .naizmjenicne_pozadine = {Qt::white, QColor(0xeeeeee)},
                      .linija_ispod = Crta{0.3, Qt::gray}},
                     {.opseg = {3, 0, 3, -1}, .poravnanje = Poravnanje::centar}};
        Dokument d;
        d.dodaj(std::move(t));
        return d;
    };
    const QString cijela = napisi(tabela(false), QStringLiteral("cijela.pdf"));
    const QString izvor = napisi(tabela(true), QStringLiteral("izvor.pdf"));
    const QStringList strane = tekst_strana(cijela);
    ASSERT_GE(strane.size(), 3);
    EXPECT_EQ(tekst_strana(izvor), strane);
    for (int s = 0; s < static_cast<int>(strane.size()); ++s)
        EXPECT_EQ(pdf_citac::slika_strane(izvor, s, 1), pdf_citac::slika_strane(cijela, s, 1))
            << "strana " << s + 1;
}

// A header row never ends a page, and opens every page the table goes on to.
TEST_F(Raspored, ZaglavljeTabeleSePonavljaINeZavrsavaStranu) {
    const struct {
        double prije_mm;  // gap before the table
        int redova;       // data rows
        int strana;       // pages
    } slucajevi[] = {
        {0, 90, 3},   // 40 rows of 18 pt to a page, one of them the header
        {252, 3, 2},  // room for the header alone: it goes to the next page with the rows
        {0, 5, 1},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(::testing::Message() << s.prije_mm << " " << s.redova);
        Tabela t;
        t.kolone_mm = {170};
        t.redovi.push_back({"Zaglavlje"});
        for (int i = 1; i <= s.redova; ++i) t.redovi.push_back({QStringLiteral("red %1").arg(i)});
        t.stilovi = {{.opseg = {}, .okvir = Crta{0.6, Qt::black}}};
        t.ponovljeni_redovi = 1;
        Dokument d;
        d.dodaj(Paragraf{QStringLiteral("prije"), stil()});
        d.dodaj(Razmak{s.prije_mm});
        d.dodaj(t);
        const QString put = napisi(d);
        const QStringList strane = tekst_strana(put);
        ASSERT_EQ(strane.size(), s.strana);
        int sljedeci = 1;
        for (int i = 0; i < strane.size(); ++i) {
            QStringList linije = strane[i].split(u'\n', Qt::SkipEmptyParts);
            if (i == 0) linije.removeFirst();  // "prije"
            if (linije.isEmpty()) continue;
            EXPECT_EQ(linije.front(), u"Zaglavlje") << "page " << i + 1;
            ASSERT_GE(linije.size(), 2) << "page " << i + 1;  // never the header alone
            for (const QString& l : linije.mid(1))
                EXPECT_EQ(l, QStringLiteral("red %1").arg(sljedeci++));
        }
        EXPECT_EQ(sljedeci, s.redova + 1);
    }
}

// A row taller than a page is split across pages between its lines: every
// line once, in order, none over the bottom margin, the header above each
// part, the rows around it in place, its other cells drawn once.
TEST_F(Raspored, RedVisiOdStraneSeDijeliIzmedjuLinija) {
    QString rijeci_teksta, linije;
    for (int i = 1; i <= 1500; ++i) rijeci_teksta += QStringLiteral("w%1 ").arg(i);
    for (int i = 1; i <= 150; ++i) linije += QStringLiteral("w%1\n").arg(i);
    const struct {
        const char* ime;
        Celija celija;
        int rijeci;
        double prije_mm;  // gap before the table
    } slucajevi[] = {
        {"Paragraf", Paragraf{rijeci_teksta, stil()}, 1500, 0},
        {"ObicanTekst", Celija(linije.chopped(1)), 150, 0},
        {"PocinjeNizeNaStrani", Paragraf{rijeci_teksta, stil()}, 1500, 200},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        Tabela t;
        t.kolone_mm = {120, 50};
        t.redovi = {{"Zaglavlje", "Z2"}, {"prvi", "a"}, {s.celija, "desno"}, {"poslije", "b"}};
        // Centred cells: a split row's short cells stand at its beginning.
        t.stilovi = {{.opseg = {},
                      .vertikalno = Vertikalno::sredina,
                      .okvir = Crta{0.6, Qt::black},
                      .mreza = Crta{0.3, Qt::gray}},
                     {.opseg = {0, 1, -1, -1}, .linija_ispod = Crta{0.3, Qt::gray}}};
        t.ponovljeni_redovi = 1;
        Dokument d;
        d.dodaj(Paragraf{QStringLiteral("prije"), stil()});
        d.dodaj(Razmak{s.prije_mm});
        d.dodaj(t);
        const QString put = napisi(d);
        const auto rr = rijeci(put);
        const int strana = static_cast<int>(tekst_strana(put).size());
        EXPECT_GE(strana, 3);
        int sljedeci = 1, desno = 0, poslije = 0;
        std::vector<int> zaglavlja(static_cast<std::size_t>(strana));
        for (const Rijec& r : rr) {
            EXPECT_LE(r.okvir.bottom(), DOLJE_PT) << r.tekst.toStdString();
            if (r.tekst == u"Zaglavlje") ++zaglavlja[static_cast<std::size_t>(r.strana)];
            if (r.tekst == u"desno") ++desno;
            if (r.tekst == u"poslije") {
                ++poslije;
                EXPECT_EQ(sljedeci, s.rijeci + 1) << "the next row after the split one";
            }
            if (r.tekst.startsWith(u'w')) {
                EXPECT_EQ(r.tekst.mid(1).toInt(), sljedeci++);
            }
        }
        EXPECT_EQ(sljedeci, s.rijeci + 1);
        EXPECT_EQ(desno, 1);
        const auto kratka = nadji(rr, QStringLiteral("desno"));
        const auto prva_rijec = nadji(rr, QStringLiteral("w1"));
        ASSERT_TRUE(kratka && prva_rijec);
        EXPECT_EQ(kratka->strana, prva_rijec->strana);
        EXPECT_NEAR(kratka->okvir.top(), prva_rijec->okvir.top(), 1);
        EXPECT_EQ(poslije, 1);
        for (int z : zaglavlja) EXPECT_EQ(z, 1);
        if (s.prije_mm > 0) {
            // The row begins under the header on the first page, not after it.
            const auto prva = nadji(rr, QStringLiteral("w1"));
            ASSERT_TRUE(prva);
            EXPECT_EQ(prva->strana, 0);
        }
    }
}

// A heading kept with its first block: the group needs only the block's
// beginning, so that a long block still starts right under it.
TEST_F(Raspored, NaslovOstajeSaPocetkomPrvogBloka) {
    const struct {
        double prije_mm;
        int strana;  // of the heading
    } slucajevi[] = {
        {240, 0},  // heading and a first line fit
        {250, 1},  // the heading alone would fit: both go on
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.prije_mm);
        Dokument d;
        d.dodaj(Paragraf{QStringLiteral("prije"), stil()});
        d.dodaj(Razmak{s.prije_mm});
        QString dug;
        for (int i = 0; i < 100; ++i) dug += QStringLiteral("rijec%1 ").arg(i);
        Grupa g{{Paragraf{QStringLiteral("NASLOV"), stil(10, 14)}, Paragraf{dug, stil()}}, true};
        d.dodaj(g);
        const auto rr = rijeci(napisi(d));
        const auto naslov = nadji(rr, "NASLOV"), prva = nadji(rr, "rijec0");
        ASSERT_TRUE(naslov && prva);
        EXPECT_EQ(naslov->strana, s.strana);
        EXPECT_EQ(prva->strana, s.strana);
    }
}

TEST_F(Raspored, TabelaBezCelijeZaSvakuKolonuJeGreska) {
    Dokument d;
    d.dodaj(Tabela{{30, 30}, {{"a", "b"}, {"c"}}, {}});
    EXPECT_THROW(napisi(d), GreskaIzvjestaja);
}

// ---- Images ------------------------------------------------------------------------

TEST_F(Raspored, SlikaIzMemorijeIzFajlaIUCeliji) {
    QImage izvor(40, 20, QImage::Format_RGB32);
    izvor.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) izvor.setPixelColor(x, y, Qt::blue);  // left half blue
    const QString fajl = mapa.filePath(QStringLiteral("slika.png"));
    ASSERT_TRUE(izvor.save(fajl));
    const QByteArray png = bajtovi(fajl);

    Tabela u_celiji{{170}, {{Slika{{}, png, 50, 25}}}, {}};
    u_celiji.stilovi = {{.opseg = {},
                         .gore_pt = 0,
                         .lijevo_pt = 0,
                         .desno_pt = 0,
                         .poravnanje = Poravnanje::desno}};
    const struct {
        const char* naziv;
        Blok blok;
        double lijevo_mm;  // of the drawn image, from the page's left edge
    } slucajevi[] = {
        {"iz memorije", Slika{{}, png, 50, 25}, 80},
        {"iz fajla", Slika{fajl, {}, 50, 25}, 80},
        {"u celiji desno", u_celiji, 140},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        Dokument d;
        d.dodaj(s.blok);
        const QImage str = pdf_citac::slika_strane(napisi(d), 0, PX_PO_PT);
        const double x = mm(s.lijevo_mm), y = GORE_PT + mm(12.5);
        EXPECT_TRUE(blizu(piksel(str, x + mm(12.5), y), Qt::blue));
        EXPECT_TRUE(blizu(piksel(str, x + mm(37.5), y), Qt::red));
        EXPECT_TRUE(blizu(piksel(str, x - mm(1), y), Qt::white));
        EXPECT_TRUE(blizu(piksel(str, x + mm(51), y), Qt::white));
        EXPECT_TRUE(blizu(piksel(str, x + mm(25), GORE_PT + mm(26)), Qt::white));
    }
}

// ---- Writing ------------------------------------------------------------------------

// The folder holds exactly `fajlovi` afterwards, and an earlier target keeps its bytes.
void provjeri_neuspjeh(const Dokument& d, const QString& put, const char* poruka, const QDir& mapa,
                       const QStringList& fajlovi) {
    try {
        d.napisi(put);
        ADD_FAILURE() << "no exception for " << put.toStdString();
    } catch (const GreskaIzvjestaja& g) {
        EXPECT_NE(std::string(g.what()).find(poruka), std::string::npos) << g.what();
    }
    EXPECT_EQ(mapa.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), fajlovi);
    if (QFile::exists(put)) {
        EXPECT_EQ(bajtovi(put), QByteArray("stari"));
    }
}

TEST_F(Raspored, NeuspjeloPisanjeNeOstavljaTragaNiStetu) {
    QFile stari(mapa.filePath(QStringLiteral("stari.pdf")));
    ASSERT_TRUE(stari.open(QIODevice::WriteOnly) && stari.write("stari") == 5);
    stari.close();
    Dokument ispravan, bez_slike;
    ispravan.dodaj(Paragraf{QStringLiteral("tekst"), stil()});
    bez_slike.dodaj(Slika{mapa.filePath(QStringLiteral("nema.png")), {}, 10, 10});

    provjeri_neuspjeh(ispravan, mapa.filePath(QStringLiteral("nema/d.pdf")),
                      "No such file or directory", QDir(mapa.path()), {"stari.pdf"});
    provjeri_neuspjeh(bez_slike, stari.fileName(), "nema.png", QDir(mapa.path()), {"stari.pdf"});

    // A read-only folder stops everyone but root.
    QDir zakljucana(mapa.filePath(QStringLiteral("zakljucana")));
    ASSERT_TRUE(zakljucana.mkpath(QStringLiteral(".")));
    QFile::copy(stari.fileName(), zakljucana.filePath(QStringLiteral("d.pdf")));
    QFile::setPermissions(zakljucana.path(), QFile::ReadOwner | QFile::ExeOwner);
    if (access(QFile::encodeName(zakljucana.path()).constData(), W_OK) != 0)
        provjeri_neuspjeh(ispravan, zakljucana.filePath(QStringLiteral("d.pdf")),
                          "Permission denied", zakljucana, {"d.pdf"});
    QFile::setPermissions(zakljucana.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Success replaces the old file.
    ispravan.napisi(stari.fileName());
    EXPECT_TRUE(bajtovi(stari.fileName()).startsWith("%PDF"));
}

TEST_F(Raspored, DokumentA4SNaslovomIAutorom) {
    Dokument d;
    d.naslov(QStringLiteral("Izvještaj & ostalo"));
    d.autor(QStringLiteral("Ovranik"));
    const QString put = napisi(d);  // no blocks: one empty page
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(put), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_NEAR(pdf.pagePointSize(0).width(), SIRINA_PT, 0.5);
    EXPECT_NEAR(pdf.pagePointSize(0).height(), VISINA_PT, 0.5);
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Title).toString(), u"Izvještaj & ostalo");
    EXPECT_EQ(pdf.metaData(QPdfDocument::MetaDataField::Creator).toString(), u"Ovranik");
    EXPECT_TRUE(bajtovi(put).contains("<dc:creator><rdf:Seq><rdf:li>Ovranik</rdf:li>"));
    EXPECT_DOUBLE_EQ(d.sirina_teksta_mm(), 170);
}

// Qt's writer has no Author entry: it is added to the Info dictionary with
// every cross-reference offset moved, so that readers still find each object.
TEST_F(Raspored, AutorUInfoRjecnikuIIspravneReference) {
    for (const char* autor : {"Ovranik", "Autor čćžšđ — ©"}) {
        SCOPED_TRACE(autor);
        Dokument d;
        d.naslov(QStringLiteral("Naslov"));
        d.autor(QString::fromUtf8(autor));
        for (int i = 0; i < 120; ++i) d.dodaj(Paragraf{QStringLiteral("red %1").arg(i), stil()});
        const QString put = napisi(d);
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {put});
        ASSERT_TRUE(p.waitForFinished(-1));
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(info.contains(
            QRegularExpression(QStringLiteral("\nAuthor: +") + QString::fromUtf8(autor) + u'\n')))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("^Title: +Naslov\n"))));
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardError()), QString());  // no repaired xref
        const QByteArray pdf = bajtovi(put);
        const qsizetype xref =
            pdf.mid(pdf.lastIndexOf("startxref") + 10).split('\n').front().trimmed().toLongLong();
        EXPECT_TRUE(pdf.mid(xref).startsWith("xref\n"));
        EXPECT_EQ(tekst_strana(put).join(u' ').count(QStringLiteral("red ")), 120);
    }
}

// Ligatures would make the text read back as "ﬁ" and "ﬂ", so that a search
// for the words finds nothing.
TEST_F(Raspored, BezLigatura) {
    Dokument d;
    d.dodaj(Paragraf{QStringLiteral("klasifikaciji Notified fl office <b>efikasno</b>"), stil()});
    Tabela t{{170}, {{"profil fizike"}}, {}};
    d.dodaj(t);
    const QString tekst = tekst_strana(napisi(d)).join(u' ').simplified();
    EXPECT_EQ(tekst, QStringLiteral("klasifikaciji Notified fl office efikasno profil fizike"));
}

TEST_F(Raspored, DokumentBezAutora) {
    Dokument d;
    const QString put = napisi(d);
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(put), QPdfDocument::Error::None);
    EXPECT_FALSE(pdf_citac::pokreni(QStringLiteral("pdfinfo"), {put}).contains(u"Author:"));
}

// ---- Fonts ---------------------------------------------------------------------------

// The PostScript names of the faces embedded in a PDF.
QStringList fontovi_u(const QByteArray& pdf) {
    static const QRegularExpression re(QStringLiteral(R"(/BaseFont\s*/(?:[A-Z]{6}\+)?([\w-]+))"));
    QStringList imena;
    for (auto it = re.globalMatch(QString::fromLatin1(pdf)); it.hasNext();)
        imena << it.next().captured(1);
    imena.removeDuplicates();
    return imena;
}

TEST_F(Raspored, UgradjujeSeFontStila) {
    const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    ASSERT_EQ(registruj_font(dejavu + "DejaVuSans.ttf", QStringLiteral("DejaVuSans")),
              u"DejaVu Sans");
    ASSERT_EQ(registruj_font(dejavu + "DejaVuSans-Bold.ttf", QStringLiteral("DejaVuSans-Bold")),
              u"DejaVu Sans");
    ASSERT_EQ(
        registruj_font(dejavu + "DejaVuSans-Oblique.ttf", QStringLiteral("DejaVuSans-Oblique")),
        u"DejaVu Sans");
    ASSERT_EQ(registruj_font(dejavu + "DejaVuSansMono.ttf", QStringLiteral("DejaVuSansMono")),
              u"DejaVu Sans Mono");

    const struct {
        const char* font;
        const char* oznake;
        const char* ugradjen;  // a pattern every embedded face matches
    } slucajevi[] = {
        {"DejaVuSans", "tekst", "^DejaVuSans$"},
        {"DejaVuSans-Bold", "tekst", "^DejaVuSans-Bold$"},
        {"DejaVuSans-Oblique", "tekst", "^DejaVuSans-Oblique$"},
        {"DejaVuSans", "<b>tekst</b>", "^DejaVuSans-Bold$"},
        {"DejaVuSans", "<i>tekst</i>", "^DejaVuSans-Oblique$"},
        {"DejaVuSansMono", "tekst", "^DejaVuSansMono$"},
        {"DejaVu Sans Mono", "tekst", "^DejaVuSansMono$"},
        {"Helvetica", "tekst", "^(?!.*(Bold|Oblique|Italic))"},
        {"Helvetica-Bold", "tekst", "Bold"},
        {"Helvetica-Oblique", "tekst", "Oblique|Italic"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(::testing::Message() << s.font << " " << s.oznake);
        Dokument d;
        StilParagrafa st = stil();
        st.font = QString::fromUtf8(s.font);
        d.dodaj(Paragraf{QString::fromUtf8(s.oznake), st});
        const QStringList fontovi = fontovi_u(bajtovi(napisi(d)));
        ASSERT_FALSE(fontovi.isEmpty());
        for (const QString& f : fontovi)
            EXPECT_TRUE(f.contains(QRegularExpression(QString::fromUtf8(s.ugradjen))))
                << f.toStdString();
    }
}

TEST_F(Raspored, NeuspjelaRegistracijaINepoznatFont) {
    EXPECT_EQ(registruj_font(mapa.filePath(QStringLiteral("nema.ttf"))), std::nullopt);
    QFile nije_font(mapa.filePath(QStringLiteral("nije.ttf")));
    ASSERT_TRUE(nije_font.open(QIODevice::WriteOnly) && nije_font.write("nije font") > 0);
    nije_font.close();
    EXPECT_EQ(registruj_font(nije_font.fileName(), QStringLiteral("Nije")), std::nullopt);

    // Qt would silently draw an unknown family in another one.
    for (const char* ime : {"Nepostojeci font", "Nije"}) {
        Dokument d;
        StilParagrafa st = stil();
        st.font = QString::fromUtf8(ime);
        d.dodaj(Paragraf{QStringLiteral("tekst"), st});
        EXPECT_THROW(napisi(d), GreskaIzvjestaja) << ime;
    }
}

// Qt would draw a missing character from another face or not at all; the
// layout names what a face lacks.
TEST_F(Raspored, PokrivenostZnakova) {
    const QString dejavu = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
    ASSERT_TRUE(registruj_font(dejavu + "DejaVuSans.ttf", QStringLiteral("DejaVuSans")));
    ASSERT_TRUE(registruj_font(dejavu + "DejaVuSans-ExtraLight.ttf", QStringLiteral("Svijetli")));
    const struct {
        const char* font;
        const char* tekst;
        const char* nedostaju;
    } slucajevi[] = {
        {"DejaVuSans", "Čačak — • × · ° ≤ →", ""},
        {"Svijetli", "Čačak — • × · ° ≤ →", "•≤"},
        {"Svijetli", "••≤ abc", "•≤"},  // each once
        {"Svijetli", "", ""},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(::testing::Message() << s.font << " " << s.tekst);
        const Pokrivenost p = pokrivenost(QString::fromUtf8(s.font), QString::fromUtf8(s.tekst));
        EXPECT_EQ(p.nedostaju, QString::fromUtf8(s.nedostaju));
        EXPECT_TRUE(p.porodica.startsWith(QStringLiteral("DejaVu Sans")))
            << p.porodica.toStdString();
    }
}

}  // namespace

// A table measures a text that surely stands on one line from its face's
// advances, without laying it out: it must count the lines the layout makes,
// for texts that just fit or just wrap, with diacritics, kerned pairs, signs,
// markup and marks, in each face and at the sizes the reports use.
TEST_F(Raspored, MjerenjeBezRasporedaBrojiRedoveKaoRaspored) {
    const QString tekstovi[] = {
        QStringLiteral("V-1153"),
        QStringLiteral("10000"),
        QStringLiteral("Rezervoar komprimovanog vazduha 116811681168"),
        QStringLiteral("Izmjenjivač toplote ŠĐČĆŽ šđčćž"),
        QStringLiteral("AV To Wa Yo LT Ty P. r, f) 'A'"),
        QStringLiteral("čćžšđ — 1,5 × 2 ≤ 3 °C → µ² · •"),
        QStringLiteral("fi fl ffi WWWWW iiiii"),
        QStringLiteral("<b>podebljano</b> i ne"),
        QStringLiteral("a&amp;b&nbsp;c &lt;d&gt;"),
        QStringLiteral("  razmaci   između  "),
        QStringLiteral("x\u0301 e\u0308"),
        QStringLiteral(""),
    };
    for (const char* font : {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique"}) {
        for (const double velicina : {7.0, 7.5, 10.0}) {
            for (const QString& tekst : tekstovi) {
                Paragraf p{tekst, {}};
                p.stil.font = QString::fromLatin1(font);
                p.stil.velicina_pt = velicina;
                for (double sirina = 4; sirina < 260; sirina += 0.5)
                    ASSERT_EQ(detail::redova(p, sirina, true), detail::redova(p, sirina, false))
                        << font << " " << velicina << " pt, " << sirina
                        << " pt: " << tekst.toStdString();
            }
        }
    }
}
