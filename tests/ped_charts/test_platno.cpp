// The diagram canvas of the main window on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <cerrno>
#include <cstring>

#include "dijagram.hpp"
#include "platno.hpp"
#include "slike.hpp"

using namespace ped;
using namespace ped::charts;
using namespace slike;

namespace {

QImage procitaj(const QString& putanja) {
    QImage img(putanja, "png");
    EXPECT_FALSE(img.isNull()) << putanja.toStdString();
    return img.convertToFormat(QImage::Format_RGB32);
}

// Files in a directory, apart from . and ..
QStringList sadrzaj(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

bool ima_tinte(const QImage& img, QRect podrucje) {
    for (int y = podrucje.top(); y <= podrucje.bottom(); ++y)
        for (int x = podrucje.left(); x <= podrucje.right(); ++x)
            if (!slicna(piksel(img, x, y), Qt::white, 10)) return true;
    return false;
}

bool isti_crtez(const Crtez& a, const Crtez& b) {
    return a.broj_tabele == b.broj_tabele && a.ps == b.ps && a.dim == b.dim &&
           a.kategorija == b.kategorija && a.naslov_dodatak == b.naslov_dodatak;
}

}  // namespace

TEST(Platno, ShowsTheDefaultMessageAfterConstruction) {
    QWidget roditelj;
    auto* dijete = new PlatnoDijagrama(&roditelj);
    EXPECT_EQ(dijete->parentWidget(), &roditelj);
    EXPECT_FALSE(dijete->_trenutna().has_value());

    PlatnoDijagrama platno;
    EXPECT_FALSE(platno._trenutna().has_value());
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

TEST(Platno, PrintVariantOnlyWhileADiagramIsShown) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString putanja = dir.filePath(QStringLiteral("stampa.png"));
    PlatnoDijagrama platno;

    EXPECT_FALSE(platno.sacuvaj_za_stampu(putanja, 170));
    EXPECT_FALSE(QFile::exists(putanja));

    platno.prikazi(3);
    platno.prikazi_prazno();
    EXPECT_FALSE(platno._trenutna().has_value());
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
    EXPECT_EQ(img.size(), QSize(1440, 1120));
    // The message in the middle, white around it.
    EXPECT_TRUE(ima_tinte(img, QRect(500, 520, 440, 80)));
    EXPECT_FALSE(ima_tinte(img, QRect(0, 0, 1440, 400)));
    EXPECT_FALSE(ima_tinte(img, QRect(0, 720, 1440, 400)));
    EXPECT_FALSE(platno._trenutna().has_value());
}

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
    int lijevo[2] = {img.width(), img.width()}, desno[2] = {-1, -1};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!slicna(piksel(img, x, y), Qt::white, 40)) {
                gore = std::min(gore, y);
                dolje = std::max(dolje, y);
            }
    ASSERT_GE(dolje, 0);
    const int sredina = (gore + dolje) / 2;
    EXPECT_NEAR(sredina, img.height() / 2, 4);
    for (int y = gore; y <= dolje; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!slicna(piksel(img, x, y), Qt::white, 40)) {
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

TEST(Platno, PrintVariantOfTheCurrentDiagram) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PlatnoDijagrama platno;
    platno.prikazi(3);
    ASSERT_TRUE(platno._trenutna().has_value());
    EXPECT_EQ(platno._trenutna()->broj_tabele, 3);
    EXPECT_FALSE(platno._trenutna()->ps.has_value());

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
    Crtez tri;
    tri.broj_tabele = 3;
    sacuvaj_stampu(tri, c, 170);
    EXPECT_EQ(slika_a, procitaj(c));

    // The default of 200 dpi.
    const QString d = dir.filePath(QStringLiteral("d.png"));
    ASSERT_TRUE(platno.sacuvaj_za_stampu(d));
    EXPECT_EQ(procitaj(d).size(), QSize(1520, 1180));

    // The canvas itself is untouched.
    EXPECT_EQ(platno.fig().slika(100), ekran_prije);
    EXPECT_EQ(platno.fig().sirina_in(), 7.2);
    ASSERT_TRUE(platno._trenutna().has_value());
    EXPECT_EQ(platno._trenutna()->broj_tabele, 3);
}

TEST(Platno, RemembersTheLastDrawingWithItsPoint) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PlatnoDijagrama platno;
    platno.prikazi(6, 10, 50, KAT_II, QStringLiteral(" — linija 7"));
    platno.prikazi(1, 12, 800, KAT_IV, QStringLiteral(" — posuda"));
    Crtez ocekivan;
    ocekivan.broj_tabele = 1;
    ocekivan.ps = 12;
    ocekivan.dim = 800;
    ocekivan.kategorija = KAT_IV;
    ocekivan.naslov_dodatak = QStringLiteral(" — posuda");
    ASSERT_TRUE(platno._trenutna().has_value());
    EXPECT_TRUE(isti_crtez(*platno._trenutna(), ocekivan));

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

TEST(Platno, UnwritablePathThrowsAndChangesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nema_mape = dir.filePath(QStringLiteral("nema/mape/slika.png"));
    const QString mapa = dir.filePath(QStringLiteral("mapa"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("mapa")));

    PlatnoDijagrama platno;
    platno.prikazi(5, 10, 100, KAT_III, QStringLiteral(" — kotao"));
    const Crtez prije = *platno._trenutna();
    const QImage slika_prije = platno.fig().slika(100);

    struct Slucaj {
        QString putanja;
        const char* poruka;  // the system's words, when there are any
    };
    for (const Slucaj& s : {Slucaj{nema_mape, std::strerror(ENOENT)}, Slucaj{mapa, nullptr}}) {
        for (bool stampa : {false, true}) {
            SCOPED_TRACE(s.putanja.toStdString() + (stampa ? " (print)" : " (screen)"));
            try {
                if (stampa)
                    platno.sacuvaj_za_stampu(s.putanja, 100);
                else
                    platno.sacuvaj_png(s.putanja, 100);
                ADD_FAILURE() << "no GreskaPisanja";
            } catch (const GreskaPisanja& e) {
                EXPECT_STRNE(e.what(), "");
                if (s.poruka) {
                    EXPECT_NE(std::string(e.what()).find(s.poruka), std::string::npos) << e.what();
                }
            }
            ASSERT_TRUE(platno._trenutna().has_value());
            EXPECT_TRUE(isti_crtez(*platno._trenutna(), prije));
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
    const QPointF gore_desno = p.tacka(5000, 5000);
    bool nadjena = false;
    for (int dy = -10; dy <= 10 && !nadjena; ++dy)
        for (int dx = -10; dx <= 10 && !nadjena; ++dx) {
            const int x = px(gore_desno.x()) + dx, y = px(gore_desno.y()) + dy;
            nadjena = jednolicno(img, x, y) && slicna(piksel(img, x, y), iv);
        }
    EXPECT_TRUE(nadjena);
    // The widget shows exactly that figure.
    EXPECT_EQ(platno.grab().toImage().convertToFormat(QImage::Format_RGB32),
              platno.fig().slika(100).convertToFormat(QImage::Format_RGB32));
    ASSERT_TRUE(platno._trenutna().has_value());
    EXPECT_EQ(platno._trenutna()->broj_tabele, 2);

    // A message drawn after the resize fills the new size too.
    platno.prikazi_prazno();
    platno.sacuvaj_png(a, 100);
    EXPECT_EQ(procitaj(a).size(), QSize(1000, 700));

    // The print variant keeps its own size.
    platno.prikazi(2);
    ASSERT_TRUE(platno.sacuvaj_za_stampu(a, 100));
    EXPECT_EQ(procitaj(a).size(), QSize(760, 590));
}

// Saving as the file name asks: PNG at the figure's own size and 220 dpi
// whatever the widget's size, SVG and PDF with text kept as text.
TEST(Platno, SavesTheKindTheNameAsksForAtTheFiguresOwnSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PlatnoDijagrama platno;
    platno.show();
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
        if (s.pocetak == "<?xml") {
            EXPECT_TRUE(bajtovi.contains("Tabela 3"));
        }
    }

    // A message is saved as shown, at the figure's size.
    platno.prikazi_prazno(QStringLiteral("Poruka"));
    platno.sacuvaj(png);
    EXPECT_EQ(procitaj(png).size(), QSize(1584, 1232));
    QFile svg(dir.filePath(QStringLiteral("d.svg")));
    platno.sacuvaj(svg.fileName());
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains(">Poruka<"));
    EXPECT_FALSE(platno._trenutna().has_value());
}
