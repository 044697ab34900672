// Registering the faces that lie beside the program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include "ped_charts/fontovi.hpp"

using namespace ped::charts;

namespace {

const QString DEJAVU = QStringLiteral("/usr/share/fonts/truetype/dejavu/");

}  // namespace

TEST(Fontovi, RegistersEveryFaceOfTheFolderOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* ime : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        ASSERT_TRUE(
            QFile::copy(DEJAVU + QString::fromLatin1(ime), dir.filePath(QLatin1String(ime))));
    // Not faces: skipped without a failure.
    for (const char* ime : {"ostecen.ttf", "citaj.txt"}) {
        QFile f(dir.filePath(QLatin1String(ime)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nije font");
    }
    // One face registered alone (as the report does) counts for the folder.
    EXPECT_EQ(registruj_lice(dir.filePath(QStringLiteral("DejaVuSans.ttf"))), FONT_DIJAGRAMA);
    EXPECT_EQ(registruj_fontove(dir.path()), 1);
    EXPECT_TRUE(QFontDatabase::families().contains(FONT_DIJAGRAMA));
    // A second start-up hook or a second program path adds nothing twice.
    EXPECT_EQ(registruj_fontove(dir.path()), 0);
    EXPECT_EQ(registruj_fontove(dir.path() + QStringLiteral("/.")), 0);
    EXPECT_EQ(registruj_lice(dir.path() + QStringLiteral("/./DejaVuSans-Bold.ttf")),
              FONT_DIJAGRAMA);
    EXPECT_EQ(registruj_lice(dir.filePath(QStringLiteral("ostecen.ttf"))), std::nullopt);
}

TEST(Fontovi, MissingFolderIsSkipped) {
    QTemporaryDir dir;
    EXPECT_EQ(registruj_fontove(dir.filePath(QStringLiteral("nema"))), 0);
    EXPECT_EQ(registruj_fontove(QString()), 0);
    EXPECT_TRUE(folder_fontova().endsWith(QStringLiteral("/fonts")));
}

// The folder's configuration is offered only when the folder holds it and
// the family, and its faces hold every character; offered, the faces count
// as registered, refused they are still for registering.
TEST(Fontovi, TheFoldersConfigurationWhenItsFacesSuffice) {
    QTemporaryDir prazan, bez_konfiguracije, dir;
    for (const QTemporaryDir* d : {&bez_konfiguracije, &dir})
        ASSERT_TRUE(QFile::copy(DEJAVU + QStringLiteral("DejaVuSans.ttf"),
                                d->filePath(QStringLiteral("DejaVuSans.ttf"))));
    for (const QTemporaryDir* d : {&prazan, &dir}) {
        QFile f(d->filePath(IME_KONFIGURACIJE));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(konfiguracija_fontova(prazan.path(), {}));
    EXPECT_FALSE(konfiguracija_fontova(prazan.filePath(QStringLiteral("nema")), {}));
    EXPECT_FALSE(konfiguracija_fontova(bez_konfiguracije.path(), {QStringLiteral("Posuda")}));
    EXPECT_FALSE(konfiguracija_fontova(dir.path(), {QStringLiteral("Posuda 中")}));
    EXPECT_EQ(registruj_fontove(bez_konfiguracije.path()), 1);

    const auto conf = konfiguracija_fontova(dir.path(), {QStringLiteral("Posuda čćžšđ — °C\n")});
    ASSERT_TRUE(conf);
    EXPECT_EQ(*conf, QDir(dir.path()).filePath(IME_KONFIGURACIJE));
    fontovi_poznati(dir.path());
    EXPECT_EQ(registruj_fontove(dir.path()), 0);
}
