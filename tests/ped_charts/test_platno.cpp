// The diagram canvas of the main window on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cerrno>
#include <cstring>

#include "ped_charts/dijagram.hpp"
#include "ped_charts/platno.hpp"
#include "slike.hpp"

using namespace ped;
using namespace ped::charts;
using namespace slike;

namespace {

// Loading asks for PNG by name, so a file of another kind comes back null and fails here. The
// conversion to RGB32 gives both sides of an image comparison one pixel format, leaving just size
// and colours to differ.
QImage procitaj(const QString& putanja) {
    QImage img(putanja, "png");
    EXPECT_FALSE(img.isNull()) << putanja.toStdString();
    return img.convertToFormat(QImage::Format_RGB32);
}

// Files in a directory, apart from . and ..
QStringList sadrzaj(const QString& dir) {
    // Subdirectories and hidden entries are listed as well, so an empty result also rules out a
    // stray temporary file.
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// True as soon as one pixel differs from white by more than the tolerance of 10. QRect's bottom()
// and right() are inclusive: QRect(500, 520, 440, 80) covers columns 500 to 939 and rows 520 to
// 599, hence the <= in both loops.
bool ima_tinte(const QImage& img, QRect podrucje) {
    for (int y = podrucje.top(); y <= podrucje.bottom(); ++y)
        for (int x = podrucje.left(); x <= podrucje.right(); ++x)
            if (!slicna(piksel(img, x, y), Qt::white, 10)) return true;
    return false;
}

// PS and dimension are compared exactly, which works because the canvas is expected to hand back
// the very numbers given to prikazi. The zone name choice, oznake_zona, takes no part in the
// comparison.
bool isti_crtez(const Crtez& a, const Crtez& b) {
    return a.broj_tabele == b.broj_tabele && a.ps == b.ps && a.dim == b.dim &&
           a.kategorija == b.kategorija && a.naslov_dodatak == b.naslov_dodatak;
}

}  // namespace

TEST(Platno, ShowsTheDefaultMessageAfterConstruction) {
    QWidget roditelj;
    // Needs no delete: the parent widget owns it and destroys it when roditelj goes out of scope.
    auto* dijete = new PlatnoDijagrama(&roditelj);
    EXPECT_EQ(dijete->parentWidget(), &roditelj);
    EXPECT_FALSE(dijete->trenutna().has_value());

    PlatnoDijagrama platno;
    EXPECT_FALSE(platno.trenutna().has_value());
    ASSERT_EQ(platno.fig().ose().size(), 1u);
    const Osa& ax = *platno.fig().ose().front();
    ASSERT_EQ(ax.tekstovi().size(), 1u);
    const Tekst& t = ax.tekstovi().front();
    EXPECT_EQ(t.tekst, QStringLiteral("Unesite ulazne podatke i pritisnite  Izračunaj"));
    EXPECT_EQ(t.sistem, Sistem::osa);
    EXPECT_EQ(t.tacka, QPointF(0.5, 0.5));
    EXPECT_EQ(t.ha, Horiz::centar);
    EXPECT_EQ(t.va, Vert::centar);
    EXPECT_EQ(t.boja, QColor("#5d5d5d"));
    EXPECT_EQ(t.velicina_pt, 11);
    EXPECT_EQ(platno.fig().sirina_in(), 7.2);
    EXPECT_EQ(platno.fig().visina_in(), 5.6);
    EXPECT_EQ(platno.fig().dpi(), 100);
}

// With no diagram to print the call answers false instead of throwing, and creates no file. The
// three cases are a new canvas, a diagram replaced by the default message, and a message of its
// own text.
TEST(Platno, PrintVariantOnlyWhileADiagramIsShown) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString putanja = dir.filePath(QStringLiteral("stampa.png"));
    PlatnoDijagrama platno;

    EXPECT_FALSE(platno.sacuvaj_za_stampu(putanja, 170));
    EXPECT_FALSE(QFile::exists(putanja));

    // Drawing a diagram first matters: the message after it has to clear the remembered drawing,
    // or the print variant would still produce table 3.
    platno.prikazi(3);
    platno.prikazi_prazno();
    EXPECT_FALSE(platno.trenutna().has_value());
    EXPECT_FALSE(platno.sacuvaj_za_stampu(putanja));
    EXPECT_FALSE(QFile::exists(putanja));

    platno.prikazi_prazno(QStringLiteral("Prvi red\nDrugi red"));
    EXPECT_FALSE(platno.sacuvaj_za_stampu(putanja));
    EXPECT_TRUE(sadrzaj(dir.path()).isEmpty());
}

TEST(Platno, SavingAMessageWritesItsImage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString putanja = dir.filePath(QStringLiteral("poruka.png"));
    PlatnoDijagrama platno;
    platno.sacuvaj_png(putanja);  // 200 dpi by default
    const QImage img = procitaj(putanja);
    // 7.2 x 5.6 in at 200 dpi: 7.2 * 200 = 1440 and 5.6 * 200 = 1120.
    EXPECT_EQ(img.size(), QSize(1440, 1120));
    // The message in the middle, white around it.
    EXPECT_TRUE(ima_tinte(img, QRect(500, 520, 440, 80)));
    EXPECT_FALSE(ima_tinte(img, QRect(0, 0, 1440, 400)));
    EXPECT_FALSE(ima_tinte(img, QRect(0, 720, 1440, 400)));
    EXPECT_FALSE(platno.trenutna().has_value());
}

// Works on pixels in two passes: the first finds the top and bottom row of ink, the second splits
// the ink at the middle row and measures each line of text separately. Each line must be centred
// by itself, which the extent of the whole block would not show.
TEST(Platno, MessageOfTwoLinesIsCentred) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PlatnoDijagrama platno;
    platno.prikazi_prazno(QStringLiteral("Jedan\nDrugi red poruke"));
    const QString putanja = dir.filePath(QStringLiteral("dva.png"));
    platno.sacuvaj_png(putanja, 100);
    const QImage img = procitaj(putanja);
    // Rows with ink, and the horizontal extent of the ink in each half.
    int gore = img.height(), dolje = -1;
    // The extents start inverted, left at the image width and right at -1, so the first inked
    // pixel of a line sets both.
    int lijevo[2] = {img.width(), img.width()}, desno[2] = {-1, -1};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!slicna(piksel(img, x, y), Qt::white, 40)) {
                gore = std::min(gore, y);
                dolje = std::max(dolje, y);
            }
    // A blank image leaves dolje at -1; stopping here keeps the measurements below from running on
    // values that were never set.
    ASSERT_GE(dolje, 0);
    const int sredina = (gore + dolje) / 2;
    EXPECT_NEAR(sredina, img.height() / 2, 4);
    for (int y = gore; y <= dolje; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!slicna(piksel(img, x, y), Qt::white, 40)) {
                // Index 0 is the upper line and 1 the lower; the middle row itself counts as
                // upper.
                const int red = y > sredina;
                lijevo[red] = std::min(lijevo[red], x);
                desno[red] = std::max(desno[red], x);
            }
    for (int red = 0; red < 2; ++red) {
        EXPECT_NEAR((lijevo[red] + desno[red]) / 2.0, img.width() / 2.0, 4) << "line " << red;
    }
    // The second line is the longer one.
    EXPECT_GT(desno[1] - lijevo[1], desno[0] - lijevo[0] + 40);
}

// The print variant is drawn from the remembered table and not from the screen figure, so it has
// its own size and palette, comes out identical each time, and leaves the canvas as it was.
TEST(Platno, PrintVariantOfTheCurrentDiagram) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PlatnoDijagrama platno;
    platno.prikazi(3);
    ASSERT_TRUE(platno.trenutna().has_value());
    EXPECT_EQ(platno.trenutna()->broj_tabele, 3);
    EXPECT_FALSE(platno.trenutna()->ps.has_value());

    // Taken before any print is made, to be compared with the canvas after all three.
    const QImage ekran_prije = platno.fig().slika(100);
    const QString a = dir.filePath(QStringLiteral("a.png")),
                  b = dir.filePath(QStringLiteral("b.png"));
    ASSERT_TRUE(platno.sacuvaj_za_stampu(a, 170));
    ASSERT_TRUE(platno.sacuvaj_za_stampu(b, 170));
    const QImage slika_a = procitaj(a);
    EXPECT_EQ(slika_a.size(), QSize(1292, 1003));  // 7.6 x 5.9 in
    EXPECT_EQ(slika_a, procitaj(b));

    // The same as drawing table 3 in the print palette directly.
    const QString c = dir.filePath(QStringLiteral("c.png"));
    // Only the table is set, matching prikazi(3): a diagram without a point.
    Crtez tri;
    tri.broj_tabele = 3;
    sacuvaj_stampu(tri, c, 170);
    EXPECT_EQ(slika_a, procitaj(c));

    // The default of 200 dpi.
    const QString d = dir.filePath(QStringLiteral("d.png"));
    ASSERT_TRUE(platno.sacuvaj_za_stampu(d));
    // 7.6 * 200 = 1520 and 5.9 * 200 = 1180.
    EXPECT_EQ(procitaj(d).size(), QSize(1520, 1180));

    // The canvas itself is untouched.
    EXPECT_EQ(platno.fig().slika(100), ekran_prije);
    EXPECT_EQ(platno.fig().sirina_in(), 7.2);
    ASSERT_TRUE(platno.trenutna().has_value());
    EXPECT_EQ(platno.trenutna()->broj_tabele, 3);
}

TEST(Platno, RemembersTheLastDrawingWithItsPoint) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PlatnoDijagrama platno;
    // Differs from the next drawing in table, PS, dimension, category and title, so a value
    // carried over from it would show up in the comparison.
    platno.prikazi(6, 10, 50, KAT_II, QStringLiteral(" — linija 7"));
    platno.prikazi(1, 12, 800, KAT_IV, QStringLiteral(" — posuda"));
    Crtez ocekivan;
    ocekivan.broj_tabele = 1;
    ocekivan.ps = 12;
    ocekivan.dim = 800;
    ocekivan.kategorija = KAT_IV;
    ocekivan.naslov_dodatak = QStringLiteral(" — posuda");
    ASSERT_TRUE(platno.trenutna().has_value());
    EXPECT_TRUE(isti_crtez(*platno.trenutna(), ocekivan));

    const QString a = dir.filePath(QStringLiteral("a.png")),
                  b = dir.filePath(QStringLiteral("b.png"));
    ASSERT_TRUE(platno.sacuvaj_za_stampu(a, 100));
    sacuvaj_stampu(ocekivan, b, 100);
    EXPECT_EQ(procitaj(a), procitaj(b));

    // The screen image is the screen drawing of the same.
    const QString e = dir.filePath(QStringLiteral("e.png")),
                  f = dir.filePath(QStringLiteral("f.png"));
    platno.sacuvaj_png(e, 150);
    sacuvaj_ekran(ocekivan, f, 150);
    EXPECT_EQ(procitaj(e), procitaj(f));
}

// Two ways to fail, each tried for screen and print: a path whose directories do not exist, and a
// path that is itself a directory. After each of the four attempts the remembered drawing and the
// figure must equal the copies taken beforehand.
TEST(Platno, UnwritablePathThrowsAndChangesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nema_mape = dir.filePath(QStringLiteral("nema/mape/slika.png"));
    const QString mapa = dir.filePath(QStringLiteral("mapa"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("mapa")));

    PlatnoDijagrama platno;
    platno.prikazi(5, 10, 100, KAT_III, QStringLiteral(" — kotao"));
    const Crtez prije = *platno.trenutna();
    const QImage slika_prije = platno.fig().slika(100);

    struct Slucaj {
        QString putanja;
        const char* poruka;  // the system's words, when there are any
    };
    // A null message means that just a non-empty text is required. For the missing directory the
    // exception must contain the system's own wording, fetched at run time so that it matches the
    // platform.
    for (const Slucaj& s : {Slucaj{nema_mape, std::strerror(ENOENT)}, Slucaj{mapa, nullptr}}) {
        for (bool stampa : {false, true}) {
            SCOPED_TRACE(s.putanja.toStdString() + (stampa ? " (print)" : " (screen)"));
            try {
                if (stampa)
                    platno.sacuvaj_za_stampu(s.putanja, 100);
                else
                    platno.sacuvaj_png(s.putanja, 100);
                // Reached only when the save returned normally. An exception of another type is
                // not caught here and fails the test as well.
                ADD_FAILURE() << "no GreskaPisanja";
            } catch (const GreskaPisanja& e) {
                EXPECT_STRNE(e.what(), "");
                if (s.poruka) {
                    EXPECT_NE(std::string(e.what()).find(s.poruka), std::string::npos) << e.what();
                }
            }
            ASSERT_TRUE(platno.trenutna().has_value());
            EXPECT_TRUE(isti_crtez(*platno.trenutna(), prije));
            EXPECT_EQ(platno.fig().slika(100), slika_prije);
        }
    }
    // Nothing was left behind: the directory is still empty and no other file appeared.
    EXPECT_TRUE(QFileInfo(mapa).isDir());
    EXPECT_TRUE(sadrzaj(mapa).isEmpty());
    EXPECT_EQ(sadrzaj(dir.path()), QStringList{QStringLiteral("mapa")});
}

TEST(Platno, FigureFollowsTheWidgetSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PlatnoDijagrama platno;
    // The canvas has to be visible: Qt holds back the resize event of a hidden widget until it is
    // shown.
    platno.show();
    platno.prikazi(2, 20, 30, KAT_II);
    platno.resize(1000, 700);
    QApplication::processEvents();
    EXPECT_EQ(platno.size(), QSize(1000, 700));

    const QString a = dir.filePath(QStringLiteral("a.png"));
    platno.sacuvaj_png(a, 100);
    const QImage img = procitaj(a);
    ASSERT_EQ(img.size(), QSize(1000, 700));
    // Still the diagram of table 2: its category IV zone in the upper right.
    const Podrucje p(img, 2);
    const QColor iv = preko(QColor("#cf3b52"), 0.55);
    // 5000 on both axes lies about 94 % of the way along a logarithmic scale from 0.1 to 10000,
    // since log10(50000) / 5 = 0.94.
    const QPointF gore_desno = p.tacka(5000, 5000);
    bool nadjena = false;
    // Searches a square of 21 x 21 pixels around the point and stops at the first match, so a line
    // or letter drawn right at the point does not spoil the check.
    for (int dy = -10; dy <= 10 && !nadjena; ++dy)
        for (int dx = -10; dx <= 10 && !nadjena; ++dx) {
            const int x = px(gore_desno.x()) + dx, y = px(gore_desno.y()) + dy;
            nadjena = jednolicno(img, x, y) && slicna(piksel(img, x, y), iv);
        }
    EXPECT_TRUE(nadjena);
    // The widget shows exactly that figure.
    EXPECT_EQ(platno.grab().toImage().convertToFormat(QImage::Format_RGB32),
              platno.fig().slika(100).convertToFormat(QImage::Format_RGB32));
    ASSERT_TRUE(platno.trenutna().has_value());
    EXPECT_EQ(platno.trenutna()->broj_tabele, 2);

    // A message drawn after the resize fills the new size too.
    platno.prikazi_prazno();
    platno.sacuvaj_png(a, 100);
    EXPECT_EQ(procitaj(a).size(), QSize(1000, 700));

    // The print variant keeps its own size.
    platno.prikazi(2);
    ASSERT_TRUE(platno.sacuvaj_za_stampu(a, 100));
    // 7.6 x 5.9 in at 100 dpi, unaffected by the 1000 x 700 widget.
    EXPECT_EQ(procitaj(a).size(), QSize(760, 590));
}

// Saving as the file name asks: PNG at the figure's own size and 220 dpi
// whatever the widget's size, SVG and PDF with text kept as text.
TEST(Platno, SavesTheKindTheNameAsksForAtTheFiguresOwnSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PlatnoDijagrama platno;
    platno.show();
    // Deliberately unlike the figure's own size, so an image taken from the widget would be 400 x
    // 300 in shape and not 1584 x 1232, which is 7.2 x 5.6 in at 220 dpi.
    platno.resize(400, 300);
    QApplication::processEvents();
    platno.prikazi(3, 10, 100, KAT_II);

    const QString png = dir.filePath(QStringLiteral("d.png")),
                  ref = dir.filePath(QStringLiteral("ref.png"));
    platno.sacuvaj(png);
    Crtez c;
    c.broj_tabele = 3;
    c.ps = 10;
    c.dim = 100;
    c.kategorija = KAT_II;
    sacuvaj_ekran(c, ref, DPI_SLIKE);
    EXPECT_EQ(procitaj(png).size(), QSize(1584, 1232));
    EXPECT_EQ(procitaj(png), procitaj(ref));

    struct Slucaj {
        const char* ime;
        QByteArray pocetak;
    };
    // The ending is matched without regard to case, and an unknown one such as .slika gives a PNG.
    // Each file is read right after it is saved, so d.svg and D.SVG may share one file on a file
    // system that ignores case.
    for (const Slucaj& s :
         {Slucaj{"d.svg", "<?xml"}, Slucaj{"D.SVG", "<?xml"}, Slucaj{"d.pdf", "%PDF-"},
          Slucaj{"d.Pdf", "%PDF-"}, Slucaj{"d.slika", "\x89PNG"}}) {
        SCOPED_TRACE(s.ime);
        const QString putanja = dir.filePath(QString::fromLatin1(s.ime));
        platno.sacuvaj(putanja);
        QFile f(putanja);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bajtovi = f.readAll();
        EXPECT_TRUE(bajtovi.startsWith(s.pocetak)) << bajtovi.left(20).toStdString();
        // Finding the title as plain characters shows that the SVG holds text and not outlines of
        // letters.
        if (s.pocetak == "<?xml") {
            EXPECT_TRUE(bajtovi.contains("Tabela 3"));
        }
    }

    // A message is saved as shown, at the figure's size.
    platno.prikazi_prazno(QStringLiteral("Poruka"));
    platno.sacuvaj(png);
    EXPECT_EQ(procitaj(png).size(), QSize(1584, 1232));
    // This name was already written in the loop above, so the save must replace the diagram with
    // the message.
    QFile svg(dir.filePath(QStringLiteral("d.svg")));
    platno.sacuvaj(svg.fileName());
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains(">Poruka<"));
    EXPECT_FALSE(platno.trenutna().has_value());
}

namespace {

// The widget position of a diagram point on a canvas of the screen figure's
// own size (720 x 560 at 100 dpi): the area spans 0.11 to 0.97 of the width
// and 0.19 to 0.9 of the height.
QPoint polozaj(int tabela, double dim, double ps) {
    const Opseg& o = opseg_osa(tabela);
    const double l = 0.11 * 720, d = 0.97 * 720, g = 0.1 * 560, b = 0.81 * 560;
    return QPointF(l + udio(dim, o.xmin, o.xmax) * (d - l), b - udio(ps, o.ymin, o.ymax) * (b - g))
        .toPoint();
}

// The tolerance is relative because the scales are logarithmic. Rounding to a whole pixel moves PS
// by up to half a pixel of 397.6 over five decades, a factor of 10^(2.5 / 397.6) = 1.015, which 2
// % just covers.
bool blizu(double a, double b) { return std::abs(a / b - 1) < 0.02; }

// A mouse move delivered to the widget, as QTest::mouseMove does on screens
// where the cursor moves; the offscreen platform has no cursor to move.
void pomjeri(QWidget& w, QPoint p) {
    // No button is held, so Qt passes the move on only to a widget with mouse tracking enabled.
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w.mapToGlobal(QPointF(p)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the signal counts can be checked straight after the
    // call.
    QApplication::sendEvent(&w, &e);
}

}  // namespace

TEST(Platno, MouseReadsThePointUnderItAndClicks) {
    PlatnoDijagrama platno;
    // Must stay the size that polozaj assumes, or the positions would point at other values.
    platno.resize(720, 560);
    platno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&platno));
    QSignalSpy pod(&platno, &PlatnoDijagrama::tacka_pod_misem);
    QSignalSpy van(&platno, &PlatnoDijagrama::van_podrucja);
    QSignalSpy klik(&platno, &PlatnoDijagrama::kliknuto);

    // A message: no point anywhere.
    pomjeri(platno, polozaj(1, 10, 10));
    QTest::mouseClick(&platno, Qt::LeftButton, {}, polozaj(1, 10, 10));
    EXPECT_EQ(pod.count(), 0);
    EXPECT_EQ(klik.count(), 0);

    struct Slucaj {
        int tabela;
        double dim, ps;
    };
    // The tables differ in their dimension axis: it ends at 10000 for table 1 and at 100000 for
    // table 4, and runs from 1 to 2000 for tables 6 and 9. Reading a position with the previous
    // table's range would therefore give a wrong value.
    for (const Slucaj& s :
         {Slucaj{1, 10, 10}, Slucaj{4, 50000, 2}, Slucaj{6, 100, 0.3}, Slucaj{9, 1.5, 5000}}) {
        SCOPED_TRACE("table " + std::to_string(s.tabela));
        platno.prikazi(s.tabela);
        const std::optional<QPointF> t = platno.tacka_na(polozaj(s.tabela, s.dim, s.ps));
        ASSERT_TRUE(t.has_value());
        EXPECT_TRUE(blizu(t->x(), s.dim)) << t->x();
        EXPECT_TRUE(blizu(t->y(), s.ps)) << t->y();

        pod.clear();
        pomjeri(platno, polozaj(s.tabela, s.dim, s.ps));
        ASSERT_EQ(pod.count(), 1);
        // The signals carry the dimension first and PS second, as x and y of the diagram.
        EXPECT_TRUE(blizu(pod[0][0].toDouble(), s.dim));
        EXPECT_TRUE(blizu(pod[0][1].toDouble(), s.ps));

        klik.clear();
        QTest::mouseClick(&platno, Qt::LeftButton, {}, polozaj(s.tabela, s.dim, s.ps));
        ASSERT_EQ(klik.count(), 1);
        EXPECT_TRUE(blizu(klik[0][0].toDouble(), s.dim));
        EXPECT_TRUE(blizu(klik[0][1].toDouble(), s.ps));
        QTest::mouseClick(&platno, Qt::RightButton, {}, polozaj(s.tabela, s.dim, s.ps));
        EXPECT_EQ(klik.count(), 1) << "only the left button places a point";
    }

    // Leaving the area over the tick labels, then coming back.
    van.clear();
    // Outside on both axes: the area begins at x = 79.2 and ends at y = 453.6.
    pomjeri(platno, QPoint(40, 500));
    EXPECT_EQ(van.count(), 1);
    EXPECT_FALSE(platno.tacka_na(QPointF(40, 500)).has_value());
    QTest::mouseClick(&platno, Qt::LeftButton, {}, QPoint(40, 500));
    // Still the one click left from the last pass of the loop.
    EXPECT_EQ(klik.count(), 1);
    // Puts the pointer back inside table 9, the diagram still shown, so that the message has a
    // point to take away and van_podrucja is emitted a second time.
    pomjeri(platno, polozaj(9, 10, 10));
    platno.prikazi_prazno();
    EXPECT_EQ(van.count(), 2) << "a message takes the point away";
}

// The canvas is never shown and has another size, yet the image must equal the screen figure built
// directly from the same drawing, at 7.2 * 220 = 1584 by 5.6 * 220 = 1232.
TEST(Platno, ImageForTheClipboardIsTheFigureAtItsOwnSize) {
    PlatnoDijagrama platno;
    platno.resize(500, 400);
    platno.prikazi(5, 10, 100, KAT_II);
    Crtez c;
    c.broj_tabele = 5;
    c.ps = 10;
    c.dim = 100;
    c.kategorija = KAT_II;
    const QImage slika = platno.slika();
    EXPECT_EQ(slika.size(), QSize(1584, 1232));
    EXPECT_EQ(slika, figura_ekrana(c).slika(DPI_SLIKE));
}

// Zone names: the choice redraws the diagram shown and goes with every
// later drawing, the saved and copied figure and the print variant.
TEST(Platno, ZoneNamesFollowTheChoice) {
    PlatnoDijagrama platno;
    platno.resize(720, 560);
    // The choice is stored even so, and the diagram drawn next picks it up.
    platno.postavi_oznake_zona(true);  // while a message is shown: nothing to redraw
    EXPECT_FALSE(platno.trenutna().has_value());
    platno.prikazi(3, 10, 100, KAT_I);
    ASSERT_TRUE(platno.trenutna().has_value());
    EXPECT_TRUE(platno.trenutna()->oznake_zona);
    // Table 3 has four categories in its plane, SEP to II and one more, and the second piece of II
    // brings the labels to five.
    EXPECT_EQ(platno.fig().ose().front()->natpisi().size(), 5u);  // category II in two pieces
    const QImage sa = platno.slika();

    platno.postavi_oznake_zona(false);
    EXPECT_TRUE(platno.fig().ose().front()->natpisi().empty());
    EXPECT_FALSE(platno.trenutna()->oznake_zona);
    EXPECT_EQ(platno.trenutna()->ps, 10);  // the same drawing, point and all
    // Shows that the names really reach the copied image and are not just listed on the axes.
    EXPECT_NE(platno.slika(), sa);

    platno.postavi_oznake_zona(true);
    EXPECT_EQ(platno.slika(), sa);
    QTemporaryDir dir;
    const QString stampa = dir.filePath(QStringLiteral("stampa.png"));
    ASSERT_TRUE(platno.sacuvaj_za_stampu(stampa, 170));
    // A copy, so that switching the names off below leaves the canvas alone.
    Crtez c = *platno.trenutna();
    EXPECT_EQ(procitaj(stampa), figura_stampe(c, 170).slika(170));
    c.oznake_zona = false;
    // The counterpart of the comparison above: without the names the print differs, so that match
    // could not have come about with the choice ignored.
    EXPECT_NE(procitaj(stampa), figura_stampe(c, 170).slika(170));
}
