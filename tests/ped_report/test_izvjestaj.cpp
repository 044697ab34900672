// The report of one classification, read back from the written PDF: its
// texts and their order, the banner's colours, the page footers and the
// groups kept on one page, failures, temporary files, and the helpers
// behind it (proposed file name, Lanczos scaling, escaping).
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "pdf_citac.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_report/izvjestaj.hpp"
#include "qtekst/qtekst.hpp"
#include "ulazi.hpp"

using namespace ped;
using namespace ped::izvjestaj;
using namespace pdf_citac;

namespace {

using ped::q;

UlazniPodaci ulaz(std::string_view vrsta, double ps, double v, double dn,
                  std::optional<double> ts = TS_PODRAZUMIJEVANO) {
    using namespace ped::test;
    return sa_nazivom(sa_ts(oprema(vrsta, FAZA_GAS, 2, ps, v, dn), ts), "Posuda R-1", "P-100");
}

const QString NASLOV = QStringLiteral("Izvještaj o klasifikaciji opreme pod pritiskom");
const QString PODNASLOV = QStringLiteral(
    "Direktiva 2014/68/EU (PED) — Prilog II (razvrstavanje) i Prilog III (moduli ocjenjivanja "
    "usklađenosti)");
const QString DIJAGRAM = QStringLiteral("DIJAGRAM RAZVRSTAVANJA (PRILOG II)");
const QString ULAZNI = QStringLiteral("ULAZNI PODACI");
const QString OBRAZLOZENJE = QStringLiteral("OBRAZLOŽENJE");
const QString MODULI = QStringLiteral("MODULI OCJENJIVANJA USKLAĐENOSTI (PRILOG III, ČLAN 14)");
const QString NAPOMENE = QStringLiteral("NAPOMENE PRILOGA II");
const QString ODGOVORNOST = QStringLiteral("Napomena o odgovornosti.");
const QString BEZ_MODULA =
    QStringLiteral("Za ovu opremu ne primjenjuje se nijedan modul ocjenjivanja usklađenosti.");
const QString PRIMIJENJENO = QStringLiteral("[PRIMIJENJENO]");
const QString PODNOZJE = QStringLiteral("Ovranik v.1.0.0 — Direktiva 2014/68/EU");
const QString KONTROLA = QStringLiteral("KONTROLA DOKUMENTA");

QString demarkacija() {
    return q(NAPOMENA_DEMARKACIJA.izvor) + u' ' + q(NAPOMENA_DEMARKACIJA.tekst);
}

// Each test writes into a folder of its own and has a temporary folder of its
// own, so that leftover diagram images can be told apart from other tests'.
class Izvjestaj : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mapa.isValid());
        imao_tmpdir_ = qEnvironmentVariableIsSet("TMPDIR");
        stari_tmpdir_ = qgetenv("TMPDIR");
        ASSERT_TRUE(QDir(mapa.path()).mkdir(QStringLiteral("tmp")));
        qputenv("TMPDIR", QFile::encodeName(mapa.filePath(QStringLiteral("tmp"))));
        ASSERT_EQ(QDir(QDir::tempPath()).canonicalPath(),
                  QDir(mapa.filePath(QStringLiteral("tmp"))).canonicalPath());
    }
    void TearDown() override {
        if (imao_tmpdir_)
            qputenv("TMPDIR", stari_tmpdir_);
        else
            qunsetenv("TMPDIR");
    }

    QString napisi(const UlazniPodaci& u, const Rezultat& r,
                   const QString& ime = QStringLiteral("izvjestaj.pdf")) {
        const QString put = mapa.filePath(ime);
        EXPECT_EQ(napravi_izvjestaj(put, u, r), put);
        return put;
    }
    // The report of u as the window writes it after calculating.
    QString napisi(const UlazniPodaci& u) { return napisi(u, klasifikuj(u)); }
    QStringList privremeni_dijagrami() const {
        return QDir(QDir::tempPath())
            .entryList({QStringLiteral("ped_dijagram_*")},
                       QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir mapa;

private:
    bool imao_tmpdir_ = false;
    QByteArray stari_tmpdir_;
};

// ---- The report as a whole ----------------------------------------------------

TEST_F(Izvjestaj, DijeloviIzvjestajaRedom) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, 10, 100, 0);
    const Rezultat r = klasifikuj(u);
    ASSERT_EQ(r.kategorija, KAT_II);
    ASSERT_EQ(r.broj_tabele, 2);
    const QString pdf = napisi(u, r);
    const QString t = bez_sifre(sadrzaj(pdf));

    QStringList redom{
        NASLOV,
        PODNASLOV,
        QStringLiteral("Naziv opreme: Posuda R-1 Datum:"),
        QStringLiteral("Oznaka / projekat: P-100 Dokument: OVR-…"),
        QStringLiteral("II Kategorija II ") + q(opis_kategorije(KAT_II).opis),
        DIJAGRAM,
        QStringLiteral("Dijagram je generisan programski iz iste funkcije koja računa kategoriju, "
                       "u log-log razmjeri. Bijela tačka označava radne parametre opreme."),
        ULAZNI,
        QStringLiteral("Parametar Vrijednost"),
        QStringLiteral("Vrsta opreme Posuda pod pritiskom"),
        QStringLiteral("Stanje fluida ") + q(nadji_fazu(FAZA_GAS)->naziv),
        QStringLiteral("Grupa opasnosti fluida ") + q(nadji_grupu(2)->naziv),
        QStringLiteral("PS — najveći dozvoljeni pritisak 10 bar"),
        QStringLiteral("V — zapremina 100 l"),
        QStringLiteral("TS — najveća dozvoljena temperatura 20 °C"),
        QStringLiteral("PS × V 1000 bar·l"),
        QStringLiteral("Primijenjena tabela ") + q(naziv_tabele(2)),
        QStringLiteral("Pravni osnov ") + q(clan_tabele(2)),
        OBRAZLOZENJE};
    for (const std::string& l : r.obrazlozenje) redom << QStringLiteral("• ") + q(l);
    redom << MODULI << q(r.napomena_modula);
    for (const std::string& id : r.moduli) {
        const Modul& m = modul(id);
        redom << q(m.oznaka) + QStringLiteral(" — ") + q(m.naziv) << QStringLiteral("Proizvođač:");
        for (std::string_view l : m.proizvodjac) redom << QStringLiteral("– ") + q(l);
        if (m.tijelo) {
            redom << QStringLiteral("Prijavljeno tijelo (Notified Body):");
            for (std::string_view l : *m.tijelo) redom << QStringLiteral("– ") + q(l);
        }
        if (!m.napomena.empty()) redom << q(m.napomena);
    }
    redom << NAPOMENE;
    for (const Napomena& n : napomene_za_tabelu(2)) redom << q(n.izvor) + u' ' + q(n.tekst);
    // A report of no project: lines to sign, no names.
    redom << KONTROLA + QStringLiteral(" Ime i prezime Datum Potpis Izradio Provjerio Odobrio");
    redom << ODGOVORNOST +
                 QStringLiteral(
                     " Ovaj izvještaj je pomoćno sredstvo za razvrstavanje opreme pod pritiskom "
                     "prema Direktivi 2014/68/EU. Konačnu odgovornost za ispravno razvrstavanje, "
                     "izbor modula i ocjenjivanje usklađenosti snosi proizvođač. U slučaju "
                     "nedoumice mjerodavan je izvorni tekst Direktive 2014/68/EU.");
    EXPECT_TRUE(po_redu(t, redom));
    EXPECT_TRUE(t.startsWith(NASLOV + u' ' + PODNASLOV)) << t.left(200).toStdString();

    EXPECT_FALSE(t.contains(PRIMIJENJENO));
    EXPECT_FALSE(t.contains(BEZ_MODULA));

    // The diagram is drawn as vectors and text: no image at all (there is no
    // logo here), and no temporary image remains.
    ASSERT_FALSE(logo_za_pdf().has_value());
    EXPECT_TRUE(slike(pdf).empty());
    EXPECT_TRUE(privremeni_dijagrami().isEmpty())
        << privremeni_dijagrami().join(u' ').toStdString();

    QPdfDocument d;
    ASSERT_EQ(d.load(pdf), QPdfDocument::Error::None);
    EXPECT_EQ(d.metaData(QPdfDocument::MetaDataField::Title).toString(),
              QStringLiteral("Izvještaj o PED klasifikaciji — P-100 Posuda R-1"));
    const QString info = pokreni(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("\nAuthor: +Ovranik\n"))))
        << info.toStdString();
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("\nCreator: +Ovranik v\\.1\\.0\\.0\n"))))
        << info.toStdString();

    // Searchable as typed: no ligature glyphs in the text (read without the
    // normalisation the other checks use).
    const QString sirovo =
        pokreni(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    for (const char* rijec : {"klasifikaciji", "Notified", "Prijavljeno tijelo (Notified Body)"})
        EXPECT_TRUE(sirovo.contains(QString::fromUtf8(rijec))) << rijec;
    EXPECT_FALSE(sirovo.contains(QRegularExpression(QStringLiteral("[\\x{FB00}-\\x{FB06}]"))));
}

// The print variant of the result's table with its working point, whatever a
// canvas may be showing, as vectors and text: its title, legal basis and
// working point searchable, its colours solid (a translucent zone would need
// transparency, which PDF/A forbids); none without a table.
TEST_F(Izvjestaj, DijagramJeTabelaRezultataSRadnomTackom) {
    const struct {
        const char* ime;
        UlazniPodaci u;
        std::optional<int> tabela;
        QString tacka;  // the working point's label
    } slucajevi[] = {
        {"PosudaTabela2", ulaz(OPREMA_POSUDA, 10, 100, 0), 2,
         QStringLiteral("PS = 10 bar V = 100 l → Kategorija II")},
        {"CjevovodTabela7", ulaz(OPREMA_CJEVOVOD, 30, 0, 150, 350.5), 7,
         QStringLiteral("PS = 30 bar DN = 150 → Kategorija III")},
        {"VanPodrucja", ulaz(OPREMA_POSUDA, 0.5, 100, 0), 2, QStringLiteral("PS = 0,5 bar")},
        {"SigurnosniPriborBezDijagrama",
         ulaz(OPREMA_SIGURNOSNI_PRIBOR, 10, 0, 0),
         std::nullopt,
         {}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        const Rezultat r = klasifikuj(s.u);
        ASSERT_EQ(r.broj_tabele, s.tabela);
        const QString pdf = napisi(s.u, r);
        const QString t = sadrzaj(pdf);
        EXPECT_EQ(t.contains(DIJAGRAM), s.tabela.has_value());
        EXPECT_TRUE(slike(pdf).empty());
        const QByteArray bajtovi = [&] {
            QFile f(pdf);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Qt's graphics state names full opacity and no soft mask, as PDF/A allows.
        for (const char* providno : {R"(/[cC][aA] (?!1\.0\b))", R"(/SMask (?!/None))"})
            EXPECT_FALSE(QString::fromLatin1(bajtovi).contains(
                QRegularExpression(QString::fromLatin1(providno))))
                << providno;
        if (!s.tabela) continue;
        const QString dijagram = odsjecak(t, DIJAGRAM, ULAZNI);
        EXPECT_TRUE(dijagram.contains(q(naziv_tabele(*s.tabela))));
        EXPECT_TRUE(dijagram.contains(q(clan_tabele(*s.tabela))));
        EXPECT_TRUE(dijagram.contains(s.tacka)) << dijagram.toStdString();
    }
}

// ---- Info table and banner --------------------------------------------------

TEST_F(Izvjestaj, NazivIOznakaIspisaniKakoSuUkucani) {
    const struct {
        const char* naziv;
        const char* oznaka;
        const char* naziv_ispis;
        const char* oznaka_ispis;
    } slucajevi[] = {
        {"", "", "—", "—"},
        {"R&D <PS> 5 > 3 &amp;", "<b>P-1</b>", "R&D <PS> 5 > 3 &amp;", "<b>P-1</b>"},
        {"Posuda čćđšž ČĆĐŠŽ", "P/1.2 & B", "Posuda čćđšž ČĆĐŠŽ", "P/1.2 & B"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.naziv);
        UlazniPodaci u = ulaz(OPREMA_POSUDA, 10, 100, 0);
        u.naziv_opreme = s.naziv;
        u.oznaka_projekta = s.oznaka;
        const QString t = bez_sifre(tekst(napisi(u)));
        EXPECT_TRUE(
            po_redu(t, {QStringLiteral("Naziv opreme: ") + QString::fromUtf8(s.naziv_ispis) +
                            QStringLiteral(" Datum:"),
                        QStringLiteral("Oznaka / projekat: ") + QString::fromUtf8(s.oznaka_ispis) +
                            QStringLiteral(" Dokument: OVR-…")}));
    }
}

TEST_F(Izvjestaj, DatumIVrijemeIzrade) {
    const QDateTime prije = QDateTime::currentDateTime();
    const QString pdf = napisi(ulaz(OPREMA_POSUDA, 10, 100, 0));
    const QDateTime poslije = QDateTime::currentDateTime();

    static const QRegularExpression re(
        QStringLiteral(R"(Datum: (\d\d\.\d\d\.\d{4}) (\d\d:\d\d) Oznaka)"));
    const auto m = re.match(tekst(pdf));
    ASSERT_TRUE(m.hasMatch()) << tekst(pdf).left(400).toStdString();
    const QString ispis = m.captured(1) + QStringLiteral("  ") + m.captured(2);
    const QString format = QStringLiteral("dd.MM.yyyy  HH:mm");
    EXPECT_TRUE(ispis == prije.toString(format) || ispis == poslije.toString(format))
        << ispis.toStdString();

    // Two blanks between date and time: twice the gap of the one blank in the
    // equipment name, which is set in the same font and size.
    const auto rr = rijeci(pdf);
    auto nadji = [&](const QString& t) -> std::optional<Rijec> {
        for (const Rijec& r : rr)
            if (r.tekst == t) return r;
        return std::nullopt;
    };
    const auto datum = nadji(m.captured(1)), vrijeme = nadji(m.captured(2));
    const auto posuda = nadji(QStringLiteral("Posuda")), r1 = nadji(QStringLiteral("R-1"));
    ASSERT_TRUE(datum && vrijeme && posuda && r1);
    const double jedan = r1->okvir.left() - posuda->okvir.right();
    const double dva = vrijeme->okvir.left() - datum->okvir.right();
    ASSERT_GT(jedan, 0);
    EXPECT_NEAR(dva / jedan, 2.0, 0.3) << "gaps " << jedan << " and " << dva;
}

// A project's item: the project, its client, author, revision and date in
// the info table, the people of the control block by name, the document
// number with the revision.
TEST_F(Izvjestaj, ProjekatIKontrolaDokumenta) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, 10, 100, 0);
    OkolnostiIzvjestaja o;
    o.redni_broj = 4;
    o.projekat = PodaciProjekta{"Kotlovnica <Sjever>", "Toplane d.o.o.", "Đ. Čolić", "B",
                                "15.12.2026",          "A. Hadžić",      ""};
    const QString put = mapa.filePath(QStringLiteral("projekat.pdf"));
    napravi_izvjestaj(put, u, klasifikuj(u), o);
    const QString t = sadrzaj(put);
    EXPECT_TRUE(po_redu(
        t, {QStringLiteral("Oznaka / projekat: P-100 Dokument: ") + broj_dokumenta(u, "B", 4),
            QStringLiteral("Projekat: Kotlovnica <Sjever> Revizija: B (15.12.2026)"),
            QStringLiteral("Naručilac: Toplane d.o.o. Autor: Đ. Čolić"),
            KONTROLA +
                QStringLiteral(" Ime i prezime Datum Potpis Izradio Đ. Čolić Provjerio "
                               "A. Hadžić Odobrio ") +
                ODGOVORNOST}))
        << t.toStdString();
    EXPECT_TRUE(broj_dokumenta(u, "B", 4).contains(QStringLiteral("-RB-004")));

    // A list row has no project: no project rows, lines without names.
    const QString bez = sadrzaj(napisi(u));
    EXPECT_FALSE(bez.contains(QStringLiteral("Naručilac:")));
    EXPECT_TRUE(bez.contains(KONTROLA +
                             QStringLiteral(" Ime i prezime Datum Potpis Izradio "
                                            "Provjerio Odobrio ") +
                             ODGOVORNOST));
}

// The banner: badge, colour and texts of the result. Out of the directive's
// scope is never shown as sound engineering practice; an exception that
// replaced the modules shows its text instead of the category's.
TEST_F(Izvjestaj, BanerRezultata) {
    const QColor TAMNI("#1b1b1b"), BIJELI(Qt::white);
    auto lonac = [] {
        UlazniPodaci u = ulaz(OPREMA_PARNI_KOTAO, 2, 100, 0);
        u.ekspres_lonac = true;
        return u;
    };
    auto topla_voda = [] {
        UlazniPodaci u = ulaz(OPREMA_POSUDA, 20, 1000, 0);
        u.faza_fluida = FAZA_TECNOST;
        u.topla_voda = true;
        return u;
    };
    auto opis = [](Kategorija k) { return q(opis_kategorije(k).opis); };
    auto naziv = [](Kategorija k) { return q(opis_kategorije(k).naziv); };
    const struct {
        const char* znacka;
        UlazniPodaci u;
        QString naziv, opis;
        QColor tekst;
    } slucajevi[] = {
        {"DIP", ulaz(OPREMA_POSUDA, 10, 1, 0), naziv(KAT_SEP), opis(KAT_SEP), BIJELI},
        {"I", ulaz(OPREMA_POSUDA, 10, 10, 0), naziv(KAT_I), opis(KAT_I), BIJELI},
        {"II", ulaz(OPREMA_POSUDA, 10, 100, 0), naziv(KAT_II), opis(KAT_II), TAMNI},
        {"III", ulaz(OPREMA_POSUDA, 10, 200, 0), naziv(KAT_III), opis(KAT_III), BIJELI},
        {"IV", ulaz(OPREMA_POSUDA, 10, 400, 0), naziv(KAT_IV), opis(KAT_IV), BIJELI},
        {"—", ulaz(OPREMA_POSUDA, 0.5, 100, 0), QStringLiteral("Izvan područja primjene PED-a"),
         QStringLiteral("PS ≤ 0,5 bar — Direktiva 2014/68/EU se ne primjenjuje (član 1(1))."),
         BIJELI},
        {"II", lonac(), naziv(KAT_II), q(OPIS_IZUZETKA_EKSPRES_LONAC), TAMNI},
        {"I", topla_voda(), naziv(KAT_I), q(OPIS_IZUZETKA_TOPLA_VODA), BIJELI},
    };
    constexpr double PX = 3;
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.naziv.toStdString() + " / " + s.opis.toStdString());
        const Rezultat r = klasifikuj(s.u);
        const QString pdf = napisi(s.u, r);
        EXPECT_TRUE(po_redu(bez_sifre(sadrzaj(pdf)),
                            {QStringLiteral("Dokument: OVR-… ") + QString::fromUtf8(s.znacka) +
                             u' ' + s.naziv + u' ' + s.opis + u' ' + DIJAGRAM}));

        // The badge is the first such word in the first 28 mm of the page's text width.
        std::optional<Rijec> znacka;
        for (const Rijec& w : rijeci(pdf))
            if (!znacka && w.strana == 0 && w.tekst == QString::fromUtf8(s.znacka) &&
                w.okvir.right() < mm(48))
                znacka = w;
        ASSERT_TRUE(znacka.has_value());
        const QImage str = slika_strane(pdf, 0, PX);
        const QColor pozadina(r.van_opsega_ped ? QStringLiteral("#8a8a8a")
                                               : q(boja_kategorije(r.kategorija)));
        EXPECT_TRUE(
            blizu(str.pixelColor(qRound(mm(21) * PX), qRound(znacka->okvir.center().y() * PX)),
                  pozadina, 12));
        const QColor drugi = s.tekst == BIJELI ? TAMNI : BIJELI;
        int kao_tekst = 0, kao_drugi = 0;
        const QRect okvir(
            QPoint(qRound(znacka->okvir.left() * PX), qRound(znacka->okvir.top() * PX)),
            QPoint(qRound(znacka->okvir.right() * PX), qRound(znacka->okvir.bottom() * PX)));
        for (int y = okvir.top(); y <= okvir.bottom(); ++y)
            for (int x = okvir.left(); x <= okvir.right(); ++x) {
                const QColor c = str.pixelColor(x, y);
                kao_tekst += blizu(c, s.tekst, 30);
                kao_drugi += blizu(c, drugi, 30);
            }
        EXPECT_GT(kao_tekst, 20);
        EXPECT_EQ(kao_drugi, 0);
    }
}

// ---- Input table, modules and notes per kind of result ----------------------

// Every row of the input table, whatever the kind: "—" where a value was
// not given or does not apply.
TEST_F(Izvjestaj, RedoviUlaznihPodatakaPoVrstiRezultata) {
    auto pribor_oba = [] {
        UlazniPodaci u = ulaz(OPREMA_PRIBOR_POD_PRITISKOM, 10, 10, 50);
        u.osnov_pribora = "OBA";
        return u;
    };
    const QString FLUID = QStringLiteral("Stanje fluida ") + q(nadji_fazu(FAZA_GAS)->naziv) +
                          QStringLiteral(" Grupa opasnosti fluida ") + q(nadji_grupu(2)->naziv);
    const QString PS = QStringLiteral("PS — najveći dozvoljeni pritisak"),
                  V = QStringLiteral("V — zapremina"), DN = QStringLiteral("DN — nazivni prečnik"),
                  TS = QStringLiteral("TS — najveća dozvoljena temperatura");
    // The choices and special cases, none given.
    const auto izbori = [](const QString& osnov) {
        QString t = QStringLiteral("Osnov razvrstavanja ") + osnov +
                    QStringLiteral(" Kategorija štićene opreme —");
        for (const OpisSlucaja& o : POSEBNI_SLUCAJEVI)
            t += u' ' + q(o.naziv) + QStringLiteral(" —");
        return t;
    };
    const QString BEZ_IZBORA = izbori(QStringLiteral("—"));
    const struct {
        const char* ime;
        UlazniPodaci u;
        int tabela;          // 0: out of the directive's scope, no table
        QStringList redovi;  // after the kind's row, up to the table's rows
        QString na_kraju;    // after the table's rows
    } slucajevi[] = {
        {"PosudaVanPodrucja",
         ulaz(OPREMA_POSUDA, 0.5, 100, 0),
         0,
         {FLUID, PS + QStringLiteral(" 0,5 bar"), V + QStringLiteral(" 100 l"),
          DN + QStringLiteral(" —"), TS + QStringLiteral(" 20 °C"), BEZ_IZBORA},
         {}},
        {"PriborPoObaOsnova",
         pribor_oba(),
         2,
         {FLUID, PS + QStringLiteral(" 10 bar"), V + QStringLiteral(" 10 l"),
          DN + QStringLiteral(" 50"), TS + QStringLiteral(" 20 °C"),
          izbori(q(IZRAZI_OSNOVA[2].oblici[0])), QStringLiteral("PS × V 100 bar·l"),
          QStringLiteral("PS × DN 500")},
         {}},
        {"CjevovodIznad350",
         ulaz(OPREMA_CJEVOVOD, 30, 0, 150, 350.5),
         7,
         {FLUID, PS + QStringLiteral(" 30 bar"), V + QStringLiteral(" —"),
          DN + QStringLiteral(" 150"), TS + QStringLiteral(" 350,5 °C"), BEZ_IZBORA,
          QStringLiteral("PS × DN 4500")},
         QStringLiteral(" Kategorija prije izuzetka II")},
        {"ParniKotao",
         ulaz(OPREMA_PARNI_KOTAO, 2, 100, 0),
         5,
         {QStringLiteral("Stanje fluida — Grupa opasnosti fluida —"), PS + QStringLiteral(" 2 bar"),
          V + QStringLiteral(" 100 l"), DN + QStringLiteral(" —"), TS + QStringLiteral(" 20 °C"),
          BEZ_IZBORA, QStringLiteral("PS × V 200 bar·l")},
         {}},
        // The fluid's data after its state and group, the vapour pressure with
        // its threshold: hot water at 130 °C is a gas.
        {"VrucaVoda",
         [] {
             UlazniPodaci u = ulaz(OPREMA_POSUDA, 10, 100, 0, 130);
             u.fluid = "voda";
             return u;
         }(),
         2,
         {FLUID, QStringLiteral("Fluid voda (CAS 7732-18-5)"),
          QStringLiteral("Pritisak pare pri TS 2,7 bar aps. (više od 1,513 bar aps.: gas, član "
                         "4(1)(a)(i), 4(1)(c)(i))"),
          PS + QStringLiteral(" 10 bar"), V + QStringLiteral(" 100 l"), DN + QStringLiteral(" —"),
          TS + QStringLiteral(" 130 °C"), BEZ_IZBORA, QStringLiteral("PS × V 1000 bar·l")},
         {}},
        // Known by its hazard statements and flash point only: no vapour pressure.
        {"TermalnoUlje",
         [] {
             UlazniPodaci u = ulaz(OPREMA_POSUDA, 10, 100, 0, 250);
             u.h_oznake = "H304";
             u.tacka_paljenja = 200;
             return u;
         }(),
         2,
         {FLUID, QStringLiteral("H oznake H304"), QStringLiteral("Tačka paljenja 200 °C"),
          PS + QStringLiteral(" 10 bar"), V + QStringLiteral(" 100 l"), DN + QStringLiteral(" —"),
          TS + QStringLiteral(" 250 °C"), BEZ_IZBORA, QStringLiteral("PS × V 1000 bar·l")},
         {}},
        {"BezTemperature",
         ulaz(OPREMA_POSUDA, 10, 100, 0, std::nullopt),
         2,
         {FLUID, PS + QStringLiteral(" 10 bar"), V + QStringLiteral(" 100 l"),
          DN + QStringLiteral(" —"), TS + QStringLiteral(" —"), BEZ_IZBORA,
          QStringLiteral("PS × V 1000 bar·l")},
         {}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        ASSERT_EQ(klasifikuj(s.u).broj_tabele.value_or(0) && !klasifikuj(s.u).van_opsega_ped
                      ? *klasifikuj(s.u).broj_tabele
                      : 0,
                  s.tabela);
        const QString pdf = napisi(s.u);
        const QString t = sadrzaj(pdf);
        // Where the table goes on to the next page, its header row comes first there.
        const QString ZAGLAVLJE = QStringLiteral("Parametar Vrijednost");
        const QStringList str = strane(pdf);
        int zaglavlja = 0;
        for (int i = 0; i < str.size(); ++i) {
            if (!str[i].contains(ZAGLAVLJE)) continue;
            ++zaglavlja;
            if (zaglavlja > 1) {
                EXPECT_TRUE(str[i].startsWith(ZAGLAVLJE)) << str[i].left(80).toStdString();
            }
        }
        EXPECT_EQ(t.count(ZAGLAVLJE), zaglavlja);
        QString redovi = odsjecak(t, ULAZNI, OBRAZLOZENJE);
        redovi.replace(redovi.indexOf(ZAGLAVLJE) + 1, redovi.size(),
                       redovi.mid(redovi.indexOf(ZAGLAVLJE) + 1).remove(u' ' + ZAGLAVLJE));
        const QString tabela =
            s.tabela ? QStringLiteral(" Primijenjena tabela ") + q(naziv_tabele(s.tabela)) +
                           QStringLiteral(" Pravni osnov ") + q(clan_tabele(s.tabela))
                     : QStringLiteral(
                           " Primijenjena tabela — Pravni osnov Član 1(1): izvan "
                           "područja primjene Direktive");
        const QString ocekivano = QStringLiteral("Parametar Vrijednost Vrsta opreme ") +
                                  q(nadji_vrstu_opreme(s.u.vrsta_opreme)->naziv) + u' ' +
                                  s.redovi.join(u' ') + tabela + s.na_kraju;
        EXPECT_EQ(redovi, normalizuj(ocekivano));
    }
}

TEST_F(Izvjestaj, PosudaVanPodrucjaDirektiveBezModula) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, 0.5, 100, 0);
    const Rezultat r = klasifikuj(u);
    ASSERT_TRUE(r.van_opsega_ped);
    // The diagram names its zones; the rest of the report no category.
    const QString sve = bez_sifre(sadrzaj(napisi(u, r)));
    const QString t = sve.left(sve.indexOf(DIJAGRAM)) + sve.mid(sve.indexOf(ULAZNI));
    EXPECT_FALSE(t.contains(QStringLiteral("DIP")));
    EXPECT_FALSE(t.contains(QStringLiteral("1(2)(a)")));
    EXPECT_TRUE(po_redu(t, {QStringLiteral("Dokument: OVR-… — Izvan područja primjene PED-a"),
                            QStringLiteral("Član 1(1): oprema sa najvećim dozvoljenim pritiskom "
                                           "PS <= 0,5 bar ne spada u područje primjene"),
                            MODULI + u' ' + BEZ_MODULA + u' ' + NAPOMENE}));
}

TEST_F(Izvjestaj, SigurnosniPribor) {
    const struct {
        const char* ime;
        double ps;
        std::optional<Kategorija> stiti;
        QString ps_red, znacka;
    } slucajevi[] = {
        {"BezPritiska", 0, std::nullopt, QStringLiteral("—"), QStringLiteral("IV")},
        {"StitiOpremuII", 0, KAT_II, QStringLiteral("—"), QStringLiteral("II")},
        {"SaPritiskom", 12.5, KAT_I, QStringLiteral("12,5 bar"), QStringLiteral("I")},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        UlazniPodaci u = ulaz(OPREMA_SIGURNOSNI_PRIBOR, s.ps, 0, 0);
        u.sig_pribor_kat_opreme = s.stiti;
        const Rezultat r = klasifikuj(u);
        ASSERT_FALSE(r.broj_tabele.has_value());
        // The canvas shows its message, not a diagram.
        const QString t = bez_sifre(sadrzaj(napisi(u, r)));
        EXPECT_FALSE(t.contains(DIJAGRAM));
        EXPECT_TRUE(po_redu(
            t, {QStringLiteral("Dokument: OVR-… ") + s.znacka + QStringLiteral(" Kategorija")}));

        // No fluid, V or DN, no products and no table: Article 4(1)(d) its basis.
        QString redovi = QStringLiteral(
                             "Parametar Vrijednost Vrsta opreme Sigurnosni pribor Stanje fluida — "
                             "Grupa opasnosti fluida — PS — najveći dozvoljeni pritisak ") +
                         s.ps_red +
                         QStringLiteral(
                             " V — zapremina — DN — nazivni prečnik — TS — najveća "
                             "dozvoljena temperatura 20 °C Osnov razvrstavanja — "
                             "Kategorija štićene opreme ") +
                         (s.stiti ? q(tekst_kategorije(*s.stiti)) : QStringLiteral("—"));
        for (const OpisSlucaja& o : POSEBNI_SLUCAJEVI)
            redovi += u' ' + q(o.naziv) + QStringLiteral(" —");
        redovi += QStringLiteral(" Primijenjena tabela — Pravni osnov Član 4(1)(d)");
        if (s.stiti) redovi += QStringLiteral(" Kategorija prije izuzetka IV");
        EXPECT_EQ(odsjecak(t, ULAZNI, OBRAZLOZENJE), redovi);

        // Only the demarcation note, never marked, even when an exception applied.
        EXPECT_EQ(odsjecak(t, NAPOMENE, KONTROLA), demarkacija());
        EXPECT_FALSE(t.contains(PRIMIJENJENO));
        EXPECT_TRUE(privremeni_dijagrami().isEmpty());
    }
}

TEST_F(Izvjestaj, PrimijenjenaNapomenaTabele) {
    auto lonac = [](double v, bool ekspres) {
        UlazniPodaci u = ulaz(OPREMA_PARNI_KOTAO, 2, v, 0);
        u.ekspres_lonac = ekspres;
        return u;
    };
    auto napomena = [](int tabela) {
        const Napomena& n = NAPOMENE_TABELA[static_cast<std::size_t>(tabela - 1)].front();
        return std::pair{q(n.izvor), q(n.tekst)};
    };
    const struct {
        const char* ime;
        UlazniPodaci u;
        Kategorija kategorija;
        int tabela;
        bool oznacena;
    } slucajevi[] = {
        {"EkspresLonacI", lonac(20, true), KAT_I, 5, true},
        {"EkspresLonacII", lonac(100, true), KAT_II, 5, true},
        {"EkspresLonacIII", lonac(200, true), KAT_III, 5, false},
        {"KotaoBezIzuzetka", lonac(20, false), KAT_I, 5, false},
        {"CjevovodIznad350", ulaz(OPREMA_CJEVOVOD, 30, 0, 150, 350.5), KAT_III, 7, true},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        const Rezultat r = klasifikuj(s.u);
        ASSERT_EQ(r.kategorija, s.kategorija);
        ASSERT_EQ(r.broj_tabele, s.tabela);
        const auto [izvor, tekst_napomene] = napomena(s.tabela);
        const QString napomene = odsjecak(sadrzaj(napisi(s.u, r)), NAPOMENE, KONTROLA);
        EXPECT_EQ(napomene, demarkacija() + u' ' + izvor +
                                (s.oznacena ? u' ' + PRIMIJENJENO : QString()) + u' ' +
                                normalizuj(tekst_napomene));
    }
}

// ---- Pages --------------------------------------------------------------------

// Reasoning of growing length moves the later blocks down the page, so that
// page ends fall in every module and note block of category III in turn.
TEST_F(Izvjestaj, PodnozjeSvakeStraneIBlokoviNaJednojStrani) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, 10, 200, 0);
    const Rezultat osnovni = klasifikuj(u);
    ASSERT_EQ(osnovni.kategorija, KAT_III);
    ASSERT_GE(osnovni.moduli.size(), 4u);
    bool modul_na_novoj_strani = false, napomena_na_novoj_strani = false;
    for (int dodatno = 0; dodatno <= 50; dodatno += 2) {
        SCOPED_TRACE(dodatno);
        Rezultat r = osnovni;
        for (int i = 0; i < dodatno; ++i)
            r.obrazlozenje.push_back("Dodatna linija " + std::to_string(i + 1) + ".");
        const QString pdf = napisi(u, r, QStringLiteral("s%1.pdf").arg(dodatno));
        const QStringList s = strane(pdf);
        ASSERT_EQ(s.size(), broj_strana(pdf));
        // Each page's header names the document, the item and the page.
        for (int i = 0; i < s.size(); ++i) {
            const QString strana = QStringLiteral(" Strana %1 od %2").arg(i + 1).arg(s.size());
            EXPECT_TRUE(bez_sifre(s[i]).endsWith(QStringLiteral("OVR-… · P-100 Posuda R-1") +
                                                 strana + u' ' + PODNOZJE + strana))
                << "page " << i + 1 << ": " << s[i].right(120).toStdString();
        }
        // A heading never ends a page: its first block stands under it.
        for (int i = 0; i < s.size(); ++i) {
            const QString bez_podnozja = bez_ruba(s[i]).trimmed();
            for (const QString& naslov : {ULAZNI, OBRAZLOZENJE, MODULI, NAPOMENE, DIJAGRAM,
                                          QStringLiteral("Parametar Vrijednost")})
                EXPECT_FALSE(bez_podnozja.endsWith(naslov)) << "page " << i + 1;
        }

        // The page of a block's first line holds the block to its last line;
        // a block at the top of a page did not fit on the page before.
        auto na_jednoj_strani = [&](const QStringList& blok, bool& na_vrhu_strane) {
            for (int i = 0; i < s.size(); ++i) {
                if (!s[i].contains(blok.front())) continue;
                EXPECT_TRUE(po_redu(s[i], blok)) << "page " << i + 1;
                if (i > 0 && s[i].startsWith(blok.front())) na_vrhu_strane = true;
                return;
            }
            ADD_FAILURE() << "no page holds " << blok.front().toStdString();
        };
        for (const std::string& id : r.moduli) {
            const Modul& m = modul(id);
            QStringList blok{q(m.oznaka) + QStringLiteral(" — ") + q(m.naziv),
                             QStringLiteral("Proizvođač:")};
            for (std::string_view l : m.proizvodjac) blok << QStringLiteral("– ") + q(l);
            if (m.tijelo) {
                blok << QStringLiteral("Prijavljeno tijelo (Notified Body):");
                for (std::string_view l : *m.tijelo) blok << QStringLiteral("– ") + q(l);
            }
            if (!m.napomena.empty()) blok << q(m.napomena);
            na_jednoj_strani(blok, modul_na_novoj_strani);
        }
        for (const Napomena& n : napomene_za_tabelu(r.broj_tabele))
            na_jednoj_strani({q(n.izvor), q(n.tekst)}, napomena_na_novoj_strani);
    }
    EXPECT_TRUE(modul_na_novoj_strani);
    EXPECT_TRUE(napomena_na_novoj_strani);
}

// Long texts: a 200-character name of long words and a reasoning line of
// many lines keep every word, inside the text frame and above the footer.
TEST_F(Izvjestaj, DugiTekstoviOstajuCijeliIznadPodnozja) {
    UlazniPodaci u = ulaz(OPREMA_POSUDA, 10, 200, 0);
    QString naziv;
    for (int i = 0; naziv.size() < 190; ++i)
        naziv += QStringLiteral("Visokotlačnirezervoarkomprimovanog%1 ").arg(i);
    naziv = naziv.left(200);
    u.naziv_opreme = naziv.toStdString();
    Rezultat r = klasifikuj(u);
    std::string duga;
    for (int i = 0; i < 400; ++i) duga += "rijec" + std::to_string(i) + " ";
    r.obrazlozenje.insert(r.obrazlozenje.begin(), duga);
    const QString pdf = napisi(u, r);
    const QString t = QString(tekst(pdf)).remove(u' ');
    for (const QString& rijec : naziv.split(u' ', Qt::SkipEmptyParts))
        EXPECT_TRUE(t.contains(rijec)) << rijec.toStdString();
    int nadjeno = 0;
    for (const Rijec& w : rijeci(pdf)) {
        if (w.tekst.startsWith(u"rijec")) ++nadjeno;
        if (w.tekst.startsWith(u"Ovranik") || w.tekst == u"Strana") continue;
        if (w.okvir.top() > VISINA_PT - mm(20)) {  // only the footer lies below the frame
            EXPECT_TRUE(w.tekst.contains(QRegularExpression(
                QStringLiteral("^(—|v\\.1\\.0\\.0|Direktiva|2014/68/EU|od|\\d+)$"))))
                << w.tekst.toStdString() << " at " << w.okvir.top() << " on page " << w.strana + 1;
        }
    }
    EXPECT_EQ(nadjeno, 400);
}

// A name as long as the form's field takes (32,767 characters) makes the
// info table's row taller than a page: it is split across pages, every word
// (or every letter of one long word) once, nothing drawn over the footer.
TEST_F(Izvjestaj, NazivDuziOdStraneSeDijeliPrekoStrana) {
    QString rijeci_naziva;
    for (int i = 1;; ++i) {
        const QString rijec = QStringLiteral("naziv%1 ").arg(i);
        if (rijeci_naziva.size() + rijec.size() > 32767) break;
        rijeci_naziva += rijec;
    }
    const int broj_rijeci = static_cast<int>(rijeci_naziva.split(u' ', Qt::SkipEmptyParts).size());
    const QString jedna_rijec(32767, u'q');
    for (const QString& naziv : {rijeci_naziva, jedna_rijec}) {
        SCOPED_TRACE(naziv.left(10).toStdString());
        UlazniPodaci u = ulaz(OPREMA_POSUDA, 10, 200, 0);
        u.naziv_opreme = naziv.toStdString();
        const QString pdf = napisi(u);
        EXPECT_GE(broj_strana(pdf), 3);
        int sljedeci = 1;
        qsizetype slova = 0;
        for (const Rijec& w : rijeci(pdf)) {
            if (w.okvir.bottom() < mm(18)) continue;  // the page header names the item
            if (w.tekst.contains(QRegularExpression(QStringLiteral("^naziv\\d+$")))) {
                EXPECT_EQ(w.tekst.mid(5).toInt(), sljedeci) << w.tekst.toStdString();
                ++sljedeci;
            }
            slova += w.tekst.count(u'q');
            if (w.tekst.startsWith(u"Ovranik") || w.tekst == u"Strana") continue;
            if (w.okvir.top() > VISINA_PT - mm(20)) {  // only the footer lies below the frame
                EXPECT_TRUE(w.tekst.contains(QRegularExpression(
                    QStringLiteral("^(—|v\\.1\\.0\\.0|Direktiva|2014/68/EU|od|\\d+)$"))))
                    << w.tekst.toStdString() << " at " << w.okvir.top() << " on page "
                    << w.strana + 1;
            }
        }
        if (naziv == jedna_rijec)
            EXPECT_EQ(slova, 32767);
        else
            EXPECT_EQ(sljedeci, broj_rijeci + 1);
        // The rest of the report follows the name.
        EXPECT_TRUE(po_redu(tekst(pdf),
                            {QStringLiteral("Oznaka / projekat:"), QStringLiteral("ULAZNI PODACI"),
                             QStringLiteral("Napomena o odgovornosti.")}));
    }
}

// ---- Failures and temporary files --------------------------------------------

TEST_F(Izvjestaj, NeupisivaPutanjaBacaSistemskuPoruku) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, 10, 100, 0);
    const Rezultat r = klasifikuj(u);
    const QString put = mapa.filePath(QStringLiteral("nema_foldera/izvjestaj.pdf"));
    try {
        napravi_izvjestaj(put, u, r);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_TRUE(
            QString::fromUtf8(e.what()).contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
            << e.what();
    }
    EXPECT_FALSE(QFile::exists(put));
    EXPECT_TRUE(privremeni_dijagrami().isEmpty())
        << privremeni_dijagrami().join(u' ').toStdString();
}

TEST_F(Izvjestaj, PonovljeniIzvjestajiNeOstavljajuPrivremeneSlike) {
    const UlazniPodaci u = ulaz(OPREMA_POSUDA, 10, 100, 0);
    const Rezultat r = klasifikuj(u);
    for (int i = 0; i < 3; ++i) {
        const QString pdf = napisi(u, r);  // the same target, overwritten
        EXPECT_TRUE(tekst(pdf).contains(DIJAGRAM));
        EXPECT_TRUE(privremeni_dijagrami().isEmpty())
            << privremeni_dijagrami().join(u' ').toStdString();
    }
}

// ---- Helpers ------------------------------------------------------------------

TEST(BrojDokumenta, CijelaOznakaOtisakRevizijaIRedniBroj) {
    // The whole label (else the name) in a safe form, six hexadecimal digits
    // of the inputs' fingerprint, the revision and the running number.
    const struct {
        const char* oznaka;
        const char* naziv;
        const char* revizija;
        std::size_t redni;
        const char* obrazac;
    } slucajevi[] = {
        {"P-100/A", "Posuda", "", 1, "^OVR-P-100-A-[0-9A-F]{6}-001$"},
        {"L-00047", "", "B", 7, "^OVR-L-00047-[0-9A-F]{6}-RB-007$"},
        {"", "Kotao  R 1", "", 12, "^OVR-Kotao-R-1-[0-9A-F]{6}-012$"},
        {"", "", "", 1, "^OVR-[0-9A-F]{6}-001$"},
        {"/./", "Posuda", "rev 2", 1000, "^OVR-[0-9A-F]{6}-Rrev-2-1000$"},
        {"Čaj đ-Ž", "", "", 1, "^OVR-Caj-d-Z-[0-9A-F]{6}-001$"},
        {"Rezervoar komprimovanog vazduha 12", "", "", 1,
         "^OVR-Rezervoar-komprimovanog-vazduha-[0-9A-F]{6}-001$"},
    };
    for (const auto& s : slucajevi) {
        UlazniPodaci u;
        u.oznaka_projekta = s.oznaka;
        u.naziv_opreme = s.naziv;
        const QString broj = broj_dokumenta(u, s.revizija, s.redni);
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(s.obrazac)).match(broj).hasMatch())
            << broj.toStdString();
    }
}

TEST(BrojDokumenta, StalanZaIstuStavkuRazlicitZaDrugiUnos) {
    UlazniPodaci u;
    u.oznaka_projekta = "L-00047";
    u.ps = 10;
    u.v = 100;
    const QString broj = broj_dokumenta(u, "A", 3);
    EXPECT_EQ(broj_dokumenta(u, "A", 3), broj);
    EXPECT_NE(broj_dokumenta(u, "B", 3), broj);
    EXPECT_NE(broj_dokumenta(u, "A", 4), broj);
    // Labels that share their first characters, and any changed input.
    UlazniPodaci drugi = u;
    drugi.oznaka_projekta = "L-00048";
    EXPECT_NE(broj_dokumenta(drugi, "A", 3), broj);
    drugi = u;
    drugi.v = 100.0001;
    EXPECT_NE(broj_dokumenta(drugi, "A", 3), broj);
    drugi = u;
    drugi.grupa_fluida = 1;
    EXPECT_NE(broj_dokumenta(drugi, "A", 3), broj);
}

TEST(PredlozeniNaziv, OsnovaIzOznakeIliNaziva) {
    const QString vrijeme = QStringLiteral("20240131_0945");
    const struct {
        const char* oznaka;
        const char* naziv;
        const char* osnova;
    } slucajevi[] = {
        {"P-100/2024.A", "Posuda", "P-1002024A"},
        {"/./..", "Posuda", "PED_izvjestaj"},  // the label counts even when nothing of it is left
        {"", "Posuda R-1", "Posuda R-1"},
        {"", "", "PED_izvjestaj"},
        {"", "a/b", "ab"},
        {". Rezervoar .", "", "Rezervoar"},
        {"Čačak ćđšž ČĆĐŠŽ", "", "Čačak ćđšž ČĆĐŠŽ"},
        {"Tank_2 - B", "", "Tank_2 - B"},
        {"Kotao🔥1 𝐀²", "", "Kotao1 𝐀²"},  // letters and numbers beyond the basic plane too
        {"R&D <1>: \"x\"?*", "", "RD 1 x"},
    };
    for (const auto& s : slucajevi) {
        UlazniPodaci u;
        u.oznaka_projekta = s.oznaka;
        u.naziv_opreme = s.naziv;
        EXPECT_EQ(predlozeni_naziv(u, vrijeme),
                  QString::fromUtf8(s.osnova) + QStringLiteral("_20240131_0945.pdf"))
            << s.oznaka << " / " << s.naziv;
    }
}

// The name of a report in a folder: the proposed name's base, cut to a
// bounded length on a character boundary, never read as an option, never
// empty or a folder's own name.
TEST(PredlozeniNaziv, ImeUFolderu) {
    const std::string dugo(150, 'a');
    std::string cirilica;
    for (int i = 0; i < 150; ++i) cirilica += "ж";  // two bytes each
    const struct {
        std::string oznaka, naziv, ime;
    } slucajevi[] = {
        {"P-101", "Posuda", "P-101"},
        {"", "Posuda za zrak", "Posuda za zrak"},
        {"--rm -rf", "", "rm -rf"},
        {"- -", "", "PED_izvjestaj"},
        {"..", "", "PED_izvjestaj"},
        {"", "", "PED_izvjestaj"},
        {dugo + dugo, "", std::string(NAJDUZA_OSNOVA_NAZIVA, 'a')},
        {cirilica, "", cirilica.substr(0, NAJDUZA_OSNOVA_NAZIVA)},
        {"a" + cirilica, "", "a" + cirilica.substr(0, NAJDUZA_OSNOVA_NAZIVA - 2)},
    };
    for (const auto& s : slucajevi) {
        UlazniPodaci u;
        u.oznaka_projekta = s.oznaka;
        u.naziv_opreme = s.naziv;
        EXPECT_EQ(ime_u_folderu(u, QStringLiteral("20240131_0945")), s.ime + "_20240131_0945")
            << s.oznaka << " / " << s.naziv;
    }
}

// Without DejaVu the report would take whatever face the system offers: one
// that lacks a character the report prints fails the report with a message.
TEST(Fontovi, LiceBezZnakovaIzvjestajaJeGreska) {
    EXPECT_NO_THROW(provjeri_pokrivenost(registruj_fontove()));
    ASSERT_TRUE(
        registruj_font(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf"),
                       QStringLiteral("Svijetli")));
    const QString r = registruj_fontove().r, b = registruj_fontove().b;
    const QString svijetli = QStringLiteral("Svijetli");
    for (const Fontovi& f :
         {Fontovi{svijetli, b, b}, Fontovi{r, svijetli, r}, Fontovi{r, b, svijetli}}) {
        try {
            provjeri_pokrivenost(f);
            ADD_FAILURE() << "no error";
        } catch (const GreskaIzvjestaja& g) {
            const QString poruka = QString::fromUtf8(g.what());
            EXPECT_TRUE(poruka.contains(QStringLiteral("nema znakove \"•≤\""))) << g.what();
            EXPECT_TRUE(poruka.contains(QStringLiteral("Instalirajte fontove DejaVu Sans")))
                << g.what();
        }
    }
}

// A logo file that cannot be decoded leaves the header without logo, as a
// missing one does; the report itself goes on.
TEST(Logo, NeucitljivLogoJeBezLoga) {
    QTemporaryDir mapa;
    const QString los = mapa.filePath(QStringLiteral("logo.jpg"));
    {
        QFile f(los);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nije slika, samo tekst");
    }
    EXPECT_FALSE(ucitaj_logo(los).has_value());
    EXPECT_FALSE(ucitaj_logo(mapa.filePath(QStringLiteral("nema.jpg"))).has_value());

    QImage slika(97, 43, QImage::Format_RGB32);
    slika.fill(Qt::blue);
    const QString dobar = mapa.filePath(QStringLiteral("dobar.png"));
    ASSERT_TRUE(slika.save(dobar));
    const auto logo = ucitaj_logo(dobar);
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->size(), QSize(520, 230));
}

// The print logo prepared at build time stands in for scaling only while
// the logo file is the one it was made from.
TEST(Logo, PripremljeniLogoVrijediSamoZaSvojFajl) {
    QTemporaryDir mapa;
    const QString fajl = mapa.filePath(QStringLiteral("logo.png"));
    auto slika = [](int pomak) {
        QImage s(97, 43, QImage::Format_RGB32);
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                s.setPixel(x, y, qRgb((x * 7 + pomak) % 256, (y * 11) % 256, (x * y) % 256));
        return s;
    };
    auto skaliran = [](const QImage& s) {
        return lanczos(s, 520, 230).convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_TRUE(slika(0).save(fajl));
    const auto png = pripremi_logo(fajl);
    ASSERT_TRUE(png.has_value());
    EXPECT_EQ(pripremljeni_logo(fajl), mapa.filePath(QStringLiteral("logo.stampa.png")));

    // Read back from the prepared file: the very pixels of scaling.
    QImage pripremljen = QImage::fromData(*png);
    EXPECT_EQ(pripremljen.convertToFormat(QImage::Format_RGB32), skaliran(slika(0)));
    // A prepared file is taken as it is: one marked pixel shows it was used.
    pripremljen.setPixel(0, 0, qRgb(1, 2, 3));
    ASSERT_TRUE(pripremljen.save(pripremljeni_logo(fajl), "PNG"));
    auto logo = ucitaj_logo(fajl);
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(logo->format(), QImage::Format_RGB32);

    // The logo replaced after: scaled afresh, the prepared file ignored.
    ASSERT_TRUE(slika(90).save(fajl));
    logo = ucitaj_logo(fajl);
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(*logo, skaliran(slika(90)));
}

TEST(Lanczos, VelicinaIRavnaBoja) {
    QImage slika(37, 23, QImage::Format_ARGB32);
    slika.fill(QColor(12, 200, 90));
    for (const QSize v : {QSize(520, 230), QSize(5, 3), QSize(101, 7), QSize(37, 23)}) {
        const QImage r = lanczos(slika, v.width(), v.height());
        EXPECT_EQ(r.size(), v);
        EXPECT_FALSE(r.hasAlphaChannel());
        int razlicitih = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                razlicitih += r.pixelColor(x, y) != QColor(12, 200, 90);
        EXPECT_EQ(razlicitih, 0) << v.width() << "x" << v.height();
    }
}

// A ramp of 8 steps of 32, enlarged eight times, rises in small steps rather
// than repeating each pixel.
TEST(Lanczos, UvecanaSlikaOstajeGlatka) {
    QImage slika(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) slika.setPixelColor(x, y, QColor(32 * x, 32 * x, 255 - 32 * x));
    const QImage r = lanczos(slika, 64, 64);
    ASSERT_EQ(r.size(), QSize(64, 64));
    for (int y = 0; y < 64; ++y)
        for (int x = 9; x < 55; ++x) {
            const QColor a = r.pixelColor(x - 1, y), b = r.pixelColor(x, y);
            EXPECT_GE(b.red(), a.red()) << x << "," << y;
            EXPECT_LE(b.red() - a.red(), 8) << x << "," << y;
            EXPECT_EQ(a.red(), a.green());
            EXPECT_NEAR(a.blue(), 255 - a.red(), 2);
            if (y > 0) {
                EXPECT_EQ(b, r.pixelColor(x, y - 1));  // rows stay alike
            }
        }
}

TEST(Esc, RedoslijedZamjena) {
    const struct {
        const char* ulaz;
        const char* izlaz;
    } slucajevi[] = {
        {"", ""},
        {"a & b", "a &amp; b"},
        {"<b>x</b>", "&lt;b&gt;x&lt;/b&gt;"},
        {"&lt;", "&amp;lt;"},
        {"&amp;&gt;", "&amp;amp;&amp;gt;"},
        {"PS <= 0,5 bar > 0", "PS &lt;= 0,5 bar &gt; 0"},
        {"čćđšž — °C", "čćđšž — °C"},
    };
    for (const auto& s : slucajevi) {
        EXPECT_EQ(ped::esc(QString::fromUtf8(s.ulaz)), QString::fromUtf8(s.izlaz)) << s.ulaz;
        EXPECT_EQ(ped::esc(std::string_view(s.ulaz)), QString::fromUtf8(s.izlaz)) << s.ulaz;
    }
}

}  // namespace
