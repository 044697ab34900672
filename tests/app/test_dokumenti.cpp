// The result panel's texts and styles, and the reasoning, modules and notes
// documents of a classification result.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dokumenti.hpp"
#include "ped_logic.hpp"

namespace {

using namespace ped;
using namespace dokumenti;
using Tekstovi = std::vector<std::string>;

std::string s(const QString& q) { return q.toStdString(); }
QString q(std::string_view t) {
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

const std::string OKVIR_POCETAK =
    "<html><body style=\"font-family:'Segoe UI',Arial,sans-serif;font-size:10pt; color:#1b1b1b;\">";
const std::string OKVIR_KRAJ = "</body></html>";

// Each fragment found after the end of the one before.
::testing::AssertionResult redom(const QString& tekst,
                                 std::initializer_list<std::string_view> dijelovi) {
    const std::string t = s(tekst);
    std::size_t od = 0;
    for (auto d : dijelovi) {
        const auto i = t.find(d, od);
        if (i == std::string::npos)
            return ::testing::AssertionFailure()
                   << "not found in order: \"" << d << "\"\nin: " << t;
        od = i + d.size();
    }
    return ::testing::AssertionSuccess();
}

int koliko(const QString& tekst, std::string_view dio) { return tekst.count(q(dio)); }

UlazniPodaci ulaz(std::string_view vrsta, std::string_view faza, int grupa, double ps, double v,
                  double dn = 0.0) {
    UlazniPodaci u;
    u.vrsta_opreme = vrsta;
    u.faza_fluida = faza;
    u.grupa_fluida = grupa;
    u.ps = ps;
    u.v = v;
    u.dn = dn;
    return u;
}

UlazniPodaci sigurnosni(std::optional<Kategorija> stiti) {
    UlazniPodaci u = ulaz(OPREMA_SIGURNOSNI_PRIBOR, FAZA_GAS, 2, 10, 0);
    u.sig_pribor_kat_opreme = stiti;
    return u;
}

UlazniPodaci pribor_oba(int grupa, double ps, double v, double dn) {
    UlazniPodaci u = ulaz(OPREMA_PRIBOR_POD_PRITISKOM, FAZA_GAS, grupa, ps, v, dn);
    u.osnov_pribora = "OBA";
    return u;
}

UlazniPodaci topla_voda(double ps, double v) {
    UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_TECNOST, 2, ps, v);
    u.topla_voda = true;
    return u;
}

UlazniPodaci nestabilni_gas() {
    UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 1, 10, 4);  // PS·V = 40: table 1, category I
    u.nestabilni_gas = true;
    return u;
}

// Labels of the value rows of a reasoning document, in order.
Tekstovi oznake_redova(const QString& html) {
    static const QRegularExpression re(
        QStringLiteral("<tr><td style='color:#6b6b6b; width:45%;'>(.*?)</td>"));
    Tekstovi oznake;
    for (auto it = re.globalMatch(html); it.hasNext();) oznake.push_back(s(it.next().captured(1)));
    return oznake;
}

std::string red(std::string_view oznaka, std::string_view vrijednost, std::string_view boja) {
    return std::string("<tr><td style='color:#6b6b6b; width:45%;'>") + std::string(oznaka) +
           "</td><td style='color:" + std::string(boja) + "; font-weight:600;'>" +
           std::string(vrijednost) + "</td></tr>";
}

std::string stavke_modula(std::span<const std::string_view> redovi) {
    std::string h;
    for (auto r : redovi)
        h += "<li style='color:#333333; font-size:9pt;'>" + std::string(r) + "</li>";
    return h;
}

const std::string_view OKVIR_NAPOMENE =
    "<div style='margin-bottom:12px; padding:11px; background:#f9f9f9;border-left:3px solid ";
const std::string_view KUTIJA_IZUZETAKA_NAPOMENE =
    "<div style='margin-top:6px; padding:10px; background:#fdf6ec;border-left:3px solid #e07b39; "
    "border-radius:6px;'><b style='color:#a1560f;'>Izuzeci primijenjeni na ovaj rezultat</b><ul "
    "style='margin:6px 0 0 -18px;'>";
const std::string_view CRVENA_KUTIJA =
    "<div style='margin-top:12px; padding:10px; background:#fdf2f4;border-left:3px solid #cf3b52; "
    "border-radius:6px;'><b style='color:#b3243d;'>Izvan područja primjene PED-a</b><br/><span "
    "style='color:#333333;'>PS ≤ 0,5 bar — Direktiva 2014/68/EU se ne primjenjuje (član "
    "1(2)(a)).</span></div>";
const std::string_view KUTIJA_IZUZETAKA =
    "<div style='margin-top:12px; padding:10px; background:#fdf6ec;border-left:3px solid #e07b39; "
    "border-radius:6px;'><b style='color:#a1560f;'>Primijenjeni izuzeci</b><ul style='margin:6px 0 "
    "0 -18px;'>";
const std::string_view BEZ_MODULA =
    "<p style='color:#6b6b6b;'>Za ovu opremu ne primjenjuje se nijedan modul ocjenjivanja "
    "usklađenosti.</p>";
const std::string_view KARTICA =
    "<div style='margin-bottom:16px; padding:12px; background:#f9f9f9;border:1px solid #e5e5e5; "
    "border-radius:8px;'>";
const std::string_view TIJELO =
    "<div style='color:#6b6b6b; font-size:8.5pt; font-weight:700;letter-spacing:0.5px; "
    "margin-top:8px;'>PRIJAVLJENO TIJELO</div><ul style='margin:4px 0 0 -20px;'>";

// ---------------------------------------------------------------------------
// Text colour, badge and frame
// ---------------------------------------------------------------------------

TEST(TekstNaBoji, DarkOnlyAboveTheLightnessThreshold) {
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

TEST(Znacka, TextColoursAndFontSizePerCategory) {
    const struct {
        Kategorija k;
        const char* oznaka;
        const char* stil;
    } slucajevi[] = {
        {KAT_SEP, "DIP",
         "background-color:#7c8095; color:#ffffff; border-radius:8px;font-size:20pt; "
         "font-weight:700;"},
        {KAT_I, "I",
         "background-color:#2f9e5e; color:#ffffff; border-radius:8px;font-size:26pt; "
         "font-weight:700;"},
        {KAT_II, "II",
         "background-color:#c9a227; color:#1b1b1b; border-radius:8px;font-size:26pt; "
         "font-weight:700;"},
        {KAT_III, "III",
         "background-color:#e07b39; color:#ffffff; border-radius:8px;font-size:20pt; "
         "font-weight:700;"},
        {KAT_IV, "IV",
         "background-color:#cf3b52; color:#ffffff; border-radius:8px;font-size:26pt; "
         "font-weight:700;"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(std::string(kod(c.k)));
        const QString oznaka = oznaka_znacke(c.k);
        EXPECT_EQ(s(oznaka), c.oznaka);
        EXPECT_EQ(s(stil_znacke(c.k, oznaka)), c.stil);
        EXPECT_EQ(s(stil_okvira(c.k)),
                  "QFrame#frameRezultat { background-color:#ffffff; border:1px solid "
                  "#e5e5e5;border-left:4px solid " +
                      std::string(BOJE_KATEGORIJA[indeks(c.k)]) + "; border-radius:8px; }");
    }
}

TEST(Znacka, SizeCountsCodePoints) {
    EXPECT_EQ(s(stil_znacke(KAT_SEP, OZNAKA_PRAZNA)),
              "background-color:#7c8095; color:#ffffff; border-radius:8px;font-size:26pt; "
              "font-weight:700;");
    // Two characters outside the BMP: four UTF-16 units, still two characters.
    EXPECT_TRUE(redom(stil_znacke(KAT_I, QStringLiteral("𝐈𝐈")), {"font-size:26pt;"}));
    EXPECT_TRUE(redom(stil_znacke(KAT_I, QStringLiteral("—·—")), {"font-size:20pt;"}));
}

// ---------------------------------------------------------------------------
// Empty state
// ---------------------------------------------------------------------------

TEST(PraznoStanje, TextsAndPlaceholderDocuments) {
    EXPECT_EQ(s(OZNAKA_PRAZNA), "—");
    EXPECT_EQ(s(NAZIV_PRAZAN), "Rezultat klasifikacije");
    EXPECT_EQ(s(OPIS_PRAZAN), "Unesite ulazne podatke i pritisnite Izračunaj.");
    EXPECT_EQ(s(MODULI_PRAZNI), "—");
    EXPECT_EQ(s(prazno_obrazlozenje()),
              OKVIR_POCETAK +
                  "<p style='color:#6b6b6b'>Obrazloženje se prikazuje nakon proračuna.</p>" +
                  OKVIR_KRAJ);
    EXPECT_EQ(s(prazni_moduli()),
              OKVIR_POCETAK + "<p style='color:#6b6b6b'>Moduli se prikazuju nakon proračuna.</p>" +
                  OKVIR_KRAJ);
}

TEST(PraznoStanje, FrameWrapsTheBodyUnchanged) {
    EXPECT_EQ(s(html_okvir(QStringLiteral("<b>a & b</b>"))),
              OKVIR_POCETAK + "<b>a & b</b>" + OKVIR_KRAJ);
    EXPECT_EQ(s(html_okvir(QString())), OKVIR_POCETAK + OKVIR_KRAJ);
}

// ---------------------------------------------------------------------------
// Table line and module line
// ---------------------------------------------------------------------------

TEST(LinijaTabele, TablePartExceptionPartOrBoth) {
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
        {"safety accessory for SEP", sigurnosni(KAT_SEP), "izračunato: IV → izuzetak: SEP"},
    };
    for (const auto& c : slucajevi)
        EXPECT_EQ(s(linija_tabele(klasifikuj(c.u))), c.linija) << c.naziv;
}

TEST(LinijaTabele, EmptyWithoutTableAndException) { EXPECT_EQ(s(linija_tabele(Rezultat{})), ""); }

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
        {"hot water, category I", topla_voda(20, 1000), "B(proj)+D · H",
         "Modul B (projektni tip) + D — EU ispitivanje tipa - projektni tip + osiguranje kvaliteta "
         "proizvodnje\n"
         "Modul H — Potpuno osiguranje kvaliteta"},
        {"hot water, SEP", topla_voda(2, 5), "B(proj)+D · H",
         "Modul B (projektni tip) + D — EU ispitivanje tipa - projektni tip + osiguranje kvaliteta "
         "proizvodnje\n"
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

TEST(Obrazlozenje, WholeDocumentOfAVessel) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 12.5, 40);
    Rezultat r;
    r.kategorija = KAT_II;
    r.broj_tabele = 2;
    r.psv = 500;
    r.obrazlozenje = {"PS x V -> 500", "Druga linija"};
    const std::string zlatna = "#c9a227";
    const std::string crna = "#1b1b1b";
    EXPECT_EQ(s(html_obrazlozenje(u, r)),
              OKVIR_POCETAK + "<h3 style='color:#005fb8; margin:0 0 8px 0;'>Rezultat</h3>" +
                  "<table cellpadding='6' cellspacing='0' width='100%'>" +
                  red("Vrsta opreme", "Posuda pod pritiskom", crna) +
                  red("Stanje fluida", "Gas / para", crna) +
                  red("Grupa fluida", "Grupa 2 - ostali fluidi", crna) +
                  red("PS", "12,5 bar", crna) + red("V", "40 l", crna) +
                  red("PS × V", "500 bar·l", zlatna) +
                  red("Primijenjena tabela",
                      "Tabela 2 - Posude pod pritiskom, gas/para, Grupa fluida 2", crna) +
                  red("Pravni osnov", "Član 4(1)(a)(i), druga alineja", crna) +
                  red("Kategorija", "Kategorija II", zlatna) + "</table>" +
                  "<h3 style='color:#005fb8; margin:18px 0 8px 0;'>Obrazloženje</h3><ul>" +
                  "<li style='color:#333333; margin-bottom:6px;'>PS x V -&gt; 500</li>" +
                  "<li style='color:#333333; margin-bottom:6px;'>Druga linija</li>" + "</ul>" +
                  OKVIR_KRAJ);
}

TEST(Obrazlozenje, ValueRowsPerKind) {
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
        {"safety accessory", sigurnosni(std::nullopt), {"Vrsta opreme", "Kategorija"}},
        {"safety accessory for category I", sigurnosni(KAT_I), {"Vrsta opreme", "Kategorija"}},
        {"accessory by both bases",
         pribor_oba(2, 10, 50, 50),
         {"Vrsta opreme", "Stanje fluida", "Grupa fluida", "PS", "V", "DN", "PS × V", "PS × DN",
          "Primijenjena tabela", "Pravni osnov", "Kategorija"}},
        {"vessel out of scope",
         ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 0.5, 1000),
         {"Vrsta opreme", "Stanje fluida", "Grupa fluida", "PS", "Primijenjena tabela",
          "Pravni osnov", "Kategorija"}},
        {"steam boiler out of scope",
         ulaz(OPREMA_PARNI_KOTAO, FAZA_GAS, 2, 0.2, 100),
         {"Vrsta opreme", "PS", "Primijenjena tabela", "Pravni osnov", "Kategorija"}},
    };
    for (const auto& c : slucajevi)
        EXPECT_EQ(oznake_redova(html_obrazlozenje(c.u, klasifikuj(c.u))), c.redovi) << c.naziv;
}

TEST(Obrazlozenje, DisplayNamesAndNumbers) {
    const UlazniPodaci u = ulaz(OPREMA_CJEVOVOD, FAZA_TECNOST, 1, 600, 0, 32.5);
    const QString h = html_obrazlozenje(u, klasifikuj(u));  // table 8, PS > 500: category III
    const std::string crna = "#1b1b1b";
    EXPECT_TRUE(
        redom(h, {red("Vrsta opreme", "Cjevovod", crna), red("Stanje fluida", "Tečnost", crna),
                  red("Grupa fluida", "Grupa 1 - opasni fluidi", crna), red("PS", "600 bar", crna),
                  red("DN", "32,5", crna), red("PS × DN", "19500", "#e07b39"),
                  red("Primijenjena tabela", "Tabela 8 - Cjevovodi, tečnost, Grupa fluida 1", crna),
                  red("Pravni osnov", "Član 4(1)(c)(ii), prva alineja", crna),
                  red("Kategorija", "Kategorija III", "#e07b39")}));
}

TEST(Obrazlozenje, SafetyAccessoryShowsKindAndCategoryOnly) {
    const UlazniPodaci u = sigurnosni(KAT_II);
    const QString h = html_obrazlozenje(u, klasifikuj(u));
    EXPECT_TRUE(
        redom(h, {"<table cellpadding='6' cellspacing='0' width='100%'>",
                  red("Vrsta opreme", "Sigurnosni pribor", "#1b1b1b"),
                  red("Kategorija", "Kategorija II", "#c9a227"), "</table>", KUTIJA_IZUZETAKA,
                  "<li style='color:#333333;'>Kategorija štićene opreme (član 4(1)(d))</li>",
                  "</ul></div>", "Obrazloženje</h3><ul>"}));
}

TEST(Obrazlozenje, OutOfScopeBoxAndEscapedReasoning) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 0.5, 1000);
    const Rezultat r = klasifikuj(u);
    const QString h = html_obrazlozenje(u, r);
    EXPECT_TRUE(redom(h, {red("Kategorija", "DIP / SEP", "#7c8095"), "</table>", CRVENA_KUTIJA,
                          "<h3 style='color:#005fb8; margin:18px 0 8px 0;'>Obrazloženje</h3><ul>",
                          "<li style='color:#333333; margin-bottom:6px;'>Član 1(1): oprema sa "
                          "najvećim dozvoljenim pritiskom PS &lt;= 0,5 bar ne spada",
                          "</li></ul></body></html>"}));
    EXPECT_EQ(koliko(h, "PS <= 0,5"), 0);
    EXPECT_EQ(koliko(h, "Primijenjeni izuzeci"), 0);
    EXPECT_EQ(koliko(h, "Poređenje"), 0);

    const QString m = html_moduli(r);
    EXPECT_EQ(koliko(m, "border-left"), 0);
    EXPECT_TRUE(m.endsWith(q(BEZ_MODULA) + q(OKVIR_KRAJ)));
}

TEST(Obrazlozenje, NoOutOfScopeBoxInsideTheDirective) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 2, 10);  // SEP by table 2
    const QString h = html_obrazlozenje(u, klasifikuj(u));
    EXPECT_EQ(koliko(h, "Izvan područja"), 0);
    EXPECT_TRUE(redom(h, {red("Kategorija", "DIP / SEP", "#7c8095")}));
}

TEST(Obrazlozenje, HotWaterExceptionBoxBeforeTheReasoning) {
    const UlazniPodaci u = topla_voda(20, 1000);
    const QString h = html_obrazlozenje(u, klasifikuj(u));
    EXPECT_TRUE(
        redom(h, {"</table>", KUTIJA_IZUZETAKA,
                  "<li style='color:#333333;'>Sklopovi za toplu vodu (član 4(2))</li></ul></div>",
                  "Obrazloženje</h3>"}));
}

TEST(Obrazlozenje, ComparisonOfBothBasesAfterTheReasoning) {
    const UlazniPodaci u = pribor_oba(2, 10, 50, 50);  // table 2: II, table 7: SEP
    const Rezultat r = klasifikuj(u);
    ASSERT_EQ(r.kategorija, KAT_II);
    const QString h = html_obrazlozenje(u, r);
    EXPECT_TRUE(redom(
        h,
        {red("PS × V", "500 bar·l", "#c9a227"), red("PS × DN", "500", "#c9a227"),
         "<h3 style='color:#005fb8; margin:18px 0 8px 0;'>Obrazloženje</h3><ul>", "</ul>",
         "<h3 style='color:#005fb8; margin:18px 0 8px 0;'>Poređenje osnova razvrstavanja</h3>"
         "<table cellpadding='6' cellspacing='0' width='100%'>"
         "<tr><td style='color:#6b6b6b;'>Prema zapremini V</td><td style='color:#1b1b1b; "
         "font-weight:600;'>Kategorija II</td></tr>"
         "<tr><td style='color:#6b6b6b;'>Prema nazivnom prečniku DN</td><td style='color:#1b1b1b; "
         "font-weight:600;'>Kategorija SEP</td></tr>"
         "<tr><td style='color:#6b6b6b;'>Mjerodavno (viša)</td><td style='color:#c9a227; "
         "font-weight:700;'>Kategorija II</td></tr></table></body></html>"}));
}

TEST(Obrazlozenje, ComparisonShowsTheCategoryAnExceptionRaised) {
    UlazniPodaci u = pribor_oba(1, 10, 4, 20);  // table 1: I, table 6: SEP, unstable gas: III
    u.nestabilni_gas = true;
    const QString h = html_obrazlozenje(u, klasifikuj(u));
    EXPECT_TRUE(
        redom(h, {"Prema zapremini V</td><td style='color:#1b1b1b; font-weight:600;'>Kategorija I<",
                  "Prema nazivnom prečniku DN</td><td style='color:#1b1b1b; "
                  "font-weight:600;'>Kategorija SEP<",
                  "Mjerodavno (viša)</td><td style='color:#e07b39; font-weight:700;'>Kategorija "
                  "III</td>"}));
}

TEST(Obrazlozenje, EmptyResultHasOnlyTheTable) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 12.5, 40);
    const QString h = html_obrazlozenje(u, Rezultat{});
    EXPECT_TRUE(h.endsWith(q(red("Kategorija", "DIP / SEP", "#7c8095") + "</table>" + OKVIR_KRAJ)));
    EXPECT_EQ(oznake_redova(h),
              (Tekstovi{"Vrsta opreme", "Stanje fluida", "Grupa fluida", "PS", "Kategorija"}));
}

// ---------------------------------------------------------------------------
// Modules document
// ---------------------------------------------------------------------------

const std::string ZAGLAVLJE_MODULA =
    "<h3 style='color:#005fb8; margin:0 0 6px 0;'>Moduli ocjenjivanja usklađenosti</h3>"
    "<p style='color:#6b6b6b; font-size:9pt; margin:0 0 14px 0;'>Prilog III Direktive 2014/68/EU, "
    "dodjela prema članu 14(2).</p>";

std::string kutija_napomene(std::string_view boja, std::string_view tekst) {
    return "<div style='padding:10px; background:#f9f9f9;border-left:3px solid " +
           std::string(boja) + "; border-radius:6px; margin-bottom:14px; color:#333333;'>" +
           std::string(tekst) + "</div>";
}

TEST(Moduli, CategoryOneHasOneCardWithoutNotifiedBody) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 10, 10);
    const Rezultat r = klasifikuj(u);
    ASSERT_EQ(r.kategorija, KAT_I);
    const Modul& a = modul("A");
    EXPECT_EQ(
        s(html_moduli(r)),
        OKVIR_POCETAK + ZAGLAVLJE_MODULA + kutija_napomene("#2f9e5e", r.napomena_modula) +
            std::string(KARTICA) +
            "<div style='color:#2f9e5e; font-size:11pt; font-weight:700;'>Modul A</div>"
            "<div style='color:#1b1b1b; font-size:9.5pt; margin-bottom:8px;'>Unutrašnja kontrola "
            "proizvodnje</div>"
            "<div style='color:#6b6b6b; font-size:8.5pt; font-weight:700;letter-spacing:0.5px;'>"
            "PROIZVOĐAČ</div><ul style='margin:4px 0 0 -20px;'>" +
            stavke_modula(a.proizvodjac) + "</ul>" +
            "<div style='color:#6b6b6b; font-size:8.5pt; font-style:italic;margin-top:8px;'>" +
            std::string(a.napomena) + "</div></div>" + OKVIR_KRAJ);
}

TEST(Moduli, NotifiedBodyListAndNoNoteBelowOtherModules) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 10, 50);  // category II
    const QString h = html_moduli(klasifikuj(u));
    const Modul& a2 = modul("A2");
    EXPECT_TRUE(
        redom(h, {"<div style='color:#c9a227; font-size:11pt; font-weight:700;'>Modul A2</div>",
                  "PROIZVOĐAČ",
                  stavke_modula(a2.proizvodjac) + "</ul>" + std::string(TIJELO) +
                      stavke_modula(*a2.tijelo) + "</ul></div>",
                  ">Modul D1<", ">Modul E1<"}));
    EXPECT_EQ(koliko(h, KARTICA), 3);
    EXPECT_EQ(koliko(h, "PRIJAVLJENO TIJELO"), 3);
    EXPECT_EQ(koliko(h, "font-style:italic"), 0);
}

TEST(Moduli, CardsInTheResultsOrder) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 100, 50);  // category IV
    const QString h = html_moduli(klasifikuj(u));
    EXPECT_TRUE(redom(
        h, {"border-left:3px solid #cf3b52; border-radius:6px;", ">Modul B (proizvodni tip) + D<",
            ">Modul B (proizvodni tip) + F<", ">Modul G<", ">Modul H1<"}));
    EXPECT_EQ(koliko(h, KARTICA), 4);
}

TEST(Moduli, SepInsideTheDirectiveNoteBoxThenNoModule) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 2, 10);
    const Rezultat r = klasifikuj(u);
    ASSERT_FALSE(r.van_opsega_ped);
    EXPECT_EQ(s(html_moduli(r)), OKVIR_POCETAK + ZAGLAVLJE_MODULA +
                                     kutija_napomene("#7c8095", r.napomena_modula) +
                                     std::string(BEZ_MODULA) + OKVIR_KRAJ);
}

TEST(Moduli, HotWaterReplacesTheModulesOfSep) {
    const Rezultat r = klasifikuj(topla_voda(2, 5));
    ASSERT_EQ(r.kategorija, KAT_SEP);
    const QString h = html_moduli(r);
    EXPECT_TRUE(redom(h, {"border-left:3px solid #7c8095;", "Izuzetak (član 4(2)",
                          ">Modul B (projektni tip) + D<", ">Modul H<"}));
    EXPECT_EQ(koliko(h, "nijedan modul"), 0);
}

// ---------------------------------------------------------------------------
// Notes document
// ---------------------------------------------------------------------------

std::string napomena(std::string_view boja, const Napomena& n) {
    return std::string(OKVIR_NAPOMENE) + std::string(boja) +
           "; border-radius:6px;'><div style='color:#6b6b6b; font-size:8.5pt; "
           "font-weight:700;margin-bottom:4px;'>" +
           std::string(n.izvor) + "</div><div style='color:#333333; font-size:9pt;'>" +
           std::string(n.tekst) + "</div></div>";
}

const std::string ZAGLAVLJE_NAPOMENA =
    "<h3 style='color:#005fb8; margin:0 0 6px 0;'>Napomene Priloga II</h3>"
    "<p style='color:#6b6b6b; font-size:9pt; margin:0 0 14px 0;'>Sastavni dio tabela za "
    "ocjenjivanje "
    "usklađenosti — doslovan tekst Direktive.</p>";

TEST(Napomene, AppliedNoteOrangeDemarcationGreyThenExceptionBox) {
    const Rezultat r = klasifikuj(nestabilni_gas());
    ASSERT_EQ(r.broj_tabele, 1);
    ASSERT_EQ(r.primijenjeni_izuzeci.size(), 1u);
    EXPECT_EQ(s(html_napomene(r.broj_tabele, r.primijenjeni_izuzeci)),
              OKVIR_POCETAK + ZAGLAVLJE_NAPOMENA + napomena("#e5e5e5", NAPOMENA_DEMARKACIJA) +
                  napomena("#e07b39", NAPOMENE_TABELA[0][0]) +
                  std::string(KUTIJA_IZUZETAKA_NAPOMENE) + "<li style='color:#333333;'>" +
                  r.primijenjeni_izuzeci[0] + "</li></ul></div>" + OKVIR_KRAJ);
}

TEST(Napomene, SourcesBordersAndBoxPerTable) {
    const std::string DEM(NAPOMENA_DEMARKACIJA.izvor);
    const struct {
        const char* naziv;
        std::optional<int> tabela;
        Tekstovi primijenjeni;
        Tekstovi izvori;
        Tekstovi okviri;
    } slucajevi[] = {
        {"no table", std::nullopt, {}, {DEM}, {"#e5e5e5"}},
        {"table 3", 3, {}, {DEM}, {"#e5e5e5"}},
        {"table 8", 8, {}, {DEM}, {"#e5e5e5"}},
        {"table 9", 9, {}, {DEM}, {"#e5e5e5"}},
        {"table 1 without exception",
         1,
         {},
         {DEM, "Prilog II, napomena uz Tabelu 1"},
         {"#e5e5e5", "#e5e5e5"}},
        {"table 7 raised",
         7,
         {"Temperatura iznad 350 °C"},
         {DEM, "Prilog II, napomena uz Tabelu 7"},
         {"#e5e5e5", "#e07b39"}},
        {"table 5 pressure cooker",
         5,
         {"Ekspres lonci"},
         {DEM, "Prilog II, napomena uz Tabelu 5"},
         {"#e5e5e5", "#e07b39"}},
        {"protected equipment, no table",
         std::nullopt,
         {"Kategorija štićene opreme (član 4(1)(d))"},
         {DEM},
         {"#e5e5e5"}},
    };
    static const QRegularExpression re_izvor(
        QStringLiteral("font-weight:700;margin-bottom:4px;'>(.*?)</div>"));
    static const QRegularExpression re_okvir(QStringLiteral(
        "<div style='margin-bottom:12px; padding:11px; background:#f9f9f9;border-left:3px solid "
        "(#[0-9a-f]{6}); border-radius:6px;'>"));
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.naziv);
        const QString h = html_napomene(c.tabela, c.primijenjeni);
        Tekstovi izvori, okviri;
        for (auto it = re_izvor.globalMatch(h); it.hasNext();)
            izvori.push_back(s(it.next().captured(1)));
        for (auto it = re_okvir.globalMatch(h); it.hasNext();)
            okviri.push_back(s(it.next().captured(1)));
        EXPECT_EQ(izvori, c.izvori);
        EXPECT_EQ(okviri, c.okviri);
        EXPECT_EQ(koliko(h, KUTIJA_IZUZETAKA_NAPOMENE), c.primijenjeni.empty() ? 0 : 1);
        for (const auto& t : c.primijenjeni)
            EXPECT_TRUE(
                redom(h, {KUTIJA_IZUZETAKA_NAPOMENE, "<li style='color:#333333;'>" + t + "</li>"}));
    }
}

TEST(Napomene, HotWaterMarksTheTableFourNote) {
    const Rezultat r = klasifikuj(topla_voda(20, 1000));
    const QString h = html_napomene(r.broj_tabele, r.primijenjeni_izuzeci);
    EXPECT_TRUE(redom(
        h, {napomena("#e5e5e5", NAPOMENA_DEMARKACIJA), napomena("#e07b39", NAPOMENE_TABELA[3][0]),
            KUTIJA_IZUZETAKA_NAPOMENE,
            "<li style='color:#333333;'>Sklopovi za toplu vodu (član 4(2))</li></ul></div>"}));
}

TEST(Napomene, EmptyStateHoldsTheDemarcationNoteAlone) {
    EXPECT_EQ(s(html_napomene(std::nullopt, {})), OKVIR_POCETAK + ZAGLAVLJE_NAPOMENA +
                                                      napomena("#e5e5e5", NAPOMENA_DEMARKACIJA) +
                                                      OKVIR_KRAJ);
}

// ---------------------------------------------------------------------------
// Escaping of inserted texts
// ---------------------------------------------------------------------------

TEST(Escaping, AmpersandFirstThenAngleBrackets) {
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
        EXPECT_EQ(s(esc(std::string_view(c.ulaz))), c.izlaz) << c.ulaz;
    }
}

TEST(Escaping, EveryInsertedResultTextIsEscaped) {
    Rezultat r;
    r.kategorija = KAT_III;
    r.broj_tabele = 2;
    r.moduli = {"H"};
    r.napomena_modula = "Napomena <modula> & više";
    r.obrazlozenje = {"a<b & c>d"};
    r.primijenjeni_izuzeci = {"<Izuzetak> & drugi"};
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, FAZA_GAS, 2, 10, 100);

    const QString o = html_obrazlozenje(u, r);
    EXPECT_TRUE(
        redom(o, {"<li style='color:#333333;'>&lt;Izuzetak&gt; &amp; drugi</li>",
                  "<li style='color:#333333; margin-bottom:6px;'>a&lt;b &amp; c&gt;d</li>"}));
    const QString m = html_moduli(r);
    EXPECT_TRUE(redom(m, {kutija_napomene("#e07b39", "Napomena &lt;modula&gt; &amp; više")}));
    const QString n = html_napomene(r.broj_tabele, r.primijenjeni_izuzeci);
    EXPECT_TRUE(redom(n, {napomena("#e07b39", NAPOMENE_TABELA[1][0]),
                          "<li style='color:#333333;'>&lt;Izuzetak&gt; &amp; drugi</li>"}));
    for (const QString* h : {&o, &m, &n}) {
        EXPECT_EQ(koliko(*h, "<Izuzetak"), 0);
        EXPECT_EQ(koliko(*h, "<modula"), 0);
        EXPECT_EQ(koliko(*h, "& "), 0);
    }
}

}  // namespace
