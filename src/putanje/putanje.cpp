/*
 * Builds native-separator paths to the accompanying files from the folder of the running
 * executable. The root is computed once and kept, and the fixed paths are joined onto it without a
 * check that they exist. Only the search for the directive looks at the disk.
 */
#include "putanje/putanje.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace putanje {

namespace {

QString spoji(const QString& folder, const QString& ime) {
    return QDir::toNativeSeparators(QDir(folder).filePath(ime));
}

}  // namespace

QString korijen() {
    return QDir::toNativeSeparators(QDir(QCoreApplication::applicationDirPath()).absolutePath());
}

const QString& KORIJEN() {
    // The application object must exist at the first call, because that result is kept for the
    // rest of the run.
    static const QString k = korijen();
    return k;
}

QString UI() { return spoji(KORIJEN(), QStringLiteral("ui")); }
QString IMAGES() { return spoji(KORIJEN(), QStringLiteral("images")); }
QString DOC() { return spoji(KORIJEN(), QStringLiteral("doc")); }
QString LOGO() { return spoji(IMAGES(), QStringLiteral("PED_logo_white.jpg")); }
QString IKONA() { return spoji(IMAGES(), QStringLiteral("PED_icon.png")); }

std::optional<QString> direktiva(const QString& korijen) {
    const QString folderi[] = {spoji(korijen, QStringLiteral("doc")),
                               spoji(korijen, QStringLiteral("_TEMP")), korijen};
    for (const QString& folder : folderi)
        for (const char* ime : DIREKTIVA_IMENA) {
            const QString putanja = spoji(folder, QString::fromLatin1(ime));
            if (QFileInfo::exists(putanja)) return putanja;
        }
    return std::nullopt;
}

std::optional<QString> direktiva() { return direktiva(KORIJEN()); }

}  // namespace putanje
