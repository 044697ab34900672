// The result panel's texts and styles, and the reasoning, modules and notes
// documents of a classification result, read and drawn as Qt's rich text
// reads and draws them: texts and their order, colours, boxes, escaping.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dokumenti.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ulazi.hpp"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace ped;
using namespace dokumenti;
using Tekstovi = std::vector<std::string>;

// Converts to UTF-8, so that expected values can be plain literals and gtest prints them readably.
std::string s(const QString& q) { return q.toStdString(); }

const QColor NARANDZASTA(0xe0, 0x7b, 0x39);  // applied exception or note
const QColor SIVA_TRAKA(0xe5, 0xe5, 0xe5);   // a note that did not apply
const QColor CRVENA(0xcf, 0x3b, 0x52);       // outside the directive
// Serves as the documents' ordinary text colour; the tests use it to tell plain values from
// accented ones.
const QColor CRNA(0x1b, 0x1b, 0x1b);

// The category's colour exactly as in the table, used for badges and bars. Text on white uses
// boja_teksta_kategorije instead, so the two must not be swapped in an expectation.
QColor kategorijska_boja(Kategorija k) { return QColor(q(BOJE_KATEGORIJA[indeks(k)])); }
// Text in a category's colour stands on white in its darker shade.
QColor boja_teksta_kategorije(Kategorija k) {
    const QColor c(q(boja_teksta(BOJE_KATEGORIJA[indeks(k)])));
    // The check sits in the helper, so each test that asks for a category's text colour also
    // verifies that it reads well enough on white.
    EXPECT_GE(kontrast(c.name().toStdString(), "#ffffff"), KONTRAST_TEKSTA);
    return c;
}

// A document as the views show it: parsed by Qt's rich text, laid out at a
// view's width.
class Dokument {
public:
    explicit Dokument(QString html) : html_(std::move(html)) {
        d_.setHtml(html_);
        // A fixed width makes the line breaks, and with them size() and the drawn image,
        // independent of any window.
        d_.setTextWidth(560);
    }

    const QString& html() const { return html_; }
    QString tekst() const { return d_.toPlainText(); }

    // Format of the first run of text holding `dio`.
    std::optional<QTextCharFormat> format(const QString& dio) const {
        // Walks the blocks and, inside each, the fragments, which are runs of text in one format.
        // A text whose format changes midway is split over several fragments and is not found, so
        // `dio` must lie within one run.
        for (QTextBlock b = d_.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().text().contains(dio)) return it.fragment().charFormat();
        return std::nullopt;
    }
    QColor boja(const QString& dio) const {
        const auto f = format(dio);
        // A text that is not found gives an invalid QColor, which equals none of the expected
        // colours, so the comparison fails instead of passing by accident.
        return f ? f->foreground().color() : QColor();
    }

    // The box (a one-row table) around `dio`: its bar's colour (the first of
    // two cells) and the background behind the text.
    struct Kutija {
        QColor traka, pozadina;
        qreal okvir = 0;  // border width of the table
    };
    std::optional<Kutija> kutija(const QString& dio) const {
        // Takes the first place where `dio` occurs, so a text that also appears earlier, outside
        // its box, has to be looked up by another phrase.
        const QTextCursor c = d_.find(dio);
        if (c.isNull()) return std::nullopt;
        QTextTable* t = c.currentTable();
        // currentTable() gives the innermost table around the cursor. More than one row means the
        // table of values or some other table, not a box, and the caller gets nullopt.
        if (!t || t->rows() != 1) return std::nullopt;
        Kutija k;
        // Only a two-cell box has a bar. For a box of any other width `traka` stays an invalid
        // colour.
        if (t->columns() == 2) k.traka = t->cellAt(0, 0).format().background().color();
        k.pozadina = t->cellAt(c).format().background().color();
        k.okvir = t->format().border();
        return k;
    }

    // Label and value of each row of the document's first table.
    std::vector<std::pair<std::string, std::string>> redovi() const {
        std::vector<std::pair<std::string, std::string>> r;
        // Looks only at frames directly under the root, so a table nested in another is not taken
        // for the first one. A document without such a table gives an empty list.
        for (QTextFrame* f : d_.rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(f)) {
                for (int i = 0; i < t->rows(); ++i)
                    r.emplace_back(s(celija(t, i, 0)), s(celija(t, i, 1)));
                break;
            }
        return r;
    }

    QImage slika() const {
        QImage img(d_.size().toSize(), QImage::Format_RGB32);
        // QImage leaves its pixels uninitialised, so without the fill the pixel counts would
        // depend on leftover memory. White is also the ground that the text colours are chosen
        // for.
        img.fill(Qt::white);
        QPainter p(&img);
        d_.drawContents(&p);
        return img;
    }

private:
    static QString celija(QTextTable* t, int red, int kolona) {
        const QTextTableCell c = t->cellAt(red, kolona);
        QTextCursor k = c.firstCursorPosition();
        // Selects from the first to the last position of the cell, because selectedText() returns
        // only what lies between the cursor's anchor and its position.
        k.setPosition(c.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return k.selectedText();
    }

    QString html_;
    mutable QTextDocument d_;  // drawing lays it out
};

// Each text found after the end of the one before.
::testing::AssertionResult redom(const QString& tekst,
                                 std::initializer_list<std::string_view> dijelovi) {
    qsizetype od = 0;
    for (auto d : dijelovi) {
        const qsizetype i = tekst.indexOf(q(d), od);
        if (i < 0)
            return ::testing::AssertionFailure()
                   << "not found in order: \"" << d << "\"\nin: " << s(tekst);
        // Moves past the match, so a text listed twice has to occur twice. This is how a test asks
        // for the same phrase once in the table and again in a box.
        od = i + q(d).size();
    }
    return ::testing::AssertionSuccess();
}

int koliko(const QString& tekst, std::string_view dio) {
    return static_cast<int>(tekst.count(q(dio)));
}

int piksela(const QImage& img, const QColor& boja) {
    int n = 0;
    // Counts exact matches only. Pixels blended at an edge are left out, which is why the tests
    // ask for a minimum number and not for an exact area.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == boja) ++n;
    return n;
}

// An input without TS, as a form leaves it before anything is typed there.
UlazniPodaci ulaz(std::string_view vrsta, std::string_view faza, int grupa, double ps, double v,
                  double dn = 0.0) {
    // DN defaults to 0, so vessels can leave it out. Passing nullopt to sa_ts is what leaves the
    // input without a TS.
    return ped::test::sa_ts(ped::test::oprema(vrsta, faza, grupa, ps, v, dn), std::nullopt);
}

// `stiti` is the category of the equipment the accessory protects. With nullopt no such category
// is given and the accessory keeps category IV; with a value, that category replaces IV as an
// exception.
UlazniPodaci sigurnosni(std::optional<Kategorija> stiti) {
    UlazniPodaci u = ulaz(OPREMA_SIGURNOSNI_PRIBOR, FAZA_GAS, 2, 10, 0);
    u.sig_pribor_kat_opreme = stiti;
    return u;
}

UlazniPodaci pribor_oba(int grupa, double ps, double v, double dn) {
    UlazniPodaci u = ulaz(OPREMA_PRIBOR_POD_PRITISKOM, FAZA_GAS, grupa, ps, v, dn);
    // Asks for classification both by V and by DN, of which the higher category counts. The
    // document then has rows for both products and a comparison at the end.
    u.osnov_pribora = "OBA";
    return u;
}

UlazniPodaci topla_voda(double ps, double v) {
    UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_TECNOST, 2, ps, v);
    // The flag is the only difference from an ordinary vessel for a group 2 liquid, so a test can
    // compare the two with the same PS and V.
    u.topla_voda = true;
    return u;
}

UlazniPodaci nestabilni_gas() {
    UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 1, 10, 4);  // PS·V = 40: table 1, category I
    u.nestabilni_gas = true;
    return u;
}

Dokument obrazlozenje(const UlazniPodaci& u) {
    // Runs the real classification before drawing, so these tests cover both steps together. Tests
    // that need fixed texts or numbers fill a Rezultat by hand instead.
    return Dokument(html_obrazlozenje(u, klasifikuj(u)));
}
Dokument moduli(const UlazniPodaci& u) { return Dokument(html_moduli(klasifikuj(u))); }
Dokument napomene(const UlazniPodaci& u) {
    const Rezultat r = klasifikuj(u);
    // The notes depend only on the table number and the exceptions applied, so nothing else of the
    // result is passed on.
    return Dokument(html_napomene(r.broj_tabele, r.primijenjeni_izuzeci));
}

// ---------------------------------------------------------------------------
// Text colour, badge and frame
// ---------------------------------------------------------------------------

TEST(TekstNaBoji, DarkOnlyAboveTheLightnessThreshold) {
    // The number beside a colour is 0.2126·R + 0.7152·G + 0.0722·B with channels from 0 to 1. For
    // #c9a227 that is 0.168 + 0.454 + 0.011 = 0.633. The cases place the change from white to dark
    // text somewhere between 0.548 and 0.633.
    const struct {
        const char* boja;
        const char* tekst;
    } slucajevi[] = {
        {"#7c8095", "#ffffff"},  // SEP, 0.505
        {"#2f9e5e", "#ffffff"},  // I, 0.509
        {"#c9a227", "#1b1b1b"},  // II, 0.633
        {"#e07b39", "#ffffff"},  // III, 0.548: just below
        {"#cf3b52", "#ffffff"},  // IV, 0.361
        {"#C9A227", "#1b1b1b"},  // upper-case digits
        {"#ffffff", "#1b1b1b"}, {"#000000", "#ffffff"},
        {"#00ff00", "#1b1b1b"},  // green alone weighs 0.7152
        {"#ff00ff", "#ffffff"},  // red and blue together 0.2848
    };
    for (const auto& c : slucajevi)
        EXPECT_EQ(s(tekst_na_boji(QString::fromLatin1(c.boja))), c.tekst) << c.boja;
}

// What a style sheet sets: the first value of a property, or empty.
QString svojstvo(const QString& stil, const QString& ime) {
    // The name must follow the start, a semicolon, a brace or a space, so that "color" is not
    // found inside "background-color". The value runs up to the next semicolon or closing brace.
    const QRegularExpression re(QStringLiteral("(?:^|[;{ ])") + ime +
                                QStringLiteral(":\\s*([^;}]+)"));
    const auto m = re.match(stil);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The font size follows the length of the label: one or two characters get 26pt, three get 20pt.
// SEP is shown as DIP and so takes the smaller size.
TEST(Znacka, ColoursAndFontSizePerCategory) {
    const struct {
        Kategorija k;
        const char* oznaka;
        const char* tekst;
        const char* velicina;
    } slucajevi[] = {
        {KAT_SEP, "DIP", "#ffffff", "20pt"}, {KAT_I, "I", "#ffffff", "26pt"},
        {KAT_II, "II", "#1b1b1b", "26pt"},   {KAT_III, "III", "#ffffff", "20pt"},
        {KAT_IV, "IV", "#ffffff", "26pt"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(std::string(kod(c.k)));
        // Only the category is set, as the label and the accent of a result in scope need nothing
        // more.
        Rezultat r;
        r.kategorija = c.k;
        const QString oznaka = oznaka_znacke(r);
        EXPECT_EQ(s(oznaka), c.oznaka);
        const QString stil = stil_znacke(akcenat(r), oznaka);
        // Compared as QColor and not as text, so the case of the hex digits does not matter.
        EXPECT_EQ(QColor(svojstvo(stil, QStringLiteral("background-color"))),
                  kategorijska_boja(c.k));
        EXPECT_EQ(s(svojstvo(stil, QStringLiteral("color"))), c.tekst);
        EXPECT_EQ(s(svojstvo(stil, QStringLiteral("font-size"))), c.velicina);
        // The result frame carries the category's colour on its left border.
        const QString okvir = stil_okvira(akcenat(r));
        // The selector names the one frame, so the border does not spread to other frames inside
        // it.
        EXPECT_TRUE(okvir.startsWith(QStringLiteral("QFrame#frameRezultat {")));
        // The property holds the width, the style and the colour together, and only the colour at
        // its end is of interest here.
        EXPECT_TRUE(svojstvo(okvir, QStringLiteral("border-left"))
                        .endsWith(q(BOJE_KATEGORIJA[indeks(c.k)])));
    }
}

// Equipment at PS <= 0,5 bar is outside the directive (Article 1(1)): a face
// of its own, never the SEP of Article 4(3).
TEST(Znacka, OutOfScopeHasItsOwnFace) {
    // PS is exactly 0,5 bar, so the limit itself counts as outside. The product of 500 would
    // otherwise be category II, as it is for 10 bar and 50 l, so the size of V cannot bring the
    // vessel back in.
    const Rezultat r = klasifikuj(ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 0.5, 1000));
    ASSERT_TRUE(r.van_opsega_ped);
    EXPECT_EQ(s(oznaka_znacke(r)), "—");
    EXPECT_EQ(s(akcenat(r)), VAN_OPSEGA_BOJA);
    // With no table line, nothing suggests that a table of the directive decided the result.
    EXPECT_EQ(s(linija_tabele(r)), "");
    EXPECT_EQ(
        s(svojstvo(stil_znacke(akcenat(r), oznaka_znacke(r)), QStringLiteral("background-color"))),
        "#8a8a8a");
}

TEST(Znacka, SizeCountsCodePoints) {
    // The accent plays no part in the size; one grey is used throughout so that only the label
    // changes.
    const QString siva = QStringLiteral("#7c8095");
    EXPECT_EQ(s(svojstvo(stil_znacke(siva, QStringLiteral("—")), QStringLiteral("font-size"))),
              "26pt");
    // Two characters outside the BMP: four UTF-16 units, still two characters.
    EXPECT_EQ(s(svojstvo(stil_znacke(siva, QStringLiteral("𝐈𝐈")), QStringLiteral("font-size"))),
              "26pt");
    EXPECT_EQ(s(svojstvo(stil_znacke(siva, QStringLiteral("—·—")), QStringLiteral("font-size"))),
              "20pt");
}

// ---------------------------------------------------------------------------
// Frame and empty state
// ---------------------------------------------------------------------------

TEST(Okvir, BodyKeepsItsMarkupInTheDocumentsTextColour) {
    // The body goes in as ready markup and is not escaped again: <b> takes effect and &amp; shows
    // as a single ampersand. Whoever builds a body must therefore pass inserted texts through esc
    // first.
    const Dokument d(html_okvir(QStringLiteral("<b>a &amp; b</b>")));
    EXPECT_EQ(s(d.tekst()), "a & b");
    EXPECT_EQ(d.boja(QStringLiteral("a & b")), CRNA);
    EXPECT_TRUE(d.format(QStringLiteral("a & b"))->font().bold());
}

TEST(PraznoStanje, PlaceholderDocumentsInGrey) {
    const Dokument o(prazno_obrazlozenje()), m(prazni_moduli());
    EXPECT_EQ(s(o.tekst()), "Obrazloženje se prikazuje nakon proračuna.");
    EXPECT_EQ(s(m.tekst()), "Moduli se prikazuju nakon proračuna.");
    // Looking up the whole text also requires the placeholder to be one run in a single format.
    EXPECT_EQ(o.boja(o.tekst()), QColor(0x6b, 0x6b, 0x6b));
}

// ---------------------------------------------------------------------------
// Table line and module line
// ---------------------------------------------------------------------------

TEST(LinijaTabele, TablePartExceptionPartOrBoth) {
    // The line has two independent parts: the table with its article, and "izračunato → izuzetak"
    // when an exception set the category. A safety accessory has no table, so it shows only the
    // second part, or nothing when no protected category is given.
    const struct {
        const char* naziv;
        UlazniPodaci u;
        const char* linija;
    } slucajevi[] = {
        {"vessel, table 4", ulaz(OPREMA_POSUDA, FAZA_TECNOST, 2, 20, 1000),
         "Tabela 4 · Član 4(1)(a)(ii), druga alineja"},
        {"steam boiler", ulaz(OPREMA_PARNI_KOTAO, FAZA_GAS, 2, 10, 10), "Tabela 5 · Član 4(1)(b)"},
        {"piping, table 9", ulaz(OPREMA_CJEVOVOD, FAZA_TECNOST, 2, 20, 0, 300),
         "Tabela 9 · Član 4(1)(c)(ii), druga alineja"},
        {"unstable gas raised", nestabilni_gas(),
         "Tabela 1 · Član 4(1)(a)(i), prva alineja   |   izračunato: I → izuzetak: III"},
        {"safety accessory", sigurnosni(std::nullopt), ""},
        {"safety accessory for category II", sigurnosni(KAT_II), "izračunato: IV → izuzetak: II"},
        // SEP reads as its badge does.
        {"safety accessory for SEP", sigurnosni(KAT_SEP), "izračunato: IV → izuzetak: DIP"},
    };
    for (const auto& c : slucajevi)
        EXPECT_EQ(s(linija_tabele(klasifikuj(c.u))), c.linija) << c.naziv;
}

// A default result has neither a table nor an exception, and the line must come out empty without
// a stray separator.
TEST(LinijaTabele, EmptyWithoutTableAndException) { EXPECT_EQ(s(linija_tabele(Rezultat{})), ""); }

// The panel gets the short names joined by " · ", and the tooltip one line per module with its
// full title. Without modules the text says so and the tooltip is empty. Hot water brings its own
// modules even where the calculated category is SEP, as with 2 bar and 5 l.
TEST(LinijaModula, ShortFormsAndTooltip) {
    const struct {
        const char* naziv;
        UlazniPodaci u;
        const char* tekst;
        const char* opis;
    } slucajevi[] = {
        {"category I", ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 10, 10), "A",
         "Modul A — Unutrašnja kontrola proizvodnje"},
        {"category II", ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 10, 50), "A2 · D1 · E1",
         "Modul A2 — Unutrašnja kontrola proizvodnje + nadzirana ispitivanja pod pritiskom\n"
         "Modul D1 — Osiguranje kvaliteta proizvodnje\n"
         "Modul E1 — Osiguranje kvaliteta proizvoda"},
        {"category IV", ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 100, 50),
         "B(proiz)+D · B(proiz)+F · G · H1",
         "Modul B (proizvodni tip) + D — EU ispitivanje tipa - proizvodni tip + osiguranje "
         "kvaliteta "
         "proizvodnje\n"
         "Modul B (proizvodni tip) + F — EU ispitivanje tipa - proizvodni tip + verifikacija "
         "proizvoda\n"
         "Modul G — Verifikacija pojedinačnog proizvoda\n"
         "Modul H1 — Potpuno osiguranje kvaliteta + ispitivanje projekta"},
        {"SEP in scope", ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 2, 10), "nije potreban", ""},
        {"out of scope", ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 0.5, 1000), "nije potreban", ""},
        {"hot water, category I", topla_voda(20, 1000), "B(proj) · H",
         "Modul B (projektni tip) — EU ispitivanje tipa - projektni tip\n"
         "Modul H — Potpuno osiguranje kvaliteta"},
        {"hot water, SEP", topla_voda(2, 5), "B(proj) · H",
         "Modul B (projektni tip) — EU ispitivanje tipa - projektni tip\n"
         "Modul H — Potpuno osiguranje kvaliteta"},
    };
    for (const auto& c : slucajevi) {
        const LinijaModula l = linija_modula(klasifikuj(c.u));
        EXPECT_EQ(s(l.tekst), c.tekst) << c.naziv;
        EXPECT_EQ(s(l.opis), c.opis) << c.naziv;
    }
}

// ---------------------------------------------------------------------------
// Reasoning document
// ---------------------------------------------------------------------------

using Redovi = std::vector<std::pair<std::string, std::string>>;

TEST(Obrazlozenje, VesselRowsThenReasoning) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 12.5, 40);
    // Filled by hand, so the rows are checked against known values without the classification. The
    // product is a field of the result: the document shows the given 500 and needs no PS·DN, for
    // which there is no row.
    Rezultat r;
    r.kategorija = KAT_II;
    r.broj_tabele = 2;
    r.psv = 500;
    r.obrazlozenje = {"PS x V -> 500", "Druga linija"};
    const Dokument d(html_obrazlozenje(u, r));
    // Pins the order of the rows and the number format: a decimal comma, no trailing zeros, and
    // the unit after the value.
    EXPECT_EQ(d.redovi(), (Redovi{{"Vrsta opreme", "Posuda pod pritiskom"},
                                  {"Stanje fluida", "Gas / para"},
                                  {"Grupa fluida", "Grupa 2 - ostali fluidi"},
                                  {"PS", "12,5 bar"},
                                  {"V", "40 l"},
                                  {"PS × V", "500 bar·l"},
                                  {"Primijenjena tabela",
                                   "Tabela 2 - Posude pod pritiskom, gas/para, Grupa fluida 2"},
                                  {"Pravni osnov", "Član 4(1)(a)(i), druga alineja"},
                                  {"Kategorija", "Kategorija II"}}));
    EXPECT_TRUE(redom(
        d.tekst(), {"Rezultat", "Kategorija II", "Obrazloženje", "PS x V -> 500", "Druga linija"}));
    // Sections with nothing to show must be missing altogether, heading included.
    EXPECT_EQ(koliko(d.tekst(), "Primijenjeni izuzeci"), 0);
    EXPECT_EQ(koliko(d.tekst(), "Izvan područja"), 0);
    EXPECT_EQ(koliko(d.tekst(), "Poređenje"), 0);
}

TEST(Obrazlozenje, AccentOnProductsAndCategoryOnly) {
    const Dokument d = obrazlozenje(pribor_oba(2, 10, 50, 50));  // category II by table 2
    const QColor akcenat = boja_teksta_kategorije(KAT_II);
    // Makes sure the shade for text really differs from the category's own colour; otherwise the
    // checks below could not tell which of the two was used.
    EXPECT_NE(akcenat, kategorijska_boja(KAT_II));  // the gold itself is too light on white
    for (const char* vrijednost : {"500 bar·l", "Kategorija II"})
        EXPECT_EQ(d.boja(QString::fromUtf8(vrijednost)), akcenat) << vrijednost;
    for (const char* vrijednost : {"Pribor pod pritiskom", "10 bar", "50 l"})
        EXPECT_EQ(d.boja(QString::fromUtf8(vrijednost)), CRNA) << vrijednost;
}

TEST(Obrazlozenje, ValueRowsPerKind) {
    // The labels for equipment classified by volume. Some inputs carry a value that their kind
    // does not use, such as DN 80 for the accessory by V or V 100 for the piping, and no row may
    // appear for it.
    const Tekstovi SVI_V{"Vrsta opreme", "Stanje fluida",       "Grupa fluida", "PS",        "V",
                         "PS × V",       "Primijenjena tabela", "Pravni osnov", "Kategorija"};
    const struct {
        const char* naziv;
        UlazniPodaci u;
        Tekstovi redovi;
    } slucajevi[] = {
        {"vessel", ulaz(OPREMA_POSUDA, FAZA_TECNOST, 1, 20, 100), SVI_V},
        {"accessory by V", ulaz(OPREMA_PRIBOR_POD_PRITISKOM, FAZA_GAS, 2, 10, 50, 80), SVI_V},
        {"piping",
         ulaz(OPREMA_CJEVOVOD, FAZA_GAS, 2, 20, 100, 80),
         {"Vrsta opreme", "Stanje fluida", "Grupa fluida", "PS", "DN", "PS × DN",
          "Primijenjena tabela", "Pravni osnov", "Kategorija"}},
        {"steam boiler",
         ulaz(OPREMA_PARNI_KOTAO, FAZA_TECNOST, 1, 10, 10),
         {"Vrsta opreme", "PS", "V", "PS × V", "Primijenjena tabela", "Pravni osnov",
          "Kategorija"}},
        // A safety accessory's PS is optional: shown when given.
        {"safety accessory", sigurnosni(std::nullopt), {"Vrsta opreme", "PS", "Kategorija"}},
        {"safety accessory for category I",
         sigurnosni(KAT_I),
         {"Vrsta opreme", "PS", "Kategorija"}},
        {"safety accessory without PS",
         ulaz(OPREMA_SIGURNOSNI_PRIBOR, FAZA_GAS, 2, 0, 0),
         {"Vrsta opreme", "Kategorija"}},
        {"accessory by both bases",
         pribor_oba(2, 10, 50, 50),
         {"Vrsta opreme", "Stanje fluida", "Grupa fluida", "PS", "V", "DN", "PS × V", "PS × DN",
          "Primijenjena tabela", "Pravni osnov", "Kategorija"}},
        {"out of scope",
         ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 0.5, 1000),
         {"Vrsta opreme", "Stanje fluida", "Grupa fluida", "PS", "Primijenjena tabela",
          "Pravni osnov", "Kategorija"}},
    };
    for (const auto& c : slucajevi) {
        Tekstovi oznake;
        // Only the labels are compared here; the values have tests of their own.
        for (const auto& [oznaka, vrijednost] : obrazlozenje(c.u).redovi())
            oznake.push_back(oznaka);
        EXPECT_EQ(oznake, c.redovi) << c.naziv;
    }
}

TEST(Obrazlozenje, PipingRowsWithTheirValues) {
    // 600 · 32,5 = 19500. The DN keeps its fraction in its row, and the product with DN has no
    // unit, unlike bar·l for a volume.
    const Dokument d = obrazlozenje(ulaz(OPREMA_CJEVOVOD, FAZA_TECNOST, 1, 600, 0, 32.5));
    EXPECT_EQ(d.redovi(),
              (Redovi{{"Vrsta opreme", "Cjevovod"},
                      {"Stanje fluida", "Tečnost"},
                      {"Grupa fluida", "Grupa 1 - opasni fluidi"},
                      {"PS", "600 bar"},
                      {"DN", "32,5"},
                      {"PS × DN", "19500"},
                      {"Primijenjena tabela", "Tabela 8 - Cjevovodi, tečnost, Grupa fluida 1"},
                      {"Pravni osnov", "Član 4(1)(c)(ii), prva alineja"},
                      {"Kategorija", "Kategorija III"}}));
    EXPECT_EQ(d.boja(QStringLiteral("19500")), boja_teksta_kategorije(KAT_III));
}

TEST(Obrazlozenje, SafetyAccessoryExceptionBox) {
    const Dokument d = obrazlozenje(sigurnosni(KAT_II));
    // The box stands between the table of values and the reasoning, so the reader meets the
    // exception before the steps that led to the calculated category.
    EXPECT_TRUE(redom(d.tekst(), {"Kategorija II", "Primijenjeni izuzeci",
                                  "Kategorija štićene opreme (član 4(1)(d))", "Obrazloženje"}));
    const auto k = d.kutija(QStringLiteral("Primijenjeni izuzeci"));
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->traka, NARANDZASTA);
    EXPECT_EQ(k->pozadina, QColor(0xfd, 0xf6, 0xec));
}

TEST(Obrazlozenje, OutOfScopeRedBoxAndTheReasoningIntact) {
    const Dokument d = obrazlozenje(ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 0.5, 1000));
    EXPECT_EQ(d.redovi().back(),
              (std::pair<std::string, std::string>{"Kategorija", "Izvan područja primjene PED-a"}));
    // boja() returns the first match, which is the value in the table's last row and not the
    // heading of the box.
    EXPECT_EQ(d.boja(QStringLiteral("Izvan područja primjene PED-a")),
              QColor(q(boja_teksta(VAN_OPSEGA_BOJA))));
    // The phrase is listed twice on purpose: once for the table's last row and once for the
    // heading of the box. The reasoning follows unchanged, with its own "<=" shown as written.
    EXPECT_TRUE(redom(
        d.tekst(), {"Kategorija", "Izvan područja primjene PED-a", "Izvan područja primjene PED-a",
                    "PS ≤ 0,5 bar — Direktiva 2014/68/EU se ne primjenjuje "
                    "(član 1(1)).",
                    "Obrazloženje", "PS <= 0,5 bar ne spada"}));
    // The document must not mix this result with SEP, which belongs to equipment inside the
    // directive.
    EXPECT_EQ(koliko(d.tekst(), "DIP"), 0);
    EXPECT_EQ(koliko(d.tekst(), "1(2)(a)"), 0);
    // The box is found by its sentence, because its heading also occurs in the table of values. A
    // lookup by the heading would end in that table, which has many rows, and return nullopt.
    const auto k = d.kutija(QStringLiteral("se ne primjenjuje"));
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->traka, CRVENA);
    EXPECT_EQ(k->pozadina, QColor(0xfd, 0xf2, 0xf4));
    EXPECT_EQ(koliko(d.html(), "PS <= 0,5"), 0);  // escaped in the markup
    EXPECT_EQ(koliko(d.tekst(), "Primijenjeni izuzeci"), 0);
    EXPECT_EQ(koliko(d.tekst(), "Poređenje"), 0);
}

TEST(Obrazlozenje, NoOutOfScopeBoxInsideTheDirective) {
    // PS·V is only 20, which gives SEP. It needs no module either, but it lies within the
    // directive, so the category row names it and no red box is drawn.
    const Dokument d = obrazlozenje(ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 2, 10));  // SEP by table 2
    EXPECT_EQ(koliko(d.tekst(), "Izvan područja"), 0);
    EXPECT_EQ(d.redovi().back(), (std::pair<std::string, std::string>{"Kategorija", "DIP / SEP"}));
}

TEST(Obrazlozenje, HotWaterExceptionBoxBeforeTheReasoning) {
    const Dokument d = obrazlozenje(topla_voda(20, 1000));
    EXPECT_TRUE(redom(d.tekst(), {"Kategorija", "Primijenjeni izuzeci",
                                  "Sklopovi za toplu vodu (član 4(2))", "Obrazloženje"}));
}

TEST(Obrazlozenje, ComparisonOfBothBasesAfterTheReasoning) {
    // The product is 500 for both bases, yet it means II by volume and SEP by diameter. The
    // comparison must show each basis with its own category and the higher one as decisive.
    const UlazniPodaci u = pribor_oba(2, 10, 50, 50);  // table 2: II, table 7: SEP
    ASSERT_EQ(klasifikuj(u).kategorija, KAT_II);
    const Dokument d = obrazlozenje(u);
    EXPECT_TRUE(redom(
        d.tekst(),
        {"Obrazloženje", "Poređenje osnova razvrstavanja", "Prema zapremini V", "Kategorija II",
         "Prema nazivnom prečniku DN", "DIP", "Mjerodavno (viša)", "Kategorija II"}));
    // The comparison closes the document, so its decisive category is the last thing read.
    EXPECT_TRUE(d.tekst().trimmed().endsWith(QStringLiteral("Kategorija II")));
}

TEST(Obrazlozenje, ComparisonShowsTheCategoryAnExceptionRaised) {
    UlazniPodaci u = pribor_oba(1, 10, 4, 20);  // table 1: I, table 6: SEP, unstable gas: III
    u.nestabilni_gas = true;
    const Dokument d = obrazlozenje(u);
    EXPECT_TRUE(redom(d.tekst(), {"Prema zapremini V", "Kategorija I", "Prema nazivnom prečniku DN",
                                  "DIP", "Mjerodavno (viša)", "Kategorija III"}));
}

TEST(Obrazlozenje, EmptyResultHasOnlyTheTable) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 12.5, 40);
    // An empty result has no products and no table, so even V from the input gets no row. The
    // category of a default result reads as SEP, and no heading may follow the table.
    const Dokument d(html_obrazlozenje(u, Rezultat{}));
    EXPECT_EQ(d.redovi(), (Redovi{{"Vrsta opreme", "Posuda pod pritiskom"},
                                  {"Stanje fluida", "Gas / para"},
                                  {"Grupa fluida", "Grupa 2 - ostali fluidi"},
                                  {"PS", "12,5 bar"},
                                  {"Kategorija", "DIP / SEP"}}));
    EXPECT_TRUE(d.tekst().trimmed().endsWith(QStringLiteral("DIP / SEP")));
}

// ---------------------------------------------------------------------------
// Modules document
// ---------------------------------------------------------------------------

TEST(Moduli, CategoryOneHasOneCardWithoutNotifiedBody) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 10, 10);
    const Rezultat r = klasifikuj(u);
    ASSERT_EQ(r.kategorija, KAT_I);
    // The expected texts are taken from the module table itself, so a change of wording there does
    // not break this test; only their presence, order and style are checked.
    const Modul& a = modul("A");
    const Dokument d(html_moduli(r));
    EXPECT_TRUE(
        redom(d.tekst(), {"Moduli ocjenjivanja usklađenosti",
                          "Prilog III Direktive 2014/68/EU, dodjela prema članu 14(2).",
                          r.napomena_modula, "Modul A", "Unutrašnja kontrola proizvodnje",
                          "PROIZVOĐAČ", a.proizvodjac.front(), a.proizvodjac.back(), a.napomena}));
    // Module A lists no duties of a notified body, so the heading has to go along with the list.
    EXPECT_EQ(koliko(d.tekst(), "PRIJAVLJENO TIJELO"), 0);
    EXPECT_TRUE(d.format(q(a.napomena))->font().italic());
    EXPECT_EQ(d.boja(QStringLiteral("Modul A")), boja_teksta_kategorije(KAT_I));
    // The module note's box carries the category's colour on its bar.
    const auto k = d.kutija(q(r.napomena_modula).left(30));
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->traka, kategorijska_boja(KAT_I));
}

TEST(Moduli, NotifiedBodyListUnderEveryOtherModule) {
    const Dokument d = moduli(ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 10, 50));  // category II
    const Modul& a2 = modul("A2");
    EXPECT_TRUE(
        redom(d.tekst(), {"Modul A2", "PROIZVOĐAČ", a2.proizvodjac.back(), "PRIJAVLJENO TIJELO",
                          a2.tijelo->front(), "Modul D1", "Modul E1"}));
    // Category II offers A2, D1 and E1, and each of the three cards has to carry the heading once.
    EXPECT_EQ(koliko(d.tekst(), "PRIJAVLJENO TIJELO"), 3);
    // A card is a framed box of its own.
    const auto k = d.kutija(QStringLiteral("Modul D1"));
    ASSERT_TRUE(k.has_value());
    // The frame has to be a border of the table itself, as that is the one Qt draws.
    EXPECT_GT(k->okvir, 0);
    EXPECT_EQ(k->pozadina, QColor(0xf9, 0xf9, 0xf9));
}

TEST(Moduli, CardsInTheResultsOrder) {
    // PS·V is 5000, which gives category IV with four modules. The two combinations with B share a
    // long beginning, so the order is checked on their full names.
    const Dokument d = moduli(ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 100, 50));  // category IV
    EXPECT_TRUE(redom(d.tekst(), {"Modul B (proizvodni tip) + D", "Modul B (proizvodni tip) + F",
                                  "Modul G", "Modul H1"}));
}

TEST(Moduli, SepInsideTheDirectiveNoteBoxThenNoModule) {
    const Rezultat r = klasifikuj(ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 2, 10));
    // Without this the test could pass on an out-of-scope result, whose document ends with the
    // same sentence.
    ASSERT_FALSE(r.van_opsega_ped);
    const Dokument d(html_moduli(r));
    const QString bez_modula =
        QStringLiteral("Za ovu opremu ne primjenjuje se nijedan modul ocjenjivanja usklađenosti.");
    EXPECT_TRUE(redom(d.tekst(), {r.napomena_modula}));
    // The sentence must come last, after the note, with no card behind it.
    EXPECT_TRUE(d.tekst().endsWith(bez_modula));
    const auto k = d.kutija(q(r.napomena_modula).left(30));
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->traka, kategorijska_boja(KAT_SEP));
}

TEST(Moduli, OutOfScopeNoNoteBoxAndNoModule) {
    const Rezultat r = klasifikuj(ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 0.5, 1000));
    ASSERT_TRUE(r.van_opsega_ped);
    const Dokument d(html_moduli(r));
    // Compares the whole text and not just parts of it, so a note box or a card left in by mistake
    // would show up as an extra line.
    EXPECT_EQ(s(d.tekst()),
              "Moduli ocjenjivanja usklađenosti\n"
              "Prilog III Direktive 2014/68/EU, dodjela prema članu 14(2).\n"
              "Za ovu opremu ne primjenjuje se nijedan modul ocjenjivanja usklađenosti.");
}

TEST(Moduli, HotWaterReplacesTheModulesOfSep) {
    // PS·V is 10, so the category is SEP and would have no module. The exception supplies two, and
    // the sentence saying that none applies must then be gone.
    const Dokument d = moduli(topla_voda(2, 5));
    EXPECT_TRUE(redom(d.tekst(), {"Izuzetak (član 4(2)", "Modul B (projektni tip)", "Modul H"}));
    EXPECT_EQ(koliko(d.tekst(), "Modul B (projektni tip) + D"), 0);
    EXPECT_EQ(koliko(d.tekst(), "nijedan modul"), 0);
}

// ---------------------------------------------------------------------------
// Notes document
// ---------------------------------------------------------------------------

TEST(Napomene, SourcesBarsAndBoxPerTable) {
    // The demarcation note comes first for each table, and also without one. It is never the note
    // behind an exception, so its bar stays grey in all the cases.
    const std::string DEM(NAPOMENA_DEMARKACIJA.izvor);
    const struct {
        const char* naziv;
        std::optional<int> tabela;
        Tekstovi primijenjeni;
        Tekstovi izvori;
        std::vector<QColor> trake;
    } slucajevi[] = {
        {"no table", std::nullopt, {}, {DEM}, {SIVA_TRAKA}},
        {"table 3", 3, {}, {DEM}, {SIVA_TRAKA}},
        {"table 8", 8, {}, {DEM}, {SIVA_TRAKA}},
        {"table 9", 9, {}, {DEM}, {SIVA_TRAKA}},
        {"table 1 without exception",
         1,
         {},
         {DEM, "Prilog II, napomena uz Tabelu 1"},
         {SIVA_TRAKA, SIVA_TRAKA}},
        {"table 7 raised",
         7,
         {"Temperatura iznad 350 °C"},
         {DEM, "Prilog II, napomena uz Tabelu 7"},
         {SIVA_TRAKA, NARANDZASTA}},
        {"table 5 pressure cooker",
         5,
         {"Ekspres lonci"},
         {DEM, "Prilog II, napomena uz Tabelu 5"},
         {SIVA_TRAKA, NARANDZASTA}},
        {"protected equipment, no table",
         std::nullopt,
         {"Kategorija štićene opreme (član 4(1)(d))"},
         {DEM},
         {SIVA_TRAKA}},
    };
    // An orange bar needs both a note of the table and an applied exception. The exception for
    // protected equipment belongs to no table note, so it is listed while the bar stays grey.
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.naziv);
        const Dokument d(html_napomene(c.tabela, c.primijenjeni));
        EXPECT_TRUE(redom(d.tekst(), {"Napomene Priloga II",
                                      "Sastavni dio tabela za ocjenjivanje usklađenosti — "
                                      "doslovan tekst Direktive."}));
        // The loop indexes both lists together, so a case with unequal lists has to stop here.
        ASSERT_EQ(c.izvori.size(), c.trake.size());
        for (std::size_t i = 0; i < c.izvori.size(); ++i) {
            EXPECT_TRUE(redom(d.tekst(), {c.izvori[i]}));
            const auto k = d.kutija(q(c.izvori[i]));
            ASSERT_TRUE(k.has_value()) << c.izvori[i];
            EXPECT_EQ(k->traka, c.trake[i]) << c.izvori[i];
        }
        // All the sources but the demarcation note belong to the table, so the count of table
        // notes is one less. A note of another table would make it too high.
        EXPECT_EQ(koliko(d.tekst(), "Prilog II, napomena uz Tabelu"),
                  static_cast<int>(c.izvori.size()) - 1);
        EXPECT_EQ(koliko(d.tekst(), "Izuzeci primijenjeni na ovaj rezultat"),
                  c.primijenjeni.empty() ? 0 : 1);
        for (const auto& t : c.primijenjeni)
            EXPECT_TRUE(
                redom(d.tekst(), {c.izvori.back(), "Izuzeci primijenjeni na ovaj rezultat", t}));
    }
}

TEST(Napomene, HotWaterMarksTheTableFourNote) {
    // The table of notes is indexed from 0, so table 4 is at [3]. The first 40 bytes of the note
    // are enough to show that its text follows its source.
    const Dokument d = napomene(topla_voda(20, 1000));
    EXPECT_TRUE(redom(d.tekst(), {NAPOMENA_DEMARKACIJA.izvor, NAPOMENE_TABELA[3][0].izvor,
                                  NAPOMENE_TABELA[3][0].tekst.substr(0, 40),
                                  "Izuzeci primijenjeni na ovaj rezultat",
                                  "Sklopovi za toplu vodu (član 4(2))"}));
    EXPECT_EQ(d.kutija(q(NAPOMENE_TABELA[3][0].izvor))->traka, NARANDZASTA);
    EXPECT_EQ(d.kutija(q(NAPOMENA_DEMARKACIJA.izvor))->traka, SIVA_TRAKA);
}

// ---------------------------------------------------------------------------
// Boxes as drawn: Qt draws no border of a <div>, so each must come out of
// the drawing itself.
// ---------------------------------------------------------------------------

TEST(Crtez, SideBarsAreDrawnInTheirColours) {
    // At 0,3 bar the vessel is out of scope, so this document has the red box, whose bar must give
    // at least 60 pixels of exactly that red.
    const QImage van = obrazlozenje(ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 0.3, 100)).slika();
    EXPECT_GE(piksela(van, CRVENA), 3 * 20);  // 3 px wide, at least two lines of text high

    // The applied note is marked, the others are not.
    const QImage sa = napomene(topla_voda(20, 1000)).slika();
    // The same vessel with the same PS and V but without the hot water flag. It still shows the
    // note of table 4, so any orange would come from a note marked without an exception.
    const QImage bez = napomene(ulaz(OPREMA_POSUDA, FAZA_TECNOST, 2, 20, 1000)).slika();
    EXPECT_GE(piksela(sa, NARANDZASTA), 2 * 3 * 20);  // the note and the exception box
    // Zero has to be exact: a single orange pixel would mean that something was marked.
    EXPECT_EQ(piksela(bez, NARANDZASTA), 0);
    EXPECT_GE(piksela(bez, SIVA_TRAKA), 3 * 20);

    // The module note's bar in the category colour.
    EXPECT_GE(piksela(moduli(ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 100, 50)).slika(),
                      kategorijska_boja(KAT_IV)),
              3 * 20);
}

TEST(Crtez, ModuleCardsAreFramedAndApart) {
    const QImage img = moduli(ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 10, 50)).slika();  // 3 cards
    // Down one column inside the cards' right padding: each card gives a top
    // and a bottom border line, with white between the cards.
    const int x = img.width() - 14;
    int linije = 0;
    bool na_liniji = false;
    for (int y = 0; y < img.height(); ++y) {
        const bool linija = img.pixelColor(x, y) == SIVA_TRAKA;
        // Counts entries into the border colour and not its pixels, so a border several pixels
        // thick is still one line. Three cards with a top and a bottom give 6; cards that touched
        // would merge two lines and lower the count.
        if (linija && !na_liniji) ++linije;
        na_liniji = linija;
    }
    EXPECT_EQ(linije, 6);
}

// ---------------------------------------------------------------------------
// Escaping of inserted texts
// ---------------------------------------------------------------------------

TEST(Escaping, AmpersandFirstThenAngleBrackets) {
    // "&lt;" has to become "&amp;lt;", so that an entity typed as text shows as typed. Replacing
    // the ampersand last would instead turn "<" into "&amp;lt;". Quotes stay as they are, so the
    // result is meant for text between tags and not for attribute values.
    const struct {
        const char* ulaz;
        const char* izlaz;
    } slucajevi[] = {
        {"", ""},        {"a & b", "a &amp; b"}, {"PS <= 0,5", "PS &lt;= 0,5"},
        {"->", "-&gt;"}, {"&lt;", "&amp;lt;"},   {"<b>š & ž</b>", "&lt;b&gt;š &amp; ž&lt;/b&gt;"},
        {"\"'", "\"'"},
    };
    for (const auto& c : slucajevi) {
        EXPECT_EQ(s(esc(QString::fromUtf8(c.ulaz))), c.izlaz) << c.ulaz;
        // Both overloads, for QString and for string_view, must give the same result.
        EXPECT_EQ(s(esc(std::string_view(c.ulaz))), c.izlaz) << c.ulaz;
    }
}

TEST(Escaping, EveryInsertedResultTextShowsAsWritten) {
    Rezultat r;
    r.kategorija = KAT_III;
    r.broj_tabele = 2;
    // The module has to be a real one, since its card is filled from the module table; the markup
    // characters go into the free texts around it.
    r.moduli = {"H"};
    r.napomena_modula = "Napomena <modula> & više";
    r.obrazlozenje = {"a<b & c>d"};
    r.primijenjeni_izuzeci = {"<Izuzetak> & drugi"};
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 10, 100);

    const Dokument o(html_obrazlozenje(u, r)), m(html_moduli(r)),
        n(html_napomene(r.broj_tabele, r.primijenjeni_izuzeci));
    EXPECT_TRUE(redom(o.tekst(), {"<Izuzetak> & drugi", "a<b & c>d"}));
    EXPECT_TRUE(redom(m.tekst(), {"Napomena <modula> & više"}));
    EXPECT_TRUE(redom(n.tekst(), {"Izuzeci primijenjeni", "<Izuzetak> & drugi"}));
    // The visible text alone is not enough proof, as Qt's rich text also accepts a bare ampersand.
    // The markup itself is therefore searched for unescaped beginnings of tags and for an
    // ampersand followed by a space.
    for (const Dokument* d : {&o, &m, &n}) {
        EXPECT_EQ(koliko(d->html(), "<Izuzetak"), 0);
        EXPECT_EQ(koliko(d->html(), "<modula"), 0);
        EXPECT_EQ(koliko(d->html(), "& "), 0);
    }
}

}  // namespace
