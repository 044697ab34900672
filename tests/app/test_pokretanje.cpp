// Start-up pieces: resource paths and the directive lookup, loading a form
// into an existing window, the splash screen, the about dialog and box, the
// style sheet, and the program ending when its main form cannot be loaded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dijalozi.hpp"
#include "app/glavni_prozor.hpp"
#include "app/pokretanje.hpp"
#include "app/qtui.hpp"
#include "putanje/putanje.hpp"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// UI_DIR has to be a string literal supplied by the build, because QStringLiteral takes nothing
// else. It names the folder of the real forms, which can differ from the ui folder beside the test
// program that UI_FAJL() and the like point to.
const QString UI = QStringLiteral(UI_DIR);

// True means the whole content reached the file. A failed write returns -1 and a short one a
// smaller count, so both compare unequal to the size. Empty content gives 0 == 0 and leaves an
// empty file, which the empty-form case relies on.
bool zapisi(const QString& putanja, const QByteArray& sadrzaj) {
    // QFile::open does not create folders, so a name such as "doc/x.pdf" needs its parent made
    // first. A failure here is not checked by itself: the open below then fails.
    QDir().mkpath(QFileInfo(putanja).absolutePath());
    QFile f(putanja);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(sadrzaj) == sadrzaj.size();
}

// The messages hold letters such as š and a long dash, so the bytes are read as UTF-8 before they
// are compared as QString.
QString poruka(const std::exception& e) { return QString::fromUtf8(e.what()); }

// One of the real forms with `staro` replaced by `novo`, as a file in `dir`.
QString izmijenjena_forma(const QTemporaryDir& dir, const QString& ime, const QByteArray& staro,
                          const QByteArray& novo) {
    // An empty result stands for any failure here: form unreadable, text not in it, or copy not
    // written. Callers assert that the path is not empty before they use it.
    QFile izvor(QStringLiteral(UI_DIR "/") + ime);
    if (!izvor.open(QIODevice::ReadOnly)) return {};
    QByteArray sadrzaj = izvor.readAll();
    // Without this check a real form that no longer holds `staro` would be copied unchanged, and
    // the test would load a good form while claiming to load a broken one.
    if (!sadrzaj.contains(staro)) return {};
    // Replaces every occurrence, so `staro` should be specific enough to hit just the widget
    // meant; the cases use the whole name="..." attribute for that.
    sadrzaj.replace(staro, novo);
    const QString putanja = dir.filePath(ime);
    return zapisi(putanja, sadrzaj) ? putanja : QString();
}

// A splash or about form that lacks a name its window uses, or holds it as
// another kind, fails when it is loaded, naming the widget.
struct LosaForma {
    // Becomes the last part of the test's name, so it may hold letters, digits and underscores and
    // must differ between cases.
    const char* ime;
    // File name inside UI_DIR. It also chooses the window to build: "splash.ui" gives a Splash,
    // anything else a DijalogOProgramu.
    const char* forma;
    QByteArray staro, novo;
    const char* poruka;  // after "Forma <path>"
};
// Google Test finds this by the argument's type and prints the case name in place of the raw bytes
// of the struct.
void PrintTo(const LosaForma& l, std::ostream* os) { *os << l.ime; }

class LosaSporednaForma : public ::testing::TestWithParam<LosaForma> {};

// Writes the altered form to a temporary folder and builds its window from there. The constructor
// itself has to throw GreskaForme; an exception of another type passes the catch and is reported
// by the framework as a failure.
TEST_P(LosaSporednaForma, PadaPriUcitavanju) {
    const LosaForma& l = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString putanja = izmijenjena_forma(dir, QString::fromLatin1(l.forma), l.staro, l.novo);
    ASSERT_FALSE(putanja.isEmpty());
    try {
        // string_view compares the characters; comparing the two char pointers would compare
        // addresses. Each window lives for its own statement, since construction is the whole of
        // what is tried.
        if (std::string_view(l.forma) == "splash.ui")
            Splash splash(putanja);
        else
            DijalogOProgramu dijalog(nullptr, putanja);
        // Reached when the constructor returned, which means the form was accepted.
        FAIL() << "no error";
    } catch (const GreskaForme& e) {
        // The whole text is compared. The table's part follows the path directly, so it brings its
        // own separator: " nema widget ..." starts with a space for a missing name, ": widget ..."
        // with a colon for a wrong kind.
        EXPECT_EQ(poruka(e), QStringLiteral("Forma ") + putanja + QString::fromUtf8(l.poruka));
    }
}

// Two kinds of damage are covered. Renaming lblCopyright to lblPrava leaves a sound form without
// the needed name; changing btnZatvori from QPushButton to QLabel keeps the name but not the kind,
// and the message then gives both classes.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, LosaSporednaForma,
    ::testing::Values(LosaForma{"AboutBezCopyright", "about.ui", "name=\"lblCopyright\"",
                                "name=\"lblPrava\"", " nema widget \"lblCopyright\" (QLabel)."},
                      LosaForma{"AboutZatvoriNijeDugme", "about.ui",
                                "class=\"QPushButton\" name=\"btnZatvori\"",
                                "class=\"QLabel\" name=\"btnZatvori\"",
                                ": widget \"btnZatvori\" je QLabel, a treba QPushButton."},
                      LosaForma{"SplashBezStatusa", "splash.ui", "name=\"lblStatus\"",
                                "name=\"lblStanje\"", " nema widget \"lblStatus\" (QLabel)."}),
    [](const ::testing::TestParamInfo<LosaForma>& i) { return std::string(i.param.ime); });

// ---------------------------------------------------------------------------
// Resource paths
// ---------------------------------------------------------------------------

TEST(Putanje, SveIzKorijenaPrograma) {
    // The expected root is the folder of the running test program, so the result must not depend
    // on the working directory.
    const QString korijen = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    EXPECT_EQ(putanje::KORIJEN(), QDir::toNativeSeparators(korijen));
    // Only strings are compared, so none of these files or folders has to exist for the test to
    // pass.
    const struct {
        QString dobijeno, ocekivano;
    } slucajevi[] = {
        {putanje::UI(), korijen + QStringLiteral("/ui")},
        {putanje::IMAGES(), korijen + QStringLiteral("/images")},
        {putanje::DOC(), korijen + QStringLiteral("/doc")},
        {putanje::LOGO(), korijen + QStringLiteral("/images/PED_logo_white.jpg")},
        {putanje::IKONA(), korijen + QStringLiteral("/images/PED_icon.png")},
        {UI_FAJL(), korijen + QStringLiteral("/ui/main.ui")},
        {QSS_FAJL(), korijen + QStringLiteral("/ui/style.qss")},
        {ABOUT_FAJL(), korijen + QStringLiteral("/ui/about.ui")},
        {SPLASH_FAJL(), korijen + QStringLiteral("/ui/splash.ui")},
    };
    // The table is written with forward slashes and converted here, because the path functions
    // return the platform's own separators.
    for (const auto& s : slucajevi) EXPECT_EQ(s.dobijeno, QDir::toNativeSeparators(s.ocekivano));
}

// One lookup: the files laid out in an empty folder and the one that must be found among them.
struct Trazenje {
    const char* ime;
    std::vector<const char*> fajlovi;  // relative to the root
    const char* nadjen;                // nullptr: none
};
void PrintTo(const Trazenje& t, std::ostream* os) { *os << t.ime; }

class DirektivaTrazenje : public ::testing::TestWithParam<Trazenje> {};

// Each case gets its own temporary root, so the files it lists are the sole candidates. The answer
// is compared as a full native path, which shows the folder picked as well as the name.
TEST_P(DirektivaTrazenje, RedoslijedFolderaPaImena) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* f : GetParam().fajlovi)
        ASSERT_TRUE(zapisi(dir.filePath(QString::fromUtf8(f)), "%PDF"));
    const std::optional<QString> nadjen = putanje::direktiva(dir.path());
    if (!GetParam().nadjen) {
        // The streamed part is evaluated just when the check fails, and then the optional holds a
        // value, so the dereference is valid.
        EXPECT_FALSE(nadjen.has_value()) << nadjen->toStdString();
        // The comparison below needs both a found path and an expected name, and this case has
        // neither.
        return;
    }
    ASSERT_TRUE(nadjen.has_value());
    EXPECT_EQ(*nadjen,
              QDir::toNativeSeparators(dir.filePath(QString::fromUtf8(GetParam().nadjen))));
}

// The cases fix the order: doc, then _TEMP, then the root, and inside a folder the _HR name, then
// CELEX, then the plain name. Folder outranks name: the plain name in doc wins over the _HR name
// in the root. In the last case the listed path makes zapisi create a folder called
// Direktiva_2014-68-EU_HR.pdf, and the lookup accepts it as a match.
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, DirektivaTrazenje,
    ::testing::Values(
        Trazenje{"Nijedan",
                 {"doc/drugo.pdf", "Direktiva.pdf", "_TEMP/direktiva_2014-68-eu_hr.txt"},
                 nullptr},
        Trazenje{"DocIspredKorijena",
                 {"doc/Direktiva_2014-68-EU.pdf", "Direktiva_2014-68-EU_HR.pdf"},
                 "doc/Direktiva_2014-68-EU.pdf"},
        Trazenje{"DocIspredTemp",
                 {"doc/CELEX_32014L0068_HR_TXT.pdf", "_TEMP/Direktiva_2014-68-EU_HR.pdf"},
                 "doc/CELEX_32014L0068_HR_TXT.pdf"},
        Trazenje{"TempIspredKorijena",
                 {"_TEMP/Direktiva_2014-68-EU.pdf", "Direktiva_2014-68-EU_HR.pdf"},
                 "_TEMP/Direktiva_2014-68-EU.pdf"},
        Trazenje{
            "SamoTemp", {"_TEMP/CELEX_32014L0068_HR_TXT.pdf"}, "_TEMP/CELEX_32014L0068_HR_TXT.pdf"},
        Trazenje{"SamoKorijen", {"Direktiva_2014-68-EU.pdf"}, "Direktiva_2014-68-EU.pdf"},
        Trazenje{"PrvoImeIspredDrugog",
                 {"doc/CELEX_32014L0068_HR_TXT.pdf", "doc/Direktiva_2014-68-EU_HR.pdf"},
                 "doc/Direktiva_2014-68-EU_HR.pdf"},
        Trazenje{"DrugoImeIspredTreceg",
                 {"Direktiva_2014-68-EU.pdf", "CELEX_32014L0068_HR_TXT.pdf"},
                 "CELEX_32014L0068_HR_TXT.pdf"},
        Trazenje{"FolderIstogImenaSeBroji",
                 {"doc/Direktiva_2014-68-EU_HR.pdf/sadrzaj.txt", "Direktiva_2014-68-EU.pdf"},
                 "doc/Direktiva_2014-68-EU_HR.pdf"}),
    [](const ::testing::TestParamInfo<Trazenje>& i) { return std::string(i.param.ime); });

// One root is searched three times while files are added: first nothing, then the copy in _TEMP,
// then the one in doc, which ranks higher. A remembered answer, found or not, would fail the
// second or the third check.
TEST(Putanje, DirektivaSeTraziPriSvakomPozivu) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(putanje::direktiva(dir.path()).has_value());
    ASSERT_TRUE(zapisi(dir.filePath(QStringLiteral("_TEMP/Direktiva_2014-68-EU.pdf")), "%PDF"));
    // Compares the optional itself with the path; an empty one is simply unequal, so no separate
    // has_value check is needed.
    EXPECT_EQ(
        putanje::direktiva(dir.path()),
        QDir::toNativeSeparators(dir.filePath(QStringLiteral("_TEMP/Direktiva_2014-68-EU.pdf"))));
    ASSERT_TRUE(zapisi(dir.filePath(QStringLiteral("doc/Direktiva_2014-68-EU.pdf")), "%PDF"));
    EXPECT_EQ(
        putanje::direktiva(dir.path()),
        QDir::toNativeSeparators(dir.filePath(QStringLiteral("doc/Direktiva_2014-68-EU.pdf"))));
}

// ---------------------------------------------------------------------------
// Loading a form into an existing window
// ---------------------------------------------------------------------------

QByteArray forma(const QByteArray& vrh, const QByteArray& djeca, const QByteArray& svojstva = {}) {
    // Builds a minimal Designer file. `vrh` is the attribute text of the top widget, `svojstva`
    // its properties and `djeca` the items of its one vertical layout. The pieces are pasted in as
    // they are, so callers must pass valid XML. Leaving name="..." out of `vrh` gives a top widget
    // without a name.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <widget " + vrh +
           ">\n" + svojstva + "  <layout class=\"QVBoxLayout\" name=\"raspored\">\n" + djeca +
           "  </layout>\n </widget>\n</ui>\n";
}

// One layout item for forma(). dijete("QLabel", "lbl", "prvi") gives a QLabel named lbl with the
// text prvi. An empty name leaves the attribute out altogether instead of writing name="", and an
// empty text leaves out the property.
QByteArray dijete(const QByteArray& klasa, const QByteArray& ime, const QByteArray& tekst = {}) {
    QByteArray w = "   <item><widget class=\"" + klasa + "\"";
    if (!ime.isEmpty()) w += " name=\"" + ime + "\"";
    w += ">";
    if (!tekst.isEmpty()) w += "<property name=\"text\"><string>" + tekst + "</string></property>";
    return w + "</widget></item>\n";
}

// Gives each test its own temporary folder, removed with the fixture, so file names may repeat
// between tests.
class UcitavanjeForme : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // EXPECT_TRUE is used since the ASSERT macros return without a value and so do not compile in
    // a function that returns one.
    QString fajl(const QString& ime, const QByteArray& sadrzaj) {
        const QString p = dir_.filePath(ime);
        EXPECT_TRUE(zapisi(p, sadrzaj));
        return p;
    }
    QTemporaryDir dir_;
};

// A file that cannot be opened has its own message, "Ne mogu otvoriti", apart from the one for
// content that cannot be loaded. The folder exists, so the missing file is the one cause.
TEST_F(UcitavanjeForme, NepostojeciFajl) {
    const QString putanja = dir_.filePath(QStringLiteral("nema.ui"));
    QWidget okno;
    WidgetiForme t;
    try {
        ucitaj_ui(putanja, &okno, t);
        FAIL() << "no error";
    } catch (const GreskaForme& e) {
        const QString pocetak =
            QStringLiteral("Ne mogu otvoriti ") + putanja + QStringLiteral(" — ");
        EXPECT_TRUE(poruka(e).startsWith(pocetak)) << e.what();
        // The ending comes from the system and can differ by platform or language, so just its
        // presence is checked.
        EXPECT_GT(poruka(e).size(), pocetak.size()) << "the file's own error text is missing";
    }
}

// All three files open but give no form: an empty one, plain text, and XML cut off before its
// closing tags. Each must end in the load error with the path in it.
TEST_F(UcitavanjeForme, NeispravanFajl) {
    const struct {
        const char* ime;
        QByteArray sadrzaj;
    } slucajevi[] = {
        {"prazan.ui", ""},
        {"nije_xml.ui", "ovo nije forma"},
        {"prekinut.ui",
         "<?xml version=\"1.0\"?>\n<ui version=\"4.0\">\n <widget class=\"QWidget\" name=\"x\">\n"},
    };
    for (const auto& s : slucajevi) {
        const QString putanja = fajl(QString::fromLatin1(s.ime), s.sadrzaj);
        // A new window and a new name table for each case, so nothing left by a failed load can
        // affect the next one.
        QWidget okno;
        WidgetiForme t;
        try {
            ucitaj_ui(putanja, &okno, t);
            // Records the failure and goes on, where FAIL would end the test and leave the
            // remaining files untried.
            ADD_FAILURE() << s.ime << ": no error";
        } catch (const GreskaForme& e) {
            EXPECT_TRUE(poruka(e).startsWith(QStringLiteral("Greška pri učitavanju ") + putanja +
                                             QStringLiteral(" — ")))
                << e.what();
        }
    }
}

// One form carries several rules: the top widget's name and title go to the given window, the
// later of two equal names wins, and children end up under that window.
TEST_F(UcitavanjeForme, ImenaIVrhForme) {
    const QString putanja =
        fajl(QStringLiteral("forma.ui"),
             forma("class=\"QDialog\" name=\"ImeIzForme\"",
                   dijete("QLabel", "lbl", "prvi") + dijete("QLabel", "lbl", "drugi") +
                       dijete("QLabel", "", "bez imena") + dijete("QLineEdit", "polje"),
                   "  <property name=\"windowTitle\"><string>Naslov forme</string></property>\n"));
    QWidget okno;  // not a QDialog: the top-level class is not compared
    okno.setObjectName(QStringLiteral("okno"));
    WidgetiForme t;
    // The loader fills the window it was given and returns that same pointer; it does not build a
    // second top widget.
    EXPECT_EQ(ucitaj_ui(putanja, &okno, t), &okno);

    EXPECT_EQ(okno.objectName(), QStringLiteral("ImeIzForme"));
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("Naslov forme"));
    // Two labels are called lbl. The table holds one entry per name and the later label replaced
    // the earlier, hence "drugi".
    EXPECT_EQ(t.w<QLabel>(QStringLiteral("lbl"))->text(), QStringLiteral("drugi"));
    EXPECT_TRUE(okno.isAncestorOf(t.w<QLineEdit>(QStringLiteral("polje"))));
    EXPECT_FALSE(t.ima(QStringLiteral("raspored")));  // layouts are not widgets

    // The unnamed label is built and laid out, but not recorded.
    QLabel* bez_imena = nullptr;
    // With no name to search by, the label is found through its text, which no other label in this
    // form has.
    for (QLabel* l : okno.findChildren<QLabel*>())
        if (l->text() == QStringLiteral("bez imena")) bez_imena = l;
    ASSERT_NE(bez_imena, nullptr);
    EXPECT_TRUE(okno.layout() && okno.layout()->indexOf(bez_imena) >= 0);
    EXPECT_FALSE(t.ima(QString()));
    // Asks by whatever object name the label ended up with, in case the loader gave it one of its
    // own.
    EXPECT_FALSE(t.ima(bez_imena->objectName()));
}

TEST_F(UcitavanjeForme, NedostajuceImeIliPogresnaVrstaImenujuFormuIWidget) {
    const QString putanja = fajl(QStringLiteral("vrste.ui"),
                                 forma("class=\"QWidget\" name=\"F\"",
                                       dijete("QLineEdit", "polje") + dijete("QLabel", "lbl")));
    QWidget okno;
    WidgetiForme t;
    // Loading succeeds here: which names and kinds are needed is known only at the lookups below.
    // The table must keep the form's path from this call, since the lookups are not given it and
    // their messages still contain it.
    ucitaj_ui(putanja, &okno, t);
    const struct {
        const char* ime;
        std::function<void()> trazi;
        QString poruka;
    } slucajevi[] = {
        {"missing", [&] { t.w<QLabel>(QStringLiteral("nema")); },
         QStringLiteral("Forma %1 nema widget \"nema\" (QLabel).").arg(putanja)},
        {"wrong kind", [&] { t.w<QLabel>(QStringLiteral("polje")); },
         QStringLiteral("Forma %1: widget \"polje\" je QLineEdit, a treba QLabel.").arg(putanja)},
        {"lookup into a pointer",
         [&] {
             // The pointer's type states the wanted class, so the error says QPushButton though no
             // template argument is written.
             QPushButton* b = nullptr;
             t.uzmi(b, "lbl");
         },
         QStringLiteral("Forma %1: widget \"lbl\" je QLabel, a treba QPushButton.").arg(putanja)},
    };
    for (const auto& s : slucajevi) {
        try {
            s.trazi();
            ADD_FAILURE() << s.ime << ": no error";
        } catch (const GreskaForme& e) {
            EXPECT_EQ(poruka(e), s.poruka) << s.ime;
        }
    }
    // A subclass serves where its base is asked for.
    EXPECT_NE(t.w<QWidget>(QStringLiteral("polje")), nullptr);
}

// The counterpart of the named form: when the top widget has no name, the window keeps "okno" and
// is not renamed to an empty string. The children are recorded as usual.
TEST_F(UcitavanjeForme, VrhBezImenaOstavljaImeProzora) {
    const QString putanja = fajl(QStringLiteral("bez_imena.ui"),
                                 forma("class=\"QWidget\"", dijete("QLabel", "lbl", "tekst")));
    QWidget okno;
    okno.setObjectName(QStringLiteral("okno"));
    WidgetiForme t;
    ucitaj_ui(putanja, &okno, t);
    EXPECT_EQ(okno.objectName(), QStringLiteral("okno"));
    EXPECT_EQ(t.w<QLabel>(QStringLiteral("lbl"))->text(), QStringLiteral("tekst"));
}

// A child whose name is also a signal or slot of the window is left out of the table. What counts
// is the real window's class, not the form's, which says QWidget throughout: accept is a slot of
// QDialog, so it is recorded under a plain QWidget and left out under a QDialog.
TEST_F(UcitavanjeForme, ImeOperacijeProzoraSeNeBiljezi) {
    const struct {
        bool dijalog;  // window kind: QDialog, else QWidget
        const char* ime;
        bool zabiljezen;
    } slucajevi[] = {
        {false, "close", false}, {false, "show", false},  {false, "windowTitleChanged", false},
        {false, "accept", true}, {true, "accept", false}, {true, "lblObicna", true},
    };
    for (const auto& s : slucajevi) {
        // The window kind is part of the file name because accept occurs once for each kind.
        const QString putanja =
            fajl(QStringLiteral("op_%1_%2.ui").arg(s.dijalog).arg(QLatin1String(s.ime)),
                 forma("class=\"QWidget\" name=\"F\"", dijete("QPushButton", s.ime, "dugme")));
        // Both branches convert to unique_ptr<QWidget>. Deleting a QDialog through it is sound, as
        // QWidget's destructor is virtual.
        std::unique_ptr<QWidget> okno =
            s.dijalog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        WidgetiForme t;
        ucitaj_ui(putanja, okno.get(), t);
        EXPECT_EQ(t.ima(QString::fromLatin1(s.ime)), s.zabiljezen)
            << s.ime << " dialog=" << s.dijalog;
        // Created all the same.
        EXPECT_NE(okno->findChild<QPushButton*>(QString::fromLatin1(s.ime)), nullptr) << s.ime;
    }
}

// ---------------------------------------------------------------------------
// The splash screen
// ---------------------------------------------------------------------------

TEST(Splash, IzStvarneForme) {
    // Loads the real splash form, so this also shows that it has the names and kinds the window
    // asks for.
    Splash s(UI + QStringLiteral("/splash.ui"));
    const WidgetiForme& f = s.forma();
    EXPECT_EQ(f.w<QLabel>(QStringLiteral("lblVerzija"))->text(), QStringLiteral("v.1.0.0"));
    // The complete flag set is compared, so an extra flag fails as well as a missing one.
    EXPECT_EQ(s.windowFlags(),
              Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(s.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(s.testAttribute(Qt::WA_NoSystemBackground));
    EXPECT_EQ(s.parentWidget(), nullptr);
    s.status(QStringLiteral("Priprema dijagrama…"));
    EXPECT_EQ(f.w<QLabel>(QStringLiteral("lblStatus"))->text(),
              QStringLiteral("Priprema dijagrama…"));

    // Without a usable logo the label keeps what the form put there.
    if (!QFileInfo::exists(putanje::LOGO())) {
        // The same form loaded into a bare dialog serves as the reference. The test thus need not
        // repeat the label's text, and a change of the form does not break it.
        QDialog gola;
        WidgetiForme g;
        ucitaj_ui(UI + QStringLiteral("/splash.ui"), &gola, g);
        auto* logo = f.w<QLabel>(QStringLiteral("lblLogo"));
        EXPECT_EQ(logo->text(), g.w<QLabel>(QStringLiteral("lblLogo"))->text());
        EXPECT_TRUE(logo->pixmap().isNull());
    }
}

// prikazi() both shows the splash and places it, so the position is read after that call.
TEST(Splash, PrikazCentriraNaEkranu) {
    Splash s(UI + QStringLiteral("/splash.ui"));
    s.prikazi();
    EXPECT_TRUE(s.isVisible());
    QScreen* ekran = QGuiApplication::primaryScreen();
    // Centring has no meaning without a screen; the visibility check above has already been made.
    if (!ekran) GTEST_SKIP() << "no primary screen";
    // The top left corner is the centre of the free area less the centre of the splash's own
    // rectangle. For a 1000 x 800 area at the origin and a 400 x 300 splash that is (499, 399) -
    // (199, 149) = (300, 250).
    EXPECT_EQ(s.pos(), ekran->availableGeometry().center() - s.rect().center());
}

// sacekaj takes the total time the splash should stay, counted with what has already passed. For a
// total of zero or less nothing remains, and the call must return without running an event loop.
TEST(Splash, CekanjeSeZavrsavaOdmahKadJeVrijemeProslo) {
    Splash s(UI + QStringLiteral("/splash.ui"));
    s.prikazi();
    // A queued timer would fire in any event loop; it must not get the chance.
    for (int ukupno : {0, -1, -TRAJANJE_SPLASHA_MS}) {
        bool ispaljen = false;
        QTimer::singleShot(0, [&ispaljen] { ispaljen = true; });
        s.sacekaj(ukupno);
        EXPECT_FALSE(ispaljen) << ukupno;
        // Lets the timer fire now. This proves that it was really waiting, so the check above was
        // not met by a timer that could not fire. The callback holds a reference to `ispaljen`, so
        // it has to run before this pass ends.
        QCoreApplication::processEvents();
        ASSERT_TRUE(ispaljen);
    }
}

// ---------------------------------------------------------------------------
// The about dialog, the about box and the built-in texts
// ---------------------------------------------------------------------------

TEST(OProgramu, DijalogIzStvarneForme) {
    // Declared before the dialog so that the dialog is destroyed first and leaves its parent. In
    // the other order the parent would try to delete a child that lives on the stack.
    QWidget roditelj;
    DijalogOProgramu d(&roditelj, UI + QStringLiteral("/about.ui"));
    const WidgetiForme& f = d.forma();
    EXPECT_EQ(d.parentWidget(), &roditelj);
    EXPECT_EQ(f.w<QLabel>(QStringLiteral("lblVerzija"))->text(),
              QStringLiteral("Direktiva 2014/68/EU (PED)  ·  v.1.0.0"));
    const QString pravo = f.w<QLabel>(QStringLiteral("lblCopyright"))->text();
    // The year is taken from the clock at run time, as the dialog's text must follow it.
    const QString pocetak = QStringLiteral("© %1 · ").arg(QDate::currentDate().year());
    EXPECT_TRUE(pravo.startsWith(pocetak)) << pravo.toStdString();
    // Something must follow the prefix; what it says is left open.
    EXPECT_GT(pravo.size(), pocetak.size());
    EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("O programu"));

    // Shown first, so that the invisible state after the click is a result of closing and not the
    // state it started in.
    d.show();
    f.w<QPushButton>(QStringLiteral("btnZatvori"))->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
}

// Stands in for the real message boxes and opens nothing, so no test waits for a user. Calls to
// the about box are kept with their arguments; the other kinds are only counted, since the tests
// expect none of them.
class Zapisnik : public Dijalozi {
public:
    struct Poziv {
        // Kept for comparing addresses with the window under test; the recorder does not own it.
        QWidget* roditelj;
        QString naslov, tekst;
    };
    std::vector<Poziv> o_programu_pozivi;
    int ostali = 0;

    void o_programu(QWidget* r, const QString& n, const QString& t) override {
        o_programu_pozivi.push_back({r, n, t});
    }
    void upozorenje(QWidget*, const QString&, const QString&) override { ++ostali; }
    void greska(QWidget*, const QString&, const QString&) override { ++ostali; }
    void informacija(QWidget*, const QString&, const QString&) override { ++ostali; }
};

// The expected about text, line by line. spoji() joins it, so each line break in the real text has
// to fall exactly where one entry ends.
const char* const O_PROGRAMU_REDOVI[] = {
    "<h3>Ovranik v.1.0.0</h3>",
    "<p>Klasifikacija opreme pod pritiskom prema<br/>",
    "<b>Direktivi 2014/68/EU (PED)</b>.</p>",
    "<p>Dijagrami Priloga II generišu se programski iz iste funkcije koja",
    "računa kategoriju — nacrtane zone su uvijek identične izračunatom rezultatu.</p>",
    "<p style='color:#6b6b6b; font-size:9pt;'>",
    "Program je pomoćno sredstvo. Konačnu odgovornost za razvrstavanje i",
    "ocjenjivanje usklađenosti snosi proizvođač. Mjerodavan je izvorni tekst",
    "Direktive 2014/68/EU.</p>",
};

// Puts a newline between the lines and none after the last. The count is passed separately because
// the array arrives as a plain pointer; n = 0 gives an empty string.
QString spoji(const char* const* redovi, std::size_t n) {
    QStringList l;
    for (std::size_t i = 0; i < n; ++i) l << QString::fromUtf8(redovi[i]);
    return l.join(QLatin1Char('\n'));
}

TEST(OProgramu, BezFormeObicanProzorcic) {
    // The plain box is what the command uses when there is no about form. With about.ui beside the
    // program the dialog would open instead and the recorder would get nothing.
    if (QFileInfo::exists(ABOUT_FAJL())) GTEST_SKIP() << "about.ui lies beside the test program";
    Zapisnik z;
    // The call returns the handler in use until now, which is put back at the end so that later
    // tests do not reach a destroyed recorder.
    Dijalozi* prije = postavi_dijaloge(&z);
    {
        GlavniProzor okno(UI + QStringLiteral("/main.ui"));
        // The command is run twice, directly and through its button, so two recorded calls also
        // show that the button is connected exactly once.
        okno.o_programu();
        okno.forma().w<QPushButton>(QStringLiteral("btnOProgramu"))->click();
        ASSERT_EQ(z.o_programu_pozivi.size(), 2u);
        for (const auto& p : z.o_programu_pozivi) {
            EXPECT_EQ(p.roditelj, &okno);
            EXPECT_EQ(p.naslov, QStringLiteral("O programu"));
            EXPECT_TRUE(p.tekst.startsWith(QStringLiteral("<h3>Ovranik v.1.0.0</h3>\n")));
            // Covers the full text, newlines included; the check above it reports a wrong heading
            // on its own.
            EXPECT_EQ(p.tekst, spoji(O_PROGRAMU_REDOVI, std::size(O_PROGRAMU_REDOVI)));
        }
        EXPECT_EQ(z.ostali, 0);
    }
    postavi_dijaloge(prije);
}

// A bad about form ends the command with its message on the error output;
// the window stays and asks nothing.
TEST(OProgramu, LosaFormaNaGreskuIProzorOstaje) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Renaming lblCopyright leaves a form that loads as XML but lacks a name the dialog needs.
    const QString losa =
        izmijenjena_forma(dir, QStringLiteral("about.ui"), "name=\"lblCopyright\"", "name=\"x\"");
    ASSERT_FALSE(losa.isEmpty());
    Zapisnik z;
    Dijalozi* prije = postavi_dijaloge(&z);
    {
        GlavniProzor okno(UI + QStringLiteral("/main.ui"));
        // Shown so that still being visible after the failed command means something.
        okno.show();
        ::testing::internal::CaptureStderr();
        // The exception from the form must be handled inside the command. If it left the call, a
        // click on the button would carry it into Qt's event handling.
        EXPECT_NO_THROW(okno.o_programu(losa));
        const std::string greske = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(greske.find("nema widget \"lblCopyright\""), std::string::npos) << greske;
        EXPECT_TRUE(okno.isVisible());
        // A broken form is not treated like a missing one: the plain box must not appear in its
        // place.
        EXPECT_TRUE(z.o_programu_pozivi.empty());
        EXPECT_EQ(z.ostali, 0);
    }
    postavi_dijaloge(prije);
}

TEST(OProgramu, TekstPomoci) {
    // The opening of the help text, joined by spoji() with newlines. It is compared as a prefix,
    // so sections may be added after it without touching this list.
    const char* const redovi[] = {
        "<b>Ovranik</b><br/><br/>",
        "Postupak razvrstavanja prema Direktivi 2014/68/EU:<br/><br/>",
        "<b>1.</b> Izaberite vrstu opreme (posuda, cjevovod, parni kotao, pribor).<br/>",
        "<b>2.</b> Odredite stanje fluida (gas/para ili tečnost) i grupu opasnosti",
        "(Grupa 1 — opasni, Grupa 2 — ostali, prema članu 13).<br/>",
        "<b>3.</b> Unesite PS (bar) i zapreminu V (l) odnosno nazivni prečnik DN.<br/>",
        "<b>4.</b> Označite izuzetke ako se primjenjuju.<br/>",
        "<b>5.</b> Pritisnite <b>Izračunaj</b>.<br/><br/>",
        "Rezultat je kategorija (DIP/SEP, I, II, III ili IV) i lista modula ocjenjivanja",
        "usklađenosti. Radna tačka se ucrtava na odgovarajući dijagram Priloga II.<br/><br/>",
        "<i>Napomena:</i> tačka koja leži tačno na demarkacionoj liniji pripada nižoj",
        "kategoriji (Prilog II, tačka 4).",
    };
    EXPECT_TRUE(POMOC_TEKST.startsWith(spoji(redovi, std::size(redovi))));
    // What the window does beyond one item: projects, units, helpers, keys.
    for (const char* dio : {"Projekti i registar", "izvještaj sklopa", "ovranik FAJL",
                            "Jedinice i pomoć za unos", "Ctrl+Shift+S", "Ctrl+Shift+P",
                            "Ctrl+S — sačuvaj projekat", "samo za čitanje", "neispravne stavke"})
        EXPECT_TRUE(POMOC_TEKST.contains(QString::fromUtf8(dio))) << dio;
}

// The folder ends up inside a quoted url("...") of the style sheet. A double quote in it has to
// become \", or the string would end early; an apostrophe needs nothing. Backslashes become
// forward slashes, as a backslash starts an escape there: C:\app\images turns into C:/app/images.
TEST(Stil, PutanjaSlikaUNavodnicimaBiloKojiFolder) {
    const QString sirov =
        QStringLiteral("QCheckBox::indicator { image: url(\"{IMAGES}/k.png\"); }");
    const struct {
        const char *folder, *u_stilu;
    } slucajevi[] = {
        {"/opt/ovranik/images", "/opt/ovranik/images"},
        {"/home/ana/Moj \"PED\" alat/images", "/home/ana/Moj \\\"PED\\\" alat/images"},
        {"/home/o'brien/images", "/home/o'brien/images"},
        {"C:\\app\\images", "C:/app/images"},
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(stil_sa_slikama(sirov, QString::fromUtf8(s.folder)),
                  QStringLiteral("QCheckBox::indicator { image: url(\"") +
                      QString::fromUtf8(s.u_stilu) + QStringLiteral("/k.png\"); }"))
            << s.folder;
}

TEST(Poruke, KontrolniZnakoviVidljivi) {
    const struct {
        QString ulaz;
        const char* izlaz;
    } slucajevi[] = {
        {QStringLiteral("obično"), "obično"},
        {QStringLiteral("a\x1b[31mb"), "a\\x1b[31mb"},
        {QStringLiteral("red\nred\ttab"), "red\nred\ttab"},
        {QStringLiteral("cr\r"), "cr\\x0d"},
        // C1 characters as the core writes them, one rule for every message.
        {QString(QChar(0x7f)) + QChar(0x9b), "\\x7f\\u009b"},
    };
    for (const auto& s : slucajevi) EXPECT_EQ(vidljivo(s.ulaz), QString::fromUtf8(s.izlaz));
}

// ---------------------------------------------------------------------------
// The main window on the screen
// ---------------------------------------------------------------------------

// The form asks for 1400 x 900; a screen's free area in logical pixels (at
// 150 % a 1920 x 1080 screen offers 1280 x 720).
TEST(Ekran, ProzorStajeIliSeMaksimizira) {
    // smjestaj_prozora gives a centred rectangle of this size when it fits the free area and
    // nothing when it does not, and nothing means maximise. Both sides have to fit: 1440 x 860 is
    // wide enough for 1400 but too low for 900.
    const QSize forma(1400, 900);
    const struct {
        const char* ime;
        QRect dostupno;
        bool stane;
    } slucajevi[] = {
        {"1920x1080", QRect(0, 0, 1920, 1040), true},
        {"2560x1440 beside another", QRect(1920, 0, 2560, 1400), true},
        {"1366x768", QRect(0, 0, 1366, 728), false},
        {"1920x1080 at 150 %", QRect(0, 0, 1280, 680), false},
        {"1440x900", QRect(0, 0, 1440, 860), false},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        const auto r = smjestaj_prozora(forma, s.dostupno);
        // An assertion, since the checks below read the rectangle. Cases that do not fit stop at
        // the next line.
        ASSERT_EQ(r.has_value(), s.stane);
        if (!r) continue;
        EXPECT_EQ(r->size(), forma);
        // On the second screen the area starts at x = 1920, so the left edge has to be 1920 +
        // (2560 - 1400) / 2 = 2500. A placement that left out the screen's own origin would land
        // on the neighbour and fail here.
        EXPECT_TRUE(s.dostupno.contains(*r));
        EXPECT_EQ(r->center(), s.dostupno.center());
    }
}

// Maximised on a 1366 x 768 screen (the offscreen screen is set to that size
// here), the command bar and the status bar lie inside the window.
TEST(Ekran, KomandnaTrakaVidljivaNa1366x768) {
    QScreen* ekran = QGuiApplication::primaryScreen();
    if (!ekran) GTEST_SKIP() << "no screen";
    GlavniProzor okno(UI + QStringLiteral("/main.ui"));
    okno.showMaximized();
    // Geometry is dependable once the window is really on screen, so the test waits for that
    // before it changes the size.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    // The window at the size a 1366 x 768 screen leaves it.
    okno.setWindowState(Qt::WindowNoState);
    // Comes to 1350 x 680. The maximised state is dropped first so that this size can take effect.
    okno.resize(1366 - 16, 768 - 48 - 40);
    // Runs the event loop for a moment so that the layout settles at the new size before positions
    // are read.
    QTest::qWait(50);
    const QRect vidljivo = okno.rect();
    // The list type is written out because the members are pointers to different widget classes
    // and the loop needs one common type.
    for (QWidget* w :
         std::initializer_list<QWidget*>{okno.ui().btnIzracunaj, okno.ui().btnIzvjestaj,
                                         okno.ui().btnZatvori, okno.ui().statusbar}) {
        // A widget's own position is relative to its direct parent, so its corner is mapped into
        // the window's coordinates before the two rectangles are compared.
        const QRect r(w->mapTo(&okno, QPoint(0, 0)), w->size());
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_TRUE(vidljivo.contains(r)) << w->objectName().toStdString();
    }
    // Qt does not shrink a window below its minimum size. If the contents needed more height, the
    // window would stay taller and still contain its bars, so the height is checked on its own.
    EXPECT_LE(okno.height(), 768);
}

// ---------------------------------------------------------------------------
// The style sheet
// ---------------------------------------------------------------------------

TEST(Stil, ZamjenjujeSvakoMjestoZaSlike) {
    if (!QFileInfo::exists(QSS_FAJL())) GTEST_SKIP() << "no style sheet beside the test program";
    QFile izvor(QSS_FAJL());
    ASSERT_TRUE(izvor.open(QIODevice::ReadOnly));
    const QString sirov = QString::fromUtf8(izvor.readAll());
    const qsizetype mjesta = sirov.count(QStringLiteral("{IMAGES}"));
    // With no placeholder in the sheet the comparisons below would hold without any replacement
    // being done.
    ASSERT_GT(mjesta, 0);

    const QString stil = ucitaj_stil();
    QString slike = putanje::IMAGES();
    // Style sheet paths use forward slashes, while IMAGES() returns the platform's separators.
    slike.replace(QLatin1Char('\\'), QLatin1Char('/'));
    EXPECT_FALSE(stil.contains(QStringLiteral("{IMAGES}")));
    // At least as many, since the folder's text could also turn up in the sheet on its own.
    EXPECT_GE(stil.count(slike), mjesta);
    QString ocekivano = sirov;
    // replace() changes `ocekivano` in place and returns it, so the finished text is compared in
    // the same statement.
    EXPECT_EQ(stil, ocekivano.replace(QStringLiteral("{IMAGES}"), slike));
    // The rule that frames a marked field.
    EXPECT_TRUE(stil.contains(QStringLiteral("[nevalidno=\"true\"]")));
}

// ---------------------------------------------------------------------------
// The program itself, started without a loadable main form
// ---------------------------------------------------------------------------

struct Kvar {
    const char* ime;
    std::vector<std::pair<const char*, QByteArray>> fajlovi;  // beside the copied program
    const char* poruka;                                       // followed by the form's path
    const char* forma;                                        // relative path in the message
    // Suits the open and load errors, which go on with a reason after a dash. Cases about a
    // missing name or a wrong kind give their own ending.
    const char* nastavak = " — ";                             // after the path
    const char* i_ovo = nullptr;                              // also on stderr
};

// The real main form with one text replaced.
QByteArray glavna_forma(const QByteArray& staro, const QByteArray& novo) {
    // An unreadable form yields empty content, which brings a different error than the case
    // expects. If `staro` is not found the form stays good and the program keeps running until the
    // time limit. Either way the case fails and does not pass by mistake.
    QFile f(QStringLiteral(UI_DIR "/main.ui"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().replace(staro, novo);
}
void PrintTo(const Kvar& k, std::ostream* os) { *os << k.ime; }

class PokretanjeBezForme : public ::testing::TestWithParam<Kvar> {};

// Runs the real program as a separate process from a copy in a fresh folder. Resource paths start
// at the program's own folder, so the files of the case are all it can find. It must end by itself
// with a non-zero code and the loader's message on the error output.
TEST_P(PokretanjeBezForme, ZavrsavaPorukomUcitavaca) {
    const Kvar& k = GetParam();
    QTemporaryDir korijen, drugi;
    ASSERT_TRUE(korijen.isValid());
    ASSERT_TRUE(drugi.isValid());
    const QString program = korijen.filePath(QStringLiteral("ovranik"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(OVRANIK_EXE), program));
    // Adds the owner's right to execute to whatever rights the copy has, without dropping the
    // others.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    for (const auto& [ime, sadrzaj] : k.fajlovi)
        ASSERT_TRUE(zapisi(korijen.filePath(QString::fromUtf8(ime)), sadrzaj));
    // The working directory holds a good main form; the program must not look there.
    ASSERT_TRUE(QDir().mkpath(drugi.filePath(QStringLiteral("ui"))));
    ASSERT_TRUE(
        QFile::copy(UI + QStringLiteral("/main.ui"), drugi.filePath(QStringLiteral("ui/main.ui"))));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the program start on a machine without a display; the rest of the environment is passed
    // on unchanged.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(drugi.path());
    p.start(program, {});
    ASSERT_TRUE(p.waitForStarted(30000)) << p.errorString().toStdString();
    if (!p.waitForFinished(60000)) {
        // Stops the process and waits for its end, so that it does not outlive the QProcess object
        // or hold files in the temporary folder.
        p.kill();
        p.waitForFinished();
        FAIL() << "the program kept running";
    }
    // Tells a deliberate exit from a crash, which could also leave a non-zero code.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(p.exitCode(), 0);
    const QString greske = QString::fromUtf8(p.readAllStandardError());
    // For a missing ui folder under /tmp/a this gives "Ne mogu otvoriti /tmp/a/ui/main.ui — ". The
    // full path matters: it shows that the form was looked for beside the program and not in the
    // working directory.
    const QString ocekivano =
        QString::fromUtf8(k.poruka) +
        QDir::toNativeSeparators(QDir(korijen.path()).filePath(QString::fromUtf8(k.forma))) +
        QString::fromUtf8(k.nastavak);
    // Used where two messages must appear: the splash form's error first, then the one for the
    // main form, which proves that start-up went on after the first.
    if (k.i_ovo) {
        EXPECT_TRUE(greske.contains(QString::fromUtf8(k.i_ovo))) << greske.toStdString();
    }
    // A search and not an equality, because the reason after the dash varies and Qt may write
    // lines of its own to the error output.
    EXPECT_TRUE(greske.contains(ocekivano))
        << "expected: " << ocekivano.toStdString() << "\nstderr: " << greske.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Slucajevi, PokretanjeBezForme,
    ::testing::Values(Kvar{"BezFolderaUI", {}, "Ne mogu otvoriti ", "ui/main.ui"},
                      Kvar{"NeispravnaGlavnaForma",
                           {{"ui/main.ui", "ovo nije forma"}},
                           "Greška pri učitavanju ",
                           "ui/main.ui"},
                      Kvar{"GlavnaFormaBezImena",
                           {{"ui/main.ui", glavna_forma("name=\"tabPrikaz\"", "name=\"tabovi\"")}},
                           "Forma ",
                           "ui/main.ui",
                           " nema widget \"tabPrikaz\" (QTabWidget)."},
                      Kvar{"GlavnaFormaPogresnaVrsta",
                           {{"ui/main.ui", glavna_forma("class=\"QLineEdit\" name=\"spinPS\"",
                                                        "class=\"QSpinBox\" name=\"spinPS\"")}},
                           "Forma ",
                           "ui/main.ui",
                           ": widget \"spinPS\" je QSpinBox, a treba QLineEdit."},
                      // A splash form that does not load counts as missing: its
                      // message, then start-up goes on (and stops at the missing
                      // main form here).
                      Kvar{"NeispravanSplashKaoDaGaNema",
                           {{"ui/splash.ui", "ovo nije forma"}},
                           "Greška pri učitavanju ",
                           "ui/splash.ui",
                           " — ",
                           "ui/main.ui — "}),
    [](const ::testing::TestParamInfo<Kvar>& i) { return std::string(i.param.ime); });

}  // namespace
