// The window's file commands against the real ui/main.ui with the dialogs
// faked: saving the diagram, creating the report and offering to open it,
// and help with and without the directive's text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dijalozi.hpp"
#include "app/fajlovi.hpp"
#include "app/glavni_prozor.hpp"
#include "app/pokretanje.hpp"
#include "okno_test.hpp"
#include "ped_charts/platno.hpp"
#include "ped_logic/ped_logic.hpp"
#include "putanje/putanje.hpp"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace ped;

using okno_test::LazniDijalozi;

// The length comes from the view, so the text need not end in a zero byte. The bytes are read as
// UTF-8.
QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The system's own text for an error number, read in the local encoding. Comparing with it rather
// than with a fixed sentence lets the test hold whatever language the C library answers in.
QString sistemska_poruka(int greska) { return QString::fromLocal8Bit(std::strerror(greska)); }

using Vrste = std::vector<std::string>;

// gtest builds a new fixture for each test, so a test starts with a new window and an empty folder
// of its own. QTemporaryDir deletes the folder with its content when the fixture goes.
class ProzorFajlovi : public okno_test::OknoTest {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test writes to a folder
        // that was not created.
        ASSERT_TRUE(mapa.isValid());
        OknoTest::SetUp();
    }

    // Fills in the form as a user would, calculates, and requires that a result was kept. An
    // ASSERT that fails here ends only this helper: the failure is recorded, but the calling test
    // goes on.
    void izracunaj(std::string_view vrsta, const char* ps, const char* v,
                   const char* naziv = "Posuda R-1", const char* oznaka = "P-100") {
        auto* c = w<QComboBox>("cboVrstaOpreme");
        // The equipment is found by the key stored with the item, not by its caption, so a
        // reworded caption does not break the tests. findData gives -1 for an unknown key.
        const int i = c->findData(q(vrsta));
        ASSERT_GE(i, 0);
        c->setCurrentIndex(i);
        w<QRadioButton>("rbGas")->setChecked(true);
        w<QRadioButton>("rbGrupa2")->setChecked(true);
        w<QLineEdit>("spinPS")->setText(QString::fromUtf8(ps));
        w<QLineEdit>("spinV")->setText(QString::fromUtf8(v));
        w<QLineEdit>("editNazivOpreme")->setText(QString::fromUtf8(naziv));
        w<QLineEdit>("editOznakaProjekta")->setText(QString::fromUtf8(oznaka));
        okno().izracunaj();
        ASSERT_TRUE(okno().rezultat_kontroler().rezultat().has_value());
        // Drops whatever the calculation itself recorded, so the caller finds its own command's
        // first dialog at pozivi[0].
        dijalozi_.pozivi.clear();
    }
    // A vessel, gas, group 2, PS 10 bar, V 100 l: category II on table 2.
    void izracunaj_posudu() { izracunaj(OPREMA_POSUDA, "10", "100"); }

    // Hidden files count too, so a temporary file left behind by a cancelled or failed save is
    // noticed. The names come in QDir's default order, by name, which lets a test compare the
    // whole list.
    QStringList fajlovi() const { return QDir(mapa.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir mapa;
};

// Runs the pdftotext tool, with "-" sending the text to standard output. simplified() turns each
// run of spaces and line breaks into one space, so a phrase is found even where the page wraps it.
// Without the tool on the machine the result is an empty string.
QString pdf_tekst(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// ---- The report -----------------------------------------------------------------

TEST_F(ProzorFajlovi, IzvjestajBezProracunaTraziProracun) {
    const QString TEKST =
        QStringLiteral("Prvo sprovedite proračun (dugme Izračunaj), pa zatim kreirajte izvještaj.");
    // The starting status text is kept because a refused command must leave the status bar as it
    // was.
    const QString pocetni = status();
    okno().napravi_izvjestaj();
    ASSERT_EQ(dijalozi_.vrste(), Vrste{"informacija"});
    EXPECT_EQ(dijalozi_.pozivi[0].naslov, QStringLiteral("Nema rezultata"));
    EXPECT_EQ(dijalozi_.pozivi[0].tekst, TEKST);
    EXPECT_EQ(dijalozi_.pozivi[0].roditelj, &okno());
    EXPECT_EQ(status(), pocetni);

    // After a reset the kept result is gone again.
    izracunaj_posudu();
    // izracunaj_posudu() has emptied the record, so the single "informacija" expected below also
    // shows that the reset itself opens no dialog.
    okno().resetuj();
    okno().napravi_izvjestaj();
    ASSERT_EQ(dijalozi_.vrste(), Vrste{"informacija"});
    EXPECT_EQ(dijalozi_.pozivi[0].naslov, QStringLiteral("Nema rezultata"));
    EXPECT_EQ(dijalozi_.pozivi[0].tekst, TEKST);
}

TEST_F(ProzorFajlovi, OdustajanjeUDijaloguNistaNeMijenja) {
    izracunaj_posudu();
    // std::function lets a lambda and a pointer to a member function stand in the same table; both
    // are called with the window.
    const struct {
        const char* ime;
        std::function<void(GlavniProzor&)> komanda;
        QString naslov, filter;
    } slucajevi[] = {
        {"Dijagram", [](GlavniProzor& o) { o.dijagram_kontroler().sacuvaj(); },
         QStringLiteral("Sačuvaj dijagram"),
         QStringLiteral("PNG slika (*.png);;SVG crtež (*.svg);;PDF dokument (*.pdf)")},
        {"Izvjestaj", &GlavniProzor::napravi_izvjestaj, QStringLiteral("Sačuvaj izvještaj"),
         QStringLiteral("PDF dokument (*.pdf)")},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        dijalozi_.pozivi.clear();
        // An empty choice is how the fake dialog plays a user who cancels.
        dijalozi_.izbor.clear();
        const QString pocetni = status();
        s.komanda(okno());
        ASSERT_EQ(dijalozi_.vrste(), Vrste{"sacuvaj_kao"});
        EXPECT_EQ(dijalozi_.pozivi[0].naslov, s.naslov);
        EXPECT_EQ(dijalozi_.pozivi[0].filter, s.filter);
        EXPECT_EQ(dijalozi_.pozivi[0].roditelj, &okno());
        EXPECT_EQ(status(), pocetni);
        // Nothing may be created before the user has confirmed a name, not even an empty file.
        EXPECT_TRUE(fajlovi().isEmpty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// The proposed path: the user's documents folder (no folder used yet), the
// base, "_", the time stamp.
TEST_F(ProzorFajlovi, PredlozenaImenaFajlova) {
    // Taken before the first proposal because the minute can change during the test. If it starts
    // at 0959 and a name is stamped 1000, the second reading in provjeri still matches.
    const QString prije = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmm"));
    auto provjeri = [&](const QString& predlog, const QString& osnova, const QString& nastavak) {
        // The folder of the diagram serves for the report as well: while no folder has been used,
        // both kinds of file start in the same place.
        const QString korijen = pocetni_folder(VrstaFajla::dijagram);
        ASSERT_TRUE(predlog.startsWith(QDir(korijen).filePath(osnova) + u'_'))
            << predlog.toStdString();
        // Skips the folder, the base name and the "_" after it (the + 1), leaving the stamp and
        // the extension, such as "_HHmm.pdf" with the date in front.
        const QString kraj = predlog.mid(QDir(korijen).filePath(osnova).size() + 1);
        static const QRegularExpression re(QStringLiteral(R"(^(\d{8}_\d{4})(\.\w+)$)"));
        const auto m = re.match(kraj);
        ASSERT_TRUE(m.hasMatch()) << predlog.toStdString();
        const QString poslije =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmm"));
        EXPECT_TRUE(m.captured(1) == prije || m.captured(1) == poslije)
            << m.captured(1).toStdString();
        EXPECT_EQ(m.captured(2), nastavak);
    };

    // No calculation is needed here: the diagram can be saved from the start, and its base name is
    // fixed.
    okno().dijagram_kontroler().sacuvaj();
    ASSERT_EQ(dijalozi_.vrste(), Vrste{"sacuvaj_kao"});
    provjeri(dijalozi_.pozivi[0].putanja, QStringLiteral("PED_dijagram"), QStringLiteral(".png"));

    // The project mark comes first, without its slashes and dots: "P-100/A.1" gives "P-100A1". An
    // empty mark gives way to the equipment's name, and with both empty the fixed name is used.
    // The mark "./" is not empty but has nothing left after the removal, so it gives the fixed
    // name and not "Kotao". Outer spaces go, while inner ones and letters such as "Č" stay.
    const struct {
        const char* naziv;
        const char* oznaka;
        const char* osnova;
    } slucajevi[] = {
        {"Posuda R-1", "P-100/A.1", "P-100A1"},
        {"Posuda R-1", "", "Posuda R-1"},
        {"", "", "PED_izvjestaj"},
        {"Kotao", "./", "PED_izvjestaj"},
        {"", "  Čvor đ-2  ", "Čvor đ-2"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.oznaka);
        // The name and the mark reach the report through the calculation, so each case calculates
        // again instead of only changing the fields.
        izracunaj(OPREMA_POSUDA, "10", "100", s.naziv, s.oznaka);
        okno().napravi_izvjestaj();
        ASSERT_EQ(dijalozi_.vrste(), Vrste{"sacuvaj_kao"});
        provjeri(dijalozi_.pozivi[0].putanja, QString::fromUtf8(s.osnova), QStringLiteral(".pdf"));
    }
}

TEST_F(ProzorFajlovi, IzvjestajSacuvanIPonudjenZaOtvaranje) {
    const struct {
        QMessageBox::StandardButton odgovor;
        const char* ime;  // a name without an extension takes ".pdf"
    } slucajevi[] = {{QMessageBox::No, "izvjestaj.pdf"}, {QMessageBox::Yes, "bez_nastavka"}};
    izracunaj_posudu();
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        dijalozi_.pozivi.clear();
        dijalozi_.izbor = mapa.filePath(QString::fromUtf8(s.ime));
        dijalozi_.odgovor = s.odgovor;
        okno().napravi_izvjestaj();

        // The path the window should have used, worked out separately from it: "bez_nastavka"
        // becomes "bez_nastavka.pdf", and "izvjestaj.pdf" stays as it is.
        const QString put = QFileInfo(dijalozi_.izbor).suffix().isEmpty()
                                ? dijalozi_.izbor + QStringLiteral(".pdf")
                                : dijalozi_.izbor;
        QFile f(put);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.read(5) == "%PDF-");
        EXPECT_EQ(status(), QStringLiteral("Izvještaj sačuvan: ") + put);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        // The order matters: first the name, then the question, and the opening only after a Yes.
        Vrste ocekivano{"sacuvaj_kao", "pitanje"};
        if (s.odgovor == QMessageBox::Yes) ocekivano.push_back("otvori");
        ASSERT_EQ(dijalozi_.vrste(), ocekivano);
        // The wait cursor must not be on while a dialog waits for the user; it belongs to the
        // writing of the file alone.
        EXPECT_FALSE(dijalozi_.pozivi[0].kursor_cekanja);
        const auto& p = dijalozi_.pozivi[1];
        EXPECT_EQ(p.naslov, QStringLiteral("Izvještaj kreiran"));
        EXPECT_EQ(p.tekst, QStringLiteral("Izvještaj je sačuvan:\n") + put +
                               QStringLiteral("\n\nDa li želite da ga otvorite?"));
        EXPECT_EQ(p.dugmad, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(p.status, QStringLiteral("Izvještaj sačuvan: ") + put);  // shown before asking
        EXPECT_FALSE(p.kursor_cekanja);
        if (s.odgovor == QMessageBox::Yes) {
            EXPECT_EQ(dijalozi_.pozivi[2].putanja, put);
        }
    }
    // The exact list shows two things at once: no file named "bez_nastavka" was made beside the
    // PDF, and no temporary file was left.
    EXPECT_EQ(fajlovi(),
              (QStringList{QStringLiteral("bez_nastavka.pdf"), QStringLiteral("izvjestaj.pdf")}));
}

// A failure inside a command never leaves its slot: a critical box, and the
// window stays with its input.
TEST_F(ProzorFajlovi, GreskaUKomandiNeZatvaraProzor) {
    izracunaj_posudu();
    // The window has to be shown first, or the isVisible() check at the end could not tell a
    // window that stayed open from one never opened.
    okno().show();
    dijalozi_.kvar = true;
    for (const char* dugme : {"btnSacuvajDijagram", "btnIzvjestaj"}) {
        dijalozi_.pozivi.clear();
        // A click, not a direct call of the command, so that the failure passes through the slot
        // the button is connected to.
        w<QPushButton>(dugme)->click();
        // The save dialog is recorded before it fails, and the error box still works while kvar is
        // set, hence the two entries.
        ASSERT_EQ(dijalozi_.vrste(), (Vrste{"sacuvaj_kao", "greska"})) << dugme;
        EXPECT_EQ(dijalozi_.pozivi[1].naslov, QStringLiteral("Greška"));
        EXPECT_EQ(dijalozi_.pozivi[1].tekst,
                  QStringLiteral("Radnja nije izvršena:\n\ndijalog nije otvoren"));
        EXPECT_EQ(dijalozi_.pozivi[1].roditelj, &okno());
    }
    EXPECT_TRUE(okno().isVisible());
    EXPECT_TRUE(okno().rezultat_kontroler().rezultat().has_value());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Any other body run as a slot behaves the same, whatever it throws.
    dijalozi_.pozivi.clear();
    // An int carries no message to show, so the box falls back to the general text checked below.
    okno().izvrsi([] { throw 7; });
    ASSERT_EQ(dijalozi_.vrste(), (Vrste{"greska"}));
    EXPECT_EQ(dijalozi_.pozivi[0].tekst,
              QStringLiteral("Radnja nije izvršena:\n\nnepoznata greška"));
}

// Edits made after the calculation are not in the report; asked first, the
// user chose the last calculation's report.
TEST_F(ProzorFajlovi, IzvjestajOpisujePosljednjiProracun) {
    izracunaj_posudu();
    w<QLineEdit>("editNazivOpreme")->setText(QStringLiteral("Izmijenjen naziv"));
    // The fields now differ from the kept result, since izracunaj() is not called again after the
    // two edits.
    w<QLineEdit>("spinPS")->setText(QStringLiteral("77"));
    dijalozi_.izbor = mapa.filePath(QStringLiteral("izvjestaj.pdf"));
    // This one answer serves both questions: making the report from the old result, and opening it
    // afterwards. Later calls are therefore recorded too, which is why the count below is a
    // minimum.
    dijalozi_.odgovor = QMessageBox::Yes;
    okno().napravi_izvjestaj();
    ASSERT_GE(dijalozi_.pozivi.size(), 2u);
    EXPECT_EQ(dijalozi_.pozivi[0].naslov, QStringLiteral("Rezultat nije ažuran"));
    EXPECT_EQ(dijalozi_.pozivi[1].vrsta, "sacuvaj_kao");
    const QString t = pdf_tekst(dijalozi_.izbor);
    EXPECT_TRUE(t.contains(QStringLiteral("Naziv opreme: Posuda R-1"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("PS — najveći dozvoljeni pritisak 10 bar")));
    EXPECT_FALSE(t.contains(QStringLiteral("Izmijenjen naziv")));
    // Searched with its unit, because a bare 77 could appear elsewhere in the report.
    EXPECT_FALSE(t.contains(QStringLiteral("77 bar")));
}

TEST_F(ProzorFajlovi, NeupisivIzvjestajPrijavljujeGresku) {
    izracunaj_posudu();
    const QString pocetni = status();
    // The parent folder does not exist, so opening the file fails with ENOENT, and the system's
    // text for it must reach the user.
    dijalozi_.izbor = mapa.filePath(QStringLiteral("nema_foldera/izvjestaj.pdf"));
    okno().napravi_izvjestaj();
    ASSERT_EQ(dijalozi_.vrste(), (Vrste{"sacuvaj_kao", "greska"}));
    const auto& g = dijalozi_.pozivi[1];
    EXPECT_EQ(g.naslov, QStringLiteral("Greška pri izradi izvještaja"));
    const QString uvod = QStringLiteral("Izvještaj nije kreiran:\n\n");
    EXPECT_TRUE(g.tekst.startsWith(uvod)) << g.tekst.toStdString();
    EXPECT_TRUE(g.tekst.contains(sistemska_poruka(ENOENT))) << g.tekst.toStdString();
    EXPECT_EQ(g.roditelj, &okno());
    EXPECT_FALSE(g.kursor_cekanja);  // restored before the box
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(status(), pocetni);
    EXPECT_TRUE(fajlovi().isEmpty());
}

// ---- The diagram -------------------------------------------------------------------

TEST_F(ProzorFajlovi, DijagramSacuvanKakoSePrikazuje) {
    // The order of the cases counts, as they share one window: the first needs the state before
    // any calculation, and each later one replaces the diagram left by the previous one.
    const struct {
        const char* ime;
        std::function<void()> pripremi;
        bool poruka;  // the canvas shows its message instead of a diagram
    } slucajevi[] = {
        {"Pregled", [] {}, false},
        {"SaRadnomTackom", [this] { izracunaj_posudu(); }, false},
        {"SigurnosniPribor", [this] { izracunaj(OPREMA_SIGURNOSNI_PRIBOR, "", ""); }, true},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        s.pripremi();
        // The canvas holds a current diagram exactly when it is not showing its message. Saving
        // must work in both states.
        ASSERT_EQ(platno().trenutna().has_value(), !s.poruka);
        dijalozi_.pozivi.clear();
        dijalozi_.izbor = mapa.filePath(QString::fromUtf8(s.ime) + QStringLiteral(".png"));
        okno().dijagram_kontroler().sacuvaj();

        EXPECT_EQ(dijalozi_.vrste(), Vrste{"sacuvaj_kao"});
        EXPECT_EQ(status(), QStringLiteral("Dijagram sačuvan: ") + dijalozi_.izbor);
        const QImage slika(dijalozi_.izbor, "PNG");
        ASSERT_FALSE(slika.isNull());
        const auto& fig = platno().fig();
        // The size in pixels is the figure's size in inches times 220, rounded, and so does not
        // depend on the canvas on the screen.
        EXPECT_EQ(slika.size(),
                  QSize(qRound(fig.sirina_in() * 220), qRound(fig.visina_in() * 220)));
        // Images of different formats do not compare pixel by pixel, so both are first brought to
        // the same one.
        EXPECT_TRUE(slika.convertToFormat(QImage::Format_RGB32) ==
                    fig.slika(220).convertToFormat(QImage::Format_RGB32));
        // Not a blank image: the message or the diagram is in it.
        const QColor kut = slika.pixelColor(0, 0);
        // Looks at every fourth pixel in both directions, one in sixteen, and counts those that
        // differ from the corner, taken as the background. At 1584 × 1232 that is 396 × 308 =
        // 121968 samples, of which more than 50 must differ.
        int drugih = 0;
        for (int y = 0; y < slika.height(); y += 4)
            for (int x = 0; x < slika.width(); x += 4) drugih += slika.pixelColor(x, y) != kut;
        EXPECT_GT(drugih, 50);
    }
}

// The name picks the kind; the PNG has the figure's own size at 220 dpi
// whatever the window's size.
TEST_F(ProzorFajlovi, DijagramUVrstiKojuImeTrazi) {
    izracunaj_posudu();
    const struct {
        const char* ime;
        QSize prozor;
        QByteArray pocetak;  // the first bytes of the file
    } slucajevi[] = {
        {"mali.png", {800, 600}, QByteArray("\x89PNG", 4)},
        {"veliki.png", {1600, 900}, QByteArray("\x89PNG", 4)},
        {"crtez.svg", {1366, 768}, QByteArray("<?xml")},
        {"crtez.pdf", {1366, 768}, QByteArray("%PDF")},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        okno().resize(s.prozor);
        okno().show();
        // Lets the new size reach the canvas before saving; otherwise the case would not test
        // whether the window's size affects the file.
        QApplication::processEvents();
        dijalozi_.pozivi.clear();
        dijalozi_.izbor = mapa.filePath(QString::fromUtf8(s.ime));
        okno().dijagram_kontroler().sacuvaj();
        ASSERT_EQ(dijalozi_.vrste(), Vrste{"sacuvaj_kao"});
        QFile f(dijalozi_.izbor);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray sadrzaj = f.readAll();
        EXPECT_TRUE(sadrzaj.startsWith(s.pocetak)) << sadrzaj.left(16).toStdString();
        if (QString::fromUtf8(s.ime).endsWith(QStringLiteral(".svg"))) {
            // Any XML file can begin with "<?xml", so the root element is looked for as well.
            EXPECT_TRUE(sadrzaj.contains("<svg"));
        }
        if (QString::fromUtf8(s.ime).endsWith(QStringLiteral(".png"))) {
            // 7.2 × 5.6 inches at 220 dpi: 7.2 × 220 = 1584 and 5.6 × 220 = 1232, the same for the
            // small and the large window.
            EXPECT_EQ(QImage::fromData(sadrzaj, "PNG").size(), QSize(1584, 1232));
        }
    }
}

// A name typed without an extension takes the chosen type; an extension
// typed picks the type itself.
TEST(Fajlovi, PutanjaZaTip) {
    // Only an extension the filter knows counts as one. In "/t/v1.2" the ".2" is part of the name,
    // so ".svg" is added. ".SVG" is recognised in capitals and kept as typed, although PNG was
    // chosen. With no type chosen the filter's first one is used, and a dot in a folder's name is
    // ignored.
    const QString f = FILTER_DIJAGRAMA;
    const QString png = QStringLiteral("PNG slika (*.png)"),
                  svg = QStringLiteral("SVG crtež (*.svg)"),
                  pdf = QStringLiteral("PDF dokument (*.pdf)");
    const struct {
        const char* ime;
        QString izabrani;
        const char* ocekivano;
    } slucajevi[] = {
        {"/t/crtez", svg, "/t/crtez.svg"},         {"/t/crtez", pdf, "/t/crtez.pdf"},
        {"/t/crtez", {}, "/t/crtez.png"},          {"/t/crtez.pdf", png, "/t/crtez.pdf"},
        {"/t/crtez.SVG", png, "/t/crtez.SVG"},     {"/t/v1.2", svg, "/t/v1.2.svg"},
        {"/t/a.b/crtez", png, "/t/a.b/crtez.png"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        EXPECT_EQ(putanja_za_tip(QString::fromUtf8(s.ime), f, s.izabrani),
                  QString::fromUtf8(s.ocekivano));
    }
    EXPECT_EQ(stavka_za_putanju(QStringLiteral("x.Svg"), f), svg);
    EXPECT_EQ(ekstenzije_filtera(QStringLiteral("Liste opreme (*.csv *.xlsx *.ods)")),
              (QStringList{"csv", "xlsx", "ods"}));
}

// Saved through the window: the file is of the chosen type, and the next
// dialog of that kind starts in its folder with its type.
TEST_F(ProzorFajlovi, DijaloziCuvanjaPamteFolderITip) {
    // The rows build on one another: what the last diagram row leaves remembered is checked after
    // the loop, so a diagram row added at the end changes what is expected there.
    izracunaj_posudu();
    const struct {
        const char* opis;
        std::function<void(GlavniProzor&)> komanda;
        const char* ime;
        QString tip;
        const char* fajl;
        QByteArray pocetak;
    } slucajevi[] = {
        {"dijagram u SVG", [](GlavniProzor& o) { o.dijagram_kontroler().sacuvaj(); }, "crtez",
         QStringLiteral("SVG crtež (*.svg)"), "crtez.svg", QByteArray("<?xml")},
        {"dijagram u PDF", [](GlavniProzor& o) { o.dijagram_kontroler().sacuvaj(); }, "crtez2",
         QStringLiteral("PDF dokument (*.pdf)"), "crtez2.pdf", QByteArray("%PDF")},
        {"nastavak bira vrstu", [](GlavniProzor& o) { o.dijagram_kontroler().sacuvaj(); },
         "slika.png", QStringLiteral("SVG crtež (*.svg)"), "slika.png", QByteArray("\x89PNG", 4)},
        {"izvještaj",
         &GlavniProzor::napravi_izvjestaj,
         "izvjestaj",
         {},
         "izvjestaj.pdf",
         QByteArray("%PDF")},
    };
    dijalozi_.odgovor = QMessageBox::No;
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        dijalozi_.pozivi.clear();
        dijalozi_.izbor = mapa.filePath(QString::fromUtf8(s.ime));
        // The type the user picked in the dialog, returned along with the name. For "slika.png" it
        // says SVG, yet the file must be a PNG.
        dijalozi_.izbor_tipa = s.tip;
        s.komanda(okno());
        QFile f(mapa.filePath(QString::fromUtf8(s.fajl)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith(s.pocetak));
    }
    // The diagram's dialog now starts in that folder, with PNG (the type of
    // the last name) chosen and proposed.
    dijalozi_.pozivi.clear();
    // Cancelled this time: only what the dialog proposes is of interest.
    dijalozi_.izbor.clear();
    okno().dijagram_kontroler().sacuvaj();
    ASSERT_EQ(dijalozi_.vrste(), Vrste{"sacuvaj_kao"});
    EXPECT_EQ(QFileInfo(dijalozi_.pozivi[0].putanja).absolutePath(),
              QDir(mapa.path()).absolutePath());
    EXPECT_TRUE(dijalozi_.pozivi[0].putanja.endsWith(QStringLiteral(".png")));
    EXPECT_EQ(dijalozi_.pozivi[0].izabrani_filter, QStringLiteral("PNG slika (*.png)"));
    // After an SVG the proposal is an SVG.
    dijalozi_.izbor = mapa.filePath(QStringLiteral("opet"));
    // "opet" has no extension, so the chosen type decides, and SVG replaces the remembered PNG.
    dijalozi_.izbor_tipa = QStringLiteral("SVG crtež (*.svg)");
    okno().dijagram_kontroler().sacuvaj();
    // Drops the call that saved "opet", so that pozivi[0] is the dialog opened next.
    dijalozi_.pozivi.clear();
    dijalozi_.izbor.clear();
    okno().dijagram_kontroler().sacuvaj();
    EXPECT_TRUE(dijalozi_.pozivi[0].putanja.endsWith(QStringLiteral(".svg")));
    EXPECT_EQ(dijalozi_.pozivi[0].izabrani_filter, QStringLiteral("SVG crtež (*.svg)"));
}

TEST_F(ProzorFajlovi, NeupisivDijagramPrijavljujeGresku) {
    izracunaj_posudu();
    const QString pocetni = status();
    dijalozi_.izbor = mapa.filePath(QStringLiteral("nema_foldera/dijagram.png"));
    okno().dijagram_kontroler().sacuvaj();
    ASSERT_EQ(dijalozi_.vrste(), (Vrste{"sacuvaj_kao", "greska"}));
    const auto& g = dijalozi_.pozivi[1];
    EXPECT_EQ(g.naslov, QStringLiteral("Greška"));
    const QString uvod = QStringLiteral("Nije moguće sačuvati dijagram:\n\n");
    EXPECT_TRUE(g.tekst.startsWith(uvod)) << g.tekst.toStdString();
    // Some reason must follow the introduction, but its wording is left open here, unlike in the
    // report's test.
    EXPECT_GT(g.tekst.size(), uvod.size());
    EXPECT_EQ(status(), pocetni);
    EXPECT_TRUE(fajlovi().isEmpty());
}

// ---- Help and the buttons -------------------------------------------------------

TEST_F(ProzorFajlovi, PomocOtvaraDirektivuIliPrikazujeTekst) {
    // The first half needs the directive to be absent; if one were found, help would open it
    // instead of showing the text.
    ASSERT_FALSE(putanje::direktiva().has_value()) << "a directive lies beside the test program";
    const QString pocetni = status();
    okno().prikazi_pomoc();
    ASSERT_EQ(dijalozi_.vrste(), Vrste{"informacija"});
    EXPECT_EQ(dijalozi_.pozivi[0].naslov, QStringLiteral("Pomoć"));
    EXPECT_EQ(dijalozi_.pozivi[0].tekst, POMOC_TEKST);
    EXPECT_EQ(status(), pocetni);

    // The directive in doc/ under the application root, removed afterwards.
    const QDir korijen(putanje::KORIJEN());
    // Remembered before mkpath, so that the cleanup removes the folder only if this test made it.
    const bool imao_doc = korijen.exists(QStringLiteral("doc"));
    ASSERT_TRUE(korijen.mkpath(QStringLiteral("doc")));
    const QString pdf =
        QDir::toNativeSeparators(korijen.filePath(QStringLiteral("doc/Direktiva_2014-68-EU.pdf")));
    // The destructor also runs when an ASSERT leaves the test early. A file left behind would make
    // the check at the top fail in the next run. rmdir removes only an empty folder, so anything
    // else in doc/ survives.
    struct Pocisti {
        QString pdf, doc;
        bool imao_doc;
        ~Pocisti() {
            QFile::remove(pdf);
            if (!imao_doc) QDir().rmdir(doc);
        }
    } pocisti{pdf, korijen.filePath(QStringLiteral("doc")), imao_doc};
    {
        // The block closes the file, and so writes it out, before help looks for it.
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    dijalozi_.pozivi.clear();
    okno().prikazi_pomoc();
    ASSERT_EQ(dijalozi_.vrste(), Vrste{"otvori"});
    EXPECT_EQ(dijalozi_.pozivi[0].putanja, pdf);
    EXPECT_EQ(status(), QStringLiteral("Otvoren tekst Direktive 2014/68/EU."));

    // Without a desktop opener (xdg-open missing) nothing is announced as opened.
    dijalozi_.otvaranje_uspijeva = false;
    // The status bar still shows the earlier success, so the new text proves that the failed
    // opening replaced it.
    okno().prikazi_pomoc();
    EXPECT_EQ(status(),
              QStringLiteral("Fajl nije otvoren (program za otvaranje nije pokrenut): ") + pdf);
}

TEST_F(ProzorFajlovi, DugmadPokrecuKomande) {
    // Without a calculation the report button stops at its notice, so each button here leads to
    // exactly one dialog.
    const struct {
        const char* dugme;
        const char* vrsta;
        QString naslov;
    } slucajevi[] = {
        {"btnIzvjestaj", "informacija", QStringLiteral("Nema rezultata")},
        {"btnSacuvajDijagram", "sacuvaj_kao", QStringLiteral("Sačuvaj dijagram")},
        {"btnPomoc", "informacija", QStringLiteral("Pomoć")},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.dugme);
        dijalozi_.pozivi.clear();
        w<QPushButton>(s.dugme)->click();
        // One entry and no more: a button connected twice to its command would record two.
        ASSERT_EQ(dijalozi_.vrste(), Vrste{s.vrsta});
        EXPECT_EQ(dijalozi_.pozivi[0].naslov, s.naslov);
    }
}

}  // namespace
