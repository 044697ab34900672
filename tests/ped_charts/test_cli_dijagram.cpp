// `ovranik-cli dijagram`: the diagram of one table as a PNG file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cerrno>
#include <cstring>
#include <vector>

#include "ped_charts/dijagram.hpp"
#include "ped_logic/ped_logic.hpp"

using namespace ped;
using namespace ped::charts;

namespace {

// What one run leaves for the checks: how it ended and what it wrote to standard error. Standard
// output is not kept.
struct Izlaz {
    // The value -1 marks a run that did not end normally, so it can match neither the 0 nor the 2
    // that the tests expect.
    int status = -1;
    QString greske;
};

// Starts the built program with `dijagram` ahead of the given arguments and blocks until it ends,
// for at most 10 s to start and 60 s to finish. Both waits are checked with EXPECT, so a timeout
// fails the test but still returns a result to the caller.
Izlaz pokreni(const QStringList& argumenti,
              const QProcessEnvironment& okolina = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    // The environment has to be set before start(), which hands it to the child; a later change
    // would not reach the running program.
    p.setProcessEnvironment(okolina);
    p.start(QStringLiteral(OVRANIK_CLI), QStringList{QStringLiteral("dijagram")} + argumenti);
    EXPECT_TRUE(p.waitForStarted(10000));
    EXPECT_TRUE(p.waitForFinished(60000));
    Izlaz r;
    // exitCode() means something only after a normal exit, so a crash is mapped to -1 here.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.greske = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Loads a PNG as RGB32, so that comparing two results compares sizes and colours, whatever pixel
// format the decoder chose for either file. A file that cannot be read fails the test here and
// yields a null image.
QImage procitaj(const QString& putanja) {
    QImage img(putanja, "png");
    EXPECT_FALSE(img.isNull()) << putanja.toStdString();
    return img.convertToFormat(QImage::Format_RGB32);
}

// Each test gets a fresh temporary directory that goes away with the fixture, so file names such
// as d.png can be reused between tests without one seeing the output of another.
class KomandaDijagram : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test writes to a path built
    // from an invalid directory.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString putanja(const char* ime) const { return dir_.filePath(QString::fromUtf8(ime)); }
    QTemporaryDir dir_;
};

}  // namespace

// The expected size is the figure's size in inches times the resolution. A print with --dpi 100 is
// 7.6 x 100 = 760 by 5.9 x 100 = 590 pixels; without --dpi the screen rows give 220 and the print
// row 170.
TEST_F(KomandaDijagram, ScreenAndPrintImageSizes) {
    struct Slucaj {
        QStringList argumenti;
        QSize velicina;
    };
    // The rows also put --stampa before and after --tabela, and the last one adds a working point,
    // which must not change the size of the picture.
    const std::vector<Slucaj> slucajevi = {
        {{"--tabela", "1"}, {1584, 1232}},              // 7.2 x 5.6 in at 220 dpi
        {{"--tabela", "6", "--stampa"}, {1292, 1003}},  // 7.6 x 5.9 in at 170 dpi
        {{"--tabela", "4", "--dpi", "100"}, {720, 560}},
        {{"--stampa", "--tabela", "9", "--dpi", "100"}, {760, 590}},
        {{"--tabela", "2", "--ps", "10", "--dim", "100", "--kategorija", "II"}, {1584, 1232}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.argumenti.join(QLatin1Char(' ')).toStdString());
        const QString png = putanja("d.png");
        // The rows share one path. Without the removal, a run that wrote nothing would be measured
        // on the picture of the row before it.
        QFile::remove(png);
        const Izlaz r = pokreni(s.argumenti + QStringList{"--png", png});
        EXPECT_EQ(r.status, 0) << r.greske.toStdString();
        EXPECT_TRUE(r.greske.isEmpty()) << r.greske.toStdString();
        EXPECT_EQ(procitaj(png).size(), s.velicina);
    }
}

// The command knows only the faces beside it while they hold every character
// of the suffix, else the system's too: either way it draws what the library
// draws with the system's configuration.
TEST_F(KomandaDijagram, DrawsWhatTheLibraryDraws) {
    // Three suffixes: one in Latin letters, one with Chinese characters, and one with a line break
    // and the sign ≤.
    for (const QString& dodatak : {QStringLiteral(" — kotao K1"), QStringLiteral(" — 中文 K1"),
                                   QStringLiteral(" — kotao\nK1 ≤ 0,5")}) {
        SCOPED_TRACE(dodatak.toStdString());
        const QString png = putanja("cli.png"), ref = putanja("ref.png");
        const Izlaz r = pokreni({"--tabela", "5", "--ps", "10", "--dim", "100", "--kategorija",
                                 "III", "--naslov-dodatak", dodatak, "--stampa", "--png", png});
        // ASSERT leaves the whole test at the first bad run, because without the file the image
        // comparison below would say nothing useful; the trace names the suffix in use.
        ASSERT_EQ(r.status, 0) << r.greske.toStdString();
        // One field for each option given above. An option that the command parsed but did not
        // pass on would show as a difference in the pixels.
        Crtez c;
        c.broj_tabele = 5;
        c.ps = 10;
        c.dim = 100;
        c.kategorija = KAT_III;
        c.naslov_dodatak = dodatak;
        // The command line names no resolution, so the reference has to be written at the print
        // default of 170.
        sacuvaj_stampu(c, ref, 170);
        EXPECT_EQ(procitaj(png), procitaj(ref));
    }
}

// Equality with a library drawing that has oznake_zona set shows that the option reaches the
// figure. The inequality shows that a run without the option draws something else, so the first
// comparison does not hold merely because the names are missing from both.
TEST_F(KomandaDijagram, ZoneNamesOnlyWhenAsked) {
    const QString sa = putanja("sa.png"), bez = putanja("bez.png"), ref = putanja("ref.png");
    ASSERT_EQ(pokreni({"--tabela", "7", "--oznake-zona", "--dpi", "100", "--png", sa}).status, 0);
    ASSERT_EQ(pokreni({"--tabela", "7", "--dpi", "100", "--png", bez}).status, 0);
    Crtez c;
    c.broj_tabele = 7;
    c.oznake_zona = true;
    sacuvaj_ekran(c, ref, 100);
    EXPECT_EQ(procitaj(sa), procitaj(ref));
    EXPECT_NE(procitaj(sa), procitaj(bez));
}

// Both spellings of 2.5 bar must give one picture, and it must be the one the library draws for
// 2.5.
TEST_F(KomandaDijagram, DecimalCommaAndPointAlike) {
    const QString zarez = putanja("zarez.png"), tacka = putanja("tacka.png"),
                  ref = putanja("ref.png");
    ASSERT_EQ(pokreni({"--tabela", "1", "--ps", "2,5", "--dim", "100", "--png", zarez}).status, 0);
    ASSERT_EQ(pokreni({"--tabela", "1", "--ps", "2.5", "--dim", "100", "--png", tacka}).status, 0);
    Crtez c;
    c.broj_tabele = 1;
    c.ps = 2.5;
    c.dim = 100;
    // 220 is the screen resolution the command takes when --dpi is absent; any other value here
    // would differ in size already.
    sacuvaj_ekran(c, ref, 220);
    const QImage a = procitaj(zarez);
    EXPECT_EQ(a, procitaj(tacka));
    EXPECT_EQ(a, procitaj(ref));
    // And not the diagram of 25 bar.
    c.ps = 25;
    // "2,5" with its comma dropped would be 25. That this drawing differs also shows that the
    // picture depends on the pressure, so the equalities above carry weight.
    sacuvaj_ekran(c, ref, 220);
    EXPECT_NE(a, procitaj(ref));
}

// Each row pairs an argument list with a fragment its message must hold. A refusal has four marks:
// status 2, a message that starts with the program's name, the fragment, and no output file.
TEST_F(KomandaDijagram, BadArgumentsAreUsageErrors) {
    const QString png = putanja("los.png");
    struct Slucaj {
        QStringList argumenti;
        const char* u_poruci;
    };
    // The table numbers 0 and 10 lie just outside the range 1 to 9. Where a value is unreadable
    // the fragment is the value itself, and where an option is missing it is the name of that
    // option, so the message must tell the user which argument to correct.
    const std::vector<Slucaj> slucajevi = {
        {{"--tabela", "0", "--png", png}, "0"},
        {{"--tabela", "10", "--png", png}, "10"},
        {{"--tabela", "x", "--png", png}, "x"},
        {{"--tabela", "", "--png", png}, "tabela"},
        {{"--png", png}, "--tabela"},
        {{"--tabela", "1", "--ps", "deset", "--dim", "100", "--png", png}, "deset"},
        {{"--tabela", "1", "--ps", "10", "--dim", "1e", "--png", png}, "1e"},
        {{"--tabela", "1", "--ps", "10", "--dim", "100", "--kategorija", "V", "--png", png},
         "\"V\""},
        {{"--tabela", "1", "--ps", "10", "--png", png}, "--dim"},
        {{"--tabela", "1", "--dim", "10", "--png", png}, "--ps"},
        {{"--tabela", "1", "--dpi", "5", "--png", png}, "dpi"},
        {{"--tabela", "1", "--dpi", "abc", "--png", png}, "abc"},
        {{"--tabela", "1", "--boja", "crvena", "--png", png}, "--boja"},
        {{"--tabela", "1"}, "--png"},
        {{"--tabela", "1", "--png"}, "--png"},
        // Named points: NAME:PS:V (or DN), not beside --ps and --dim.
        {{"--tabela", "2", "--tacka", "Plašt", "--png", png}, "NAZIV:PS:V"},
        {{"--tabela", "6", "--tacka", "10:150", "--png", png}, "NAZIV:PS:DN"},
        {{"--tabela", "2", "--tacka", "A:deset:150", "--png", png}, "deset"},
        {{"--tabela", "2", "--tacka", "A:10:0", "--png", png}, "V — zapremina"},
        {{"--tabela", "2", "--tacka", "A:10:150", "--ps", "1", "--dim", "1", "--png", png},
         "--tacka ne ide uz --ps"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.argumenti.join(QLatin1Char(' ')).toStdString());
        const Izlaz r = pokreni(s.argumenti);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.greske.startsWith(QStringLiteral("ovranik-cli"))) << r.greske.toStdString();
        EXPECT_TRUE(r.greske.contains(QString::fromUtf8(s.u_poruci))) << r.greske.toStdString();
        // No removal between rows is needed, since no row may create the file; one that did would
        // fail here at once.
        EXPECT_FALSE(QFile::exists(png));
    }
}

// The chambers of a vessel on their table (Article 13(2)): every point with
// its name, its PS read in the unit given; a name may hold ':'.
TEST_F(KomandaDijagram, ImenovaneTackeJedneTabele) {
    // The second point has three colons. Its last two fields are PS and V, so "Omotač: gornji"
    // remains as the name, with PS 0,5 and V 20.
    const QString svg = putanja("komore.svg");
    const Izlaz r = pokreni({"--tabela", "2", "--tacka", "Plašt:10:150", "--tacka",
                             "Omotač: gornji:0,5:20", "--ps-jedinica", "MPa", "--svg", svg});
    ASSERT_EQ(r.status, 0) << r.greske.toStdString();
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString sadrzaj = QString::fromUtf8(f.readAll());
    // The expected texts follow from the unit and table 2: 10 MPa is 100 bar, and 100 x 150 =
    // 15000 lies above the 3000 border, category IV; 0,5 MPa is 5 bar, and 5 x 20 = 100 lies
    // between 50 and 200, category I.
    for (const char* dio : {"Plašt", "PS = 100 bar", "Omotač: gornji", "PS = 5 bar", "V = 20 l",
                            "Kategorija IV", "Kategorija I"})
        EXPECT_TRUE(sadrzaj.contains(QString::fromUtf8(dio))) << dio;
}

TEST_F(KomandaDijagram, UnwritablePathIsAUsageErrorWithTheSystemsMessage) {
    const QString u_nepostojecoj = putanja("nema/mape/d.png");
    const Izlaz r = pokreni({"--tabela", "3", "--png", u_nepostojecoj});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.greske.contains(u_nepostojecoj)) << r.greske.toStdString();
    // The folders nema/mape do not exist, so opening the file fails with ENOENT. The expected
    // words come from strerror in this process, not from a fixed English text, and are decoded
    // from the local encoding.
    EXPECT_TRUE(r.greske.contains(QString::fromLocal8Bit(std::strerror(ENOENT))))
        << r.greske.toStdString();
    EXPECT_FALSE(QFile::exists(u_nepostojecoj));

    // A directory in place of the file.
    const Izlaz m = pokreni({"--tabela", "3", "--png", dir_.path()});
    EXPECT_EQ(m.status, 2);
    EXPECT_FALSE(m.greske.isEmpty());
    // Hidden entries are listed too, so a temporary file left behind by either failed run would be
    // found, as would a folder created for the first path.
    EXPECT_TRUE(QDir(dir_.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
}

// On a machine whose system knows no fonts at all, the faces beside the
// program draw the very same diagram.
TEST_F(KomandaDijagram, FacesBesideTheProgramWithoutSystemFonts) {
    // The faces have to be in place beside the program, or the comparison below would fail for a
    // reason that has nothing to do with the drawing.
    ASSERT_TRUE(QFile::exists(QFileInfo(QStringLiteral(OVRANIK_CLI))
                                  .dir()
                                  .filePath(QStringLiteral("fonts/DejaVuSans.ttf"))));
    const QString sistem = putanja("sistem.png"), bez = putanja("bez.png");
    const QStringList argumenti{"--tabela", "2",   "--ps",         "10",
                                "--dim",    "100", "--kategorija", "II"};
    // The reference run uses the system's own font configuration; the later one differs from it in
    // one environment variable and in the output path.
    ASSERT_EQ(pokreni(argumenti + QStringList{"--png", sistem}).status, 0);

    // A font configuration with no font folder.
    const QString conf = putanja("prazan.conf");
    QFile f(conf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The configuration holds no <dir> element, and its cache folder lies in the temporary
    // directory, apart from the user's font cache.
    f.write(
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
        "<fontconfig><cachedir>" +
        putanja("fc").toUtf8() + "</cachedir></fontconfig>\n");
    // Closing flushes the text to disk before the child process reads it.
    f.close();
    QProcessEnvironment okolina = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is kept as inherited, so a difference in the picture can come
    // only from the fonts.
    okolina.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
    const Izlaz r = pokreni(argumenti + QStringList{"--png", bez}, okolina);
    ASSERT_EQ(r.status, 0) << r.greske.toStdString();
    EXPECT_EQ(procitaj(bez), procitaj(sistem));
}

// The working point is read with the window's rules and messages: a value the
// window's field would refuse is a usage error and nothing is drawn.
TEST_F(KomandaDijagram, WorkingPointWithTheWindowsRules) {
    const QString png = putanja("tacka.png");
    struct Slucaj {
        QStringList argumenti;
        int status;
        const char* poruka;  // the window's message, for a refused value
    };
    // The refused values sit close to their limits: 1,23456 has five decimals where four are
    // allowed, and 100001 is one above the highest PS and DN, while V goes up to 10000000. "-5"
    // must be taken as the value of --ps, not as an option. The last two rows stand on the limits
    // themselves, and one has blanks around the number.
    const std::vector<Slucaj> slucajevi = {
        {{"--tabela", "1", "--ps", "0", "--dim", "100"},
         2,
         "--ps \"0\": PS — najveći dozvoljeni pritisak — mora biti veće od 0."},
        {{"--tabela", "1", "--ps", "-5", "--dim", "100"},
         2,
         "PS — najveći dozvoljeni pritisak — unesena vrijednost nije broj."},
        {{"--tabela", "1", "--ps", "12345678901234567890123456789", "--dim", "100"},
         2,
         "PS — najveći dozvoljeni pritisak — unesena vrijednost nije broj."},
        {{"--tabela", "1", "--ps", "1,23456", "--dim", "100"},
         2,
         "PS — najveći dozvoljeni pritisak — unesena vrijednost ima više od 4 decimale."},
        {{"--tabela", "1", "--ps", "100001", "--dim", "100"},
         2,
         "PS — najveći dozvoljeni pritisak — vrijednost 100001 je izvan realnog opsega "
         "(najviše 100000 bar)."},
        {{"--tabela", "1", "--ps", "10", "--dim", "0"},
         2,
         "--dim \"0\": V — zapremina — mora biti veće od 0."},
        {{"--tabela", "4", "--ps", "10", "--dim", "10000000,5"},
         2,
         "V — zapremina — vrijednost 10000000,5 je izvan realnog opsega (najviše 10000000 l)."},
        {{"--tabela", "6", "--ps", "10", "--dim", "0,0"},
         2,
         "DN — nazivni prečnik — mora biti veće od 0."},
        {{"--tabela", "7", "--ps", "10", "--dim", "100001"},
         2,
         "DN — nazivni prečnik — vrijednost 100001 je izvan realnog opsega (najviše 100000 )."},
        {{"--tabela", "1", "--ps", "", "--dim", "100"},
         2,
         "PS — najveći dozvoljeni pritisak — vrijednost nije unesena."},
        // What the window takes, outside the diagram's plane too.
        {{"--tabela", "1", "--ps", " 0,0001 ", "--dim", "10000000"}, 0, ""},
        {{"--tabela", "9", "--ps", "100000", "--dim", "100000"}, 0, ""},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.argumenti.join(QLatin1Char(' ')).toStdString());
        // Accepted rows write the file, so it is removed first; this keeps the rows independent of
        // their order.
        QFile::remove(png);
        const Izlaz r = pokreni(s.argumenti + QStringList{"--png", png});
        EXPECT_EQ(r.status, s.status);
        if (s.status == 0) {
            EXPECT_TRUE(r.greske.isEmpty()) << r.greske.toStdString();
            EXPECT_TRUE(QFile::exists(png));
        } else {
            EXPECT_TRUE(r.greske.startsWith(QStringLiteral("ovranik-cli dijagram: ")))
                << r.greske.toStdString();
            EXPECT_TRUE(r.greske.contains(QString::fromUtf8(s.poruka))) << r.greske.toStdString();
            EXPECT_FALSE(QFile::exists(png));
        }
    }
}

namespace {

// Runs an external tool and returns its standard output as text. The tool has to be installed: one
// that cannot be started makes waitForFinished return false, which fails the test with the
// program's name.
QString alat(const QString& program, const QStringList& argumenti) {
    QProcess p;
    p.start(program, argumenti);
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns the raw bytes, so a caller can compare a file exactly. A file that does not open fails
// the test and gives an empty array.
QByteArray sadrzaj_fajla(const QString& putanja) {
    QFile f(putanja);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << putanja.toStdString();
    return f.readAll();
}

}  // namespace

// Vector drawings from the same figure as the PNG: texts as text, zones in
// their category colours at zone opacity, one page of the figure's size.
TEST_F(KomandaDijagram, SvgAndPdfBesideThePng) {
    const QString png = putanja("d.png"), svg = putanja("d.svg"), pdf = putanja("d.pdf"),
                  samo_png = putanja("samo.png");
    const QStringList argumenti{"--tabela", "1",    "--ps",         "10",
                                "--dim",    "1000", "--kategorija", "IV"};
    // The three outputs are given in an order of their own, and the PNG must match that of a run
    // asked for the PNG alone, so the vector outputs leave it unchanged.
    const Izlaz r = pokreni(argumenti + QStringList{"--svg", svg, "--png", png, "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.greske.toStdString();
    ASSERT_EQ(pokreni(argumenti + QStringList{"--png", samo_png}).status, 0);
    EXPECT_EQ(procitaj(png), procitaj(samo_png));

    const QString naslov = QString::fromUtf8(naziv_tabele(1).data());
    const QByteArray s = sadrzaj_fajla(svg);
    // The title has to stand whole between two tags, as one piece of element text rather than as
    // outlines or single letters.
    EXPECT_TRUE(s.contains(">" + naslov.toUtf8() + "<")) << "title as text";
    EXPECT_TRUE(s.contains(">Kategorija III<"));  // the legend
    EXPECT_TRUE(s.contains(">PS = 10 bar<"));
    EXPECT_TRUE(s.contains("font-family=\"DejaVu Sans\""));
    const QString s_tekst = QString::fromUtf8(s);
    // The five zone colours, SEP to IV. An opacity of 0.55 may be printed as 0.55 or, after a
    // conversion to a coarser number type, as 0.549 with more digits, so the pattern takes both.
    for (const char* boja : {"#7c8095", "#2f9e5e", "#c9a227", "#e07b39", "#cf3b52"})
        EXPECT_TRUE(s_tekst.contains(
            QRegularExpression(QStringLiteral("fill=\"%1\" fill-opacity=\"0\\.(55|549\\d*)\"")
                                   .arg(QLatin1String(boja)))))
            << boja;

    const QString info = alat(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    // A point is 1/72 inch: 7.2 x 72 = 518.4 and 5.6 x 72 = 403.2, which the pattern expects as
    // whole numbers.
    EXPECT_TRUE(info.contains(QStringLiteral("518 x 403 pts")))
        << info.toStdString();  // 7.2 x 5.6 in
    // The argument "-" makes pdftotext write to standard output, where alat picks the text up.
    const QString tekst = alat(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(tekst.contains(naslov)) << tekst.toStdString();  // "fluida", no ligature glyph
    // The texts come from different parts of the figure: legend, boundary labels and point label.
    // The point has PS·V = 10 x 1000 = 10000, above the 1000 border, hence the arrow line with
    // category IV.
    for (const char* t :
         {"Kategorija IV", "DIP (član 4.3)", "PS = 1000", "V = 1000 l", "→ Kategorija IV"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(t))) << t;
}

// With no output option the run is refused, and the message must name the vector formats as well.
TEST_F(KomandaDijagram, OneOutputAtLeast) {
    const Izlaz r = pokreni({"--tabela", "1"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.greske.contains(QStringLiteral("--svg"))) << r.greske.toStdString();
    EXPECT_TRUE(r.greske.contains(QStringLiteral("--pdf"))) << r.greske.toStdString();
}

// The command's checks of the working point's category and unit, as a table:
// exit status, and for a refusal the texts its message must hold.
TEST_F(KomandaDijagram, CategoryAndUnitChecks) {
    const QString png = putanja("k.png");
    struct Slucaj {
        QStringList argumenti;
        int status;
        std::vector<const char*> u_poruci;
    };
    // The products decide the category: 10 x 10 = 100 lies between 50 and 200, category II; 4 x 10
    // = 40 lies between 25 and 50, category I, which the named exception raises to III; 10 x 0,5 =
    // 5 is below 25, SEP. 1,6 MPa at 100 l gives 1600, category IV, whereas 1,6 read as bar would
    // give 160 and II. 10001 MPa is 100010 bar, above the limit of 100000.
    const std::vector<Slucaj> slucajevi = {
        // Table 1 at PS 10, V 10: category II.
        {{"--tabela", "1", "--ps", "10", "--dim", "10", "--kategorija", "II"}, 0, {}},
        {{"--tabela", "1", "--ps", "10", "--dim", "10", "--kategorija", "ii"}, 0, {}},
        {{"--tabela", "1", "--ps", "10", "--dim", "10", "--kategorija", "I"},
         2,
         {"kategorija I ", "kategoriju II"}},
        {{"--tabela", "1", "--ps", "10", "--dim", "10", "--kategorija", "IV"},
         2,
         {"kategorija IV ", "kategoriju II", "--izuzetak"}},
        // A higher category with its exception named; never a lower one.
        {{"--tabela", "1", "--ps", "4", "--dim", "10", "--kategorija", "III", "--izuzetak",
          "nestabilni gas"},
         0,
         {}},
        {{"--tabela", "1", "--ps", "10", "--dim", "10", "--kategorija", "I", "--izuzetak", "x"},
         2,
         {"kategorija I ", "kategoriju II"}},
        {{"--tabela", "1", "--ps", "10", "--dim", "0,5", "--kategorija", "DIP"}, 0, {}},
        {{"--tabela", "1", "--ps", "10", "--dim", "0,5", "--kategorija", "sep"}, 0, {}},
        // SEP is named as users read it, never by its bare code.
        {{"--tabela", "1", "--ps", "10", "--dim", "10", "--kategorija", "dip"},
         2,
         {"kategorija DIP / SEP ", "kategoriju II"}},
        {{"--tabela", "1", "--ps", "10", "--dim", "0,5", "--kategorija", "II"},
         2,
         {"kategorija II ", "kategoriju DIP / SEP "}},
        {{"--tabela", "1", "--kategorija", "II"}, 2, {"--ps i --dim"}},
        // PS in a unit, as the lists take it: 1,6 MPa is 16 bar (category IV at V 100).
        {{"--tabela", "1", "--ps", "1,6", "--ps-jedinica", "MPa", "--dim", "100", "--kategorija",
          "IV"},
         0,
         {}},
        {{"--tabela", "1", "--ps", "1,6", "--ps-jedinica", "mpa", "--dim", "100", "--kategorija",
          "III"},
         2,
         {"16 bar", "kategoriju IV"}},
        {{"--tabela", "1", "--ps", "145", "--ps-jedinica", "psi", "--dim", "1"}, 0, {}},
        {{"--tabela", "1", "--ps", "10001", "--ps-jedinica", "MPa", "--dim", "1"},
         2,
         {"10001", "MPa"}},
        {{"--tabela", "1", "--ps", "10", "--ps-jedinica", "atm", "--dim", "1"},
         2,
         {"\"atm\"", "psi"}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.argumenti.join(QLatin1Char(' ')).toStdString());
        QFile::remove(png);
        const Izlaz r = pokreni(s.argumenti + QStringList{"--png", png});
        EXPECT_EQ(r.status, s.status) << r.greske.toStdString();
        // The file must exist exactly when the run is accepted, so a refused category leaves no
        // drawing behind.
        EXPECT_EQ(QFile::exists(png), s.status == 0);
        // The blank at the end of "kategorija I " matters: without it the fragment would also be
        // found in "kategorija II".
        for (const char* u : s.u_poruci)
            EXPECT_TRUE(r.greske.contains(QString::fromUtf8(u))) << r.greske.toStdString();
    }
    // 1,6 MPa draws what 16 bar draws.
    const QString mpa = putanja("mpa.png"), bar = putanja("bar.png");
    // The same point twice, once in MPa and once in bar, without a category, so that the unit is
    // the one thing that differs.
    ASSERT_EQ(pokreni({"--tabela", "2", "--ps", "1,6", "--ps-jedinica", "MPa", "--dim", "100",
                       "--png", mpa})
                  .status,
              0);
    ASSERT_EQ(pokreni({"--tabela", "2", "--ps", "16", "--dim", "100", "--png", bar}).status, 0);
    EXPECT_EQ(procitaj(mpa), procitaj(bar));
}

// Several outputs are all written or none: a failing one takes back those
// the run wrote, and gives an overwritten file its old content.
TEST_F(KomandaDijagram, AllOutputsOrNone) {
    const QString png = putanja("a.png"), staro = putanja("staro.svg");
    {
        // The inner block closes the file before the run, so the old content is on disk when the
        // command replaces it.
        QFile f(staro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("staro");
    }
    // The PDF goes to a folder that does not exist and is the output that fails. The other two
    // cover both duties: a.png is new and must vanish, staro.svg existed and must get its content
    // back.
    const Izlaz r = pokreni(
        {"--tabela", "1", "--png", png, "--svg", staro, "--pdf", putanja("nema/mape/a.pdf")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.greske.contains(QStringLiteral("nema/mape/a.pdf"))) << r.greske.toStdString();
    EXPECT_FALSE(QFile::exists(png));
    EXPECT_EQ(sadrzaj_fajla(staro), QByteArray("staro"));
}

// A point on the area's lower left corner (its guide lines of no length are
// left out); control characters in the texts: an SVG that parses, a PDF
// with a title.
TEST_F(KomandaDijagram, EdgePointsControlCharactersAndTitles) {
    // PS and V of 0,1 are the lower limits of table 1. The suffix holds an escape character and
    // the character 1, which XML 1.0 does not allow, an ampersand and a tag, which need escaping,
    // and a line break.
    const QString svg = putanja("d.svg"), pdf = putanja("d.pdf");
    const Izlaz r =
        pokreni({"--tabela", "1", "--ps", "0,1", "--dim", "0,1", "--naslov-dodatak",
                 QString::fromUtf8(" — a \x1b[31m\x01 & <b>\nred"), "--svg", svg, "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.greske.toStdString();
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&f);
    QString naslov;
    // The loop runs to the end of the document and does not stop at the title, because a malformed
    // place further on shows only when the reader gets there. An error also ends it, since atEnd()
    // is then true.
    while (!xml.atEnd()) {
        xml.readNext();
        // Just the first title element is kept; the check on naslov.isEmpty() skips later ones.
        if (xml.isStartElement() && xml.name() == QStringLiteral("title") && naslov.isEmpty())
            naslov = xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(naslov.startsWith(QStringLiteral("Tabela 1"))) << naslov.toStdString();
    const QString info = alat(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Tabela 1"))))
        << info.toStdString();
}
