#include "ped_charts/fontovi.hpp"

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRawFont>
#include <map>
#include <memory>

namespace ped::charts {

namespace {

// Registered face files by clean absolute path, with their family once known
// (a face that samo_fontovi_foldera gave fontconfig is known by path only).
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
    for (const QString& putanja : fajlovi_fontova(folder))
        if (!registrovani.count(putanja) && registruj_lice(putanja)) ++dodano;
    return dodano;
}

std::optional<QString> registruj_lice(const QString& putanja) {
    const QString kljuc = QDir::cleanPath(QFileInfo(putanja).absoluteFilePath());
    if (const auto i = registrovani.find(kljuc); i != registrovani.end()) {
        if (i->second.isEmpty()) i->second = QRawFont(kljuc, 10.0).familyName();
        return i->second;
    }
    const int id = QFontDatabase::addApplicationFont(kljuc);
    const QStringList porodice =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (porodice.isEmpty()) return std::nullopt;
    registrovani[kljuc] = porodice.first();
    return porodice.first();
}

namespace {

// What Debian's default configuration gives DejaVu Sans; a drawing made with
// it is pixel for pixel the one the full configuration makes.
QByteArray postavke_fontova() {
    return QStringLiteral(R"(<?xml version="1.0"?>
<fontconfig>
  <match target="pattern">
    <edit name="hintstyle" mode="append"><const>hintslight</const></edit>
    <edit name="antialias" mode="append"><bool>true</bool></edit>
    <edit name="lcdfilter" mode="append"><const>lcddefault</const></edit>
  </match>
  <match target="font">
    <test name="family"><string>%1</string></test>
    <test name="pixelsize" compare="less"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
</fontconfig>
)")
        .arg(FONT_DIJAGRAMA.toHtmlEscaped())
        .toUtf8();
}

struct BrisiKonfiguraciju {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using Konfiguracija = std::unique_ptr<FcConfig, BrisiKonfiguraciju>;

// Whether the faces of the set hold the family and every character.
bool pokrivaju(const FcFontSet* skup, const QStringList& tekstovi) {
    if (!skup || skup->nfont == 0) return false;
    bool ima_porodicu = false;
    const QByteArray porodica = FONT_DIJAGRAMA.toUtf8();
    for (int i = 0; i < skup->nfont; ++i) {
        FcChar8* ime = nullptr;
        if (FcPatternGetString(skup->fonts[i], FC_FAMILY, 0, &ime) == FcResultMatch &&
            porodica == reinterpret_cast<const char*>(ime))
            ima_porodicu = true;
    }
    if (!ima_porodicu) return false;
    for (const QString& t : tekstovi) {
        for (const char32_t znak : t.toUcs4()) {
            if (QChar::category(znak) == QChar::Other_Control) continue;  // never a glyph
            bool ima = false;
            for (int i = 0; i < skup->nfont && !ima; ++i) {
                FcCharSet* znakovi = nullptr;
                ima =
                    FcPatternGetCharSet(skup->fonts[i], FC_CHARSET, 0, &znakovi) == FcResultMatch &&
                    FcCharSetHasChar(znakovi, znak);
            }
            if (!ima) return false;
        }
    }
    return true;
}

}  // namespace

bool samo_fontovi_foldera(const QString& folder, const QStringList& tekstovi) {
    if (!qEnvironmentVariableIsEmpty("FONTCONFIG_FILE") ||
        !qEnvironmentVariableIsEmpty("FONTCONFIG_PATH") || folder.isEmpty())
        return false;
    Konfiguracija konfiguracija(FcConfigCreate());
    const QByteArray postavke = postavke_fontova();
    if (!konfiguracija ||
        !FcConfigParseAndLoadFromMemory(
            konfiguracija.get(), reinterpret_cast<const FcChar8*>(postavke.constData()), FcFalse))
        return false;
    // File by file: a folder would be scanned into a cache that fontconfig
    // has nowhere to write.
    const QStringList fajlovi = fajlovi_fontova(folder);
    for (const QString& putanja : fajlovi) {
        const QByteArray ime = QFile::encodeName(putanja);
        if (!FcConfigAppFontAddFile(konfiguracija.get(),
                                    reinterpret_cast<const FcChar8*>(ime.constData())))
            return false;
    }
    if (!pokrivaju(FcConfigGetFonts(konfiguracija.get(), FcSetApplication), tekstovi) ||
        !FcConfigSetCurrent(konfiguracija.get()))
        return false;
    // fontconfig holds its own reference to the current configuration.
    konfiguracija.reset();
    for (const QString& putanja : fajlovi) registrovani.try_emplace(putanja);
    return true;
}

QString folder_fontova() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts"));
}

}  // namespace ped::charts
