// Registering the faces that lie beside the program.
#include <gtest/gtest.h>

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

// Fontconfig is left as it is (nothing registered) unless the folder's faces
// hold the family and every character, and the user has not named a
// configuration of their own.
TEST(Fontovi, OnlyTheFoldersFacesWhenTheySuffice) {
    QTemporaryDir prazan, dir;
    ASSERT_TRUE(QFile::copy(DEJAVU + QStringLiteral("DejaVuSans.ttf"),
                            dir.filePath(QStringLiteral("DejaVuSans.ttf"))));
    EXPECT_FALSE(samo_fontovi_foldera(prazan.path(), {}));
    EXPECT_FALSE(samo_fontovi_foldera(prazan.filePath(QStringLiteral("nema")), {}));
    EXPECT_FALSE(samo_fontovi_foldera(dir.path(), {QStringLiteral("Posuda 中")}));
    qputenv("FONTCONFIG_FILE", "/etc/fonts/fonts.conf");
    EXPECT_FALSE(samo_fontovi_foldera(dir.path(), {QStringLiteral("Posuda")}));
    qunsetenv("FONTCONFIG_FILE");
    // Refused, the folder's faces are still for registering.
    EXPECT_EQ(registruj_fontove(dir.path()), 1);
}
