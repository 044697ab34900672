// The main window built from the real ui/main.ui: what it puts into the form,
// how it reads the form, validation, calculation, reset and the live
// behaviour of the form and the diagram preview.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QValidator>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dijalog_zapremine.hpp"
#include "app/dijalozi.hpp"
#include "app/dokumenti.hpp"
#include "app/glavni_prozor.hpp"
#include "okno_test.hpp"
#include "ped_charts/platno.hpp"
#include "ped_logic/jedinice.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/unos.hpp"
#include "putanje/putanje.hpp"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace ped;

using okno_test::CEKANJE_MS;
using okno_test::FORMA;
using okno_test::LazniDijalozi;

// The view carries its own length and need not end in a zero byte, so the size goes to fromUtf8
// explicitly. Decoding as UTF-8 matters because the core's keys and descriptions hold letters such
// as č and signs such as °, which the tests compare with the widget texts.
QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Object names of the four numeric inputs. They begin with "spin", yet every lookup here asks for
// a QLineEdit, and the form test with a QSpinBox under spinTS expects construction to fail. Loops
// over this list are how a test says "all numeric fields", so a new numeric field belongs here
// too.
const char* const POLJA[] = {"spinPS", "spinV", "spinDN", "spinTS"};
// The special-case check boxes. At most one of them is enabled for a given table, which
// StanjeForme verifies by walking this list and comparing each name with the expected one.
const char* const POSEBNI[] = {"chkNestabilniGas", "chkPrenosniAparat", "chkEkspresLonac",
                               "chkToplaVoda"};

// A window from the real form, with the dialogs faked and the constructor's
// delayed preview already drawn.
class Prozor : public okno_test::OknoTest {
protected:
    // Shorthand for the numeric inputs, so that a test names just the field and not its widget
    // class.
    QLineEdit* polje(const char* ime) { return w<QLineEdit>(ime); }

    // Selects the equipment kind by the key stored as item data, so the tests do not depend on the
    // captions or their order. The assertion leaves only this helper, not the calling test.
    // Choosing the kind that is already selected emits no index change, and then no handler runs.
    void postavi_vrstu(std::string_view kljuc) {
        auto* c = w<QComboBox>("cboVrstaOpreme");
        const int i = c->findData(q(kljuc));
        ASSERT_GE(i, 0) << kljuc;
        c->setCurrentIndex(i);
    }
    // Puts kind, phase, fluid group and basis on the form in one call. Only the button to be
    // selected is set, since the exclusive group releases its neighbours. Any basis other than
    // "DN" or "OBA" falls through to V, and the basis is set for kinds that do not show it as
    // well, so that no earlier choice lingers.
    void izaberi(std::string_view vrsta, bool gas, int grupa, std::string_view osnov = "V") {
        postavi_vrstu(vrsta);
        w<QRadioButton>(gas ? "rbGas" : "rbTecnost")->setChecked(true);
        w<QRadioButton>(grupa == 1 ? "rbGrupa1" : "rbGrupa2")->setChecked(true);
        w<QRadioButton>(osnov == "DN"    ? "rbOsnovDN"
                        : osnov == "OBA" ? "rbOsnovOba"
                                         : "rbOsnovV")
            ->setChecked(true);
    }
    // Writes all four numeric fields, an empty string clearing one. setText goes past the
    // validators, so tests can place text here that a user could not type. It writes into disabled
    // fields too, which several tests use to leave a value where the form must ignore it. Call it
    // after izaberi when the enabled state matters.
    void unesi(const char* ps, const char* v, const char* dn, const char* ts) {
        polje("spinPS")->setText(QString::fromUtf8(ps));
        polje("spinV")->setText(QString::fromUtf8(v));
        polje("spinDN")->setText(QString::fromUtf8(dn));
        polje("spinTS")->setText(QString::fromUtf8(ts));
    }
    // A kept calculation: vessel, gas, group 2, PS 10, V 100, category II on table 2.
    void izracunaj_posudu() {
        // DN stays empty because a vessel is judged by PS and V: 10 × 100 gives 1000 bar·l. The
        // name, the label and the special-case boxes are not touched, so a test that has changed
        // them must reset the form first to get the plain case.
        izaberi(OPREMA_POSUDA, true, 2);
        unesi("10", "100", "", "20");
        okno().izracunaj();
        ASSERT_TRUE(okno().rezultat_kontroler().rezultat().has_value());
    }

    // Text of the temporary message, which is empty once the message has been cleared or has never
    // been set.
    QString status() { return w<QStatusBar>("statusbar")->currentMessage(); }
    // Reads the dynamic property that marks a field as invalid. A property that was never set also
    // converts to false, so this cannot tell an untouched field from one whose mark was removed;
    // the tests that need the difference ask isValid() on the property.
    bool oznaceno(const char* ime) { return polje(ime)->property("nevalidno").toBool(); }
    QString znacka() { return w<QLabel>("lblZnackaKategorije")->text(); }
    // The list stores the table number as item data, one more than the index: index 5 is table 6.
    // With nothing selected the data is invalid and the result is empty, so no comparison with a
    // number can succeed by accident.
    std::optional<int> tabela_u_combu() {
        const QVariant v = w<QComboBox>("cboTabela")->currentData();
        return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
    }
    // The message the canvas shows instead of a diagram.
    QString poruka_platna() {
        // With a diagram on show there is no message, and the result is empty. Otherwise the
        // message is the first text of the first axes; missing axes or texts also give an empty
        // string, so a test comparing with the expected wording fails rather than crashes.
        if (platno().trenutna()) return {};
        const auto& ose = platno().fig().ose();
        if (ose.empty() || ose.front()->tekstovi().empty()) return {};
        return ose.front()->tekstovi().front().tekst;
    }
    // Picks the warnings out of everything the fake dialogs recorded. The record grows through the
    // whole test, so a loop over cases has to clear dijalozi_.pozivi before each round or it would
    // count the warnings of earlier rounds.
    std::vector<LazniDijalozi::Poziv> upozorenja() {
        std::vector<LazniDijalozi::Poziv> r;
        for (const auto& p : dijalozi_.pozivi)
            if (p.vrsta == "upozorenje") r.push_back(p);
        return r;
    }
};

// ---------------------------------------------------------------------------
// Construction
// ---------------------------------------------------------------------------

TEST(GlavniProzorIzgradnja, PrviDijagramDolaziIzTajmeraKaoPregledTabele2) {
    // This test installs the fake dialogs itself instead of using the fixture, because the fixture
    // waits for the first drawing and the state before it would be gone.
    LazniDijalozi d;
    Dijalozi* prije = postavi_dijaloge(&d);
    {
        // The inner block ends the window's life before the previous dialogs are put back, so
        // anything the window opens up to and including its destructor still reaches the fake.
        GlavniProzor okno(FORMA);
        // Right after construction the canvas is empty: the first drawing is queued and needs a
        // running event loop, which the wait below provides.
        EXPECT_FALSE(okno.dijagram_kontroler().platno()->trenutna().has_value());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return okno.dijagram_kontroler().platno()->trenutna().has_value(); },
            CEKANJE_MS));
        const auto& c = *okno.dijagram_kontroler().platno()->trenutna();
        EXPECT_EQ(c.broj_tabele, 2);
        // Neither coordinate is set, which is what makes the drawing an overview of the table and
        // not a calculated point.
        EXPECT_FALSE(c.ps.has_value());
        EXPECT_FALSE(c.dim.has_value());
        EXPECT_EQ(okno.forma().w<QComboBox>(QStringLiteral("cboTabela"))->currentData().toInt(), 2);
        EXPECT_FALSE(okno.isVisible());
    }
    postavi_dijaloge(prije);
    EXPECT_TRUE(d.pozivi.empty());
}

// A path with no file behind it has to give GreskaForme from the constructor. The message is
// compared up to the dash only, because the reason after it comes from the system.
TEST(GlavniProzorIzgradnja, NepostojecaFormaBacaGreskuForme) {
    const QString putanja = QStringLiteral(UI_DIR "/nema_ove_forme.ui");
    try {
        GlavniProzor okno(putanja);
        FAIL() << "no error";
    } catch (const GreskaForme& e) {
        const QString poruka = QString::fromUtf8(e.what());
        EXPECT_TRUE(poruka.startsWith(QStringLiteral("Ne mogu otvoriti ") + putanja +
                                      QStringLiteral(" — ")))
            << e.what();
    }
}

// Names that only a command or a later event uses fail at construction all
// the same, before any slot can run.
TEST(GlavniProzorIzgradnja, FormaBezImenaIliSPogresnomVrstomPadaOdmah) {
    // The real form is read once as bytes, and each case below spoils a fresh copy of it. That
    // keeps every case one change away from a form that works, so the error can come only from
    // that change.
    QFile izvor(FORMA);
    ASSERT_TRUE(izvor.open(QIODevice::ReadOnly));
    const QByteArray original = izvor.readAll();
    // The first three cases rename a widget, so it is missing under its expected name. The last
    // two keep the name and change the class. The required class may be a base: the form's
    // QTextBrowser satisfies the demand for a QTextEdit, while a QLabel does not.
    const struct {
        const char *staro, *novo, *poruka;
    } slucajevi[] = {
        {"name=\"tabPrikaz\"", "name=\"tabovi\"", " nema widget \"tabPrikaz\" (QTabWidget)."},
        {"name=\"btnVratiTabelu\"", "name=\"btnNazad\"",
         " nema widget \"btnVratiTabelu\" (QPushButton)."},
        {"name=\"statusbar\"", "name=\"traka\"", " nema widget \"statusbar\" (QStatusBar)."},
        {"class=\"QTextBrowser\" name=\"txtNapomene\"", "class=\"QLabel\" name=\"txtNapomene\"",
         ": widget \"txtNapomene\" je QLabel, a treba QTextEdit."},
        {"class=\"QLineEdit\" name=\"spinTS\"", "class=\"QSpinBox\" name=\"spinTS\"",
         ": widget \"spinTS\" je QSpinBox, a treba QLineEdit."},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& s : slucajevi) {
        QByteArray sadrzaj = original;
        // Without this check a reworded form file would leave the replacement without effect, and
        // the case would fail later with a misleading "no error".
        ASSERT_TRUE(sadrzaj.contains(s.staro)) << s.staro;
        sadrzaj.replace(s.staro, s.novo);
        const QString putanja = dir.filePath(QStringLiteral("main.ui"));
        // Every round writes to the same path, so the truncation is needed to keep the tail of a
        // longer previous copy out of the file. The file is closed before the window is built, so
        // that all bytes are on disk when the form is loaded.
        QFile f(putanja);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(sadrzaj), sadrzaj.size());
        f.close();
        try {
            GlavniProzor okno(putanja);
            ADD_FAILURE() << s.staro << ": no error";
        } catch (const GreskaForme& e) {
            // The whole message is compared, path included, since it is what tells a maintainer
            // which widget in which form is wrong.
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("Forma ") + putanja + QString::fromUtf8(s.poruka));
        }
    }
}

// The state of a window nobody has touched: empty inputs, no calculation kept, and a neutral
// result panel. ResetVracaFormuIZaboravljaProracun expects much the same picture after a reset, so
// a change to the starting values usually touches both tests.
TEST_F(Prozor, PocetnoStanjeForme) {
    for (const char* ime : {"spinPS", "spinV", "spinDN"})
        EXPECT_EQ(polje(ime)->text(), QString()) << ime;
    EXPECT_EQ(polje("spinTS")->text(), QString());  // TS is never assumed
    // isValid() is stricter than a false value: the property must not exist at all before the
    // first validation.
    for (const char* ime : POLJA) EXPECT_FALSE(polje(ime)->property("nevalidno").isValid()) << ime;
    EXPECT_EQ(w<QLabel>("lblVerzija")->text(), QStringLiteral("v.1.0.0"));
    EXPECT_EQ(status(), QStringLiteral("Spremno. Unesite ulazne podatke i pritisnite Izračunaj."));
    EXPECT_EQ(w<QComboBox>("cboVrstaOpreme")->currentIndex(), 0);
    EXPECT_EQ(w<QScrollArea>("scrollUlaz")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(okno().rezultat_kontroler().ulaz().has_value());
    EXPECT_FALSE(okno().rezultat_kontroler().rezultat().has_value());
    EXPECT_EQ(znacka(), QStringLiteral("—"));
    EXPECT_EQ(w<QLabel>("lblKategorijaNaziv")->text(), QStringLiteral("Rezultat klasifikacije"));
    EXPECT_EQ(w<QLabel>("lblKategorijaOpis")->text(),
              QStringLiteral("Unesite ulazne podatke i pritisnite Izračunaj."));
    EXPECT_EQ(w<QLabel>("lblModuliKratko")->text(), QStringLiteral("—"));
    EXPECT_EQ(w<QLabel>("lblTabelaInfo")->text(), QString());
    EXPECT_EQ(w<QLabel>("lblProizvod")->text(), QString());
    // The canvas is a child of its host.
    EXPECT_TRUE(
        w<QWidget>("kontejnerDijagrama")->isAncestorOf(okno().dijagram_kontroler().platno()));
}

// The text PED is the fallback for a missing logo. Whether an image is present depends on the
// directory the test runs from, so the case is skipped and not failed when one exists.
TEST_F(Prozor, BezSlikeZaglavljePokazujePED) {
    if (QFileInfo::exists(putanje::LOGO())) GTEST_SKIP() << "a logo lies beside the test program";
    EXPECT_EQ(w<QLabel>("lblLogo")->text(), QStringLiteral("PED"));
}

// The captions are for people and the item data is for the program: forms are read by key,
// category code and table number. This test pins both, and their order, because other tests select
// entries by index.
TEST_F(Prozor, SadrzajPadajucihListi) {
    auto* vrsta = w<QComboBox>("cboVrstaOpreme");
    const struct {
        const char* tekst;
        std::string_view kljuc;
    } vrste[] = {{"Posuda pod pritiskom", OPREMA_POSUDA},
                 {"Cjevovod", OPREMA_CJEVOVOD},
                 {"Parni kotao / generator pare", OPREMA_PARNI_KOTAO},
                 {"Sigurnosni pribor", OPREMA_SIGURNOSNI_PRIBOR},
                 {"Pribor pod pritiskom", OPREMA_PRIBOR_POD_PRITISKOM}};
    // The count is asserted before the loop because the expected array has exactly five entries,
    // and a longer list would otherwise pass with its extra items unseen.
    ASSERT_EQ(vrsta->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(vrsta->itemText(i), QString::fromUtf8(vrste[i].tekst)) << i;
        EXPECT_EQ(vrsta->itemData(i).toString(), q(vrste[i].kljuc)) << i;
    }

    auto* kat = w<QComboBox>("cboSigPriborKat");
    const char* const kodovi[] = {"I", "II", "III", "IV"};
    ASSERT_EQ(kat->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(kat->itemText(i), QStringLiteral("Kategorija ") + QLatin1String(kodovi[i])) << i;
        EXPECT_EQ(kat->itemData(i).toString(), QLatin1String(kodovi[i])) << i;
    }

    auto* tabela = w<QComboBox>("cboTabela");
    ASSERT_EQ(tabela->count(), 9);
    // Table t sits at index t - 1. Many tests below rely on that offset when they call
    // setCurrentIndex on the list.
    for (int t = 1; t <= 9; ++t) {
        EXPECT_EQ(tabela->itemData(t - 1).toInt(), t);
        EXPECT_EQ(tabela->itemText(t - 1), q(naziv_tabele(t)));
        EXPECT_TRUE(tabela->itemText(t - 1).startsWith(QStringLiteral("Tabela %1 - ").arg(t)));
    }
    EXPECT_EQ(tabela->itemText(3),
              QStringLiteral("Tabela 4 - Posude pod pritiskom, tečnost, Grupa fluida 2"));
}

// Tooltips are compared in full, line breaks included, because they carry the rules for filling in
// the field: accepted separators, lower limits, and which table a special case belongs to.
TEST_F(Prozor, Opisi) {
    const struct {
        const char* ime;
        const char* tekst;
    } slucajevi[] = {
        {"spinPS",
         "Najveći dozvoljeni pritisak koji je odredio proizvođač (član 2(12)), u barima.\n"
         "Izražava se kao nadpritisak u odnosu na atmosferski. PS ≤ 0,5 bar → izvan PED-a.\n"
         "Decimale se mogu pisati sa tačkom ili zarezom (npr. 1,5 ili 1.5)."},
        {"spinV",
         "Unutrašnja zapremina prostora pod pritiskom, u litrima.\nMora biti veća od nule."},
        {"spinDN",
         "Nazivni prečnik — bezdimenzionalna oznaka veličine, npr. 100 za DN 100.\n"
         "Unosi se cio broj veći od nule."},
        {"spinTS",
         "Najveća dozvoljena temperatura fluida (član 2(13)), u °C.\n"
         "Jedino polje koje prima negativnu vrijednost (dozvoljeno od −273 °C).\n"
         "Koristi se za izuzetak: cjevovodi Grupe 2 iznad 350 °C — kategorija II → III."},
        {"chkNestabilniGas",
         "Prilog II, napomene uz tabele 1 i 6:\n"
         "oprema za nestabilne gasove iz kategorije I ili II prelazi u kategoriju III."},
        {"chkPrenosniAparat",
         "Prilog II, napomena uz Tabelu 2:\n"
         "prenosni aparati za gašenje požara i boce za disajne aparate — najmanje kategorija III."},
        {"chkEkspresLonac",
         "Prilog II, napomena uz Tabelu 5:\n"
         "projektovanje ekspres lonaca podliježe modulima kategorije III.\n"
         "Mijenja se modul, ne i izračunata kategorija."},
        {"chkToplaVoda",
         "Član 4(2) i napomena uz Tabelu 4:\n"
         "sklopovi za proizvodnju tople vode — Modul B (projektni tip) ili Modul H."},
        {"rbOsnovOba",
         "Kada su i zapremina i nazivna veličina relevantni, pribor pod pritiskom\n"
         "razvrstava se u višu od dvije dobijene kategorije."},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(w<QWidget>(s.ime)->toolTip(), QString::fromUtf8(s.tekst)) << s.ime;
}

// Limits seen in the rows: up to nine digits before the separator, up to four after it, and one
// separator that may be a point or a comma. A leading minus passes for TS alone. Exponents, spaces
// and letters are refused everywhere, so "e5" and " 1" are invalid although some number readers
// would take them.
TEST_F(Prozor, ValidatoriPolja) {
    struct Tekst {
        const char* tekst;
        bool ps_v_dn, ts;  // accepted (fully or as a start) by the fields
    };
    const Tekst tekstovi[] = {
        {"", true, true},
        {"123456789", true, true},
        {"1234567890", false, false},
        {"123456789,1234", true, true},
        {"1,12345", false, false},
        {"1.5", true, true},
        {"1,5", true, true},
        {",5", true, true},
        {"1.", true, true},
        {"1,2,3", false, false},
        {"1.2.", false, false},
        {"1a", false, false},
        {"e5", false, false},
        {" 1", false, false},
        {"1 ", false, false},
        {"-1", false, true},
        {"-", false, true},
        {"-273,15", false, true},
        {"--1", false, false},
        {"1-", false, false},
    };
    // Remembers the validators already met, so that each field can be compared with all the
    // earlier ones and a shared object is noticed.
    std::vector<const QValidator*> vidjeni;
    for (const char* ime : POLJA) {
        const QValidator* v = polje(ime)->validator();
        ASSERT_NE(v, nullptr) << ime;
        for (const QValidator* drugi : vidjeni)
            EXPECT_NE(v, drugi) << ime << " shares its validator";
        vidjeni.push_back(v);
        const bool je_ts = std::string_view(ime) == "spinTS";
        for (const Tekst& t : tekstovi) {
            QString s = QString::fromUtf8(t.tekst);
            int poz = static_cast<int>(s.size());
            // Intermediate counts as accepted. Text such as "-" or "1." is not a finished number,
            // but refusing it would stop the user from ever typing "-5" or "1.5". Whether a
            // finished entry makes sense is decided later by the validation in izracunaj.
            const bool prima = v->validate(s, poz) != QValidator::Invalid;
            EXPECT_EQ(prima, je_ts ? t.ts : t.ps_v_dn) << ime << " \"" << t.tekst << "\"";
        }
    }
    // What the validator lets through reaches the field when typed.
    QTest::keyClicks(polje("spinPS"), QStringLiteral("12a,5x6"));
    EXPECT_EQ(polje("spinPS")->text(), QStringLiteral("12,56"));
    polje("spinTS")->clear();
    QTest::keyClicks(polje("spinTS"), QStringLiteral("-273.15"));
    EXPECT_EQ(polje("spinTS")->text(), QStringLiteral("-273.15"));
    QTest::keyClicks(polje("spinV"), QStringLiteral("-5"));
    EXPECT_EQ(polje("spinV")->text(), QStringLiteral("5"));
}

// Each shortcut is recognised by the first dialog its command opens, so nothing has to be printed
// or saved. The window must be active, because Qt delivers window shortcuts only to the active
// window.
TEST_F(Prozor, TipkeZaKomande) {
    okno().show();
    okno().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno()));
    const struct {
        QKeySequence tipka;
        const char* prvi;  // the first dialog the command opens
    } slucajevi[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_P), "informacija"},  // no result yet
        {QKeySequence(Qt::CTRL | Qt::Key_E), "sacuvaj_kao"},  // the diagram
    };
    // The record is cleared before every key so that front() belongs to this shortcut.
    for (const auto& s : slucajevi) {
        dijalozi_.pozivi.clear();
        QTest::keySequence(&okno(), s.tipka);
        ASSERT_FALSE(dijalozi_.pozivi.empty()) << s.prvi;
        EXPECT_EQ(dijalozi_.pozivi.front().vrsta, s.prvi);
    }
    // F1: the directive's text, or the help box without it.
    dijalozi_.pozivi.clear();
    // Both outcomes are allowed because the directive's text may or may not be installed where the
    // test runs. Exactly one dialog is expected in either case.
    QTest::keyClick(&okno(), Qt::Key_F1);
    ASSERT_EQ(dijalozi_.pozivi.size(), 1u);
    EXPECT_TRUE(dijalozi_.pozivi[0].vrsta == "otvori" ||
                dijalozi_.pozivi[0].naslov == QStringLiteral("Pomoć"));
    // Ctrl+S and Ctrl+Shift+S are the project's Sačuvaj and Sačuvaj kao…;
    // without a project they do nothing.
    for (const auto tipka : {QKeySequence::Save, QKeySequence::SaveAs}) {
        dijalozi_.pozivi.clear();
        QTest::keySequence(&okno(), tipka);
        EXPECT_TRUE(dijalozi_.pozivi.empty());
    }
    // With a project in place the same key has something to save. Anything the creation itself
    // recorded is thrown away first, which leaves a single "sacuvaj_kao" to count.
    okno().projekat_kontroler().novi_projekat();
    dijalozi_.pozivi.clear();
    QTest::keySequence(&okno(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ASSERT_EQ(dijalozi_.pozivi.size(), 1u);
    EXPECT_EQ(dijalozi_.pozivi[0].vrsta, "sacuvaj_kao");
    // The menus of a KDE program, in their order.
    QStringList meniji;
    for (const QAction* a : okno().menuBar()->actions()) meniji << a->text();
    // The texts include the ampersands, so this also fixes the Alt letters a, e, z and ć that the
    // mnemonic test collects.
    EXPECT_EQ(meniji, (QStringList{"D&atoteka", "Ur&edi", "Prika&z", "Pomo&ć"}));
}

// Alt+letter reaches every field and command the window names in a caption
// or on a button, and no two share a letter.
TEST_F(Prozor, MnemoniciSuJedinstveniIVodeDoPolja) {
    // Maps each Alt letter to the first caption that claimed it, which lets the failure message
    // name both captions in a collision.
    std::map<QChar, QString> slova;
    // Takes the letter after the first ampersand, in lower case because Alt+P and Alt+p are one
    // shortcut. emplace refuses a key that is already present, and that refusal is the duplicate.
    // The assertion ends the lambda only, so the remaining captions are still examined.
    const auto dodaj = [&](const QString& tekst) {
        const qsizetype i = tekst.indexOf(QLatin1Char('&'));
        ASSERT_GE(i, 0) << tekst.toStdString();
        const QChar c = tekst.at(i + 1).toLower();
        EXPECT_TRUE(slova.emplace(c, tekst).second)
            << tekst.toStdString() << " / " << slova[c].toStdString();
    };
    for (const char* ime :
         {"lblNazivOpreme", "lblOznakaProjekta", "lblVrstaOpreme", "lblSigPriborKat", "lblFaza",
          "lblGrupa", "lblHOznake", "lblPS", "lblV", "lblDN", "lblTS", "lblIzborTabele"}) {
        SCOPED_TRACE(ime);
        auto* l = w<QLabel>(ime);
        dodaj(l->text());
        // A label cannot take part in editing itself: its mnemonic moves the focus to its buddy.
        // Without one the underlined letter would do nothing.
        EXPECT_NE(l->buddy(), nullptr);
    }
    // Help and about are the menu Pomoć's.
    EXPECT_TRUE(w<QPushButton>("btnPomoc")->isHidden());
    EXPECT_TRUE(w<QPushButton>("btnOProgramu")->isHidden());
    for (const char* ime :
         {"btnIzracunaj", "btnResetuj", "btnSacuvajDijagram", "btnIzvjestaj", "btnVratiTabelu"})
        dodaj(w<QPushButton>(ime)->text());
    for (const char* ime : {"chkNestabilniGas", "chkPrenosniAparat"})
        dodaj(w<QCheckBox>(ime)->text());
    // The menu bar's titles answer Alt+letter in the same window.
    for (const QAction* a : okno().menuBar()->actions()) dodaj(a->text());

    okno().show();
    okno().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno()));
    // Two samples of the whole path, from the key to the focused field. The letters come from the
    // captions of PS and of the equipment name.
    QTest::keyClick(&okno(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), polje("spinPS"));
    QTest::keyClick(&okno(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>("editNazivOpreme"));
}

// The wheel over a list the user has not clicked into scrolls the form and
// changes nothing: °C never becomes °F, nor Posuda Cjevovod, under the pointer.
TEST_F(Prozor, TocakMijenjaListuSamoKadJeUFokusu) {
    okno().resize(900, 420);  // the form taller than its pane: it scrolls
    okno().show();
    okno().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno()));
    // Focus is parked on a button so that none of the lists below has it when the wheel turns.
    w<QPushButton>("btnIzracunaj")->setFocus();
    // One notch as Qt delivers one from the mouse: to the widget under it,
    // then up its parents while it is ignored (a sent event stays where sent).
    const auto tocak = [](QWidget* cilj) {
        const QPoint mjesto = cilj->mapToGlobal(cilj->rect().center());
        for (QWidget* w = cilj; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            // A vertical angle of -120 is one notch towards the user, which in a list would mean
            // the next item and in the scroll area a move downwards.
            QWheelEvent e(w->mapFromGlobal(QPointF(mjesto)), QPointF(mjesto), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &e);
            if (e.isAccepted()) return;
        }
    };
    QScrollBar* klizac = w<QScrollArea>("scrollUlaz")->verticalScrollBar();
    // Without room to scroll, the check at the end that the form moved could not succeed, so the
    // small window size is confirmed here.
    ASSERT_GT(klizac->maximum(), 0);
    for (const char* ime : {"cboVrstaOpreme", "cboJedinicaPS", "cboJedinicaTS", "cboTabela"}) {
        SCOPED_TRACE(ime);
        auto* c = w<QComboBox>(ime);
        // StrongFocus takes focus by click and by Tab but leaves out the wheel. With WheelFocus
        // the first turn would focus the list and the next would change it.
        EXPECT_EQ(c->focusPolicy(), Qt::StrongFocus);
        const int prije = c->currentIndex();
        // There must be an entry after the current one, otherwise an unchanged index would prove
        // nothing.
        ASSERT_LT(prije + 1, c->count());
        tocak(c);
        EXPECT_EQ(c->currentIndex(), prije);
        EXPECT_FALSE(c->hasFocus());
    }
    // The turn went on to the form around the lists.
    EXPECT_GT(klizac->value(), 0);
    // Clicked or tabbed into, a list takes the wheel as it always did.
    auto* ts = w<QComboBox>("cboJedinicaTS");
    ts->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(ts->hasFocus());
    tocak(ts);
    // One notch moves the focused list from °C at index 0 to the next unit at index 1.
    EXPECT_EQ(ts->currentIndex(), 1);
}

// The Fluid group derives state and group while the engineer types; the
// buttons follow, and reset empties the fields.
TEST_F(Prozor, FluidIzvodiStanjeIGrupuDokSeKuca) {
    auto* fluid = w<QLineEdit>("editFluid");
    auto* h = w<QLineEdit>("editHOznake");
    auto* izvod = w<QLabel>("lblIzvodFluida");
    EXPECT_TRUE(izvod->isHidden());
    ASSERT_NE(fluid->completer(), nullptr);

    // Nothing derived at an assumed TS: without TS the line names it.
    fluid->setText(QStringLiteral("Voda"));
    EXPECT_TRUE(izvod->text().contains(QStringLiteral("TS je potreban da se odredi stanje fluida")))
        << izvod->text().toStdString();
    EXPECT_FALSE(izvod->text().contains(QStringLiteral("Stanje:")));

    // At 130 °C the vapour pressure of water is about 2,7 bar absolute, some 1,7 bar above
    // atmospheric. That is over the 0,5 bar limit between liquid and gas, so the state becomes gas
    // or vapour. At 100 °C the vapour pressure equals the atmospheric one, and water counts as a
    // liquid.
    polje("spinTS")->setText(QStringLiteral("130"));
    EXPECT_FALSE(izvod->isHidden());
    EXPECT_TRUE(izvod->text().contains(QStringLiteral("Stanje: Gas / para")));
    EXPECT_TRUE(izvod->text().contains(QStringLiteral("2,7 bar aps.")));
    EXPECT_TRUE(w<QRadioButton>("rbGas")->isChecked());
    EXPECT_TRUE(w<QRadioButton>("rbGrupa2")->isChecked());

    polje("spinTS")->setText(QStringLiteral("100"));
    EXPECT_TRUE(w<QRadioButton>("rbTecnost")->isChecked());

    // An H code typed next to water is enough for group 1: the stricter of the two sources decides
    // the group.
    h->setText(QStringLiteral("H220"));
    EXPECT_TRUE(w<QRadioButton>("rbGrupa1")->isChecked());
    EXPECT_TRUE(izvod->text().contains(QStringLiteral("Grupa 1 — H220")));

    // An unknown name is reported in the same line instead of being silently ignored, because
    // nothing can be derived from it.
    fluid->setText(QStringLiteral("benzin"));
    EXPECT_TRUE(izvod->text().contains(QStringLiteral("\"benzin\" nije u tabeli fluida")));

    // Reset returns the buttons to gas and group 2. The derivation has to go as well, or the
    // leftover fluid would move them again.
    w<QPushButton>("btnResetuj")->click();
    EXPECT_TRUE(fluid->text().isEmpty());
    EXPECT_TRUE(h->text().isEmpty());
    EXPECT_TRUE(izvod->isHidden());
    EXPECT_TRUE(w<QRadioButton>("rbGas")->isChecked());
    EXPECT_TRUE(w<QRadioButton>("rbGrupa2")->isChecked());
}

// A button the engineer clicked is a choice: what the fluid derives never
// goes below it, and a lower one clicked gives way to the derived, stricter
// one with the reason under the fields. The calculation reads the fields
// through the one reader, the derivation first in the reasoning.
TEST_F(Prozor, FluidNeSpustaIzabranoStanjeIGrupu) {
    auto* fluid = w<QLineEdit>("editFluid");
    auto* h = w<QLineEdit>("editHOznake");
    auto* izvod = w<QLabel>("lblIzvodFluida");
    polje("spinPS")->setText(QStringLiteral("10"));
    polje("spinV")->setText(QStringLiteral("100"));
    polje("spinTS")->setText(QStringLiteral("100"));
    // click() and not setChecked(), since only a click emits clicked, and the case is about
    // buttons the user pressed. The choices here, gas and group 1, are both stricter than what
    // water at 100 °C derives.
    w<QRadioButton>("rbGrupa1")->click();
    w<QRadioButton>("rbGas")->click();
    fluid->setText(QStringLiteral("voda"));  // liquid and group 2 derived
    EXPECT_TRUE(w<QRadioButton>("rbGas")->isChecked());
    EXPECT_TRUE(w<QRadioButton>("rbGrupa1")->isChecked());
    EXPECT_TRUE(izvod->text().contains(QStringLiteral("Unesena grupa 1 je stroža")))
        << izvod->text().toStdString();

    w<QPushButton>("btnIzracunaj")->click();
    ASSERT_TRUE(okno().rezultat_kontroler().rezultat());
    // Table 1 belongs to a vessel with gas of group 1, so the calculation used the user's choice
    // and not the derived liquid of group 2, which would lead to table 4.
    EXPECT_EQ(okno().rezultat_kontroler().rezultat()->broj_tabele, 1);
    EXPECT_EQ(okno().rezultat_kontroler().ulaz()->fluid, "voda");
    EXPECT_EQ(okno().rezultat_kontroler().rezultat()->obrazlozenje.front(),
              "Fluid: voda (CAS 7732-18-5); H oznake: nema.");

    w<QPushButton>("btnResetuj")->click();
    // The opposite direction, from a clean form: H220 derives group 1 first, then the user asks
    // for the milder group 2. The button jumps back and the line gives the reason.
    polje("spinTS")->setText(QStringLiteral("20"));
    h->setText(QStringLiteral("H220"));
    EXPECT_TRUE(w<QRadioButton>("rbGrupa1")->isChecked());
    w<QRadioButton>("rbGrupa2")->click();  // lower than derived: group 1 stands
    EXPECT_TRUE(w<QRadioButton>("rbGrupa1")->isChecked());
    EXPECT_TRUE(izvod->text().contains(QStringLiteral("Unesena grupa 2 je blaža")));
    // The refused click was remembered all the same. Once the H code is gone nothing demands group
    // 1, and group 2 becomes the selected one without another click.
    h->clear();  // nothing derived: the choice again
    EXPECT_TRUE(w<QRadioButton>("rbGrupa2")->isChecked());
}

// A ticked box that counts for the form's table is named beside the numbers;
// one that does not count (or is not ticked) leaves no line.
TEST_F(Prozor, AktivanPosebniSlucajUParametrima) {
    auto* linija = w<QLabel>("lblAktivanPosebni");
    auto* topla = w<QCheckBox>("chkToplaVoda");
    EXPECT_TRUE(linija->isHidden());

    izaberi(OPREMA_POSUDA, false, 2);  // table 4
    topla->setChecked(true);
    EXPECT_FALSE(linija->isHidden());
    EXPECT_EQ(linija->text(), QStringLiteral("Aktivan posebni slučaj: Sklop za proizvodnju tople "
                                             "vode (tabela 4)"));

    // The gas moves the vessel from table 4 to table 2, where the hot water case does not apply.
    // The tick survives underneath, so returning to the liquid brings the line back with no
    // further click.
    izaberi(OPREMA_POSUDA, true, 2);  // table 2: the box is off, still ticked
    EXPECT_TRUE(linija->isHidden());
    izaberi(OPREMA_POSUDA, false, 2);
    EXPECT_FALSE(linija->isHidden());
    topla->setChecked(false);
    EXPECT_TRUE(linija->isHidden());
}

// A key the validator drops says so in the status bar; an accepted key does not.
TEST_F(Prozor, OdbijeniZnakDajeNapomenu) {
    okno().show();
    auto* ps = polje("spinPS");
    ps->setFocus();
    const struct {
        const char* tipke;
        QString polje, poruka;  // the field's text after typing, the status
    } slucajevi[] = {
        {"1.000,5", QStringLiteral("1.0005"), q(poruka_odbijenog_znaka(Polje::PS, ","))},
        {"12a", QStringLiteral("12"), q(poruka_odbijenog_znaka(Polje::PS, "a"))},
        {"-3", QStringLiteral("3"), q(poruka_odbijenog_znaka(Polje::PS, "-"))},
        {"12,5", QStringLiteral("12,5"), QString()},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.tipke);
        ps->clear();
        // Clearing the message keeps a note from the previous case out of this one. The last case,
        // with only accepted keys, depends on it to end with an empty status bar.
        w<QStatusBar>("statusbar")->clearMessage();
        QTest::keyClicks(ps, QString::fromUtf8(c.tipke));
        EXPECT_EQ(ps->text(), c.polje);
        EXPECT_EQ(status(), c.poruka);
    }
    EXPECT_TRUE(status().isEmpty());
    EXPECT_TRUE(q(poruka_odbijenog_znaka(Polje::PS, ",")).contains(QStringLiteral("hiljada")));
}

// The window is shown first, because a window that was never visible would pass the final check
// without the button doing anything.
TEST_F(Prozor, ZatvoriZatvaraProzor) {
    okno().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno()));
    w<QPushButton>("btnZatvori")->click();
    EXPECT_FALSE(okno().isVisible());
}

// ---------------------------------------------------------------------------
// Enabled and visible states per kind and basis
// ---------------------------------------------------------------------------

struct Stanje {
    const char* ime;
    std::string_view vrsta;
    bool gas;
    int grupa;
    std::string_view osnov;
    // Empty for the safety accessory, which is classified without a table.
    std::optional<int> tabela;
    // PS and TS share one flag because they are switched together everywhere except for the safety
    // accessory, where the test adds PS by hand.
    bool v, dn, ps_ts, fluid;
    const char* posebni;  // the one special-case box enabled, if any
    bool osnov_vidljiv, sig_vidljiv;
};
// Makes failure messages show the row's name; without it the framework would print the raw bytes
// of the struct.
void PrintTo(const Stanje& s, std::ostream* os) { *os << s.ime; }

class StanjeForme : public Prozor, public ::testing::WithParamInterface<Stanje> {};

// Applies one combination and then reads every dependent widget. Basis "OBA" is the interesting
// one: both V and DN are open, yet the current table is the one by volume, so liquid of group 2
// gives table 4 and not 9.
TEST_P(StanjeForme, UkljucenoIVidljivo) {
    const Stanje& s = GetParam();
    // Start from another kind so that the change reaches the handlers.
    postavi_vrstu(s.vrsta == OPREMA_CJEVOVOD ? OPREMA_POSUDA : OPREMA_CJEVOVOD);
    izaberi(s.vrsta, s.gas, s.grupa, s.osnov);

    EXPECT_EQ(okno().forma_kontroler().tekuca_tabela(), s.tabela);
    const struct {
        const char *polje, *natpis;
        bool ukljuceno;
    } polja[] = {{"spinV", "lblV", s.v},
                 {"spinDN", "lblDN", s.dn},
                 // A safety accessory's PS is optional but open: it decides the scope.
                 {"spinPS", "lblPS", s.ps_ts || s.vrsta == OPREMA_SIGURNOSNI_PRIBOR},
                 {"spinTS", "lblTS", s.ps_ts}};
    for (const auto& p : polja) {
        EXPECT_EQ(polje(p.polje)->isEnabled(), p.ukljuceno) << p.polje;
        EXPECT_EQ(w<QLabel>(p.natpis)->isEnabled(), p.ukljuceno) << p.natpis;
    }
    EXPECT_EQ(w<QGroupBox>("grpFluid")->isEnabled(), s.fluid);
    for (const char* ime : POSEBNI)
        EXPECT_EQ(w<QCheckBox>(ime)->isEnabled(), s.posebni && std::string_view(ime) == s.posebni)
            << ime;
    // isVisibleTo answers for a window that is not on screen: it tells whether the widget would be
    // seen if the window were shown. isVisible would be false for both groups and prove nothing.
    EXPECT_EQ(w<QWidget>("wgtOsnovPribora")->isVisibleTo(&okno()), s.osnov_vidljiv);
    EXPECT_EQ(w<QWidget>("wgtSigPribor")->isVisibleTo(&okno()), s.sig_vidljiv);
    // Disabled even for the safety accessory, because the box that unlocks it is not ticked here.
    // KategorijaSigurnosnogPriboraSamoUzKvacicu covers the tick.
    EXPECT_FALSE(w<QComboBox>("cboSigPriborKat")->isEnabled());
    EXPECT_EQ(w<QLabel>("lblOpisOpreme")->text(), q(nadji_vrstu_opreme(s.vrsta)->opis));

    auto* ts = w<QLabel>("lblTS");
    // An empty optional compares unequal to 7, so the safety accessory takes the plain branch.
    // Only table 7 has the 350 °C rule that the warning sign announces.
    if (s.tabela == 7) {
        EXPECT_EQ(ts->text(), QStringLiteral("&TS — najveća dozvoljena temp.  [°C]  ⚠"));
        EXPECT_EQ(
            ts->toolTip(),
            QStringLiteral(
                "Iznad 350 °C kategorija II prelazi u III (Prilog II, napomena uz Tabelu 7)."));
    } else {
        EXPECT_EQ(ts->text(), QStringLiteral("&TS — najveća dozvoljena temp.  [°C]"));
        EXPECT_EQ(ts->toolTip(), QString());
    }
}

// The rows below use this for "no table". Its type is spelled out because a bare nullopt would
// read poorly among positional values.
constexpr std::optional<int> NEMA = std::nullopt;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Vrste, StanjeForme,
    ::testing::Values(
        Stanje{"PosudaGas1", OPREMA_POSUDA, true, 1, "V", 1, true, false, true, true, "chkNestabilniGas", false, false},
        Stanje{"PosudaGas2", OPREMA_POSUDA, true, 2, "V", 2, true, false, true, true, "chkPrenosniAparat", false, false},
        Stanje{"PosudaTecnost1", OPREMA_POSUDA, false, 1, "V", 3, true, false, true, true, nullptr, false, false},
        Stanje{"PosudaTecnost2", OPREMA_POSUDA, false, 2, "V", 4, true, false, true, true, "chkToplaVoda", false, false},
        Stanje{"CjevovodGas1", OPREMA_CJEVOVOD, true, 1, "V", 6, false, true, true, true, "chkNestabilniGas", false, false},
        Stanje{"CjevovodGas2", OPREMA_CJEVOVOD, true, 2, "V", 7, false, true, true, true, nullptr, false, false},
        Stanje{"CjevovodTecnost1", OPREMA_CJEVOVOD, false, 1, "V", 8, false, true, true, true, nullptr, false, false},
        Stanje{"CjevovodTecnost2", OPREMA_CJEVOVOD, false, 2, "V", 9, false, true, true, true, nullptr, false, false},
        Stanje{"ParniKotao", OPREMA_PARNI_KOTAO, false, 1, "V", 5, true, false, true, false, "chkEkspresLonac", false, false},
        Stanje{"SigurnosniPribor", OPREMA_SIGURNOSNI_PRIBOR, true, 1, "V", NEMA, false, false, false, false, nullptr, false, true},
        Stanje{"PriborPoVGas2", OPREMA_PRIBOR_POD_PRITISKOM, true, 2, "V", 2, true, false, true, true, "chkPrenosniAparat", true, false},
        Stanje{"PriborPoVGas1", OPREMA_PRIBOR_POD_PRITISKOM, true, 1, "V", 1, true, false, true, true, "chkNestabilniGas", true, false},
        Stanje{"PriborPoDNGas1", OPREMA_PRIBOR_POD_PRITISKOM, true, 1, "DN", 6, false, true, true, true, "chkNestabilniGas", true, false},
        Stanje{"PriborPoDNGas2", OPREMA_PRIBOR_POD_PRITISKOM, true, 2, "DN", 7, false, true, true, true, nullptr, true, false},
        Stanje{"PriborPoDNTecnost1", OPREMA_PRIBOR_POD_PRITISKOM, false, 1, "DN", 8, false, true, true, true, nullptr, true, false},
        Stanje{"PriborObaTecnost2", OPREMA_PRIBOR_POD_PRITISKOM, false, 2, "OBA", 4, true, true, true, true, "chkToplaVoda", true, false},
        Stanje{"PriborObaGas1", OPREMA_PRIBOR_POD_PRITISKOM, true, 1, "OBA", 1, true, true, true, true, "chkNestabilniGas", true, false}),
    [](const ::testing::TestParamInfo<Stanje>& i) { return std::string(i.param.ime); });
// clang-format on

TEST_F(Prozor, KategorijaSigurnosnogPriboraSamoUzKvacicu) {
    const struct {
        std::string_view vrsta;
        bool kvacica, ukljuceno;
    } slucajevi[] = {{OPREMA_SIGURNOSNI_PRIBOR, false, false},
                     {OPREMA_SIGURNOSNI_PRIBOR, true, true},
                     {OPREMA_POSUDA, true, false},
                     {OPREMA_PRIBOR_POD_PRITISKOM, true, false}};
    for (const auto& s : slucajevi) {
        postavi_vrstu(s.vrsta);
        w<QCheckBox>("chkSigPriborPrilagodi")->setChecked(s.kvacica);
        EXPECT_EQ(w<QComboBox>("cboSigPriborKat")->isEnabled(), s.ukljuceno)
            << s.vrsta << " " << s.kvacica;
    }
}

// The core's descriptions contain line breaks while the labels show one flowing paragraph. Each
// break must become a space; simply removing it would join two words.
TEST_F(Prozor, OpisiFazeIGrupeUJednomRedu) {
    for (bool gas : {true, false})
        for (int grupa : {1, 2}) {
            izaberi(OPREMA_POSUDA, gas, grupa);
            // replace() changes the string in place, so the expected texts are kept in local
            // copies.
            QString faza = q(nadji_fazu(gas ? FAZA_GAS : FAZA_TECNOST)->opis);
            QString opis_grupe = q(nadji_grupu(grupa)->opis);
            EXPECT_EQ(w<QLabel>("lblOpisFaze")->text(),
                      faza.replace(QLatin1Char('\n'), QLatin1Char(' ')));
            EXPECT_EQ(w<QLabel>("lblOpisGrupe")->text(),
                      opis_grupe.replace(QLatin1Char('\n'), QLatin1Char(' ')));
        }
    EXPECT_TRUE(
        w<QLabel>("lblOpisFaze")->text().startsWith(QStringLiteral("Tečnosti čiji pritisak pare")));
}

// ---------------------------------------------------------------------------
// Reading the form
// ---------------------------------------------------------------------------

TEST_F(Prozor, CitanjeBrojeva) {
    const struct {
        const char *ps, *v, *dn, *ts;
        double e_ps, e_v, e_dn, e_ts;
    } slucajevi[] = {
        {"1,5", "1.5", "100", "-10,25", 1.5, 1.5, 100, -10.25},
        {"", "", "", "", 0.0, 0.0, 0.0, 20.0},
        {" 2 ", ",5", "1.", "-", 2.0, 0.5, 1.0, 20.0},
        {",", ".", "-", "-.", 0.0, 0.0, 0.0, 20.0},
    };
    // A pressure accessory on both V and DN: every numeric field enabled.
    izaberi(OPREMA_PRIBOR_POD_PRITISKOM, true, 2, "OBA");
    for (const auto& s : slucajevi) {
        unesi(s.ps, s.v, s.dn, s.ts);
        const UlazniPodaci u = okno().forma_kontroler().procitaj_ulaz();
        EXPECT_DOUBLE_EQ(u.ps, s.e_ps) << s.ps;
        EXPECT_DOUBLE_EQ(u.v, s.e_v) << s.v;
        EXPECT_DOUBLE_EQ(u.dn, s.e_dn) << s.dn;
        // An enabled but empty TS still yields a value. The optional is empty only where the field
        // is disabled, as IskljucenoPoljeNeNosiVrijednost shows.
        ASSERT_TRUE(u.ts.has_value());
        EXPECT_DOUBLE_EQ(*u.ts, s.e_ts) << s.ts;
    }
}

// The first half reads the untouched form and so fixes the defaults: vessel, gas, group 2, basis
// V. The second half changes each of them and adds names with blanks and a tab around them, which
// have to disappear at both ends while the blank inside "Razdjelnik R-2" stays.
TEST_F(Prozor, CitanjeOsnovnihIzbora) {
    UlazniPodaci u = okno().forma_kontroler().procitaj_ulaz();
    EXPECT_EQ(u.vrsta_opreme, OPREMA_POSUDA);
    EXPECT_EQ(u.faza_fluida, FAZA_GAS);
    EXPECT_EQ(u.grupa_fluida, 2);
    EXPECT_EQ(u.osnov_pribora, "V");
    EXPECT_FALSE(u.sig_pribor_kat_opreme.has_value());

    izaberi(OPREMA_CJEVOVOD, false, 1, "DN");
    w<QLineEdit>("editNazivOpreme")->setText(QStringLiteral("  Razdjelnik R-2 \t"));
    w<QLineEdit>("editOznakaProjekta")->setText(QStringLiteral(" P-17 "));
    polje("spinV")->setText(QStringLiteral("5"));  // disabled for piping: not read
    u = okno().forma_kontroler().procitaj_ulaz();
    EXPECT_EQ(u.vrsta_opreme, OPREMA_CJEVOVOD);
    EXPECT_EQ(u.faza_fluida, FAZA_TECNOST);
    EXPECT_EQ(u.grupa_fluida, 1);
    EXPECT_EQ(u.osnov_pribora, "DN");
    EXPECT_EQ(u.naziv_opreme, "Razdjelnik R-2");
    EXPECT_EQ(u.oznaka_projekta, "P-17");
    EXPECT_FALSE(polje("spinV")->isEnabled());
    EXPECT_DOUBLE_EQ(u.v, 0.0);
}

// The reading keeps the basis "OBA", so the calculation can compare both results, whereas the form
// needs a single table to preview and takes the one by volume. The diagram is already drawn after
// the choice, with no calculation.
TEST_F(Prozor, PriborObaCitaSeKaoObaATabelaJeOnaPoV) {
    const struct {
        bool gas;
        int grupa;
        int tabela;
    } slucajevi[] = {{true, 1, 1}, {true, 2, 2}, {false, 1, 3}, {false, 2, 4}};
    for (const auto& s : slucajevi) {
        izaberi(OPREMA_PRIBOR_POD_PRITISKOM, s.gas, s.grupa, "OBA");
        EXPECT_EQ(okno().forma_kontroler().procitaj_ulaz().osnov_pribora, "OBA");
        EXPECT_EQ(okno().forma_kontroler().tekuca_tabela(), s.tabela);
        ASSERT_TRUE(platno().trenutna().has_value());
        EXPECT_EQ(platno().trenutna()->broj_tabele, s.tabela);
    }
}

TEST_F(Prozor, ProtektovanaKategorijaSamoZaSigurnosniPriborSaKvacicom) {
    // Index 2 is category III. The value and the tick are both set before the kinds change, so
    // that each of the other kinds is tried with a leftover choice that must not be read.
    w<QComboBox>("cboSigPriborKat")->setCurrentIndex(2);
    w<QCheckBox>("chkSigPriborPrilagodi")->setChecked(true);
    for (std::string_view vrsta :
         {OPREMA_POSUDA, OPREMA_CJEVOVOD, OPREMA_PARNI_KOTAO, OPREMA_PRIBOR_POD_PRITISKOM}) {
        postavi_vrstu(vrsta);
        EXPECT_FALSE(okno().forma_kontroler().procitaj_ulaz().sig_pribor_kat_opreme.has_value())
            << vrsta;
    }
    postavi_vrstu(OPREMA_SIGURNOSNI_PRIBOR);
    EXPECT_EQ(okno().forma_kontroler().procitaj_ulaz().sig_pribor_kat_opreme, KAT_III);
    // Without the tick the category is absent and not "III": the calculation must be able to tell
    // a default from a stated category.
    w<QCheckBox>("chkSigPriborPrilagodi")->setChecked(false);
    EXPECT_FALSE(okno().forma_kontroler().procitaj_ulaz().sig_pribor_kat_opreme.has_value());
}

// A value left in a field the form disabled reaches neither the result nor
// its documents.
TEST_F(Prozor, IskljucenoPoljeNeNosiVrijednost) {
    // The member pointer names the input that must be zero for this kind, so one loop can check V
    // for some kinds and DN for another. For the safety accessory TS is disabled too and has to be
    // absent, not the default 20 °C.
    const struct {
        std::string_view vrsta;
        double UlazniPodaci::*polje;
        bool ts_odsutan;
    } slucajevi[] = {
        {OPREMA_SIGURNOSNI_PRIBOR, &UlazniPodaci::v, true},
        {OPREMA_CJEVOVOD, &UlazniPodaci::v, false},
        {OPREMA_POSUDA, &UlazniPodaci::dn, false},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.vrsta);
        izaberi(s.vrsta, true, 2);
        // Every field gets a valid value, also the disabled one. If that value reached the result,
        // the report of a vessel would mention a DN of 50 that played no part.
        unesi("10", "100", "50", "20");
        okno().izracunaj();
        ASSERT_TRUE(okno().rezultat_kontroler().ulaz().has_value());
        EXPECT_EQ((*okno().rezultat_kontroler().ulaz()).*s.polje, 0.0);
        EXPECT_EQ(!okno().rezultat_kontroler().ulaz()->ts.has_value(), s.ts_odsutan);
    }
}

// Ticks and their effect are separate: the form keeps the tick when another table disables the
// box, and only the reading leaves it out. The same box is therefore tried on table 4, on table 2
// and on table 4 again.
TEST_F(Prozor, OznacenAliIskljucenPosebanSlucajNeBroji) {
    izaberi(OPREMA_POSUDA, false, 2);  // table 4
    auto* topla = w<QCheckBox>("chkToplaVoda");
    ASSERT_TRUE(topla->isEnabled());
    topla->setChecked(true);
    EXPECT_TRUE(okno().forma_kontroler().procitaj_ulaz().topla_voda);

    izaberi(OPREMA_POSUDA, true, 2);  // table 2
    EXPECT_TRUE(topla->isChecked());
    EXPECT_FALSE(topla->isEnabled());
    EXPECT_FALSE(okno().forma_kontroler().procitaj_ulaz().topla_voda);

    izaberi(OPREMA_POSUDA, false, 2);  // back to table 4
    EXPECT_TRUE(topla->isEnabled());
    EXPECT_TRUE(topla->isChecked());
    EXPECT_TRUE(okno().forma_kontroler().procitaj_ulaz().topla_voda);

    // All four ticked on table 2: only the portable-extinguisher case counts.
    izaberi(OPREMA_POSUDA, true, 2);
    for (const char* ime : POSEBNI) w<QCheckBox>(ime)->setChecked(true);
    const UlazniPodaci u = okno().forma_kontroler().procitaj_ulaz();
    EXPECT_FALSE(u.nestabilni_gas);
    EXPECT_TRUE(u.prenosni_aparat);
    EXPECT_FALSE(u.ekspres_lonac);
    EXPECT_FALSE(u.topla_voda);
}

// The reading asks about gas, group 1, DN and both; whatever is not confirmed falls to liquid,
// group 2 and V. This differs from the form's starting position, which has gas selected, so the
// fallback is visible.
TEST_F(Prozor, BezOznacenogDugmetaUSkupuCitaSeTecnostGrupa2OsnovV) {
    izaberi(OPREMA_PRIBOR_POD_PRITISKOM, true, 1, "DN");
    for (const char* ime : {"rbGas", "rbGrupa1", "rbOsnovDN"}) {
        auto* rb = w<QRadioButton>(ime);
        // A checked button in an exclusive group cannot be released by setChecked(false), so
        // exclusivity is lifted for a moment and put back afterwards.
        rb->setAutoExclusive(false);
        rb->setChecked(false);
        rb->setAutoExclusive(true);
    }
    for (const char* ime :
         {"rbGas", "rbTecnost", "rbGrupa1", "rbGrupa2", "rbOsnovV", "rbOsnovDN", "rbOsnovOba"})
        ASSERT_FALSE(w<QRadioButton>(ime)->isChecked()) << ime;
    const UlazniPodaci u = okno().forma_kontroler().procitaj_ulaz();
    EXPECT_EQ(u.faza_fluida, FAZA_TECNOST);
    EXPECT_EQ(u.grupa_fluida, 2);
    EXPECT_EQ(u.osnov_pribora, "V");
    EXPECT_EQ(okno().forma_kontroler().tekuca_tabela(), 4);
}

// ---------------------------------------------------------------------------
// Validation through the calculate command
// ---------------------------------------------------------------------------

struct Provjera {
    const char* ime;
    std::string_view vrsta;
    std::string_view osnov;
    const char *ps, *v, *dn, *ts;
    // In the order of the box: TS first, then PS, V and DN.
    std::vector<const char*> poruke;  // empty: the calculation goes ahead
    // Follows the order of the fields, not of the messages. With errors in both PS and TS the TS
    // message leads the box, yet PS gets the focus; with DN and TS it is DN. Null in the rows that
    // pass.
    const char* fokus;                // first marked field
};
void PrintTo(const Provjera& p, std::ostream* os) { *os << p.ime; }

// Field named by a message.
const char* polje_poruke(const QString& poruka) {
    if (poruka.startsWith(QStringLiteral("TS —"))) return "spinTS";
    if (poruka.startsWith(QStringLiteral("PS —"))) return "spinPS";
    if (poruka.startsWith(QStringLiteral("V —"))) return "spinV";
    if (poruka.startsWith(QStringLiteral("DN —"))) return "spinDN";
    return "";
}

class ProvjeraUlaza : public Prozor, public ::testing::WithParamInterface<Provjera> {
protected:
    // An assertion failing in the base SetUp returns from that function only, so the failure is
    // checked before the window is used. The window must be shown and active, because the test
    // reads the application's focus widget.
    void SetUp() override {
        Prozor::SetUp();
        if (HasFatalFailure()) return;
        okno().show();
        okno().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&okno()));
    }
};

// Whatever fails, three things have to agree: one box with every message, a mark on exactly the
// fields named in it, and the focus on the first of them. Passing rows must leave no box and no
// marks. A PS of 0,3 bar passes here, since being outside the directive is a result and not an
// input error.
TEST_P(ProvjeraUlaza, PorukeOznakeIFokus) {
    const Provjera& p = GetParam();
    izaberi(p.vrsta, true, 2, p.osnov);
    unesi(p.ps, p.v, p.dn, p.ts);
    polje("spinTS")->setFocus();  // away from the field the focus must reach
    okno().izracunaj();

    const auto box = upozorenja();
    if (p.poruke.empty()) {
        EXPECT_TRUE(box.empty()) << (box.empty() ? "" : box.front().tekst.toStdString());
        EXPECT_TRUE(okno().rezultat_kontroler().rezultat().has_value());
        for (const char* ime : POLJA) EXPECT_FALSE(oznaceno(ime)) << ime;
        return;
    }
    ASSERT_EQ(box.size(), 1u);
    EXPECT_EQ(box[0].roditelj, &okno());
    EXPECT_EQ(box[0].naslov, QStringLiteral("Provjerite ulazne podatke"));
    QStringList poruke;
    for (const char* m : p.poruke) poruke << QString::fromUtf8(m);
    EXPECT_EQ(box[0].tekst,
              QStringLiteral("Proračun nije moguć:\n\n• ") + poruke.join(QStringLiteral("\n• ")));
    // A refused input must not leave half a calculation: neither the inputs nor the result are
    // stored.
    EXPECT_FALSE(okno().rezultat_kontroler().rezultat().has_value());
    EXPECT_FALSE(okno().rezultat_kontroler().ulaz().has_value());

    for (const char* ime : POLJA) {
        // A field may be named by none or by one of the messages, so the expectation starts as
        // false and any match turns it on.
        bool ocekivano = false;
        for (const QString& m : poruke)
            ocekivano = ocekivano || std::string_view(polje_poruke(m)) == ime;
        EXPECT_EQ(oznaceno(ime), ocekivano) << ime;
    }
    QLineEdit* fokus = polje(p.fokus);
    EXPECT_EQ(QApplication::focusWidget(), fokus);
    // The whole text is selected so that the next key replaces the bad value. For an empty field
    // both sides are empty and the comparison still holds.
    EXPECT_EQ(fokus->selectedText(), fokus->text());
}

// An empty message list under a name that reads as the outcome in the rows.
#define OK \
    std::vector<const char*> {}
// Messages used in more than one row, or long enough to hide the row's numbers, are named once.
// The limits in the last one are inclusive: -273,15 and 2000 both pass, -273,16 and 2000,01 do
// not.
const char* const PS_PRAZNO = "PS — najveći dozvoljeni pritisak — vrijednost nije unesena.";
const char* const V_PRAZNO = "V — zapremina — vrijednost nije unesena.";
const char* const DN_PRAZNO = "DN — nazivni prečnik — vrijednost nije unesena.";
const char* const TS_NIJE_BROJ = "TS — unesena vrijednost nije broj.";
const char* const TS_OPSEG = "TS — temperatura mora biti između −273,15 °C i 2000 °C.";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Polja, ProvjeraUlaza,
    ::testing::Values(
        Provjera{"PsNula", OPREMA_POSUDA, "V", "0", "5", "", "20",
                 {"PS — najveći dozvoljeni pritisak — mora biti veće od 0."}, "spinPS"},
        Provjera{"PsIspodPolaBaraProlazi", OPREMA_POSUDA, "V", "0,3", "5", "", "20", OK, nullptr},
        Provjera{"PsNaGraniciProlazi", OPREMA_POSUDA, "V", "100000", "5", "", "20", OK, nullptr},
        Provjera{"PsIznadGranice", OPREMA_POSUDA, "V", "100000,5", "5", "", "20",
                 {"PS — najveći dozvoljeni pritisak — vrijednost 100000,5 je izvan realnog opsega (najviše 100000 bar)."},
                 "spinPS"},
        Provjera{"PsNijeBroj", OPREMA_POSUDA, "V", ",", "5", "", "20",
                 {"PS — najveći dozvoljeni pritisak — unesena vrijednost nije broj."}, "spinPS"},
        Provjera{"VPrazno", OPREMA_POSUDA, "V", "5", "", "", "20", {V_PRAZNO}, "spinV"},
        Provjera{"VNijeBroj", OPREMA_POSUDA, "V", "5", ".", "", "20",
                 {"V — zapremina — unesena vrijednost nije broj."}, "spinV"},
        Provjera{"VNaGraniciProlazi", OPREMA_POSUDA, "V", "5", "10000000", "", "20", OK, nullptr},
        Provjera{"VIznadGranice", OPREMA_POSUDA, "V", "5", "10000000,01", "", "20",
                 {"V — zapremina — vrijednost 10000000,01 je izvan realnog opsega (najviše 10000000 l)."}, "spinV"},
        Provjera{"PosudaDNSeNeGleda", OPREMA_POSUDA, "V", "5", "5", ".", "20", OK, nullptr},
        Provjera{"CjevovodDNRazlomakProlazi", OPREMA_CJEVOVOD, "V", "10", "", "50,5", "20", OK, nullptr},
        Provjera{"CjevovodVSeNeGleda", OPREMA_CJEVOVOD, "V", "10", ".", "50", "20", OK, nullptr},
        Provjera{"CjevovodDNPrazno", OPREMA_CJEVOVOD, "V", "10", "5", "", "20", {DN_PRAZNO}, "spinDN"},
        Provjera{"CjevovodDNIznadGranice", OPREMA_CJEVOVOD, "V", "10", "", "100000,1", "20",
                 {"DN — nazivni prečnik — vrijednost 100000,1 je izvan realnog opsega (najviše 100000 )."},
                 "spinDN"},
        Provjera{"PriborPoDNTraziDN", OPREMA_PRIBOR_POD_PRITISKOM, "DN", "10", "5", "0", "20",
                 {"DN — nazivni prečnik — mora biti veće od 0."}, "spinDN"},
        Provjera{"TsApsolutnaNulaProlazi", OPREMA_POSUDA, "V", "5", "5", "", "-273,15", OK, nullptr},
        Provjera{"Ts2000Prolazi", OPREMA_POSUDA, "V", "5", "5", "", "2000", OK, nullptr},
        Provjera{"TsPraznoProlazi", OPREMA_POSUDA, "V", "5", "5", "", "", OK, nullptr},
        Provjera{"TsIspodApsolutneNule", OPREMA_POSUDA, "V", "5", "5", "", "-273,16", {TS_OPSEG}, "spinTS"},
        Provjera{"TsIznad2000", OPREMA_POSUDA, "V", "5", "5", "", "2000,01", {TS_OPSEG}, "spinTS"},
        Provjera{"TsSamoMinus", OPREMA_POSUDA, "V", "5", "5", "", "-", {TS_NIJE_BROJ}, "spinTS"},
        Provjera{"TsPrviUPorukamaPsPrviUFokusu", OPREMA_POSUDA, "V", "", "5", "", "-",
                 {TS_NIJE_BROJ, PS_PRAZNO}, "spinPS"},
        Provjera{"PriborObaSvePrazno", OPREMA_PRIBOR_POD_PRITISKOM, "OBA", "", "", "", "20",
                 {PS_PRAZNO, V_PRAZNO, DN_PRAZNO}, "spinPS"},
        Provjera{"PriborObaCetiriGreske", OPREMA_PRIBOR_POD_PRITISKOM, "OBA", "0", "", ".", "3000",
                 {TS_OPSEG, "PS — najveći dozvoljeni pritisak — mora biti veće od 0.", V_PRAZNO,
                  "DN — nazivni prečnik — unesena vrijednost nije broj."},
                 "spinPS"},
        Provjera{"PriborObaFokusNaDN", OPREMA_PRIBOR_POD_PRITISKOM, "OBA", "1", "1", "", "-", {TS_NIJE_BROJ, DN_PRAZNO},
                 "spinDN"},
        Provjera{"SigurnosniPriborBezProvjere", OPREMA_SIGURNOSNI_PRIBOR, "V", "", ".", "", "-", OK, nullptr}),
    [](const ::testing::TestParamInfo<Provjera>& i) { return std::string(i.param.ime); });
// clang-format on

// Text put in by the program passes no validator; it is read as the number
// reader reads it.
// Text set past the validators is judged as the batch classifier judges a
// cell: a form no user could type is not a number.
TEST_F(Prozor, TekstMimoValidatoraNijeBroj) {
    // The same rules as in typing are applied again to the finished text. A minus in PS makes it
    // no number at all, and is not reported as a value below zero. A fifth decimal gets its own
    // message, while four decimals pass.
    const struct {
        const char *ps, *ts;
        const char* poruka;  // nullptr: passes
    } slucajevi[] = {
        {"-5", "20", "PS — najveći dozvoljeni pritisak — unesena vrijednost nije broj."},
        {"5", "20,12345", "TS — unesena vrijednost ima više od 4 decimale."},
        {"5", "-20,1234", nullptr},
    };
    izaberi(OPREMA_POSUDA, true, 2);
    for (const auto& s : slucajevi) {
        // The counts below are for one row, so the warnings of the previous row are removed.
        dijalozi_.pozivi.clear();
        unesi(s.ps, "5", "", s.ts);
        okno().izracunaj();
        const auto box = upozorenja();
        if (!s.poruka) {
            EXPECT_TRUE(box.empty()) << s.ps << " " << s.ts << ": "
                                     << (box.empty() ? "" : box.front().tekst.toStdString());
        } else {
            ASSERT_EQ(box.size(), 1u) << s.ps;
            EXPECT_EQ(box[0].tekst,
                      QStringLiteral("Proračun nije moguć:\n\n• ") + QString::fromUtf8(s.poruka));
        }
    }
}

// Name and label take at most 200 characters (not bytes): a longer one is a
// message and a marked field, never a cut text.
TEST_F(Prozor, NazivIOznakaNajvise200Znakova) {
    // The allowed name uses č, which takes two bytes in UTF-8: 200 characters are 400 bytes. A
    // limit counted in bytes would refuse it. The long one has 201 plain letters, just one too
    // many.
    const QString dozvoljeno(200, QChar(u'č')), predugo(201, QChar(u'a'));
    const struct {
        QString naziv, oznaka;
        std::vector<std::string> poruke;
    } slucajevi[] = {
        {dozvoljeno, dozvoljeno, {}},
        {predugo,
         QString(),
         {*provjeri_duzinu_naziva(NAZIV_OPREME_U_PORUCI, predugo.toStdString())}},
        {QString(),
         predugo + predugo,
         {*provjeri_duzinu_naziva(OZNAKA_PROJEKTA_U_PORUCI, (predugo + predugo).toStdString())}},
    };
    izaberi(OPREMA_POSUDA, true, 2);
    unesi("10", "100", "", "20");
    auto* naziv = w<QLineEdit>("editNazivOpreme");
    auto* oznaka = w<QLineEdit>("editOznakaProjekta");
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.poruke.empty() ? "dozvoljeno" : c.poruke.front());
        dijalozi_.pozivi.clear();
        naziv->setText(c.naziv);
        oznaka->setText(c.oznaka);
        okno().izracunaj();
        // The field must keep the full text after the attempt, whether it was accepted or refused.
        EXPECT_EQ(naziv->text(), c.naziv);
        const auto box = upozorenja();
        if (c.poruke.empty()) {
            EXPECT_TRUE(box.empty());
            EXPECT_EQ(okno().forma_kontroler().procitaj_ulaz().naziv_opreme, c.naziv.toStdString());
            continue;
        }
        ASSERT_EQ(box.size(), 1u);
        EXPECT_TRUE(box[0].tekst.endsWith(q(c.poruke.front())));
        // Only one of the two is too long in each failing case, so the length of the name decides
        // which field has to carry the mark.
        QLineEdit* oznacen = c.naziv.size() > 200 ? naziv : oznaka;
        EXPECT_TRUE(oznacen->property("nevalidno").toBool());
        // Focus can rest only on a visible widget, so the two sides are compared with each other.
        // That holds for a hidden window as well as for one on screen.
        EXPECT_EQ(QApplication::focusWidget() == oznacen, oznacen->isVisible());
        oznacen->setText(QStringLiteral("x"));  // typing clears the mark
        EXPECT_FALSE(oznacen->property("nevalidno").toBool());
    }
}

// Every numeric field carries a mark after this failed validation.
class OznakeSeBrisu : public Prozor, public ::testing::WithParamInterface<const char*> {};

// Basis "OBA" opens all four fields, and three empty ones plus a lone minus make all four fail.
// One key in any of them then clears every mark, not only its own, because the marks describe an
// attempt that no longer matches the form.
TEST_P(OznakeSeBrisu, JedanZnakUBiloKomPoljuBriseSveOznake) {
    izaberi(OPREMA_PRIBOR_POD_PRITISKOM, true, 2, "OBA");
    unesi("", "", "", "-");
    okno().izracunaj();
    for (const char* ime : POLJA) ASSERT_TRUE(oznaceno(ime)) << ime;
    QTest::keyClicks(polje(GetParam()), QStringLiteral("1"));
    for (const char* ime : POLJA) {
        EXPECT_FALSE(oznaceno(ime)) << ime;
        // The property stays in place with the value false. Clearing sets it and does not remove
        // it, unlike on a form that was never validated.
        EXPECT_TRUE(polje(ime)->property("nevalidno").isValid()) << ime;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Polja, OznakeSeBrisu, ::testing::ValuesIn(POLJA),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });
// clang-format on

TEST_F(Prozor, IzmjenaIzProgramaTakodjeBriseOznake) {
    unesi("", "", "", "20");
    okno().izracunaj();
    ASSERT_TRUE(oznaceno("spinPS"));
    ASSERT_TRUE(oznaceno("spinV"));
    polje("spinDN")->setText(QStringLiteral("7"));
    EXPECT_FALSE(oznaceno("spinPS"));
    EXPECT_FALSE(oznaceno("spinV"));
}

// A refused input leaves the last good calculation alone: stored inputs, category, panel, tab and
// the point on the diagram.
TEST_F(Prozor, NeuspjelaProvjeraZadrzavaPrethodniProracun) {
    izracunaj_posudu();
    // Copies and not references, since they have to hold the old values after the second attempt.
    const UlazniPodaci prije = *okno().rezultat_kontroler().ulaz();
    const Kategorija kat = okno().rezultat_kontroler().rezultat()->kategorija;
    const QString info = w<QLabel>("lblTabelaInfo")->text();
    const auto crtez = platno().trenutna();
    ASSERT_TRUE(crtez.has_value());

    // A successful calculation switches to the first tab, so starting from another one shows that
    // the refused attempt did not get that far.
    w<QTabWidget>("tabPrikaz")->setCurrentIndex(1);
    unesi("", "7", "", "20");
    okno().izracunaj();
    ASSERT_EQ(upozorenja().size(), 1u);
    ASSERT_TRUE(okno().rezultat_kontroler().ulaz().has_value());
    ASSERT_TRUE(okno().rezultat_kontroler().rezultat().has_value());
    EXPECT_DOUBLE_EQ(okno().rezultat_kontroler().ulaz()->ps, prije.ps);
    EXPECT_DOUBLE_EQ(okno().rezultat_kontroler().ulaz()->v, prije.v);
    EXPECT_EQ(okno().rezultat_kontroler().rezultat()->kategorija, kat);
    EXPECT_EQ(znacka(), QStringLiteral("II"));
    EXPECT_EQ(w<QLabel>("lblTabelaInfo")->text(), info);
    EXPECT_EQ(w<QTabWidget>("tabPrikaz")->currentIndex(), 1);
    ASSERT_TRUE(platno().trenutna().has_value());
    EXPECT_EQ(platno().trenutna()->ps, crtez->ps);
    EXPECT_EQ(platno().trenutna()->dim, crtez->dim);
}

// ---------------------------------------------------------------------------
// Successful calculation
// ---------------------------------------------------------------------------

struct Proracun {
    const char* ime;
    std::string_view vrsta;
    bool gas;
    int grupa;
    const char *ps, *v, *dn;
    Kategorija kategorija;
    const char* znacka;
    const char* u_statusu;
    std::optional<int> tabela;
    // V for tables by volume and DN for tables by nominal size. The piping row fills in both, V 4
    // and DN 150, so taking the wrong one would show. Unused when there is no table.
    double dim;  // second coordinate of the working point
};
void PrintTo(const Proracun& p, std::ostream* os) { *os << p.ime; }

class UspjesanProracun : public Prozor, public ::testing::WithParamInterface<Proracun> {};

// Compares three places with one another: the kept inputs with what the form read, the panel with
// the core's texts and colours for the category, and the diagram with both. The panel's texts are
// produced by the same functions here, so this checks that the right ones are applied, not their
// wording.
TEST_P(UspjesanProracun, RezultatPanelDijagramIStatus) {
    const Proracun& p = GetParam();
    izaberi(p.vrsta, p.gas, p.grupa);
    unesi(p.ps, p.v, p.dn, "20");
    // The blanks around the name must be gone in the stored inputs.
    w<QLineEdit>("editNazivOpreme")->setText(QStringLiteral(" Posuda A "));
    // Another tab is opened first, so the return to the first one can be seen.
    w<QTabWidget>("tabPrikaz")->setCurrentIndex(2);
    // Taken before the calculation, as an independent copy of the inputs to compare with what was
    // kept.
    const UlazniPodaci procitano = okno().forma_kontroler().procitaj_ulaz();
    okno().izracunaj();

    ASSERT_TRUE(upozorenja().empty()) << upozorenja().front().tekst.toStdString();
    ASSERT_TRUE(okno().rezultat_kontroler().ulaz().has_value());
    ASSERT_TRUE(okno().rezultat_kontroler().rezultat().has_value());
    const Rezultat& r = *okno().rezultat_kontroler().rezultat();
    EXPECT_EQ(okno().rezultat_kontroler().ulaz()->vrsta_opreme, procitano.vrsta_opreme);
    EXPECT_DOUBLE_EQ(okno().rezultat_kontroler().ulaz()->ps, procitano.ps);
    EXPECT_DOUBLE_EQ(okno().rezultat_kontroler().ulaz()->v, procitano.v);
    EXPECT_DOUBLE_EQ(okno().rezultat_kontroler().ulaz()->dn, procitano.dn);
    EXPECT_EQ(okno().rezultat_kontroler().ulaz()->naziv_opreme, "Posuda A");
    EXPECT_EQ(r.kategorija, p.kategorija);
    EXPECT_EQ(r.broj_tabele, p.tabela);

    EXPECT_EQ(znacka(), QString::fromUtf8(p.znacka));
    EXPECT_EQ(w<QLabel>("lblZnackaKategorije")->styleSheet(),
              dokumenti::stil_znacke(q(boja_kategorije(p.kategorija)), znacka()));
    EXPECT_EQ(w<QFrame>("frameRezultat")->styleSheet(),
              dokumenti::stil_okvira(q(boja_kategorije(p.kategorija))));
    EXPECT_EQ(w<QLabel>("lblKategorijaNaziv")->text(), q(opis_kategorije(p.kategorija).naziv));
    EXPECT_EQ(w<QLabel>("lblKategorijaOpis")->text(), q(kratki_opis_kategorije(p.kategorija)));
    EXPECT_EQ(w<QLabel>("lblKategorijaOpis")->toolTip(), q(opis_kategorije(p.kategorija).opis));
    EXPECT_EQ(w<QLabel>("lblTabelaInfo")->text(), dokumenti::linija_tabele(r));
    const auto moduli = dokumenti::linija_modula(r);
    EXPECT_EQ(w<QLabel>("lblModuliKratko")->text(), moduli.tekst);
    EXPECT_EQ(w<QLabel>("lblModuliKratko")->toolTip(), moduli.opis);
    EXPECT_EQ(w<QTabWidget>("tabPrikaz")->currentIndex(), 0);

    // The fixed parts are matched literally; the category text is escaped so that none of its
    // characters act as a pattern. Only the time is captured, since it is the one part not known
    // beforehand.
    const QRegularExpression uzorak(
        QStringLiteral("^Proračun završen  ·  ") +
        QRegularExpression::escape(QString::fromUtf8(p.u_statusu)) +
        QStringLiteral("  ·  (\\d{2}\\.\\d{2}\\.\\d{4}  \\d{2}:\\d{2}:\\d{2})$"));
    const auto m = uzorak.match(status());
    ASSERT_TRUE(m.hasMatch()) << status().toStdString();
    const QDateTime kada =
        QDateTime::fromString(m.captured(1), QStringLiteral("dd.MM.yyyy  HH:mm:ss"));
    ASSERT_TRUE(kada.isValid());
    // Two minutes leave room for a slow machine and still catch a time in the wrong format or
    // zone.
    EXPECT_LE(std::abs(kada.secsTo(QDateTime::currentDateTime())), 120);

    // With a table the diagram must show the working point: 30 bar at DN 150 for the piping row.
    // The safety accessory has none, and the canvas explains that in words.
    if (p.tabela) {
        EXPECT_EQ(tabela_u_combu(), p.tabela);
        ASSERT_TRUE(platno().trenutna().has_value());
        const auto& c = *platno().trenutna();
        EXPECT_EQ(c.broj_tabele, *p.tabela);
        EXPECT_EQ(c.ps, procitano.ps);
        EXPECT_EQ(c.dim, p.dim);
        EXPECT_EQ(c.kategorija, p.kategorija);
    } else {
        EXPECT_FALSE(platno().trenutna().has_value());
        EXPECT_EQ(poruka_platna(),
                  QStringLiteral("Sigurnosni pribor — kategorija se određuje direktno\n"
                                 "prema članu 4(1)(d), bez dijagrama."));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, UspjesanProracun,
    ::testing::Values(
        Proracun{"PosudaKategorijaII", OPREMA_POSUDA, true, 2, "10", "100", "", KAT_II, "II", "Kategorija II", 2, 100},
        Proracun{"CjevovodTackaPoDN", OPREMA_CJEVOVOD, true, 2, "30", "4", "150", KAT_II, "II", "Kategorija II", 7, 150},
        Proracun{"PosudaDIP", OPREMA_POSUDA, true, 2, "1", "10", "", KAT_SEP, "DIP", "DIP / SEP", 2, 10},
        Proracun{"SigurnosniPribor", OPREMA_SIGURNOSNI_PRIBOR, true, 2, "", "", "", KAT_IV, "IV", "Kategorija IV",
                 NEMA, 0}),
    [](const ::testing::TestParamInfo<Proracun>& i) { return std::string(i.param.ime); });
// clang-format on

// Outside the directive, or with modules an exception replaced, the panel
// says so instead of showing the category's usual face.
TEST_F(Prozor, LiceRezultataVanOpsegaIIzuzetka) {
    // Each case puts a different sentence in place of the usual description. Under 0,5 bar the
    // badge shows a dash in grey and no table is named; hot water and the pressure cooker keep
    // their category and colour, but the text points to other modules.
    const struct {
        const char* ime;
        std::string_view vrsta;
        bool gas;
        const char *ps, *v;
        const char* posebni;  // ticked special case, if any
        const char *znacka, *boja, *naziv, *opis, *tabela, *status;
    } slucajevi[] = {
        {"out of scope", OPREMA_POSUDA, true, "0,3", "100", nullptr, "—", "#8a8a8a",
         "Izvan područja primjene PED-a",
         "PS ≤ 0,5 bar — Direktiva 2014/68/EU se ne primjenjuje (član 1(1)).", "",
         "Izvan područja primjene PED-a"},
        {"hot water", OPREMA_POSUDA, false, "20", "1000", "chkToplaVoda", "I", "#2f9e5e",
         "Kategorija I",
         "Sklop za toplu vodu (član 4(2)) — modul B (projektni tip) ili modul H, uz "
         "prijavljeno tijelo.",
         "Tabela 4 · Član 4(1)(a)(ii), druga alineja", "Kategorija I"},
        {"pressure cooker", OPREMA_PARNI_KOTAO, true, "10", "10", "chkEkspresLonac", "II",
         "#c9a227", "Kategorija II",
         "Ekspres lonac (napomena uz Tabelu 5) — projektovanje po jednom od modula kategorije III.",
         "Tabela 5 · Član 4(1)(b)", "Kategorija II"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        // The reset removes the tick of the previous case, which would otherwise stay on under a
        // disabled box.
        okno().resetuj();
        izaberi(s.vrsta, s.gas, 2);
        unesi(s.ps, s.v, "", "20");
        if (s.posebni) w<QCheckBox>(s.posebni)->setChecked(true);
        okno().izracunaj();
        ASSERT_TRUE(okno().rezultat_kontroler().rezultat().has_value());
        EXPECT_EQ(znacka(), QString::fromUtf8(s.znacka));
        // The badge's style begins with its background colour, so the beginning is enough to
        // identify it.
        EXPECT_TRUE(w<QLabel>("lblZnackaKategorije")
                        ->styleSheet()
                        .startsWith(QStringLiteral("background-color:") + QLatin1String(s.boja)));
        EXPECT_TRUE(w<QFrame>("frameRezultat")->styleSheet().contains(QLatin1String(s.boja)));
        EXPECT_EQ(w<QLabel>("lblKategorijaNaziv")->text(), QString::fromUtf8(s.naziv));
        EXPECT_EQ(w<QLabel>("lblKategorijaOpis")->text(), QString::fromUtf8(s.opis));
        EXPECT_EQ(w<QLabel>("lblTabelaInfo")->text(), QString::fromUtf8(s.tabela));
        EXPECT_TRUE(status().contains(QString::fromUtf8(s.status))) << status().toStdString();
    }
    // The reasoning document names it the same way, in the red box too.
    okno().resetuj();
    unesi("0,3", "100", "", "20");
    okno().izracunaj();
    const QString obrazlozenje = w<QTextEdit>("txtObrazlozenje")->toPlainText();
    // The plain text of a document table separates its cells by a tab or by a line break, so both
    // forms are accepted.
    EXPECT_TRUE(
        obrazlozenje.contains(QStringLiteral("Kategorija\tIzvan područja primjene PED-a")) ||
        obrazlozenje.contains(QStringLiteral("Kategorija\nIzvan područja primjene PED-a")))
        << obrazlozenje.toStdString();
    EXPECT_TRUE(obrazlozenje.contains(QStringLiteral("(član 1(1))")));
    // The abbreviation and the article of the lowest category must be absent: equipment outside
    // the directive is not the same as equipment in that category.
    EXPECT_FALSE(obrazlozenje.contains(QStringLiteral("DIP")));
    EXPECT_FALSE(obrazlozenje.contains(QStringLiteral("1(2)(a)")));
}

// Any change of input after a calculation marks the result on show as
// outdated until the next calculation; the report asks before describing it.
TEST_F(Prozor, PromjenaUlazaOznacavaRezultatKaoZastario) {
    const QString LINIJA =
        QStringLiteral("Rezultat ne odgovara unesenim podacima — pritisnite Izračunaj.");
    // Each entry is one way to alter the input, by keys, by program, through a list, a button or a
    // box, and every one has to have the same effect. The name and the label are included although
    // they do not affect the category, because the report prints them.
    const std::vector<std::pair<const char*, std::function<void()>>> promjene = {
        {"PS typed", [this] { QTest::keyClicks(polje("spinPS"), QStringLiteral("5")); }},
        {"TS set", [this] { polje("spinTS")->setText(QStringLiteral("30")); }},
        {"kind", [this] { postavi_vrstu(OPREMA_CJEVOVOD); }},
        {"group", [this] { w<QRadioButton>("rbGrupa1")->setChecked(true); }},
        {"special case", [this] { w<QCheckBox>("chkPrenosniAparat")->setChecked(true); }},
        {"equipment name",
         [this] { w<QLineEdit>("editNazivOpreme")->setText(QStringLiteral("R")); }},
        {"project label",
         [this] { w<QLineEdit>("editOznakaProjekta")->setText(QStringLiteral("P")); }},
    };
    for (const auto& [ime, promijeni] : promjene) {
        SCOPED_TRACE(ime);
        okno().resetuj();
        izracunaj_posudu();
        // The style of a current result, kept for comparison after the change.
        const QString stil = w<QLabel>("lblZnackaKategorije")->styleSheet();
        // Looking at another table changes no input.
        w<QComboBox>("cboTabela")->setCurrentIndex(5);
        ASSERT_FALSE(okno().rezultat_kontroler().zastarjelo());
        promijeni();
        EXPECT_TRUE(okno().rezultat_kontroler().zastarjelo());
        // The category stays readable after the change; only its colour turns grey and the
        // description gives way to the notice.
        EXPECT_EQ(znacka(), QStringLiteral("II"));
        EXPECT_NE(w<QLabel>("lblZnackaKategorije")->styleSheet(), stil);
        EXPECT_TRUE(
            w<QLabel>("lblZnackaKategorije")->styleSheet().contains(QStringLiteral("#b4b4b4")));
        EXPECT_EQ(w<QLabel>("lblKategorijaOpis")->text(), LINIJA);
        ASSERT_TRUE(
            okno().rezultat_kontroler().rezultat().has_value());  // still kept for the report

        // The report asks; No stops before the file dialog.
        dijalozi_.pozivi.clear();
        // With No as the answer the question is the only dialog recorded, which proves the report
        // stopped there.
        dijalozi_.odgovor = QMessageBox::No;
        okno().napravi_izvjestaj();
        ASSERT_EQ(dijalozi_.vrste(), (std::vector<std::string>{"pitanje"}));
        EXPECT_EQ(dijalozi_.pozivi[0].naslov, QStringLiteral("Rezultat nije ažuran"));
        EXPECT_TRUE(dijalozi_.pozivi[0].tekst.endsWith(
            QStringLiteral("Da li želite izvještaj posljednjeg proračuna?")));
        // Yes goes on to the file dialog (cancelled here).
        dijalozi_.pozivi.clear();
        dijalozi_.odgovor = QMessageBox::Yes;
        okno().napravi_izvjestaj();
        EXPECT_EQ(dijalozi_.vrste(), (std::vector<std::string>{"pitanje", "sacuvaj_kao"}));

        // A new calculation shows a current result again.
        okno().resetuj();
        // The reset comes first because izracunaj_posudu does not restore the names or the
        // special-case box that an entry may have changed.
        izracunaj_posudu();
        EXPECT_FALSE(okno().rezultat_kontroler().zastarjelo());
        EXPECT_NE(w<QLabel>("lblKategorijaOpis")->text(), LINIJA);
    }
    // A reset shows the empty state, not an outdated one; a current result
    // goes to the report without a question.
    okno().resetuj();
    EXPECT_FALSE(okno().rezultat_kontroler().zastarjelo());
    EXPECT_EQ(w<QLabel>("lblKategorijaOpis")->text(),
              QStringLiteral("Unesite ulazne podatke i pritisnite Izračunaj."));
    // A fresh calculation sends the report straight to the file dialog. The missing question is as
    // important as its presence above: asked every time, it would soon be confirmed unread.
    izracunaj_posudu();
    dijalozi_.pozivi.clear();
    okno().napravi_izvjestaj();
    EXPECT_EQ(dijalozi_.vrste(), (std::vector<std::string>{"sacuvaj_kao"}));
}

// Category II is the gold one, where white text would be hard to read, so the badge has dark text.
// The full style strings are compared, since the border on the left of the panel must have the
// same gold as the badge.
TEST_F(Prozor, KategorijaIITamanTekstNaZlatnoj) {
    izracunaj_posudu();
    EXPECT_EQ(
        w<QLabel>("lblZnackaKategorije")->styleSheet(),
        QStringLiteral("background-color:#c9a227; color:#1b1b1b; border-radius:8px;font-size:26pt; "
                       "font-weight:700;"));
    EXPECT_EQ(w<QFrame>("frameRezultat")->styleSheet(),
              QStringLiteral("QFrame#frameRezultat { background-color:#ffffff; border:1px solid "
                             "#e5e5e5;border-left:4px solid #c9a227; border-radius:8px; }"));
    EXPECT_EQ(w<QLabel>("lblTabelaInfo")->text(),
              QStringLiteral("Tabela 2 · ") + q(clan_tabele(2)));
    for (const char* ime : POLJA) EXPECT_FALSE(polje(ime)->property("nevalidno").toBool()) << ime;
}

TEST_F(Prozor, EnterUBiloKojemPoljuRacuna) {
    for (const char* ime : POLJA) {
        // Without the reset, the result from the previous field would satisfy the check even if
        // Enter did nothing in this one.
        okno().resetuj();
        // A disabled field receives no keys, so all four must be open for Enter to be tried in
        // each.
        izaberi(OPREMA_PRIBOR_POD_PRITISKOM, true, 2, "OBA");  // all four fields enabled
        unesi("10", "100", "50", "20");
        ASSERT_FALSE(okno().rezultat_kontroler().rezultat().has_value());
        QTest::keyClick(polje(ime), Qt::Key_Return);
        EXPECT_TRUE(okno().rezultat_kontroler().rezultat().has_value()) << ime;
    }
    okno().resetuj();
    unesi("10", "100", "", "20");
    w<QPushButton>("btnIzracunaj")->click();
    EXPECT_TRUE(okno().rezultat_kontroler().rezultat().has_value());
}

// ---------------------------------------------------------------------------
// Reset
// ---------------------------------------------------------------------------

TEST_F(Prozor, ResetVracaFormuIZaboravljaProracun) {
    // A good calculation comes first and a refused one later, so the form holds both things the
    // reset must clear: a kept result and marks on the fields.
    izracunaj_posudu();
    // Change everything the reset puts back, and leave marks on the fields.
    izaberi(OPREMA_PRIBOR_POD_PRITISKOM, false, 1, "OBA");
    for (const char* ime : POSEBNI) w<QCheckBox>(ime)->setChecked(true);
    w<QCheckBox>("chkSigPriborPrilagodi")->setChecked(true);
    w<QComboBox>("cboSigPriborKat")->setCurrentIndex(3);
    w<QLineEdit>("editNazivOpreme")->setText(QStringLiteral("Ventil"));
    w<QLineEdit>("editOznakaProjekta")->setText(QStringLiteral("P-1"));
    // Three empty fields and a lone minus leave marks on all four numeric inputs.
    unesi("", "", "", "-");
    okno().izracunaj();
    ASSERT_TRUE(oznaceno("spinPS"));
    w<QTabWidget>("tabPrikaz")->setCurrentIndex(2);
    // Index 8 is table 9, far from the table 2 that the reset has to bring back.
    w<QComboBox>("cboTabela")->setCurrentIndex(8);

    w<QPushButton>("btnResetuj")->click();

    EXPECT_EQ(w<QComboBox>("cboVrstaOpreme")->currentIndex(), 0);
    EXPECT_TRUE(w<QRadioButton>("rbGas")->isChecked());
    EXPECT_FALSE(w<QRadioButton>("rbTecnost")->isChecked());
    EXPECT_TRUE(w<QRadioButton>("rbGrupa2")->isChecked());
    EXPECT_FALSE(w<QRadioButton>("rbGrupa1")->isChecked());
    EXPECT_TRUE(w<QRadioButton>("rbOsnovV")->isChecked());
    EXPECT_FALSE(w<QRadioButton>("rbOsnovOba")->isChecked());
    EXPECT_FALSE(w<QCheckBox>("chkSigPriborPrilagodi")->isChecked());
    for (const char* ime : POSEBNI) EXPECT_FALSE(w<QCheckBox>(ime)->isChecked()) << ime;
    for (const char* ime : {"spinPS", "spinV", "spinDN"})
        EXPECT_EQ(polje(ime)->text(), QString()) << ime;
    EXPECT_EQ(polje("spinTS")->text(), QString());  // TS is never assumed
    for (const char* ime : POLJA) EXPECT_FALSE(oznaceno(ime)) << ime;
    EXPECT_EQ(w<QLineEdit>("editNazivOpreme")->text(), QString());
    EXPECT_EQ(w<QLineEdit>("editOznakaProjekta")->text(), QString());

    EXPECT_FALSE(okno().rezultat_kontroler().ulaz().has_value());
    EXPECT_FALSE(okno().rezultat_kontroler().rezultat().has_value());
    EXPECT_EQ(znacka(), QStringLiteral("—"));
    // A neutral colour of its own, different from the grey of an outdated result and from that of
    // equipment outside the directive.
    EXPECT_EQ(
        w<QLabel>("lblZnackaKategorije")->styleSheet(),
        QStringLiteral("background-color:#7c8095; color:#ffffff; border-radius:8px;font-size:26pt; "
                       "font-weight:700;"));
    EXPECT_EQ(w<QLabel>("lblKategorijaNaziv")->text(), QStringLiteral("Rezultat klasifikacije"));
    EXPECT_EQ(w<QLabel>("lblKategorijaOpis")->toolTip(), QString());
    EXPECT_EQ(w<QLabel>("lblModuliKratko")->text(), QStringLiteral("—"));
    EXPECT_EQ(w<QLabel>("lblModuliKratko")->toolTip(), QString());
    EXPECT_EQ(w<QLabel>("lblTabelaInfo")->text(), QString());
    EXPECT_EQ(status(), QStringLiteral("Forma je vraćena na početne vrijednosti."));

    // The form's state follows the vessel again.
    EXPECT_FALSE(w<QWidget>("wgtOsnovPribora")->isVisibleTo(&okno()));
    EXPECT_FALSE(polje("spinDN")->isEnabled());
    EXPECT_TRUE(w<QCheckBox>("chkPrenosniAparat")->isEnabled());
    EXPECT_FALSE(w<QComboBox>("cboSigPriborKat")->isEnabled());

    // The overview of the starting table with no point, although a calculation had been made
    // before.
    ASSERT_TRUE(platno().trenutna().has_value());
    EXPECT_EQ(platno().trenutna()->broj_tabele, 2);
    EXPECT_FALSE(platno().trenutna()->ps.has_value());
    EXPECT_EQ(tabela_u_combu(), 2);

    // Left as they were.
    EXPECT_EQ(w<QComboBox>("cboSigPriborKat")->currentIndex(), 3);
    EXPECT_EQ(w<QTabWidget>("tabPrikaz")->currentIndex(), 2);
}

// ---------------------------------------------------------------------------
// Live behaviour
// ---------------------------------------------------------------------------

TEST_F(Prozor, LinijaProizvoda) {
    const struct {
        std::string_view vrsta;
        std::string_view osnov;
        const char *ps, *v, *dn;
        const char* linija;
    } slucajevi[] = {
        {OPREMA_POSUDA, "V", "2", "0,5", "", "PS × V = 1 bar·l"},
        {OPREMA_POSUDA, "V", "2,5", "3", "", "PS × V = 7,5 bar·l"},
        {OPREMA_POSUDA, "V", "10", "5", "50", "PS × V = 50 bar·l"},
        {OPREMA_PRIBOR_POD_PRITISKOM, "OBA", "10", "2", "50",
         "PS × V = 20 bar·l     PS × DN = 500"},
        {OPREMA_PRIBOR_POD_PRITISKOM, "DN", "10", "2", "50", "PS × DN = 500"},
        {OPREMA_CJEVOVOD, "V", "10", "5", "50", "PS × DN = 500"},
        {OPREMA_PARNI_KOTAO, "V", "4", "0,25", "50", "PS × V = 1 bar·l"},
        {OPREMA_SIGURNOSNI_PRIBOR, "V", "2", "3", "50", "PS × V = 6 bar·l"},
        {OPREMA_POSUDA, "V", "", "5", "", ""},
        {OPREMA_POSUDA, "V", "0", "5", "", ""},
        {OPREMA_POSUDA, "V", "5", ".", "", ""},
        {OPREMA_CJEVOVOD, "V", "5", "5", "", ""},
    };
    // The safety accessory row shows 2 × 3 = 6 although its V field is disabled, so the line goes
    // by the text in the field and not by whether it is open.
    for (const auto& s : slucajevi) {
        izaberi(s.vrsta, true, 2, s.osnov);
        unesi(s.ps, s.v, s.dn, "20");
        EXPECT_EQ(w<QLabel>("lblProizvod")->text(), QString::fromUtf8(s.linija))
            << s.vrsta << " " << s.osnov << " " << s.ps << " " << s.v << " " << s.dn;
    }
    // A change of kind alone refreshes the line.
    izaberi(OPREMA_POSUDA, true, 2);
    unesi("10", "5", "50", "20");
    // No number changes here, only the kind: the vessel's 10 × 5 gives way to 10 × 50 for piping.
    postavi_vrstu(OPREMA_CJEVOVOD);
    EXPECT_EQ(w<QLabel>("lblProizvod")->text(), QStringLiteral("PS × DN = 500"));
}

// Every change of kind, phase, group or basis redraws the diagram as an overview of the new table
// and moves the table list to it. The rows are chosen so that successive tables differ, which
// makes a missed redraw visible.
TEST_F(Prozor, PregledPratiPromjenuUlaza) {
    const struct {
        std::string_view vrsta;
        bool gas;
        int grupa;
        std::string_view osnov;
        int tabela;
    } slucajevi[] = {{OPREMA_CJEVOVOD, true, 2, "V", 7},
                     {OPREMA_CJEVOVOD, false, 1, "V", 8},
                     {OPREMA_PARNI_KOTAO, false, 1, "V", 5},
                     {OPREMA_POSUDA, false, 2, "V", 4},
                     {OPREMA_PRIBOR_POD_PRITISKOM, true, 1, "DN", 6}};
    for (const auto& s : slucajevi) {
        izaberi(s.vrsta, s.gas, s.grupa, s.osnov);
        ASSERT_TRUE(platno().trenutna().has_value()) << s.tabela;
        EXPECT_EQ(platno().trenutna()->broj_tabele, s.tabela);
        EXPECT_FALSE(platno().trenutna()->ps.has_value());
        EXPECT_FALSE(platno().trenutna()->dim.has_value());
        EXPECT_EQ(tabela_u_combu(), s.tabela);
    }
    // The safety accessory has no diagram; the table list keeps its choice.
    postavi_vrstu(OPREMA_SIGURNOSNI_PRIBOR);
    EXPECT_FALSE(platno().trenutna().has_value());
    EXPECT_EQ(poruka_platna(),
              QStringLiteral("Sigurnosni pribor se razvrstava direktno u kategoriju IV\n"
                             "(član 4(1)(d)) — dijagram se ne primjenjuje."));
    EXPECT_EQ(tabela_u_combu(), 6);
    // Typing a number draws nothing.
    postavi_vrstu(OPREMA_POSUDA);
    // A copy of the drawing, taken before typing, so that the later one is compared with the old
    // state.
    const auto prije = platno().trenutna();
    polje("spinPS")->setText(QStringLiteral("3"));
    EXPECT_EQ(platno().trenutna()->broj_tabele, prije->broj_tabele);
    EXPECT_FALSE(platno().trenutna()->ps.has_value());
}

// Looking at another table is separate from the form: the diagram and the status change, the
// form's own table does not. The button and the next change of input are the two ways back.
TEST_F(Prozor, RucniIzborTabeleBezProracuna) {
    const QString status_prije = status();
    w<QComboBox>("cboTabela")->setCurrentIndex(5);
    ASSERT_TRUE(platno().trenutna().has_value());
    EXPECT_EQ(platno().trenutna()->broj_tabele, 6);
    EXPECT_FALSE(platno().trenutna()->ps.has_value());
    EXPECT_EQ(status(), QStringLiteral("Prikazana Tabela 6 (pregled — bez radne tačke)."));
    EXPECT_NE(status(), status_prije);
    // The form and its current table stay as they were.
    EXPECT_EQ(okno().forma_kontroler().tekuca_tabela(), 2);
    EXPECT_FALSE(polje("spinDN")->isEnabled());

    // Back: the preview of the current table.
    w<QPushButton>("btnVratiTabelu")->click();
    EXPECT_EQ(platno().trenutna()->broj_tabele, 2);
    EXPECT_FALSE(platno().trenutna()->ps.has_value());
    EXPECT_EQ(tabela_u_combu(), 2);

    // The next change of input shows the current table again.
    w<QComboBox>("cboTabela")->setCurrentIndex(8);
    EXPECT_EQ(status(), QStringLiteral("Prikazana Tabela 9 (pregled — bez radne tačke)."));
    // Liquid of group 1 moves the form to table 3, and the browsed table 9 gives way.
    izaberi(OPREMA_POSUDA, false, 1);
    EXPECT_EQ(platno().trenutna()->broj_tabele, 3);
    EXPECT_EQ(tabela_u_combu(), 3);
}

// With a kept calculation, its own table is drawn with the working point and every other one
// without. The status bar has to say which of the two is on show, because a diagram without a
// point could be taken for a missing result.
TEST_F(Prozor, RucniIzborTabeleUzProracun) {
    izracunaj_posudu();
    const QString status_racuna = status();

    w<QComboBox>("cboTabela")->setCurrentIndex(5);
    EXPECT_EQ(platno().trenutna()->broj_tabele, 6);
    EXPECT_FALSE(platno().trenutna()->ps.has_value());
    const QString status_pregleda = status();
    EXPECT_EQ(status_pregleda, QStringLiteral("Prikazana Tabela 6 (pregled — bez radne tačke)."));

    // The computed table: with the point, and the status bar says so.
    w<QComboBox>("cboTabela")->setCurrentIndex(1);
    ASSERT_TRUE(platno().trenutna().has_value());
    EXPECT_EQ(platno().trenutna()->broj_tabele, 2);
    EXPECT_EQ(platno().trenutna()->ps, 10.0);
    EXPECT_EQ(platno().trenutna()->dim, 100.0);
    EXPECT_EQ(platno().trenutna()->kategorija, KAT_II);
    EXPECT_EQ(status(), QStringLiteral("Prikazana Tabela 2 s radnom tačkom proračuna."));

    // A change of input previews the current table and says so.
    postavi_vrstu(OPREMA_CJEVOVOD);
    EXPECT_EQ(status(), QStringLiteral("Prikazana Tabela 7 (pregled — bez radne tačke)."));
    postavi_vrstu(OPREMA_SIGURNOSNI_PRIBOR);
    EXPECT_EQ(status(), QStringLiteral("Sigurnosni pribor — dijagram se ne primjenjuje."));
    postavi_vrstu(OPREMA_POSUDA);

    // The back button draws the computed table with its point.
    w<QComboBox>("cboTabela")->setCurrentIndex(4);
    w<QPushButton>("btnVratiTabelu")->click();
    EXPECT_EQ(tabela_u_combu(), 2);
    EXPECT_EQ(platno().trenutna()->broj_tabele, 2);
    EXPECT_EQ(platno().trenutna()->ps, 10.0);
    EXPECT_EQ(platno().trenutna()->dim, 100.0);
    EXPECT_EQ(status(), QStringLiteral("Prikazana Tabela 2 s radnom tačkom proračuna."));
    EXPECT_NE(status_racuna, QString());
}

// After the form has moved on, the panel, the kept inputs and the result still describe the vessel
// at 10 bar. Only the diagram follows the form, to table 7.
TEST_F(Prozor, PromjenaVrsteNakonProracunaZadrzavaRezultat) {
    izracunaj_posudu();
    const QString info = w<QLabel>("lblTabelaInfo")->text();
    const QString moduli = w<QLabel>("lblModuliKratko")->text();

    izaberi(OPREMA_CJEVOVOD, true, 2);
    // 99 is a value the calculation never saw. If the point were built from the form, it would
    // turn up on the diagram below.
    polje("spinPS")->setText(QStringLiteral("99"));
    EXPECT_EQ(znacka(), QStringLiteral("II"));
    EXPECT_EQ(w<QLabel>("lblTabelaInfo")->text(), info);
    EXPECT_EQ(w<QLabel>("lblModuliKratko")->text(), moduli);
    ASSERT_TRUE(okno().rezultat_kontroler().rezultat().has_value());
    EXPECT_EQ(okno().rezultat_kontroler().rezultat()->broj_tabele, 2);
    EXPECT_DOUBLE_EQ(okno().rezultat_kontroler().ulaz()->ps, 10.0);
    ASSERT_TRUE(platno().trenutna().has_value());
    EXPECT_EQ(platno().trenutna()->broj_tabele, 7);
    EXPECT_FALSE(platno().trenutna()->ps.has_value());

    // The point comes from the kept calculation, not from the form.
    w<QPushButton>("btnVratiTabelu")->click();
    EXPECT_EQ(platno().trenutna()->broj_tabele, 2);
    EXPECT_EQ(platno().trenutna()->ps, 10.0);
    EXPECT_EQ(platno().trenutna()->dim, 100.0);
    // Going back to the calculated table is only a view: the form remains on piping and its table
    // 7.
    EXPECT_EQ(okno().forma_kontroler().tekuca_tabela(), 7);
}

}  // namespace

// ---------------------------------------------------------------------------
// The diagram under the mouse: read-out, click to place, copy
// ---------------------------------------------------------------------------

namespace {

// Ratio of two positive values as a distance on a log axis.
double log_razlika(double a, double b) { return std::abs(std::log(a / b)); }

// The widget position whose diagram point is nearest (dim, ps): each axis is
// searched along one line through the plotting area.
QPoint polozaj_tacke(const ped::charts::PlatnoDijagrama& p, double dim, double ps) {
    const int sredina_y = p.height() / 2;
    int x_naj = -1;
    double naj = 1e9;
    for (int x = 0; x < p.width(); ++x)
        if (const auto t = p.tacka_na(QPointF(x, sredina_y)); t && log_razlika(t->x(), dim) < naj) {
            naj = log_razlika(t->x(), dim);
            x_naj = x;
        }
    int y_naj = -1;
    // The best distance so far is set back before the second scan; left at the value of the first
    // one, it would reject nearly every row.
    naj = 1e9;
    for (int y = 0; y < p.height(); ++y)
        if (const auto t = p.tacka_na(QPointF(x_naj, y)); t && log_razlika(t->y(), ps) < naj) {
            naj = log_razlika(t->y(), ps);
            y_naj = y;
        }
    return {x_naj, y_naj};
}

// A mouse move delivered to the widget; the offscreen platform has no cursor
// for QTest::mouseMove to move.
void pomjeri(QWidget* w, QPoint p) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A number as the fields and the read-out write it: at most three
// significant digits.
bool tri_znacajne(const QString& tekst) {
    QString cifre = tekst;
    cifre.remove(QLatin1Char(','));
    while (cifre.startsWith(QLatin1Char('0'))) cifre.remove(0, 1);
    while (cifre.endsWith(QLatin1Char('0'))) cifre.chop(1);
    return cifre.size() <= 3;
}

// Unreadable text becomes -1. In log_razlika that yields no number, and a comparison with the
// tolerance then fails, so an empty field cannot pass as close to the target.
double broj(const QString& tekst) { return ped::procitaj_broj(tekst.toStdString()).ili(-1); }

}  // namespace

// A shown window of a fixed size. The canvas converts pixels to values, so it has to be laid out
// before any position is computed, and the size sets how finely one pixel divides the axes.
class Misem : public Prozor {
protected:
    void SetUp() override {
        Prozor::SetUp();
        okno().resize(1366, 768);
        okno().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno()));
        w<QTabWidget>("tabPrikaz")->setCurrentIndex(0);
        // Lets the pending layout and resize events take effect; positions computed earlier could
        // belong to a canvas of another size.
        QApplication::processEvents();
    }
    ped::charts::PlatnoDijagrama* platno_w() { return okno().dijagram_kontroler().platno(); }
    // Valid for the diagram now on show. Another table may have other axes, so the position has to
    // be computed after the table has been chosen.
    QPoint tacka(double dim, double ps) { return polozaj_tacke(*platno_w(), dim, ps); }
};

TEST_F(Misem, OcitavanjeUStatusnojTraci) {
    // The pieces in brackets are the two coordinates, their product and the category. The DN
    // version has no unit after the nominal size or after the product.
    static const QRegularExpression v_re(
        QStringLiteral(R"(^V = ([\d,]+) l · PS = ([\d,]+) bar · PS·V = ([\d,]+) bar·l · (.+)$)"));
    static const QRegularExpression dn_re(
        QStringLiteral(R"(^DN = ([\d,]+) · PS = ([\d,]+) bar · PS·DN = ([\d,]+) · (.+)$)"));
    // The fourth row has the same product as the third, 10000 bar·l, and yet another category. The
    // read-out must therefore go by the zone under the pointer and cannot work from the product
    // alone.
    const struct {
        std::string_view vrsta;
        bool gas;
        int grupa;
        double dim, ps;
        const char* kategorija;
    } slucajevi[] = {
        {OPREMA_POSUDA, true, 2, 120, 16, "Kategorija III"},
        {OPREMA_POSUDA, true, 2, 10, 2, "DIP / SEP"},
        {OPREMA_POSUDA, true, 2, 100, 100, "Kategorija IV"},
        {OPREMA_POSUDA, true, 2, 5000, 2, "Kategorija III"},
        {OPREMA_CJEVOVOD, true, 2, 100, 16, "Kategorija I"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.kategorija);
        izaberi(s.vrsta, s.gas, s.grupa);
        // The table decides which wording to expect, because the form's kind is not visible in the
        // status line.
        const bool dn = ped::je_dn_tabela(platno().trenutna()->broj_tabele);
        pomjeri(platno_w(), tacka(s.dim, s.ps));
        const auto m = (dn ? dn_re : v_re).match(status());
        ASSERT_TRUE(m.hasMatch()) << status().toStdString();
        const double dim = broj(m.captured(1)), ps = broj(m.captured(2));
        // The tolerance covers two roundings: to the nearest pixel and then to three significant
        // digits.
        EXPECT_LT(log_razlika(dim, s.dim), 0.03) << dim;
        EXPECT_LT(log_razlika(ps, s.ps), 0.03) << ps;
        EXPECT_TRUE(tri_znacajne(m.captured(1)));
        EXPECT_TRUE(tri_znacajne(m.captured(2)));
        // The product is that of the two numbers as displayed, so a reader who multiplies them
        // gets exactly the third one.
        EXPECT_EQ(m.captured(3), QString::fromStdString(ped::fmt(dim * ps)));
        EXPECT_EQ(m.captured(4), QString::fromUtf8(s.kategorija));
    }
    // Leaving the area: the status names what the canvas shows again.
    pomjeri(platno_w(), QPoint(1, 1));
    EXPECT_EQ(status(), QStringLiteral("Prikazana Tabela 7 (pregled — bez radne tačke)."));
}

// A click stands for typing two values and pressing calculate. The rows span a wide range on
// purpose, down to 0,5 l at 0,8 bar, where the rounding to three digits must not drop the value to
// zero.
TEST_F(Misem, KlikUpisujeTackuIRacuna) {
    const struct {
        std::string_view vrsta;
        double dim, ps;
        const char* polje_dim;
        Kategorija kategorija;
    } slucajevi[] = {
        {OPREMA_POSUDA, 120, 16, "spinV", KAT_III},
        {OPREMA_POSUDA, 0.5, 0.8, "spinV", KAT_SEP},
        {OPREMA_CJEVOVOD, 400, 40, "spinDN", KAT_III},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.polje_dim);
        // Empty fields let a plain click write at once; over existing values it would ask first.
        okno().resetuj();
        izaberi(s.vrsta, true, 2);
        QTest::mouseClick(platno_w(), Qt::LeftButton, {}, tacka(s.dim, s.ps));
        EXPECT_TRUE(upozorenja().empty());
        const QString ps = polje("spinPS")->text(), dim = polje(s.polje_dim)->text();
        EXPECT_LT(log_razlika(broj(ps), s.ps), 0.03) << ps.toStdString();
        EXPECT_LT(log_razlika(broj(dim), s.dim), 0.03) << dim.toStdString();
        EXPECT_TRUE(tri_znacajne(ps)) << ps.toStdString();
        EXPECT_TRUE(tri_znacajne(dim)) << dim.toStdString();
        // validate takes both arguments by reference and may change them, so it gets a copy of the
        // text. The written value must be fully acceptable, as if it had been typed.
        int pos = 0;
        QString t = ps;
        EXPECT_EQ(polje("spinPS")->validator()->validate(t, pos), QValidator::Acceptable);
        if (std::string_view(s.polje_dim) == "spinDN") {
            // A nominal size is a whole number, so the click must round it instead of writing a
            // decimal part.
            EXPECT_FALSE(dim.contains(u','));
        }
        ASSERT_TRUE(okno().rezultat_kontroler().rezultat().has_value());
        EXPECT_EQ(okno().rezultat_kontroler().rezultat()->kategorija, s.kategorija);
        // The calculation used the rounded text in the field and not the exact position of the
        // click, so calculating again from the form gives the same result. The point on the
        // diagram has to sit at that value too.
        EXPECT_EQ(okno().rezultat_kontroler().ulaz()->ps, broj(ps));
        EXPECT_FALSE(okno().rezultat_kontroler().zastarjelo());
        ASSERT_TRUE(platno().trenutna()->ps.has_value());
        EXPECT_EQ(*platno().trenutna()->ps, broj(ps));
    }
}

// Ctrl+Z on the canvas takes a click back: the values typed before it and
// the result then on show, current or outdated.
TEST_F(Misem, KlikSePonistavaSaCtrlZ) {
    // The three starting states a click can overwrite: nothing, a current result, and a result
    // already outdated by a later edit. Each has to come back as it was.
    const struct {
        const char* opis;
        const char *ps, *v;
        bool izracunato, izmijenjeno;
    } slucajevi[] = {
        {"prazna forma", "", "", false, false},
        {"uz proračun", "10", "100", true, false},
        {"uz zastario proračun", "10", "100", true, true},
    };
    okno().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno()));
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        okno().resetuj();
        izaberi(OPREMA_POSUDA, true, 2);
        unesi(s.ps, s.v, "", "20");
        if (s.izracunato) okno().izracunaj();
        // V goes from 100 to 200 after the calculation, so the kept result belongs to the old
        // value and the field to the new one. Undo must restore both without making them agree.
        if (s.izmijenjeno) polje("spinV")->setText(QStringLiteral("200"));
        const QString ps = polje("spinPS")->text(), v = polje("spinV")->text();
        // Ctrl skips the question about typed values, which would otherwise stop the cases with
        // filled fields.
        QTest::mouseClick(platno_w(), Qt::LeftButton, Qt::ControlModifier, tacka(120, 16));
        ASSERT_EQ(okno().rezultat_kontroler().rezultat()->kategorija, KAT_III);
        // The canvas must have taken the focus. In a text field the same keys would undo typing
        // there.
        ASSERT_TRUE(platno_w()->hasFocus());
        QTest::keySequence(&okno(), QKeySequence::Undo);
        EXPECT_EQ(polje("spinPS")->text(), ps);
        EXPECT_EQ(polje("spinV")->text(), v);
        EXPECT_EQ(okno().rezultat_kontroler().rezultat().has_value(), s.izracunato);
        if (s.izracunato) {
            // The click gave category III; the earlier calculation at 10 bar and 100 l gave II, so
            // its return shows that the old result itself was put back.
            EXPECT_EQ(okno().rezultat_kontroler().rezultat()->kategorija, KAT_II);
            EXPECT_EQ(okno().rezultat_kontroler().ulaz()->ps, 10.0);
        }
        EXPECT_EQ(okno().rezultat_kontroler().zastarjelo(), s.izmijenjeno);
        // Nothing more to take back: the fields stay.
        QTest::keySequence(&okno(), QKeySequence::Undo);
        // One click leaves one step to take back. A second undo must not go on to empty the fields
        // or bring the clicked point back.
        EXPECT_EQ(polje("spinPS")->text(), ps);
    }
}

// Over values the user typed, a plain click asks before it writes the point;
// Ctrl+click writes it at once.
TEST_F(Misem, KlikPrekoUnesenihVrijednostiPita) {
    // The third row has Cancel prepared as the answer. If a question were asked after all, nothing
    // would be written and the row would fail.
    const struct {
        const char* opis;
        Qt::KeyboardModifiers tipke;
        QMessageBox::StandardButton odgovor;
        bool pita, upisano;
    } slucajevi[] = {
        {"klik, otkazano", {}, QMessageBox::Cancel, true, false},
        {"klik, potvrđeno", {}, QMessageBox::Yes, true, true},
        {"Ctrl+klik", Qt::ControlModifier, QMessageBox::Cancel, false, true},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        okno().resetuj();
        izaberi(OPREMA_POSUDA, true, 2);
        unesi("10", "100", "", "20");
        dijalozi_.pozivi.clear();
        dijalozi_.odgovor = s.odgovor;
        QTest::mouseClick(platno_w(), Qt::LeftButton, s.tipke, tacka(120, 16));
        ASSERT_EQ(dijalozi_.pozivi.size(), s.pita ? 1u : 0u);
        if (s.pita) {
            const auto& p = dijalozi_.pozivi[0];
            // Cancel is the default button, so a hasty Enter keeps the typed values. The text
            // lists the old value before the arrow, so the user sees what would be lost.
            EXPECT_EQ(p.podrazumijevano, QMessageBox::Cancel);
            EXPECT_TRUE(p.tekst.contains(QStringLiteral("PS: 10 → "))) << p.tekst.toStdString();
            EXPECT_TRUE(p.tekst.contains(QStringLiteral("V: 100 → "))) << p.tekst.toStdString();
        }
        EXPECT_EQ(polje("spinPS")->text() != QStringLiteral("10"), s.upisano);
        // Nothing has been calculated since the reset, so a result can exist only if the click was
        // carried through.
        EXPECT_EQ(okno().rezultat_kontroler().rezultat().has_value(), s.upisano);
    }
}

// After an input change the point on the diagram is the last calculation's:
// grey, the title says so, and so do copying and saving.
TEST_F(Misem, TackaZadnjegProracunaNakonIzmjene) {
    izaberi(OPREMA_POSUDA, true, 2);
    unesi("10", "100", "", "20");
    okno().izracunaj();
    ASSERT_TRUE(platno().trenutna()->kategorija.has_value());
    EXPECT_FALSE(okno().dijagram_kontroler().tacka_zadnjeg_proracuna());
    // The key makes the field 105, but the diagram keeps the point at 10 bar because that is what
    // was calculated. Dropping the category from the drawing is what takes its colour away.
    QTest::keyClicks(polje("spinPS"), QStringLiteral("5"));
    ASSERT_TRUE(platno().trenutna().has_value());
    EXPECT_EQ(platno().trenutna()->ps, 10.0);
    EXPECT_FALSE(platno().trenutna()->kategorija.has_value());
    EXPECT_EQ(platno().trenutna()->naslov_dodatak, QStringLiteral(" — zadnji proračun"));
    EXPECT_TRUE(okno().dijagram_kontroler().tacka_zadnjeg_proracuna());
    // The action is found by its caption among the canvas's own actions, the same ones its context
    // menu offers.
    for (QAction* a : platno_w()->actions())
        if (a->text() == QStringLiteral("Kopiraj dijagram")) a->trigger();
    EXPECT_TRUE(status().contains(QStringLiteral("zadnjeg proračuna"))) << status().toStdString();
    QTemporaryDir d;
    // The path the fake file dialog hands back; the picture is really written, into a directory
    // that is removed at the end.
    dijalozi_.izbor = d.filePath(QStringLiteral("d.png"));
    okno().dijagram_kontroler().sacuvaj();
    EXPECT_TRUE(
        status().startsWith(QStringLiteral("Dijagram sačuvan (radna tačka zadnjeg proračuna")))
        << status().toStdString();
    // A new calculation: the point in its category again.
    okno().izracunaj();
    EXPECT_TRUE(platno().trenutna()->kategorija.has_value());
    EXPECT_TRUE(platno().trenutna()->naslov_dodatak.isEmpty());
    EXPECT_FALSE(okno().dijagram_kontroler().tacka_zadnjeg_proracuna());
}

// The diagram is in bar; a click writes PS in the unit of the field.
TEST_F(Misem, KlikUpisujePSUIzabranojJedinici) {
    // The target of 16 bar has to appear as 1,6 in a field set to MPa, while the stored input is
    // in bar again, near 16. A conversion missed on either side would be wrong by a factor of ten,
    // far beyond the tolerance.
    izaberi(OPREMA_POSUDA, true, 2);
    auto* jedinica = w<QComboBox>("cboJedinicaPS");
    jedinica->setCurrentIndex(jedinica->findData(QStringLiteral("mpa")));
    QTest::mouseClick(platno_w(), Qt::LeftButton, {}, tacka(120, 16));
    const QString ps = polje("spinPS")->text();
    EXPECT_LT(log_razlika(broj(ps), 1.6), 0.03) << ps.toStdString();
    EXPECT_TRUE(tri_znacajne(ps)) << ps.toStdString();
    ASSERT_TRUE(okno().rezultat_kontroler().rezultat().has_value());
    EXPECT_LT(log_razlika(okno().rezultat_kontroler().ulaz()->ps, 16), 0.03);
    EXPECT_EQ(okno().rezultat_kontroler().rezultat()->kategorija, KAT_III);
}

// The form is on table 2 and the canvas on table 1. Writing a point from there would calculate it
// on another table than the one clicked, so the click is ignored without a dialog. Hovering still
// reads out values, with the category of the table on show: IV here, where table 2 gives III.
TEST_F(Misem, NaPregleduDrugeTabeleKlikNistaNeMijenja) {
    izaberi(OPREMA_POSUDA, true, 2);
    w<QComboBox>("cboTabela")->setCurrentIndex(0);  // Table 1
    ASSERT_EQ(platno().trenutna()->broj_tabele, 1);
    // Computed after the switch to table 1, so it fits the axes now drawn.
    const QPoint p = tacka(120, 16);
    pomjeri(platno_w(), p);
    EXPECT_TRUE(status().startsWith(QStringLiteral("V = "))) << status().toStdString();
    EXPECT_TRUE(status().endsWith(QStringLiteral("Kategorija IV"))) << status().toStdString();
    QTest::mouseClick(platno_w(), Qt::LeftButton, {}, p);
    EXPECT_EQ(polje("spinPS")->text(), QString());
    EXPECT_EQ(polje("spinV")->text(), QString());
    EXPECT_FALSE(okno().rezultat_kontroler().rezultat().has_value());
    EXPECT_TRUE(dijalozi_.pozivi.empty());
    EXPECT_EQ(platno().trenutna()->broj_tabele, 1);
}

TEST_F(Misem, KopiranjeDijagrama) {
    // The figure's own 7.2 x 5.6 in at 220 dpi, whatever the canvas's size.
    const QSize velicina(1584, 1232);
    QAction* akcija = nullptr;
    for (QAction* a : platno_w()->actions())
        if (a->text() == QStringLiteral("Kopiraj dijagram")) akcija = a;
    ASSERT_NE(akcija, nullptr);
    EXPECT_EQ(platno_w()->contextMenuPolicy(), Qt::ActionsContextMenu);

    // The clipboard is emptied before each attempt, otherwise the picture from an earlier copy
    // could satisfy the check.
    QApplication::clipboard()->clear();
    akcija->trigger();
    EXPECT_EQ(QApplication::clipboard()->image().size(), velicina);

    QApplication::clipboard()->clear();
    okno().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno()));
    // A click outside the plotting area gives the canvas the focus and writes no point. The focus
    // is needed for Ctrl+C to reach the canvas.
    QTest::mouseClick(platno_w(), Qt::LeftButton, {}, QPoint(1, 1));  // outside the area
    ASSERT_TRUE(platno_w()->hasFocus());
    QTest::keySequence(&okno(), QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->image().size(), velicina);
}

TEST_F(Misem, OznakeZonaIzMenijaPlatna) {
    QAction* akcija = nullptr;
    for (QAction* a : platno_w()->actions())
        if (a->text() == QStringLiteral("Oznake zona (za crno-bijelu štampu)")) akcija = a;
    ASSERT_NE(akcija, nullptr);
    ASSERT_TRUE(akcija->isCheckable());
    EXPECT_FALSE(akcija->isChecked());
    ASSERT_TRUE(platno().trenutna().has_value());
    // A copy, because each trigger redraws the diagram and a reference would show the new state.
    const ped::charts::Crtez prije = *platno().trenutna();
    EXPECT_FALSE(prije.oznake_zona);

    // Triggering a checkable action also flips its tick, so the same call switches the labels on
    // here and off below. The redraw must keep the table and change only the labels.
    akcija->trigger();
    ASSERT_TRUE(platno().trenutna().has_value());
    EXPECT_TRUE(platno().trenutna()->oznake_zona);
    EXPECT_EQ(platno().trenutna()->broj_tabele, prije.broj_tabele);
    EXPECT_FALSE(platno().fig().ose().front()->natpisi().empty());
    akcija->trigger();
    EXPECT_FALSE(platno().trenutna()->oznake_zona);
    EXPECT_TRUE(platno().fig().ose().front()->natpisi().empty());
}

// ---------------------------------------------------------------------------
// The helper dialog of V and DN, through the dialog seam
// ---------------------------------------------------------------------------

TEST_F(Prozor, PomocZaZapreminuIDN) {
    // Each row is one helper button with the field it fills, the tab it has to open on and the
    // steps a user would take in the dialog. A sphere of 1000 mm holds π/6 m³, which is 523,5988
    // l; NPS 6 corresponds to DN 150.
    const struct {
        const char* dugme;
        const char* polje;
        int kartica;
        std::function<void(const WidgetiForme&)> korisnik;  // what the user does, then applies
        QString upisano;
    } slucajevi[] = {
        {"btnZapremina", "spinV", 0,
         [](const WidgetiForme& f) {
             f.w<QLineEdit>(QStringLiteral("spinD"))->setText(QStringLiteral("1000"));
             f.w<QRadioButton>(QStringLiteral("rbSfera"))->setChecked(true);
             f.w<QPushButton>(QStringLiteral("btnPrimijeniV"))->click();
         },
         QStringLiteral("523,5988")},
        {"btnNPS", "spinDN", 1,
         [](const WidgetiForme& f) {
             auto* nps = f.w<QComboBox>(QStringLiteral("cboNps"));
             nps->setCurrentIndex(nps->findText(QStringLiteral("NPS 6")));
             f.w<QPushButton>(QStringLiteral("btnPrimijeniDN"))->click();
         },
         QStringLiteral("150")},
    };
    // Basis "OBA" opens V and DN together, so both buttons can be used without changing the form
    // between the rows.
    izaberi(OPREMA_PRIBOR_POD_PRITISKOM, true, 2, "OBA");
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.dugme);
        auto* dugme = w<QToolButton>(s.dugme);
        ASSERT_TRUE(dugme->isEnabled());
        polje(s.polje)->setText(QStringLiteral("7"));

        // Closed without applying: the field keeps its value.
        dijalozi_.pozivi.clear();
        // With no scripted answer the dialog is closed untouched, and the 7 written above has to
        // survive.
        dijalozi_.odgovor_dijalogu = nullptr;
        dugme->click();
        ASSERT_EQ(dijalozi_.vrste(), std::vector<std::string>{"dijalog"});
        EXPECT_EQ(dijalozi_.pozivi[0].roditelj, &okno());
        EXPECT_EQ(dijalozi_.pozivi[0].naslov, QStringLiteral("Zapremina i nazivni prečnik"));
        EXPECT_EQ(polje(s.polje)->text(), QStringLiteral("7"));

        int kartica = -1;
        // Runs while the dialog is open. The cast relies on these two buttons opening a
        // DijalogZapremine and nothing else. The tab is noted before the user's steps, and the
        // dialog's own result is returned, so that the apply button decides whether the value is
        // taken over.
        dijalozi_.odgovor_dijalogu = [&](QDialog& d) {
            const auto& f = static_cast<DijalogZapremine&>(d).forma();
            kartica = f.w<QTabWidget>(QStringLiteral("tabPomoc"))->currentIndex();
            s.korisnik(f);
            return d.result();
        };
        dugme->click();
        EXPECT_EQ(kartica, s.kartica);
        EXPECT_EQ(polje(s.polje)->text(), s.upisano);
    }
    // Each helper goes with its field.
    izaberi(OPREMA_POSUDA, true, 2);
    EXPECT_TRUE(w<QToolButton>("btnZapremina")->isEnabled());
    EXPECT_FALSE(w<QToolButton>("btnNPS")->isEnabled());
    izaberi(OPREMA_CJEVOVOD, true, 2);
    EXPECT_FALSE(w<QToolButton>("btnZapremina")->isEnabled());
    EXPECT_TRUE(w<QToolButton>("btnNPS")->isEnabled());
}

// ---------------------------------------------------------------------------
// Units of PS and TS
// ---------------------------------------------------------------------------

class Jedinice : public Prozor {
protected:
    // Chooses the unit by its key, as postavi_vrstu does for the kind. Changing the unit leaves
    // the text in the field alone, so 10 bar becomes 10 psi and not 145.
    void jedinica(const char* combo, std::string_view kljuc) {
        auto* c = w<QComboBox>(combo);
        const int i = c->findData(QString::fromStdString(std::string(kljuc)));
        ASSERT_GE(i, 0) << kljuc;
        c->setCurrentIndex(i);
    }
    QString preracunato(const char* ime) { return w<QLabel>(ime)->text(); }
};

// The lists are compared with the core's tables entry by entry, because the stored units of older
// inputs and the conversions go by those tables. At the start there is nothing to convert and both
// labels are empty.
TEST_F(Jedinice, ListeIPocetneJedinice) {
    auto* ps = w<QComboBox>("cboJedinicaPS");
    auto* ts = w<QComboBox>("cboJedinicaTS");
    // The lists are the core's unit tables, in their order.
    ASSERT_EQ(ps->count(), static_cast<int>(ped::JEDINICE_PRITISKA.size()));
    for (int i = 0; i < ps->count(); ++i)
        EXPECT_EQ(ps->itemText(i).toStdString(),
                  ped::JEDINICE_PRITISKA[static_cast<std::size_t>(i)].oznaka);
    ASSERT_EQ(ts->count(), static_cast<int>(ped::JEDINICE_TEMPERATURE.size()));
    for (int i = 0; i < ts->count(); ++i)
        EXPECT_EQ(ts->itemText(i).toStdString(),
                  ped::JEDINICE_TEMPERATURE[static_cast<std::size_t>(i)].oznaka);
    EXPECT_EQ(ts->itemText(0), QStringLiteral("°C"));
    EXPECT_EQ(ps->currentIndex(), 0);
    EXPECT_EQ(ts->currentIndex(), 0);
    EXPECT_EQ(ps->toolTip(), QString::fromStdString(std::string(OPIS_JEDINICE_PS)));
    EXPECT_EQ(ts->toolTip(), QString::fromStdString(std::string(OPIS_JEDINICE_TS)));
    EXPECT_EQ(preracunato("lblPSPreracunato"), QString());
    EXPECT_EQ(preracunato("lblTSPreracunato"), QString());
}

// The TS caption names the unit chosen, with table 7's warning as well.
TEST_F(Jedinice, NatpisTSPratiJedinicu) {
    auto* natpis = w<QLabel>("lblTS");
    const QString osnova = QStringLiteral("&TS — najveća dozvoljena temp.  [");
    // The vessel leads to table 2 and the piping to table 7, which adds the warning sign. The unit
    // is switched there and back, so the caption must be rebuilt each time from its parts and
    // neither lose the sign nor collect a second one.
    for (const auto& [oprema, upozorenje] :
         {std::pair{OPREMA_POSUDA, ""}, std::pair{OPREMA_CJEVOVOD, "  ⚠"}}) {
        izaberi(oprema, true, 2);
        jedinica("cboJedinicaTS", "f");
        EXPECT_EQ(natpis->text(), osnova + QStringLiteral("°F]") + QString::fromUtf8(upozorenje));
        jedinica("cboJedinicaTS", "c");
        EXPECT_EQ(natpis->text(), osnova + QStringLiteral("°C]") + QString::fromUtf8(upozorenje));
    }
}

// A value in another unit is classified as its value in bar or °C.
TEST_F(Jedinice, PreracunavanjeURacunuIPrikazu) {
    // The third row leaves TS empty with °F selected: the default stays 20 °C and is not read as
    // 20 °F, and no converted value is shown. In the second row 100 °F is (100 − 32) × 5/9 = 37,78
    // °C.
    const struct {
        const char* ps;
        std::string_view jedinica_ps;
        const char* ts;
        std::string_view jedinica_ts;
        double ps_bar, ts_c;
        const char* uz_ps;
        const char* uz_ts;
    } slucajevi[] = {
        {"1", "mpa", "20", "c", 10, 20, "= 10 bar", ""},
        {"150", "psi", "100", "f", 10.342, 37.78, "= 10,342 bar", "= 37,78 °C"},
        {"1000", "kpa", "", "f", 10, TS_PODRAZUMIJEVANO, "= 10 bar", ""},
        {"10", "bar", "32", "f", 10, 0, "", "= 0 °C"},
    };
    izaberi(OPREMA_POSUDA, true, 2);
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ps + std::string(" ") + std::string(s.jedinica_ps));
        jedinica("cboJedinicaPS", s.jedinica_ps);
        jedinica("cboJedinicaTS", s.jedinica_ts);
        unesi(s.ps, "90", "", s.ts);
        // The labels follow the typing, before any calculation. For values already in bar or °C
        // they are empty, since they would only repeat the field.
        EXPECT_EQ(preracunato("lblPSPreracunato"), QString::fromUtf8(s.uz_ps));
        EXPECT_EQ(preracunato("lblTSPreracunato"), QString::fromUtf8(s.uz_ts));
        okno().izracunaj();
        ASSERT_TRUE(upozorenja().empty());
        ASSERT_TRUE(okno().rezultat_kontroler().ulaz().has_value());
        EXPECT_NEAR(okno().rezultat_kontroler().ulaz()->ps, s.ps_bar, 0.001);
        ASSERT_TRUE(okno().rezultat_kontroler().ulaz()->ts.has_value());
        EXPECT_NEAR(*okno().rezultat_kontroler().ulaz()->ts, s.ts_c, 0.01);
        // PS·V of 900 to 931 bar·l on table 2: category II.
        EXPECT_EQ(okno().rezultat_kontroler().rezultat()->kategorija, KAT_II);
        // The diagram is in bar whatever the field's unit, so the point is compared with the
        // converted pressure.
        ASSERT_TRUE(platno().trenutna()->ps.has_value());
        EXPECT_NEAR(*platno().trenutna()->ps, s.ps_bar, 0.001);
    }
    // 1 MPa gives the very result of 10 bar.
    jedinica("cboJedinicaPS", "mpa");
    jedinica("cboJedinicaTS", "c");
    unesi("1", "100", "", "20");
    okno().izracunaj();
    // Copied because the next calculation replaces the kept result. The two are then compared for
    // exact equality: the conversion from MPa must not leave a rounding error that could move a
    // point across a limit.
    const Rezultat u_mpa = *okno().rezultat_kontroler().rezultat();
    jedinica("cboJedinicaPS", "bar");
    unesi("10", "100", "", "20");
    okno().izracunaj();
    EXPECT_EQ(okno().rezultat_kontroler().ulaz()->ps, 10.0);
    EXPECT_EQ(u_mpa.kategorija, okno().rezultat_kontroler().rezultat()->kategorija);
    EXPECT_EQ(u_mpa.psv, okno().rezultat_kontroler().rezultat()->psv);
}

// When a unit was converted, the reasoning has to begin with that step, or a reader could not
// connect the typed 1,6 with the 16 bar used further down. PS comes before TS.
TEST_F(Jedinice, ObrazlozenjePocinjePreracunavanjem) {
    izaberi(OPREMA_POSUDA, true, 2);
    jedinica("cboJedinicaPS", "mpa");
    jedinica("cboJedinicaTS", "f");
    unesi("1,6", "100", "", "100");
    okno().izracunaj();
    const auto& o = okno().rezultat_kontroler().rezultat()->obrazlozenje;
    // Two conversion lines and at least one line of the classification itself; the size is
    // asserted before the lines are read by index.
    ASSERT_GE(o.size(), 3u);
    EXPECT_EQ(o[0], "PS = 1,6 MPa = 16 bar");
    EXPECT_EQ(o[1], "TS = 100 °F = 37,78 °C");
    EXPECT_TRUE(w<QTextEdit>("txtObrazlozenje")
                    ->toPlainText()
                    .contains(QStringLiteral("PS = 1,6 MPa = 16 bar")));
    // In bar and °C there is nothing to convert.
    jedinica("cboJedinicaPS", "bar");
    jedinica("cboJedinicaTS", "c");
    // The texts stay and only the units change, so this is now 1,6 bar at 100 °C. rfind with
    // position 0 matches only at the very beginning, and the check says that the first line does
    // not start with a conversion.
    okno().izracunaj();
    EXPECT_NE(okno().rezultat_kontroler().rezultat()->obrazlozenje.front().rfind("PS = ", 0), 0u);
}

// The bounds in the unit typed: 100000 bar is 10000 MPa, TS from −459,67 °F.
TEST_F(Jedinice, ProvjeraOpsegaUJedinici) {
    // The limits stay the same physical values and are only expressed in the chosen unit: 2000 °C
    // is 2000 × 9/5 + 32 = 3632 °F. That is why 3000 passes in °F and fails in °C. The limits
    // themselves are allowed, as 10000 MPa and −459,67 °F show.
    const struct {
        std::string_view jedinica_ps, jedinica_ts;
        const char *ps, *ts;
        const char* polje;  // the field marked, or null
        const char* poruka;
    } slucajevi[] = {
        {"mpa", "c", "10000", "20", nullptr, ""},
        {"mpa", "c", "10001", "20", "spinPS",
         "PS — najveći dozvoljeni pritisak — vrijednost 10001 je izvan realnog opsega "
         "(najviše 10000 MPa)."},
        {"bar", "f", "10", "-459,67", nullptr, ""},
        {"bar", "f", "10", "-460", "spinTS",
         "TS — temperatura mora biti između −459,67 °F i 3632 °F."},
        {"bar", "f", "10", "3000", nullptr, ""},
        {"bar", "c", "10", "3000", "spinTS",
         "TS — temperatura mora biti između −273,15 °C i 2000 °C."},
    };
    izaberi(OPREMA_POSUDA, true, 2);
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(std::string(s.ps) + " " + s.ts);
        dijalozi_.pozivi.clear();
        jedinica("cboJedinicaPS", s.jedinica_ps);
        jedinica("cboJedinicaTS", s.jedinica_ts);
        unesi(s.ps, "100", "", s.ts);
        okno().izracunaj();
        const auto u = upozorenja();
        if (!s.polje) {
            EXPECT_TRUE(u.empty());
            continue;
        }
        ASSERT_EQ(u.size(), 1u);
        EXPECT_TRUE(u[0].tekst.contains(QString::fromUtf8(s.poruka))) << u[0].tekst.toStdString();
        EXPECT_TRUE(oznaceno(s.polje));
    }
}

// The field still reads 10 after the switch, but it now means 10 psi, about 0,689 bar, so the kept
// result no longer fits the form. Reset returns both lists to their first unit and clears the
// converted values along with the fields.
TEST_F(Jedinice, PromjenaJediniceZastarijevaIResetVraca) {
    izracunaj_posudu();
    jedinica("cboJedinicaPS", "psi");
    EXPECT_TRUE(okno().rezultat_kontroler().zastarjelo());
    EXPECT_EQ(preracunato("lblPSPreracunato"), QStringLiteral("= 0,689 bar"));
    jedinica("cboJedinicaTS", "f");
    okno().resetuj();
    EXPECT_EQ(w<QComboBox>("cboJedinicaPS")->currentIndex(), 0);
    EXPECT_EQ(w<QComboBox>("cboJedinicaTS")->currentIndex(), 0);
    EXPECT_EQ(preracunato("lblPSPreracunato"), QString());
    EXPECT_EQ(preracunato("lblTSPreracunato"), QString());
}
