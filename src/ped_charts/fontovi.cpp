/*
 * Finds the TrueType and OpenType files of a folder and makes them usable in one of two ways:
 * loading each into Qt's font database, or checking that the folder alone can serve as
 * fontconfig's whole world of fonts. Both ways meet in one process-wide map keyed by clean
 * absolute path, which keeps a file from being loaded twice. For the second way to spare any
 * reading, fontovi_poznati has to fill the map before registruj_fontove runs. The map has no lock,
 * so calls must not overlap between threads.
 */
#include "ped_charts/fontovi.hpp"

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRawFont>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace ped::charts {

namespace {

// Registered face files by clean absolute path, with their family once known
// (a face fontconfig was given by a configuration is known by path only).
std::map<QString, QString> registrovani;

// The TrueType and OpenType files of a folder, by name, as clean absolute
// paths; none for a missing folder.
QStringList fajlovi_fontova(const QString& folder) {
    const QDir d(folder);
    if (folder.isEmpty() || !d.exists()) return {};
    QStringList r;
    for (const QString& ime : d.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"),
                                           QStringLiteral("*.TTF"), QStringLiteral("*.OTF")},
                                          QDir::Files | QDir::Readable, QDir::Name))
        r.push_back(QDir::cleanPath(d.absoluteFilePath(ime)));
    return r;
}

}  // namespace

int registruj_fontove(const QString& folder) {
    int dodano = 0;
    // The map is asked first because registruj_lice also returns a family for a file it already
    // knows, which would then be counted as added.
    for (const QString& putanja : fajlovi_fontova(folder))
        if (!registrovani.count(putanja) && registruj_lice(putanja)) ++dodano;
    return dodano;
}

std::optional<QString> registruj_lice(const QString& putanja) {
    // The key has the same form as the paths from fajlovi_fontova, so a relative and an absolute
    // spelling of one file find the same entry.
    const QString kljuc = QDir::cleanPath(QFileInfo(putanja).absoluteFilePath());
    if (const auto i = registrovani.find(kljuc); i != registrovani.end()) {
        // An empty family marks an entry made by fontovi_poznati; the name is read on the first
        // request and kept. The size of 10 has no bearing on it.
        if (i->second.isEmpty()) i->second = QRawFont(kljuc, 10.0).familyName();
        return i->second;
    }
    const int id = QFontDatabase::addApplicationFont(kljuc);
    const QStringList porodice =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    // A failure is not entered in the map, so a later call tries the file again.
    if (porodice.isEmpty()) return std::nullopt;
    registrovani[kljuc] = porodice.first();
    return porodice.first();
}

namespace {

struct BrisiUzorak {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Uzorak = std::unique_ptr<FcPattern, BrisiUzorak>;

// Each face of the folder as fontconfig reads the file itself (family and
// characters), without loading any configuration.
std::vector<Uzorak> uzorci(const QStringList& fajlovi) {
    std::vector<Uzorak> r;
    for (const QString& putanja : fajlovi) {
        const QByteArray ime = QFile::encodeName(putanja);
        int lica = 0;
        // Index 0 asks for the file's first face. A file that yields no pattern is left out, so
        // the result can be shorter than the list.
        if (Uzorak u{FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(ime.constData()), 0, nullptr,
                                     &lica)})
            r.push_back(std::move(u));
    }
    return r;
}

// Whether the faces hold the family and every character.
bool pokrivaju(const std::vector<Uzorak>& lica, const QStringList& tekstovi) {
    const QByteArray porodica = FONT_DIJAGRAMA.toUtf8();
    const bool ima_porodicu = std::any_of(lica.begin(), lica.end(), [&](const Uzorak& u) {
        // The string belongs to the pattern and must not be freed. Only the first family name of
        // each face is compared, and exactly.
        FcChar8* ime = nullptr;
        return FcPatternGetString(u.get(), FC_FAMILY, 0, &ime) == FcResultMatch &&
               porodica == reinterpret_cast<const char*>(ime);
    });
    if (!ima_porodicu) return false;
    for (const QString& t : tekstovi)
        for (const char32_t znak : t.toUcs4()) {
            if (QChar::category(znak) == QChar::Other_Control) continue;  // never a glyph
            // One face having the character is enough, whatever its family; different characters
            // may come from different faces.
            const bool ima = std::any_of(lica.begin(), lica.end(), [&](const Uzorak& u) {
                FcCharSet* znakovi = nullptr;
                return FcPatternGetCharSet(u.get(), FC_CHARSET, 0, &znakovi) == FcResultMatch &&
                       FcCharSetHasChar(znakovi, znak);
            });
            if (!ima) return false;
        }
    return true;
}

}  // namespace

std::optional<QString> konfiguracija_fontova(const QString& folder, const QStringList& tekstovi) {
    if (folder.isEmpty()) return std::nullopt;
    const QString conf = QDir(folder).filePath(IME_KONFIGURACIJE);
    if (!QFileInfo(conf).isFile()) return std::nullopt;
    // The costly test comes last: it opens every font file, while the two before it only look at
    // the path.
    if (!pokrivaju(uzorci(fajlovi_fontova(folder)), tekstovi)) return std::nullopt;
    return QDir::cleanPath(QFileInfo(conf).absoluteFilePath());
}

void fontovi_poznati(const QString& folder) {
    // try_emplace leaves an existing entry alone, so a family already known is not replaced by an
    // empty one.
    for (const QString& putanja : fajlovi_fontova(folder)) registrovani.try_emplace(putanja);
}

QString folder_fontova() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts"));
}

}  // namespace ped::charts
