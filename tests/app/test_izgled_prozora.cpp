// The window as the program shows it (Fusion and the style sheet) on small
// and large screens: no caption, check box, button or field cut, whatever
// the equipment chosen; and the volume helper's fields never overlap. Run
// once as it is and once under QT_SCALE_FACTOR=1.5. With OVRANIK_SNIMAK set
// to a folder, each case is saved there as a PNG.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <string>
#include <vector>

#include "app/dijalog_zapremine.hpp"
#include "okno_test.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/zapremina.hpp"
#include "qtekst/qtekst.hpp"

namespace {

// The program's look for the whole test program: captions are measured in it.
class Izgled : public okno_test::OknoTest {
protected:
    static void SetUpTestSuite() {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QFile stil(QStringLiteral(UI_DIR "/style.qss"));
        if (stil.open(QIODevice::ReadOnly)) {
            QString sadrzaj = QString::fromUtf8(stil.readAll());
            qApp->setStyleSheet(
                sadrzaj.replace(QStringLiteral("{IMAGES}"), QStringLiteral(UI_DIR "/../images")));
        }
    }
    static void TearDownTestSuite() { qApp->setStyleSheet(QString()); }

    static QString faktor() {
        const QByteArray f = qgetenv("QT_SCALE_FACTOR");
        return f.isEmpty() ? QStringLiteral("100") : QString::number(f.toDouble() * 100);
    }
    // On a real X server (Xvfb with a window manager) the whole screen as the
    // user sees it; offscreen, the widget.
    static bool na_ekranu() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
    static void snimi(QWidget& w, const QString& ime) {
        const QByteArray folder = qgetenv("OVRANIK_SNIMAK");
        if (folder.isEmpty()) return;
        const QPixmap slika = na_ekranu() ? w.screen()->grabWindow(0) : w.grab();
        slika.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + ime +
                   QStringLiteral("_%1.png").arg(faktor()));
    }
};

// Every shown widget under `koren` whose text its width cuts: a caption,
// check box, radio button or push button narrower than its text needs.
QStringList odsjeceni(QWidget* koren) {
    QStringList r;
    for (QWidget* w : koren->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(koren) || w->objectName().isEmpty() ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        int treba = 0;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || !l->pixmap().isNull()) continue;
            // A caption that wraps needs the height of its lines.
            if (l->wordWrap()) {
                if (l->height() < l->heightForWidth(l->width()))
                    r << QStringLiteral("%1 (visina %2 < %3)")
                             .arg(w->objectName())
                             .arg(l->height())
                             .arg(l->heightForWidth(l->width()));
                continue;
            }
            treba = l->sizeHint().width();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            treba = b->sizeHint().width();
        } else {
            continue;
        }
        if (w->width() < treba)
            r << QStringLiteral("%1 (%2 < %3)").arg(w->objectName()).arg(w->width()).arg(treba);
    }
    return r;
}

TEST_F(Izgled, NatpisiStajuNaMalomIVelikomEkranu) {
    // At 150 % a 1920 × 1080 screen is 1280 × 720 logical pixels.
    std::vector<QSize> ekrani = {{1366, 768}, {1920, 1080}, {1280, 720}};
    // On a real screen: the window maximised on it, as the program shows it there.
    if (na_ekranu()) ekrani = {okno().screen()->availableGeometry().size()};
    const struct {
        const char* ime;
        std::string_view oprema;
        const char* jedinica_ts;
        bool tecnost;
    } izbori[] = {
        {"posuda", ped::OPREMA_POSUDA, "c", true},
        {"cjevovod_F", ped::OPREMA_CJEVOVOD, "f", false},  // table 7's warning beside the unit
        {"pribor", ped::OPREMA_PRIBOR_POD_PRITISKOM, "c", true},
        {"sigurnosni", ped::OPREMA_SIGURNOSNI_PRIBOR, "c", true},
    };
    okno().show();
    for (const QSize ekran : ekrani) {
        if (na_ekranu()) {
            okno().showMaximized();
            QTest::qWait(500);  // the window manager's frame and placement
        } else {
            okno().resize(ekran);
        }
        for (const auto& izbor : izbori) {
            SCOPED_TRACE(QStringLiteral("%1×%2 %3")
                             .arg(ekran.width())
                             .arg(ekran.height())
                             .arg(QLatin1String(izbor.ime))
                             .toStdString());
            auto* vrsta = w<QComboBox>("cboVrstaOpreme");
            vrsta->setCurrentIndex(vrsta->findData(QString::fromUtf8(izbor.oprema.data())));
            w<QRadioButton>(izbor.tecnost ? "rbTecnost" : "rbGas")->setChecked(true);
            auto* ts = w<QComboBox>("cboJedinicaTS");
            ts->setCurrentIndex(ts->findData(QString::fromLatin1(izbor.jedinica_ts)));
            w<QLineEdit>("spinPS")->setText(QStringLiteral("10"));
            w<QLineEdit>("spinV")->setText(QStringLiteral("100"));
            w<QLineEdit>("spinDN")->setText(QStringLiteral("100"));
            okno().izracunaj();
            // Layout requests travel up one level per round of events.
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            // The parameters, with the TS caption, in view.
            okno().ui().scrollUlaz->ensureWidgetVisible(okno().ui().lblProizvod);
            QApplication::processEvents();
            const QStringList cut = odsjeceni(&okno());
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
            snimi(okno(), QStringLiteral("prozor_%1x%2_%3")
                              .arg(ekran.width())
                              .arg(ekran.height())
                              .arg(QLatin1String(izbor.ime)));
        }
    }
}

// The volume page with torispherical heads: fields, captions and results
// each in their own place, and each head's volume and depth beside the total.
TEST_F(Izgled, PomocZapremineBezPreklapanja) {
    const ped::VrstaDanca dance[] = {ped::VrstaDanca::KLOPPER, ped::VrstaDanca::KORBBOGEN,
                                     ped::VrstaDanca::ELIPTICNO};
    for (const ped::VrstaDanca vrsta : dance) {
        const QString kljuc = ped::q(ped::opis_danca(vrsta).kljuc);
        SCOPED_TRACE(kljuc.toStdString());
        DijalogZapremine d(&okno(), DijalogZapremine::Kartica::ZAPREMINA,
                           QStringLiteral(UI_DIR "/zapremina.ui"));
        d.forma().w<QLineEdit>(QStringLiteral("spinD"))->setText(QStringLiteral("1000"));
        d.forma().w<QLineEdit>(QStringLiteral("spinL"))->setText(QStringLiteral("2000"));
        d.forma().w<QLineEdit>(QStringLiteral("spinH1"))->setText(QStringLiteral("40"));
        for (const char* ime : {"cboDance1", "cboDance2"}) {
            auto* c = d.forma().w<QComboBox>(QString::fromLatin1(ime));
            c->setCurrentIndex(c->findData(kljuc));
        }
        d.show();
        QApplication::processEvents();
        if (na_ekranu()) QTest::qWait(300);
        // Each head: its volume and depth, as the core computes them.
        const auto v = ped::zapremina_danca(vrsta, 1000);
        const auto h = ped::dubina_danca(vrsta, 1000);
        ASSERT_TRUE(v && h);
        for (const char* ime : {"lblDance1Info", "lblDance2Info"}) {
            const QString t = d.forma().w<QLabel>(QString::fromLatin1(ime))->text();
            EXPECT_TRUE(
                t.contains(QStringLiteral(" = ") + ped::q(ped::fmt(*v)) + QStringLiteral(" l")))
                << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("dubina ") + ped::q(ped::fmt(*h)) +
                                   QStringLiteral(" mm")))
                << t.toStdString();
        }
        // No two shown widgets of the page overlap, and none is cut.
        QWidget* strana = d.forma().w<QWidget>(QStringLiteral("wgtZapremina"));
        std::vector<QWidget*> dijelovi;
        for (QWidget* w : strana->findChildren<QWidget*>()) {
            const bool polje = qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                               qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w);
            if (polje && w->isVisibleTo(strana) && !w->objectName().isEmpty() &&
                !w->objectName().startsWith(QLatin1String("qt_")))
                dijelovi.push_back(w);
        }
        for (std::size_t i = 0; i < dijelovi.size(); ++i)
            for (std::size_t j = i + 1; j < dijelovi.size(); ++j) {
                const QRect a(dijelovi[i]->mapTo(strana, QPoint()), dijelovi[i]->size());
                const QRect b(dijelovi[j]->mapTo(strana, QPoint()), dijelovi[j]->size());
                EXPECT_FALSE(a.intersects(b)) << dijelovi[i]->objectName().toStdString() << " / "
                                              << dijelovi[j]->objectName().toStdString();
            }
        const QStringList cut = odsjeceni(&d);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
        // Text that wraps gets the height it needs.
        for (QLabel* l : d.findChildren<QLabel*>()) {
            if (l->isVisible() && l->wordWrap() && !l->text().isEmpty()) {
                EXPECT_GE(l->height(), l->heightForWidth(l->width()))
                    << l->objectName().toStdString();
            }
        }
        snimi(d, QStringLiteral("zapremina_") + kljuc);
    }
}

}  // namespace
