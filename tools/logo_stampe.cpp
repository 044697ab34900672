// Prepares the report's print logo at build time:
//   logo_stampe LOGO FOLDER  writes the prepared file of LOGO (its scaled
// pixels and its fingerprint, named after it) into FOLDER.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "ped_report/resursi.hpp"
#include "zapis/zapis.hpp"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Upotreba: logo_stampe LOGO FOLDER\n");
        return 2;
    }
    const QString logo = QString::fromLocal8Bit(argv[1]);
    const auto png = ped::izvjestaj::pripremi_logo(logo);
    if (!png) {
        std::fprintf(stderr, "logo_stampe: ne mogu pročitati %s\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString cilj =
        ped::izvjestaj::pripremljeni_logo(QDir(folder).filePath(QFileInfo(logo).fileName()));
    try {
        if (!QDir().mkpath(folder)) throw ped::zapis::GreskaZapisa("folder se ne može napraviti");
        ped::zapis::sacuvaj(
            QFile::encodeName(cilj).toStdString(),
            std::string_view(png->constData(), static_cast<std::size_t>(png->size())));
    } catch (const ped::zapis::GreskaZapisa& g) {
        std::fprintf(stderr, "logo_stampe: %s: %s\n", qPrintable(cilj), g.what());
        return 1;
    }
    return 0;
}
