#include "ped_charts/fontovi.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <set>

namespace ped::charts {

namespace {

std::set<QString> registrovani;

}  // namespace

int registruj_fontove(const QString& folder) {
    const QDir d(folder);
    if (folder.isEmpty() || !d.exists()) return 0;
    int dodano = 0;
    const QStringList fajlovi = d.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"),
                                             QStringLiteral("*.TTF"), QStringLiteral("*.OTF")},
                                            QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& ime : fajlovi) {
        const QString putanja = QDir::cleanPath(d.absoluteFilePath(ime));
        if (registrovani.count(putanja)) continue;
        if (QFontDatabase::addApplicationFont(putanja) < 0) continue;
        registrovani.insert(putanja);
        ++dodano;
    }
    return dodano;
}

QString folder_fontova() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts"));
}

}  // namespace ped::charts
