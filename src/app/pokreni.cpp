#include "app/pokreni.hpp"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <memory>
#include <string>

#include "app/argumenti.hpp"
#include "app/glavni_prozor.hpp"
#include "app/pokretanje.hpp"
#include "app/prevod_qt.hpp"
#include "ped_charts/fontovi.hpp"
#include "putanje/putanje.hpp"
#include "verzija/verzija.hpp"

namespace {

// The application's name, desktop entry, style, fonts, style sheet and icon.
void postavi_aplikaciju(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Ovranik"));
    // Lets a Wayland desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ovranik::ID_APLIKACIJE));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // The diagrams' DejaVu faces from beside the program, whatever the system has.
    ped::charts::registruj_fontove(ped::charts::folder_fontova());
    app.setStyleSheet(ucitaj_stil());
    if (QFileInfo::exists(putanje::IKONA())) QApplication::setWindowIcon(QIcon(putanje::IKONA()));
}

// The splash screen, shown; none when its form is missing or does not load.
std::unique_ptr<Splash> prikazi_splash() {
    if (!QFileInfo::exists(SPLASH_FAJL())) return nullptr;
    std::unique_ptr<Splash> splash;
    try {
        splash = std::make_unique<Splash>();
    } catch (const GreskaForme& e) {
        javi(QString::fromUtf8(e.what()));
        return nullptr;
    }
    splash->prikazi();
    splash->status(QStringLiteral("Učitavanje tabela Priloga II…"));
    return splash;
}

// Lets the splash finish its time, then shows the window where it last stood.
void prikazi_prozor(GlavniProzor& prozor, Splash* splash) {
    if (splash) {
        splash->status(QStringLiteral("Priprema dijagrama…"));
        splash->sacekaj(TRAJANJE_SPLASHA_MS - 600);
        splash->status(QStringLiteral("Spremno."));
        splash->sacekaj();
    }
    if (prozor.vrati_raspored())
        prozor.show();
    else
        prikazi_na_ekranu(prozor);
    if (splash) splash->close();
}

// A start that failed: said on stderr and, with a display, in a message box
// for the user who started the program from a menu.
int javi_neuspjeh(const std::exception& e) {
    const QString poruka = vidljivo(QString::fromUtf8(e.what()));
    std::fprintf(stderr, "%s\n", poruka.toLocal8Bit().constData());
    const QString platforma = QGuiApplication::platformName();
    if (platforma != QLatin1String("offscreen") && platforma != QLatin1String("minimal"))
        QMessageBox::critical(nullptr, QStringLiteral("Ovranik"),
                              QStringLiteral("Program se ne može pokrenuti:\n\n") + poruka);
    return 1;
}

}  // namespace

int pokreni(int argc, char** argv) {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    postavi_bosanski_jezik();
    QApplication app(argc, argv);
    // Qt's own buttons, file dialogs and menus in the program's language.
    PrevodQt prevod;
    QApplication::installTranslator(&prevod);
    std::string fajl;
    if (const auto status = provjeri_preostale_argumente(argc, argv, &fajl)) return *status;
    try {
        postavi_aplikaciju(app);
        const std::unique_ptr<Splash> splash = prikazi_splash();
        GlavniProzor prozor;
        prikazi_prozor(prozor, splash.get());
        if (!fajl.empty()) {
            const QString putanja = QFile::decodeName(QByteArray::fromStdString(fajl));
            prozor.izvrsi([&] {
                prozor.projekat_kontroler().otvori_fajl(QFileInfo(putanja).absoluteFilePath());
            });
        }
        return QApplication::exec();
    } catch (const std::exception& e) {
        return javi_neuspjeh(e);
    }
}
